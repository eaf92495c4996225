#pragma once

#include <memory>
#include <string_view>

#include "core/clock.h"
#include "platform/math/geometry.h"
#include "platform/render/immediate.h"
#include "platform/render/texture.h"
#include "platform/scene/component.h"
#include "platform/scene/scene.h"

namespace quennath::app {

/// The first scene's one component. It draws a loading bar straight over the window, so that a
/// frame is up before any layout document or style sheet has been read; it holds the deep links
/// that arrive before the menus, starts describing the card set on the pool, and loads the menus
/// in its place. It feeds the start-up clock with its frames and what it is doing.
class BootScreen final : public scene::Component {
 public:
  static constexpr std::string_view MenusScene = "Menus";

 private:
  enum class Stage { Waking, Loading, Done };

  void OnWake() override;
  void OnUpdate() override;
  void OnDrawOverlay() override;
  /// The second frame: the log line, the card set ahead and the menus' load.
  void Begin();

  void DrawTitle(render::Immediate& screen, Vec2 bottomLeft, int fontSize);

  Seconds clock_{0};
  double awoke_ = 0;
  double drawn_ = -1;
  int frames_ = 0;
  Stage stage_ = Stage::Waking;
  scene::Handle<scene::Scene> loading_;
  std::shared_ptr<render::Texture> title_;
  int titleFontSize_ = 0;
  Vec2 titleTextSize_{0};
};

}  // namespace quennath::app
