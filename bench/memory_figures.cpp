#include <malloc.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "app/composition.h"
#include "bench/figures.h"
#include "core/log.h"
#include "platform/render/texture.h"
#include "platform/scene/camera.h"
#include "platform/scene/scene.h"
#include "pointer_player.h"
#include "presentation/board/duel_presenter.h"
#include "presentation/scene/duel_ui.h"
#include "presentation/screen/duel_screen.h"
#include "presentation/screen/outcome_panel.h"
#include "presentation/services/scene_crossing.h"
#include "program_seat.h"
#include "sandbox/arena.h"
#include "sandbox/web/web_api.h"
#include "support/driver/driver.h"
#include "support/temporary_folder.h"

namespace quennath::bench {
namespace {

namespace fs = std::filesystem;
using presentation::SceneCrossing;

constexpr int kDuels = 20;
/// A duel is decided well before this many of the player's decisions.
constexpr int kMostSteps = 3000;
/// Frames drawn at the menus after a duel before the resident size is read, so that what the
/// return lets go of has gone and what the menus bring back is there.
constexpr int kSettleFrames = 60;

/// What the allocator hands out, apart from what it holds free.
double HeapInUseMiB() {
  const struct mallinfo2 heap = mallinfo2();
  return static_cast<double>(heap.uordblks + heap.hblkhd) / (1024.0 * 1024.0);
}

double ResidentMiB() {
  std::ifstream statm("/proc/self/statm");
  std::uint64_t size = 0;
  std::uint64_t resident = 0;
  statm >> size >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) /
         (1024.0 * 1024.0);
}

template <class T>
T& Required(scene::Scene& duel) {
  T* found = duel.Find<T>();
  if (!found) throw DriverError("the duel scene lacks a part the pointer plays with");
  return *found;
}

/// From the vs-AI panel into a duel against the computer, played to its end by pointer on what the
/// duel scene draws, and back to the panel through the outcome's way out.
void PlayADuel(Driver& game, std::uint32_t seed,
               std::map<std::string, presentation::KindTally>& met) {
  game.Click("Matchmaking/find");
  game.WaitUntil("the duel scene", [] { return scene::Scenes::Active().Name() == "Staged"; });
  game.WaitUntil("the plate to lower", [] { return !SceneCrossing::Blocking(); });
  {
    scene::Scene& duel = scene::Scenes::Active();
    auto& board = Required<presentation::DuelPresenter>(duel);
    auto& host = Required<presentation::DuelUi>(duel);
    if (!host.Screen()) throw DriverError("the duel scene has no overlay");
    presentation::ProgramSeat seat(game, presentation::ProgramSeat::Of(duel), board,
                                   *host.Screen());
    presentation::PointerPlayer player(game, board, *host.Screen(), Required<scene::Camera>(duel),
                                       seat, seed, met);
    for (int step = 0; step < kMostSteps && !seat.Over(); ++step) {
      seat.Pump();
      if (seat.Over()) break;
      player.Decide();
      // The table and the overlay are drawn as the duel goes, so that what drawing keeps is kept.
      game.StepAndDraw();
    }
    if (!seat.Over()) throw DriverError("a duel against the computer was not decided");
  }
  game.WaitUntilShown(presentation::OutcomePanel::OutcomeReturnName);
  game.StepAndDraw();
  game.Click(std::string(presentation::OutcomePanel::OutcomeReturnName));
  game.WaitUntil("the menus", [] { return scene::Scenes::Active().Name() == "Menus"; });
  game.WaitUntil("the plate to lift", [] { return !SceneCrossing::Blocking(); });
  // Played signed out, a duel against the computer comes back to the sign-in screen; its way to the
  // computer leads to the panel again.
  game.WaitUntilShown("Login/vs-ai");
  game.Click("Login/vs-ai");
  game.WaitUntilShown("Matchmaking/vsai-panel");
  for (int frame = 0; frame < kSettleFrames; ++frame) game.StepAndDraw();
}

/// The whole program in one process, at the menus after each of twenty duels against the
/// computer: how much its resident size grew from after the first to after the last.
void MeasureGrowth() {
  TemporaryFolder folder;
  fs::create_directories(folder.Path() / "sandbox");
  // The website's news and the card art are served as a player's menus find them.
  sandbox::Arena arena;
  sandbox::WebApi front(arena, {.Data = folder.Path() / "sandbox", .Port = 0, .Exhibition = false});
  front.Start();
  setenv("QUENNATH_WEB", front.Url().c_str(), 1);
  const fs::path data = folder.Path() / "device" / "data";
  fs::create_directories(data);
  // A player past the first-run setup and the screens' guides.
  std::ofstream(data / "settings.json")
      << R"({"webServer":")" << front.Url()
      << R"(","setupDone":true,"placeholderArtNoticed":true,"guidesSeen":")"
      << "Dashboard,Matchmaking,DeckManager,DeckBuilder,Settings,Rulebook,Collection"
      << R"("})";

  host::DeviceProfile device;
  device.ScreenSize = {1280, 720};
  device.Storage = folder.Path() / "device";
  double first = 0;
  double last = 0;
  {
    Driver game(device);
    game.Launch(app::Start);
    game.WaitUntilShown("Login/username");
    game.WaitUntilHidden("WarmupLoading");
    game.Click("Login/vs-ai");
    game.WaitUntilShown("Matchmaking/vsai-panel");
    std::map<std::string, presentation::KindTally> met;
    for (int duel = 1; duel <= kDuels; ++duel) {
      PlayADuel(game, static_cast<std::uint32_t>(duel), met);
      last = ResidentMiB();
      if (duel == 1) first = last;
      const render::ResidentTextures textures = render::Resident();
      log::Info(
          "Resident after duel {} of {}: {:.1f} MiB, heap in use {:.1f} MiB, {} textures of "
          "{:.1f} MiB",
          duel, kDuels, last, HeapInUseMiB(), textures.Count,
          static_cast<double>(textures.Bytes) / (1 << 20));
    }
    game.Quit();
  }
  unsetenv("QUENNATH_WEB");
  Report("memory.growth_20_duels_mb", last - first);
}

const Measurement kMemoryFigures("memory.growth_20_duels_mb", [] { MeasureGrowth(); });

}  // namespace
}  // namespace quennath::bench
