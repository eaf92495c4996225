#include <memory>
#include <optional>
#include <string>

#include "decks/deck_guidance.h"
#include "decks/starter_decks.h"
#include "gallery/gallery.h"
#include "idle_session.h"
#include "menus/account/menu_session.h"
#include "menus/kit/placeholder_registry.h"
#include "menus/matchmaking/matchmaking_screen.h"
#include "menus/settings/settings_store.h"
#include "menus/settings/settings_targets.h"
#include "menus/shell/shell_layouts.h"
#include "platform/scene/scene.h"
#include "platform/ui/layout_document.h"
#include "platform/ui/panel_host.h"
#include "rules/cards/card_set.h"
#include "support/temporary_folder.h"
#include "web/web_session.h"

namespace quennath::gallery {
namespace {

using menus::MatchmakingScreen;

/// The screen and what it stands on, for as long as the scene lives.
class HeldMatchmaking final : public scene::Component {
 public:
  IdleSession idle;
  TemporaryFolder settingsFolder;
  menus::SettingsStore settings{settingsFolder.Path(), menus::SettingsTargets::Running()};
  menus::PlaceholderRegistry placeholders;
  std::optional<MatchmakingScreen> screen;
};

MatchmakingScreen* shown = nullptr;

/// Ashwalker's three decks: the two starters, dressed, and a copy of the first under another name.
void StockDecks(decks::DeckStore& store) {
  const decks::DeckGuidance rules(rules::Catalogue());
  std::vector<decks::DeckDocument> starters = decks::StarterDecks::Read(rules);
  const char* sleeves[] = {"gilded", "tidal"};
  const char* playmats[] = {"temple-of-the-phoenix", "sky-palace"};
  const char* arenas[] = {"temple-of-the-phoenix", "the-colosseum"};
  for (std::size_t at = 0; at < starters.size() && at < 2; ++at) {
    decks::DeckDocument& deck = starters[at];
    deck.Dress().Sleeve = sleeves[at];
    deck.Dress().Playmat = playmats[at];
    deck.Dress().Arena = arenas[at];
    store.Save(deck);
  }
  if (!starters.empty()) {
    decks::DeckDocument copy = starters.front().CopyAs("ember-tide", "Ember Tide");
    copy.Dress().Playmat = "the-dark-woods";
    store.Save(copy);
    store.SetActiveDeck(starters.front().Id());
  }
}

void Build(scene::Scene& scene) {
  scene::Object& object = scene.Add("matchmaking");
  ui::Element& root = object.Add<ui::PanelHost>().Root();
  const ui::Ref<> tree = menus::ShellLayouts::Instantiated(
      *ui::LayoutDocument::Load(MatchmakingScreen::Document), "Matchmaking");
  root.Add(tree);
  HeldMatchmaking& held = object.Add<HeldMatchmaking>();
  menus::MenuSession::Hand(
      {.Web = web::WebSession("gallery", *web::OffsetTime::Parse("2099-01-01T00:00:00Z")),
       .Player = web::PlayerView{.Username = "ashwalker", .DisplayName = "Ashwalker"},
       .Inventory = std::nullopt});
  held.idle.session.TakeBack(true);
  // Nothing is sent: the picture's web server is nobody.
  held.idle.decks.Open("ashwalker", nullptr);
  StockDecks(held.idle.decks);
  const auto row = ui::LayoutDocument::Parse("<Layout/>", "row.xml");
  held.screen.emplace(
      tree.get(), &held.placeholders, &held.idle.session, &held.idle.decks, &held.settings,
      [] { return std::string("gallery"); }, [] { return rules::Catalogue(); }, row, row, [] {},
      [](std::string) { return true; }, [] { return true; });
  shown = &*held.screen;
}

/// A signed-in player's matchmaking, idle in Ranked with three decks to queue with, the Active
/// Deck chosen and its key art on the duel deck card.
const State kMatchmaking("matchmaking", [](Driver& game) {
  LaunchScene(game, "Matchmaking", Build);
  game.WaitUntilShown("queue-decks");
  shown->Refresh();
  game.Step(3);
  game.Advance(Seconds{1});
});

}  // namespace
}  // namespace quennath::gallery
