/*
 * Keeps track of the element that has the keyboard and finds where it goes next. The holder
 * changes in Give alone, which takes the focus from the old element before it hands it to the new
 * one. Its events run handlers that may move the focus themselves, so the holder is read again
 * after them. Stops are gathered from the tree for each move, and nothing has to be updated when
 * elements come or go.
 */
#include "platform/ui/detail/focus.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "platform/ui/detail/picking.h"
#include "platform/ui/panel.h"

namespace quennath::ui::detail {
namespace {

/// An element in line with the focus wins over a nearer one that is off to the side.
constexpr float kSidewaysCost = 3;

std::vector<Ref<>> StopsOf(const Panel& panel) {
  std::vector<Ref<>> stops = panel.Root().FindAll();
  std::erase_if(stops, [](const Ref<>& element) { return !CanTakeFocus(*element); });
  return stops;
}

Ref<> FirstStop(bool forwards) {
  for (const Panel* panel : ListeningPanels()) {
    const std::vector<Ref<>> stops = StopsOf(*panel);
    if (!stops.empty()) return forwards ? stops.front() : stops.back();
  }
  return nullptr;
}

// Needs `from` to be among the stops, which Move checks for beforehand. Going back adds size - 1,
// because the index is unsigned: with 4 stops, index 0 leads to (0 + 3) % 4 = 3. A sole stop leads
// to itself, and Give then does nothing.
Ref<> StopAfter(const Ref<>& from, bool forwards) {
  const std::vector<Ref<>> stops = StopsOf(*from->Panel());
  const std::size_t index = std::ranges::find(stops, from) - stops.begin();
  return stops[(index + (forwards ? 1 : stops.size() - 1)) % stops.size()];
}

Ref<> StopTowards(const Ref<>& from, Direction direction) {
  const int along = direction == Direction::Left || direction == Direction::Right ? 0 : 1;
  const int across = 1 - along;
  const bool forwards = direction == Direction::Right || direction == Direction::Down;
  const Rect here = from->WorldRect();

  Ref<> best;
  float leastCost = std::numeric_limits<float>::infinity();
  for (const Ref<>& stop : StopsOf(*from->Panel())) {
    const Rect there = stop->WorldRect();
    const Vec2 center = there.Center();
    // The center has to lie beyond the holder's edge on that side, which also rules out the holder
    // itself.
    if (forwards ? center[along] <= here.Max()[along] : center[along] >= here.Min()[along])
      continue;
    const Vec2 gap =
        glm::max(Vec2{0}, glm::max(there.Min() - here.Max(), here.Min() - there.Max()));
    // Parts that overlap along an axis have no gap there. A stop 10 ahead and 20 aside costs 10 +
    // 60 = 70 and loses to one 50 straight ahead. The distance between centers only decides near
    // ties: 30 units add 0.3.
    const float tieBreak = std::abs(center[across] - here.Center()[across]) / 100;
    const float cost = gap[along] + gap[across] * kSidewaysCost + tieBreak;
    if (cost < leastCost) {
      leastCost = cost;
      best = stop;
    }
  }
  return best;
}

}  // namespace

bool CanTakeFocus(const Element& element) {
  return element.IsFocusable() && element.IsEnabled() && IsListening(element) &&
         element.IsDisplayed() && element.Resolved().Visibility == Visibility::Visible;
}

void Focus::Give(const Ref<>& element) {
  const Ref<> old = Holder();
  if (old == element) return;
  if (old) {
    // Cleared before anything is sent, so a handler that calls Give does not take the focus from
    // `old` a second time.
    holder_.reset();
    old->SetState(PseudoState::Focus, false);
    old->SetState(PseudoState::FocusVisible, false);
    Send(*old, BlurEvent{});
    Send(*old, FocusOutEvent{});
  }
  // Checked only now, because the handlers above may have focused another element or disabled this
  // one.
  if (Holder() || !element || !CanTakeFocus(*element)) return;

  holder_ = element;
  element->SetState(PseudoState::Focus, true);
  element->SetState(PseudoState::FocusVisible, true);
  Send(*element, FocusEvent{});
  // If the handler moved the focus on, this element has already been told that it lost it.
  if (Holder() == element) Send(*element, FocusInEvent{});
}

void Focus::FollowPress(Element* pressed) {
  while (pressed && !CanTakeFocus(*pressed)) pressed = pressed->Parent();
  const Ref<> taker = pressed ? pressed->shared_from_this() : nullptr;
  Give(taker);
  // The player knows what they pressed: a ring left around it would only be noise.
  if (taker) taker->SetState(PseudoState::FocusVisible, false);
}

void Focus::Move(Direction direction) {
  Review();
  const Ref<> from = Holder();
  // Handlers run by Review may have left a new holder that can no longer take the focus.
  if (from && !CanTakeFocus(*from)) return;

  Ref<> to;
  if (direction == Direction::Next || direction == Direction::Previous) {
    const bool forwards = direction == Direction::Next;
    to = from ? StopAfter(from, forwards) : FirstStop(forwards);
  } else if (from) {
    to = StopTowards(from, direction);
  }
  if (to) Give(to);
}

void Focus::Forget(const Element& element) {
  if (const Ref<> holder = Holder(); holder && element.Contains(*holder)) Give(nullptr);
}

void Focus::Review() {
  if (const Ref<> holder = Holder(); holder && !CanTakeFocus(*holder)) Give(nullptr);
}

}  // namespace quennath::ui::detail
