/*
 * Looks elements up by name across the window's panels and tells whether, where and why not a
 * pointer can land on them. `Find` collects the matches and ranks them with `WhyHidden` and
 * `Reach`; `PointOn` uses the same two, so the element found and the point given rest on one
 * notion of reachable. `Reach` asks the real picking about a grid of points, and a failure is put
 * into a sentence that `Describe` begins.
 */
#include "support/driver/locate.h"

#include <algorithm>
#include <array>
#include <vector>

#include <fmt/format.h>

#include "platform/ui/panel.h"
#include "platform/ui/panel_input.h"
#include "support/driver/driver_error.h"

namespace quennath::locate {
namespace {

/// The shares of a control's width and height at which it is tried, from the middle outwards.
constexpr std::array kShares{0.5f, 0.3f, 0.7f, 0.1f, 0.9f};

// Panels that draw to a target of their own are left out. The order matters: `Find` keeps the
// first of equally good matches, so the last panel of `All` wins.
std::vector<ui::Panel*> WindowPanelsFromTheTop() {
  auto panels = ui::Panel::All();
  std::erase_if(panels, [](const ui::Panel* panel) { return panel->Settings().Target != nullptr; });
  std::ranges::reverse(panels);
  return panels;
}

void Collect(ui::Element& element, std::string_view path, std::vector<ui::Ref<>>& matches) {
  const std::size_t slash = path.find('/');
  // For "dialog/ok", only "ok" is sought beneath an element named "dialog"; other elements hand
  // the path down unchanged, so levels in between may be left out of it.
  if (element.Name() == path.substr(0, slash)) {
    if (slash == std::string_view::npos)
      matches.push_back(element.shared_from_this());
    else
      path.remove_prefix(slash + 1);
  }
  for (const ui::Ref<>& child : element.Children()) Collect(*child, path, matches);
}

Rect VisiblePart(const ui::Element& element) {
  return element.WorldRect().Intersection(element.WorldClip());
}

Vec2 ScreenPoint(const ui::Element& element, Vec2 shares) {
  const Rect visible = VisiblePart(element);
  return element.Panel()->ToScreen(visible.Min() + visible.Size() * shares);
}

// Up to 25 picks, the exact middle first. In a visible part 100 units wide, each row is tried at
// 50, 30, 70, 10 and 90, so a partly covered control may still be reached.
std::optional<Vec2> Reach(const ui::Element& element) {
  for (const float down : kShares) {
    for (const float across : kShares) {
      const Vec2 point = ScreenPoint(element, {across, down});
      const ui::Ref<> picked = ui::PickOnScreen(point);
      // A hit on a descendant counts, such as a label within a button.
      if (picked && element.Contains(*picked)) return point;
    }
  }
  return std::nullopt;
}

/// The outermost of `element` and its ancestors whose style meets `test`, since nothing is resolved
/// beneath one that is not displayed.
const ui::Element* Outermost(const ui::Element& element, bool (*test)(const ui::ComputedStyle&)) {
  const ui::Element* above = element.Parent() ? Outermost(*element.Parent(), test) : nullptr;
  if (above) return above;
  return test(element.Resolved()) ? &element : nullptr;
}

bool IsNotDisplayed(const ui::ComputedStyle& style) { return style.Display == ui::Display::None; }
bool IsInvisible(const ui::ComputedStyle& style) {
  return style.Visibility == ui::Visibility::Hidden;
}
bool IsTransparent(const ui::ComputedStyle& style) { return style.Opacity <= 0; }

std::string WhyUnreached(const ui::Element& element) {
  const ui::Ref<> cover = ui::PickOnScreen(ScreenPoint(element, Vec2{0.5f}));
  // Picking nothing, or an ancestor, at the middle means that nothing lies on top there: the
  // pointer goes through the element itself.
  if (!cover || cover->Contains(element)) return "ignores the pointer";
  return "is covered by " + Describe(*cover);
}

}  // namespace

ui::Ref<> Find(std::string_view path) {
  std::vector<ui::Ref<>> matches;
  for (ui::Panel* panel : WindowPanelsFromTheTop()) Collect(panel->Root(), path, matches);
  if (matches.empty()) return nullptr;
  return *std::ranges::min_element(matches, {}, [](const ui::Ref<>& match) {
    if (WhyHidden(*match)) return 2;
    return Reach(*match) ? 0 : 1;
  });
}

std::optional<std::string> WhyHidden(const ui::Element& element) {
  if (!element.Panel() || !element.Panel()->IsActive()) return "is in no active panel";
  if (const auto* culprit = Outermost(element, IsNotDisplayed))
    return "is hidden by display: none on " + Describe(*culprit);
  // Asked of the element itself, since a child may be visible within a hidden parent; the
  // outermost hidden one is sought only to be named.
  if (IsInvisible(element.Resolved()))
    return "is hidden by visibility: hidden on " + Describe(*Outermost(element, IsInvisible));
  if (const auto* culprit = Outermost(element, IsTransparent))
    return "is hidden by opacity: 0 on " + Describe(*culprit);
  if (!element.WorldRect().HasArea()) return "has no size";
  if (!VisiblePart(element).HasArea()) return "is scrolled or clipped out of view";
  return std::nullopt;
}

Vec2 PointOn(const ui::Element& element) {
  const auto hidden = WhyHidden(element);
  if (const auto point = hidden ? std::nullopt : Reach(element)) return *point;
  throw DriverError(
      fmt::format("{} {}.", Describe(element), hidden ? *hidden : WhyUnreached(element)));
}

std::string Describe(const ui::Element& element) {
  if (!element.Name().empty()) return fmt::format("{} \"{}\"", element.Type(), element.Name());
  std::string description(element.Type());
  for (const std::string& className : element.Classes()) description += " ." + className;
  const ui::Element* named = element.Parent();
  while (named && named->Name().empty()) named = named->Parent();
  return named ? fmt::format("{} within \"{}\"", description, named->Name()) : description;
}

}  // namespace quennath::locate
