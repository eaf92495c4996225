#pragma once

#include <optional>

#include "presentation/services/scene_crossing.h"

namespace quennath::app {

/// The composition root: registers the scenes, plugs the rooms together and begins to load the boot
/// scene. Call it once for each `Runtime`, before its first frame.
void Start();

/// Crosses into the duel scene under the versus plate, showing the two duelists. The menus cross
/// through their own duel step; this is the short road in for the gallery and the tests.
void EnterDuel(std::optional<presentation::CrossingSide> near,
               std::optional<presentation::CrossingSide> far);
/// Crosses back to the menus under a bare plate.
void ReturnHome();

}  // namespace quennath::app
