/*
 * Checks how GuideLook dims a screen around an optional hole, rings that hole and places a callout
 * near it. The fixture hands the look three callbacks that read its quiet, showing and cut
 * members, so a test changes a member and then calls Place, Restart or a layout pass to make the
 * look react. Results are read mostly from inline styles, which are what the look writes. Showing
 * must be set before a restart, and on the touch layout two ticks must follow before the callout
 * is revealed. The GuidePlaces tests call the static geometry functions with no panel at all, and
 * GuideParts covers the built tree, the argument checks and the buttons.
 */
#include "presentation/motion/guide_look.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>

#include "core/clock.h"
#include "core/errors.h"
#include "platform/ui/panel.h"
#include "platform/ui/scheduler.h"
#include "platform/ui/style_sheet.h"

namespace quennath::presentation {
namespace {

constexpr Rect kScreen{0, 0, 1000, 600};
constexpr Vec2 kSheet{400, 150};

// Reads the inline style, not the resolved layout, so a test sees what the look itself wrote. A
// property with no inline value comes back as kNotANumber rather than 0, which keeps an unplaced
// element from passing for one placed at the origin.
Rect InlineRect(const ui::Element& element) {
  const auto get = [&](ui::Property<ui::Length> property) {
    const std::optional<ui::Length> length = element.Style().Get(property);
    return length ? length->Value : kNotANumber;
  };
  return {get(ui::style::Left), get(ui::style::Top), get(ui::style::Width), get(ui::style::Height)};
}

void ExpectAt(Vec2 at, Vec2 expected) {
  EXPECT_FLOAT_EQ(at.x, expected.x);
  EXPECT_FLOAT_EQ(at.y, expected.y);
}

/// A guide over a screen of 1000 by 600 units whose callout is 400 by 150.
class Guide : public testing::Test {
 protected:
  Guide() {
    // The tests' arithmetic rests on these sizes. Buttons do not shrink, so each keeps its 200
    // units even in a full footer, and the stacking tests can subtract that width exactly.
    host->AddSheet(ui::StyleSheet::Parse(
        R"(:root { position: absolute; left: 0; top: 0; width: 1000px; height: 600px; }
           .guide, .guide__veil { position: absolute; left: 0; top: 0; right: 0; bottom: 0; }
           .guide__dim, .guide__ring { position: absolute; }
           .guide__callout { position: absolute; width: 400px; height: 150px; }
           .guide__foot { flex-direction: row; }
           .btn { width: 200px; height: 30px; flex-shrink: 0; })",
        "guide.css"));
    panel.Root().Add(host);
    host->Add(look.Root());
  }

  // The flag is set before Restart because the look places nothing while its showing callback
  // returns false. The one layout pass is enough to place the callout; on touch it stays hidden
  // until two ticks have passed.
  void Show() {
    showing = true;
    look.Restart();
    panel.Update();
  }

  // Timers run before the layout pass, so whatever they change is laid out by the time the test
  // looks. One call is one step towards settling on touch.
  void Tick() {
    ui::RunDueTimers();
    panel.Update();
  }

  void Touch() {
    host->AddClass("touch");
    panel.Update();
  }

  // Only the position is taken: the callout's size normally comes from the sheet, so its inline
  // width and height are unset.
  Vec2 CalloutAt() const {
    const Rect placed = InlineRect(*look.Callout());
    return {placed.X, placed.Y};
  }

  // The look hides the callout with an inline visibility and reveals it by removing that value, so
  // being placed is not enough on its own.
  bool Revealed() const {
    return look.Placed() && !look.Callout()->Style().Get(ui::style::Visibility);
  }

