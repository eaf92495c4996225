/*
 * Takes the panels through a frame: input goes to the pointers or the keyboard, then the panels
 * are updated, then drawn. Updating and drawing share one loop that contains what a panel's work
 * throws, so the others still get their turn.
 */
#include "platform/ui/frame.h"

#include <variant>
#include <vector>

#include "core/log.h"
#include "core/process_state.h"
#include "core/scratch.h"
#include "platform/ui/detail/focus.h"
#include "platform/ui/detail/keyboard.h"
#include "platform/ui/detail/pointers.h"
#include "platform/ui/panel.h"
#include "platform/ui/panel_renderer.h"
#include "platform/ui/scheduler.h"

namespace quennath::ui {
namespace {

/// Panels are followed by their roots, since the work on one may destroy another.
void ForEachPanel(auto work) {
  const Scratch<std::vector<Panel*>> panels;
  Panel::ListAll(*panels);
  const Scratch<std::vector<Ref<>>> roots;
  for (const Panel* panel : *panels) roots->push_back(panel->Root().shared_from_this());
  for (const Ref<>& root : *roots)
    if (root->Panel()) log::Contain("A panel", [&] { work(*root->Panel()); });
}

void UpdateEachPanel() {
  ForEachPanel([](Panel& panel) { panel.Update(); });
}

}  // namespace

void DispatchInput(std::span<const host::InputEvent> events) {
  auto& pointers = ProcessState::Get<detail::Pointers>();
  detail::Keyboard keyboard;
  const auto handle = [&](const auto& input) {
    // Chosen at compile time for each type of input: what Pointers has no Handle for goes to the
    // keyboard.
    if constexpr (requires { pointers.Handle(input); })
      pointers.Handle(input);
    else
      keyboard.Handle(input);
  };
  for (const host::InputEvent& event : events) std::visit(handle, event);
}

void UpdatePanels() {
  RunDueTimers();
  ProcessState::Get<detail::Focus>().Review();
  UpdateEachPanel();
  // Hovering is reviewed against the new layout. If that calls for it, the panels are updated once
  // more within this frame, but not a third time.
  if (ProcessState::Get<detail::Pointers>().Review()) UpdateEachPanel();
}

void DrawPanels(bool toWindow) {
  ForEachPanel([&](Panel& panel) {
    // A panel without a target belongs to the window, so the two flags must agree.
    if (toWindow == !panel.Settings().Target) panel.Renderer().Draw();
  });
}

}  // namespace quennath::ui
