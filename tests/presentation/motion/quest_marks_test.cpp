/*
 * Paints quest badges and marks straight into a drawing and checks the shapes that come out: their
 * order, ink, stroke and end points. Placed gives an element a square box and a layout, Painted
 * flattens its path marks into one list in painting order, and InInk picks the strokes of one
 * colour from that list. Expected points are worked out from the box's centre, with y growing
 * downwards.
 */
#include "presentation/motion/quest_marks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <variant>
#include <vector>

#include "core/clock.h"
#include "platform/ui/canvas.h"
#include "platform/ui/detail/paint/drawing.h"
#include "platform/ui/panel.h"

namespace quennath::presentation {
namespace {

using Figure = ui::detail::PathsMark::Figure;

/// A point on a circle, with angles as the painter takes them: clockwise from the right.
Vec2 Polar(Vec2 centre, float radius, float degrees) {
  // With y growing downwards, 90 degrees lies below the centre: Polar({20, 20}, 18, 90) is (20,
  // 38).
  const float turned = glm::radians(degrees);
  return centre + Vec2{std::cos(turned), std::sin(turned)} * radius;
}

// Holds for figures painted in a plain colour; with another kind of paint, std::get throws and the
// test fails.
Color Ink(const Figure& figure) { return std::get<Color>(figure.Paint); }

/// The farthest that a figure's points reach from the centre, its curves' handles left out.
float Reach(const Figure& figure, Vec2 centre) {
  // An outline without steps reaches 0.
  float reach = 0;
  for (const ui::Path::Step& step : figure.Outline.Steps())
    reach = std::max(reach, glm::distance(step.To, centre));
  return reach;
}

void ExpectNear(Vec2 point, Vec2 expected) {
  EXPECT_NEAR(point.x, expected.x, 0.01f);
  EXPECT_NEAR(point.y, expected.y, 0.01f);
}

/// Marks painted in a panel of one pixel to the unit, each in a box at the corner.
class Drawn : public testing::Test {
 protected:
  // The reference returned stays good while the element is in the panel's tree, since callers pass
  // a temporary Ref. The update gives the box its size, without which nothing is painted.
  template <class T>
  T& Placed(ui::Ref<T> element, float side) {
    element->Style().Set(ui::style::Position, ui::Position::Absolute);
    element->Style().SetRect({0, 0, side, side});
    panel.Root().Add(element);
    panel.Update();
    return *element;
  }

  // Calls Paint directly, with the style resolved by the last panel update. Marks that are not
  // paths are dropped, so indices into the result count figures alone.
  static std::vector<Figure> Painted(ui::Element& element) {
    ui::detail::Drawing drawing;
    ui::Canvas canvas(drawing, element.Resolved());
    element.Paint(canvas);
    std::vector<Figure> figures;
    for (const ui::detail::Mark& mark : drawing.Marks)
      if (const auto* paths = std::get_if<ui::detail::PathsMark>(&mark))
        figures.insert(figures.end(), paths->Figures.begin(), paths->Figures.end());
    return figures;
  }

  // Filled figures are left out even when their colour matches, so a gold disc does not count as a
  // gold arc.
  static std::vector<Figure> InInk(const std::vector<Figure>& figures, Color ink) {
    std::vector<Figure> inked;
    for (const Figure& figure : figures)
      if (Ink(figure) == ink && figure.Stroke) inked.push_back(figure);
    return inked;
  }