  DrivenClock clock;
  ui::Panel panel{{.Mode = ui::ScaleMode::ConstantPixels}};
  ui::Ref<> host = ui::Make<ui::Element>();
  bool showing = false;
  bool quiet = false;
  std::optional<Rect> cut;
  // The lambdas capture the fixture and read its members at each call, so a test can change them
  // at any time. The members they read are declared above the look and are therefore initialised
  // before its constructor runs.
  GuideLook look{"guide",
                 "guide-veil",
                 "guide__veil",
                 [this] { return quiet; },
                 [this] { return showing; },
                 [this] { return cut; },
                 0.5f};
};

TEST_F(Guide, WithoutAHoleTheVeilCoversAllAndTheCalloutIsCentred) {
  Show();
  EXPECT_EQ(InlineRect(*look.Dims()[0]), (Rect{0, 0, 1000, 600}));
  // The first piece covers everything by itself; the other three are written as empty rectangles.
  for (int i = 1; i < 4; ++i) EXPECT_EQ(InlineRect(*look.Dims()[i]), (Rect{0, 0, 0, 0}));
  EXPECT_FALSE(look.Ring()->IsShown());
  // Centred on both axes: (1000 - 400) / 2 = 300 and (600 - 150) / 2 = 225.
  ExpectAt(CalloutAt(), {300, 225});
  // Off the touch layout the first complete placement shows it.
  EXPECT_TRUE(Revealed());
}

TEST_F(Guide, AHoleIsLeftInTheVeilAndRingedAndTheCalloutStandsBesideIt) {
  cut = Rect{100, 200, 100, 100};
  Show();
  // The pieces come in the order above, below, left, right. The first two span the full width and
  // the last two are only as tall as the hole, so no two overlap and dim a spot twice.
  EXPECT_EQ(InlineRect(*look.Dims()[0]), (Rect{0, 0, 1000, 200}));
  EXPECT_EQ(InlineRect(*look.Dims()[1]), (Rect{0, 300, 1000, 300}));
  EXPECT_EQ(InlineRect(*look.Dims()[2]), (Rect{0, 200, 100, 100}));
  EXPECT_EQ(InlineRect(*look.Dims()[3]), (Rect{200, 200, 800, 100}));
  EXPECT_TRUE(look.Ring()->IsShown());
  EXPECT_EQ(InlineRect(*look.Ring()), (Rect{100, 200, 100, 100}));
  // The callout keeps 14 units off the hole: 200 + 14 = 214. Vertically it shares the hole's
  // centre: 250 - 75 = 175.
  ExpectAt(CalloutAt(), {214, 175});

  // At the right edge it goes to the left; a hole beyond the edge is cut off at it.
  cut = Rect{950, 200, 100, 100};
  look.Place();
  // Starting at 1064 on the right would be off the screen, so it stands on the left: 950 - 14 -
  // 400 = 536.
  ExpectAt(CalloutAt(), {536, 175});
  EXPECT_EQ(InlineRect(*look.Dims()[3]), (Rect{1000, 200, 0, 100}));
  EXPECT_EQ(InlineRect(*look.Dims()[2]), (Rect{0, 200, 950, 100}));
}

TEST_F(Guide, TheVeilsPiecesMeetOnWholePixelsSoNoRowIsLeftUndimmed) {
  // Between whole pixels the layout would round the pieces beside the hole and those above and
  // below it apart, and the row between would show undimmed from edge to edge.
  cut = Rect{100.4f, 200.3f, 100.4f, 100.4f};
  Show();
  const Rect above = InlineRect(*look.Dims()[0]);
  const Rect below = InlineRect(*look.Dims()[1]);
  const Rect left = InlineRect(*look.Dims()[2]);
  const Rect right = InlineRect(*look.Dims()[3]);
  EXPECT_EQ(above, (Rect{0, 0, 1000, 200}));
  EXPECT_EQ(below, (Rect{0, 301, 1000, 299}));
  EXPECT_EQ(left, (Rect{0, 200, 100, 101}));
  EXPECT_EQ(right, (Rect{201, 200, 799, 101}));
}

TEST_F(Guide, SmallMovesAndShiversWriteNothing) {
  cut = Rect{100, 200, 100, 100};
  Show();
  cut = Rect{100.4f, 200, 100, 100};
  look.Place();
  EXPECT_EQ(InlineRect(*look.Ring()), (Rect{100, 200, 100, 100}));
  // The move is measured from the position last written, not the one last asked for: 0.6 from 100
  // is enough, although it is only 0.2 from the ignored 100.4.
  cut = Rect{100.6f, 200, 100, 100};
  look.Place();
  EXPECT_FLOAT_EQ(InlineRect(*look.Ring()).X, 100.6f);

  // The callout's size shivers by up to three units without moving it; more moves it.
  cut.reset();
  look.Place();
  ExpectAt(CalloutAt(), {300, 225});
  // Centring again would give 224, so an unchanged 225 shows that the change of 2 was ignored.
  look.Callout()->Style().Set(ui::style::Height, ui::Length(152));
  panel.Update();
  ExpectAt(CalloutAt(), {300, 225});
  // A change of 10 counts: (600 - 160) / 2 = 220. Place is not called here; the layout pass alone
  // makes the look follow the new size.
  look.Callout()->Style().Set(ui::style::Height, ui::Length(160));
  panel.Update();
  ExpectAt(CalloutAt(), {300, 220});
}

// Showing is still false here, and neither a restart, a layout pass nor a direct call to Place may
// write a position.
TEST_F(Guide, NothingIsPlacedWhileTheGuideIsNotShowing) {
  look.Restart();
  panel.Update();
  look.Place();
  EXPECT_FALSE(look.Callout()->Style().Get(ui::style::Left));
  EXPECT_FALSE(look.Placed());
}

// These holes span the full width, so there is no room at either side. Below, the callout starts
// 14 under the hole, as in 150 + 14 = 164; above, it ends 14 over it, as in 400 - 14 - 150 = 236.
// In the last case above would give 100 - 14 - 150 = -64, which is held at a margin of 12.
TEST(GuidePlaces, AWideHoleTakesTheRoomierOfAboveAndBelow) {
  struct Case {
    Rect cut;
    Vec2 at;
  };
  for (const Case c : {
           Case{{0, 50, 1000, 100}, {300, 164}},   // only below fits
           Case{{0, 400, 1000, 100}, {300, 236}},  // only above fits
           Case{{0, 300, 1000, 50}, {300, 136}},   // both, more room above
           Case{{0, 275, 1000, 50}, {300, 339}},   // both, a tie: below
           Case{{0, 100, 1000, 420}, {300, 12}},   // neither: above scores best, held inside
       }) {
    // A failure inside ExpectAt is reported at the helper's own line, so the trace names the case
    // by its hole's top, which differs in each.
    SCOPED_TRACE(c.cut.Y);
    ExpectAt(GuideLook::Where(kScreen, c.cut, kSheet), c.at);
  }
  // A side that fits beats any vertical place, and the roomier side wins.
  ExpectAt(GuideLook::Where(kScreen, Rect{300, 0, 50, 600}, kSheet), {364, 225});
  // On the left: 650 - 14 - 400 = 236. On the right, 714 + 400 would pass the screen's edge at
  // 1000.
  ExpectAt(GuideLook::Where(kScreen, Rect{650, 0, 50, 600}, kSheet), {236, 225});
}

TEST(GuidePlaces, OnTouchTheCalloutDocksAwayFromTheHole) {
  // The docks lie 24 from the top and bottom edges, the lower one at 600 - 24 - 150 = 426. It is
  // also the choice when there is no hole.
  ExpectAt(GuideLook::Where(kScreen, Rect{100, 50, 100, 100}, kSheet, true), {300, 426});
  ExpectAt(GuideLook::Where(kScreen, Rect{100, 400, 100, 100}, kSheet, true), {300, 24});
  ExpectAt(GuideLook::Where(kScreen, std::nullopt, kSheet, true), {300, 426});
  // Neither dock is clear of a hole across the middle: it goes beside it, within 24.
  ExpectAt(GuideLook::Where(kScreen, Rect{0, 170, 1000, 280}, kSheet, true), {300, 24});
  // More room is left below, 170 against 150. Under the hole the callout would start at 430 + 14 =
  // 444, and the margin pulls it back to 426.
  ExpectAt(GuideLook::Where(kScreen, Rect{0, 150, 1000, 280}, kSheet, true), {300, 426});
}

TEST(GuidePlaces, ATallHoleOnTouchGivesTheCalloutTheWiderSide) {
  // Right of the hole, from 300 + 14 = 314 to the margin at 976, there are 662 units; on the left
  // only 100 - 14 - 24 = 62.
  EXPECT_EQ(GuideLook::BesideWidth(kScreen, {100, 50, 200, 400}), 662.f);
  ExpectAt(GuideLook::BesideAt(kScreen, {100, 50, 200, 400}, 662), {314, 24});
  EXPECT_EQ(GuideLook::BesideWidth(kScreen, {700, 50, 200.5f, 400}), 662.f);
  ExpectAt(GuideLook::BesideAt(kScreen, {700, 50, 200, 400}, 600), {86, 24});
  EXPECT_EQ(GuideLook::BesideWidth(kScreen, {10, 0, 980, 500}), std::nullopt);
  // Across, this is the first hole again. Only its height differs, 300 instead of 400, and that is
  // enough for no narrowed place to be offered.
  EXPECT_EQ(GuideLook::BesideWidth(kScreen, {100, 50, 200, 300}), std::nullopt);
}

TEST(GuidePlaces, FittingKeepsInsideTheScreenAndOffTheHole) {
  // Edges may overshoot by half a unit, both at the screen's border here and at the hole's edge
  // below, where 400.5 passes and 401 does not. Merely touching the hole is no overlap.
  EXPECT_TRUE(GuideLook::Fits(kScreen, std::nullopt, {-0.5f, 0, 400, 150}));
  EXPECT_FALSE(GuideLook::Fits(kScreen, std::nullopt, {-0.6f, 0, 400, 150}));
  EXPECT_FALSE(GuideLook::Fits(kScreen, std::nullopt, {700, 0, 400, 150}));
  EXPECT_TRUE(GuideLook::Fits(kScreen, Rect{400, 0, 100, 100}, {0, 0, 400, 150}));
  EXPECT_TRUE(GuideLook::Fits(kScreen, Rect{400, 0, 100, 100}, {0, 0, 400.5f, 150}));
  EXPECT_FALSE(GuideLook::Fits(kScreen, Rect{400, 0, 100, 100}, {0, 0, 401, 150}));
}

TEST(GuidePlaces, AroundGrowsAndJoinsWhatIsLaidOut) {
  // The joined bounds, 30 by 10, grow by 8 on every side. Rectangles with a zero or not-a-number
  // size are left out, and nothing is returned if none remain.
  EXPECT_EQ(GuideLook::Around(std::array{Rect{0, 0, 10, 10}, Rect{20, 0, 10, 10}}),
            (Rect{-8, -8, 46, 26}));
  EXPECT_EQ(GuideLook::Around(std::array{Rect{0, 0, 0, 10}, Rect{0, 0, kNotANumber, 5}}),
            std::nullopt);
  EXPECT_EQ(GuideLook::Around(std::array{Rect{0, 0, 0, 10}, Rect{5, 5, 2, 2}}),
            (Rect{-3, -3, 18, 18}));
  // When the bounds cross, the lower one wins.
  EXPECT_FLOAT_EQ(GuideLook::Within(5, 10, 3), 10);
  EXPECT_FLOAT_EQ(GuideLook::Within(50, 10, 30), 30);
}

TEST_F(Guide, TheRingBeatsEveryPeriodUnlessQuiet) {
  // There is no hole, so the ring is hidden, yet its class still changes with the beat.
  Show();
  look.Pulse();
  Tick();
  EXPECT_FALSE(look.Ring()->HasClass(GuideLook::RingLowClass));
  clock.Advance(Seconds{1.1});
  Tick();
  EXPECT_TRUE(look.Ring()->HasClass(GuideLook::RingLowClass));
  clock.Advance(Seconds{1.1});
  Tick();
  EXPECT_FALSE(look.Ring()->HasClass(GuideLook::RingLowClass));

  // This beat is the one that lowers the ring again, so the check after quiet is set proves that
  // the class is taken off and not merely left alone.
  clock.Advance(Seconds{1.1});
  Tick();
  quiet = true;
  clock.Advance(Seconds{1.1});
  Tick();
  EXPECT_FALSE(look.Ring()->HasClass(GuideLook::RingLowClass));

  quiet = false;
  look.Stop();
  clock.Advance(Seconds{1.1});
  Tick();
  EXPECT_FALSE(look.Ring()->HasClass(GuideLook::RingLowClass));
  EXPECT_FALSE(look.Placed());
}

TEST_F(Guide, OnlyTheLatestRestartSettles) {
  Touch();
  Show();
  EXPECT_FALSE(look.Settled());
  Tick();
  // Restarting between the two ticks starts the count afresh: the next tick is the new restart's
  // first.
  look.Restart();
  Tick();
  // The first restart's second tick has come, but a newer one cancelled it.
  EXPECT_FALSE(look.Settled());
  EXPECT_FALSE(Revealed());
  Tick();
  EXPECT_TRUE(look.Settled());
  EXPECT_TRUE(Revealed());
}

TEST_F(Guide, OnTouchACrowdedFooterStacksTheCallout) {
  Touch();
  Show();
  EXPECT_FALSE(look.Callout()->HasClass(GuideLook::StackedClass));
  // 400 less 28 less a button of 200 leaves 172 for the words.
  look.Foot()->Add(GuideLook::FooterButton("next", true));
  // The layout pass gives the new button its width before Place weighs the footer again.
  panel.Update();
  look.Place();
  EXPECT_TRUE(look.Callout()->HasClass(GuideLook::StackedClass));
  // A hidden button takes no room.
  look.Foot()->Children()[0]->SetShown(false);
  panel.Update();
  look.Place();
  EXPECT_FALSE(look.Callout()->HasClass(GuideLook::StackedClass));
}

TEST_F(Guide, OnTouchTheNextStepUnstacksWhatItsFooterLeavesRoomFor) {
  // As the game's sheet has it: words beside the footer in a row, the footer stretched under
  // them once stacked, and the spacer taking whatever the buttons leave.
  host->AddSheet(ui::StyleSheet::Parse(
      R"(.guide__callout { flex-direction: row; align-items: center; }
         .guide__callout--stacked { flex-direction: column; align-items: stretch; }
         .guide__gap { flex-grow: 1; }
         .slim { width: 50px; })",
      "stacking.css"));
  Touch();
  const ui::Ref<ui::Button> wide = GuideLook::FooterButton("wide", false);
  const ui::Ref<ui::Button> slim = GuideLook::FooterButton("slim", true);
  slim->AddClass("slim");
  look.Foot()->Add(GuideLook::Spacer());
  look.Foot()->Add(wide);
  look.Foot()->Add(slim);
  Show();
  Tick();
  Tick();
  // 400 less 28 less 250 of buttons leaves 122 for the words.
  EXPECT_TRUE(look.Callout()->HasClass(GuideLook::StackedClass));

