/*
 * Carries out the upkeep passes for a menu root, doing the costlier work only when it is due. The
 * safe-area pass compares the safe area, window and panel sizes with those it last acted on, and
 * the touch-target pass counts down a timer. The keyboard lift has no such gate here and is called
 * on every frame.
 */
#include "menus/kit/menu_upkeep.h"

#include <utility>

#include <glm/geometric.hpp>

#include "menus/kit/touch_targets.h"
#include "platform/host/device.h"
#include "platform/host/window.h"
#include "platform/ui/panel.h"
#include "presentation/services/safe_area.h"
#include "presentation/services/touch_layout.h"

namespace quennath::menus {
namespace {

bool Same(Vec2 a, Vec2 b) {
  const Vec2 d = a - b;
  return glm::dot(d, d) < 1e-10f;
}

}  // namespace

MenuUpkeep::MenuUpkeep(std::span<const std::string_view> grounds,
                       std::function<void(ui::Element*)> backdrops)
    : backdrops_(std::move(backdrops)), lift_(grounds) {}

void MenuUpkeep::Keep(ui::Element* root, float seconds) {
  KeepSafeArea(root);
  KeepTouchTargets(root, seconds);
  lift_.Keep(root, seconds);
}

void MenuUpkeep::KeepSafeArea(ui::Element* root) {
  if (!root || !root->Panel()) return;
  const Rect safe = host::Device::SafeArea();
  const Vec2 screen = Vec2(host::Window::PixelSize());
  const Vec2 panel = root->Panel()->Size();
  if (safe == keptSafe_ && Same(screen, keptScreen_) && Same(panel, keptPanel_)) return;
  keptSafe_ = safe;
  keptScreen_ = screen;
  keptPanel_ = panel;
  presentation::SafeArea::Keep(root);
  if (backdrops_) backdrops_(root);
}

void MenuUpkeep::KeepTouchTargets(ui::Element* root, float seconds) {
  if (!TouchTargets::On(root) || !root->Panel()) return;
  // The countdown starts at 0, so the first pass runs at once. Overshoot is not carried over: with
  // frames of 0.1 s, a pass falls on every third frame.
  touchTargetsDue_ -= seconds;
  if (touchTargetsDue_ > 0) return;
  touchTargetsDue_ = TouchTargetsEvery;
  const Vec2 screen = Vec2(host::Window::PixelSize());
  TouchTargets::Keep(root, presentation::TouchLayout::DpPerUnitOf(
                               root->Panel(), std::max(screen.x, screen.y), host::Device::Dpi()));
}

}  // namespace quennath::menus
