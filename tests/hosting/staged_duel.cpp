/*
 * Registers and loads a duel scene inside the driver's launch callback, steps twice, then looks
 * its pieces up by type; when the scene is not found the remaining lookups are skipped and stay
 * null.
 */
#include "staged_duel.h"

#include <utility>

namespace quennath::hosting {

StagedDuel StagedDuel::Load(Driver& game, std::function<void(scene::Scene&)> build) {
  game.Launch([build = std::move(build)] {
    scene::Scenes::Register(presentation::kStagedScene, {.Build = build});
    scene::Scenes::Load(presentation::kStagedScene);
  });
  game.Step(2);
  StagedDuel staged;
  staged.Scene = scene::Scenes::Find(presentation::kStagedScene);
  if (!staged.Scene) return staged;
  staged.Board = staged.Scene->Find<presentation::DuelPresenter>();
  staged.Names = staged.Scene->Find<presentation::ChairNames>();
  staged.Host = staged.Scene->Find<presentation::DuelUi>();
  return staged;
}

}  // namespace quennath::hosting
