// The deck builder with a starter deck open, on a desktop window and on a phone.

#include <optional>
#include <vector>

#include "decks/deck_guidance.h"
#include "decks/starter_decks.h"
#include "gallery/gallery.h"
#include "idle_session.h"
#include "menus/decks/builder/deck_builder_screen.h"
#include "menus/settings/settings_store.h"
#include "menus/settings/settings_targets.h"
#include "menus/shell/shell_layouts.h"
#include "platform/ui/layout_document.h"
#include "platform/ui/panel_host.h"
#include "presentation/services/touch_layout.h"
#include "rules/cards/card_set.h"
#include "support/temporary_folder.h"
#include "web/web_session.h"

namespace quennath::gallery {
namespace {

using menus::DeckBuilderScreen;

/// The screen and what it stands on, for as long as the scene lives.
class HeldDeckBuilder final : public scene::Component {
 public:
  IdleSession idle;
  TemporaryFolder settingsFolder;
  menus::SettingsStore settings{settingsFolder.Path(), menus::SettingsTargets::Running()};
  std::optional<DeckBuilderScreen> screen;

  void OnDestroy() override { screen.reset(); }
};

HeldDeckBuilder* held = nullptr;

/// Ashwalker, signed in with the two starter decks, the first of them active.
void SignIn(HeldDeckBuilder& on) {
  menus::MenuSession::Hand(
      {.Web = web::WebSession("gallery", *web::OffsetTime::Parse("2099-01-01T00:00:00Z")),
       .Player = web::PlayerView{.Username = "ashwalker", .DisplayName = "Ashwalker"},
       .Inventory = std::nullopt});
  on.idle.session.TakeBack(true);
  // Nothing is sent: the deck store has no link.
  on.idle.decks.Open("ashwalker", nullptr);
  std::vector<decks::DeckDocument> starters =
      decks::StarterDecks::Read(decks::DeckGuidance(rules::Catalogue()));
  for (decks::DeckDocument& deck : starters) on.idle.decks.Save(deck);
  if (!starters.empty()) on.idle.decks.SetActiveDeck(starters.front().Id());
}

void Build(scene::Scene& scene) {
  scene::Object& object = scene.Add("deck-builder");
  ui::PanelHost& host = object.Add<ui::PanelHost>();
  // As the menu shell lays its panel out before it builds, so that a phone's picture is a phone's.
  presentation::TouchLayout::Prepare(&host.Panel(), true);
  ui::Element& root = host.Root();
  const ui::Ref<> tree = menus::ShellLayouts::Instantiated(
      *ui::LayoutDocument::Load(DeckBuilderScreen::Document), "DeckBuilder");
  root.Add(tree);
  held = &object.Add<HeldDeckBuilder>();
  SignIn(*held);
  held->screen.emplace(
      tree.get(), &held->idle.decks, &held->settings, [] { return rules::Catalogue(); },
      &held->idle.session, [] { return true; });
}

/// The first starter deck open, its lanes filled and the vault at its top.
void Open(Driver& game) {
  LaunchMenus(game, "DeckBuilder", Build);
  game.WaitUntilShown("grid-main");
  game.Step(3);
  game.Advance(Seconds{1});
}

const State kDeckBuilder("deck-builder", Open);
const State kDeckBuilderPhone("deck-builder-phone", Open);

/// The FILTERS control open over a narrowed vault: creatures and gold ticked, a search typed and
/// the vault ordered by cost; a dropdown on a desktop, the dialog on a phone.
void Filter(Driver& game) {
  Open(game);
  game.Click("search");
  game.Type("a");
  game.Click("sort-cost");
  game.Click("trigger");
  game.WaitUntilShown("row-CREATURE");
  game.Click("row-CREATURE");
  game.Click("row-GOLD");
  game.Step(3);
  game.Advance(Seconds{1});
}

const State kDeckBuilderFilters("deck-builder-filters", Filter);
const State kDeckBuilderFiltersPhone("deck-builder-filters-phone", Filter);

}  // namespace
}  // namespace quennath::gallery
