/*
 * Tests the plate that covers the screen between two scenes, from its hidden start through the
 * entrance, the rest and the exit. Enter and Leave ask for a stage and Advance moves it on by the
 * seconds given, so the tests set the clock themselves. They read the styles the plate writes on
 * its elements; at rest it writes none and the document's own looks return. Further tests cover
 * the names and portraits, the set-up errors and the easing curve.
 */
#include "presentation/motion/crossing_plate.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/errors.h"
#include "platform/ui/layout_document.h"
#include "platform/ui/panel.h"
#include "presentation/motion/rank_badges.h"
#include "presentation/services/pictures.h"

namespace quennath::presentation {
namespace {

using Stage = CrossingPlate::Stage;

class Plate : public testing::Test {
 protected:
  ui::Element& Part(std::string_view name) { return *plate.Root()->Require(name, "plate"); }
  ui::Element& Of(std::string_view side, std::string_view part) {
    return *Part(side).Require(part, "plate");
  }
  // Gives -1 when the plate has set no opacity, so an unset style cannot pass for 0.
  float Opacity() { return plate.Root()->Style().Get(ui::style::Opacity).value_or(-1); }

  ui::Panel panel{{.Mode = ui::ScaleMode::ConstantPixels}};
  CrossingPlate plate{&panel.Root(), ui::LayoutDocument::Load(CrossingPlate::Document)};
};

TEST_F(Plate, ItStartsAwayBareAndOutOfThePointersWay) {
  EXPECT_EQ(plate.Current(), Stage::Away);
  EXPECT_EQ(plate.Root()->Name(), "crossing");
  EXPECT_TRUE(plate.Root()->HasClass(CrossingPlate::BareClass));
  EXPECT_EQ(plate.Root()->Style().Get(ui::style::Display), ui::Display::None);
  EXPECT_EQ(plate.Root()->Picking(), ui::Picking::Ignore);
  EXPECT_EQ(plate.Root()->Parent(), &panel.Root());
  EXPECT_EQ(
      std::static_pointer_cast<ui::TextElement>(plate.Root()->Find("crossing-versus"))->Text(),
      "VS");
  // The game's wordmark stands over the plate.
  const auto logo = Part("crossing-logo").Style().Get(ui::style::BackgroundImage);
  ASSERT_TRUE(logo);
  EXPECT_EQ(*logo, Pictures::Resource("Menus/images/Simple Logo Alt"));
}

TEST_F(Plate, TheEntranceCoversAfterSixTenthsAndTheExitClearsAfterHalfASecond) {
  plate.Enter();
  EXPECT_EQ(plate.Current(), Stage::Entering);
  EXPECT_EQ(plate.Root()->Picking(), ui::Picking::Position);
  EXPECT_FLOAT_EQ(Opacity(), 0);
  plate.Advance(0.3f);
  EXPECT_FALSE(plate.Covering());
  // Halfway through the entrance the plate is nearly opaque but does not count as covering yet.
  EXPECT_GT(Opacity(), 0.9f);
  plate.Advance(0.3f);
  EXPECT_TRUE(plate.Covering());
  // At rest the document's own looks show.
  EXPECT_EQ(plate.Root()->Style().Get(ui::style::Opacity), std::nullopt);
  EXPECT_EQ(Part("crossing-left").Style().Get(ui::style::Translate), std::nullopt);
  plate.Leave();
  EXPECT_EQ(plate.Current(), Stage::Leaving);
  // A negative step is taken as no time at all, so the stage cannot run backwards.
  plate.Advance(-1);
  EXPECT_EQ(plate.Elapsed(), 0);
  plate.Advance(0.49f);
  EXPECT_FALSE(plate.Gone());
  // 0.49 + 0.01 completes the half second of the exit.
  plate.Advance(0.01f);
  EXPECT_TRUE(plate.Gone());
  EXPECT_EQ(plate.Root()->Style().Get(ui::style::Display), ui::Display::None);
}

TEST_F(Plate, TheSidesSlideInFromOffTheScreenAndTheMarkLands) {
  plate.Enter();
  // Read before any Advance, so these are the poses at time zero: the sides 160 to the left and
  // right, the mark enlarged to 1.9 and the slash with no height.
  const auto left = Part("crossing-left").Style().Get(ui::style::Translate);
  ASSERT_TRUE(left);
  EXPECT_FLOAT_EQ(left->X.Value, -160);
  EXPECT_FLOAT_EQ(Part("crossing-right").Style().Get(ui::style::Translate)->X.Value, 160);
  EXPECT_EQ(Part("crossing-versus").Style().Get(ui::style::Scale), Vec2(1.9f));
  EXPECT_EQ(Part("crossing-slash").Style().Get(ui::style::Scale), Vec2(1, 0));
  // Stops just short of 0.6 on purpose: once the plate covers, the opacity is unset and value()
  // would throw.
  plate.Advance(0.59f);
  EXPECT_NEAR(Part("crossing-versus").Style().Get(ui::style::Opacity).value(), 1, 0.01);
}

TEST_F(Plate, ALeaveDuringTheEntranceWaitsUntilItCoversAndAnEnterCallsItOff) {
  plate.Enter();
  plate.Leave();
  EXPECT_EQ(plate.Current(), Stage::Entering);
  plate.Advance(0.6f);
  EXPECT_TRUE(plate.Covering());
  // The leave that was held back starts with this step and uses it, so 0.1 s of the exit has
  // already passed.
  plate.Advance(0.1f);
  EXPECT_EQ(plate.Current(), Stage::Leaving);
  EXPECT_FLOAT_EQ(plate.Elapsed(), 0.1f);

  CrossingPlate::Stage before = plate.Current();
  plate.Advance(1);
  EXPECT_NE(before, plate.Current());
  plate.Enter();
  plate.Leave();
  // Drops the leave that is waiting. The first 0.6 s below finishes the entrance, and without this
  // call the second would start the exit.
  plate.Enter();
  plate.Advance(0.6f);
  plate.Advance(0.6f);
  EXPECT_TRUE(plate.Covering());
  // Entering again while it covers changes nothing.
  plate.Enter();
  EXPECT_TRUE(plate.Covering());
}

TEST_F(Plate, ReducedMotionCoversAndClearsAtOnce) {
  // No Advance follows, so both changes must be complete when Enter and Leave return.
  plate.ReduceMotion = true;
  plate.Enter();
  EXPECT_TRUE(plate.Covering());
  EXPECT_EQ(plate.Root()->Style().Get(ui::style::Opacity), std::nullopt);
  plate.Leave();
  EXPECT_TRUE(plate.Gone());
}

TEST_F(Plate, SidesShowNamesRanksAndPortraitsFallingBackToTheSeats) {
  // The right side has no name, no rank and no pips, so it shows an empty text and hides its pips.
  plate.Fill("Ashwalker", wire::SeatBadge("Gold", 3, "p2-avatar"), std::nullopt,
             wire::SeatBadge(std::nullopt, 0, "../icons/sword"));
  EXPECT_FALSE(plate.Root()->HasClass(CrossingPlate::BareClass));
  EXPECT_EQ(static_cast<ui::TextElement&>(Of("crossing-left", "name")).Text(), "Ashwalker");
  EXPECT_EQ(static_cast<ui::TextElement&>(Of("crossing-right", "name")).Text(), "");
  // The rank "Gold" is put in lower case to form the class name.
  EXPECT_TRUE(Of("crossing-left", "ring").HasClass("rank-ring--gold"));
  EXPECT_TRUE(Of("crossing-left", "pips").IsShown());
  EXPECT_FALSE(Of("crossing-right", "pips").IsShown());
  const auto leftPortrait = Of("crossing-left", "avatar").Style().Get(ui::style::BackgroundImage);
  const auto rightPortrait = Of("crossing-right", "avatar").Style().Get(ui::style::BackgroundImage);
  ASSERT_TRUE(leftPortrait && rightPortrait);
  // The left asked for the far seat's picture by name; the right's name reached for another folder
  // and found nothing, so it wears its own seat's fallback.
  EXPECT_EQ(*leftPortrait, *rightPortrait);
  // Brings back the bare look that Fill had taken away.
  plate.Bare();
  EXPECT_TRUE(plate.Root()->HasClass(CrossingPlate::BareClass));
}

TEST(CrossingPlateParts, AMissingHostDocumentOrElementIsASetUpError) {
  ui::Element host;
  try {
    CrossingPlate plate(nullptr, ui::LayoutDocument::Load(CrossingPlate::Document));
    FAIL();
  } catch (const ArgumentError& error) {
    EXPECT_EQ(error.Parameter(), "host");
  }
  try {
    CrossingPlate plate(&host, nullptr);
    FAIL();
  } catch (const ArgumentError& error) {
    EXPECT_EQ(error.Parameter(), "document");
  }
  // The ground and the band are there, so the slash is the first part found missing. The error
  // gives the plate's usual document path, not the name passed to Parse.
  const auto partial = ui::LayoutDocument::Parse(
      R"(<Layout><Element name="crossing-ground"/><Element name="crossing-band"/></Layout>)",
      "partial.xml");
  try {
    CrossingPlate plate(&host, partial);
    FAIL();
  } catch (const InvalidOperationError& error) {
    EXPECT_STREQ(error.what(),
                 "components/CrossingPlate.xml names crossing-slash, and it is missing");
  }
}

TEST(CrossingPlateEasing, ItIsASmoothstepHeldToItsEnds) {
  EXPECT_EQ(CrossingPlate::Eased(-1), 0);
  EXPECT_EQ(CrossingPlate::Eased(0.5f), 0.5f);
  // Smoothstep is 3t² - 2t³, so 0.25 gives 0.1875 - 0.03125 = 0.15625. Inputs below 0 or above 1
  // are held to the ends.
  EXPECT_FLOAT_EQ(CrossingPlate::Eased(0.25f), 0.15625f);
  EXPECT_EQ(CrossingPlate::Eased(2), 1);
}

}  // namespace
}  // namespace quennath::presentation
