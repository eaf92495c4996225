/*
 * Checks how matchmaking tabs, segment words and the two foot rows adapt to the space they get.
 * The first two tests give plain numbers to the pure rules, with values on both sides of a
 * half-unit tolerance. The others build element trees in a styled panel and read back the classes
 * and inline styles that fitting leaves there. Where a test changes the row's width, it updates
 * the panel before fitting again.
 */
#include "menus/matchmaking/matchmaking_fit.h"

#include <array>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/styled_panel.h"
#include "platform/ui/text_element.h"

namespace quennath::menus {
namespace {

using Widths = std::vector<std::array<float, 3>>;
using Fit = MatchmakingFit::TabFit;

// Widths holds one entry for a tab, with its width at three levels, widest first. A share is the
// row divided by the number of tabs: 160 over two tabs gives 80, so 100 fails at level 0 while 80
// and 70 pass at level 1. When level 2 fails too, the sum decides: 70 + 40 = 110 stays within 120
// and sets the second member of the result, but exceeds 100 and sets the third.
TEST(MatchmakingTabFit, TakesTheFirstLevelAtWhichEveryTabFitsItsShare) {
  struct Case {
    const char* what;
    float row;
    Widths widths;
    Fit fit;
  };
  const Case cases[] = {
      {"wide enough at the first level", 300, {{100, 80, 60}, {90, 70, 50}}, {0, false, false}},
      {"fits only closed up once", 160, {{100, 80, 60}, {90, 70, 50}}, {1, false, false}},
      {"fits only at the last level", 120, {{100, 80, 60}, {90, 70, 50}}, {2, false, false}},
      {"one over its share, all within the row",
       120,
       {{100, 90, 70}, {60, 50, 40}},
       {2, true, false}},
      {"the sum within half a unit", 109.5F, {{100, 90, 70}, {60, 50, 40}}, {2, true, false}},
      {"not even together", 100, {{100, 90, 70}, {60, 50, 40}}, {2, false, true}},
      {"half a unit over the share still fits",
       160,
       {{80.5F, 70, 60}, {80, 70, 60}},
       {0, false, false}},
      {"more than half a unit over does not",
       160,
       {{80.6F, 70, 60}, {80, 70, 60}},
       {1, false, false}},
  };
  for (const Case& c : cases) EXPECT_EQ(MatchmakingFit::Tabs(c.row, c.widths), c.fit) << c.what;
}

// The results agree with 60 as the bare width and half a unit of tolerance. Full spacing needs
// 70.71, so 70.3 still passes and 65 closes up. Closed up, the word needs 63.07, so 62.6 passes
// and 60 has to wrap as well.
TEST(MatchmakingSegmentFit, ClosesUpThenWraps) {
  // A word of 6 characters at 14 units: spacing 15 adds 10.71, spacing 4.3 adds 3.07.
  struct Case {
    float room;
    MatchmakingFit::SegmentFit fit;
  };
  for (const Case& c :
       {Case{100, {false, false}}, Case{70.3F, {false, false}}, Case{65, {true, false}},
        Case{62.6F, {true, false}}, Case{60, {true, true}}})
    EXPECT_EQ(MatchmakingFit::Segment(c.room, 60, 14 * 6), c.fit) << c.room;
}

class MatchmakingFitOnATree : public ui::StyledPanel {
 protected:
  static constexpr std::string_view Tabs = R"(
    <Element name="row" style="flex-direction: row; width: 600px">
      <Element name="recent" class="mm-tab"><Label name="label" text="RECENT"/></Element>
      <Element name="live" class="mm-tab"><Label name="label" text="LIVE"/>
        <Label name="count" text="3" style="height: 18px"/></Element>
    </Element>)";

