/*
 * Owns the process's single native window and answers for a simulated screen while there is none.
 * A size comes from the open window, else from the last Resize, else from the device profile in
 * force. What needs a real display goes through NativeWindow::OnDisplay, so a headless window gets
 * a fallback or no effect. The window itself lives outside ProcessState, while the simulated size
 * and the cursor shape live inside it and are lost with it.
 */
#include "platform/host/window.h"

#include <memory>

#include "core/process_state.h"
#include "platform/host/detail/native_window.h"
#include "platform/host/device.h"
#include "platform/host/preferences.h"
#include "platform/host/simulation.h"

namespace quennath::host {
namespace {

constexpr int kSimulatedRefreshRate = 60;

/// Outside `ProcessState`, which is torn down while the context is still needed, and never
/// destroyed, since the graphics driver may be gone by the time statics are.
std::unique_ptr<NativeWindow>& TheWindow() {
  static auto& window = *new std::unique_ptr<NativeWindow>;
  return window;
}

struct WindowState {
  /// What `Resize` made of the screen while no window was open.
  std::optional<Int2> SimulatedSize;
  Cursor Shape = Cursor::Arrow;
};

Resolution ResolutionOf(const SDL_DisplayMode& mode) { return {mode.w, mode.h, mode.refresh_rate}; }

void RequireArea(Int2 pixels) {
  if (pixels.x <= 0 || pixels.y <= 0)
    throw ArgumentError("pixels", "A window is at least one pixel wide and high.");
}

}  // namespace

NativeWindow* NativeWindow::Current() { return TheWindow().get(); }

NativeWindow* NativeWindow::OnDisplay() {
  NativeWindow* window = Current();
  // A headless window counts as open but not as on display, so callers need only this one null
  // check before they use the desktop.
  return window && !window->IsHeadless() ? window : nullptr;
}

void Window::Open(const WindowOptions& options) {
  if (IsOpen()) throw InvalidOperationError("The window is already open.");
  // No window is open yet, so PixelSize gives the simulated size here, including one set by an
  // earlier Resize.
  const Int2 size = options.Size.value_or(PixelSize());
  RequireArea(size);
  // A phone's screen is the system's, and a simulated one keeps the size of its profile.
  std::optional<WindowShape> remembered;
  if (!options.Size && !options.Headless && !IsPhone(Device::Platform()))
    remembered = Preferences::Window();
  // Assigned only once the constructor has succeeded; if it throws, IsOpen stays false and Open
  // can be tried again.
  TheWindow() = std::make_unique<NativeWindow>(options, size, remembered);
}

void Window::Close() { TheWindow().reset(); }
bool Window::IsOpen() { return NativeWindow::Current() != nullptr; }
bool Window::IsOnDisplay() { return NativeWindow::OnDisplay() != nullptr; }

GraphicsApi Window::Api() { return IsOpen() ? TheWindow()->Api() : GraphicsApi::OpenGlEs3; }

Int2 Window::PixelSize() {
  if (IsOpen()) return TheWindow()->PixelSize();
  const auto* state = ProcessState::Find<WindowState>();
  if (state && state->SimulatedSize) return *state->SimulatedSize;
  return SimulatedDevice::Current().ScreenSize;
}

Rect Window::PictureArea() {
  return IsOpen() ? TheWindow()->PictureArea() : Rect::Between(Vec2(0), PixelSize());
}

void Window::Present() {
  if (IsOpen()) SDL_GL_SwapWindow(TheWindow()->Handle());
}

bool Window::SetSwapInterval(int refreshes) {
  // SDL reports success as 0. Without a display the answer is false and SDL is not called.
  return IsOnDisplay() && SDL_GL_SetSwapInterval(refreshes) == 0;
}

std::vector<Resolution> Window::Resolutions() {
  const NativeWindow* window = NativeWindow::OnDisplay();
  if (!window) return {CurrentResolution()};
  std::vector<Resolution> offered;
  for (int index = 0; index < SDL_GetNumDisplayModes(window->Display()); ++index) {
    SDL_DisplayMode mode{};
    // A mode that SDL cannot describe is left out, so the list may be shorter than SDL's count.
    if (SDL_GetDisplayMode(window->Display(), index, &mode) == 0)
      offered.push_back(ResolutionOf(mode));
  }
  return offered;
}

Resolution Window::CurrentResolution() {
  const NativeWindow* window = NativeWindow::OnDisplay();
  SDL_DisplayMode mode{};
  // When SDL cannot read the mode, the answer is the picture's size at the simulated rate, as it
  // is without a display.
  if (window && SDL_GetCurrentDisplayMode(window->Display(), &mode) == 0) return ResolutionOf(mode);
  const Int2 size = PixelSize();
  return {size.x, size.y, kSimulatedRefreshRate};
}

void Window::SetResolution(Int2 pixels, WindowMode mode) {
  // Checked before the display is looked for, so a size without area throws even where the request
  // would be ignored.
  RequireArea(pixels);
  NativeWindow* window = NativeWindow::OnDisplay();
  // Remembered only if the window reports true, so a request it turns down does not shape the next
  // window.
  if (window && window->SetResolution(pixels, mode)) Preferences::SetWindow({mode, pixels});
}

WindowMode Window::Mode() { return IsOpen() ? TheWindow()->Mode() : WindowMode::Windowed; }

void Window::Resize(Int2 pixels) {
  RequireArea(pixels);
  if (IsOpen()) return TheWindow()->Resize(pixels);
  // PixelSize prefers this to the profile's screen size. It is hidden while a window is open and
  // counts again after Close.
  ProcessState::Get<WindowState>().SimulatedSize = pixels;
}

bool Window::IsHidden() {
  const NativeWindow* window = NativeWindow::OnDisplay();
  return window &&
         (SDL_GetWindowFlags(window->Handle()) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN));
}

void Window::Raise() {
  const NativeWindow* window = NativeWindow::OnDisplay();
  if (!window || (SDL_GetWindowFlags(window->Handle()) & SDL_WINDOW_INPUT_FOCUS)) return;
  // Restored first, so that the raise and the flash act on a window that is no longer minimised.
  if (IsHidden()) SDL_RestoreWindow(window->Handle());
  SDL_RaiseWindow(window->Handle());
  SDL_FlashWindow(window->Handle(), SDL_FLASH_UNTIL_FOCUSED);
}

void Window::SetTitle(const std::string& title) {
  const NativeWindow* window = NativeWindow::OnDisplay();
  if (window) SDL_SetWindowTitle(window->Handle(), title.c_str());
}

void Window::SetCursor(Cursor cursor) {
  if (cursor == CurrentCursor()) return;
  // Recorded even without a display, so CurrentCursor answers the same either way. The early
  // return above spares the system a call when the shape is unchanged.
  ProcessState::Get<WindowState>().Shape = cursor;
  if (NativeWindow* window = NativeWindow::OnDisplay()) window->ShowCursor(cursor);
}

Cursor Window::CurrentCursor() { return ProcessState::Get<WindowState>().Shape; }

std::optional<Vec2> Window::CursorPosition() {
  NativeWindow* window = NativeWindow::OnDisplay();
  if (!window) return std::nullopt;
  int desktopX = 0, desktopY = 0, windowX = 0, windowY = 0;
  // The desktop position is used because it stays current outside the window. With the cursor at
  // 500 and the window at 400, x is 100; further left than the window it is negative.
  SDL_GetGlobalMouseState(&desktopX, &desktopY);
  SDL_GetWindowPosition(window->Handle(), &windowX, &windowY);
  return window->ToScreen(Vec2(desktopX - windowX, desktopY - windowY));
}

}  // namespace quennath::host
