/*
 * Works out each frame how far the menu root must rise for the focused field, and moves it there
 * at a limited speed. `Keep` gets a target from `Lift`, steps `lifted_` towards it, writes the
 * root's upward translation and has `Steady` push the grounds down by the same amount. The last
 * keyboard share stays in `covered_`, so a short gap in the reports does not drop the menu.
 */
#include "menus/kit/keyboard_lift.h"

#include <algorithm>
#include <cmath>

#include "menus/kit/phone_typing.h"
#include "platform/math/interpolation.h"
#include "platform/ui/panel.h"

namespace quennath::menus {
namespace {

// The tolerance is a millionth of the larger value, with a floor of 1e-9 for values near zero.
bool RoughlyEqual(float a, float b) {
  return std::abs(a - b) <= std::max(1e-6f * std::max(std::abs(a), std::abs(b)), 1e-9f);
}

void Translate(ui::Element& element, float down) {
  if (down > 0)
    element.Style().Set(ui::style::Translate, ui::LengthPair{ui::Length(0), ui::Length(down)});
  else
    element.Style().Clear(ui::style::Translate);
}

}  // namespace

KeyboardLift::KeyboardLift(std::span<const std::string_view> grounds)
    : grounds_(grounds.begin(), grounds.end()) {}

void KeyboardLift::Keep(ui::Element* root, float seconds) {
  if (!root || !root->Panel()) return;
  ui::Panel* panel = root->Panel();
  PhoneTyping::Watch(panel);
  float target = 0;
  if (!PhoneTyping::On(root)) {
    unreported_ = covered_ = 0;
  } else {
    ui::TextField* field = PhoneTyping::Holding(panel);
    const bool moving = PhoneTyping::Moving();
    const float share = field ? PhoneTyping::Keyboard().Covered() : 0;
    if (field && share > 0) {
      covered_ = share;
      unreported_ = 0;
      target = Lift(*root, *field, covered_, lifted_);
    } else {
      if (!field && !moving) {
        unreported_ = covered_ = 0;
      } else if (field && !moving) {
        // A focused field with no reported keyboard keeps the last share for up to `Hold` seconds.
        // During a hand-over neither the count nor the share changes.
        unreported_ += seconds;
        if (unreported_ > Hold) covered_ = 0;
      }
      if (covered_ == 0)
        target = 0;
      else
        target = field ? Lift(*root, *field, covered_, lifted_) : lifted_;
    }
  }
  const float step = seconds * Speed;
  const float next = MoveTowards(lifted_, target, step);
  // At rest the root needs no new style, but the grounds are written again, which also covers
  // elements that gained a ground class since the last frame.
  if (RoughlyEqual(next, lifted_)) {
    if (lifted_ > 0) Steady(*root, lifted_);
    return;
  }
  lifted_ = next;
  if (lifted_ > 0)
    root->Style().Set(ui::style::Translate, ui::LengthPair{ui::Length(0), ui::Length(-lifted_)});
  else
    root->Style().Clear(ui::style::Translate);
  Steady(*root, lifted_);
}

float KeyboardLift::Lift(const ui::Element& root, const ui::Element& field, float share,
                         float lifted) {
  // The whole visual tree of the panel, which the keyboard covers a share of.
  const float height = root.Panel() ? root.Panel()->Root().WorldRect().Height : 0;
  const Rect box = field.WorldRect();
  // The measured box already includes the shift, so adding `lifted` gives the unshifted position.
  // With a height of 1000, a share of 0.4 and a bottom at 700, the need is 700 + 12 - 600 = 112.
  float bottom = box.Y + box.Height + lifted;
  if (const ui::Element* kept = PhoneTyping::Kept(dynamic_cast<const ui::TextField*>(&field));
      kept && Shown(*kept)) {
    const Rect keptBox = kept->WorldRect();
    bottom = std::max(bottom, keptBox.Y + keptBox.Height + lifted);
  }
  const float need = bottom + Margin - (1 - share) * height;
  // The cap stops the field's top from rising past the root's top border and margin, and the lift
  // from exceeding the keyboard's height.
  float cap = box.Y + lifted - root.Resolved().BorderTopWidth - Margin;
  cap = std::max(std::min(cap, share * height), 0.f);
  if (need < 0) return 0;
  return std::min(need, cap);
}

void KeyboardLift::Steady(ui::Element& root, float lifted) const {
  for (const std::string_view ground : grounds_)
    for (const ui::Ref<>& element : root.FindAll<ui::Element>(ground))
      if (!InAGround(*element, root)) Translate(*element, lifted);
  for (const char* side : {"cutout-strip-left", "cutout-strip-right"})
    if (const ui::Ref<> strip = root.Find<ui::Element>(side)) Translate(*strip, lifted);
}

bool KeyboardLift::InAGround(const ui::Element& element, const ui::Element& root) const {
  // A ground inside another already moves with it and would be lowered twice.
  for (const ui::Element* at = element.Parent(); at && at != &root; at = at->Parent())
    for (const std::string_view ground : grounds_)
      if (at->HasClass(ground)) return true;
  return false;
}

bool KeyboardLift::Shown(const ui::Element& element) {
  if (!element.Panel()) return false;
  for (const ui::Element* at = &element; at; at = at->Parent())
    if (at->Resolved().Display == ui::Display::None) return false;
  return true;
}

}  // namespace quennath::menus