  bool Classed(const ui::Element& row, std::string_view which) { return row.HasClass(which); }
};

TEST_F(MatchmakingFitOnATree, RoomyTabsKeepTheirSpacingAndCrampedOnesCloseUpAndWrap) {
  Show("", Tabs);
  ui::Element& row = Named("row");
  MatchmakingFit::Fit(row, &Named<ui::Label>("count"));
  for (auto which : {MatchmakingFit::TightTabsClass, MatchmakingFit::TighterTabsClass,
                     MatchmakingFit::UnevenTabsClass, MatchmakingFit::WrapTabsClass})
    EXPECT_FALSE(Classed(row, which)) << which;
  // A least width equal to the count's height of 18, with a radius of half that, makes a narrow
  // count round.
  EXPECT_EQ(Named("count").Style().Get(ui::style::MinWidth), ui::Length(18));
  EXPECT_EQ(Named("count").Style().Get(ui::style::BorderBottomRightRadius), ui::Length(9));

  // Two tabs now share 20 units, too little even together at the last level. Fitting reads
  // measured sizes, so the update comes first.
  row.Style().Set(ui::style::Width, 20);
  panel.Update();
  MatchmakingFit::Fit(row, nullptr);
  EXPECT_TRUE(Classed(row, MatchmakingFit::TighterTabsClass));
  EXPECT_TRUE(Classed(row, MatchmakingFit::WrapTabsClass));
  EXPECT_FALSE(Classed(row, MatchmakingFit::TightTabsClass));
}

TEST_F(MatchmakingFitOnATree, ARowWithoutWidthOrWithoutTabsChangesNoClass) {
  Show("", R"(<Element name="row" style="display: none"><Element class="mm-tab">
                <Label name="label" text="RECENT"/></Element></Element>
              <Element name="plain" style="width: 10px; flex-direction: row">
                <Element style="width: 40px"/><Label name="label" text="RECENT"/></Element>)");
  for (auto name : {"row", "plain"}) {
    ui::Element& row = Named(name);
    // The class is put on beforehand to tell a row left alone from one whose classes were cleared.
    // The first row isn't displayed and so has no width; the second overflows its 10 units but
    // holds no tab.
    row.AddClass(MatchmakingFit::TightTabsClass);
    MatchmakingFit::Fit(row, nullptr);
    EXPECT_TRUE(Classed(row, MatchmakingFit::TightTabsClass)) << name;
    EXPECT_FALSE(Classed(row, MatchmakingFit::WrapTabsClass)) << name;
  }
}

TEST_F(MatchmakingFitOnATree, TheFootRowsShareTheTallerContent) {
  Show("", R"(<Element name="region" style="flex-direction: row; padding: 0">
                <Element style="height: 40px"/><Element style="height: 30px"/></Element>
              <Element name="tip"><Element style="height: 20px; margin-top: 6px"/>
                <Element style="height: 30px"/></Element>)");
  ui::Element& region = Named("region");
  ui::Element& tip = Named("tip");
  // A row is as high as its tallest child, here 40, while a column adds up children and margins: 6
  // + 20 + 30 = 56.
  EXPECT_EQ(MatchmakingFit::Content(region), 40);
  EXPECT_EQ(MatchmakingFit::Content(tip), 56);
  MatchmakingFit::LevelFeet(region, tip);
  EXPECT_EQ(region.Style().Get(ui::style::MinHeight), ui::Length(56));
  EXPECT_EQ(tip.Style().Get(ui::style::MinHeight), ui::Length(56));

  panel.Update();
  // Levelling again with unchanged content must leave the region's subtree untouched, so that a
  // repeated call asks for no new layout.
  const unsigned revision = region.SubtreeRevision();
  MatchmakingFit::LevelFeet(region, tip);
  panel.Update();
  EXPECT_EQ(region.SubtreeRevision(), revision);

  // Levelling hidden feet keeps the height found while they were shown, rather than shrinking it
  // to nothing.
  region.SetShown(false);
  tip.SetShown(false);
  MatchmakingFit::LevelFeet(region, tip);
  EXPECT_EQ(tip.Style().Get(ui::style::MinHeight), ui::Length(56));
}

TEST_F(MatchmakingFitOnATree, AFootUpToAPixelAboveItsContentKeepsItsHeight) {
  // A least height moves what the foot holds, which can then measure a pixel shorter; the feet
  // must settle rather than be laid out again in every frame.
  Show("", R"(<Element name="region"><Element style="height: 40px"/></Element>
              <Element name="tip"><Element style="height: 56px"/></Element>)");
  ui::Element& region = Named("region");
  ui::Element& tip = Named("tip");
  const float pixel = 1 / panel.PixelsPerUnit();
  // At 0.6 of a pixel above its content of 56 the tip keeps its value, while the region, which had
  // none, gets 56 itself. The tolerance works upwards: 2 pixels above is reset, and so is 0.6 of a
  // pixel below.
  tip.Style().Set(ui::style::MinHeight, 56 + pixel * 0.6F);
  MatchmakingFit::LevelFeet(region, tip);
  EXPECT_EQ(tip.Style().Get(ui::style::MinHeight), ui::Length(56 + pixel * 0.6F));
  EXPECT_EQ(region.Style().Get(ui::style::MinHeight), ui::Length(56));

  tip.Style().Set(ui::style::MinHeight, 56 + pixel * 2);
  MatchmakingFit::LevelFeet(region, tip);
  EXPECT_EQ(tip.Style().Get(ui::style::MinHeight), ui::Length(56)) << "more than a pixel is wrong";
  tip.Style().Set(ui::style::MinHeight, 56 - pixel * 0.6F);
  MatchmakingFit::LevelFeet(region, tip);
  EXPECT_EQ(tip.Style().Get(ui::style::MinHeight), ui::Length(56)) << "below the content is wrong";
}

}  // namespace
}  // namespace quennath::menus
