#include "platform/host/detail/native_window.h"

#include <algorithm>
#include <string>
#include <utility>

#include <fmt/format.h>

#include "core/log.h"
#include "platform/host/detail/environment.h"
#include "platform/host/detail/window_manager.h"

namespace quennath::host {
namespace {

constexpr Int2 kSmallestWindow{640, 360};
constexpr const char* kHeadlessDriver = "offscreen";

/// Left to itself SDL falls back on drivers that show nothing, and the game would run unseen.
std::string VideoDrivers(bool headless) {
  if (headless) return kHeadlessDriver;
  if (const auto chosen = Environment("SDL_VIDEODRIVER")) return *chosen;
  std::string drivers;
  if (Environment("DISPLAY")) drivers = "x11";
  if (Environment("WAYLAND_DISPLAY")) drivers += drivers.empty() ? "wayland" : ",wayland";
  return drivers;
}

void AskFor(GraphicsApi api) {
  const bool embedded = api == GraphicsApi::OpenGlEs3;
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                      embedded ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, embedded ? 0 : 3);
  for (const auto channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE})
    SDL_GL_SetAttribute(channel, 8);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
}

/// Hidden, so that it shows only once it stands as it will stay.
SDL_Window* CreateWindow(const char* title, const SDL_Rect& at) {
  return SDL_CreateWindow(
      title, at.x, at.y, at.w, at.h,
      SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
}

SDL_Rect Centred(Int2 size) {
  return {SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y};
}

SDL_SystemCursor SystemCursor(Cursor cursor) {
  switch (cursor) {
    case Cursor::Arrow: return SDL_SYSTEM_CURSOR_ARROW;
    case Cursor::Hand: return SDL_SYSTEM_CURSOR_HAND;
    case Cursor::Text: return SDL_SYSTEM_CURSOR_IBEAM;
    case Cursor::Move: return SDL_SYSTEM_CURSOR_SIZEALL;
    case Cursor::ResizeHorizontal: return SDL_SYSTEM_CURSOR_SIZEWE;
    case Cursor::ResizeVertical: return SDL_SYSTEM_CURSOR_SIZENS;
    case Cursor::Forbidden: return SDL_SYSTEM_CURSOR_NO;
  }
  return SDL_SYSTEM_CURSOR_ARROW;
}

}  // namespace

NativeWindow::Video::Video(bool headless) {
  const std::string drivers = VideoDrivers(headless);
  headless_ = drivers == kHeadlessDriver;
  SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, drivers.c_str(), SDL_HINT_OVERRIDE);
  // SDL turns an interrupt into a request to quit, which only a running frame loop would heed.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, headless ? "1" : "0");
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  SDL_SetHint(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT, "1");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  if (drivers.empty() || SDL_Init(SDL_INIT_VIDEO) != 0) {
    SDL_Quit();
    throw WindowError("Quennath cannot open its window because there is no display to show it on.");
  }
  SDL_StopTextInput();
}

NativeWindow::Video::~Video() { SDL_Quit(); }

NativeWindow::NativeWindow(const WindowOptions& options, Int2 size,
                           std::optional<WindowShape> remembered)
    : video_(options.Headless) {
  const auto fallback =
      options.Api == GraphicsApi::OpenGlEs3 ? GraphicsApi::OpenGl33 : GraphicsApi::OpenGlEs3;
  const char* title = options.Title.c_str();
  // The headless driver can be chosen from outside, too.
  const WindowShape shape =
      remembered && !IsHeadless() ? *remembered : WindowShape{WindowMode::Windowed, size};
  const SDL_Rect at = IsHeadless() ? Centred(shape.Pixels) : OpeningArea(shape);
  if (!TryCreate(title, at, options.Api) && !TryCreate(title, at, fallback)) {
    throw WindowError(fmt::format(
        "Quennath needs OpenGL ES 3.0 or OpenGL 3.3, and the graphics driver offers neither ({}).",
        SDL_GetError()));
  }
  asked_ = shape;
  if (!IsHeadless()) {
    const Int2 smallest = glm::min(Int2(at.w, at.h), kSmallestWindow);
    SDL_SetWindowMinimumSize(Handle(), smallest.x, smallest.y);
    // A hidden window takes its full-screen state as a flag, which the showing fulfils.
    if (shape.Mode != WindowMode::Windowed) Enter(shape);
    SDL_ShowWindow(Handle());
  }
  Measure();
}

bool NativeWindow::TryCreate(const char* title, const SDL_Rect& at, GraphicsApi api) {
  AskFor(api);
  window_.reset();
  window_.reset(CreateWindow(title, at));
  if (window_) context_.reset(SDL_GL_CreateContext(Handle()));
  api_ = api;
  return context_ != nullptr;
}

SDL_Rect NativeWindow::OpeningArea(WindowShape shape) const {
  SDL_Rect display{};
  if (shape.Mode == WindowMode::Windowed || SDL_GetDisplayBounds(Display(), &display) != 0)
    return Centred(FittedToDesktop(shape.Pixels));
  // An exclusive mode is made from the window's size.
  if (shape.Mode == WindowMode::Fullscreen)
    return {display.x, display.y, shape.Pixels.x, shape.Pixels.y};
  return display;
}

int NativeWindow::Display() const {
  return window_ ? std::max(SDL_GetWindowDisplayIndex(Handle()), 0) : 0;
}

void NativeWindow::Resize(Int2 pixels) {
  if (IsHeadless()) {
    if (pixels != drawableSize_) ReplaceHeadlessSurface(pixels);
    return;
  }
  // As the player resizes it, whatever it was last set to.
  asked_ = {WindowMode::Windowed, pixels};
  Enter(asked_);
}

