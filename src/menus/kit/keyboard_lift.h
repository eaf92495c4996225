#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "platform/ui/element.h"

namespace quennath::menus {

/// Keeps the focused text field, and whatever is registered to stay visible with it, above the
/// on-screen keyboard of a touch layout: it raises the whole menu root by just enough, at a fixed
/// speed, and lowers the backgrounds and the cut-out strips by as much again, so that they stay
/// where they are. `PhoneTyping` says which field holds the focus and whether a Done hand-over
/// runs; its keyboard says how much of the screen it covers.
///
/// Owned by a root's `MenuUpkeep`, which calls `Keep` every frame; main thread.
class KeyboardLift {
 public:
  static constexpr float Margin = 12;
  static constexpr float Speed = 2400;
  static constexpr float Hold = 0.5f;

  /// `grounds` are the classes of the layers that stay put while the root rises, in order.
  explicit KeyboardLift(std::span<const std::string_view> grounds = {});

  void Keep(ui::Element* root, float seconds);
  /// The current upward shift, in panel units.
  float Lifted() const { return lifted_; }

  /// The shift that clears a keyboard covering `share` of the panel's height for `field`, with
  /// the root shifted by `lifted` now.
  static float Lift(const ui::Element& root, const ui::Element& field, float share, float lifted);
  void Steady(ui::Element& root, float lifted) const;
  bool InAGround(const ui::Element& element, const ui::Element& root) const;
  static bool Shown(const ui::Element& element);

 private:
  std::vector<std::string_view> grounds_;
  float lifted_ = 0;
  float covered_ = 0;
  float unreported_ = 0;
};

}  // namespace quennath::menus
