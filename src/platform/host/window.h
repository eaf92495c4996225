#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/errors.h"
#include "platform/math/geometry.h"

namespace quennath::host {

/// There is no display, or it has no graphics that we can use. The message is for the player.
class WindowError : public Error {
 public:
  using Error::Error;
};

enum class WindowMode { Windowed, Borderless, Fullscreen };
enum class GraphicsApi { OpenGlEs3, OpenGl33 };
enum class Cursor { Arrow, Hand, Text, Move, ResizeHorizontal, ResizeVertical, Forbidden };

struct Resolution {
  int Width = 0;
  int Height = 0;
  /// In hertz; 0 when it is not known.
  int RefreshRate = 0;

  bool operator==(const Resolution&) const = default;
};

/// How a window stands: its mode and the resolution that it shows.
struct WindowShape {
  WindowMode Mode = WindowMode::Windowed;
  Int2 Pixels{1};

  bool operator==(const WindowShape&) const = default;
};

struct WindowOptions {
  std::string Title = "Quennath";
  /// None is the shape that the window was last set to on this machine (`Preferences::Window`),
  /// so that it opens as it will stay, or else a window the size of the simulated screen. A
  /// headless window, and a phone's, has no remembered shape.
  std::optional<Int2> Size;
  /// Draws real pixels without a display.
  bool Headless = false;
  /// Tried first; the other is the fallback.
  GraphicsApi Api = GraphicsApi::OpenGlEs3;
};

/// The process's one window and its graphics context. Main thread.
///
/// It outlives `ProcessState::Reset`, since states own graphics objects. While none is open it
/// answers for the simulated screen, so that layout and input run without graphics.
class Window {
 public:
  /// Makes the context current on the calling thread. Throws `WindowError`.
  static void Open(const WindowOptions& options = {});
  static void Close();
  static bool IsOpen();
  /// Whether it is open on a real display.
  static bool IsOnDisplay();

  static GraphicsApi Api();
  /// The size of the picture that the game draws, which is what "the screen" means everywhere else.
  static Int2 PixelSize();
  /// The pixels of the window that show the picture: all of them, unless a borderless window has a
  /// smaller resolution, which is enlarged between bars.
  static Rect PictureArea();
  static void Present();
  /// Makes `Present` wait for every `refreshes`-th refresh, or not at all for 0. False when the
  /// driver refuses.
  static bool SetSwapInterval(int refreshes);

  /// What the window's display offers, in its own order.
  static std::vector<Resolution> Resolutions();
  static Resolution CurrentResolution();
  /// Takes effect by the next `Input::Pump`, and is remembered for the next window. Asking for the
  /// shape that the window was opened in or last set to changes nothing. A window with no display
  /// ignores it.
  static void SetResolution(Int2 pixels, WindowMode mode);
  static WindowMode Mode();
  /// Resizes it as the player would, or the simulated screen when there is no display.
  static void Resize(Int2 pixels);

  /// Minimised, or otherwise not to be seen.
  static bool IsHidden();
  /// Comes to the front, or flashes where the desktop does not allow that.
  static void Raise();
  /// The title the desktop shows for the window; nothing without one on display.
  static void SetTitle(const std::string& title);
  static void SetCursor(Cursor cursor);
  static Cursor CurrentCursor();
  /// Where the system's mouse cursor is now, in screen pixels from the bottom-left corner, even
  /// outside the window; none without a window on a display.
  static std::optional<Vec2> CursorPosition();
};

}  // namespace quennath::host
