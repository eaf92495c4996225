#pragma once

#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "platform/math/geometry.h"
#include "platform/ui/detail/paint/polygon.h"
#include "platform/ui/detail/paint/shape.h"

namespace quennath::ui::detail {

/// A placed shape that cuts polygons along a smooth edge.
///
/// The edge is a rim one pixel wide across which coverage falls to nothing. Cutting triangles
/// rather than testing pixels keeps every shader trivial, lets differently clipped things share a
/// draw, and rasterises nothing that is hidden.
class Mask {
 public:
  using Sink = std::function<void(std::span<const Vertex>)>;

  Mask(const Shape& shape, const Placement& placement);

  const Rect& Bounds() const { return bounds_; }
  /// A rectangle that it leaves untouched; it may have no area.
  const Rect& Core() const { return core_; }

  /// Hand on the parts of `polygon` that lie within it, or beyond it.
  void Inside(std::span<const Vertex> polygon, const Sink& sink) const;
  void Outside(std::span<const Vertex> polygon, const Sink& sink) const;

 private:
  /// One straight stretch of the rim.
  struct Facet {
    HalfPlane Outer;
    HalfPlane Inner;
    HalfPlane Start;
    HalfPlane End;

    Polygon Cut(std::span<const Vertex> polygon) const;
    float CoverageAt(Vec2 point) const;
  };

  void AddFacets(std::span<const Vec2> outer, std::span<const Vec2> inner, float winding);

  Rect bounds_;
  Rect core_;
  /// None when it is a rectangle on whole pixels.
  std::vector<Facet> facets_;
  /// Below 1 for a shape thinner than a pixel, which is drawn a pixel thick and fainter.
  float strength_ = 1;
};

/// The masks of all the ancestors that hide their overflow, the nearest first.
struct Clip {
  Clip(Mask mask, std::shared_ptr<const Clip> above);

  void Inside(std::span<const Vertex> polygon, const Mask::Sink& sink) const;

  Mask Own;
  std::shared_ptr<const Clip> Above;
  Rect Bounds;
  Rect Core;
};

}  // namespace quennath::ui::detail