  // The next step keeps only the slim button: 322 is room enough, though the stacked spacer
  // stretches across the whole plate.
  wide->SetShown(false);
  // The restart drops the stacked form, so the next step is judged from its own footer.
  look.Restart();
  panel.Update();
  Tick();
  Tick();
  EXPECT_FALSE(look.Callout()->HasClass(GuideLook::StackedClass));
  EXPECT_TRUE(Revealed());
}

TEST_F(Guide, OffTouchTheCalloutNeverStacks) {
  // The same button that stacks the callout on touch has no such effect here.
  look.Foot()->Add(GuideLook::FooterButton("next", true));
  Show();
  Tick();
  Tick();
  look.Place();
  EXPECT_FALSE(look.Callout()->HasClass(GuideLook::StackedClass));
}

TEST_F(Guide, OnTouchACalloutThatOnceDidNotFitStaysStackedUntilTheNextStep) {
  Touch();
  // The hole leaves only 30 units free on each side, less than the callout needs anywhere.
  cut = Rect{30, 30, 940, 540};
  Show();
  Tick();
  Tick();
  EXPECT_TRUE(look.Crowded());
  EXPECT_TRUE(look.Callout()->HasClass(GuideLook::StackedClass));
  cut.reset();
  // Removing the hole would leave plenty of room, but being crowded is remembered across calls to
  // Place; the restart below clears it.
  look.Place();
  EXPECT_TRUE(look.Callout()->HasClass(GuideLook::StackedClass));
  look.Restart();
  panel.Update();
  look.Place();
  EXPECT_FALSE(look.Crowded());
  EXPECT_FALSE(look.Callout()->HasClass(GuideLook::StackedClass));
}

