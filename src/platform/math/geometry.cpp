/*
 * Composes and inverts affine maps and finds the upright box around a mapped rectangle.
 */
#include "platform/math/geometry.h"

namespace quennath {

Affine Affine::operator*(const Affine& inner) const {
  // Has no origin, because axes are directions and must not be shifted.
  const Affine linear{XAxis, YAxis};
  return {linear(inner.XAxis), linear(inner.YAxis), (*this)(inner.Origin)};
}

Affine Affine::Inverse() const {
  const float determinant = XAxis.x * YAxis.y - XAxis.y * YAxis.x;
  const float scale = determinant == 0 ? kNotANumber : 1 / determinant;
  Affine inverse{Vec2{YAxis.y, -XAxis.y} * scale, Vec2{-YAxis.x, XAxis.x} * scale};
  // The inverse's origin is still zero here, so this applies its axes alone.
  inverse.Origin = -inverse(Origin);
  return inverse;
}

Rect Affine::Bounds(const Rect& rect) const {
  const Vec2 across = XAxis * rect.Width;
  const Vec2 down = YAxis * rect.Height;
  // Negative parts pull the corner back: an across of (-2, 0) moves it 2 to the left.
  const Vec2 min = (*this)(rect.Min()) + glm::min(across, 0.f) + glm::min(down, 0.f);
  const Vec2 size = glm::abs(across) + glm::abs(down);
  return {min.x, min.y, size.x, size.y};
}

}  // namespace quennath
