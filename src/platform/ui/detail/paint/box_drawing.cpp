/*
 * Turns a box's style and size into the marks that paint it, from the bottom up: outer shadows,
 * background color, background picture, inset shadows, border. The outline and the border on whole
 * pixels are worked out first, because the background's area and the inside both follow from them.
 * All sizes are in units, and pixelsPerUnit serves only to place edges on the pixel grid.
 */
#include "platform/ui/detail/paint/box_drawing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <variant>

#include "platform/render/texture.h"
#include "platform/ui/vector_picture.h"

namespace quennath::ui::detail {
namespace {

// Each radius is taken from the width and the height separately, so a relative length makes an
// elliptical corner in a box that is not square.
Shape OutlineOf(const ComputedStyle& style, Vec2 size) {
  const auto radius = [&](const Length& length) {
    return Vec2{length.Of(size.x), length.Of(size.y)};
  };
  return Shape{Rect::Between(Vec2{0}, size),
               {radius(style.BorderTopLeftRadius), radius(style.BorderTopRightRadius),
                radius(style.BorderBottomRightRadius), radius(style.BorderBottomLeftRadius)},
               style.CornerShape}
      .Fitted();
}

BorderMark BorderOf(const ComputedStyle& style, const Shape& outline, float pixelsPerUnit) {
  const auto snapped = [&](float width) {
    // A border that is there at all gets at least one pixel. At 2 pixels per unit, a width of 0.2
    // gives 0.4, rounds to 0 and is raised to 1 pixel, or 0.5 units.
    return width > 0 ? std::max(std::round(width * pixelsPerUnit), 1.f) / pixelsPerUnit : 0;
  };
  return {outline,
          {snapped(style.BorderTopWidth), snapped(style.BorderRightWidth),
           snapped(style.BorderBottomWidth), snapped(style.BorderLeftWidth)},
          {style.BorderTopColor, style.BorderRightColor, style.BorderBottomColor,
           style.BorderLeftColor}};
}

bool Shows(const BorderMark& border) {
  const auto& [top, right, bottom, left] = border.Widths;
  const auto& colors = border.Colors;
  return top * colors[0].A + right * colors[1].A + bottom * colors[2].A + left * colors[3].A > 0;
}

/// A background ends beneath an opaque border, or it would tinge the border's smooth outer edge.
Shape BackgroundArea(const BorderMark& border, float pixelsPerUnit) {
  if (border.Outline.IsSquare()) return border.Outline;
  const auto hidden = [&](float width, const Color& color) {
    // At most half the border's width, so the background still reaches beneath it. At 1 pixel per
    // unit, a border of 1 hides 0.5 and one of 4 hides 1. A translucent side hides nothing, as the
    // background shows through it.
    return color.A >= 1 ? std::min(width / 2, 1 / pixelsPerUnit) : 0;
  };
  const auto& [top, right, bottom, left] = border.Widths;
  return border.Outline.Inset(Edges{hidden(top, border.Colors[0]), hidden(right, border.Colors[1]),
                                    hidden(bottom, border.Colors[2]),
                                    hidden(left, border.Colors[3])});
}

Vec2 TileSize(const BackgroundSize& wanted, Vec2 natural, Vec2 box) {
  const bool proportioned = natural.x > 0 && natural.y > 0;
  // A picture without a size of its own is stretched over the box. This also keeps the divisions
  // below from dividing by a picture size of zero.
  if (!proportioned) natural = box;
  const Vec2 fit = box / natural;
  // A 100 x 50 picture in a 200 x 200 box fits 2 times across and 4 times down. Cover takes 4 and
  // makes 400 x 200; Contain takes 2 and makes 200 x 100.
  if (wanted.Kind == BackgroundSize::Fit::Cover) return natural * std::max(fit.x, fit.y);
  if (wanted.Kind == BackgroundSize::Fit::Contain) return natural * std::min(fit.x, fit.y);

  const auto& [width, height] = wanted.Size;
  const Vec2 size{width.IsKeyword() ? natural.x : width.Of(box.x),
                  height.IsKeyword() ? natural.y : height.Of(box.y)};
  // With just one side given, the other keeps the proportions: a 100 x 50 picture with a width of
  // 60 becomes 60 x 30. With both or neither given, the size stands as it is.
  if (!proportioned || width.IsKeyword() == height.IsKeyword()) return size;
  return natural * (width.IsKeyword() ? size.y / natural.y : size.x / natural.x);
}

PictureMark BackgroundPicture(const ComputedStyle& style, const Shape& area, Vec2 box) {
  const Vec2 size = TileSize(style.BackgroundSize, NaturalSize(style.BackgroundImage), box);
  // A position is a share of the room left over, not of the box. Halfway, a tile of 40 in a box of
  // 100 starts at 30, and one of 400 in a box of 200 starts at -100, centered in both cases.
  const Vec2 corner{style.BackgroundPosition.X.Of(box.x - size.x),
                    style.BackgroundPosition.Y.Of(box.y - size.y)};
  return {style.BackgroundImage,
          area,
          Rect::Between(corner, corner + size),
          style.BackgroundTint,
          style.BackgroundRepeat,
          style.BackgroundSlice,
          style.BackgroundSliceScale};
}

/// A shadow without blur is a ring or a line, and is as sharp as a border.
Shadow Sharpened(Shadow shadow, float pixelsPerUnit) {
  if (shadow.Blur > 0) return shadow;
  shadow.Offset = glm::round(shadow.Offset * pixelsPerUnit) / pixelsPerUnit;
  // Unlike a border, a thin spread may round to nothing: 0.2 at 2 pixels per unit becomes 0.
  shadow.Spread = std::round(shadow.Spread * pixelsPerUnit) / pixelsPerUnit;
  return shadow;
}

void AddShadows(Drawing& drawing, const Shadows& shadows, const Shape& outline, bool inset,
                float pixelsPerUnit) {
  // The first of the list lies on top.
  for (auto listed = shadows.rbegin(); listed != shadows.rend(); ++listed) {
    if (listed->Inset != inset || listed->Color.A <= 0) continue;
    const Shadow shadow = Sharpened(*listed, pixelsPerUnit);
    // The full length of the offset is allowed for on every side, whichever way the shadow falls:
    // blur 8, spread 2 and offset (3, 4) reach 15. A negative spread can bring this below zero,
    // and the box is then left as it is. An inset shadow stays within its outline.
    const float reach = inset ? 0 : shadow.Blur + shadow.Spread + glm::length(shadow.Offset);
    drawing.Add(ShadowMark{outline, shadow}, outline.Box.Grown(std::max(reach, 0.f)));
  }
}

}  // namespace

BoxDrawing::BoxDrawing(const ComputedStyle& style, Vec2 size, float pixelsPerUnit) {
  const Shape outline = OutlineOf(style, size);
  const BorderMark border = BorderOf(style, outline, pixelsPerUnit);
  const Shape background = BackgroundArea(border, pixelsPerUnit);
  // Set before the return below, so a hidden box still has its inside.
  Inside = outline.Inset(border.Widths);
  if (style.Visibility == Visibility::Hidden) return;

  AddShadows(Marks, style.BoxShadow, outline, false, pixelsPerUnit);
  if (style.BackgroundColor.A > 0)
    Marks.Add(FillMark{background, style.BackgroundColor}, outline.Box);
  if (!std::holds_alternative<std::monostate>(style.BackgroundImage))
    Marks.Add(BackgroundPicture(style, background, size), outline.Box);
  // These follow the inner edge of the border and lie over the background.
  AddShadows(Marks, style.BoxShadow, Inside, true, pixelsPerUnit);
  if (Shows(border)) Marks.Add(border, outline.Box);
}

// Zero stands for no size of its own, which includes an empty pointer; TileSize then uses the box
// instead.
Vec2 NaturalSize(const Picture& picture) {
  if (const auto* texture = std::get_if<std::shared_ptr<render::Texture>>(&picture))
    return *texture ? Vec2((*texture)->Size()) : Vec2{0};
  if (const auto* vector = std::get_if<std::shared_ptr<const VectorPicture>>(&picture))
    return *vector ? (*vector)->Size() : Vec2{0};
  return Vec2{0};
}

}  // namespace quennath::ui::detail
