/*
 * Turns taps and the keyboard's Done key into focus moves between registered text fields. Each
 * field carries a Typing record as an attachment, and the event handlers look it up again on each
 * event. A press is remembered on the way down and focuses the field only on a matching release;
 * Done is noticed while the field has the focus or as it loses it, and the field's action then
 * runs after a delay. The keyboard in use and the end of the current hand-over are shared by all
 * fields through the process state.
 */
#include "menus/kit/phone_typing.h"

#include <limits>

#include <glm/geometric.hpp>

#include "core/errors.h"
#include "core/process_state.h"
#include "platform/host/game_activity_done.h"
#include "platform/host/window.h"
#include "platform/ui/panel.h"
#include "platform/ui/panel_input.h"
#include "platform/ui/scheduler.h"
#include "presentation/services/touch_layout.h"

namespace quennath::menus {
namespace {

/// What is known of one registered field.
struct Typing {
  std::function<void()> Action;
  std::weak_ptr<ui::Element> Keep;
  // Set by Watch while the field holds the focus and consumed by Left. Entered clears it, so a
  // Done from an earlier stay cannot trigger the action.
  bool Done = false;
  // The pointer whose press is being followed, or NoPress; a release with another id is ignored.
  int Pointer = PhoneTyping::NoPress;
  Vec2 From{0};
};

struct TypingState {
  // Minus infinity makes Moving answer false until a first hand-over sets a time.
  double MovingUntil = -std::numeric_limits<double>::infinity();
  std::shared_ptr<IScreenKeyboard> Keyboard = std::make_shared<PlatformKeyboard>();
};

TypingState& State() { return ProcessState::Get<TypingState>(); }

Typing* RecordOf(const ui::Element* field) { return field ? field->Attachment<Typing>() : nullptr; }

// The focus may rest on an element inside the field, so containment is tested, not equality.
bool Holds(const ui::Element& field) {
  ui::Panel* panel = field.Panel();
  const ui::Ref<> focused = panel ? panel->Input().Focused() : nullptr;
  return focused && field.Contains(*focused);
}

/// The field itself or the nearest text field above the element.
ui::TextField* Owner(ui::Element* element) {
  for (ui::Element* at = element; at; at = at->Parent())
    if (auto* field = dynamic_cast<ui::TextField*>(at)) return field;
  return nullptr;
}

// The field may have left its panel, been disabled or been hidden since the form was built; the
// focus then goes nowhere.
void Next(ui::TextField& field) {
  if (!field.Panel() || !field.IsEnabled() || !field.IsDisplayed()) return;
  field.Focus();
}

void Pressed(ui::TextField& field, ui::PointerDownEvent& down) {
  Typing* typing = RecordOf(&field);
  if (!typing || !PhoneTyping::On(&field)) return;
  typing->Pointer = PhoneTyping::NoPress;
  // A field that already has the focus keeps the toolkit's own handling of the press, as the
  // default is prevented only further down.
  if (Holds(field)) return;
  typing->Pointer = down.Id;
  typing->From = down.Position;
  // The press itself must not focus the field: a press that becomes a scroll leaves it alone.
  down.PreventDefault();
}

void Lifted(ui::PointerUpEvent& up) {
  ui::TextField* field = Owner(up.Current);
  Typing* typing = RecordOf(field);
  if (!typing || typing->Pointer != up.Id) return;
  typing->Pointer = PhoneTyping::NoPress;
  if (!field->Panel()) return;
  const float slop = presentation::TouchLayout::SlopUnitsHere(field->Panel());
  // Only the distance between press and release counts, not the path between them. With a slop of
  // 10 units, a release 8 away focuses the field and one 12 away does not.
  if (glm::distance(up.Position, typing->From) <= slop) field->Focus();
}

void Cancelled(ui::PointerCancelEvent& cancel) {
  if (Typing* typing = RecordOf(Owner(cancel.Current))) typing->Pointer = PhoneTyping::NoPress;
}

void Entered(ui::TextField& field) {
  Typing* typing = RecordOf(&field);
  if (!typing) return;
  typing->Done = false;
  PhoneTyping::Keyboard().Forget(&field);
}

void Left(ui::TextField& field) {
  Typing* typing = RecordOf(&field);
  if (!typing || !PhoneTyping::On(&field)) return;
  IScreenKeyboard& keyboard = PhoneTyping::Keyboard();
  // The status has to be read before Forget. The field has lost the focus by now, so only the
  // remembered ownership still lets the platform keyboard answer for it.
  const bool done = typing->Done || keyboard.Status(&field) == host::KeyboardStatus::Done;
  typing->Done = false;
  keyboard.Forget(&field);
  if (!done || !typing->Action) return;
  // The 0.1 s margin keeps Moving true past the moment the action is due: for a blur at 10.0 s the
  // action is due at 10.4 s and Moving lasts until 10.5 s.
  State().MovingUntil = keyboard.Now() + PhoneTyping::Settle + 0.1;
  // The keyboard closes and the field lets go first; only then does the next one take over.
  ui::After(field, Seconds{PhoneTyping::Settle}, [action = typing->Action] { action(); });
}

}  // namespace

std::optional<host::KeyboardStatus> PlatformKeyboard::Status(const ui::TextField* field) {
  const bool typing = field && host::TextEntry::HasScreenKeyboard() &&
                      host::TextEntry::IsActive() && field->HasFocus();
  const bool owned = field && owner_.lock().get() == field;
  // A field that is no longer typing still gets an answer if it was the last owner and has not
  // been forgotten, which lets Left see how the keyboard closed.
  if (!typing && (!owned || !open_)) return std::nullopt;
  host::GameActivityDone::Keep();
  if (typing) {
    // The count is taken only when the keyboard opens or changes owner. With 3 taken here, a Done
    // press makes it 4 and reads as done; still 3 at closing reads as cancelled. Taking it on
    // every call would swallow the press.
    if (!open_ || !owned) donesWhenOpened_ = host::GameActivityDone::Dones();
    owner_ = field->weak_from_this();
    open_ = true;
  }
  const std::optional<host::KeyboardStatus> status = host::TextEntry::Status();
  // A game activity reports its back key as done too: only a counted Done press is one.
  if (status == host::KeyboardStatus::Done && host::GameActivityDone::Under() &&
      host::GameActivityDone::Dones() == donesWhenOpened_)
    return host::KeyboardStatus::Cancelled;
  return status;
}

void PlatformKeyboard::Forget(const ui::TextField* field) {
  // Forgetting a field that is not the owner changes nothing, so a late call for the old field
  // cannot drop the state of the new one.
  if (field && owner_.lock().get() == field) {
    owner_.reset();
    open_ = false;
  }
}

float PlatformKeyboard::Covered() {
  if (!host::TextEntry::HasScreenKeyboard()) return 0;
  const float tall = static_cast<float>(host::Window::PixelSize().y);
  // A window without height would otherwise divide by zero. A keyboard 900 pixels high in a window
  // of 2400 gives 0.375.
  if (!(tall > 0)) return 0;
  return std::clamp(host::TextEntry::KeyboardArea().Height / tall, 0.f, 1.f);
}

void PhoneTyping::Field(ui::TextField* field, host::KeyboardKind keyboard,
                        std::function<void()> done, ui::Element* keep) {
  if (!field) throw ArgumentError("field", "a phone typing record needs a text field");
  field->SetKeyboard({.Keyboard = keyboard, .Autocorrect = false});
  const bool first = !field->Attachment<Typing>();
  field->Attach<Typing>(
      Typing{.Action = std::move(done),
             .Keep = keep ? keep->weak_from_this() : std::weak_ptr<ui::Element>()});
  // Handlers are added on the first registration alone; adding them again would make each event
  // act twice.
  if (!first) return;
  ui::TextField& self = *field;
  field->On<ui::PointerDownEvent>([&self](ui::PointerDownEvent& down) { Pressed(self, down); },
                                  ui::Phase::Trickle);
  field->On<ui::PointerUpEvent>(&Lifted, ui::Phase::Trickle);
  field->On<ui::PointerCancelEvent>(&Cancelled, ui::Phase::Trickle);
  field->On<ui::FocusEvent>([&self] { Entered(self); });
  field->On<ui::BlurEvent>([&self] { Left(self); });
}

// With three fields, Done on the first leads to the second, on the second to the third, and on the
// third to `submit`. The links are weak, so a field destroyed meanwhile is skipped without effect.
// A null entry makes Field throw, after the fields before it have been registered.
void PhoneTyping::Form(std::function<void()> submit, ui::Element* keep, std::vector<Pair> fields) {
  for (std::size_t i = 0; i < fields.size(); ++i) {
    std::function<void()> done = submit;
    if (i + 1 < fields.size()) {
      std::weak_ptr<ui::Element> next = fields[i + 1].first ? fields[i + 1].first->weak_from_this()
                                                            : std::weak_ptr<ui::Element>();
      done = [next] {
        if (const ui::Ref<> field = next.lock()) Next(static_cast<ui::TextField&>(*field));
      };
    }
    Field(fields[i].first, fields[i].second, std::move(done), keep);
  }
}

bool PhoneTyping::On(const ui::Element* element) {
  return element && element->IsUnderClass(presentation::TouchLayout::Class);
}

// Climbs from the focused element past text fields that were never registered, so a field returned
// here has a record, which Watch relies on.
ui::TextField* PhoneTyping::Holding(ui::Panel* panel) {
  const ui::Ref<> focused = panel ? panel->Input().Focused() : nullptr;
  for (ui::Element* at = focused.get(); at; at = at->Parent())
    if (auto* field = dynamic_cast<ui::TextField*>(at); field && RecordOf(field)) return field;
  return nullptr;
}

ui::Element* PhoneTyping::Kept(const ui::TextField* field) {
  const Typing* typing = RecordOf(field);
  return typing ? typing->Keep.lock().get() : nullptr;
}

void PhoneTyping::Watch(ui::Panel* panel) {
  ui::TextField* field = Holding(panel);
  if (!field || !On(field)) return;
  if (Keyboard().Status(field) == host::KeyboardStatus::Done) RecordOf(field)->Done = true;
}

bool PhoneTyping::Moving() { return Keyboard().Now() < State().MovingUntil; }

IScreenKeyboard& PhoneTyping::Keyboard() { return *State().Keyboard; }

void PhoneTyping::SetKeyboard(std::shared_ptr<IScreenKeyboard> keyboard) {
  // Going back to the platform's keyboard makes a fresh one, with no owner or open state from
  // before.
  State().Keyboard = keyboard ? std::move(keyboard) : std::make_shared<PlatformKeyboard>();
}

}  // namespace quennath::menus
