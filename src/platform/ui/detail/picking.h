#pragma once

#include <span>
#include <vector>

#include "platform/math/geometry.h"
#include "platform/ui/element.h"

namespace quennath::ui::detail {

/// The topmost element at or beneath `element` that takes the pointer at `point`, which is in the
/// coordinates of its parent.
Element* Pick(Element& element, Vec2 point);
/// `Pick` for many points in one walk of the tree: `picked[i]` becomes what `Pick` would answer
/// for `points[i]`. `picked` comes in all null and as long as `points`.
void PickEach(Element& element, std::span<const Vec2> points, std::span<Element*> picked);

/// Whether `element` is in an active panel on the window.
bool IsListening(const Element& element);
/// Those panels, the topmost first.
std::vector<Panel*> ListeningPanels();

}  // namespace quennath::ui::detail
