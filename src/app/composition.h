#pragma once

#include <optional>
#include <string_view>

#include "presentation/services/scene_crossing.h"

namespace quennath::app {

/// The composition root: registers the scenes, plugs the rooms together and begins to load the boot
/// scene. Call it once for each `Runtime`, before its first frame.
void Start();

/// Where a duel goes back to: the boot scene, until the menus register a scene of their own and
/// take its place here.
std::string_view HomeScene();
/// Crosses into the duel scene under the versus plate, showing the two duelists.
void EnterDuel(std::optional<presentation::CrossingSide> near,
               std::optional<presentation::CrossingSide> far);
/// Crosses back to `HomeScene` under a bare plate.
void ReturnHome();

}  // namespace quennath::app
