/*
 * Passes keys, typed text and compositions to the focused element, or to the roots of the
 * listening panels when there is none. A key press is told as a plain key first, and leads to
 * navigation, submitting or cancelling only if no handler prevented it. A prevented press is
 * remembered until the text that follows it has been dropped.
 */
#include "platform/ui/detail/keyboard.h"

#include <optional>
#include <utility>
#include <vector>

#include "core/process_state.h"
#include "platform/host/text_entry.h"
#include "platform/ui/detail/focus.h"
#include "platform/ui/detail/picking.h"
#include "platform/ui/events.h"
#include "platform/ui/panel.h"

namespace quennath::ui::detail {
namespace {

// Review comes first, so that an element hidden or disabled since the last key is not told. The
// references keep the listeners alive while handlers run.
std::vector<Ref<>> Listeners() {
  Focus& focus = ProcessState::Get<Focus>();
  focus.Review();
  if (Ref<> holder = focus.Holder()) return {std::move(holder)};
  std::vector<Ref<>> roots;
  for (const Panel* panel : ListeningPanels()) roots.push_back(panel->Root().shared_from_this());
  return roots;
}

/// False when a handler prevented the default.
template <class E>
bool Tell(E event) {
  // The list is fixed before the first handler runs, so each listener is checked again just before
  // its turn. One event is handed from listener to listener.
  for (const Ref<>& listener : Listeners())
    if (IsListening(*listener)) event = Send(*listener, std::move(event));
  return !event.IsPrevented();
}

std::optional<Direction> DirectionOf(const KeyEvent& key) {
  switch (key.Key) {
    case host::Key::Tab: return key.Held.Shift ? Direction::Previous : Direction::Next;
    case host::Key::Left: return Direction::Left;
    case host::Key::Right: return Direction::Right;
    case host::Key::Up: return Direction::Up;
    case host::Key::Down: return Direction::Down;
    default: return std::nullopt;
  }
}

void Navigate(const KeyEvent& key) {
  // Those chords are the desktop's.
  if (key.Held.Alt || key.Held.Control || key.Held.Command) return;
  if (const auto direction = DirectionOf(key)) {
    if (Tell(NavigationMoveEvent{.Direction = *direction}))
      ProcessState::Get<Focus>().Move(*direction);
  }
  // A held arrow or Tab keeps moving, but a held Enter, Space or Escape acts once.
  if (key.Repeat) return;
  if (key.IsEnter() || (key.Key == host::Key::Space && !host::TextEntry::IsActive()))
    Tell(NavigationSubmitEvent{});
  if (key.Key == host::Key::Escape) Tell(NavigationCancelEvent{});
}

}  // namespace

void Keyboard::Handle(const host::KeyInput& input) {
  const KeyEvent key{.Key = input.Key, .Held = input.Held, .Repeat = input.Repeat};
  keyPrevented_ = false;
  if (!input.Down)
    Tell(KeyUpEvent{key});
  else if (Tell(KeyDownEvent{key}))
    Navigate(key);
  else
    keyPrevented_ = true;
}

void Keyboard::Handle(const host::TextInput& input) {
  // Reading the flag clears it, so one prevented press swallows at most one text.
  if (!std::exchange(keyPrevented_, false)) Tell(TextEvent{.Text = input.Text});
}

void Keyboard::Handle(const host::CompositionInput& input) {
  Tell(CompositionEvent{.Text = input.Text, .Caret = input.Caret});
}

}  // namespace quennath::ui::detail
