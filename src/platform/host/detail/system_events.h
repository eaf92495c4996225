#pragma once

#include <map>
#include <optional>
#include <vector>

#include <SDL.h>

#include "platform/host/detail/native_window.h"
#include "platform/host/input_event.h"

namespace quennath::host {

/// Turns SDL's events into ours, and into the application's notices.
class SystemEvents {
 public:
  /// Appends to `events` what has happened since the last call.
  void Poll(NativeWindow& window, std::vector<InputEvent>& events);

 private:
  std::optional<InputEvent> Translate(const SDL_Event& event, const NativeWindow& window);
  std::optional<InputEvent> OnWindow(const SDL_WindowEvent& event);
  std::optional<InputEvent> OnButton(const SDL_MouseButtonEvent& event, const NativeWindow& window);
  std::optional<InputEvent> OnFinger(const SDL_TouchFingerEvent& event, const NativeWindow& window);
  InputEvent OnKey(const SDL_KeyboardEvent& event);
  InputEvent OnWheel(const SDL_MouseWheelEvent& event) const;
  PointerInput Mouse(PointerPhase phase, PointerButton button = PointerButton::None) const;

  Vec2 mouse_{0};
  /// As of the event being read; SDL's own state is already that of the last one queued.
  Modifiers held_;
  /// By pointer id.
  std::map<int, SDL_FingerID> fingers_;
};

}  // namespace quennath::host
