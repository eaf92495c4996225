#pragma once

#include <string_view>

#include "core/signal.h"
#include "platform/ui/element.h"

namespace quennath::ui {

enum class Axis { Horizontal, Vertical };
enum class ScrollerVisibility { WhenNeeded, Always, Never };

/// The bar beside a scroll view. Its thumb can be dragged, and a press on the track brings the
/// thumb there.
///
/// It has the class "scroller--vertical" or "scroller--horizontal", and a part "scroller__thumb".
class Scroller : public Element {
 public:
  static constexpr std::string_view kType = "Scroller";

  explicit Scroller(Axis axis);

  std::string_view Type() const override { return kType; }

  void SetVisibility(ScrollerVisibility visibility);
  /// For its scroll view: `seen` of the content is in view at `offset`, which runs up to `range`.
  void Show(float offset, float range, float seen);
  /// The player has asked for this offset.
  Signal<float>& Dragged() { return dragged_; }

 private:
  void Arrange();
  void Grab(PointerDownEvent& press);
  void DragTo(float place);
  float ThumbLength() const;
  float Travel() const;
  float ThumbStart() const;

  int axis_;
  ScrollerVisibility visibility_ = ScrollerVisibility::WhenNeeded;
  float offset_ = 0;
  float range_ = 0;
  float seen_ = 0;
  /// Where along the thumb the pointer holds it.
  float grip_ = 0;
  Ref<> thumb_;
  Signal<float> dragged_;
};

}  // namespace quennath::ui
