#include <memory>
#include <string_view>

#include "gallery/gallery.h"
#include "gallery/states/card_sheet.h"
#include "menus/kit/matchmaking_ramps.h"
#include "menus/matchmaking/duel_art.h"
#include "menus/matchmaking/rank_light.h"
#include "platform/scene/scene.h"
#include "platform/ui/panel_host.h"
#include "words/menus/menu_words.h"

namespace quennath::gallery {
namespace {

using menus::MatchmakingRamps;

constexpr std::string_view kLayout = "screens/MatchmakingArt.xml";

menus::DuelArt* shownArt = nullptr;
ui::Element* shownCaption = nullptr;

void Wear(ui::Element& root, std::string_view className,
          std::shared_ptr<render::Texture> (*ramp)()) {
  for (const auto& element : root.FindAll(className)) MatchmakingRamps::Wear(*element, ramp());
}

void Build(scene::Scene& scene) {
  ui::Element& root =
      scene.Add("matchmaking art").Add<ui::PanelHost>(ui::PanelSettings{}, kLayout).Root();

  // As the screen dresses itself: the light first in the rank panel, the art first in the card.
  root.Require("rank-panel", kLayout)->Insert(0, ui::Make<menus::RankLight>());
  const auto art = ui::Make<menus::DuelArt>();
  root.Require("duel-deck", kLayout)->Insert(0, art);
  art->Show("gallery-deck",
            std::make_shared<const wire::CatalogueEntry>(CardNamed("The Immortal Phoenix")));
  shownArt = art.get();
  shownCaption = root.Require("duel-deck-caption", kLayout).get();

  Wear(root, "mm-art__segment", MatchmakingRamps::Light);
  Wear(root, "mm-art__row", MatchmakingRamps::Wash);
  const auto cells = root.FindAll("mm-art__deck-ramp");
  std::shared_ptr<render::Texture> (*const deckRamps[])() = {
      MatchmakingRamps::Fade, MatchmakingRamps::Glow, MatchmakingRamps::Sheen,
      MatchmakingRamps::Sweep};
  for (std::size_t i = 0; i < cells.size() && i < std::size(deckRamps); ++i)
    MatchmakingRamps::Wear(*cells[i], deckRamps[i]());
  // As the screen does, every label whose words are a menu phrase is said in the game's language.
  words::MenuWords::Translate(root);
}

/// The pieces that the matchmaking screen draws itself, with the caption's top handed to the art
/// once laid out, as the screen keeps it.
const State kMatchmakingArt("matchmaking-art", [](Driver& game) {
  LaunchMenus(game, "Matchmaking Art", Build);
  game.WaitUntilShown("duel-deck");
  game.Step(2);
  shownArt->SetCaptionTop(shownCaption->Layout().Y);
  game.Step(3);
});

}  // namespace
}  // namespace quennath::gallery
