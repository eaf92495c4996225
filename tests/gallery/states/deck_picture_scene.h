#pragma once

#include <memory>
#include <optional>

#include "decks/deck_document.h"
#include "decks/deck_guidance.h"
#include "menus/decks/deck_picture_renderer.h"
#include "menus/decks/deck_picture_result.h"
#include "platform/scene/component.h"
#include "platform/scene/scene.h"
#include "support/driver/driver.h"

namespace quennath::gallery {

/// The menus' panel with their shared sheets, the one deck picture renderer over it, and the
/// first starter deck read against the stand-in card set; it lives as long as its scene.
class PictureStage final : public scene::Component {
 public:
  PictureStage();

  decks::DeckGuidance Guidance;
  std::optional<decks::DeckDocument> Deck;
  std::shared_ptr<menus::DeckPictureRenderer> Renderer;
  std::optional<menus::DeckPictureResult> Result;
};

/// Builds the stage into `scene`. For a state's build function.
void BuildPictureStage(scene::Scene& scene);
/// The stage of the scene that is up.
PictureStage& StageOf(Driver& game);
/// Asks for the deck's picture and draws frames until it is answered.
const menus::DeckPictureResult& DrawPicture(Driver& game, PictureStage& stage);

}  // namespace quennath::gallery
