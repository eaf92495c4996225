/*
 * Finds which element lies under a point by walking the tree from the front to the back, taking
 * the point into each element's own coordinates on the way down. `Pick` answers for one point and
 * `PickEach` for many, by the same rules, so a change to one belongs in the other too. Panels that
 * listen to the pointer are also chosen here.
 */
#include "platform/ui/detail/picking.h"

#include <algorithm>
#include <span>

#include "core/scratch.h"

#include "platform/ui/panel.h"

namespace quennath::ui::detail {
namespace {

/// Whether the corner cuts off the point that lies `inwards` from it.
bool CutsOff(Vec2 inwards, float radius, CornerShape shape) {
  // With a radius of 10, the point (3, 3) is cut off by a bevel, as 6 is below 10, but kept by a
  // round corner, as it lies 9.9 from the centre. The point (2, 2) lies 11.3 away and is cut off
  // by both.
  if (inwards.x >= radius || inwards.y >= radius) return false;
  if (shape == CornerShape::Bevel) return inwards.x + inwards.y < radius;
  return glm::distance(inwards, Vec2{radius}) > radius;
}

bool ClipAdmits(const ComputedStyle& style, Vec2 size, Vec2 point) {
  const Vec2 before = point - Vec2{style.BorderLeftWidth, style.BorderTopWidth};
  const Vec2 after = size - Vec2{style.BorderRightWidth, style.BorderBottomWidth} - point;
  // Written as a negated conjunction so that a point that is not a number fails it. The left and
  // top edges belong to the inside, the right and bottom ones do not.
  if (!(before.x >= 0 && before.y >= 0 && after.x > 0 && after.y > 0)) return false;

  // The corners are measured from the outer edge of the box, not from within the borders, and no
  // radius exceeds half the shorter side.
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

/// The walk of `PickEach`: `points` are in the coordinates of the element's parent, and `which`
/// tells the place in `picked` of each of them. Every point comes in unpicked.
void PickAmong(Element& element, std::span<const Vec2> points, std::span<const std::size_t> which,
               std::span<Element*> picked) {
  const ComputedStyle& style = element.Resolved();
  if (style.Display == Display::None) return;

  const Affine inverse = element.LocalTransform().Inverse();
  const Vec2 size = element.Layout().Size();
  const Scratch<std::vector<Vec2>> local;
  for (const Vec2 point : points) local->push_back(inverse(point));

  const std::span children = element.Children();
  if (!children.empty()) {
    // The points that reach the children, narrowed as the children above pick them.
    const Scratch<std::vector<Vec2>> open;
    const Scratch<std::vector<std::size_t>> openWhich;
    for (std::size_t k = 0; k < local->size(); ++k) {
      if (style.Overflow != Overflow::Visible && !ClipAdmits(style, size, (*local)[k])) continue;
      open->push_back((*local)[k]);
      openWhich->push_back(which[k]);
    }
    // Later children lie on top, so they are asked first. The walk stops once every open point is
    // taken.
    for (auto child = children.rbegin(); child != children.rend() && !open->empty(); ++child) {
      PickAmong(**child, *open, *openWhich, picked);
      std::size_t kept = 0;
      // Closes the gaps in place, keeping both lists in step: if the second of three points was
      // picked, the third moves to slot 1. `kept` never passes `k`, so nothing is overwritten
      // unread.
      for (std::size_t k = 0; k < open->size(); ++k) {
        if (picked[(*openWhich)[k]]) continue;
        (*open)[kept] = (*open)[k];
        (*openWhich)[kept++] = (*openWhich)[k];
      }
      open->resize(kept);
      openWhich->resize(kept);
    }
  }

  // Hiding an element or making it ignore the pointer concerns only itself; its children have been
  // asked already.
  if (element.Picking() != Picking::Position || style.Visibility != Visibility::Visible) return;
  const Rect own = Rect::Between(Vec2{0}, size);
  // Goes through all local points, not just the open ones: a point that the clip kept from the
  // children, as on a border, can still hit the element.
  for (std::size_t k = 0; k < local->size(); ++k)
    if (!picked[which[k]] && own.Contains((*local)[k])) picked[which[k]] = &element;
}

}  // namespace

void PickEach(Element& element, std::span<const Vec2> points, std::span<Element*> picked) {
  const Scratch<std::vector<std::size_t>> which;
  for (std::size_t k = 0; k < points.size(); ++k) which->push_back(k);
  PickAmong(element, points, *which, picked);
}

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
  // An element outside any panel has none here, and a panel that draws into a target gets no
  // pointer from the window.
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
