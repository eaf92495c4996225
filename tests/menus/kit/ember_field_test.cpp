/*
 * Checks the drifting embers behind the menus from their seeding through their path to the marks
 * they paint. The path is tested as a pure function of an ember, a time and a box size, using an
 * ember with round values. The field tests then compare what the element reports and paints with
 * that same function, so they need no numbers of their own for positions. Painting goes straight
 * into a Drawing, which lets colours, radii and order be read back without a screen. The clock
 * moves when a test moves it, by Advance or SetTime.
 */
#include "menus/kit/ember_field.h"

#include <gtest/gtest.h>

#include <variant>
#include <vector>

#include "core/errors.h"
#include "platform/ui/canvas.h"
#include "platform/ui/detail/paint/drawing.h"
#include "platform/ui/panel.h"
#include "platform/ui/style_sheet.h"

namespace quennath::menus {
namespace {

using ui::detail::DiscMark;

/// An ember with round values, so its path can be worked out by hand.
constexpr Ember kPlain{.Across = 0.5f,
                       .Rise = 50,
                       .Offset = 0,
                       .Sway = 10,
                       .SwayRate = 1,
                       .SwayPhase = 0,
                       .Flicker = 5,
                       .Size = 2,
                       .Reach = 0.5f};

/// A field over a 1000 by 800 panel, inked orange, inside 10 units of padding.
class Field : public testing::Test {
 protected:
  // The flat rule names two classes, so it outranks the first one and its zero height and padding
  // win. The update at the end settles style and layout before a test reads them.
  Field() {
    panel.Root().AddSheet(ui::StyleSheet::Parse(
        ".embers { position: absolute; left: 0; top: 0; width: 400px; height: 300px; padding: 10px;"
        " color: #ff8000; }"
        ".embers.flat { height: 0; padding: 0; }",
        "embers.css"));
    panel.Root().Add(field);
    panel.Update();
  }

  // Updates the panel first, so a class added just before is already resolved when the field
  // paints. The element is painted directly into a drawing made here, which starts empty at each
  // call.
  std::vector<DiscMark> Discs() {
    panel.Update();
    ui::detail::Drawing drawing;
    ui::Canvas canvas(drawing, field->Resolved());
    field->Paint(canvas);
    std::vector<DiscMark> discs;
    for (const auto& mark : drawing.Marks)
      if (const auto* disc = std::get_if<DiscMark>(&mark)) discs.push_back(*disc);
    // Marks that are not discs were skipped above, so any other kind of mark makes the two counts
    // differ.
    EXPECT_EQ(discs.size(), drawing.Marks.size()) << "the embers paint only discs";
    return discs;
  }

