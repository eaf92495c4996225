#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/math/color.h"
#include "platform/math/geometry.h"
#include "platform/ui/path.h"
#include "platform/ui/style_properties.h"
#include "platform/ui/style_values.h"

namespace quennath::render {
class Material;
}

namespace quennath::text {
class TextLayout;
}

namespace quennath::ui {

namespace detail {
struct Drawing;
}

struct MeshVertex {
  Vec2 At{0};
  Color Tint = Color::White();
  /// Passed on as it is: a texture has (0, 0) at its bottom-left corner.
  Vec2 Uv{0};
};

/// Triangles of either winding. Their edges are not antialiased.
struct CanvasMesh {
  std::vector<MeshVertex> Vertices;
  std::vector<std::uint32_t> Indices;
  /// Multiplies the tints; a material finds it in "_MainTex".
  std::shared_ptr<render::Texture> Texture;
  /// Its shader includes "interface/element.glsl". A change to it shows without a repaint.
  std::shared_ptr<render::Material> Material;
};

/// What an element paints on, in units from the top-left corner of its border box, y down. It only
/// takes notes, which are kept until the element repaints, and it may be painted beyond the box.
/// Main thread; valid during `Element::Paint`.
class Canvas {
 public:
  Canvas(detail::Drawing& drawing, const ComputedStyle& style);

  // These are cheap enough to repaint in every frame.
  void Fill(const Rect& box, Color color, float radius = 0);
  void Disc(Vec2 center, float radius, Color color);
  /// A line `width` thick along a circle, with butt ends; angles as for `Path`.
  void Arc(Vec2 center, float radius, float from, float to, float width, Color color);
  /// Stretched over `box`. A change to a texture shows without a repaint.
  void Picture(const ui::Picture& picture, const Rect& box, Color tint = Color::White());
  /// In the element's font size, colour, shadow and stroke, with the layout's corner at `origin`.
  void Text(const text::TextLayout& layout, Vec2 origin);
  void Text(const text::TextLayout& layout, Vec2 origin, Color color);
  /// Throws `ArgumentError` for an index without a vertex.
  void Mesh(CanvasMesh mesh);
  /// Fills `box` through a material like that of a `CanvasMesh`, with smooth edges. Its texture
  /// coordinates run from (0, 0) at the top-left corner to (1, 1).
  void Shade(std::shared_ptr<render::Material> material, const Rect& box, float radius = 0);

  // These are rasterised on the processor, once for each repaint and shown size.
  /// By the non-zero rule.
  void Fill(Path path, Brush brush);
  void Stroke(Path path, Brush brush, Pen pen = {});

 private:
  detail::Drawing& drawing_;
  const ComputedStyle& style_;
};

}  // namespace quennath::ui
