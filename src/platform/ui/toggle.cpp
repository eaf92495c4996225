/*
 * Builds a check box out of a box, a painted mark and a caption. Whether it is on lives in the
 * `Checked` pseudo-state and in no field of its own. Activation goes through `SetValue`, which
 * reports the change, while the "value" attribute sets the state silently.
 */
#include "platform/ui/toggle.h"

#include <utility>

#include "platform/ui/canvas.h"
#include "platform/ui/detail/activation.h"
#include "platform/ui/detail/parts.h"
#include "platform/ui/element_kinds.h"
#include "platform/ui/path.h"

namespace quennath::ui {
namespace {

// Points are shares of the mark's size: at 20 by 20 the stroke is 2.5 wide and runs from (4.4,
// 10.4) by (8.4, 14.4) to (15.6, 6).
void PaintTick(const Element& mark, Canvas& canvas) {
  const Vec2 size = mark.Layout().Size();
  Path tick;
  tick.MoveTo(size * Vec2{0.22f, 0.52f})
      .LineTo(size * Vec2{0.42f, 0.72f})
      .LineTo(size * Vec2{0.78f, 0.3f});
  canvas.Stroke(std::move(tick), mark.Resolved().Color,
                {.Width = size.x / 8, .Cap = LineCap::Round, .Join = LineJoin::Round});
}

}  // namespace

Toggle::Toggle(std::string text) {
  Element& mark = *detail::MakePart(*detail::MakePart(*this, "toggle__box"), "toggle__mark");
  mark.SetPainter([&mark](Canvas& canvas) { PaintTick(mark, canvas); });
  caption_ = detail::MakePart<Label>(*this, "toggle__caption");
  SetText(std::move(text));
  detail::OnActivation(*this, [this] { SetValue(!Value()); });
}

bool Toggle::SetAttribute(std::string_view name, std::string_view value) {
  if (name == "text") {
    SetText(std::string(value));
  } else if (name == "value") {
    SetValueSilently(FlagAttribute(value));
  } else {
    return Element::SetAttribute(name, value);
  }
  return true;
}

void Toggle::SetText(std::string text) {
  // Asks for emptiness before the move below takes the string.
  caption_->SetShown(!text.empty());
  caption_->SetText(std::move(text));
}

void Toggle::SetValue(bool value) {
  if (value == Value()) return;
  SetValueSilently(value);
  // Emitted after the state is set, so a handler that reads `Value` sees the new one.
  changed_.emit(value);
}

}  // namespace quennath::ui
