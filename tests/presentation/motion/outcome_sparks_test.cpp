/*
 * Checks the discs that OutcomeSparks paints on a layer for a victory, a defeat or a draw. Start
 * picks the outcome and sets the layer's class, the first Age fixes the moment from which time is
 * counted, and later calls advance the effect. The tests paint the layer through the probe and
 * inspect each disc's centre and tint. The burst and the glow start from the title's centre, while
 * the buttons mark an area that sparks must stay out of.
 */
#include "presentation/motion/outcome_sparks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "core/errors.h"
#include "paint_probe.h"
#include "platform/ui/panel.h"
#include "platform/ui/style_sheet.h"

namespace quennath::presentation {
namespace {

using ui::detail::DiscMark;

/// A layer over a 1000 by 800 panel, a title whose centre is at (500, 300) and a row of buttons
/// that can be moved over the title.
class Sparks : public testing::Test {
 protected:
  Sparks() {
    // The layer starts at the panel's origin, so positions in both agree. The title's centre is
    // 400 + 100 = 500 by 280 + 20 = 300, and the raised buttons, from 260 to 340, cover it.
    panel.Root().AddSheet(ui::StyleSheet::Parse(
        ".layer { position: absolute; left: 0; top: 0; width: 1000px; height: 800px; color: "
        "#ff8c00; }"
        ".title { position: absolute; left: 400px; top: 280px; width: 200px; height: 40px; }"
        ".buttons { position: absolute; left: 300px; top: 700px; width: 400px; height: 50px; }"
        ".buttons.over { top: 260px; height: 80px; }"
        ".layer.faint { color: #ff8c0080; }",
        "sparks.css"));
    layer->AddClass("layer");
    title->AddClass("title");
    buttons->AddClass("buttons");
    panel.Root().Add(layer);
    panel.Root().Add(title);
    panel.Root().Add(buttons);
    panel.Update();
  }

  // The panel is updated first, so a class added just before is already resolved when the layer is
  // painted.
  std::vector<DiscMark> Discs() {
    panel.Update();
    return MarksOf<DiscMark>(Painted(*layer));
  }

  ui::Panel panel{{.Mode = ui::ScaleMode::ConstantPixels}};
  ui::Ref<> layer = ui::Make<ui::Element>();
  ui::Ref<> title = ui::Make<ui::Element>();
  ui::Ref<> buttons = ui::Make<ui::Element>();
  OutcomeSparks sparks{layer, title, buttons};
};

TEST_F(Sparks, BeforeItsFirstAgeAVictoryBurstsFromTheTitlesCentreWithNoGlow) {
  sparks.Start(true, false);
  EXPECT_TRUE(layer->HasClass(OutcomeSparks::VictoryClass));
  const auto discs = Discs();
  // Each burst spark is a halo and a core; the glow's alpha is still 0 and the drift has not begun.
  ASSERT_EQ(discs.size(), 2u * OutcomeSparks::Burst);
  for (const DiscMark& disc : discs) EXPECT_EQ(disc.Center, Vec2(500, 300));
  // Each halo is painted before its core, so even entries are faint and odd ones opaque.
  EXPECT_FLOAT_EQ(discs[0].Tint.A, 0.18f);
  EXPECT_FLOAT_EQ(discs[1].Tint.A, 1);
  // The core is the ink moved halfway and more to white.
  EXPECT_NEAR(discs[1].Tint.B, 0.55f, 0.001f);
}

TEST_F(Sparks, ADefeatHasNoBurstAndItsDriftSinksDimmer) {
  sparks.Start(false, false);
  EXPECT_TRUE(layer->HasClass(OutcomeSparks::DefeatClass));
  EXPECT_TRUE(Discs().empty());
  // The first age only sets the starting point; the second lies 2 past it.
  sparks.Age(10);
  sparks.Age(12);
  EXPECT_FLOAT_EQ(sparks.Elapsed(), 2);
  const auto discs = Discs();
  const auto glows = std::ranges::count_if(
      discs, [](const DiscMark& disc) { return disc.Center == Vec2(500, 300); });
  // The glow is a stack of 22 discs sharing the title's centre; the others are drift.
  EXPECT_EQ(glows, 22);
  ASSERT_GT(discs.size(), 22u);
  for (const DiscMark& disc : discs) EXPECT_LE(disc.Tint.A, 0.5f);

  // A disc takes the ink's colour with its own alpha, whatever the ink's alpha is.
  layer->AddClass("faint");
  const float glow = (0.85f + 0.15f * std::sin(1.6f * 2)) * 0.011f;
  // The glow is painted first, so the front disc belongs to it. The expected alpha is about
  // 0.00925; multiplying in the ink's half alpha would miss it by far more than the tolerance.
  EXPECT_NEAR(Discs().front().Tint.A, glow, 1e-5f);
}

TEST_F(Sparks, SparksWhoseHaloTouchesTheButtonsAreNotDrawn) {
  buttons->AddClass("over");
  sparks.Start(true, false);
  // Before the first age the whole burst sits at the title's centre, under the buttons, so nothing
  // is left to draw.
  EXPECT_TRUE(Discs().empty());
}

TEST_F(Sparks, ATitleNotLaidOutPaintsNothing) {
  // This title is never added to a panel, so it has no laid-out centre to start from.
  const auto unplaced = ui::Make<ui::Element>();
  OutcomeSparks early(layer, unplaced, buttons);
  // Both flags are set, and the draw takes precedence over the victory.
  early.Start(true, true);
  EXPECT_TRUE(layer->HasClass(OutcomeSparks::DrawClass));
  EXPECT_FALSE(layer->HasClass(OutcomeSparks::VictoryClass));
  EXPECT_TRUE(Discs().empty());
}

TEST_F(Sparks, EveryShowingDrawsTheSamePatternAndStopBlanksIt) {
  ui::Ref<> second = ui::Make<ui::Element>();
  second->AddClass("layer");
  panel.Root().Add(second);
  OutcomeSparks other(second, title, buttons);
  sparks.Start(true, false);
  other.Start(true, false);
  sparks.Age(1);
  sparks.Age(1.7);
  // The two start from different times, 1 and 5, but both reach an elapsed 0.7, so the pattern may
  // depend only on elapsed time.
  other.Age(5);
  other.Age(5.7);
  // Discs updates the shared panel, so the second layer can be painted right after it without
  // another update.
  const auto mine = Discs();
  const auto theirs = MarksOf<DiscMark>(Painted(*second));
  ASSERT_EQ(mine.size(), theirs.size());
  for (std::size_t i = 0; i < mine.size(); ++i) EXPECT_EQ(mine[i].Center, theirs[i].Center) << i;
  sparks.Stop();
  EXPECT_FALSE(sparks.Playing());
  EXPECT_TRUE(Discs().empty());
}

TEST(OutcomeSparksParts, EachElementIsRequired) {
  const auto some = ui::Make<ui::Element>();
  // Each case leaves exactly one reference empty, and the error must name that one. The layer's
  // parameter is reported as "sparks".
  for (const auto& [layer, title, buttons, parameter] :
       {std::tuple{ui::Ref<>(), some, some, "sparks"}, std::tuple{some, ui::Ref<>(), some, "title"},
        std::tuple{some, some, ui::Ref<>(), "buttons"}}) {
    try {
      OutcomeSparks sparks(layer, title, buttons);
      ADD_FAILURE() << parameter;
    } catch (const ArgumentError& error) {
      EXPECT_EQ(error.Parameter(), parameter);
    }
  }
}

}  // namespace
}  // namespace quennath::presentation
