/*
 * Tracks whether typing is on and how the simulated on-screen keyboard stands, and switches SDL's
 * text input along with it. Start opens the keyboard if the profile in force has one,
 * CloseKeyboard records how it ended, and KeyboardArea follows from that status. SDL is reached
 * only with a window on display, so the rest also works without one.
 */
#include "platform/host/text_entry.h"

#include <cmath>

#include "core/process_state.h"
#include "platform/host/detail/native_window.h"
#include "platform/host/simulation.h"
#include "platform/host/window.h"

namespace quennath::host {
namespace {

struct TextEntryState {
  bool IsActive = false;
  TextEntryOptions Options;
  std::optional<KeyboardStatus> Keyboard;
};

TextEntryState& State() { return ProcessState::Get<TextEntryState>(); }

}  // namespace

void TextEntry::Start(TextEntryOptions options) {
  // Replaces the whole state, so no keyboard status survives from an earlier entry.
  State() = {.IsActive = true, .Options = options};
  if (HasScreenKeyboard()) State().Keyboard = KeyboardStatus::Visible;
  if (Window::IsOnDisplay()) SDL_StartTextInput();
}

void TextEntry::Stop() {
  if (auto* state = ProcessState::Find<TextEntryState>()) {
    state->IsActive = false;
    CloseKeyboard(KeyboardStatus::LostFocus);
  }
  if (Window::IsOnDisplay()) SDL_StopTextInput();
}

bool TextEntry::IsActive() { return State().IsActive; }
TextEntryOptions TextEntry::Options() { return State().Options; }

void TextEntry::SetCaretArea(Rect area) {
  const NativeWindow* window = NativeWindow::OnDisplay();
  if (!window || !(area.Height > 0)) return;
  // Screen y runs upwards but SDL's downwards, so the area's largest y gives the top edge.
  const Int2 topLeft = window->FromScreen({area.X, area.Max().y});
  const Int2 size = Int2(window->FromScreen({area.Max().x, area.Y})) - topLeft;
  const SDL_Rect points{topLeft.x, topLeft.y, size.x, size.y};
  SDL_SetTextInputRect(&points);
}

bool TextEntry::HasScreenKeyboard() { return SimulatedDevice::Current().KeyboardShare > 0; }
std::optional<KeyboardStatus> TextEntry::Status() { return State().Keyboard; }

Rect TextEntry::KeyboardArea() {
  if (Status() != KeyboardStatus::Visible) return {};
  const Vec2 screen = Window::PixelSize();
  // A screen 620 pixels high with a share of 0.55 is covered up to 341.
  return {0, 0, screen.x, std::round(screen.y * SimulatedDevice::Current().KeyboardShare)};
}

void TextEntry::CloseKeyboard(KeyboardStatus how) {
  // The first reason stands: after Done, the LostFocus from Stop changes nothing.
  if (Status() == KeyboardStatus::Visible) State().Keyboard = how;
}

}  // namespace quennath::host
