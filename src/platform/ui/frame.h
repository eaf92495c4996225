#pragma once

#include <span>

#include "platform/host/input_event.h"

/// The interface's share of a frame, in the order in which the frame loop calls it. Main thread.
namespace quennath::ui {

void DispatchInput(std::span<const host::InputEvent> events);
/// Runs the timers that are due, updates the active panels, and lets hovering follow whatever
/// moved.
void UpdatePanels();
/// The panels on the window, or else those that draw into textures; the lowest first.
void DrawPanels(bool toWindow);

}  // namespace quennath::ui
