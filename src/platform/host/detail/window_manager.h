#pragma once

#include <SDL.h>

namespace quennath::host {

/// Whether something manages the windows of `window`'s desktop: false only for an X display that
/// no window manager has claimed, as a bare X server or a kiosk runs. Main thread.
bool WindowsAreManaged(SDL_Window* window);

}  // namespace quennath::host
