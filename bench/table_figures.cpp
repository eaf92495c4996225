#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench/figures.h"
#include "bench/layer.h"
#include "core/process_state.h"
#include "platform/host/window.h"
#include "platform/render/device.h"
#include "platform/render/material.h"
#include "platform/render/pass.h"
#include "platform/render/properties.h"
#include "presentation/table/mat_controller.h"
#include "presentation/table/mat_field.h"
#include "presentation/table/storm_cache.h"
#include "presentation/table/storm_lightning.h"
#include "presentation/table/table_detail.h"
#include "presentation/table/table_dressing.h"
#include "presentation/table/table_rig.h"

namespace quennath::bench {
namespace {

using namespace render;
using presentation::StormCache;
using presentation::StormLightning;

/// The storm's sky over the whole window, quiet and in the middle of two strikes, beside a plain
/// unlit quad in the same kind of pass; and what reduced detail spends on it: the sky from the
/// half-size picture, and one slice of that picture.
void ReportStorm() {
  const auto storm = presentation::StormMaterial();
  const int sky = *storm->FindPass("Sky");
  const auto cover = [&] {
    Pass pass({});
    pass.Cover(*storm, sky);
  };
  ReportLayers("render.storm.quiet", cover);
  const auto unlit = Material::Create("Quennath/Unlit");
  ReportLayers("render.storm.unlit", [&] {
    Pass pass({});
    pass.Cover(*unlit);
  });

  const std::vector<Vec4> strikes{{0, 211, 1, -1}, {0, 640, 0.6f, 0.25f}, {}};
  storm->Set(StormLightning::ShownStrikesProperty, strikes);
  storm->Set(StormLightning::ShownStrikeCountProperty, 2.f);
  storm->SetKeyword(StormLightning::StrikingKeyword, true);
  ReportLayers("render.storm.striking", cover);
  storm->SetKeyword(StormLightning::StrikingKeyword, false);

  const auto soft = Texture::Create(
      {.Size = Layer::kScreen / 2, .Format = TextureFormat::Rgba16F, .Srgb = false});
  Globals().Set(StormCache::SoftProperty, soft);
  const int softPass = *storm->FindPass(StormCache::Tag);
  ReportLayers("render.storm.soft_slice", [&] {
    Pass pass({.Targets = {soft}});
    pass.Scissor(Rect{0, 0, static_cast<float>(soft->Size().x),
                      static_cast<float>(soft->Size().y) / StormCache::Slices});
    pass.Cover(*storm, softPass);
  });
  presentation::TableDetail::Reduce(true, presentation::TableDetail::RenderScale);
  ReportLayers("render.storm.reduced", cover);
}

/// A playmat over the whole window, still and with eight ripples spreading, beside the unlit quad
/// of the storm's figures; and what drawing its field once costs.
void ReportPlaymat() {
  const auto mat =
      presentation::TableDressingCatalogue::Current()->DefaultPlaymat()->Material()->Copy("Mat");
  presentation::MatField field;
  field.Draw(mat, {1, 0.3125f, 0, 0});
  const auto cover = [&] {
    Pass pass({});
    pass.Cover(*mat);
  };
  ReportLayers("render.playmat.still", cover);
  ReportLayers("render.playmat.field", [&] {
    Pass pass({.Targets = {field.Picture()}});
    pass.Cover(*mat, *mat->FindPass(presentation::MatField::PassName));
  });
  std::vector<Vec4> pulses;
  for (int tap = 0; tap < presentation::MatController::MaxPulses; ++tap)
    pulses.push_back({0.1f + 0.1f * static_cast<float>(tap), 0.5f, 0, 1});
  mat->Set(presentation::MatController::RipplesProperty, pulses);
  mat->Set(presentation::MatController::RippleCountProperty, 8.f);
  mat->Set(presentation::MatController::MatTimeProperty, 0.5f);
  mat->SetKeyword(presentation::MatController::RipplingKeyword, true);
  ReportLayers("render.playmat.rippling", cover);
}

const Measurement kPlaymatFigures("render.playmat.", [] {
  host::Window::Open({.Size = Layer::kScreen, .Headless = true});
  Device::Open();
  ReportPlaymat();
  ProcessState::Reset();
  Device::Close();
  host::Window::Close();
});

const Measurement kStormFigures("render.storm.", [] {
  host::Window::Open({.Size = Layer::kScreen, .Headless = true});
  Device::Open();
  ReportStorm();
  ProcessState::Reset();
  Device::Close();
  host::Window::Close();
});

}  // namespace
}  // namespace quennath::bench