TEST_F(Guide, OnTouchATallHoleNarrowsTheCalloutBesideIt) {
  Touch();
  cut = Rect{600, 50, 100, 400};
  Show();
  // Right of it: 976 - 714 = 262; left: 586 - 24 = 562.
  EXPECT_EQ(look.Callout()->Style().Get(ui::style::Width), ui::Length(562));
  ExpectAt(CalloutAt(), {24, 24});
  Tick();
  Tick();
  EXPECT_TRUE(Revealed());
  cut = Rect{600, 50, 100, 100};
  look.Place();
  // A shorter hole no longer narrows the callout, and the inline width is removed rather than set
  // to 400, so the sheet's width applies again.
  EXPECT_EQ(look.Callout()->Style().Get(ui::style::Width), std::nullopt);
}

TEST(GuideParts, TheTreeIsBuiltAsTheSheetExpects) {
  GuideLook look(
      "tour", "tour-veil", "guide__veil", [] { return false; }, [] { return false; },
      [] { return std::optional<Rect>(); }, 0.01f);
  EXPECT_EQ(look.Root()->Name(), "tour");
  EXPECT_TRUE(look.Root()->HasClass("guide"));
  EXPECT_EQ(look.Field()->Parent(), look.Root().get());
  EXPECT_TRUE(look.Field()->HasClass("guide__veil"));
  ASSERT_EQ(look.Field()->Children().size(), 5u);
  // The ring comes after the four dim pieces, and later siblings are painted over earlier ones.
  EXPECT_EQ(look.Field()->Children()[4], look.Ring());
  // The ring's name is fixed and does not follow the name given to the look.
  EXPECT_EQ(look.Ring()->Name(), "guide-ring");
  EXPECT_EQ(look.Ring()->Picking(), ui::Picking::Ignore);
  EXPECT_EQ(look.Dims()[0]->Picking(), ui::Picking::Ignore);
  EXPECT_EQ(look.Callout()->Name(), "callout");
  ASSERT_EQ(look.Callout()->Children().size(), 5u);
  EXPECT_TRUE(look.Callout()->Children()[2]->HasClass("plate--keyline-12"));
  EXPECT_EQ(look.Callout()->Children()[3], look.Words());
  EXPECT_EQ(look.Callout()->Children()[4], look.Foot());
  EXPECT_EQ(look.Body()->Name(), "body");
  EXPECT_TRUE(look.Title()->HasClass("t-gold"));
}

