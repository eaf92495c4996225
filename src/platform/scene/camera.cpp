/*
 * Turns a camera's settings and its object's pose into matrices, converts points and rays between
 * the world, the viewport and the screen, and draws what the camera sees. DrawCameras lists the
 * running cameras that have a target, then the main one, and calls Draw on each. Draw raises
 * BeforeDraw, collects the visible items into seen_ and then draws from that list, first the scene
 * and then the late layers. The signal, the render scale and the list of due cameras are shared by
 * all cameras through ProcessState.
 */
#include "platform/scene/camera.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include <glm/ext/matrix_clip_space.hpp>

#include "core/log.h"
#include "core/process_state.h"
#include "platform/host/window.h"
#include "platform/math/interpolation.h"
#include "platform/render/camera_target.h"
#include "platform/render/lighting.h"
#include "platform/scene/detail/draw_list.h"
#include "platform/scene/detail/roster.h"
#include "platform/scene/light.h"
#include "platform/scene/post_volume.h"

namespace quennath::scene {
namespace {

struct Cameras {
  Signal<Camera&> BeforeDraw;
  float RenderScale = 1;
  /// This frame's cameras, apart from the roster, which a handler of `BeforeDraw` may change.
  std::vector<Camera*> Due;
};

Cameras& Shared() { return ProcessState::Get<Cameras>(); }

}  // namespace

Camera::Camera(CameraSettings settings)
    : Settings(std::move(settings)), seen_(std::make_unique<DrawList>()) {}

Camera::~Camera() = default;

// The last one in the roster without a target wins. When it is disabled it leaves the roster, and
// the one before it fills the window again.
Camera* Camera::Main() {
  Camera* main = nullptr;
  for (Camera* camera : Roster<Camera>::All()) {
    if (!camera->Settings.Target) main = camera;
  }
  return main;
}

Signal<Camera&>& Camera::BeforeDraw() { return Shared().BeforeDraw; }
float Camera::RenderScale() { return Shared().RenderScale; }
void Camera::SetRenderScale(float scale) { Shared().RenderScale = scale; }

// At least 1 each way, so that Aspect does not divide by zero when the window or the target has no
// height.
Int2 Camera::PixelSize() const {
  return glm::max(Settings.Target ? Settings.Target->Size() : host::Window::PixelSize(), 1);
}

float Camera::Aspect() const {
  const Vec2 size = PixelSize();
  return size.x / size.y;
}

// An orthographic view is equally high at every distance. Otherwise a field of view of 60 degrees
// gives 10 * tan(30°), about 5.77, at a distance of 10.
float Camera::HalfHeightAt(float distance) const {
  return Settings.OrthographicSize.value_or(distance * std::tan(Radians(Settings.FieldOfView) / 2));
}

Mat4 Camera::View() const {
  // The device's eye looks down -z.
  return glm::inverse(Owner().WorldPose().Matrix({1, 1, -1}));
}

Mat4 Camera::Projection() const {
  const Vec2 half = Vec2{Aspect(), 1} * HalfHeightAt(Settings.Near);
  // The bounds move against the shift so that the picture moves with it. With a half of 2 and a
  // shift of 0.25 they run from -3 to 1, which puts the middle at 0.75 of the width, where
  // WorldToViewport puts it too.
  const Vec2 min = half * (-1.f - 2.f * Settings.Shift);
  const Vec2 max = min + 2.f * half;
  return Settings.OrthographicSize
             ? glm::ortho(min.x, max.x, min.y, max.y, Settings.Near, Settings.Far)
             : glm::frustum(min.x, max.x, min.y, max.y, Settings.Near, Settings.Far);
}

Frustum Camera::Frustum() const { return quennath::Frustum(Projection() * View()); }

// Behind a perspective camera the height turns negative and mirrors the point, so a caller has to
// look at z before it uses x and y.
Vec3 Camera::WorldToViewport(Vec3 point) const {
  const Vec3 seen = Owner().Rotation().Inverse() * (point - Owner().Position());
  const Vec2 size = Vec2{Aspect(), 1} * (2 * HalfHeightAt(seen.z));
  // At the eye's own depth a perspective view has no height, and the point counts as being in the
  // middle instead of being divided by zero.
  const Vec2 fromMiddle = size.y == 0 ? Vec2{0} : Vec2{seen} / size;
  return {fromMiddle + 0.5f + Settings.Shift, seen.z};
}

Vec3 Camera::WorldToScreen(Vec3 point) const {
  return WorldToViewport(point) * Vec3{PixelSize(), 1};
}

// Undoes WorldToViewport on the near plane. Orthographic rays share one direction and differ in
// where they start, while perspective ones run on along the line from the eye through their start.
Ray Camera::ViewportRay(Vec2 point) const {
  const Vec2 size = Vec2{Aspect(), 1} * (2 * HalfHeightAt(Settings.Near));
  const Vec3 start{(point - 0.5f - Settings.Shift) * size, Settings.Near};
  const Pose pose = Owner().WorldPose();
  const Vec3 direction = Settings.OrthographicSize ? kForward : glm::normalize(start);
  return {pose.Position + pose.Rotation * start, pose.Rotation * direction};
}

Ray Camera::ScreenRay(Vec2 point) const { return ViewportRay(point / Vec2{PixelSize()}); }

void Camera::Draw() {
  render::SetLighting(CurrentLighting());
  log::Contain("Getting ready for a camera", [this] { BeforeDraw().emit(*this); });
  // Collected after the handlers have run, so that what they change is in this picture.
  seen_->Collect(*this);

  render::PostProfile effects =
      Settings.PostProcessing ? PostVolume::Combined() : render::PostProfile{};
  if (Settings.Effects) effects.Override(*Settings.Effects);
  // Goes by what was collected rather than by the settings alone: with nothing on the late layers
  // in sight, the outlines of the whole scene are smoothed instead.
  const bool late = seen_->Layers() & Settings.LateLayers;
  const bool smoothsScene = Settings.SmoothEdges && !late;
  render::CameraTargetOptions options{
      .Destination = Settings.Target,
      .Clear = Settings.Background,
      .View = View(),
      .Projection = Projection(),
      .Effects = std::move(effects),
      .RenderScale = Settings.Target ? 1 : RenderScale(),
      .HighRange = Settings.HighRange,
  };
  // The window's picture of a scene that stands still is kept, and drawn again only once
  // something in it changes: a table at rest costs a copy, not its mats and its effects.
  if (!Settings.Target) {
    if (!kept_) kept_ = std::make_unique<render::KeptScene>();
    options.Kept = kept_.get();
    options.ScenePrint = ScenePrint(smoothsScene);
  }
  render::CameraTarget target(std::move(options));
  if (!target.Reuses()) {
    seen_->Draw(target.Scene(), ~Settings.LateLayers);
    if (smoothsScene) seen_->SmoothOutlines(target.Scene(), kAllLayers);
  }
  // The late layers are not part of the print, so they are drawn even when the scene's picture is
  // reused.
  if (late) {
    seen_->Draw(target.Late(), Settings.LateLayers);
    if (Settings.SmoothEdges) seen_->SmoothOutlines(target.Late(), Settings.LateLayers);
  }
  target.Finish();
}

// Has to make the same draws as the scene's part of Draw, with the same layers and smoothing.
// Something drawn there but not noted here could change while the old picture stays on the window.
std::uint64_t Camera::ScenePrint(bool smoothed) {
  render::DrawPrint print;
  render::Pass printing({.View = View(), .Projection = Projection(), .Print = &print});
  seen_->Draw(printing, ~Settings.LateLayers);
  if (smoothed) seen_->SmoothOutlines(printing, kAllLayers);
  return print.Value();
}

void Camera::DrawShaderPass(render::Pass& pass, std::string_view shaderPass) const {
  // Refills the list that Draw uses too. A handler of BeforeDraw may still call this, since Draw
  // collects anew after its handlers.
  seen_->Collect(*this);
  pass.SetCamera(View(), Projection());
  seen_->DrawShaderPass(pass, shaderPass);
}

void Camera::OnEnable() { Roster<Camera>::Join(*this); }
void Camera::OnDisable() { Roster<Camera>::Leave(*this); }
void Camera::CopyTo(Object& clone) const { clone.Add<Camera>(Settings).SetEnabled(IsEnabled()); }

void DrawCameras() {
  std::vector<Camera*>& due = Shared().Due;
  due.clear();
  for (Camera* camera : Roster<Camera>::All()) {
    if (camera->Settings.Target) due.push_back(camera);
  }
  if (Camera* main = Camera::Main())
    due.push_back(main);
  else
    const render::Pass clearing({.Clear = Color::Black()});

  for (Camera* camera : due) {
    // Asked again here, since a handler that ran for an earlier camera may have stopped this one.
    if (camera->IsRunning()) log::Contain("Drawing a camera", [camera] { camera->Draw(); });
  }
}

}  // namespace quennath::scene
