/*
 * Finds what lies under a point and who has the focus, for one panel or across those on the
 * window. Pointer and focus state is process-wide, so PanelInput stores none and only filters or
 * forwards for its panel. Both ways of picking bring styles up to date first, but do not lay out.
 */
#include "platform/ui/panel_input.h"

#include <algorithm>
#include <vector>

#include "core/process_state.h"
#include "core/scratch.h"
#include "platform/ui/detail/focus.h"
#include "platform/ui/detail/picking.h"
#include "platform/ui/detail/pointers.h"
#include "platform/ui/panel.h"

namespace quennath::ui {

Ref<> PanelInput::Pick(Vec2 point) const {
  // What a handler has just hidden must not take the next event of the same frame.
  panel_.ResolveStyles();
  Element* picked = detail::Pick(panel_.Root(), point);
  return picked ? picked->shared_from_this() : nullptr;
}

void PanelInput::PickEach(std::span<const Vec2> points, std::span<Ref<>> picked) const {
  panel_.ResolveStyles();
  const Scratch<std::vector<Element*>> found;
  found->assign(points.size(), nullptr);
  detail::PickEach(panel_.Root(), points, *found);
  for (std::size_t k = 0; k < points.size() && k < picked.size(); ++k)
    picked[k] = (*found)[k] ? (*found)[k]->shared_from_this() : nullptr;
}

Ref<> PanelInput::Focused() const {
  const Ref<> focused = ProcessState::Get<detail::Focus>().Holder();
  // The holder may sit in another panel, which counts as no focus here.
  return focused && focused->Panel() == &panel_ ? focused : nullptr;
}

void PanelInput::ClickAt(Vec2 point) {
  ProcessState::Get<detail::Pointers>().ClickAt(panel_, point);
}

void PanelInput::Forget(Element& element) {
  if (auto* pointers = ProcessState::Find<detail::Pointers>()) pointers->Forget(element);
  if (auto* focus = ProcessState::Find<detail::Focus>()) focus->Forget(element);
}

Ref<> PickOnScreen(Vec2 screenPoint) {
  const Scratch<std::vector<Panel*>> panels;
  Panel::ListAll(*panels);
  // ListAll puts the lowest first, while the first hit must be the topmost. Among equal sort
  // orders the newest panel is therefore asked first.
  std::ranges::reverse(*panels);
  for (Panel* panel : *panels) {
    if (!detail::IsListening(panel->Root())) continue;
    if (Ref<> picked = panel->Input().Pick(panel->FromScreen(screenPoint))) return picked;
  }
  return nullptr;
}

}  // namespace quennath::ui
