// The settings: the menus' screen over its own store, and the same screen over a running duel,
// opened from the overlay's cog.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/interface_layout.h"
#include "core/clock.h"
#include "decks/deck_store.h"
#include "gallery/gallery.h"
#include "menus/kit/placeholder_registry.h"
#include "menus/settings/settings_screen.h"
#include "menus/settings/settings_store.h"
#include "menus/shell/duel_settings.h"
#include "menus/shell/shell_layouts.h"
#include "platform/host/device.h"
#include "platform/scene/post_volume.h"
#include "platform/scene/scene.h"
#include "platform/ui/layout_document.h"
#include "platform/ui/panel_host.h"
#include "presentation/board/duel_presenter.h"
#include "presentation/scene/duel_scene.h"
#include "presentation/scene/duel_ui.h"
#include "presentation/services/touch_layout.h"
#include "presentation/table/staged_table.h"
#include "rules/staging/staged_openings.h"
#include "session/native/in_process_duel_session.h"
#include "support/driver/driver.h"

namespace quennath::gallery {
namespace {

using menus::SettingsScreen;
using menus::SettingsStore;

/// The screen and its stores, for as long as the scene lives.
class HeldSettings final : public scene::Component {
 public:
  std::unique_ptr<SettingsStore> store;
  std::unique_ptr<decks::DeckStore> decks;
  menus::PlaceholderRegistry placeholders;
  std::unique_ptr<SettingsScreen> screen;

  void OnDestroy() override { screen.reset(); }
};

HeldSettings* held = nullptr;

/// With `lit`, the store's brightness goes to a volume over the window, as the menu scene has it.
void BuildWith(scene::Scene& scene, bool lit) {
  scene::Object& object = scene.Add("settings");
  ui::PanelHost& host = object.Add<ui::PanelHost>();
  // As the menu shell lays its panel out before it builds, so that a phone's picture is a phone's.
  presentation::TouchLayout::Prepare(&host.Panel(), true);
  ui::Element& root = host.Root();
  const ui::Ref<> tree = menus::ShellLayouts::Instantiated(
      *ui::LayoutDocument::Load(SettingsScreen::Document), "Settings");
  root.Add(tree);
  held = &object.Add<HeldSettings>();
  scene::Handle<scene::PostVolume> volume;
  if (lit)
    volume = scene.Add("menus volume")
                 .Add<scene::PostVolume>(
                     render::PostProfile{.ColorAdjustments = render::ColorAdjustments{}}, 0,
                     scene::PostVolume::Reach::Window);
  held->store = SettingsStore::AtPersistentDataPath(menus::SettingsTargets::Running(volume));
  SpeakAskedLanguage(*held->store);
  held->store->Attach(root);
  held->decks = std::make_unique<decks::DeckStore>(host::Folders::Data() / "decks");
  held->screen = std::make_unique<SettingsScreen>(
      tree.get(), &held->placeholders, held->store.get(), held->decks.get(), [] { return true; });
  held->store->Apply();
  root.On<ui::GeometryEvent>([store = held->store.get()] { store->ApplyTypeScale(); });
}

void Build(scene::Scene& scene) { BuildWith(scene, false); }
void BuildLit(scene::Scene& scene) { BuildWith(scene, true); }

/// The audio tab of a player who turned the music down and chose the light interface sounds.
void Menus(Driver& game) {
  LaunchScene(game, "Settings", Build);
  game.Step();
  held->store->ApplyTypeScale();
  SettingsScreen& screen = *held->screen;
  dynamic_cast<menus::SettingSlider&>(*screen.Row("music").Control).Choose(0.45);
  dynamic_cast<menus::SettingChoice&>(*screen.Row("interfaceSounds").Control).Choose("light");
  game.Click(screen.Tabs().Chips()[1]);
  game.Advance(Seconds(1));
}

/// The video tab of a player who moved the brightness to `brightness`, which lights the screen.
void VideoAt(Driver& game, double brightness) {
  LaunchScene(game, "Settings", BuildLit);
  game.Step();
  held->store->ApplyTypeScale();
  dynamic_cast<menus::SettingSlider&>(*held->screen->Row("brightness").Control).Choose(brightness);
  game.Advance(Seconds(1));
}

std::string Opening(std::string_view name) {
  for (const rules::StagedOpening& opening : rules::StagedOpenings())
    if (opening.Name == name) return opening.Text;
  throw DriverError("the stand-in stages no opening " + std::string(name));
}

void BuildDuelWithSettings(scene::Scene& duel) {
  presentation::BuildDuel(duel);
  duel.Add("duel settings").Add<menus::DuelSettings>().settings =
      ui::LayoutDocument::Load(SettingsScreen::Document);
}

/// The middle of a duel with the settings open over it from the cog, on the gameplay tab: what may
/// not change while the duel runs is greyed.
void InTheDuel(Driver& game) {
  game.Launch([] {
    MountAssets();
    app::InterfaceLayout::Start();
    scene::Scenes::Register(presentation::kStagedScene, {.Build = BuildDuelWithSettings});
    scene::Scenes::Load(presentation::kStagedScene);
  });
  game.Step(2);
  scene::Scene* scene = scene::Scenes::Find(presentation::kStagedScene);
  auto* board = scene ? scene->Find<presentation::DuelPresenter>() : nullptr;
  auto* panel = scene ? scene->Find<menus::DuelSettings>() : nullptr;
  if (!board || !panel) throw DriverError("the duel scene has no board or no settings panel");
  std::shared_ptr<session::IDuelSession> duel =
      session::InProcessDuelSession::Open(Opening("QuennathOpeningSeed1"));
  board->Refresh(duel, wire::PlayerId::One,
                 session::InProcessDuelSession::Catalogue(R"({"cardSet":"baseset"})").Catalogue);
  game.Advance(Seconds(2));
  // The cog opens the player's settings, which speak the state's language.
  auto store = SettingsStore::AtPersistentDataPath(menus::SettingsTargets::Running());
  SpeakAskedLanguage(*store);
  panel->SetStore(std::move(store));
  game.Click("settings-button");
  game.Step();
  if (!panel->Screen()) throw DriverError("the cog opened no settings");
  game.Click(panel->Screen()->Tabs().Chips()[2]);
  game.Advance(Seconds(1));
}

const State kSettings("settings", Menus);
const State kSettingsInDuel("settings-in-duel", InTheDuel);
const State kSettingsDim("settings-dim", [](Driver& game) { VideoAt(game, 0.2); });
const State kSettingsBright("settings-bright", [](Driver& game) { VideoAt(game, 0.8); });

}  // namespace
}  // namespace quennath::gallery