TEST(GuideParts, AMissingFunctionIsNamed) {
  const auto yes = [] { return true; };
  const auto none = [] { return std::optional<Rect>(); };
  // Returns the parameter named by the error, or "none" if nothing was thrown. The explicit
  // std::string gives both returns one type, which a lambda's deduced return type requires.
  const auto parameter = [](auto make) {
    try {
      make();
    } catch (const ArgumentError& error) {
      return error.Parameter();
    }
    return std::string("none");
  };
  // With all three functions null, the first in parameter order is the one reported.
  EXPECT_EQ(parameter([&] { GuideLook("a", "b", "c", nullptr, nullptr, nullptr, 1); }), "quiet");
  EXPECT_EQ(parameter([&] { GuideLook("a", "b", "c", yes, nullptr, none, 1); }), "showing");
  EXPECT_EQ(parameter([&] { GuideLook("a", "b", "c", yes, yes, nullptr, 1); }), "cutOut");
  EXPECT_EQ(parameter([] { GuideLook::Dress(nullptr, true); }), "button");
}

TEST(GuideParts, DressingSwapsAButtonsPlates) {
  const ui::Ref<ui::Button> button = GuideLook::FooterButton("go", true);
  EXPECT_EQ(button->Name(), "go");
  ASSERT_EQ(button->Children().size(), 2u);
  EXPECT_TRUE(button->Children()[0]->HasClass("plate--primary"));
  EXPECT_EQ(GuideLook::LabelOf(*button), button->Children()[1]);
  EXPECT_TRUE(GuideLook::LabelOf(*button)->HasClass("t-display"));

  GuideLook::Dress(button.get(), false);
  EXPECT_FALSE(button->HasClass("btn--primary"));
  EXPECT_TRUE(button->HasClass("btn--glass"));
  ASSERT_EQ(button->Children().size(), 3u);
  EXPECT_TRUE(button->Children()[0]->HasClass("plate--glass-edge"));
  EXPECT_TRUE(button->Children()[1]->HasClass("plate--inset-1"));
  // The address tells a kept plate from a rebuilt one: dressing a button in the look it already
  // has must leave its children alone.
  const ui::Element* edge = button->Children()[0].get();
  GuideLook::Dress(button.get(), false);
  EXPECT_EQ(button->Children()[0].get(), edge);

  GuideLook::Dress(button.get(), true);
  // Going back removes both glass plates, leaving the one primary plate and the label.
  ASSERT_EQ(button->Children().size(), 2u);
  EXPECT_TRUE(button->HasClass("btn--primary"));
  EXPECT_TRUE(button->Children()[0]->HasClass("plate--primary"));
}

}  // namespace
}  // namespace quennath::presentation
