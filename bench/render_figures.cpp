/*
 * Measures rendering costs in a headless window: many separate draws, smoothed outlines, the step
 * to the screen, and cameras with various effects and nothing in them. The draws are judged by the
 * thread's processor time, the rest through the shared layer report. Each part makes its own
 * resources and lets them go before the device is closed.
 */
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "bench/figures.h"
#include "bench/layer.h"
#include "core/process_state.h"
#include "platform/host/window.h"
#include "platform/render/camera_target.h"
#include "platform/render/device.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/outline_smoother.h"

namespace quennath::bench {
namespace {

using namespace render;

constexpr int kRuns = 21;
constexpr int kDuelDraws = 260;

const PostProfile kGraded{.ToneMap = ToneMap::Neutral, .ColorAdjustments = {{.Contrast = 10}}};
const PostProfile kGlowing{.Bloom = Bloom{.Intensity = 1}, .ToneMap = ToneMap::Neutral};
const PostProfile kDefocused{.DepthOfField = DepthOfField{9, 120, 1.8f}};

/// What a camera costs before anything is drawn through it.
void ReportEmptyCamera(const std::string& name, const CameraTargetOptions& options) {
  // Building and destroying the target are inside the timed work, along with its late and
  // finishing steps.
  ReportLayers("render." + name, [&] {
    CameraTarget target(options);
    target.Late();
    target.Finish();
  });
}

// Processor time of this thread, which leaves out time spent waiting.
double ThreadMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

/// A duel's worth of draws, each with a material, a texture and a place of its own.
void ReportDrawCost() {
  const auto quad = Mesh::Create("Card", MeshData::Quad({0.1f, 0.2f}));
  std::vector<std::shared_ptr<Material>> materials;
  for (int draw = 0; draw < kDuelDraws; ++draw) {
    const auto& material = materials.emplace_back(Material::Create("Quennath/Unlit"));
    material->SetMainTexture(Texture::FromImage(Image::Filled({64, 64}, {})));
    material->SetMainColor(Color::FromHex(draw));
    // Alternates between 0 and 10, so that neighbouring draws differ in blend state as well as in
    // texture and colour.
    material->Set("_DstBlend", draw % 2 * 10.f);
  }
  std::vector<double> times;
  for (int run = 0; run < kRuns; ++run) {
    Pass pass({.Clear = Color::Black(), .ClearDepth = true});
    // Started after the pass is made, so its setup is not counted.
    const double start = ThreadMilliseconds();
    for (int draw = 0; draw < kDuelDraws; ++draw) {
      // Twenty columns by thirteen rows, by whole-number division: draw 45 is column 5 of row 2,
      // at x = -0.45 and y = -0.62.
      const Vec3 place(draw % 20 * 0.1f - 0.95f, draw / 20 * 0.14f - 0.9f, 0);
      pass.Draw(*quad, *materials[draw], {.Model = glm::translate(Mat4(1), place)});
    }
    Device::Finish();
    times.push_back(ThreadMilliseconds() - start);
  }
  Report("render.260_draws.cpu_ms", Median(times));
}

void ReportSmoothing() {
  const auto card = Mesh::Create("Card", MeshData::Quad({0.12f, 0.2f}));
  OutlineSmoother smoother;
  // One smoother serves all the runs; each run adds its sixty outlines and then applies them in
  // the same pass.
  ReportLayers("render.60_outlines", [&] {
    Pass pass({});
    for (int index = 0; index < 60; ++index) {
      // Ten columns by six rows: index 23 lands at x = -0.26, y = -0.2. The rotation acts before
      // the translation, so each card tilts about its own origin.
      const Vec3 place(index % 10 * 0.18f - 0.8f, index / 10 * 0.3f - 0.8f, 0);
      smoother.Add(pass, *card, glm::rotate(glm::translate(Mat4(1), place), 0.2f, Vec3(0, 0, 1)));
    }
    smoother.Apply(pass);
  });
}

const Measurement kRenderFigures("render.", [] {
  host::Window::Open({.Size = Layer::kScreen, .Headless = true});
  Device::Open();
  ReportDrawCost();
  ReportSmoothing();
  ReportLayers("render.to_screen", Device::EndFrame);
  ReportEmptyCamera("camera.plain", {});
  ReportEmptyCamera("camera.graded", {.Effects = kGraded});
  ReportEmptyCamera("camera.bloom", {.Effects = kGlowing});
  ReportEmptyCamera("camera.depth_of_field", {.Effects = kDefocused, .HighRange = false});
  // Reset comes before the device closes, and the device before the window, the reverse of the
  // opening order.
  ProcessState::Reset();
  Device::Close();
  host::Window::Close();
});

}  // namespace
}  // namespace quennath::bench
