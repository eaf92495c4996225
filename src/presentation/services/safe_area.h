#pragma once

#include <functional>
#include <span>

#include "platform/math/geometry.h"
#include "platform/ui/element.h"

namespace quennath::presentation {

/// Keeps the content of an interface root out of what the device does not guarantee (rounded
/// corners, notches, camera holes, system bars) while its backgrounds still reach the screen's
/// edges. The safe area's insets become the root's borders; a border on a side with a cut-out is
/// painted black, with a black strip over the corners on the left and right, so that it looks like
/// a bezel; and backdrops bleed back over the transparent borders.
///
/// Static and stateless: everything lives in the roots' inline styles and is worked out again at
/// each `Keep`. Main thread. Rectangles are in screen pixels from the bottom-left corner; insets
/// come back in the root's panel units.
class SafeArea {
 public:
  struct Insets {
    float Left = 0;
    float Top = 0;
    float Right = 0;
    float Bottom = 0;

    bool operator==(const Insets&) const = default;
  };
  struct Sides {
    bool Left = false;
    bool Top = false;
    bool Right = false;
    bool Bottom = false;

    bool operator==(const Sides&) const = default;
  };

  /// On the screen as it is: the device's safe area and cut-outs, and the window's size.
  static void Keep(ui::Element* root);
  /// Borders and cut-out strips from these, and then the touch layout's sizing of the root. Does
  /// nothing until the root's panel has been laid out.
  static void Keep(ui::Element* root, const Rect& safe, Vec2 screen, std::span<const Rect> cutouts);

  /// The safe area's insets in the units of a panel of size `panel`; zero for an empty screen.
  static Insets Edges(const Rect& safe, Vec2 screen, Vec2 panel);
  /// The edge that each cut-out is nearest to; a tie goes to the left, then the top, the right.
  static Sides CutoutEdges(std::span<const Rect> cutouts, Vec2 screen);
  /// The widths of the root's transparent borders: cut-out sides and sides never set count 0.
  static Insets ClearInsets(const ui::Element* root);
  /// Stretches `backdrop` over the root's clear insets at the left and right, and with `down` at
  /// the top and bottom too.
  static void Bleed(const ui::Element* root, ui::Element* backdrop, bool down);

  /// Keeps `root` whenever the safe area, the screen's size or its panel's size has changed, then
  /// calls `kept` (to bleed the backdrops afresh). For as long as the root lives, or until it is
  /// followed again.
  static void Follow(ui::Element& root, std::function<void(ui::Element&)> kept = {});
};

}  // namespace quennath::presentation
