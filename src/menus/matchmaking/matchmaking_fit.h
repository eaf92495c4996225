#pragma once

#include <array>
#include <span>
#include <string_view>
#include <vector>

namespace quennath::ui {
class Element;
class Label;
}  // namespace quennath::ui

namespace quennath::menus {

/// How the matchmaking screen fits its words to the room they get: the Recent and Live tabs close
/// up their letters and padding level by level, a format segment closes up or wraps its word, the
/// live count stays a pill, and the two foot rows share the height of the taller.
///
/// The decisions are plain functions of measured widths; the element forms measure the tree as
/// laid out and set only classes and style values, each only when it differs. Everything stops
/// without a change while a width or a height is not a positive number. Static; main thread.
class MatchmakingFit {
 public:
  /// The letter spacing of each tab level, with the padding on each side of a tab at that level.
  static constexpr std::array<float, 3> TabSpacing{19.3F, 8.6F, 0};
  /// The tight level's padding; the style sheet's `.mm-tabs--tight` tabs carry the same.
  static constexpr float TightTabPadding = 4;
  static constexpr std::array<float, 3> TabPadding{8, TightTabPadding, 2};
  static constexpr float SegmentSpacing = 15;
  static constexpr float CloseSegmentSpacing = 4.3F;
  /// The share of the font size that one unit of letter spacing adds to each character.
  static constexpr float CinzelSpacing = 0.0085F;
  /// Rounding that a layout on whole pixels may leave.
  static constexpr float Slack = 0.5F;

  static constexpr std::string_view TabClass = "mm-tab";
  static constexpr std::string_view TightTabsClass = "mm-tabs--tight";
  static constexpr std::string_view TighterTabsClass = "mm-tabs--tighter";
  static constexpr std::string_view UnevenTabsClass = "mm-tabs--uneven";
  static constexpr std::string_view WrapTabsClass = "mm-tabs--wrap";
  static constexpr std::string_view CloseSegmentClass = "mm-seg--close";
  static constexpr std::string_view WrapSegmentClass = "mm-seg--wrap";

  /// Where the tabs settle: the level, and at the last level whether one tab overruns its equal
  /// share while all of them still fit the row (uneven) or do not (wrap).
  struct TabFit {
    int Level = 0;
    bool Uneven = false;
    bool Wrap = false;
    bool operator==(const TabFit&) const = default;
  };
  /// `widths` holds each measured tab's width at the three levels; `row` is what the row leaves
  /// them.
  static TabFit Tabs(float row, std::span<const std::array<float, 3>> widths);

  struct SegmentFit {
    bool Close = false;
    bool Wrap = false;
    bool operator==(const SegmentFit&) const = default;
  };
  /// `base` is the word's width without letter spacing, `units` its font size times its length.
  static SegmentFit Segment(float room, float base, float units);

  // Measures of the tree.

  /// The text's own width, with the label's padding and margins.
  static float Natural(const ui::Label& label);
  /// What `spacing` adds to the label's text.
  static float Spaced(const ui::Label& label, float spacing);
  /// What the tab's other children take beside its label.
  static float Beside(const ui::Element& tab, const ui::Label& label);
  /// The height the foot row's content asks for; 0 while it is not displayed.
  static float Content(const ui::Element& foot);

  // Fitting the tree.

  /// Sets the four tab classes on `row` from its tabs, once `Pill` has shaped `count`.
  static void Fit(ui::Element& row, ui::Label* count);
  /// A pill as wide as it is tall at least, with round ends.
  static void Pill(ui::Label& count);
  static void FitSegment(ui::Element& segment);
  /// Gives both rows the height of the taller content.
  static void LevelFeet(ui::Element& region, ui::Element& tip);
};

}  // namespace quennath::menus
