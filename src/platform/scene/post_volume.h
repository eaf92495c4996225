#pragma once

#include <span>

#include "platform/render/post_profile.h"
#include "platform/scene/component.h"

namespace quennath::scene {

/// Effects that finish a picture, wherever the volume stands: for every camera that has
/// post-processing on, or for the window as the screen shows it.
class PostVolume final : public Component {
 public:
  enum class Reach {
    /// The pictures of the cameras that have post-processing on.
    Cameras,
    /// The whole window on its way to the screen, panels drawn straight onto it included; only
    /// the colour adjustments and the white balance apply there.
    Window,
  };

  explicit PostVolume(const render::PostProfile& profile = {}, int priority = 0,
                      Reach reach = Reach::Cameras);

  /// Of either reach. Good until one of them starts or stops.
  static std::span<PostVolume* const> Running();
  /// The profiles of the running volumes that reach the cameras, each overriding those of lower
  /// priority.
  static render::PostProfile Combined();
  /// The same for the volumes that reach the window.
  static render::PostProfile OnTheWindow();

  int Priority() const { return priority_; }
  Reach Reaches() const { return reach_; }

  render::PostProfile Profile;

 private:
  void OnEnable() override;
  void OnDisable() override;
  void CopyTo(Object& clone) const override;

  int priority_;
  Reach reach_;
};

}  // namespace quennath::scene
