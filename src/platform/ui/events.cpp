/*
 * Stores handlers by kind and phase and carries events to them. Dispatch fixes the path from the
 * target to the root before any handler runs, then visits it downwards for the trickle phase and
 * upwards for the bubble phase, with Hear running the matching list at each stop.
 */
#include "platform/ui/events.h"

#include <algorithm>

#include "core/log.h"
#include "platform/ui/element.h"

namespace quennath::ui {

Vec2 PointerEvent::LocalPosition() const { return Current->ToLocal(Position); }

sigc::connection EventTarget::Listen(std::type_index kind, Phase phase,
                                     std::function<void(Event&)> handler) {
  auto handlers = std::ranges::find_if(
      handlers_, [&](const Handlers& each) { return each.Kind == kind && each.Phase == phase; });
  if (handlers == handlers_.end()) handlers = handlers_.insert(handlers, {kind, phase, {}});
  return handlers->List.connect([handler = std::move(handler)](Event& event) {
    // The list goes on calling its handlers after a stop, so each one checks for itself.
    if (event.IsStoppedImmediately()) return;
    log::Contain("An interface event's handler", [&] { handler(event); });
  });
}

void EventTarget::Hear(Event& event, std::type_index kind, Phase phase) {
  for (const Handlers& handlers : handlers_) {
    if (handlers.Kind != kind || handlers.Phase != phase) continue;
    // A handler that listens for another kind moves the lists about.
    const Signal<Event&> list = handlers.List;
    list.emit(event);
    return;
  }
}

void EventTarget::Dispatch(Element& target, Event& event, std::type_index kind, Route route) {
  if (route == Route::Target && target.handlers_.empty()) return;

  std::vector<Ref<>> upwards{target.shared_from_this()};
  while (route != Route::Target && upwards.back()->Parent())
    upwards.push_back(upwards.back()->Parent()->shared_from_this());
  // Drops the disabled elements alone; enabled ancestors above them still hear the event.
  if (route == Route::EnabledPath)
    std::erase_if(upwards, [](const Ref<>& element) { return !element->IsEnabled(); });

  // The target may just have been dropped from the path as disabled, yet event.Target points to it
  // throughout.
  const Ref<> pinned = target.shared_from_this();
  const auto visit = [&](const Ref<>& element, Phase phase) {
    if (event.IsStopped()) return;
    event.Current = element.get();
    element->Hear(event, kind, phase);
  };
  event.Target = &target;
  for (std::size_t depth = upwards.size(); depth > 0; --depth)
    visit(upwards[depth - 1], Phase::Trickle);
  for (const Ref<>& element : upwards) visit(element, Phase::Bubble);
  // The pins end here, so the event handed back must not point to elements that may be gone.
  event.Target = event.Current = nullptr;
}

}  // namespace quennath::ui
