#pragma once

#include <span>

#include "platform/math/geometry.h"
#include "platform/ui/element.h"

namespace quennath::ui {

/// What the pointer and the keyboard mean to one panel. Main thread; owned by the panel.
///
/// There is one keyboard, so one element has the focus among all the panels.
class PanelInput {
 public:
  explicit PanelInput(Panel& panel) : panel_(panel) {}
  PanelInput(const PanelInput&) = delete;
  PanelInput& operator=(const PanelInput&) = delete;

  /// The topmost element that takes the pointer at `point`, disabled or not, as last laid out; null
  /// when there is none.
  Ref<> Pick(Vec2 point) const;
  /// `Pick` for each of many points, in one walk of the tree; `picked` is as long as `points`.
  void PickEach(std::span<const Vec2> points, std::span<Ref<>> picked) const;
  /// Null when the focus is elsewhere or nowhere.
  Ref<> Focused() const;
  /// A press and a release of the mouse's primary button at `point`, with all that follows from
  /// them except hovering.
  void ClickAt(Vec2 point);

  /// Takes the focus, presses and captures from `element` and everything beneath it, which is
  /// leaving the panel or has become hidden or disabled.
  void Forget(Element& element);

 private:
  Panel& panel_;
};

/// The topmost element of any panel on the window at `screenPoint`, in pixels from the bottom-left
/// corner. Null where the pointer reaches the scene.
Ref<> PickOnScreen(Vec2 screenPoint);

}  // namespace quennath::ui
