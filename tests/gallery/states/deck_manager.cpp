// The deck manager with the account's decks listed and one of them chosen, dressed or, for the
// case's empty featured places, not.

#include <optional>
#include <string>
#include <vector>

#include "decks/deck_guidance.h"
#include "decks/starter_decks.h"
#include "gallery/gallery.h"
#include "idle_session.h"
#include "menus/decks/deck_manager_screen.h"
#include "menus/kit/deck_dressing.h"
#include "menus/shell/shell_layouts.h"
#include "platform/ui/layout_document.h"
#include "platform/ui/panel_host.h"
#include "presentation/services/touch_layout.h"
#include "rules/cards/card_set.h"
#include "web/web_session.h"

namespace quennath::gallery {
namespace {

using menus::DeckManagerScreen;

/// The screen and what it stands on, for as long as the scene lives.
class HeldDeckManager final : public scene::Component {
 public:
  IdleSession idle;
  std::optional<DeckManagerScreen> screen;

  void OnDestroy() override { screen.reset(); }
};

/// Ashwalker, signed in with the two starter decks and a deck of their own, the first starter
/// active and, when `dressed`, dressed in a sleeve, a playmat, an arena and three featured cards.
void SignIn(HeldDeckManager& on, bool dressed) {
  menus::MenuSession::Hand(
      {.Web = web::WebSession("gallery", *web::OffsetTime::Parse("2099-01-01T00:00:00Z")),
       .Player = web::PlayerView{.Username = "ashwalker", .DisplayName = "Ashwalker"},
       .Inventory = std::nullopt});
  on.idle.session.TakeBack(true);
  // Nothing is sent: the deck store has no link.
  on.idle.decks.Open("ashwalker", nullptr);
  const decks::DeckGuidance guidance(rules::Catalogue());
  std::vector<decks::DeckDocument> starters = decks::StarterDecks::Read(guidance);
  for (std::size_t at = 0; at < starters.size(); ++at) {
    decks::DeckDocument& deck = starters[at];
    if (at == 0 && dressed) {
      decks::DeckPresentation& dress = deck.Dress();
      dress.Sleeve = std::string(menus::DeckDressing::Sleeves[1].Key);
      const std::vector<menus::Playmat> mats = menus::DeckDressing::Playmats();
      if (mats.size() > 1) dress.Playmat = mats[1].Key;
      const std::vector<menus::ArenaScenery> arenas = menus::DeckDressing::Arenas();
      if (!arenas.empty()) dress.Arena = arenas.front().Key;
      const std::vector<std::string> cards = deck.Printings();
      for (std::size_t slot = 0; slot < 3 && slot < cards.size(); ++slot)
        dress.Feature(slot, cards[cards.size() - 1 - slot * 4 % cards.size()]);
    }
    on.idle.decks.Save(deck);
  }
  decks::DeckDocument own = on.idle.decks.Create("Embers of the Vale");
  for (const std::string& card : starters.front().Printings()) {
    own.MainDeck().Add(card);
    if (own.MainDeck().Count() >= 12) break;
  }
  on.idle.decks.Save(own);
  if (!starters.empty()) on.idle.decks.SetActiveDeck(starters.front().Id());
}

void Build(scene::Scene& scene, bool dressed) {
  scene::Object& object = scene.Add("deck-manager");
  ui::PanelHost& host = object.Add<ui::PanelHost>();
  presentation::TouchLayout::Prepare(&host.Panel(), true);
  ui::Element& root = host.Root();
  const ui::Ref<> tree = menus::ShellLayouts::Instantiated(
      *ui::LayoutDocument::Load(DeckManagerScreen::Document), "DeckManager");
  root.Add(tree);
  HeldDeckManager& held = object.Add<HeldDeckManager>();
  SignIn(held, dressed);
  held.screen.emplace(
      tree.get(), &held.idle.decks, [] { return rules::Catalogue(); }, &held.idle.session, [] {},
      [] { return true; });
}

void Settle(Driver& game) {
  game.WaitUntilShown("deck-list");
  game.Step(3);
  game.Advance(Seconds{1});
}

void Open(Driver& game) {
  LaunchMenus(game, "DeckManager", [](scene::Scene& scene) { Build(scene, true); });
  Settle(game);
}

void OpenUndressed(Driver& game) {
  LaunchMenus(game, "DeckManager", [](scene::Scene& scene) { Build(scene, false); });
  Settle(game);
}

const State kDeckManager("deck-manager", Open);
const State kUndressed("deck-manager-undressed", OpenUndressed);

}  // namespace
}  // namespace quennath::gallery
