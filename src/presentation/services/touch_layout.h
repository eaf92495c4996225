#pragma once

#include <string_view>

#include "platform/host/device.h"
#include "platform/ui/element.h"
#include "platform/ui/panel.h"

namespace quennath::presentation {

/// Sizes interface panels for touch screens from the screen's density, and marks a panel's root
/// with the classes that layout documents select on: "touch" on every touch-laid root,
/// "touch--density" where the panel is scaled by density, "touch--phone" on the menus of a
/// phone-sized screen, and "touch--tall", "touch--roomy" and "touch--scaled" from the laid-out
/// size. It also turns the touch slop, how far a finger may move before a press becomes a drag,
/// into pixels and panel units.
///
/// Static; main thread. A panel's authored scale is kept on its root the first time it is scaled,
/// so that any number of scalings can be undone or copied.
class TouchLayout {
 public:
  static constexpr std::string_view Class = "touch";
  static constexpr std::string_view DensityClass = "touch--density";
  static constexpr std::string_view PhoneMenusClass = "touch--phone";
  static constexpr std::string_view TallClass = "touch--tall";
  static constexpr std::string_view RoomyClass = "touch--roomy";
  static constexpr std::string_view ScaledClass = "touch--scaled";

  /// Density-independent pixels (1/160 inch) per panel unit.
  static constexpr float DpPerUnit = 0.75f;
  /// Assumed when the screen reports no usable density.
  static constexpr float FallbackDpi = 420;
  static constexpr float SlopDp = 8;
  /// A menu panel shorter than this is laid out as phone menus.
  static constexpr float DesignTallUnits = 840;
  static constexpr float WidestUnits = 1344;
  /// The smallest font size on a density-scaled panel.
  static constexpr float SmallestType = 11.6f;
  static constexpr float TallUnits = 900;
  static constexpr float RoomyUnits = 1100;

  /// Whether the platform is a phone's, which lays its panels out for touch.
  static bool On(host::Platform platform);
  /// Whether the element or anything above it carries "touch--density".
  static bool On(const ui::Element& element);

  /// Screen pixels per panel unit at a density; a density that is not above 0 or is not finite
  /// counts as 420 dpi.
  static float PixelsPerUnit(float dpi);
  static float Density(float dpi);
  /// No less than `PixelsPerUnit(dpi)`, and enough that the long side spans at most 1344 units.
  static float PixelsPerUnit(float dpi, float widePixels);
  /// 8 dp in pixels.
  static float SlopPixels(float dpi);
  static float SlopUnits(float dpi, float widePixels);
  /// In the units of a panel `panelWide` units across, when it and `widePixels` are above 0.
  static float SlopUnits(float dpi, float widePixels, float panelWide);
  /// The touch slop in the units of a live panel, on the screen as it is.
  static float SlopUnitsHere(const ui::Panel* panel);
  /// Not a number without a panel, or before its root has a width.
  static float DpPerUnitOf(const ui::Panel* panel, float widePixels, float dpi);

  /// Keeps the panel's authored scale, once, and sets it to a constant pixel size of
  /// `PixelsPerUnit(dpi, widePixels)`.
  static void Scale(ui::Panel* panel, float dpi, float widePixels);
  /// Puts the authored scale back on a panel that was scaled.
  static void Unscale(ui::Panel* panel);
  /// The panel's settings with its authored scale, for a panel that works on a copy of another's.
  static ui::PanelSettings Copy(const ui::Panel& panel);
  /// The long side would span more than 1344 units at the density alone.
  static bool Scaled(float dpi, float widePixels);
  static bool PhoneMenus(float dpi, float widePixels, float tallPixels);

  /// Lays one panel out: the menus of a phone-sized screen keep their authored scale and get
  /// "touch--phone"; every other panel is scaled by density.
  static void Lay(ui::Panel* panel, ui::Element* root, float dpi, float widePixels,
                  float tallPixels, bool menus);
  /// Sets or clears the touch classes, and follows the root's size while it is density-scaled.
  static void Mark(ui::Element* root, bool touch, bool density);
  /// Works "touch--tall", "touch--roomy" and "touch--scaled" out again from the laid-out panel.
  static void Size(ui::Element* root);
  /// On a phone platform, lays the panel out for the screen as it is; elsewhere nothing.
  static void Prepare(ui::Panel* panel, bool menus);
};

}  // namespace quennath::presentation
