// The store on its featured view for a signed-in player with a balance of runestones: the
// spotlight and its promotions, the reel of the stand-in card set part way along, the value panels
// and the cosmetics. "store-phone" is the same on a phone's touch layout.

#include <memory>
#include <optional>

#include "core/clock.h"
#include "gallery/gallery.h"
#include "idle_session.h"
#include "menus/collection/store/store_screen.h"
#include "menus/kit/placeholder_registry.h"
#include "menus/settings/settings_store.h"
#include "menus/shell/shell_layouts.h"
#include "platform/scene/scene.h"
#include "platform/ui/layout_document.h"
#include "platform/ui/panel_host.h"
#include "presentation/services/touch_layout.h"
#include "rules/cards/card_set.h"
#include "web/web_session.h"

namespace quennath::gallery {
namespace {

using menus::StoreScreen;

/// The screen and what it stands on, for as long as the scene lives.
class HeldStore final : public scene::Component {
 public:
  IdleSession idle;
  menus::PlaceholderRegistry placeholders;
  std::unique_ptr<menus::SettingsStore> settings;
  std::unique_ptr<StoreScreen> screen;

  void OnDestroy() override { screen.reset(); }
};

HeldStore* held = nullptr;

void Build(scene::Scene& scene) {
  scene::Object& object = scene.Add("store");
  ui::PanelHost& host = object.Add<ui::PanelHost>();
  presentation::TouchLayout::Prepare(&host.Panel(), true);
  ui::Element& root = host.Root();
  const ui::Ref<> tree =
      menus::ShellLayouts::Instantiated(*ui::LayoutDocument::Load(StoreScreen::Document), "Store");
  root.Add(tree);
  held = &object.Add<HeldStore>();
  menus::MenuSession::Hand(
      {.Web = web::WebSession("gallery", *web::OffsetTime::Parse("2099-01-01T00:00:00Z")),
       .Player = web::PlayerView{.Username = "ashwalker", .DisplayName = "Ashwalker"},
       .Inventory = web::InventoryView{.Runestones = 1250}});
  held->idle.session.TakeBack(true);
  held->settings = menus::SettingsStore::AtPersistentDataPath(menus::SettingsTargets::Running());
  held->screen = std::make_unique<StoreScreen>(
      tree.get(), &held->placeholders, held->settings.get(), [] { return rules::Catalogue(); },
      &held->idle.session, [] { return true; });
}

void Featured(Driver& game) {
  LaunchMenus(game, "Store", Build);
  game.WaitUntilShown("spotlight");
  game.Step(3);
  held->screen->SetReel(160);
  game.Advance(Seconds{1});
}

const State kStore("store", Featured);
const State kStorePhone("store-phone", Featured);

}  // namespace
}  // namespace quennath::gallery