  DrivenClock clock;
  ui::Panel panel{{.Mode = ui::ScaleMode::ConstantPixels}};
};

// The circle is shared out equally from the top, and half of each gap stands before the first arc.
// Two objectives get 180 degrees each, less a gap of 24, so 156 from -90 + 12 = -78. Four get 90
// less 22.5, and ten get 36 less 9, a quarter of the share in both. A single one closes the
// circle.
TEST_F(Drawn, EachObjectiveHasItsTrackAroundTheBadgeWithGapsBetween) {
  struct Case {
    int objectives;
    float arc;
    float firstFrom;
  };
  // A box of 40 makes r 20, the tracks' radius 18, about the centre (20, 20).
  for (const Case c :
       {Case{1, 360, -90}, Case{2, 156, -78}, Case{4, 67.5f, -78.75f}, Case{10, 27, -85.5f}}) {
    SCOPED_TRACE(c.objectives);
    auto& badge = Placed(ui::Make<QuestBadge>(), 40);
    badge.SetFractions(std::vector<float>(c.objectives, 0));
    const std::vector<Figure> tracks = InInk(Painted(badge), QuestBadge::Track);
    ASSERT_EQ(tracks.size(), static_cast<std::size_t>(c.objectives));
    const auto steps = tracks[0].Outline.Steps();
    ExpectNear(steps.front().To, Polar({20, 20}, 18, c.firstFrom));
    ExpectNear(steps.back().To, Polar({20, 20}, 18, c.firstFrom + c.arc));
    EXPECT_FLOAT_EQ(tracks[0].Stroke->Width, 0.28f * 20);
    EXPECT_EQ(tracks[0].Stroke->Cap, ui::LineCap::Round);
    badge.RemoveFromParent();
  }
}

TEST_F(Drawn, GoldFillsEachArcByItsFractionClampedAndSkipsASliver) {
  auto& badge = Placed(ui::Make<QuestBadge>(), 40);
  // Two of the four arcs get gold: 0.001 is too short to draw and -0.2 clamps to nothing. The
  // fourth starts at 270 - 78.75 = 191.25 and is half filled, 33.75 of its 67.5 degrees.
  badge.SetFractions(std::vector<float>{0.001f, 1.5f, -0.2f, 0.5f});
  const std::vector<Figure> gold = InInk(Painted(badge), QuestInks::Gold);
  ASSERT_EQ(gold.size(), 2u);
  // The second segment starts at 90 - 78.75 degrees and is filled to its end, no further.
  ExpectNear(gold[0].Outline.Steps().back().To, Polar({20, 20}, 18, 11.25f + 67.5f));
  ExpectNear(gold[1].Outline.Steps().back().To, Polar({20, 20}, 18, 191.25f + 33.75f));

  // Here 0.001 of the full circle is 0.36 of a degree, still too little to draw.
  badge.SetFractions(std::vector<float>{0.001f});
  EXPECT_TRUE(InInk(Painted(badge), QuestInks::Gold).empty());
}

TEST_F(Drawn, ASealedBadgeIsGoldWhateverItsFractions) {
  auto& badge = Placed(ui::Make<QuestBadge>(), 40);
  badge.SetFractions(std::vector<float>{0.2f, 0.4f});
  badge.SetSealed(true);
  EXPECT_TRUE(badge.HasClass(QuestBadge::SealedClass));
  const std::vector<Figure> figures = Painted(badge);
  EXPECT_TRUE(InInk(figures, QuestBadge::Track).empty());
  ASSERT_GE(figures.size(), 4u);
  // The glow, then the gold disc under its light rim.
  EXPECT_EQ(Ink(figures[0]), QuestInks::Gold.WithAlpha(0.35f));
  // The glow reaches 23 from the centre, 3 beyond the box's own half side of 20.
  EXPECT_NEAR(Reach(figures[0], {20, 20}), 23, 0.01f);
  EXPECT_EQ(Ink(figures[1]), QuestInks::Gold);
  EXPECT_EQ(Ink(figures[2]), QuestInks::GoldLight);
  EXPECT_FLOAT_EQ(figures[2].Stroke->Width, 0.12f * 20);
  EXPECT_EQ(Ink(figures.back()), QuestInks::GoldDark);

  // Both tracks come back, so the fractions are kept while the badge is sealed.
  badge.SetSealed(false);
  EXPECT_FALSE(badge.HasClass(QuestBadge::SealedClass));
  EXPECT_EQ(InInk(Painted(badge), QuestBadge::Track).size(), 2u);
}

TEST_F(Drawn, NothingIsDrawnBeforeTheElementHasASize) {
  QuestBadge badge;
  badge.SetFractions(std::vector<float>{1});
  EXPECT_TRUE(Painted(badge).empty());
  QuestMark chip(QuestMark::Kind::Chip);
  EXPECT_TRUE(Painted(chip).empty());
  // This one has been laid out, but in a box with no side.
  EXPECT_TRUE(Painted(Placed(ui::Make<QuestMark>(QuestMark::Kind::Ring), 0)).empty());
}

TEST_F(Drawn, EachMarkDrawsItsDiscAndInk) {
  struct Case {
    QuestMark::Kind kind;
    float discRadius;
    Color ground;
    Color rim;
    float rimWidth;
    Color ink;
  };
  // In a box of 20: r is 10.
  for (const Case c : {Case{QuestMark::Kind::Chip, 9.5f, QuestMark::ChipGround, QuestInks::Met,
                            1.6f, QuestInks::Met},
                       Case{QuestMark::Kind::CheckDisc, 9.5f, QuestInks::GoldLight,
                            QuestInks::Hairline, 1, QuestInks::GoldDark}}) {
    auto& mark = Placed(ui::Make<QuestMark>(c.kind), 20);
    const std::vector<Figure> figures = Painted(mark);
    // The order is the filled disc, its rim and then the tick, so the tick lies on top.
    ASSERT_EQ(figures.size(), 3u);
    EXPECT_FALSE(figures[0].Stroke);
    EXPECT_EQ(Ink(figures[0]), c.ground);
    EXPECT_NEAR(Reach(figures[0], {10, 10}), c.discRadius, 0.01f);
    EXPECT_EQ(Ink(figures[1]), c.rim);
    EXPECT_FLOAT_EQ(figures[1].Stroke->Width, c.rimWidth);
    EXPECT_EQ(Ink(figures[2]), c.ink);
    // The tick ends up and to the right of the centre.
    ExpectNear(figures[2].Outline.Steps().back().To, {14.9f, 6.7f});
    mark.RemoveFromParent();
  }

  auto& ring = Placed(ui::Make<QuestMark>(QuestMark::Kind::Ring), 20);
  // A ring has no disc and no tick, just one stroked circle of radius 9 in a box of 20.
  const std::vector<Figure> circle = Painted(ring);
  ASSERT_EQ(circle.size(), 1u);
  EXPECT_EQ(Ink(circle[0]), QuestInks::GoldLight);
  EXPECT_FLOAT_EQ(circle[0].Stroke->Width, 1.2f);
  EXPECT_NEAR(Reach(circle[0], {10, 10}), 9, 0.01f);
}

TEST_F(Drawn, AChevronKeepsItsSizeInALargeBox) {
  auto& chevron = Placed(ui::Make<QuestMark>(QuestMark::Kind::Chevron), 40);
  const std::vector<Figure> figures = Painted(chevron);
  ASSERT_EQ(figures.size(), 3u);
  // The centre follows the box, but the ground's reach stays near 8 although half the side is 20.
  EXPECT_NEAR(Reach(figures[0], {20, 20}), 8.03f, 0.01f);
  EXPECT_EQ(Ink(figures[0]), QuestMark::ChevronGround);
  EXPECT_EQ(Ink(figures[1]), QuestMark::ChevronRim);
  EXPECT_EQ(Ink(figures[2]), QuestMark::ChevronInk);
  const auto stroke = figures[2].Outline.Steps();
  ASSERT_EQ(stroke.size(), 3u);
  // Pointing up: the middle point is the highest.
  ExpectNear(stroke[1].To, {20, 17.8f});
  // The arms end 3.96 to the side and 2.2 below the centre, as far below it as the tip stands
  // above.
  ExpectNear(stroke[0].To, {16.04f, 22.2f});
}

TEST(QuestInks, ThePaletteIsExact) {
  EXPECT_EQ(QuestInks::Gold, Color::FromBytes(0xe3, 0xb0, 0x4b));
  EXPECT_EQ(QuestMark::ChevronRim, Color::FromBytes(0x3a, 0x30, 0x27));
  // The two rims are separate colours, so one cannot stand in for the other.
  EXPECT_NE(QuestMark::ChevronRim, QuestBadge::Rim);
  EXPECT_EQ(QuestBadge::Ink.A, 1);
}

}  // namespace
}  // namespace quennath::presentation
