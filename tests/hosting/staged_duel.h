#pragma once

#include <functional>

#include "platform/scene/scene.h"
#include "presentation/board/duel_presenter.h"
#include "presentation/motion/chair_names.h"
#include "presentation/scene/duel_scene.h"
#include "presentation/scene/duel_ui.h"
#include "presentation/table/staged_table.h"
#include "support/driver/driver.h"

namespace quennath::hosting {

/// The duel scene "Staged", loaded outside any crossing so that whatever the hand-off holds is
/// delivered at once, with the pieces a hosting test reaches for. Any of them may be missing from
/// a scene that `build` made without them; `Scene` is null when the scene did not load.
struct StagedDuel {
  /// Registers "Staged" with `build`, loads it and lets it run its first frames.
  static StagedDuel Load(Driver& game,
                         std::function<void(scene::Scene&)> build = presentation::BuildDuel);

  scene::Scene* Scene = nullptr;
  presentation::DuelPresenter* Board = nullptr;
  presentation::ChairNames* Names = nullptr;
  presentation::DuelUi* Host = nullptr;
};

}  // namespace quennath::hosting
