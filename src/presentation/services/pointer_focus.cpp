/*
 * Turns changes of the window's focus into input for the interface. One connection, held in
 * process state, calls `Changed`: a gain injects a mouse move to the place that the cursor
 * function gives, and a loss searches each panel's tree for the element that holds the mouse and
 * takes the capture from it.
 */
#include "presentation/services/pointer_focus.h"

#include <sigc++/connection.h>
#include <sigc++/functors/ptr_fun.h>

#include "core/process_state.h"
#include "platform/host/application.h"
#include "platform/host/input.h"
#include "platform/ui/events.h"

namespace quennath::presentation {
namespace {

struct State {
  // A `sigc::connection` does not disconnect when it is destroyed, so the state has to do it.
  ~State() { Following.disconnect(); }

  sigc::connection Following;
  std::function<std::optional<Vec2>()> Cursor;
};

/// The element of the tree under `element` that has the mouse captured, if any.
ui::Element* Captor(ui::Element& element) {
  if (element.HasCapture(host::kMousePointer)) return &element;
  // The copy holds references, so each child stays alive while the search is inside it.
  const std::vector<ui::Ref<>> children(element.Children().begin(), element.Children().end());
  for (const ui::Ref<>& child : children)
    if (ui::Element* found = Captor(*child)) return found;
  return nullptr;
}

}  // namespace

std::function<std::optional<Vec2>()>& PointerFocus::Cursor() {
  return ProcessState::Get<State>().Cursor;
}

void PointerFocus::Install() {
  State& state = ProcessState::Get<State>();
  // Disconnecting an empty connection does nothing, so the first call needs no case of its own.
  state.Following.disconnect();
  state.Following = host::Application::FocusChanged().connect(sigc::ptr_fun(&Changed));
}

void PointerFocus::Changed(bool focused) {
  if (focused) {
    const auto& cursor = Cursor();
    // With no cursor function set, `Place` gets no position and injects nothing.
    Place(cursor ? cursor() : std::nullopt);
    return;
  }
  for (ui::Panel* panel : ui::Panel::All()) LetGo(panel);
}

bool PointerFocus::Place(std::optional<Vec2> at) {
  if (!at) return false;
  host::Input::Inject(host::PointerInput{.Phase = host::PointerPhase::Move,
                                         .Id = host::kMousePointer,
                                         .Type = host::PointerType::Mouse,
                                         .Position = *at});
  return true;
}

void PointerFocus::LetGo(ui::Panel* panel) {
  if (!panel) return;
  ui::Element* captor = Captor(panel->Root());
  if (!captor) return;
  // The captor is pinned, so that a handler of the lost capture may not destroy it under us.
  const ui::Ref<> pinned = captor->shared_from_this();
  // The capture is released before the cancel is sent, so that the cancel's handlers do not run
  // with the mouse still held.
  captor->ReleasePointer(host::kMousePointer);
  ui::Send(*pinned, ui::PointerCancelEvent{{.Id = host::kMousePointer,
                                            .Type = host::PointerType::Mouse,
                                            .Button = host::PointerButton::Primary,
                                            .Position = OffThePanel}});
}

}  // namespace quennath::presentation
