#pragma once

#include <span>

#include "platform/render/post_profile.h"
#include "platform/scene/component.h"

namespace quennath::scene {

/// Effects for every camera that has post-processing on, wherever it stands.
class PostVolume final : public Component {
 public:
  explicit PostVolume(const render::PostProfile& profile = {}, int priority = 0);

  /// Good until one of them starts or stops.
  static std::span<PostVolume* const> Running();
  /// The running volumes' profiles, each overriding those of lower priority.
  static render::PostProfile Combined();

  int Priority() const { return priority_; }

  render::PostProfile Profile;

 private:
  void OnEnable() override;
  void OnDisable() override;
  void CopyTo(Object& clone) const override;

  int priority_;
};

}  // namespace quennath::scene
