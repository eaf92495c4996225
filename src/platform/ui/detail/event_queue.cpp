/*
 * Holds notices for elements until `Deliver` passes them on in the order they were queued.
 */
#include "platform/ui/detail/event_queue.h"

#include <utility>

#include "platform/ui/panel.h"
#include "platform/ui/panel_input.h"

namespace quennath::ui::detail {

void EventQueue::PostGeometry(Element& target, const Rect& old, const Rect& now) {
  GeometryEvent event;
  event.Old = old;
  event.New = now;
  Post(target, event);
}

void EventQueue::PostHidden(Element& target) {
  Enqueue(target, [](Element& element) {
    // It may have been shown and given the focus again since.
    if (!element.IsDisplayed() || element.Resolved().Visibility == Visibility::Hidden)
      element.Panel()->Input().Forget(element);
  });
}

void EventQueue::Deliver() {
  delivering_ = true;
  // The queue is emptied first, so whatever a handler posts waits for the next delivery. Elements
  // that have left their panel are skipped.
  for (const auto& [target, tell] : std::exchange(waiting_, {}))
    if (target->Panel()) tell(*target);
  delivering_ = false;
}

void EventQueue::Enqueue(Element& target, std::function<void(Element&)> tell) {
  // Shared ownership keeps the element alive until its turn.
  waiting_.push_back({target.shared_from_this(), std::move(tell)});
}

}  // namespace quennath::ui::detail
