#pragma once

#include <memory>

#include "platform/math/geometry.h"
#include "platform/ui/detail/event_queue.h"
#include "platform/ui/element.h"

struct YGNode;

namespace quennath::ui::detail {

/// An element's node in the flex layout, and where that last put it.
///
/// Only displayed elements are in the layout tree, so a hidden screen costs a layout nothing.
class LayoutBox {
 public:
  struct Pass {
    float PixelsPerUnit;
    /// `PixelsPerUnit` is new, so everything has to be rounded again.
    bool GridChanged;
    EventQueue& Events;
  };

  explicit LayoutBox(Element& owner);

  void Apply(const ComputedStyle& style);
  void MeasureOwner();
  void Remeasure();

  /// Asks for a place in the parent's layout, which its `SeatChildren` gives.
  void Enter();
  void Leave();
  void SeatChildren();
  /// It is no longer displayed.
  void Collapse();

  /// For a panel's root: whether anything in its tree has changed since `LayOut`.
  bool NeedsLayout() const;
  void LayOut(Vec2 size, const Pass& pass);

  /// On whole pixels.
  const Rect& Bounds() const { return bounds_; }
  const Edges& Padding() const { return padding_; }
  const Edges& Margin() const { return margin_; }
  Rect ContentRect() const;
  /// As laid out, before rounding. Text is broken in this, so rounding can never wrap it.
  Vec2 ExactContentSize() const { return exactSize_ - NearInset() - FarInset(); }

 private:
  struct FreeNode {
    void operator()(YGNode* node) const;
  };

  /// Border and padding: left and top, and right and bottom.
  Vec2 NearInset() const;
  Vec2 FarInset() const;
  void ChooseMeasuring();
  void Read(const LayoutBox* parent, const Pass& pass);
  Rect Snapped(const Rect& exact, const LayoutBox* parent, float pixelsPerUnit) const;

  Element& owner_;
  std::unique_ptr<YGNode, FreeNode> node_;
  bool measuresOwner_ = false;
  bool childrenWaiting_ = false;
  bool collapsed_ = false;
  Rect bounds_{kNotANumber, kNotANumber, kNotANumber, kNotANumber};
  Vec2 exactSize_{kNotANumber};
  Edges border_;
  Edges padding_;
  Edges margin_;
};

}  // namespace quennath::ui::detail
