/*
 * Draws one dashboard-like panel again and again in a headless window and reports how dear its
 * frames are. The measurement opens the window and device, builds the panel, then passes it to the
 * frame loop four times, each time with a different change made before the update. The cases share
 * the panel, its clock and the styles set on it, so they run from the untouched panel to the most
 * altered one. Wall time is given as a ratio to a layer's cost taken in the same loop, processor
 * time in milliseconds.
 */
#include <cmath>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include <fmt/core.h>

#include "bench/figures.h"
#include "bench/layer.h"
#include "core/process_state.h"
#include "platform/host/window.h"
#include "platform/render/device.h"
#include "platform/render/texture.h"
#include "platform/ui/canvas.h"
#include "platform/ui/panel.h"
#include "platform/ui/panel_renderer.h"
#include "platform/ui/style_sheet.h"
#include "platform/ui/text_element.h"

namespace quennath::bench {
namespace {

// Frames run before the recorded ones; their times are thrown away.
constexpr int kWarmFrames = 15;
constexpr int kFrames = 41;

constexpr const char* kSheet = R"(
  :root { background: #0c0806; color: #e8dbcc; }
  .cover { position: absolute; inset: 0; }
  .scrim-x { background: linear-gradient(to right, #0c0806 10%, #0c080600 60%); }
  .scrim-y { background: linear-gradient(#0c080600 55%, #0c0806); }
  .plates { flex-direction: row; flex-wrap: wrap; gap: 20px; padding: 40px; }
  .plate {
    width: 300px; height: 110px; padding: 16px; border: 1px solid #ffd16666;
    border-radius: 12px 0; corner-shape: bevel; box-shadow: 0 6px 18px #000a;
    background: linear-gradient(#221c12e0, #0b0908e0);
  }
  .chip { align-self: flex-start; padding: 2px 10px; border-radius: 12px; color: #ffd166;
          border: 1px solid #ff8c00; background: #ff8c0030; font-family: Cinzel; }
)";

// Hands back a reference after the local handle is gone, so it relies on the parent keeping the
// child. Several classes go in one string, as in "cover scrim-x".
template <class T = ui::Element, class... Args>
ui::Element& Add(ui::Element& parent, const char* classes, const Args&... args) {
  const auto child = ui::Make<T>(args...);
  child->SetAttribute("class", classes);
  parent.Add(child);
  return *child;
}

// Each ember is three discs, the smaller ones denser: the fourth colour component is 0.125 at
// radius 8 and 0.5 at radius 2. Embers rise 60 units a second and wrap at 840; at time 0 ember 10
// has 970 mod 840 = 130, so it stands at y = 710.
void PaintEmbers(ui::Canvas& canvas, float time) {
  for (int ember = 0; ember < 46; ++ember) {
    const Vec2 at{ember * 31 + 20 * std::sin(time + ember),
                  840 - std::fmod(ember * 97 + time * 60, 840)};
    for (const float radius : {8.f, 4.4f, 2.f})
      canvas.Disc(at, radius, {1, 0.6f, 0.2f, 1 / radius});
  }
}

// Processor time of the calling thread alone: waiting and the work of other threads do not count.
double ThreadMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

void ReportFrames(const std::string& name, ui::Panel& panel, const std::function<void()>& change) {
  const Layer layer;
  std::vector<double> times, layers, processor;
  int draws = 0;
  // Counts from -15 to 40, so 56 frames are drawn and the 41 from zero on are kept.
  for (int frame = -kWarmFrames; frame < kFrames; ++frame) {
    const double start = ThreadMilliseconds();
    const Seconds time = TimeOnce([&] {
      render::Device::BeginFrame();
      change();
      panel.Update();
      panel.Renderer().Draw();
      render::Device::Finish();
    });
    if (frame < 0) continue;
    processor.push_back(ThreadMilliseconds() - start);
    // Read before the layer is measured, so that the count is that of the panel's own frame.
    draws = render::Device::Stats().Draws;
    times.push_back(time.count());
    // Taken after each recorded frame, so that both sides of the ratio see the same state of the
    // machine.
    layers.push_back(layer.Cost().count());
  }
  Report(fmt::format("paint.{}.layers", name), Median(times) / Median(layers));
  Report(fmt::format("paint.{}.cpu_ms", name), Median(processor));
  Report(fmt::format("paint.{}.draws", name), draws);
}

/// Key art under two scrims, embers, and twenty plates with shadows, keylines and text.
void ReportDashboard() {
  ui::Panel panel;
  ui::Element& root = panel.Root();
  root.AddSheet(ui::StyleSheet::Parse(kSheet, "dashboard.css"));
  Add(root, "cover")
      .Style()
      .Set(ui::style::BackgroundImage,
           render::Texture::FromImage(render::Image::Filled({1920, 1080}, {130, 40, 16, 255})));
  Add(root, "cover scrim-x");
  Add(root, "cover scrim-y");
  float time = 0;
  ui::Element& embers = Add(root, "cover");
  // The painter holds the time by reference, so the next repaint shows whatever drift has added to
  // it.
  embers.SetPainter([&](ui::Canvas& canvas) { PaintEmbers(canvas, time); });
  ui::Element& plates = Add(root, "plates");
  for (int index = 0; index < 20; ++index) {
    ui::Element& plate = Add(plates, "plate");
    Add<ui::Label>(plate, "chip", "ANNOUNCEMENTS");
    Add<ui::Label>(plate, "body",
                   "Queue for a duel on the game server and take the seat it gives you.");
  }

  const auto drift = [&] {
    time += 1 / 60.f;
    embers.Repaint();
  };
  // Has to come first: the cases after it leave the time advanced and the styles changed.
  ReportFrames("still", panel, [] {});
  ReportFrames("embers", panel, drift);
  ReportFrames("sliding", panel, [&] {
    drift();
    // One pixel further each frame, back to the start after 30.
    plates.Style().Set(ui::style::Translate, {0, std::fmod(time * 60, 30.f)});
  });
  ReportFrames("fading", panel, [&] {
    drift();
    // Swings between 0.1 and 0.9, so the root stays translucent and is never wholly hidden or
    // wholly opaque.
    root.Style().Set(ui::style::Opacity, 0.5f + 0.4f * std::sin(time));
  });
}

const Measurement kPaintFigures("paint.", [] {
  host::Window::Open({.Size = Layer::kScreen, .Headless = true});
  render::Device::Open();
  ReportDashboard();
  // By now the panel, a local of the function above, is gone; the reset still runs with the device
  // open.
  ProcessState::Reset();
  render::Device::Close();
  host::Window::Close();
});

}  // namespace
}  // namespace quennath::bench
