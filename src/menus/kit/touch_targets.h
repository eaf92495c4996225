#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/geometry.h"
#include "platform/ui/element.h"

namespace quennath::menus {

/// One control that a touch-target pass considered worth padding. Rectangles are in the units of
/// the root's panel, y down.
struct TouchTarget {
  std::weak_ptr<ui::Element> Control;
  /// The part of the control that is shown: its bounds within the clip it inherits.
  Rect Drawn;
  /// The area a finger may land on: `Drawn` and the pads laid around it.
  Rect Touch;
  /// Where the control can be seen: the safe rectangle clipped by every ancestor.
  Rect Clip;
  /// Where its pads may lie: `Clip`, narrowed where drawn controls overlap.
  Rect Allowed;
  /// The wanted size on each axis, in panel units.
  float Want = 0;
  /// Left, top, right, bottom: why growth stopped short on that side, or empty.
  std::array<std::string, 4> Stops;
};

/// Gives every pressable control of a phone-sized menu that is shown and not covered a touch area
/// of at least 48 density-independent points, without changing how anything is drawn: invisible
/// pads in a layer of their own over the root ("touch-targets") take the taps around the control
/// and forward them to it as clicks. Pads grow into free room only: they stop at the edge of
/// whatever clips the control, at pickable elements drawn over it and halfway to neighbouring
/// controls, and where two areas still overlap they are split on a midline.
///
/// Static, over side records that live as long as their elements; main thread. `MenuUpkeep`
/// runs the passes, at most one every quarter second.
class TouchTargets {
 public:
  static constexpr float TargetDp = 48;
  static constexpr std::string_view PadClass = "touch-pad";
  static constexpr std::string_view LayerName = "touch-targets";
  static constexpr std::string_view PressableClass = "pressable";
  static constexpr std::array<std::string_view, 4> Sides{"left", "top", "right", "bottom"};

  using Targets = std::vector<std::shared_ptr<const TouchTarget>>;

  /// Marks an element that reacts to a press and is not a button, toggle or text field, so that
  /// passes treat it as a control. Ignores null.
  static void Pressable(ui::Element* element);
  static void Pressable(ui::Element& element) { Pressable(&element); }
  /// The root lays its menus out for a phone.
  static bool On(const ui::Element* root);

  /// One pass over the root's tree, laying, moving and removing pads. On a root that is not a
  /// phone layout, or with an unknown density, it takes the layer away.
  static Targets Keep(ui::Element* root, float dpPerUnit);

  // Diagnostics; nothing in the menus reads them.
  static Targets Last(const ui::Element* root);
  /// "not shown", "the whole screen" or "covered by …", when the last pass that considered the
  /// control gave it no pad.
  static std::optional<std::string> WhySkipped(const ui::Element* control);
  /// Its type, "#name", ".first-class" and the start of its text.
  static std::string Describe(const ui::Element& element);
};

/// A form column put into a vertical scroll view on density-scaled touch layouts, where the form
/// may outgrow the screen. Static; main thread.
class TouchScroll {
 public:
  static constexpr std::string_view Class = "touch-scroll";

  /// Moves the column's children, all but its "plate" layers, into a new scroll view named after
  /// it with "-scroll" and appended to it. None, changing nothing, off density-scaled layouts.
  static ui::Ref<> Wrap(ui::Element* column);
};

}  // namespace quennath::menus
