#include "app/composition.h"

#include <memory>
#include <optional>
#include <string_view>
#include <utility>

#include "app/boot_screen.h"
#include "app/interface_audio.h"
#include "app/interface_layout.h"
#include "hosting/background_pacing.h"
#include "hosting/client_lifecycle.h"
#include "hosting/development_seat.h"
#include "hosting/device_country.h"
#include "hosting/duel_behaviour.h"
#include "hosting/spectator_behaviour.h"
#include "menus/delivery/card_art_downloader.h"
#include "menus/matchmaking/match_notifications.h"
#include "menus/settings/settings_screen.h"
#include "menus/settings/settings_targets.h"
#include "menus/shell/duel_settings.h"
#include "menus/shell/menu_shell.h"
#include "menus/shell/menu_transitions.h"
#include "platform/host/device.h"
#include "platform/host/window.h"
#include "platform/scene/post_volume.h"
#include "platform/scene/scene.h"
#include "platform/ui/layout_document.h"
#include "platform/ui/panel_host.h"
#include "presentation/board/duel_presenter.h"
#include "presentation/motion/chair_names.h"
#include "presentation/motion/crossing_plate.h"
#include "presentation/scene/duel_scene.h"
#include "presentation/scene/duel_ui.h"
#include "presentation/services/pointer_focus.h"
#include "presentation/services/scene_crossing.h"
#include "presentation/table/mat_controller.h"
#include "presentation/table/staged_table.h"

namespace quennath::app {
namespace {

constexpr char kBootScene[] = "Boot";
constexpr char kMenusScene[] = "Menus";

void BuildBoot(scene::Scene& boot) { boot.Add("boot screen").Add<BootScreen>(); }

/// The menu scene: one panel, whose shell builds every menu screen into it, and the volume over
/// the window whose exposure the brightness setting moves. The panel is drawn straight onto the
/// window, where no camera's post-processing reaches, so the volume reaches the window itself.
void BuildMenus(scene::Scene& scene) {
  scene::Object& object = scene.Add("menus");
  object.Add<ui::PanelHost>(ui::PanelSettings{.Name = "Menus"});
  auto& shell = object.Add<menus::MenuShell>();
  shell.layouts = menus::ShellLayouts::Shipped();
  shell.ground = menus::MenuTransitions::ShippedGround();
  shell.mixer = std::make_shared<menus::MixerLevels>();
  shell.volume = scene.Add("menus volume")
                     .Add<scene::PostVolume>(
                         render::PostProfile{.ColorAdjustments = render::ColorAdjustments{}}, 0,
                         scene::PostVolume::Reach::Window);
  shell.CardArt = [] { return &menus::CardArtDownloader::ForThePlayer(); };
}

/// The duel scene, whose ways out lead back to the menus.
void BuildDuelScene(scene::Scene& duel) {
  presentation::BuildDuel(duel);
  if (auto* host = duel.Find<presentation::DuelUi>())
    host->LoadScene = [](std::string_view) { ReturnHome(); };
  // A toss on the board lowers the crossing's plate, so that the coin is seen.
  if (auto* board = duel.Find<presentation::DuelPresenter>())
    board->TellTossTo([] { presentation::SceneCrossing::Tossed(); });
  // A watched match is delivered to the scene's own spectator, which dials nothing until then.
  duel.Add("spectator").Add<hosting::QuennathSpectatorBehaviour>();
  // The overlay's cog opens the menus' settings over the duel.
  auto& settings = duel.Add("duel settings").Add<menus::DuelSettings>();
  settings.settings = ui::LayoutDocument::Load(menus::SettingsScreen::Document);
  settings.mixer = std::make_shared<menus::MixerLevels>();
}

/// The duel scene of a development seat: the table and a seat that plays itself, with no overlay
/// host for a person to play through.
void BuildDevelopmentDuel(scene::Scene& duel, const hosting::DevelopmentSeat& seat) {
  presentation::BuildStaged(duel);
  scene::Object& seated = duel.Add("development seat");
  auto& names = seated.Add<presentation::ChairNames>();
  auto& behaviour = seated.Add<hosting::QuennathDuelBehaviour>();
  behaviour.presenter = duel.Find<presentation::DuelPresenter>();
  behaviour.chairs = &names;
  behaviour.server = seat.Server;
  behaviour.account = seat.Account;
  behaviour.ticket = seat.Ticket;
  behaviour.match = seat.Match;
}

std::unique_ptr<presentation::ICrossingPlate> MakePlate(
    ui::Element& root, std::shared_ptr<const ui::LayoutDocument> document) {
  return std::make_unique<presentation::CrossingPlate>(&root, std::move(document));
}

}  // namespace

void EnterDuel(std::optional<presentation::CrossingSide> near,
               std::optional<presentation::CrossingSide> far) {
  presentation::SceneCrossing::Client().Enter(presentation::kStagedScene, std::move(near),
                                              std::move(far));
}

void ReturnHome() { presentation::SceneCrossing::Client().Return(kMenusScene); }

void Start() {
  hosting::WindowsCursor::Install();
  hosting::ClientLifecycle::AtStartup();
  scene::Scenes::Register(kBootScene, {.Build = BuildBoot});
  scene::Scenes::Register(kMenusScene, {.Build = BuildMenus});
  const std::optional<hosting::DevelopmentSeat> developing =
      hosting::DevelopmentSeat::FromEnvironment();
  if (developing)
    scene::Scenes::Register(
        presentation::kStagedScene,
        {.Build = [seat = *developing](scene::Scene& duel) { BuildDevelopmentDuel(duel, seat); }});
  else
    scene::Scenes::Register(presentation::kStagedScene, {.Build = BuildDuelScene});
  presentation::SceneCrossing::Install(MakePlate);
  // The table takes no tap while the crossing's plate covers it.
  presentation::MatController::CoveredWhile([] { return presentation::SceneCrossing::Blocking(); });
  InterfaceLayout::Start();
  InterfaceAudio::Start();
  presentation::PointerFocus::Install();
  // A desktop knows where its cursor went while the window was in the background; a phone has none.
  if (!host::IsPhone(host::Device::Platform()))
    presentation::PointerFocus::Cursor() = [] { return host::Window::CursorPosition(); };
  // A desktop window can say when it is minimised and come to the front for a match offer.
  if (!host::IsPhone(host::Device::Platform())) {
    hosting::BackgroundPacing::HiddenWindow() = [] { return host::Window::IsHidden(); };
    hosting::WindowAttention::Host() = [] { host::Window::Raise(); };
  }
  menus::MatchNotifications::Install();
  // A development seat goes straight to its duel; the menus hand theirs over through the crossing.
  scene::Scenes::Load(developing ? std::string_view(presentation::kStagedScene) : kBootScene);
}

}  // namespace quennath::app
