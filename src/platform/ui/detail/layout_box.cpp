#include "platform/ui/detail/layout_box.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include <yoga/Yoga.h>

#include "core/log.h"
#include "platform/ui/detail/element_style.h"
#include "platform/ui/detail/yoga_style.h"

namespace quennath::ui::detail {
namespace {

/// Edges this close, in units, are meant to coincide.
constexpr float kTouching = 0.01f;

/// Yoga's own rounding is off: it feeds rounded sizes back into later layouts, and makes a size
/// depend on where every ancestor stands.
YGConfigConstRef UnroundedConfig() {
  static const YGConfigConstRef config = [] {
    const YGConfigRef made = YGConfigNew();
    YGConfigSetPointScaleFactor(made, 0);
    return made;
  }();
  return config;
}

Element& OwnerOf(YGNodeConstRef node) { return *static_cast<Element*>(YGNodeGetContext(node)); }

float RoomOf(float extent, YGMeasureMode mode) {
  return mode == YGMeasureModeUndefined ? std::numeric_limits<float>::infinity() : extent;
}

Edges ReadEdges(YGNodeConstRef node, float (*read)(YGNodeConstRef, YGEdge)) {
  return {read(node, YGEdgeTop), read(node, YGEdgeRight), read(node, YGEdgeBottom),
          read(node, YGEdgeLeft)};
}

/// A node counts as newly laid out even when its cached layout was taken. Its children do not.
bool ChildrenWereLaidOut(YGNodeRef node) {
  return YGNodeGetChildCount(node) > 0 && YGNodeGetHasNewLayout(YGNodeGetChild(node, 0));
}

/// Whether its size along `axis` is whatever its two insets leave.
bool SpansInsets(const ComputedStyle& style, int axis) {
  if (style.Position != Position::Absolute) return false;
  return axis == 0
             ? style.Width.IsKeyword() && !style.Left.IsKeyword() && !style.Right.IsKeyword()
             : style.Height.IsKeyword() && !style.Top.IsKeyword() && !style.Bottom.IsKeyword();
}

}  // namespace

void LayoutBox::FreeNode::operator()(YGNode* node) const { YGNodeFree(node); }

LayoutBox::LayoutBox(Element& owner)
    : owner_(owner), node_(YGNodeNewWithConfig(UnroundedConfig())) {
  YGNodeSetContext(node_.get(), &owner);
  Apply(*InitialStyle().Style);
}

void LayoutBox::Apply(const ComputedStyle& style) { WriteYogaStyle(node_.get(), style); }

void LayoutBox::MeasureOwner() {
  measuresOwner_ = true;
  ChooseMeasuring();
  Remeasure();
}

void LayoutBox::Remeasure() {
  if (YGNodeHasMeasureFunc(node_.get())) YGNodeMarkDirty(node_.get());
}

void LayoutBox::ChooseMeasuring() {
  if (!measuresOwner_ || YGNodeGetChildCount(node_.get()) > 0) return;
  YGNodeSetMeasureFunc(node_.get(), [](YGNodeConstRef node, float width, YGMeasureMode widthMode,
                                       float height, YGMeasureMode heightMode) {
    const Vec2 room{RoomOf(width, widthMode), RoomOf(height, heightMode)};
    Vec2 size{0};
    log::Contain("Measuring an element", [&] { size = OwnerOf(node).Measure(room); });
    return YGSize{std::min(size.x, room.x), std::min(size.y, room.y)};
  });
  YGNodeSetBaselineFunc(node_.get(), [](YGNodeConstRef node, float width, float height) {
    const Edges border = ReadEdges(node, YGNodeLayoutGetBorder);
    const Edges padding = ReadEdges(node, YGNodeLayoutGetPadding);
    const Vec2 content{width - border.Left - border.Right - padding.Left - padding.Right,
                       height - border.Top - border.Bottom - padding.Top - padding.Bottom};
    return border.Top + padding.Top + OwnerOf(node).Baseline(content);
  });
}

void LayoutBox::Enter() {
  if (Element* parent = owner_.Parent()) parent->Box().childrenWaiting_ = true;
  owner_.Recompose();
}

void LayoutBox::Leave() {
  const YGNodeRef parent = YGNodeGetOwner(node_.get());
  if (!parent) return;
  YGNodeRemoveChild(parent, node_.get());
  OwnerOf(parent).Box().ChooseMeasuring();
  OwnerOf(parent).Recompose();
}

void LayoutBox::SeatChildren() {
  if (!std::exchange(childrenWaiting_, false)) return;
  std::size_t index = 0;
  for (const Ref<>& child : owner_.Children()) {
    if (!child->Styling().IsDisplayed) continue;
    const YGNodeRef node = child->Box().node_.get();
    if (!YGNodeGetOwner(node)) {
      YGNodeSetMeasureFunc(node_.get(), nullptr);
      YGNodeSetBaselineFunc(node_.get(), nullptr);
      YGNodeInsertChild(node_.get(), node, index);
    }
    ++index;
  }
}

void LayoutBox::Collapse() {
  collapsed_ = true;
  bounds_ = {};
  exactSize_ = Vec2{0};
}

bool LayoutBox::NeedsLayout() const { return YGNodeIsDirty(node_.get()) || collapsed_; }

void LayoutBox::LayOut(Vec2 size, const Pass& pass) {
  YGNodeCalculateLayout(node_.get(), size.x, size.y, YGDirectionLTR);
  Read(nullptr, pass);
}

Rect LayoutBox::ContentRect() const {
  return Rect::Between(NearInset(), glm::max(bounds_.Size() - FarInset(), NearInset()));
}

Vec2 LayoutBox::NearInset() const {
  return {border_.Left + padding_.Left, border_.Top + padding_.Top};
}

Vec2 LayoutBox::FarInset() const {
  return {border_.Right + padding_.Right, border_.Bottom + padding_.Bottom};
}

void LayoutBox::Read(const LayoutBox* parent, const Pass& pass) {
  const YGNodeRef node = node_.get();
  const Rect exact{YGNodeLayoutGetLeft(node), YGNodeLayoutGetTop(node), YGNodeLayoutGetWidth(node),
                   YGNodeLayoutGetHeight(node)};
  const Rect old = std::exchange(bounds_, Snapped(exact, parent, pass.PixelsPerUnit));
  if (old != bounds_) {
    pass.Events.PostGeometry(owner_, old, bounds_);
    owner_.Recompose();
  }

  const bool resized = old.Size() != bounds_.Size() || exactSize_ != exact.Size();
  const bool wasCollapsed = std::exchange(collapsed_, false);
  if (!YGNodeGetHasNewLayout(node) && !resized && !wasCollapsed && !pass.GridChanged) return;
  YGNodeSetHasNewLayout(node, false);

  exactSize_ = exact.Size();
  margin_ = ReadEdges(node, YGNodeLayoutGetMargin);
  const Edges oldBorder = std::exchange(border_, ReadEdges(node, YGNodeLayoutGetBorder));
  const Edges oldPadding = std::exchange(padding_, ReadEdges(node, YGNodeLayoutGetPadding));
  const bool reshaped = resized || oldBorder != border_ || oldPadding != padding_;
  if (reshaped) owner_.Repaint();

  if (!reshaped && !wasCollapsed && !pass.GridChanged && !ChildrenWereLaidOut(node)) return;
  for (const Ref<>& child : owner_.Children())
    if (child->Styling().IsDisplayed) child->Box().Read(this, pass);
}

// Edges are rounded from the parent's corner, which is itself on the grid: neighbours that touch
// still touch, and nothing shifts inside an element that moves.
Rect LayoutBox::Snapped(const Rect& exact, const LayoutBox* parent, float pixelsPerUnit) const {
  // The nudge keeps two edges that meet on a half pixel from being rounded apart.
  const auto snap = [=](float units) {
    return std::floor(units * pixelsPerUnit + 0.502f) / pixelsPerUnit;
  };
  const bool floats = owner_.Resolved().Position == Position::Absolute;

  Vec2 corner{0};
  Vec2 size{0};
  for (int axis = 0; axis < 2; ++axis) {
    const float start = exact.Min()[axis];
    const float extent = exact.Size()[axis];
    corner[axis] = snap(start);
    size[axis] = floats ? snap(extent) : snap(snap(start + extent) - corner[axis]);
    if (!parent) continue;

    // What ends at its parent's far edge or padding, or at an inset from that edge, still does,
    // whichever way the parent was rounded.
    const float rest = parent->exactSize_[axis] - (start + extent);
    const float border = axis == 0 ? parent->border_.Right : parent->border_.Bottom;
    if (std::abs(rest - parent->FarInset()[axis]) < kTouching ||
        std::abs(rest - border) < kTouching || SpansInsets(owner_.Resolved(), axis))
      size[axis] = snap(parent->bounds_.Size()[axis] - snap(rest) - corner[axis]);
  }

  // A hairline is never rounded away, and nothing is made out of an empty box.
  for (int axis = 0; axis < 2; ++axis)
    size[axis] = exact.Size()[axis] > kTouching ? std::max(size[axis], 1 / pixelsPerUnit) : 0;
  return {corner.x, corner.y, size.x, size.y};
}

}  // namespace quennath::ui::detail
