#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "core/signal.h"
#include "platform/math/color.h"
#include "platform/math/geometry.h"
#include "platform/math/space.h"
#include "platform/render/camera_target.h"
#include "platform/render/pass.h"
#include "platform/render/post_profile.h"
#include "platform/render/texture.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"

namespace quennath::scene {

class DrawList;

struct CameraSettings {
  /// From the bottom edge to the top, in degrees.
  float FieldOfView = 60;
  /// Half the height of the view; set, it makes the camera orthographic.
  std::optional<float> OrthographicSize;
  float Near = 0.3f;
  float Far = 1000;
  /// Moves the picture right and up, in shares of its size, without turning the camera.
  Vec2 Shift{0};

  /// Drawn into instead of the window. Give it a depth buffer.
  std::shared_ptr<render::Texture> Target;
  /// With a target: its picture is shown to the player as it stands, as a loading screen's
  /// background is, rather than being a preview of something else.
  bool Seen = false;
  Color Background = Color::Black();
  LayerMask Layers = kAllLayers;
  /// Those of its layers that are drawn after the post-processing, against the scene's depth.
  LayerMask LateLayers = 0;
  /// Whether the `PostVolume`s apply.
  bool PostProcessing = false;
  /// This camera's own effects, over whatever the volumes give it; they reach no other camera.
  std::optional<render::PostProfile> Effects;
  bool HighRange = true;
  /// Smooths the outlines of solids on the late layers, or on all if none of those is in sight.
  bool SmoothEdges = false;
};

/// Looks along its object's forward direction, whatever the object's scale. Each frame, every
/// running camera with a target is drawn, and then the main one.
///
/// Viewport points run from 0 to 1 and screen points in pixels, both from the bottom-left corner;
/// their z is the distance in front of the camera.
class Camera final : public Component {
 public:
  explicit Camera(CameraSettings settings = {});
  ~Camera() override;

  /// The one that fills the window: of those running without a target, the last to have begun.
  static Camera* Main();
  /// Raised before any camera is drawn. A handler may draw off screen and change what will be seen.
  static Signal<Camera&>& BeforeDraw();
  /// The size at which the window's scene is drawn, over the window's. Late layers stay sharp.
  static float RenderScale();
  static void SetRenderScale(float scale);

  Int2 PixelSize() const;
  float Aspect() const;
  /// Half the height of what it sees at `distance`.
  float HalfHeightAt(float distance) const;
  Mat4 View() const;
  Mat4 Projection() const;
  quennath::Frustum Frustum() const;

  Vec3 WorldToViewport(Vec3 point) const;
  Vec3 WorldToScreen(Vec3 point) const;
  /// From the near plane outwards, with a direction of length 1.
  Ray ViewportRay(Vec2 point) const;
  Ray ScreenRay(Vec2 point) const;

  /// Draws its picture now, running or not.
  void Draw();
  /// Draws what it sees into `pass`, but only materials that have `shaderPass`, and with that.
  void DrawShaderPass(render::Pass& pass, std::string_view shaderPass) const;

  CameraSettings Settings;

 private:
  void OnEnable() override;
  void OnDisable() override;
  void CopyTo(Object& clone) const override;
  /// What this frame's scene would read, from a pass that only notes it.
  std::uint64_t ScenePrint(bool smoothed);

  std::unique_ptr<DrawList> seen_;
  /// The main camera's picture of a still scene.
  std::unique_ptr<render::KeptScene> kept_;
};

/// The frame loop's step. Without a main camera the window is cleared to black.
void DrawCameras();

}  // namespace quennath::scene
