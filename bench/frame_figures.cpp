#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "bench/figures.h"
#include "gallery/gallery.h"
#include "platform/render/device.h"
#include "platform/render/material.h"
#include "platform/render/pass.h"
#include "platform/ui/panel.h"

namespace quennath::bench {
namespace {

constexpr Int2 kScreen{1280, 720};
constexpr int kWarmUpFrames = 10;
constexpr int kFrames = 60;
constexpr int kCountedFrames = 10;
constexpr double kScreenPixels = double{kScreen.x} * kScreen.y;

Seconds ThreadTime() {
  timespec time{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
  return Seconds{time.tv_sec + time.tv_nsec * 1e-9};
}

int Relayouts() {
  int relayouts = 0;
  for (const ui::Panel* panel : ui::Panel::All()) relayouts += panel->Relayouts();
  return relayouts;
}

/// The unit of frame times: one textured, blended quad over the whole window.
class Layer {
 public:
  Layer() {
    const render::Image picture{kScreen, std::vector(kScreen.x * kScreen.y, Rgba8{90, 60, 30, 99})};
    material_->SetMainTexture(render::Texture::FromImage(picture));
  }

  Seconds Cost() const { return (TimeToDraw(9) - TimeToDraw(1)) / 8; }

 private:
  Seconds TimeToDraw(int layers) const {
    return TimeOnce([&] {
      render::Pass pass({.Space = render::ColorSpace::Display});
      for (int layer = 0; layer < layers; ++layer) pass.Cover(*material_);
      render::Device::Finish();
    });
  }

  std::shared_ptr<render::Material> material_ =
      render::Material::Create(render::Shader::Parse(R"(@shader Layer
@include cover.glsl
@texture _MainTex white
@blend src-alpha one-minus-src-alpha
@fragment
void main() { outColor = texture(_MainTex, uv); }
)",
                                                     "layer"));
};

struct FrameCost {
  Seconds Whole{0};
  /// The main thread's own share, since the rasteriser has threads of its own.
  Seconds Own{0};
  int Draws = 0;
};

FrameCost MeasureFrame(Driver& game) {
  FrameCost cost;
  game.Time().Advance(Driver::kFrame);
  cost.Whole = TimeOnce([&] {
    const Seconds before = ThreadTime();
    game.Loop().Update();
    game.Loop().Draw();
    cost.Own = ThreadTime() - before;
    render::Device::Finish();
  });
  cost.Draws = render::Device::Stats().Draws;
  return cost;
}

void MeasureState(const std::string& name, const std::string& prefix) {
  host::DeviceProfile device = gallery::DeviceFor(name);
  device.ScreenSize = kScreen;
  Driver game(device);
  gallery::Reach(name, game);
  const Layer layer;
  for (int frame = 0; frame < kWarmUpFrames; ++frame) game.StepAndDraw();

  // Frames and layers take turns, so that whatever else the machine does weighs on both.
  std::vector<double> whole, own, draws, layers;
  const int relayoutsBefore = Relayouts();
  for (int frame = 0; frame < kFrames; ++frame) {
    const FrameCost cost = MeasureFrame(game);
    whole.push_back(cost.Whole.count());
    own.push_back(cost.Own.count());
    draws.push_back(cost.Draws);
    layers.push_back(layer.Cost().count());
  }
  const int relayouts = Relayouts() - relayoutsBefore;
  game.Quit();

  Report(prefix + "layers", Median(whole) / Median(layers));
  Report(prefix + "cpu_ms", Median(own) * 1000);
  Report(prefix + "draws", Median(draws));
  Report(prefix + "relayouts", static_cast<double>(relayouts) / kFrames);
}

/// The fragments shaded in a frame of the state, in windows' worth of pixels. The embedded
/// interface that the figures above draw with counts no fragments, so the state is drawn again
/// over the desktop one, whose driver keeps the pipeline's statistics; the fragments are the
/// same work whichever interface asks for them.
void CountFill(const std::string& name, const std::string& prefix) {
  host::DeviceProfile device = gallery::DeviceFor(name);
  device.ScreenSize = kScreen;
  Driver game(device, host::GraphicsApi::OpenGl33);
  gallery::Reach(name, game);
  for (int frame = 0; frame < kWarmUpFrames; ++frame) game.StepAndDraw();
  std::vector<double> fill;
  for (int frame = 0; frame < kCountedFrames; ++frame) {
    game.Time().Advance(Driver::kFrame);
    render::FragmentCounter fragments;
    game.Loop().Update();
    game.Loop().Draw();
    if (const auto counted = fragments.Take())
      fill.push_back(static_cast<double>(*counted) / kScreenPixels);
  }
  game.Quit();
  if (!fill.empty()) Report(prefix + "fill", Median(fill));
}

const Measurement kFrameFigures("frame.", [] {
  for (const std::string& name : gallery::Names()) {
    const std::string prefix = "frame." + name + ".";
    if (MayBeWanted(prefix)) MeasureState(name, prefix);
    if (MayBeWanted(prefix + "fill")) CountFill(name, prefix);
  }
});

}  // namespace
}  // namespace quennath::bench
