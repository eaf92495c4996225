#include "platform/ui/detail/picking.h"

#include <algorithm>
#include <span>

#include "platform/ui/panel.h"

namespace quennath::ui::detail {
namespace {

/// Whether the corner cuts off the point that lies `inwards` from it.
bool CutsOff(Vec2 inwards, float radius, CornerShape shape) {
  if (inwards.x >= radius || inwards.y >= radius) return false;
  if (shape == CornerShape::Bevel) return inwards.x + inwards.y < radius;
  return glm::distance(inwards, Vec2{radius}) > radius;
}

bool ClipAdmits(const ComputedStyle& style, Vec2 size, Vec2 point) {
  const Vec2 before = point - Vec2{style.BorderLeftWidth, style.BorderTopWidth};
  const Vec2 after = size - Vec2{style.BorderRightWidth, style.BorderBottomWidth} - point;
  if (!(before.x >= 0 && before.y >= 0 && after.x > 0 && after.y > 0)) return false;

  const float side = std::min(size.x, size.y);
  const auto cuts = [&](Vec2 inwards, Length radius) {
    return CutsOff(inwards, std::min(radius.Of(side), side / 2), style.CornerShape);
  };
  const Vec2 rest = size - point;
  return !cuts(point, style.BorderTopLeftRadius) &&
         !cuts({rest.x, point.y}, style.BorderTopRightRadius) &&
         !cuts(rest, style.BorderBottomRightRadius) &&
         !cuts({point.x, rest.y}, style.BorderBottomLeftRadius);
}

}  // namespace

Element* Pick(Element& element, Vec2 point) {
  const ComputedStyle& style = element.Resolved();
  if (style.Display == Display::None) return nullptr;

  // Not a number, and so inside nothing, before the first layout and at a scale of zero.
  const Vec2 local = element.LocalTransform().Inverse()(point);
  const Vec2 size = element.Layout().Size();
  if (style.Overflow == Overflow::Visible || ClipAdmits(style, size, local)) {
    const std::span children = element.Children();
    for (auto child = children.rbegin(); child != children.rend(); ++child)
      if (Element* picked = Pick(**child, local)) return picked;
  }
  const bool takes =
      element.Picking() == Picking::Position && style.Visibility == Visibility::Visible;
  return takes && Rect::Between(Vec2{0}, size).Contains(local) ? &element : nullptr;
}

bool IsListening(const Element& element) {
  const Panel* panel = element.Panel();
  return panel && panel->IsActive() && !panel->Settings().Target;
}

std::vector<Panel*> ListeningPanels() {
  std::vector<Panel*> panels = Panel::All();
  std::erase_if(panels, [](const Panel* panel) { return !IsListening(panel->Root()); });
  std::ranges::reverse(panels);
  return panels;
}

}  // namespace quennath::ui::detail
