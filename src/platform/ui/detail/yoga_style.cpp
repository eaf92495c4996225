/*
 * Copies the layout part of a computed style into a Yoga node. `WriteYogaStyle` sets the position
 * type and overflow itself, then hands over to `WriteSize`, `WriteFlex` and, once per side,
 * `WriteEdge`. Lengths go through `WriteLength`, which chooses between Yoga's point and percent
 * setters, and enumerations through `Pick`, which looks them up in the tables. Every property is
 * written on each call, so a node that is used again keeps nothing from its former style.
 */
#include "platform/ui/detail/yoga_style.h"

#include <array>
#include <cstddef>

namespace quennath::ui::detail {
namespace {

// In the order of our enumerations' members.
constexpr std::array kDirections{YGFlexDirectionColumn, YGFlexDirectionColumnReverse,
                                 YGFlexDirectionRow, YGFlexDirectionRowReverse};
constexpr std::array kWraps{YGWrapNoWrap, YGWrapWrap, YGWrapWrapReverse};
// One table serves `align-items`, `align-self` and `align-content`, so all three must use the same
// member order.
constexpr std::array kAligns{YGAlignAuto,    YGAlignFlexStart, YGAlignCenter,      YGAlignFlexEnd,
                             YGAlignStretch, YGAlignBaseline,  YGAlignSpaceBetween};
constexpr std::array kJustifies{YGJustifyFlexStart,    YGJustifyCenter,      YGJustifyFlexEnd,
                                YGJustifySpaceBetween, YGJustifySpaceAround, YGJustifySpaceEvenly};

// The member's number is the index, with no bounds check: a member added to an enumeration needs
// its entry here at the same position.
auto Pick(const auto& table, auto member) { return table[static_cast<std::size_t>(member)]; }

/// The keyword is written as an undefined length, which means the same except in a margin.
void WriteLength(Length length, auto setPoints, auto setPercent, auto... where) {
  // The number is passed on unscaled. A width of 50 in percent becomes
  // `YGNodeStyleSetWidthPercent(node, 50)`, while 50 points becomes `YGNodeStyleSetWidth(node,
  // 50)`. `where` holds the leading arguments: the node, and for some setters an edge or gutter
  // too.
  if (length.In == Length::Unit::Percent) {
    setPercent(where..., length.Value);
  } else {
    setPoints(where..., length.IsPoints() ? length.Value : YGUndefined);
  }
}

void WriteEdge(YGNodeRef node, YGEdge edge, Length inset, Length margin, float border,
               Length padding) {
  WriteLength(inset, YGNodeStyleSetPosition, YGNodeStyleSetPositionPercent, node, edge);
  // An `auto` margin takes up free space, whereas an undefined one counts as zero, so the keyword
  // needs its own setter.
  if (margin.IsKeyword()) {
    YGNodeStyleSetMarginAuto(node, edge);
  } else {
    WriteLength(margin, YGNodeStyleSetMargin, YGNodeStyleSetMarginPercent, node, edge);
  }
  YGNodeStyleSetBorder(node, edge, border);
  WriteLength(padding, YGNodeStyleSetPadding, YGNodeStyleSetPaddingPercent, node, edge);
}

void WriteSize(YGNodeRef node, const ComputedStyle& style) {
  WriteLength(style.Width, YGNodeStyleSetWidth, YGNodeStyleSetWidthPercent, node);
  WriteLength(style.Height, YGNodeStyleSetHeight, YGNodeStyleSetHeightPercent, node);
  WriteLength(style.MinWidth, YGNodeStyleSetMinWidth, YGNodeStyleSetMinWidthPercent, node);
  WriteLength(style.MinHeight, YGNodeStyleSetMinHeight, YGNodeStyleSetMinHeightPercent, node);
  WriteLength(style.MaxWidth, YGNodeStyleSetMaxWidth, YGNodeStyleSetMaxWidthPercent, node);
  WriteLength(style.MaxHeight, YGNodeStyleSetMaxHeight, YGNodeStyleSetMaxHeightPercent, node);
  // Zero, a negative number or NaN fails the test and leaves the ratio unset.
  YGNodeStyleSetAspectRatio(node, style.AspectRatio > 0 ? style.AspectRatio : YGUndefined);
}

void WriteFlex(YGNodeRef node, const ComputedStyle& style) {
  YGNodeStyleSetFlexDirection(node, Pick(kDirections, style.FlexDirection));
  YGNodeStyleSetFlexWrap(node, Pick(kWraps, style.FlexWrap));
  YGNodeStyleSetFlexGrow(node, style.FlexGrow);
  YGNodeStyleSetFlexShrink(node, style.FlexShrink);
  WriteLength(style.FlexBasis, YGNodeStyleSetFlexBasis, YGNodeStyleSetFlexBasisPercent, node);
  YGNodeStyleSetAlignItems(node, Pick(kAligns, style.AlignItems));
  YGNodeStyleSetAlignSelf(node, Pick(kAligns, style.AlignSelf));
  YGNodeStyleSetAlignContent(node, Pick(kAligns, style.AlignContent));
  YGNodeStyleSetJustifyContent(node, Pick(kJustifies, style.JustifyContent));
  // Both gaps share one pair of setters and differ only in the gutter: `YGGutterRow` is the space
  // between rows, `YGGutterColumn` that between columns.
  WriteLength(style.RowGap, YGNodeStyleSetGap, YGNodeStyleSetGapPercent, node, YGGutterRow);
  WriteLength(style.ColumnGap, YGNodeStyleSetGap, YGNodeStyleSetGapPercent, node, YGGutterColumn);
}

}  // namespace

void WriteYogaStyle(YGNodeRef node, const ComputedStyle& style) {
  YGNodeStyleSetPositionType(
      node, style.Position == Position::Absolute ? YGPositionTypeAbsolute : YGPositionTypeRelative);
  // Layout is told only of scrolling; any other overflow is laid out as visible.
  YGNodeStyleSetOverflow(node,
                         style.Overflow == Overflow::Scroll ? YGOverflowScroll : YGOverflowVisible);
  WriteSize(node, style);
  WriteFlex(node, style);
  WriteEdge(node, YGEdgeTop, style.Top, style.MarginTop, style.BorderTopWidth, style.PaddingTop);
  WriteEdge(node, YGEdgeRight, style.Right, style.MarginRight, style.BorderRightWidth,
            style.PaddingRight);
  WriteEdge(node, YGEdgeBottom, style.Bottom, style.MarginBottom, style.BorderBottomWidth,
            style.PaddingBottom);
  WriteEdge(node, YGEdgeLeft, style.Left, style.MarginLeft, style.BorderLeftWidth,
            style.PaddingLeft);
}

}  // namespace quennath::ui::detail
