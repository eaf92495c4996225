/*
 * Works out how many pixels a panel unit takes from the screen's density and long side, then
 * applies that scale and the matching classes to a panel. `Prepare` reads the live screen and
 * calls `Lay`, which either restores the authored scale for phone menus or scales by density.
 * `Mark` then sets the classes and hooks the root's resize event, so that `Size` corrects the size
 * classes after later layouts. The authored scale and the resize hook are attached to elements,
 * not held here.
 */
#include "presentation/services/touch_layout.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <sigc++/connection.h>

#include "platform/host/window.h"
#include "platform/ui/events.h"

namespace quennath::presentation {
namespace {

constexpr float kDpPerInch = 160;
/// Half a unit under the widest panel, so that rounding of the laid-out width does not matter.
constexpr float kScaledWidth = TouchLayout::WidestUnits - 0.5f;
constexpr float kNotANumber = std::numeric_limits<float>::quiet_NaN();

/// The scale a panel had before it was first scaled for touch. Kept on the panel's root, so it
/// lives exactly as long as the panel does.
struct AuthoredScale {
  ui::ScaleMode Mode;
  float Scale;
};

/// The root's resize handler, while it is density-scaled.
struct ResizeWatch {
  // Detaching the watch, or losing the element that holds it, therefore also ends the handler.
  ~ResizeWatch() { Connection.disconnect(); }
  sigc::connection Connection;
};

// Not-a-number fails the first comparison, and infinity the second.
bool Usable(float dpi) { return dpi > 0 && std::isfinite(dpi); }

float RootWidth(const ui::Panel* panel) {
  return panel ? panel->Root().Layout().Width : kNotANumber;
}

void Resized(ui::GeometryEvent& event) { TouchLayout::Size(event.Target); }

}  // namespace

bool TouchLayout::On(host::Platform platform) { return host::IsPhone(platform); }

bool TouchLayout::On(const ui::Element& element) { return element.IsUnderClass(DensityClass); }

// At 420 dpi this is 420 * 0.75 / 160, about 1.97 pixels per unit.
float TouchLayout::PixelsPerUnit(float dpi) { return Density(dpi) * DpPerUnit / kDpPerInch; }

float TouchLayout::Density(float dpi) { return Usable(dpi) ? dpi : FallbackDpi; }

// At 420 dpi, 2400 pixels keep the density's 1.97, while 3200 pixels need 3200 / 1344, about 2.38.
float TouchLayout::PixelsPerUnit(float dpi, float widePixels) {
  return std::max(PixelsPerUnit(dpi), widePixels / WidestUnits);
}

float TouchLayout::SlopPixels(float dpi) { return PixelsPerUnit(dpi) * SlopDp / DpPerUnit; }

float TouchLayout::SlopUnits(float dpi, float widePixels) {
  return SlopPixels(dpi) / PixelsPerUnit(dpi, widePixels);
}

float TouchLayout::SlopUnits(float dpi, float widePixels, float panelWide) {
  if (widePixels > 0 && panelWide > 0) return SlopPixels(dpi) * panelWide / widePixels;
  return SlopUnits(dpi, widePixels);
}

float TouchLayout::SlopUnitsHere(const ui::Panel* panel) {
  const Int2 screen = host::Window::PixelSize();
  const auto widePixels = static_cast<float>(std::max(screen.x, screen.y));
  const float panelWide = RootWidth(panel);
  const float dpi = host::Device::Dpi();
  return std::isnan(panelWide) ? SlopUnits(dpi, widePixels) : SlopUnits(dpi, widePixels, panelWide);
}

float TouchLayout::DpPerUnitOf(const ui::Panel* panel, float widePixels, float dpi) {
  const float panelWide = RootWidth(panel);
  // Written as a negation so that a width that is not a number is turned away as well.
  if (!(panelWide > 0)) return kNotANumber;
  return widePixels / panelWide * kDpPerInch / Density(dpi);
}

void TouchLayout::Scale(ui::Panel* panel, float dpi, float widePixels) {
  if (!panel) return;
  ui::PanelSettings settings = panel->Settings();
  // Only the first scaling records the settings; a later one would save the touch scale as the
  // authored one.
  if (!panel->Root().Attachment<AuthoredScale>())
    panel->Root().Attach<AuthoredScale>(settings.Mode, settings.Scale);
  settings.Mode = ui::ScaleMode::ConstantPixels;
  settings.Scale = PixelsPerUnit(dpi, widePixels);
  panel->SetSettings(std::move(settings));
}

void TouchLayout::Unscale(ui::Panel* panel) {
  if (!panel) return;
  // The record stays attached after the restore, so the panel can be scaled and unscaled again.
  const AuthoredScale* authored = panel->Root().Attachment<AuthoredScale>();
  if (!authored) return;
  ui::PanelSettings settings = panel->Settings();
  settings.Mode = authored->Mode;
  settings.Scale = authored->Scale;
  panel->SetSettings(std::move(settings));
}

ui::PanelSettings TouchLayout::Copy(const ui::Panel& panel) {
  ui::PanelSettings copy = panel.Settings();
  if (const AuthoredScale* authored = panel.Root().Attachment<AuthoredScale>()) {
    copy.Mode = authored->Mode;
    copy.Scale = authored->Scale;
  }
  return copy;
}

bool TouchLayout::Scaled(float dpi, float widePixels) {
  // The margin absorbs float rounding when both scales are practically equal.
  return PixelsPerUnit(dpi, widePixels) > PixelsPerUnit(dpi) + 0.0001f;
}

bool TouchLayout::PhoneMenus(float dpi, float widePixels, float tallPixels) {
  // A short side of 1080 pixels at 420 dpi is about 549 units, under 840, so it counts as a phone.
  return tallPixels / PixelsPerUnit(dpi, widePixels) < DesignTallUnits;
}

void TouchLayout::Lay(ui::Panel* panel, ui::Element* root, float dpi, float widePixels,
                      float tallPixels, bool menus) {
  if (menus && PhoneMenus(dpi, widePixels, tallPixels)) {
    Unscale(panel);
    if (root) {
      for (const std::string_view name : {ScaledClass, TallClass, RoomyClass})
        root->RemoveClass(name);
      root->AddClass(PhoneMenusClass);
    }
    Mark(root, true, false);
    return;
  }

  Scale(panel, dpi, widePixels);
  if (root) {
    // Worked out from the screen, so the classes are there before the first layout; once the panel
    // has a width, `Size` decides instead.
    const float tallUnits = tallPixels / PixelsPerUnit(dpi, widePixels);
    root->SetClass(ScaledClass, Scaled(dpi, widePixels));
    root->SetClass(TallClass, tallUnits >= TallUnits);
    root->SetClass(RoomyClass, tallUnits >= RoomyUnits);
    root->RemoveClass(PhoneMenusClass);
  }
  Mark(root, true, true);
}

void TouchLayout::Mark(ui::Element* root, bool touch, bool density) {
  if (!root) return;
  root->SetClass(Class, touch);
  if (touch && density) {
    root->AddClass(DensityClass);
    // Attached once, so repeated calls don't stack up handlers.
    if (!root->Attachment<ResizeWatch>())
      root->Attach<ResizeWatch>().Connection = root->On<ui::GeometryEvent>(Resized);
    Size(root);
    return;
  }

  root->RemoveClass(DensityClass);
  // The phone class survives while touch is on, because `Lay` adds it just before calling here.
  if (!touch) root->RemoveClass(PhoneMenusClass);
  root->Detach<ResizeWatch>();
  for (const std::string_view name : {TallClass, RoomyClass, ScaledClass}) root->RemoveClass(name);
}

void TouchLayout::Size(ui::Element* root) {
  // Size classes belong to density-scaled roots only, so a root without that class is left alone.
  if (!root || !root->HasClass(DensityClass)) return;
  // Measures the whole panel, since the marked element may be only a part of it.
  const Rect laid = root->Panel() ? root->Panel()->Root().Layout() : Rect{};
  if (!(laid.Width > 0)) return;
  root->SetClass(TallClass, laid.Height >= TallUnits);
  root->SetClass(RoomyClass, laid.Height >= RoomyUnits);
  root->SetClass(ScaledClass, laid.Width >= kScaledWidth);
}

void TouchLayout::Prepare(ui::Panel* panel, bool menus) {
  if (!panel || !On(host::Device::Platform())) return;
  const Int2 screen = host::Window::PixelSize();
  // Passes the longer side as the width and the shorter as the height, so the result is the same
  // however the screen is turned.
  Lay(panel, &panel->Root(), host::Device::Dpi(), static_cast<float>(std::max(screen.x, screen.y)),
      static_cast<float>(std::min(screen.x, screen.y)), menus);
}

}  // namespace quennath::presentation
