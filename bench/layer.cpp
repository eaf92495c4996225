/*
 * Times a blended quad covering the window, as a unit to divide other drawing times by.
 * ReportLayers alternates the drawing with the unit, so that a slow spell on the machine weighs on
 * both, and reports the ratio of their medians.
 */
#include "bench/layer.h"

#include <vector>

#include "bench/figures.h"
#include "platform/render/device.h"
#include "platform/render/pass.h"

namespace quennath::bench {
namespace {

constexpr const char* kShader = R"(@shader Layer
@include cover.glsl
@texture _MainTex white
@blend src-alpha one-minus-src-alpha
@fragment
void main() { outColor = texture(_MainTex, uv); }
)";

}  // namespace

Layer::Layer() : material_(render::Material::Create(render::Shader::Parse(kShader, "layer"))) {
  material_->SetMainTexture(
      render::Texture::FromImage(render::Image::Filled(kScreen, {90, 60, 30, 99})));
}

Seconds Layer::TimeToDraw(int layers) const {
  return TimeOnce([&] {
    render::Pass pass({.Space = render::ColorSpace::Display});
    for (int layer = 0; layer < layers; ++layer) pass.Cover(*material_);
    // Waits for the device inside the timing, so that the drawing itself is counted and not just
    // its submission.
    render::Device::Finish();
  });
}

void ReportLayers(const std::string& name, const std::function<void()>& draw, int runs) {
  const Layer layer;
  std::vector<double> times, layers;
  for (int run = 0; run < runs; ++run) {
    times.push_back(TimeOnce([&] {
                      draw();
                      render::Device::Finish();
                    }).count());
    layers.push_back(layer.Cost().count());
  }
  Report(name, Median(times) / Median(layers));
}

}  // namespace quennath::bench