  ui::Panel panel{{.Mode = ui::ScaleMode::ConstantPixels}};
  ui::Ref<EmberField> field = ui::Make<EmberField>();
};

TEST_F(Field, IsNamedClassedAndLetsThePointerThrough) {
  EXPECT_EQ(field->Name(), "embers");
  EXPECT_TRUE(field->HasClass("embers"));
  EXPECT_EQ(field->Picking(), ui::Picking::Ignore);
  EXPECT_EQ(field->Time(), 0);
}

TEST(EmberSeeding, TheSeedGivesTheSameEmbersInEveryField) {
  const EmberField a;
  const EmberField b;
  // The sizes are asserted, not just expected, because the lines below index into both lists.
  ASSERT_EQ(a.Embers().size(), 46u);
  ASSERT_EQ(b.Embers().size(), 46u);
  // The first two embers as the seeded twister gives them, worked out apart from this code.
  const Ember& first = a.Embers()[0];
  EXPECT_NEAR(first.Across, 0.728906f, 1e-5f);
  // Floats near 78 lie about 0.000008 apart, so a tolerance of 1e-5 would leave room for barely
  // one step of rounding.
  EXPECT_NEAR(first.Rise, 78.07502f, 1e-4f);
  EXPECT_NEAR(first.Offset, 0.924564f, 1e-5f);
  EXPECT_NEAR(first.Sway, 14.50695f, 1e-4f);
  EXPECT_NEAR(first.SwayRate, 0.581599f, 1e-5f);
  EXPECT_NEAR(first.SwayPhase, 6.255110f, 1e-4f);
  EXPECT_NEAR(first.Flicker, 11.84234f, 1e-4f);
  EXPECT_NEAR(first.Size, 2.692580f, 1e-5f);
  EXPECT_NEAR(first.Reach, 0.716339f, 1e-5f);
  // A draw too many or too few for the first ember would shift the sequence and show up in the
  // second.
  EXPECT_NEAR(a.Embers()[1].Across, 0.325638f, 1e-5f);
  EXPECT_NEAR(a.Embers()[1].Reach, 0.771206f, 1e-5f);
  for (std::size_t i = 0; i < 46; ++i) {
    const Ember& e = a.Embers()[i];
    const Ember& f = b.Embers()[i];
    // Compared exactly: the same seed and the same arithmetic must give the same bits, with no
    // tolerance.
    EXPECT_EQ(e.Across, f.Across);
    EXPECT_EQ(e.SwayPhase, f.SwayPhase);
    EXPECT_EQ(e.Reach, f.Reach);
    // The ranges include the lower bound and leave out the upper one.
    EXPECT_TRUE(e.Across >= 0.08f && e.Across < 0.92f) << i;
    EXPECT_TRUE(e.Rise >= 42 && e.Rise < 100) << i;
    EXPECT_TRUE(e.Offset >= 0 && e.Offset < 1) << i;
    EXPECT_TRUE(e.Sway >= 10 && e.Sway < 36) << i;
    EXPECT_TRUE(e.SwayRate >= 0.5f && e.SwayRate < 1.6f) << i;
    EXPECT_TRUE(e.Flicker >= 5 && e.Flicker < 12) << i;
    EXPECT_TRUE(e.Size >= 1.1f && e.Size < 2.9f) << i;
    EXPECT_TRUE(e.Reach >= 0.45f && e.Reach < 0.9f) << i;
  }
}

TEST(EmberPath, RisesFromBelowTheBottomDriftingRightAndFadesAtBothEnds) {
  // travel = 100 * 0.5 + 24 = 74 pixels, so the cycle lasts 74 / 50 = 1.48 seconds.
  struct Case {
    float time;
    float x, y, opacity;
  };
  const Case cases[] = {
      {0, 100, 112, 0},                      // p = 0: 12 below the bottom, unseen
      {0.37f, 105.11615f, 93.5f, 0.99148f},  // p = 0.25: full, only the flicker dims it
      {1, 112.46876f, 62, 0.33555f},         // p = 0.676: fading out
  };
  for (const Case& c : cases) {
    // For 0.37 seconds in a box of 200 by 100, x starts at 0.5 * 200 = 100, the sway adds 10 *
    // sin(0.37) = 3.616 and the drift 6 * 0.25 = 1.5, which makes 105.116. The height is 112 - 50
    // * 0.37 = 93.5, where 112 is the bottom plus 12.
    const EmberAt at = EmberPosition(kPlain, c.time, {200, 100});
    EXPECT_NEAR(at.At.x, c.x, 1e-3f) << c.time;
    EXPECT_NEAR(at.At.y, c.y, 1e-3f) << c.time;
    // At 1 second the flicker is 0.78 + 0.22 * sin(5) = 0.569 and the fade is (1 - 0.676) / 0.55 =
    // 0.590, and their product is the expected 0.336.
    EXPECT_NEAR(at.Opacity, c.opacity, 1e-4f) << c.time;
  }
}

TEST(EmberPath, BetweenTheFadesOnlyTheFlickerMovesTheOpacity) {
  // Walks the part of the cycle where neither fade acts, from 0.12 to 0.45. The flicker swings
  // 0.22 either side of 0.78, so the opacity stays between 0.56 and 1.
  for (float p = 0.12f; p <= 0.45f; p += 0.01f) {
    const float time = p * 1.48f;
    const float opacity = EmberPosition(kPlain, time, {200, 100}).Opacity;
    EXPECT_GE(opacity, 0.56f - 1e-5f) << p;
    EXPECT_LE(opacity, 1.0f + 1e-5f) << p;
    EXPECT_NEAR(opacity, 0.78f + 0.22f * std::sin(5 * time), 1e-4f) << p;
  }
  // Just short of the top it is as good as gone.
  EXPECT_LT(EmberPosition(kPlain, 1.4799f, {200, 100}).Opacity, 0.001f);
}

TEST_F(Field, AtAsksTheCurrentTimeAndRefusesAnEmberItDoesNotHave) {
  field->Advance(2.5f);
  const Ember& e = field->Embers()[7];
  const EmberAt at = field->At(7, {400, 300});
  const EmberAt expected = EmberPosition(e, 2.5f, {400, 300});
  EXPECT_EQ(at.At, expected.At);
  EXPECT_EQ(at.Opacity, expected.Opacity);
  // The 46 embers have indices 0 to 45, so 46 is the first one refused.
  EXPECT_THROW(field->At(46, {400, 300}), ArgumentError);
}

TEST_F(Field, PaintsAGlowAHaloAndACorePerVisibleEmberInItsContentBox) {
  // Sizes include the padding: the content box is 380 by 280.
  field->Advance(3.25f);
  const auto discs = Discs();
  std::size_t visible = 0;
  // Uses the same cut as painting does: an ember at an opacity of 0.01 or less leaves no marks.
  for (std::size_t i = 0; i < 46; ++i)
    if (field->At(i, {380, 280}).Opacity > 0.01f) ++visible;
  // Makes sure there is something to compare, since the loop below would pass without checking
  // anything if no ember were visible.
  ASSERT_GT(visible, 10u);
  ASSERT_EQ(discs.size(), 3 * visible);

  std::size_t next = 0;
  for (std::size_t i = 0; i < 46; ++i) {
    const EmberAt at = field->At(i, {380, 280});
    // Skipping by the same rule and in the same order as the painting keeps the index into the
    // discs in step with the embers.
    if (at.Opacity <= 0.01f) continue;
    const float size = field->Embers()[i].Size;
    const DiscMark& glow = discs[next];
    const DiscMark& halo = discs[next + 1];
    const DiscMark& core = discs[next + 2];
    next += 3;
    // The padding moves the content box 10 units in.
    EXPECT_NEAR(glow.Center.x, at.At.x + 10, 1e-3f);
    EXPECT_NEAR(glow.Center.y, at.At.y + 10, 1e-3f);
    EXPECT_EQ(halo.Center, glow.Center);
    EXPECT_EQ(core.Center, glow.Center);
    // The three discs share a centre and shrink while they grow stronger. An ember of size 2 at an
    // opacity of 0.5 has radii 8.4, 4.4 and 2 with alphas 0.05, 0.16 and 0.475, and the widest is
    // painted first so that the core lies on top.
    EXPECT_NEAR(glow.Radius, size * 4.2f, 1e-4f);
    EXPECT_NEAR(halo.Radius, size * 2.2f, 1e-4f);
    EXPECT_NEAR(core.Radius, size, 1e-4f);
    EXPECT_NEAR(glow.Tint.A, at.Opacity * 0.1f, 1e-5f);
    EXPECT_NEAR(halo.Tint.A, at.Opacity * 0.32f, 1e-5f);
    EXPECT_NEAR(core.Tint.A, at.Opacity * 0.95f, 1e-5f);
  }
  // #ff8000: the glow leans to red, the halo is the ink, the core leans to white.
  const float g = 128 / 255.f;
  EXPECT_NEAR(discs[0].Tint.R, 1, 1e-4f);
  // Green in the ink is 128 / 255 = 0.502. The glow keeps 0.65 of it, 0.326, while red stays at 1.
  EXPECT_NEAR(discs[0].Tint.G, g * 0.65f, 1e-3f);
  EXPECT_NEAR(discs[0].Tint.B, 0, 1e-4f);
  EXPECT_NEAR(discs[1].Tint.G, g, 1e-3f);
  // The core goes 0.6 of the way to white: green becomes 0.502 + 0.498 * 0.6 = 0.801, and blue
  // rises from 0 to 0.6.
  EXPECT_NEAR(discs[2].Tint.G, g + (1 - g) * 0.6f, 1e-3f);
  EXPECT_NEAR(discs[2].Tint.B, 0.6f, 1e-4f);
}

TEST_F(Field, AFieldWithNoHeightDrawsNothing) {
  field->AddClass("flat");
  // The same moment shows more than ten embers in the full-sized field, so an empty drawing here
  // comes from the missing height.
  field->Advance(3.25f);
  EXPECT_TRUE(Discs().empty());
}

TEST_F(Field, OnlyAStepForwardMovesTheClockAndAsksForARepaint) {
  field->Advance(1);
  const unsigned painted = field->PaintRevision();
  // Zero, a small step back and a large one are all ignored, and ignoring them must not cost a
  // repaint either.
  for (float step : {0.f, -0.5f, -100.f}) {
    field->Advance(step);
    EXPECT_EQ(field->Time(), 1) << step;
    EXPECT_EQ(field->PaintRevision(), painted) << step;
  }
  field->Advance(0.25f);
  EXPECT_EQ(field->Time(), 1.25f);
  EXPECT_GT(field->PaintRevision(), painted);
}

TEST_F(Field, WhileNotAdvancedItHoldsItsPlaceAndPicture) {
  field->Advance(4);
  const auto before = Discs();
  const unsigned painted = field->PaintRevision();
  // Frames alone do not move the embers; the panel may update as often as it likes between two
  // advances.
  panel.Update();
  panel.Update();
  const auto after = Discs();
  EXPECT_EQ(field->Time(), 4);
  EXPECT_EQ(field->PaintRevision(), painted);
  ASSERT_EQ(after.size(), before.size());
  for (std::size_t i = 0; i < after.size(); ++i) {
    EXPECT_EQ(after[i].Center, before[i].Center);
    EXPECT_EQ(after[i].Tint.A, before[i].Tint.A);
  }
  // Picking up again goes on from where it stood rather than from the start.
  field->Advance(0.5f);
  EXPECT_EQ(field->Time(), 4.5f);
}

TEST_F(Field, SettingTheClockShowsThatMoment) {
  field->SetTime(3.25f);
  const auto set = Discs();
  const EmberField other;
  // A newly made field has the same embers by its seed, so it can supply the expected path for
  // this one.
  EXPECT_EQ(field->At(0, {400, 300}).At, EmberPosition(other.Embers()[0], 3.25f, {400, 300}).At);
  // Setting the clock can take it backwards, which Advance refuses to do. Reaching 3.25 by one
  // step from zero must then give the same picture as setting it directly.
  field->SetTime(0);
  field->Advance(3.25f);
  const auto advanced = Discs();
  ASSERT_EQ(advanced.size(), set.size());
  for (std::size_t i = 0; i < set.size(); ++i) EXPECT_EQ(advanced[i].Center, set[i].Center);
}

}  // namespace
}  // namespace quennath::menus
