#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "bench/figures.h"
#include "core/crypto.h"
#include "core/http.h"
#include "gallery/gallery.h"
#include "menus/delivery/card_art_downloader.h"
#include "platform/render/device.h"
#include "presentation/cards/card_art.h"
#include "sandbox/arena.h"
#include "sandbox/web/web_api.h"

namespace quennath::bench {
namespace {

namespace fs = std::filesystem;

constexpr Int2 kScreen{1280, 720};
/// A pass that has not ended after this many frames is reported as it stands.
constexpr int kMostFrames = 20'000;
constexpr int kWarmUpFrames = 10;

Seconds ThreadTime() {
  timespec time{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
  return Seconds{time.tv_sec + time.tv_nsec * 1e-9};
}

fs::path FreshFolder() {
  std::string name = "quennath-bench-";
  for (const std::uint8_t byte : crypto::RandomBytes(6)) name += fmt::format("{:02x}", byte);
  const fs::path folder = fs::temp_directory_path() / name;
  fs::create_directories(folder);
  return folder;
}

/// The deck builder's grid of cards while the medium tier downloads from the sandbox's file store
/// in this process: the main thread's longest frame, whose share of the pass is reading the
/// manifest, working out the faces and following the counters, and the cards' taking up the art
/// that arrives.
void MeasurePass() {
  const fs::path folder = FreshFolder();
  fs::create_directories(folder / "sandbox");
  {
    sandbox::Arena arena;
    sandbox::WebApi front(arena, {.Data = folder / "sandbox", .Port = 0, .Exhibition = false});
    front.Start();

    host::DeviceProfile device = gallery::DeviceFor("deck-builder");
    device.ScreenSize = kScreen;
    Driver game(device);
    gallery::Reach("deck-builder", game);
    presentation::CardArt::SetArtFolder(folder / "Art");
    presentation::CardArt::SetTier("medium");
    // The frames that settle the screen and its cards on the medium tier are not the pass's.
    for (int frame = 0; frame < kWarmUpFrames; ++frame) game.StepAndDraw();
    menus::CardArtDownloader downloader(folder / "Art", MakeHttpTransport(), std::nullopt,
                                        front.Url());
    const Task<> pass = downloader.Bring("medium");

    double longest = 0;
    std::vector<double> own;
    int frames = 0;
    while (!pass.IsDone() && frames < kMostFrames) {
      game.Time().Advance(Driver::kFrame);
      const Seconds before = ThreadTime();
      game.Loop().Update();
      game.Loop().Draw();
      longest = std::max(longest, (ThreadTime() - before).count());
      own.push_back((ThreadTime() - before).count());
      render::Device::Finish();
      ++frames;
    }
    game.Quit();
    Report("delivery.pass_longest_cpu_ms", longest * 1000);
    Report("delivery.pass_frames", frames);
    Report("delivery.pass_median_cpu_ms", Median(own) * 1000);
    Report("delivery.pass_faces", downloader.FacesDone());
  }
  std::error_code ignored;
  fs::remove_all(folder, ignored);
}

const Measurement kDeliveryFigures("delivery.", [] { MeasurePass(); });

}  // namespace
}  // namespace quennath::bench
