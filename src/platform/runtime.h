#pragma once

#include "platform/host/window.h"

namespace quennath {

/// One run of the program: the window, the graphics device and the frame loop. Its thread becomes
/// the main thread. Its end ends the scenes, then all process state, then the graphics.
class Runtime {
 public:
  /// Throws an `Error` with a sentence for the player when there is no display or no graphics.
  explicit Runtime(const host::WindowOptions& window = {});
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  /// Runs frames at the pace that is set until a quit is asked for, and gives its exit code.
  int Run();

  /// All of a frame but its picture: scene loads and their notices, input, the `MainQueue`,
  /// interface events, the components' hooks, destruction, and the panels' styles and layout.
  void Update();
  /// Panels that draw into textures, cameras, the window's panels and the overlays; then the
  /// window on its way to the screen, through the volumes that reach it.
  void Draw();
};

}  // namespace quennath
