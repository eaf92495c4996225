#pragma once

namespace quennath::app {

/// Sounds every panel as its scene loads: hover, click and back sounds on the menus' panels, and
/// click and back sounds alone on those of the "Staged" duel scene, whose board has its own. Starts
/// loading the sound bank in the background, so that no request waits on a file.
///
/// Static, over process state; main thread. The composition root starts it before the first scene.
class InterfaceAudio {
 public:
  static void Start();
};

}  // namespace quennath::app
