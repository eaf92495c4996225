/*
 * Lays out one unwrapped line of text on demand and places everything drawn on it through
 * `Origin`, which applies either the alignment or the scroll. `Show` and a change of geometry both
 * lead to `FollowCaret`, which updates the scroll and repaints. Hit testing and the caret's
 * rectangle use the same origin as painting, so they agree with what is seen.
 */
#include "platform/ui/detail/edited_line.h"

#include <algorithm>
#include <utility>

#include "platform/ui/canvas.h"
#include "platform/ui/panel.h"
#include "platform/ui/text_element.h"

namespace quennath::ui::detail {
namespace {

constexpr float kCaretWidth = 1.5f;
constexpr Color kSelectionColor{0.4f, 0.6f, 1, 0.4f};

text::TextStyle LineStyle(const ComputedStyle& resolved) {
  text::TextStyle style = TextStyleOf(resolved);
  // `Origin` does the aligning, so the layout must not do it a second time.
  style.Align = text::Align::Left;
  style.Wrap = false;
  style.Ellipsis = false;
  return style;
}

float ShareBefore(TextAlign align) {
  if (align == TextAlign::Left) return 0;
  return align == TextAlign::Center ? 0.5f : 1;
}

/// Trailing spaces included, and the caret after them.
float WidthOf(const text::TextLayout& layout) {
  return layout.CaretAt(layout.ShownText().size()).X + kCaretWidth;
}

/// With sharp edges, and never thinner than a pixel.
Rect OnPixels(const Rect& box, float pixelsPerUnit) {
  // Corner and size are rounded apart, so the width does not flicker as the box moves. At 2 pixels
  // per unit, a 1.5 wide caret at 10.3 starts at pixel 21 and is 3 wide, which is 10.5 to 12.
  const Vec2 corner = glm::round(box.Min() * pixelsPerUnit);
  const Vec2 size = glm::max(glm::round(box.Size() * pixelsPerUnit), 1.f);
  return Rect::Between(corner / pixelsPerUnit, (corner + size) / pixelsPerUnit);
}

}  // namespace

EditedLine::EditedLine() {
  MeasuresItself();
  On<GeometryEvent>([this] { FollowCaret(); });
}

void EditedLine::Show(View view) {
  view_ = std::move(view);
  FollowCaret();
}

void EditedLine::SetCaretLit(bool lit) {
  if (std::exchange(caretLit_, lit) != lit) Repaint();
}

std::size_t EditedLine::OffsetAt(Vec2 panelPoint) const {
  const text::TextLayout layout = LayOut();
  // The height is ignored, so a point above or below the line still finds the offset at its x.
  return layout.OffsetAt({ToLocal(panelPoint).x - Origin(layout).x, 0});
}

Rect EditedLine::CaretRect() const {
  const text::TextLayout layout = LayOut();
  Rect caret = RectOf(layout, {view_.Caret, view_.Caret});
  caret.Width = kCaretWidth;
  return caret;
}

void EditedLine::Paint(Canvas& canvas) {
  const auto fill = [&](const Rect& box, Color color) {
    canvas.Fill(OnPixels(box, Panel()->PixelsPerUnit()), color);
  };
  const text::TextLayout layout = LayOut();
  const Rect selection = RectOf(layout, view_.Selection);
  const bool selects = view_.IsEditing && selection.HasArea();
  // The selection goes beneath the text, the composition's underline and the caret above it. While
  // a selection shows, there is no caret.
  if (selects) fill(selection, CustomColor("--selection-color").value_or(kSelectionColor));
  canvas.Text(layout, Origin(layout));

  if (const Rect composed = RectOf(layout, view_.Composition); composed.HasArea())
    fill({composed.X, composed.Max().y - 2, composed.Width, 1}, Resolved().Color);
  if (view_.IsEditing && caretLit_ && !selects)
    fill(CaretRect(), CustomColor("--caret-color").value_or(Resolved().Color));
}

// The text has no say in the width, so that typing lays nothing out.
Vec2 EditedLine::Measure(Vec2) { return {0, text::TextLayout({}, LineStyle(Resolved())).Size().y}; }

text::TextLayout EditedLine::LayOut() const { return {view_.Text, LineStyle(Resolved())}; }

Vec2 EditedLine::Origin(const text::TextLayout& layout) const {
  const Vec2 spare = Layout().Size() - Vec2{WidthOf(layout), layout.Size().y};
  return {spare.x > 0 ? spare.x * ShareBefore(Resolved().TextAlign) : -scroll_, spare.y / 2};
}

Rect EditedLine::RectOf(const text::TextLayout& layout, Span span) const {
  const Vec2 origin = Origin(layout);
  return Rect::Between(origin + layout.CaretAt(span.Start).Min(),
                       origin + layout.CaretAt(span.End).Max());
}

void EditedLine::FollowCaret() {
  Repaint();
  const float room = Layout().Width;
  // Unless it is being edited, the line shows its beginning. The check on the room also keeps the
  // lower bound of the first clamp beneath the upper one.
  if (!view_.IsEditing || !(room > kCaretWidth)) {
    scroll_ = 0;
    return;
  }
  const text::TextLayout layout = LayOut();
  const float caret = layout.CaretAt(view_.Caret).X;
  // Moves no further than the caret requires: with a room of 100 and the caret at 150, a scroll of
  // 0 becomes 51.5.
  scroll_ = std::clamp(scroll_, caret + kCaretWidth - room, caret);
  // After a deletion this pulls the text back, so that no gap opens at its end.
  scroll_ = std::clamp(scroll_, 0.f, std::max(0.f, WidthOf(layout) - room));
}

}  // namespace quennath::ui::detail
