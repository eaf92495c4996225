#pragma once

#include <functional>
#include <span>
#include <string_view>

#include "menus/kit/keyboard_lift.h"
#include "platform/math/geometry.h"
#include "platform/ui/element.h"

namespace quennath::menus {

/// The per-frame upkeep of one menu root on a touch device: its safe-area borders, its touch
/// targets (a pass at most every quarter second) and its keyboard lift, in that order.
///
/// Owned by whoever owns the root (the menu shell, the settings panel over a duel); main thread.
class MenuUpkeep {
 public:
  static constexpr float TouchTargetsEvery = 0.25f;

  /// `grounds` are the classes of the backgrounds that stay put under the lift; `backdrops`
  /// bleeds them again after the safe area changed.
  explicit MenuUpkeep(std::span<const std::string_view> grounds = {},
                      std::function<void(ui::Element*)> backdrops = {});

  /// `seconds` is the frame's unscaled time.
  void Keep(ui::Element* root, float seconds);
  void KeepSafeArea(ui::Element* root);
  void KeepTouchTargets(ui::Element* root, float seconds);

  const KeyboardLift& Lift() const { return lift_; }

 private:
  std::function<void(ui::Element*)> backdrops_;
  Rect keptSafe_;
  Vec2 keptScreen_{0};
  Vec2 keptPanel_{0};
  float touchTargetsDue_ = 0;
  KeyboardLift lift_;
};

}  // namespace quennath::menus
