#pragma once

#include <memory>
#include <optional>

#include <SDL.h>

#include "platform/host/window.h"
#include "platform/math/geometry.h"

namespace quennath::host {

/// The SDL window behind `Window`, with its context.
class NativeWindow {
 public:
  /// Null while no window is open.
  static NativeWindow* Current();
  /// Null for a headless window, too.
  static NativeWindow* OnDisplay();

  /// Opens in `remembered` on a display, and otherwise as a window of `size`.
  NativeWindow(const WindowOptions& options, Int2 size, std::optional<WindowShape> remembered);

  SDL_Window* Handle() const { return window_.get(); }
  bool IsHeadless() const { return video_.IsHeadless(); }
  GraphicsApi Api() const { return api_; }
  WindowMode Mode() const { return mode_; }
  int Display() const;

  Int2 PixelSize() const { return pictureSize_; }
  Rect PictureArea() const;

  void Resize(Int2 pixels);
  /// False, touching nothing, when the window was opened in that shape or last set to it.
  bool SetResolution(Int2 pixels, WindowMode mode);
  /// Takes up the size that the system has given the window. Called between frames only, so that
  /// one frame sees one size.
  void Measure();

  /// Between the system's points, from the top-left, and screen pixels, from the bottom-left.
  Vec2 ToScreen(Vec2 point) const;
  Vec2 FromScreen(Vec2 position) const;
  Vec2 SizeInPoints() const { return pointSize_; }

  void ShowCursor(Cursor cursor);

 private:
  class Video {
   public:
    explicit Video(bool headless);
    ~Video();
    Video(const Video&) = delete;
    Video& operator=(const Video&) = delete;

    bool IsHeadless() const { return headless_; }

   private:
    bool headless_;
  };

  struct Release {
    void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
    void operator()(SDL_Cursor* cursor) const { SDL_FreeCursor(cursor); }
    void operator()(SDL_GLContext context) const { SDL_GL_DeleteContext(context); }
  };
  template <class T>
  using Owned = std::unique_ptr<T, Release>;

  bool TryCreate(const char* title, const SDL_Rect& at, GraphicsApi api);
  /// Where a window opening in `shape` is made, in the system's points.
  SDL_Rect OpeningArea(WindowShape shape) const;
  void ReplaceHeadlessSurface(Int2 size);
  void Enter(WindowShape shape);
  void EnterWindowed(Int2 pixels);
  bool EnterFullscreen(Int2 pixels);
  void EnterBorderless();
  Int2 FittedToDesktop(Int2 points) const;

  Video video_;
  Owned<SDL_Window> window_;
  Owned<void> context_;
  Owned<SDL_Cursor> cursor_;
  GraphicsApi api_ = GraphicsApi::OpenGlEs3;
  WindowMode mode_ = WindowMode::Windowed;
  /// What the window was opened in or last set to, whatever the system made of it.
  WindowShape asked_;
  /// The resolution that a borderless window was asked to show.
  std::optional<Int2> chosenSize_;
  Int2 pictureSize_{1};
  Int2 drawableSize_{1};
  Int2 pointSize_{1};
};

}  // namespace quennath::host
