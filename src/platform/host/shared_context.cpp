#include "platform/host/shared_context.h"

#include <string>

#include <SDL.h>
#include <fmt/format.h>

#include "platform/host/detail/native_window.h"
#include "platform/host/window.h"

namespace quennath::host {

struct SharedContext::Native {
  SDL_Window* Surface = nullptr;
  SDL_GLContext Context = nullptr;

  ~Native() {
    if (Context) SDL_GL_DeleteContext(Context);
    if (Surface) SDL_DestroyWindow(Surface);
  }
};

namespace {

WindowError Refusal(std::string_view what) {
  return WindowError(fmt::format("{} ({})", what, SDL_GetError()));
}

}  // namespace

std::unique_ptr<SharedContext> SharedContext::Make() {
  if (!NativeWindow::Current()) throw WindowError("No window is open.");
  SDL_Window* window = SDL_GL_GetCurrentWindow();
  SDL_GLContext shared = SDL_GL_GetCurrentContext();
  if (!window || !shared) throw WindowError("The window's context is not current.");

  auto native = std::make_unique<Native>();
  // The other attributes stay as the window's context was made with, so both speak one interface.
  native->Surface = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (!native->Surface) throw Refusal("No hidden window could be made for a second context");
  SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 1);
  native->Context = SDL_GL_CreateContext(native->Surface);
  SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 0);
  const bool made = native->Context != nullptr;
  const std::string refusal = made ? "" : SDL_GetError();
  // Making a context makes it current, and the main thread draws on the window's.
  if (SDL_GL_MakeCurrent(window, shared) != 0)
    throw Refusal("The window's context could not be made current again");
  if (!made) throw WindowError(fmt::format("The driver made no shared context ({})", refusal));
  return std::unique_ptr<SharedContext>(new SharedContext(std::move(native)));
}

SharedContext::SharedContext(std::unique_ptr<Native> native) : native_(std::move(native)) {}

SharedContext::~SharedContext() = default;

bool SharedContext::Bind() { return SDL_GL_MakeCurrent(native_->Surface, native_->Context) == 0; }

void SharedContext::Unbind() {
  SDL_GL_MakeCurrent(nullptr, nullptr);
  // The display library keeps what it knows of each thread's context in storage of its own, which
  // it frees only on the threads that it started itself.
  SDL_TLSCleanup();
}

}  // namespace quennath::host
