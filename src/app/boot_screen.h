#pragma once

#include <memory>

#include "core/clock.h"
#include "platform/math/geometry.h"
#include "platform/render/immediate.h"
#include "platform/render/texture.h"
#include "platform/scene/component.h"

namespace quennath::app {

/// The loading bar of the first scene. It draws straight over the window, so that a frame is up
/// before any layout document or style sheet has been read.
class BootScreen final : public scene::Component {
 private:
  void OnUpdate() override;
  void OnDrawOverlay() override;

  void DrawTitle(render::Immediate& screen, Vec2 bottomLeft, int fontSize);

  Seconds clock_{0};
  std::shared_ptr<render::Texture> title_;
  int titleFontSize_ = 0;
  Vec2 titleTextSize_{0};
};

}  // namespace quennath::app
