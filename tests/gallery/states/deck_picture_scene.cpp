/*
 * Sets up a deck picture renderer over a styled panel and takes one picture at a time from it. A
 * build function calls BuildPictureStage, StageOf then finds the stage in the active scene, and
 * DrawPicture runs frames until the renderer's answer lands in the stage's Result.
 */
#include "gallery/states/deck_picture_scene.h"

#include <utility>

#include "decks/starter_decks.h"
#include "menus/decks/deck_picture.h"
#include "platform/ui/panel_host.h"
#include "platform/ui/style_sheet.h"
#include "rules/cards/card_set.h"
#include "support/driver/driver_error.h"

namespace quennath::gallery {

// Guidance is declared before Deck, so it is ready when the starter decks are read against it;
// at(0) throws if there are none.
PictureStage::PictureStage()
    : Guidance(rules::Catalogue()), Deck(decks::StarterDecks::Read(Guidance).at(0)) {}

void BuildPictureStage(scene::Scene& scene) {
  scene::Object& object = scene.Add("deck picture");
  ui::PanelHost& host = object.Add<ui::PanelHost>();
  host.Root().AddSheet(ui::StyleSheet::Load("styles/shared.css"));
  PictureStage& stage = object.Add<PictureStage>();
  stage.Renderer = std::make_shared<menus::DeckPictureRenderer>(
      [&host]() -> const ui::Panel* { return &host.Panel(); },
      [&host] { return menus::DeckPicture::StylesOf(&host.Root()); });
}

PictureStage& StageOf(Driver& game) {
  (void)game;
  PictureStage* stage = scene::Scenes::Active().Find<PictureStage>();
  if (!stage) throw DriverError("The deck picture's stage is not up.");
  return *stage;
}

const menus::DeckPictureResult& DrawPicture(Driver& game, PictureStage& stage) {
  // An earlier picture left here would end the wait below at once.
  stage.Result.reset();
  stage.Renderer->Render(*stage.Deck, stage.Guidance, [&stage](menus::DeckPictureResult result) {
    stage.Result = std::move(result);
  });
  game.WaitUntil("the deck's picture", [&] {
    // The condition itself drives the frames, and draws none if the answer came during Render.
    if (!stage.Result) game.StepAndDraw();
    return stage.Result.has_value();
  });
  return *stage.Result;
}

}  // namespace quennath::gallery