/// A headless surface keeps the size that it was made with, but the context can move to another.
void NativeWindow::ReplaceHeadlessSurface(Int2 size) {
  Owned<SDL_Window> replacement(CreateWindow(SDL_GetWindowTitle(Handle()), Centred(size)));
  if (!replacement || SDL_GL_MakeCurrent(replacement.get(), context_.get()) != 0)
    throw WindowError(fmt::format("The window could not be resized ({}).", SDL_GetError()));
  window_ = std::move(replacement);
  Measure();
}

bool NativeWindow::SetResolution(Int2 pixels, WindowMode mode) {
  // Each change can keep the frame waiting on the desktop, some 100 ms where nothing manages the
  // windows, and shows the player a window that jumps.
  const WindowShape wanted{mode, pixels};
  if (wanted == asked_) return false;
  asked_ = wanted;
  Enter(wanted);
  return true;
}

void NativeWindow::Enter(WindowShape shape) {
  mode_ = shape.Mode;
  chosenSize_.reset();
  if (shape.Mode == WindowMode::Windowed) return EnterWindowed(shape.Pixels);
  if (shape.Mode == WindowMode::Fullscreen && EnterFullscreen(shape.Pixels)) return;
  chosenSize_ = shape.Pixels;
  EnterBorderless();
}

void NativeWindow::EnterWindowed(Int2 pixels) {
  const Int2 points = FittedToDesktop(Vec2(pixels) * Vec2(pointSize_) / Vec2(drawableSize_));
  const int centred = SDL_WINDOWPOS_CENTERED_DISPLAY(Display());
  SDL_SetWindowFullscreen(Handle(), 0);
  SDL_RestoreWindow(Handle());
  SDL_SetWindowSize(Handle(), points.x, points.y);
  SDL_SetWindowPosition(Handle(), centred, centred);
}

/// False when the display has no such mode.
bool NativeWindow::EnterFullscreen(Int2 pixels) {
  const SDL_DisplayMode wanted{.w = pixels.x, .h = pixels.y};
  SDL_DisplayMode closest{};
  return SDL_GetClosestDisplayMode(Display(), &wanted, &closest) &&
         Int2(closest.w, closest.h) == pixels &&
         SDL_SetWindowDisplayMode(Handle(), &closest) == 0 &&
         SDL_SetWindowFullscreen(Handle(), SDL_WINDOW_FULLSCREEN) == 0;
}

void NativeWindow::EnterBorderless() {
  if (WindowsAreManaged(Handle())) {
    if (SDL_SetWindowFullscreen(Handle(), SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
      log::Warning("The window could not fill the display: {}", SDL_GetError());
    return;
  }
  // Where nothing manages the windows, SDL's full-screen window is only its belief about the size:
  // the window keeps the size it had and shows a corner of the picture, after SDL has waited
  // 100 ms for an answer that no window manager gives. There a window that covers the display is
  // the full-screen window.
  if (SDL_GetWindowFlags(Handle()) & SDL_WINDOW_FULLSCREEN) SDL_SetWindowFullscreen(Handle(), 0);
  SDL_Rect display{};
  if (SDL_GetDisplayBounds(Display(), &display) != 0) return;
  SDL_SetWindowPosition(Handle(), display.x, display.y);
  SDL_SetWindowSize(Handle(), display.w, display.h);
}

Int2 NativeWindow::FittedToDesktop(Int2 points) const {
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(Display(), &usable) != 0) return points;
  const Vec2 room = Vec2(usable.w, usable.h) / Vec2(points);
  return glm::round(Vec2(points) * std::min({room.x, room.y, 1.f}));
}

void NativeWindow::Measure() {
  SDL_GL_GetDrawableSize(Handle(), &drawableSize_.x, &drawableSize_.y);
  SDL_GetWindowSize(Handle(), &pointSize_.x, &pointSize_.y);
  drawableSize_ = glm::max(drawableSize_, 1);
  pointSize_ = glm::max(pointSize_, 1);

  // A resolution remembered from a larger display would be drawn only to be thrown away.
  const bool fits = chosenSize_ && glm::all(glm::lessThanEqual(*chosenSize_, drawableSize_));
  pictureSize_ = fits ? *chosenSize_ : drawableSize_;
}

Rect NativeWindow::PictureArea() const {
  const Vec2 room = Vec2(drawableSize_) / Vec2(pictureSize_);
  const Vec2 size = glm::round(Vec2(pictureSize_) * std::min(room.x, room.y));
  const Vec2 corner = glm::floor((Vec2(drawableSize_) - size) / 2.f);
  return Rect::Between(corner, corner + size);
}

Vec2 NativeWindow::ToScreen(Vec2 point) const {
  const Vec2 density = Vec2(drawableSize_) / Vec2(pointSize_);
  const Vec2 drawn = Vec2(point.x, pointSize_.y - point.y) * density;
  const Rect area = PictureArea();
  return (drawn - area.Min()) * (Vec2(pictureSize_) / area.Size());
}

Vec2 NativeWindow::FromScreen(Vec2 position) const {
  const Rect area = PictureArea();
  const Vec2 drawn = position * (area.Size() / Vec2(pictureSize_)) + area.Min();
  const Vec2 point = drawn * (Vec2(pointSize_) / Vec2(drawableSize_));
  return {point.x, pointSize_.y - point.y};
}

void NativeWindow::ShowCursor(Cursor cursor) {
  Owned<SDL_Cursor> shape(SDL_CreateSystemCursor(SystemCursor(cursor)));
  if (!shape) return;
  SDL_SetCursor(shape.get());
  cursor_ = std::move(shape);
}

}  // namespace quennath::host
