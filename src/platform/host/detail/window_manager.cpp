#include "platform/host/detail/window_manager.h"

#include <SDL_syswm.h>
// Xlib's macros stay in this file.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace quennath::host {

bool WindowsAreManaged(SDL_Window* window) {
  SDL_SysWMinfo system;
  SDL_VERSION(&system.version);
  if (!SDL_GetWindowWMInfo(window, &system) || system.subsystem != SDL_SYSWM_X11) return true;
  ::Display* display = system.info.x11.display;
  // A window manager that follows the desktop's conventions names its own window on the root.
  const Atom claim = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
  if (claim == None) return false;
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long left = 0;
  unsigned char* value = nullptr;
  const bool claimed =
      XGetWindowProperty(display, DefaultRootWindow(display), claim, 0, 1, False, XA_WINDOW, &type,
                         &format, &count, &left, &value) == Success &&
      type == XA_WINDOW && count == 1;
  if (value) XFree(value);
  return claimed;
}

}  // namespace quennath::host
