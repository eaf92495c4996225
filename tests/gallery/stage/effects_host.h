#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "platform/scene/camera.h"
#include "platform/scene/component.h"
#include "platform/scene/frame.h"
#include "platform/scene/handle.h"
#include "presentation/board/duel_effects.h"
#include "presentation/board/duel_presenter.h"

namespace quennath::gallery {

/// Does for a picture what the duel scene's host does each frame: the board's effects see the
/// camera and move on by the frame's time. `each` runs first, given the frame's number.
class EffectsHost final : public scene::Component {
 public:
  EffectsHost(presentation::DuelPresenter& board, scene::Camera& eye,
              std::function<void(int)> each = {})
      : board_(board), eye_(eye), each_(std::move(each)) {}

 private:
  void OnLateUpdate() override {
    if (!board_) return;
    if (!effects_) effects_ = std::make_unique<presentation::DuelEffects>(*board_);
    if (each_) each_(frames_);
    ++frames_;
    effects_->Sees(eye_.Get());
    effects_->Advance(static_cast<float>(scene::Time::Step().count()));
  }
  void OnDestroy() override {
    if (effects_) effects_->Dispose();
    effects_.reset();
  }

  scene::Handle<presentation::DuelPresenter> board_;
  scene::Handle<scene::Camera> eye_;
  std::function<void(int)> each_;
  std::unique_ptr<presentation::DuelEffects> effects_;
  int frames_ = 0;
};

}  // namespace quennath::gallery
