/*
 * Moves the game from the menus into the duel scene through one crossing object, which loading
 * ahead, giving up and entering all share.
 */
#include "menus/kit/duel_scene_step.h"

#include <utility>

#include "core/errors.h"
#include "presentation/services/sound_cue.h"
#include "presentation/services/sounds.h"

namespace quennath::menus {

DuelSceneStep::DuelSceneStep(Carry session)
    : carry_(std::move(session)), crossing_(&presentation::SceneCrossing::Client()) {
  if (!carry_) throw ArgumentError("session", "the duel scene step needs the menu session");
}

void DuelSceneStep::Preload() { crossing_->Preload(SceneName); }

void DuelSceneStep::Abandon() { crossing_->Abandon(); }

void DuelSceneStep::Take() { Take(std::nullopt, std::nullopt); }

void DuelSceneStep::Take(std::optional<presentation::CrossingSide> left,
                         std::optional<presentation::CrossingSide> right) {
  // The session is carried first, so a throw here leaves `sceneLoaded_` as it was, plays no cue
  // and never asks the crossing.
  carry_();
  sceneLoaded_ = std::string(SceneName);
  presentation::Sounds::Play(presentation::SoundCue::DuelLoad);
  crossing_->Enter(SceneName, std::move(left), std::move(right));
}

}  // namespace quennath::menus
