#include <ctime>
#include <string>
#include <vector>

#include "bench/figures.h"
#include "gallery/gallery.h"
#include "menus/settings/setting_controls.h"
#include "support/driver/driver.h"

namespace quennath::bench {
namespace {

constexpr int kSteps = 60;

Seconds ThreadTime() {
  timespec time{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
  return Seconds{time.tv_sec + time.tv_nsec * 1e-9};
}

/// A slider dragged across the settings screen: each move is stored, applied to every target and
/// saved, and the frame that shows it drawn. The figure is the main thread's own time for one
/// move and its frame, the rasteriser aside.
const Measurement kDrag("settings.", [] {
  host::DeviceProfile device = gallery::DeviceFor("settings");
  device.ScreenSize = {1280, 720};
  Driver game(device);
  gallery::Reach("settings", game);
  for (int frame = 0; frame < 10; ++frame) game.StepAndDraw();
  // The text size moves every text of the menus at each step, the volume only a level.
  const auto drag = [&](const char* name, double from, double to) {
    auto slider = game.Find<menus::SettingSlider>(name);
    std::vector<double> steps;
    for (int step = 0; step < kSteps; ++step) {
      game.Time().Advance(Driver::kFrame);
      const Seconds before = ThreadTime();
      slider->Choose(from + (to - from) * static_cast<double>(step % 20) / 20);
      game.Loop().Update();
      game.Loop().Draw();
      steps.push_back((ThreadTime() - before).count());
    }
    return Median(steps) * 1000;
  };
  const double volume = drag("control-music", 0, 1);
  const double text = drag("control-textSize", 0.85, 1.3);
  game.Quit();
  Report("settings.drag_step_ms", volume);
  Report("settings.text_drag_step_ms", text);
});

}  // namespace
}  // namespace quennath::bench
