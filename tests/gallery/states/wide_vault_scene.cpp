/*
 * Builds a deck builder over an enlarged catalogue and finds it again for the caller. The
 * catalogue is made by repeating the real printings, and the session, the deck store and the
 * screen are then set up in that order inside a component of the scene. The lookup searches the
 * active scene, so it throws until a scene built this way is up.
 */
#include "gallery/states/wide_vault_scene.h"

#include <string>
#include <vector>

#include "decks/deck_guidance.h"
#include "decks/starter_decks.h"
#include "menus/settings/settings_targets.h"
#include "menus/shell/shell_layouts.h"
#include "platform/scene/scene.h"
#include "platform/ui/layout_document.h"
#include "platform/ui/panel_host.h"
#include "presentation/services/touch_layout.h"
#include "rules/cards/card_set.h"
#include "support/driver/driver_error.h"
#include "web/web_session.h"

namespace quennath::gallery {

wire::CardCatalogue WideCatalogue(int printings) {
  wire::CardCatalogue wide = rules::Catalogue();
  const std::vector<wire::CatalogueEntry> real = wide.Printings.ToVector();
  std::vector<wire::CatalogueEntry> grown = real;
  // Goes round the real printings repeatedly, numbering the rounds from 2: with 200 real ones,
  // positions 0 to 199 get "-2" and position 200 gives the first one "-3". An empty set ends the
  // loop before the modulo could divide by zero.
  for (std::size_t at = 0; !real.empty() && grown.size() < static_cast<std::size_t>(printings);
       ++at) {
    wire::CatalogueEntry copy = real[at % real.size()];
    const std::string number = std::to_string(at / real.size() + 2);
    copy.Id.Value += "-" + number;
    copy.Name += " " + number;
    grown.push_back(std::move(copy));
  }
  wide.Printings = wire::List<wire::CatalogueEntry>(std::move(grown));
  return wide;
}

void BuildWideVault(scene::Scene& scene) {
  scene::Object& object = scene.Add("deck-builder");
  ui::PanelHost& host = object.Add<ui::PanelHost>();
  presentation::TouchLayout::Prepare(&host.Panel(), true);
  const ui::Ref<> tree = menus::ShellLayouts::Instantiated(
      *ui::LayoutDocument::Load(menus::DeckBuilderScreen::Document), "DeckBuilder");
  host.Root().Add(tree);
  WideVault& held = object.Add<WideVault>();
  menus::MenuSession::Hand(
      {.Web = web::WebSession("gallery", *web::OffsetTime::Parse("2099-01-01T00:00:00Z")),
       .Player = web::PlayerView{.Username = "ashwalker", .DisplayName = "Ashwalker"},
       .Inventory = std::nullopt});
  held.idle.session.TakeBack(true);
  held.idle.decks.Open("ashwalker", nullptr);
  const wire::CardCatalogue wide = WideCatalogue(WideVault::Printings);
  std::vector<decks::DeckDocument> starters = decks::StarterDecks::Read(decks::DeckGuidance(wide));
  if (!starters.empty()) {
    held.idle.decks.Save(starters.front());
    held.idle.decks.SetActiveDeck(starters.front().Id());
  }
  // The lambda keeps its own copy of the catalogue because the local ends with this function; the
  // store, settings and session are passed by address and belong to the component.
  held.screen.emplace(
      tree.get(), &held.idle.decks, &held.settings, [wide] { return wide; }, &held.idle.session,
      [] { return true; });
}

WideVault& WideVaultOf(Driver& game) {
  (void)game;
  WideVault* held = scene::Scenes::Active().Find<WideVault>();
  if (!held || !held->screen) throw DriverError("The deck builder's wide vault is not up.");
  return *held;
}

}  // namespace quennath::gallery
