#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/interface_layout.h"
#include "core/clock.h"
#include "decks/deck_store.h"
#include "gallery/gallery.h"
#include "idle_session.h"
#include "menus/kit/guide_overlay.h"
#include "menus/kit/placeholder_registry.h"
#include "menus/settings/screen_guides.h"
#include "menus/settings/setting_controls.h"
#include "menus/settings/settings_screen.h"
#include "menus/settings/settings_store.h"
#include "menus/settings/setup_overlay.h"
#include "menus/shell/dashboard.h"
#include "menus/shell/shell_layouts.h"
#include "platform/scene/scene.h"
#include "platform/ui/layout_document.h"
#include "platform/ui/panel_host.h"
#include "support/temporary_folder.h"
#include "words/menus/menu_words.h"

namespace quennath::gallery {
namespace {

using menus::DashboardScreen;
using menus::GuideOverlay;
using menus::MenuScreen;
using menus::SetupOverlay;

/// A full-size layer over the screens, as the shell makes for each of its overlays.
ui::Ref<> Layer(ui::Element& root, std::string name) {
  ui::Ref<> layer = ui::Make();
  layer->SetName(std::move(name));
  layer->AddClass("menus");
  layer->SetPicking(ui::Picking::Ignore);
  layer->Style().Set(ui::style::Position, ui::Position::Absolute);
  layer->Style().SetInset(ui::Length(0));
  root.Add(layer);
  return layer;
}

/// The first-run setup over the sign-in backdrop, lending its rows from a settings screen of its
/// own (hidden, as the shell's is while the setup shows) over settings of their own.
class HeldSetup final : public scene::Component {
 public:
  TemporaryFolder folder;
  std::optional<menus::SettingsStore> store;
  std::optional<decks::DeckStore> decks;
  menus::PlaceholderRegistry placeholders;
  std::unique_ptr<menus::SettingsScreen> screen;
  std::optional<SetupOverlay> setup;
};

HeldSetup* setupHeld = nullptr;
/// The text size the next setup is built at; the platform's default when none.
std::optional<double> textSize;

void BuildSetup(scene::Scene& scene) {
  scene::Object& object = scene.Add("setup");
  ui::Element& root = object.Add<ui::PanelHost>().Root();
  const ui::Ref<> backdrop = ui::Instantiate("screens/MenusBackdrop.xml");
  words::MenuWords::Translate(*backdrop);
  root.Add(backdrop);
  const ui::Ref<> layer = Layer(root, "Setup");
  HeldSetup& held = object.Add<HeldSetup>();
  held.store.emplace(held.folder.Path(), menus::SettingsTargets::Running());
  if (textSize) held.store->Profile().Set("textSize", *textSize);
  SpeakAskedLanguage(*held.store);
  held.store->Attach(root);
  held.decks.emplace(held.folder.Path() / "decks");
  const ui::Ref<> settings = menus::ShellLayouts::Instantiated(
      *ui::LayoutDocument::Load(menus::SettingsScreen::Document), "Settings");
  settings->Style().Set(ui::style::Display, ui::Display::None);
  root.Insert(1, settings);
  held.screen = std::make_unique<menus::SettingsScreen>(
      settings.get(), &held.placeholders, &*held.store, &*held.decks, [] { return true; });
  held.setup.emplace(layer.get(), &held.screen->Lender(), [] {});
  held.store->Apply();
  root.On<ui::GeometryEvent>([store = &*held.store] { store->ApplyTypeScale(); });
  setupHeld = &held;
}

/// The readability step of a first launch: the text size, high contrast, reduced motion and the
/// colourblind palette, with the reduce-motion toggle in focus.
/// As the program lays its panels out, so that a phone's picture is laid out for touch.
void LaunchLaidOut(Driver& game, const char* name, void (*build)(scene::Scene&)) {
  game.Launch([name, build] {
    MountAssets();
    app::InterfaceLayout::Start();
    scene::Scenes::Register(name, {.Build = build});
    scene::Scenes::Load(name);
  });
}

void LaunchSetup(Driver& game) {
  setupHeld = nullptr;
  LaunchLaidOut(game, "Setup", BuildSetup);
  game.WaitUntil("the setup", [] { return setupHeld != nullptr; });
  game.Step();
}

const State kSetup("setup", [](Driver& game) {
  LaunchSetup(game);
  SetupOverlay& setup = *setupHeld->setup;
  setup.Open();
  setup.Next();
  setup.Next();
  game.Step();
  setup.Move(+1);
  setup.Move(+1);
  game.Advance(Seconds{0.4});
});

/// The readability step on a phone at the largest text size a phone offers, in high contrast.
const State kSetupLargestPhone("setup-largest-phone", [](Driver& game) {
  textSize = menus::SettingsScreen::TouchTextSizeMaximum;
  LaunchSetup(game);
  textSize.reset();
  SetupOverlay& setup = *setupHeld->setup;
  setupHeld->store->Profile().Set("highContrastUi", true);
  setupHeld->store->Apply();
  setup.Open();
  setup.Next();
  setup.Next();
  game.Advance(Seconds{0.4});
});

/// The first step on a phone, the language's list open over the plate.
const State kSetupPhone("setup-phone", [](Driver& game) {
  LaunchSetup(game);
  SetupOverlay& setup = *setupHeld->setup;
  setup.Open();
  game.Step(2);
  if (auto* list =
          dynamic_cast<menus::SettingDropdown*>(setup.Row("interfaceLanguage").Control.get()))
    list->Open();
  game.Advance(Seconds{0.4});
});

/// The dashboard of a signed-in player with its guide open, as the shell opens it.
class HeldGuide final : public scene::Component {
 public:
  IdleSession idle;
  menus::PlaceholderRegistry placeholders;
  std::optional<DashboardScreen> screen;
  std::optional<GuideOverlay> guide;
  ui::Ref<> tree;
};

HeldGuide* guideHeld = nullptr;

void BuildGuide(scene::Scene& scene) {
  scene::Object& object = scene.Add("guide");
  ui::Element& root = object.Add<ui::PanelHost>().Root();
  HeldGuide& held = object.Add<HeldGuide>();
  held.tree = menus::ShellLayouts::Instantiated(
      *ui::LayoutDocument::Load(DashboardScreen::Document), "Dashboard");
  root.Add(held.tree);
  held.screen.emplace(
      held.tree.get(), &held.placeholders, [](MenuScreen) { return true; },
      [] { return CompletedTask(); }, [](web::LegalDocumentName) { return CompletedTask(); },
      &held.idle.session, [](const web::NewsPost&) {}, true, [] {}, std::string("0.1.0"),
      std::string("27"));
  const ui::Ref<> layer = Layer(root, "Guide");
  held.guide.emplace(layer.get(), [] { return false; }, [](MenuScreen) {});
  guideHeld = &held;
}

/// Step five of the dashboard's guide: who is signed in, ringed, with the callout beside it; on a
/// phone, worded for a finger.
void Guided(Driver& game) {
  guideHeld = nullptr;
  LaunchLaidOut(game, "Guide", BuildGuide);
  game.WaitUntil("the guide", [] { return guideHeld != nullptr; });
  game.Step();
  HeldGuide& held = *guideHeld;
  held.screen->Show(web::PlayerView{.Username = "ashwalker",
                                    .DisplayName = "Ashwalker",
                                    .Rating = 1184,
                                    .Rank = {.Tier = "Bronze", .Division = 2},
                                    .RatedDuels = 20,
                                    .Wins = 12,
                                    .Losses = 7,
                                    .Draws = 1,
                                    .Avatar = "p1-avatar"});
  game.Step(2);
  const auto steps = menus::ScreenGuides::Of(MenuScreen::Dashboard);
  held.guide->Open(MenuScreen::Dashboard, held.tree.get(), {steps.begin(), steps.end()});
  for (int step = 0; step < 4; ++step) held.guide->Next();
  for (int frame = 0; frame < 6; ++frame) {
    held.guide->Place();
    game.Step();
  }
  game.Advance(Seconds{0.4});
}

const State kGuide("guide", Guided);
const State kGuidePhone("guide-phone", Guided);

}  // namespace
}  // namespace quennath::gallery
