/*
 * Turns paint calls into marks on a `Drawing`, together with rectangles that cover what they may
 * touch. Simple shapes go to the drawing directly, while text and paths pass through helpers that
 * work out their reach and drop what would not show. Nothing is rasterised here. The order of
 * calls matters, because a later mark is meant to cover an earlier one.
 */
#include "platform/ui/canvas.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <variant>

#include "core/errors.h"
#include "platform/text/text_layout.h"
#include "platform/ui/detail/paint/drawing.h"

namespace quennath::ui {
namespace {

Rect Around(Vec2 point, float reach) { return Rect::Between(point, point).Grown(reach); }

void AddFigure(detail::Drawing& drawing, detail::PathsMark::Figure figure, float reach) {
  const Rect bounds = figure.Outline.Bounds().Grown(reach);
  // Filling the line from (0, 0) to (10, 0) has a reach of 0 and so no area, and is dropped; a
  // stroke with a reach of 2 makes it 14 by 4. The sum catches infinite and NaN sizes alike.
  if (figure.Outline.Steps().empty() || !bounds.HasArea() ||
      !std::isfinite(bounds.Width + bounds.Height))
    return;
  // Neighbouring figures share one mark. Only the last mark may take them: joining an earlier one
  // would put the figure beneath whatever was drawn in between.
  if (drawing.Marks.empty() || !std::holds_alternative<detail::PathsMark>(drawing.Marks.back()))
    drawing.Marks.emplace_back(detail::PathsMark{});
  auto& paths = std::get<detail::PathsMark>(drawing.Marks.back());
  paths.Figures.push_back(std::move(figure));
  paths.Bounds = detail::Joined(paths.Bounds, bounds);
  drawing.Bounds = detail::Joined(drawing.Bounds, bounds);
}

void AddGlyphs(detail::Drawing& drawing, detail::TextMark run) {
  if (run.Glyphs.empty() || run.Tint.A <= 0 || run.Size <= 0) return;
  Rect pens = Around(run.Origin + run.Glyphs.front().Pen, 0);
  for (const text::PlacedGlyph& glyph : run.Glyphs)
    pens = pens.Union(Around(run.Origin + glyph.Pen, 0));
  // The pens are mere points, so the margin has to hold the ink: size 16, blur 4 and outline 1
  // give 37 units.
  const Rect reach = pens.Grown(2 * run.Size + run.Blur + run.Outline);
  drawing.Add(std::move(run), reach);
}

}  // namespace

Canvas::Canvas(detail::Drawing& drawing, const ComputedStyle& style)
    : drawing_(drawing), style_(style) {}

void Canvas::Fill(const Rect& box, Color color, float radius) {
  if (color.A > 0) drawing_.Add(detail::FillMark{detail::Shape::Rounded(box, radius), color}, box);
}

void Canvas::Disc(Vec2 center, float radius, Color color) {
  if (color.A > 0) drawing_.Add(detail::DiscMark{center, radius, color}, Around(center, radius));
}

void Canvas::Arc(Vec2 center, float radius, float from, float to, float width, Color color) {
  // Negated as a whole so that a NaN, which fails these comparisons, draws nothing too.
  if (!(color.A > 0 && radius > 0 && width > 0 && std::abs(to - from) > 0)) return;
  drawing_.Add(detail::ArcMark{center, radius, glm::radians(std::min(from, to)),
                               glm::radians(std::max(from, to)), width, color},
               Around(center, radius + width / 2));
}

void Canvas::Picture(const ui::Picture& picture, const Rect& box, Color tint) {
  drawing_.Add(detail::PictureMark{.Source = picture, .Area = {box}, .Tile = box, .Tint = tint},
               box);
}

void Canvas::Text(const text::TextLayout& layout, Vec2 origin) {
  Text(layout, origin, style_.Color);
}

void Canvas::Text(const text::TextLayout& layout, Vec2 origin, Color color) {
  const std::vector<text::PlacedGlyph>& glyphs = layout.Glyphs();
  const float size = style_.FontSize;
  const float stroke = std::max(style_.TextStrokeWidth, 0.f);
  // Backwards, so that the first shadow in the list is painted last and lies on top. The stroke
  // comes next, and the fill after it covers what the outline puts inside the letters.
  for (auto shadow = style_.TextShadow.rbegin(); shadow != style_.TextShadow.rend(); ++shadow)
    AddGlyphs(drawing_,
              {glyphs, origin + shadow->Offset, size, shadow->Color, shadow->Blur, stroke});
  if (stroke > 0) AddGlyphs(drawing_, {glyphs, origin, size, style_.TextStrokeColor, 0, stroke});
  AddGlyphs(drawing_, {glyphs, origin, size, color});
  for (const Rect& underline : layout.Underlines()) {
    const Rect line = Rect::Between(origin + underline.Min(), origin + underline.Max());
    drawing_.Add(detail::UnderlineMark{line, color}, line);
  }
}

void Canvas::Mesh(CanvasMesh mesh) {
  // Only vertices that a triangle uses count towards the bounds. A bad index throws before
  // anything is added, and a mesh without indices adds nothing.
  std::optional<Rect> bounds;
  for (const std::uint32_t index : mesh.Indices) {
    if (index >= mesh.Vertices.size())
      throw ArgumentError("mesh", "A triangle names a vertex that the mesh does not have.");
    const Rect point = Around(mesh.Vertices[index].At, 0);
    bounds = bounds.value_or(point).Union(point);
  }
  if (bounds) drawing_.Add(std::move(mesh), *bounds);
}

void Canvas::Shade(std::shared_ptr<render::Material> material, const Rect& box, float radius) {
  if (material)
    drawing_.Add(detail::MaterialMark{detail::Shape::Rounded(box, radius), std::move(material)},
                 box);
}

void Canvas::Fill(Path path, Brush brush) {
  AddFigure(drawing_, {std::move(path), std::move(brush), std::nullopt}, 0);
}

void Canvas::Stroke(Path path, Brush brush, Pen pen) {
  if (!(pen.Width > 0)) return;
  // A mitred corner may stick out by half the miter limit times the width; other joins get one
  // full width.
  const float reach =
      pen.Width * (pen.Join == LineJoin::Miter ? detail::PathsMark::kMiterLimit / 2 : 1);
  AddFigure(drawing_, {std::move(path), std::move(brush), std::move(pen)}, reach);
}

}  // namespace quennath::ui
