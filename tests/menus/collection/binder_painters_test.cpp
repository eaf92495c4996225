/*
 * Checks the binder's painters and the retained parts of a page turn against geometry, colours and
 * texture values worked out by hand. The painter tests build elements under one panel whose sheet
 * fixes their sizes, lay the panel out, paint an element into a recorded drawing and compare the
 * vector figures in paint order. The page turn tests instead put live elements on a 300 by 300
 * stage and read back the styles they set on their parts and the texels of their textures. Both
 * halves expect the same rod, so a change to its measures has to be made in the vector numbers and
 * in the retained ones.
 */
#include "menus/kit/binder_painters.h"

#include <cstddef>
#include <memory>
#include <string_view>
#include <variant>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/errors.h"
#include "menus/collection/tutorials/tutorials_screen.h"
#include "platform/render/image.h"
#include "platform/render/texture.h"
#include "platform/ui/canvas.h"
#include "platform/ui/detail/paint/drawing.h"
#include "platform/ui/panel.h"
#include "platform/ui/path.h"
#include "platform/ui/style_properties.h"
#include "platform/ui/style_sheet.h"
#include "platform/ui/style_values.h"
#include "support/graphics/graphics_test.h"

namespace quennath::menus {
namespace {

using Figure = ui::detail::PathsMark::Figure;

// An absolute tolerance, in pixels for places and in channel units for colours. It leaves room for
// expectations rounded to four decimals, such as 58.8889, yet it is finer than one step of an
// 8-bit colour, which is about 0.0039.
constexpr float kNear = 1e-3F;

/// Boxes laid out at known places, so that each painter's shapes can be worked out by hand. The
/// painters that cover their parent go into a holder; the others take a class themselves.
constexpr std::string_view kSheet =
    ".at { position: absolute; left: 0; top: 0; }"
    ".small { width: 30px; height: 60px; }"
    ".cover { width: 100px; height: 140px; }"
    ".page { left: 40px; top: 20px; width: 300px; height: 420px; }"
    ".padded { padding: 6px; }"
    ".spine { width: 60px; height: 300px; }"
    ".narrow { width: 18px; height: 300px; }"
    ".emblem { width: 20px; height: 12px; }"
    ".emblem.wide { width: 60px; height: 36px; }"
    ".plank { width: 200px; height: 25px; }"
    ".more { width: 40px; height: 20px; color: #ff8000; }"
    ".flat { width: 0; height: 50px; }"
    ".pocket { position: absolute; width: 80px; height: 110px; }";

// Elements made by the helpers pile up under one root for the length of a test. Their `at` class
// takes them out of the flow at 0, 0, so a second or third painter in the same test does not move
// the earlier ones.
class Painted : public testing::Test {
 protected:
  Painted() { panel.Root().AddSheet(ui::StyleSheet::Parse(std::string(kSheet), "painters.css")); }

  // Splits `classes` at single spaces and adds them one by one; an empty text adds none beyond
  // `at`. The returned reference outlives the local `Ref` because the element has joined the
  // panel's tree.
  ui::Element& Holder(std::string_view classes) {
    ui::Ref<> holder = ui::Make();
    holder->AddClass("at");
    for (std::string_view rest = classes; !rest.empty();) {
      const std::size_t space = rest.find(' ');
      holder->AddClass(rest.substr(0, space));
      // The last class has no space after it, and `npos + 1` wraps round to 0. Without this test
      // `rest` would then stay the same text and the loop would not end.
      rest = space == std::string_view::npos ? "" : rest.substr(space + 1);
    }
    panel.Root().Add(holder);
    return *holder;
  }

  /// A painter that covers a holder of `classes`.
  template <class P>
  P& Over(std::string_view classes) {
    ui::Ref<P> painter = ui::Make<P>();
    Holder(classes).Add(painter);
    return *painter;
  }

  /// A painter sized by `classes` itself.
  template <class P>
  P& Sized(std::string_view classes) {
    ui::Ref<P> painter = ui::Make<P>();
    painter->AddClass("at");
    // The text goes in whole, unlike in `Holder`, so it has to be a single class. A test that
    // needs a second one, such as the wide emblem, adds it to the painter afterwards.
    painter->AddClass(classes);
    panel.Root().Add(painter);
    return *painter;
  }

  /// What `element` paints, as the toolkit records it; everything must be a vector figure.
  std::vector<Figure> Figures(ui::Element& element) {
    // Layout has to run before painting, since the painters work from their laid-out size. Doing
    // it here also lets a test change a class or a field after making the painter and simply ask
    // for the figures again.
    panel.Update();
    ui::detail::Drawing drawing;
    ui::Canvas canvas(drawing, element.Resolved());
    // Painting the element directly records its own shapes and none of its parent's. The
    // coordinates are the element's own: a gloss in a pocket at 20, 30 still reports figures that
    // start from 0, 0.
    element.Paint(canvas);
    std::vector<Figure> figures;
    for (const auto& mark : drawing.Marks) {
      const auto* paths = std::get_if<ui::detail::PathsMark>(&mark);
      // An `ASSERT` would not compile here, because it returns without a value and this function
      // returns a vector. So the failure is recorded, and the test below it keeps the null pointer
      // from being read.
      EXPECT_NE(paths, nullptr) << "the binder's painters draw only paths";
      if (paths) figures.insert(figures.end(), paths->Figures.begin(), paths->Figures.end());
    }
    return figures;
  }

  // Constant pixels keep one sheet pixel equal to one unit of the figures, so a 30px box is
  // expected to paint 30 wide.
  ui::Panel panel{{.Mode = ui::ScaleMode::ConstantPixels}};
};

// Expectations on figures.

void ExpectBox(const Rect& actual, Rect expected) {
  EXPECT_NEAR(actual.X, expected.X, kNear);
  EXPECT_NEAR(actual.Y, expected.Y, kNear);
  EXPECT_NEAR(actual.Width, expected.Width, kNear);
  EXPECT_NEAR(actual.Height, expected.Height, kNear);
}

void ExpectPoint(Vec2 actual, Vec2 expected) {
  EXPECT_NEAR(actual.x, expected.x, kNear);
  EXPECT_NEAR(actual.y, expected.y, kNear);
}

void ExpectColour(const Color& actual, Color expected) {
  EXPECT_NEAR(actual.R, expected.R, kNear);
  EXPECT_NEAR(actual.G, expected.G, kNear);
  EXPECT_NEAR(actual.B, expected.B, kNear);
  EXPECT_NEAR(actual.A, expected.A, kNear);
}

// These are the bounds of the outline, without the width of a pen. A seam stroked 1.6 wide at an
// inset of 9 in a 100 by 140 cover therefore measures 82 by 122, not 83.6 by 123.6.
Rect Bounds(const Figure& figure) { return figure.Outline.Bounds(); }

/// The corners of a figure made only of straight lines.
std::vector<Vec2> Corners(const Figure& figure) {
  // Takes the end point of each step and leaves out `Close`, which adds no corner. On a curve this
  // gives just the points where its steps end, which is enough for the holes test to read where a
  // rim's arc starts and stops.
  std::vector<Vec2> corners;
  for (const ui::Path::Step& step : figure.Outline.Steps())
    if (step.Kind != ui::Path::Verb::Close) corners.push_back(step.To);
  return corners;
}

void ExpectCorners(const Figure& figure, std::vector<Vec2> expected) {
  const std::vector<Vec2> corners = Corners(figure);
  // The sizes must match before the loop, which indexes `expected` by the figure's own count. The
  // assertion leaves this helper alone, so the calling test carries on with its next check.
  // Corners are compared in drawing order, so the same shape started from another corner fails.
  ASSERT_EQ(corners.size(), expected.size());
  for (std::size_t i = 0; i < corners.size(); ++i) {
    SCOPED_TRACE(i);
    ExpectPoint(corners[i], expected[i]);
  }
}

Color Solid(const Figure& figure) {
  const auto* colour = std::get_if<Color>(&figure.Paint);
  EXPECT_NE(colour, nullptr) << "a solid colour";
  return colour ? *colour : Color{};
}

const ui::LinearGradient& Fill(const Figure& figure) {
  // Gives the function something that outlives the call to refer to when the paint is no linear
  // fill. Otherwise the result refers into `figure`, so it must not be kept longer than the vector
  // of figures it came from.
  static const ui::LinearGradient none;
  const auto* fill = std::get_if<ui::LinearGradient>(&figure.Paint);
  EXPECT_NE(fill, nullptr) << "a linear fill";
  return fill ? *fill : none;
}

/// A two-key linear fill from `start` in `from` to `end` in `to`.
void ExpectLinear(const Figure& figure, Vec2 start, Color from, Vec2 end, Color to,
                  ui::Beyond beyond = ui::Beyond::Clamp) {
  const ui::LinearGradient& fill = Fill(figure);
  ExpectPoint(fill.Start, start);
  ExpectPoint(fill.End, end);
  EXPECT_EQ(fill.Beyond, beyond);
  // Guards the two indexed reads below; a fill with another number of keys ends the check here.
  ASSERT_EQ(fill.Stops.size(), 2U);
  EXPECT_FLOAT_EQ(fill.Stops[0].At, 0);
  ExpectColour(fill.Stops[0].Color, from);
  EXPECT_FLOAT_EQ(fill.Stops[1].At, 1);
  ExpectColour(fill.Stops[1].Color, to);
}

float PenWidth(const Figure& figure) {
  EXPECT_TRUE(figure.Stroke.has_value()) << "a stroke";
  return figure.Stroke ? figure.Stroke->Width : 0;
}

// Covers, pages and shelf.

TEST_F(Painted, ShadingLightsTheSurfaceAndDarkensItsSidesAndFootWithBandsAThirdAtMost) {
  struct Case {
    const char* Classes;
    float Width, Height, Band;
  };
  // On the small box the band is 30 / 3 = 10, and the bottom band has that same 10 although a
  // third of the height would be 20. On the page a third of the width would be 100, and the band
  // stays at 26.
  for (const Case& c : {Case{"small", 30, 60, 10}, Case{"page", 300, 420, 26}}) {
    SCOPED_TRACE(c.Classes);
    const std::vector<Figure> figures = Figures(Over<BinderArt::Shading>(c.Classes));
    ASSERT_EQ(figures.size(), 4U) << "the whole, then the left, right and bottom bands";
    ExpectBox(Bounds(figures[0]), {0, 0, c.Width, c.Height});
    ExpectLinear(figures[0], {0, 0}, {1, 0.95F, 0.85F, 0.10F}, {c.Width, c.Height},
                 {0, 0, 0, 0.38F});

    // Each band's fill starts dark on the outer edge and ends clear `e` further in. The right and
    // bottom fills therefore run backwards, on the page from x 300 to 274 and from y 420 to 394.
    const float e = c.Band;
    const Color dark{0, 0, 0, 0.32F};
    const Color clear{0, 0, 0, 0};
    ExpectBox(Bounds(figures[1]), {0, 0, e, c.Height});
    ExpectLinear(figures[1], {0, 0}, dark, {e, 0}, clear);
    ExpectBox(Bounds(figures[2]), {c.Width - e, 0, e, c.Height});
    ExpectLinear(figures[2], {c.Width, 0}, dark, {c.Width - e, 0}, clear);
    ExpectBox(Bounds(figures[3]), {0, c.Height - e, c.Width, e});
    ExpectLinear(figures[3], {0, c.Height}, dark, {0, c.Height - e}, clear);
  }
}

TEST_F(Painted, StitchesStrokeADashedSeamInsideTheCoverOverItsShadow) {
  auto& stitches = Over<BinderArt::Stitches>("cover");
  EXPECT_FLOAT_EQ(stitches.Inset, 9);
  const std::vector<Figure> figures = Figures(stitches);
  ASSERT_EQ(figures.size(), 2U);
  // The shadow is the seam moved by 0.8 and 1, and it comes first so that the seam is painted over
  // it. Both measure 100 - 2 * 9 = 82 by 140 - 2 * 9 = 122.
  ExpectBox(Bounds(figures[0]), {9.8F, 10, 82, 122});
  ExpectColour(Solid(figures[0]), {0, 0, 0, 0.45F});
  ExpectBox(Bounds(figures[1]), {9, 9, 82, 122});
  ExpectColour(Solid(figures[1]), {0.93F, 0.84F, 0.66F, 0.62F});
  for (const Figure& figure : figures) {
    ASSERT_TRUE(figure.Stroke);
    EXPECT_FLOAT_EQ(figure.Stroke->Width, 1.6F);
    EXPECT_EQ(figure.Stroke->Cap, ui::LineCap::Round);
    EXPECT_THAT(figure.Stroke->Dashes, testing::ElementsAre(5, 4));
  }

  // The inset is read when painting, so setting it on a painter that has already painted is
  // enough: 100 - 2 * 20 = 60 and 140 - 2 * 20 = 100.
  stitches.Inset = 20;
  ExpectBox(Bounds(Figures(stitches)[1]), {20, 20, 60, 100});
}

TEST_F(Painted, CornerCapsSitOnTheRightPointingLeftOrOnTheLeftPointingRight) {
  struct Case {
    bool Left;
    float X, Across;
  };
  for (const Case& c : {Case{false, 100, -1}, Case{true, 0, 1}}) {
    SCOPED_TRACE(c.Left ? "left" : "right");
    auto& corners = Over<BinderArt::Corners>("cover");
    corners.Left = c.Left;
    const std::vector<Figure> figures = Figures(corners);
    ASSERT_EQ(figures.size(), 4U) << "a cap and its edge at the top, then at the bottom";
    // `Across` mirrors the whole cap. On the right, `X` is 100 and the reach is -22, so the top
    // cap has its corners at (100, 0), (78, 0) and (100, 22); on the left the same code gives (0,
    // 0), (22, 0) and (0, 22).
    const float reach = 22 * c.Across;
    ExpectCorners(figures[0], {{c.X, 0}, {c.X + reach, 0}, {c.X, 22}});
    ExpectLinear(figures[0], {c.X, 0}, {0.98F, 0.86F, 0.56F, 1}, {c.X + reach, 22},
                 {0.55F, 0.40F, 0.16F, 1});
    ExpectCorners(figures[1], {{c.X + reach, 0}, {c.X, 22}});
    EXPECT_FLOAT_EQ(PenWidth(figures[1]), 1);
    ExpectColour(Solid(figures[1]), {0.25F, 0.16F, 0.05F, 0.7F});
    ExpectCorners(figures[2], {{c.X, 140}, {c.X + reach, 140}, {c.X, 118}});
    ExpectCorners(figures[3], {{c.X + reach, 140}, {c.X, 118}});
  }
}

TEST_F(Painted, TheEmblemsLinesKeepTheirFloorWidthsAndItsRulesReachBeyondIt) {
  struct Case {
    const char* Classes;
    float Width, Height, Outer, Inner, Rule;
  };
  // The second emblem is three times the first in both directions, but its outer line grows just
  // from 1.5 to 2.4 where a plain scale would give 4.5. That difference is what shows the small
  // emblem's lines resting on their floors.
  for (const Case& c :
       {Case{"emblem", 20, 12, 1.5F, 1, 1}, Case{"emblem wide", 60, 36, 2.4F, 1.5F, 1.2F}}) {
    SCOPED_TRACE(c.Classes);
    auto& emblem = Sized<BinderArt::Emblem>("emblem");
    if (c.Width > 20) emblem.AddClass("wide");
    const std::vector<Figure> figures = Figures(emblem);
    ASSERT_EQ(figures.size(), 5U);
    const float hw = c.Width / 2;
    const float hh = c.Height / 2;
    // The outer diamond runs from its top corner by way of the right one. At 20 by 12 the half
    // sizes are 10 and 6, which puts the corners at (10, 0.48), (19.2, 6), (10, 11.52) and (0.8,
    // 6).
    ExpectCorners(figures[0], {{hw, hh - 0.92F * hh},
                               {hw + 0.92F * hw, hh},
                               {hw, hh + 0.92F * hh},
                               {hw - 0.92F * hw, hh}});
    EXPECT_FLOAT_EQ(PenWidth(figures[0]), c.Outer);
    EXPECT_EQ(figures[0].Stroke->Join, ui::LineJoin::Miter);
    ExpectBox(Bounds(figures[1]), {hw - 0.62F * hw, hh - 0.62F * hh, 1.24F * hw, 1.24F * hh});
    EXPECT_FLOAT_EQ(PenWidth(figures[1]), c.Inner);
    ExpectBox(Bounds(figures[2]), {hw - 0.22F * hw, hh - 0.22F * hh, 0.44F * hw, 0.44F * hh});
    EXPECT_FALSE(figures[2].Stroke) << "the heart is filled";
    EXPECT_EQ(Solid(figures[2]), BinderArt::Gold);
    // How far each rule comes in past the emblem's side. At 20 wide it is 0.5, so the left rule
    // runs from -16 to 0.5 and stops just short of the diamond's corner at 0.8; the right one runs
    // from 19.5 to 36.
    const float s = 0.05F * hw;
    ExpectCorners(figures[3], {{-1.6F * hw, hh}, {s, hh}});
    ExpectCorners(figures[4], {{c.Width - s, hh}, {c.Width + 1.6F * hw, hh}});
    for (const Figure& figure : figures) EXPECT_EQ(Solid(figure), BinderArt::Gold);
    EXPECT_FLOAT_EQ(PenWidth(figures[3]), c.Rule);
    EXPECT_FLOAT_EQ(PenWidth(figures[4]), c.Rule);
  }
}

TEST_F(Painted, HolesArePunchedNineInsideTheSpineEdgeAtTheRingsHeights) {
  struct Case {
    bool Left;
    const char* Classes;
    float X;
    float Top;
  };
  // The page is 300 by 420, or 288 by 408 inside 6 of padding.
  for (const Case& c : {Case{true, "page", 9, 0}, Case{false, "page", 291, 0},
                        Case{false, "page padded", 285, 6}}) {
    SCOPED_TRACE(c.Classes + std::string(c.Left ? " left" : " right"));
    auto& holes = Over<BinderArt::Holes>("page");
    EXPECT_TRUE(holes.Left);
    holes.Left = c.Left;
    // The padding goes on the painter itself, not on its holder, so this case checks that the
    // holes keep to the content box. Its right edge is 300 - 6 = 294, and 9 inside that is 285.
    if (std::string_view(c.Classes).ends_with("padded")) holes.AddClass("padded");
    const std::vector<Figure> figures = Figures(holes);
    ASSERT_EQ(figures.size(), 6U) << "each hole, then its lit rim";
    // A `Top` other than 0 marks the padded case. The centres then come to 6 + 408 / 6 = 74, 210
    // and 346, against 70, 210 and 350 without padding.
    const float height = c.Top ? 408 : 420;
    for (int i = 0; i < 3; ++i) {
      SCOPED_TRACE(i);
      const Vec2 centre{c.X, c.Top + height * (static_cast<float>(i) + 0.5F) / 3};
      const Figure& hole = figures[static_cast<std::size_t>(2 * i)];
      ExpectBox(Bounds(hole), {centre.x - 4.5F, centre.y - 4.5F, 9, 9});
      ExpectColour(Solid(hole), {0.02F, 0.01F, 0.01F, 0.85F});
      const Figure& rim = figures[static_cast<std::size_t>(2 * i + 1)];
      EXPECT_FLOAT_EQ(PenWidth(rim), 1);
      ExpectColour(Solid(rim), {1, 1, 1, 0.22F});
      // From 200° over the top to 340°: it starts up and left of the centre and ends up and right.
      const std::vector<Vec2> along = Corners(rim);
      // The rim's radius is 5.5, one more than the hole's 4.5: 5.5 * cos 200° = -5.1683, and 5.5 *
      // 0.3420 = 1.8811 above the centre, as y grows downwards.
      ExpectPoint(along.front(), {centre.x - 5.1683F, centre.y - 1.8811F});
      ExpectPoint(along.back(), {centre.x + 5.1683F, centre.y - 1.8811F});
      // The two end points alone would also fit an arc that went round underneath. Such a rim
      // would have its top at 1.88 above the centre, far outside the 0.6 allowed around 5.5.
      EXPECT_NEAR(Bounds(rim).Y, centre.y - 5.5F, 0.6F) << "over the top of the hole";
    }
  }
}

TEST_F(Painted, GlossStreaksAreLaidOnThePageSoPocketsShowPiecesOfTheSameStreaks) {
  ui::Element& page = Holder("page");
  // Two pockets side by side, one in the page's top-left corner that both streaks pass to the
  // right of, and one low on the right that both pass to the left of.
  const auto pocket = [&](float left, float top, float width, float height) -> BinderArt::Gloss& {
    // The box is placed on the page and the gloss put inside it, while the gloss is also told the
    // page, since the streaks are laid out in the page's coordinates. The tree keeps both alive
    // after the local references go.
    ui::Ref<> box = ui::Make();
    box->AddClass("pocket");
    box->Style().SetRect({left, top, width, height});
    page.Add(box);
    ui::Ref<BinderArt::Gloss> gloss = ui::Make<BinderArt::Gloss>(&page);
    box->Add(gloss);
    return *gloss;
  };
  BinderArt::Gloss& a = pocket(20, 30, 80, 110);
  BinderArt::Gloss& b = pocket(100, 30, 80, 110);
  BinderArt::Gloss& topLeft = pocket(0, 0, 20, 20);
  BinderArt::Gloss& lowRight = pocket(200, 300, 80, 110);
  EXPECT_EQ(&a.Page(), &page);

  // Each pocket paints only its own piece of a streak: the streak's parallelogram cut to it.
  const std::vector<Figure> inA = Figures(a);
  ASSERT_EQ(inA.size(), 2U);
  // The wide streak: its left edge at page x 60 - 0.45 y, 51 wide; the narrow one at 150, 15 wide.
  ExpectCorners(inA[0], {{26.5F, 0}, {77.5F, 0}, {28, 110}, {0, 110}, {0, 58.8889F}});
  // At the pocket's top, page y 30, the wide streak's left edge is at 60 - 13.5 = 46.5, or 26.5 in
  // the pocket. The fill is brightest half the 51 width further, at 52, and the mirroring fades it
  // out again over the other half.
  ExpectLinear(inA[0], {26.5F, 0}, {1, 1, 1, 0}, {52, 0}, {1, 1, 1, 0.11F}, ui::Beyond::Mirror);
  // At the pocket's foot, page y 140, the narrow streak starts at 150 - 63 = 87, or 67 in the
  // pocket, and is cut at the right side, 80. Its left edge meets that side at page y 50 / 0.45 =
  // 111.11, or 81.11 in the pocket.
  ExpectCorners(inA[1], {{80, 110}, {67, 110}, {80, 81.1111F}});
  ExpectLinear(inA[1], {116.5F, 0}, {1, 1, 1, 0}, {124, 0}, {1, 1, 1, 0.07F}, ui::Beyond::Mirror);
  for (const Figure& figure : inA)
    ExpectBox(Bounds(figure).Intersection({0, 0, 80, 110}), Bounds(figure));

  const std::vector<Figure> inB = Figures(b);
  // At this pocket's top the wide streak's right edge is at page x 46.5 + 51 = 97.5, short of the
  // pocket's left side at 100, and it slants further left below. What is left is the narrow
  // streak, as figure 0.
  ASSERT_EQ(inB.size(), 1U) << "the wide streak ends left of this pocket";
  ExpectCorners(inB[0], {{36.5F, 0}, {51.5F, 0}, {2, 110}, {0, 110}, {0, 81.1111F}});
  // The same streak, continuous from one pocket into the next, and shaded as one.
  ExpectPoint(Corners(inA[1])[2] + Vec2(20, 30), Corners(inB[0])[4] + Vec2(100, 30));
  // The fills start at the same page x: 116.5 + 20 and 36.5 + 100 are both 136.5. A fill begun at
  // the cut edge of each piece would show a step between the pockets.
  ExpectPoint(Fill(inA[1]).Start + Vec2(20, 30), Fill(inB[0]).Start + Vec2(100, 30));

  // The wide streak's left edge is still at page x 51 at y 20, beyond the first pocket's right
  // side at 20. At y 300 the narrow streak's right edge is down to 150 - 135 + 15 = 30, well left
  // of the other pocket's 200.
  EXPECT_TRUE(Figures(topLeft).empty());
  EXPECT_TRUE(Figures(lowRight).empty());
}

TEST(GlossPage, IsRequired) { EXPECT_THROW(BinderArt::Gloss(nullptr), ArgumentError); }

TEST_F(Painted, ThePlankHasALitTopFaceAFrontEdgeAndAHighlight) {
  const std::vector<Figure> figures = Figures(Sized<BinderArt::Plank>("plank"));
  ASSERT_EQ(figures.size(), 3U);
  ExpectCorners(figures[0], {{0, 0}, {200, 0}, {200, 8}, {0, 8}});
  ExpectLinear(figures[0], {0, 0}, {0.55F, 0.36F, 0.20F, 1}, {0, 8}, {0.38F, 0.23F, 0.12F, 1});
  ExpectCorners(figures[1], {{0, 8}, {200, 8}, {200, 25}, {0, 25}});
  ExpectLinear(figures[1], {0, 8}, {0.30F, 0.17F, 0.08F, 1}, {0, 25}, {0.16F, 0.08F, 0.04F, 1});
  // Half a pixel down, so that the pen of width 1 covers exactly the plank's first row, from y 0
  // to 1.
  ExpectCorners(figures[2], {{0, 0.5F}, {200, 0.5F}});
  EXPECT_FLOAT_EQ(PenWidth(figures[2]), 1);
  ExpectColour(Solid(figures[2]), {1, 0.82F, 0.55F, 0.35F});
}

TEST_F(Painted, MoreBelowIsADiscWithAChevronInTheTextColour) {
  // The tutorials' list keeps a marker of its own, with a lighter disc.
  const struct {
    ui::Element* Marker;
    float DiscAlpha;
  } markers[] = {{&Sized<BinderArt::MoreBelow>("more"), 0.75F},
                 {&Sized<TutorialsScreen::MoreBelow>("more"), 0.7F}};
  for (const auto& marker : markers) {
    SCOPED_TRACE(marker.DiscAlpha);
    const std::vector<Figure> figures = Figures(*marker.Marker);
    ASSERT_EQ(figures.size(), 2U);
    // The disc is as wide as the shorter side, 20, and centred in the 40 of width, hence its left
    // at 10. The chevron's point is on the same middle, x 20, with arms reaching 4.2 to either
    // side.
    ExpectBox(Bounds(figures[0]), {10, 0, 20, 20});
    ExpectColour(Solid(figures[0]), {0.03F, 0.02F, 0.01F, marker.DiscAlpha});
    ExpectCorners(figures[1], {{15.8F, 8.4F}, {20, 12.6F}, {24.2F, 8.4F}});
    ExpectColour(Solid(figures[1]), Color::FromBytes(255, 128, 0));
    ASSERT_TRUE(figures[1].Stroke);
    EXPECT_FLOAT_EQ(figures[1].Stroke->Width, 2);
    EXPECT_EQ(figures[1].Stroke->Cap, ui::LineCap::Round);
    EXPECT_EQ(figures[1].Stroke->Join, ui::LineJoin::Round);
  }
}

TEST_F(Painted, EveryPainterLetsThePointerThroughAndPaintsNothingWithoutArea) {
  ui::Element& page = Holder("page");
  std::vector<ui::Element*> painters{
      &Over<BinderArt::Shading>("flat"),    &Over<BinderArt::Stitches>("flat"),
      &Over<BinderArt::Corners>("flat"),    &Sized<BinderArt::Emblem>("flat"),
      &Over<BinderArt::Holes>("flat"),      &Sized<BinderArt::Plank>("flat"),
      &Sized<BinderArt::MoreBelow>("flat"), &Sized<BinderArt::Rings>("flat")};
  // A gloss needs its page when it is made, so it cannot go through `Over`. The page given here
  // has an area, which leaves the gloss's own box of no width as the reason that nothing is
  // painted.
  ui::Ref<BinderArt::Gloss> gloss = ui::Make<BinderArt::Gloss>(&page);
  Holder("flat").Add(gloss);
  painters.push_back(gloss.get());
  for (ui::Element* painter : painters) {
    EXPECT_EQ(painter->Picking(), ui::Picking::Ignore);
    EXPECT_TRUE(Figures(*painter).empty());
  }
}

// The rings.

TEST(RingLight, IsLitFromTheLeftAndDarkOnTheRight) {
  EXPECT_NEAR(BinderArt::Rings::Lit(0, 0, 1), 0.89F, kNear);
  EXPECT_NEAR(BinderArt::Rings::Lit(-5, 0, 1), 0.45F, kNear);  // held at the rod's edge
  EXPECT_NEAR(BinderArt::Rings::Lit(30, 10, 20), 0, kNear);
  // The place is taken from the centre in radii: (5 - 10) / 10 = -0.5. The 0.89 part is scaled by
  // sqrt(1 - 0.25) = 0.866, and the 0.45 part by the half radius to the left, giving 0.225. At the
  // centre the first part stands alone, and at the left edge the second.
  EXPECT_NEAR(BinderArt::Rings::Lit(5, 10, 10), 0.89F * 0.8660254F + 0.225F, kNear);
}

/// In the order `Rings` paints them.
constexpr std::size_t kHousingFigures = 9;  // two shadows, the channel, two end bands, two rivets
// Ring n starts at figure 9 + 11 n, and its rod three further on, after the shadow bands. The
// rod's eight are its dark edge, body, shade, glint, seam, the seam's light, and the left and
// right dips; the tests below index by this order.
constexpr std::size_t kRingFigures = 11;    // three shadow bands, then a rod of eight parts

TEST_F(Painted, RingsStandInAHousingWithRodsThatEndAtThePageHoles) {
  auto& rings = Sized<BinderArt::Rings>("spine");
  EXPECT_EQ(rings.Count, 3);
  const std::vector<Figure> figures = Figures(rings);
  ASSERT_EQ(figures.size(), kHousingFigures + 3 * kRingFigures);

  // The housing: 16 wide about the middle, from 3.5% of the height over 93% of it.
  ExpectBox(Bounds(figures[0]), {23, 12.5F, 20, 282});
  ExpectColour(Solid(figures[0]), {0, 0, 0, 0.22F});
  ExpectBox(Bounds(figures[1]), {23, 11.5F, 17, 280});
  // The channel spans 22 to 38 about the middle at 30, and 10.5 to 289.5, being 3.5% of 300 and
  // then 279. The lower end band is 26 tall and so starts at 263.5, and each rivet's centre is 18
  // in from its end, at 28.5 and 271.5.
  ExpectBox(Bounds(figures[2]), {22, 10.5F, 16, 279});
  EXPECT_EQ(Fill(figures[2]).Stops.size(), 7U);
  ExpectPoint(Fill(figures[2]).End, {38, 0});
  ExpectBox(Bounds(figures[3]), {22, 10.5F, 16, 26});
  ExpectBox(Bounds(figures[4]), {22, 263.5F, 16, 26});
  ExpectPoint(Fill(figures[4]).Start, {0, 289.5F});
  ExpectBox(Bounds(figures[6]), {26.7F, 25.2F, 6.6F, 6.6F});   // the top rivet
  ExpectBox(Bounds(figures[8]), {26.7F, 268.2F, 6.6F, 6.6F});  // and the bottom one

  // Radius 60 / 2 - 9 = 21: the rods run from 9 to 51 at a sixth, a half and five sixths down.
  for (std::size_t ring = 0; ring < 3; ++ring) {
    SCOPED_TRACE(ring);
    const float y = 50 + 100 * static_cast<float>(ring);
    const std::size_t at = kHousingFigures + ring * kRingFigures;
    // The widest shadow band bows 0.42 radii below the rod and has round ends 7 across.
    ExpectBox(Bounds(figures[at]), {2, y - 7, 56, 8.82F + 14});
    ExpectColour(Solid(figures[at]), {0, 0, 0, 0.12F});
    ExpectColour(Solid(figures[at + 2]), {0, 0, 0, 0.22F});
    // The dark edge reaches 0.8 beyond the rod on all sides: 9 - 0.8 = 8.2 and 42 + 1.6 = 43.6
    // across, and 8 + 1.6 = 9.6 high.
    ExpectBox(Bounds(figures[at + 3]), {8.2F, y - 4.8F, 43.6F, 9.6F});
    ExpectColour(Solid(figures[at + 3]), {0.04F, 0.04F, 0.05F, 0.9F});
  }
}

TEST_F(Painted, ARingsRodIsSteelShadedGlintedSeamedAndDarkensIntoThePages) {
  const std::vector<Figure> figures = Figures(Sized<BinderArt::Rings>("spine"));
  ASSERT_GE(figures.size(), kHousingFigures + kRingFigures);
  const Figure* rod = &figures[kHousingFigures + 3];  // the first ring's, at y 50, from 9 to 51

  const Figure& body = rod[1];
  ExpectBox(Bounds(body), {9, 46, 42, 8});
  ExpectPoint(Fill(body).Start, {0, 46});
  ExpectPoint(Fill(body).End, {0, 54});
  ASSERT_EQ(Fill(body).Stops.size(), 6U);
  ExpectColour(Fill(body).Stops[1].Color, {1, 1, 0.98F, 1});
  EXPECT_FLOAT_EQ(Fill(body).Stops[1].At, 0.16F);

  // The shade follows the light across the ring: 0.72 of darkness less what is lit.
  const ui::LinearGradient& shade = Fill(rod[2]);
  ExpectPoint(shade.Start, {9, 0});
  ExpectPoint(shade.End, {51, 0});
  ASSERT_EQ(shade.Stops.size(), 7U);
  // The alpha is 0.72 * (1 - lit), using the values of the ring light test: 0.72 * 0.55 = 0.396 at
  // the left, 0.72 * 0.11 = 0.0792 in the middle, and the full 0.72 at the unlit right.
  EXPECT_NEAR(shade.Stops[0].Color.A, 0.396F, kNear);
  EXPECT_NEAR(shade.Stops[3].Color.A, 0.0792F, kNear);
  EXPECT_NEAR(shade.Stops[6].Color.A, 0.72F, kNear);
  EXPECT_NEAR(shade.Stops[2].At, 1.F / 3, kNear);

  ExpectBox(Bounds(rod[3]), {11, 47, 27.4F, 1.6F});  // the glint, from 2 inside to 0.4 r past
  ExpectPoint(Fill(rod[3]).Start, {9, 0});
  ExpectPoint(Fill(rod[3]).End, {38.4F, 0});
  ExpectBox(Bounds(rod[4]), {29.5F, 46.5F, 1, 7});
  ExpectColour(Solid(rod[4]), {0.08F, 0.08F, 0.09F, 0.85F});
  ExpectBox(Bounds(rod[5]), {30.5F, 47, 0.8F, 5.5F});
  ExpectColour(Solid(rod[5]), {1, 1, 1, 0.5F});
  ExpectBox(Bounds(rod[6]), {9, 46, 7, 8});
  ExpectPoint(Fill(rod[6]).Start, {9, 0});
  ExpectPoint(Fill(rod[6]).End, {16, 0});
  ExpectBox(Bounds(rod[7]), {44, 46, 7, 8});
  ExpectPoint(Fill(rod[7]).Start, {51, 0});
  ExpectPoint(Fill(rod[7]).End, {44, 0});
  ExpectColour(Fill(rod[7]).Stops.front().Color, {0, 0, 0, 0.7F});
}

TEST_F(Painted, RingsFollowTheirCountAndDrawNoRodTooShortToSee) {
  auto& four = Sized<BinderArt::Rings>("spine");
  four.Count = 4;
  const std::vector<Figure> figures = Figures(four);
  ASSERT_EQ(figures.size(), kHousingFigures + 4 * kRingFigures);
  for (std::size_t ring = 0; ring < 4; ++ring)
    EXPECT_NEAR(Bounds(figures[kHousingFigures + ring * kRingFigures + 3]).Y,
                300 * (static_cast<float>(ring) + 0.5F) / 4 - 4.8F, kNear);

  // 18 wide: the rings have no radius, so only their housing and shadows are left.
  const std::vector<Figure> narrow = Figures(Sized<BinderArt::Rings>("narrow"));
  // The radius is 18 / 2 - 9 = 0. The three shadow bands are still painted for each of the three
  // rings, so 9 + 9 = 18 figures remain and the eight parts of each rod are left out.
  EXPECT_EQ(narrow.size(), kHousingFigures + 3 * 3);
}

// The page turn's retained art.

class TurnArt : public GraphicsTest {
 protected:
  TurnArt() {
    panel.Root().AddSheet(ui::StyleSheet::Parse(
        ".stage { position: absolute; left: 0; top: 0; width: 300px; height: 300px; }",
        "turn.css"));
    stage->AddClass("stage");
    panel.Root().Add(stage);
  }

  template <class P>
  P& Staged() {
    ui::Ref<P> made = ui::Make<P>();
    stage->Add(made);
    // Gives the new element its size at once. `Threads` spaces its rods by its height, and the
    // tests call `Through` and read the places without another update in between.
    panel.Update();
    return *made;
  }

  ui::Panel panel{{.Mode = ui::ScaleMode::ConstantPixels}};
  ui::Ref<> stage = ui::Make();
};

// Reads the values the element was given in its own style, not its layout, so a test can check a
// part straight after `Lay`. Just the number is kept: a percentage would look like pixels here,
// and a property that was not set gives the value of `Auto`.
Rect Placed(const ui::Element& part) {
  const auto length = [&](ui::Property<ui::Length> property) {
    return part.Style().Get(property).value_or(ui::Length::Auto()).Value;
  };
  return {length(ui::style::Left), length(ui::style::Top), length(ui::style::Width),
          length(ui::style::Height)};
}

float Corner(const ui::Element& part) {
  // An unset corner gives -1, so expecting 0 proves that the part was squared off on purpose. The
  // one corner read stands for the four.
  return part.Style().Get(ui::style::BorderTopLeftRadius).value_or(ui::Length(-1)).Value;
}

std::shared_ptr<render::Texture> Image(const ui::Element& element) {
  const auto picture = element.Style().Get(ui::style::BackgroundImage);
  // Null covers both no picture and a picture of another kind than a texture, so a test can expect
  // null to show that a ramp has been taken off.
  if (!picture) return nullptr;
  const auto* texture = std::get_if<std::shared_ptr<render::Texture>>(&*picture);
  return texture ? *texture : nullptr;
}

/// The alpha of a horizontal ramp texture's leftmost and rightmost texels.
std::pair<int, int> Ends(const render::Texture& texture) {
  const render::Image image = texture.ReadBack();
  return {image.At(0, 0).A, image.At(255, 0).A};
}

// The order of the rod's children, which the first test below checks against `Part`. The vector
// rod paints a dip at either end, while this one has a single dip that is moved to the end it is
// asked for.
enum Part { kEdge, kBody, kShade, kGlint, kSeam, kSeamLight, kDip };

TEST_F(TurnArt, ARodViewIsSevenPlainPartsOverTexturesBakedOnce) {
  auto& rod = Staged<BinderArt::RodView>();
  auto& another = Staged<BinderArt::RodView>();
  EXPECT_EQ(rod.Picking(), ui::Picking::Ignore);
  for (int part = kEdge; part <= kDip; ++part) {
    EXPECT_EQ(rod.Part(part).Picking(), ui::Picking::Ignore);
    EXPECT_EQ(rod.Part(part).Style().Get(ui::style::Position), ui::Position::Absolute);
    EXPECT_EQ(&rod.Part(part), rod.Children()[static_cast<std::size_t>(part)].get());
  }
  EXPECT_EQ(rod.Part(kEdge).Style().Get(ui::style::BackgroundColor),
            (Color{0.04F, 0.04F, 0.05F, 0.9F}));
  EXPECT_EQ(rod.Part(kSeamLight).Style().Get(ui::style::BackgroundColor), (Color{1, 1, 1, 0.5F}));
  for (int part : {kBody, kShade, kGlint}) {
    ASSERT_NE(Image(rod.Part(part)), nullptr);
    EXPECT_EQ(Image(rod.Part(part)), Image(another.Part(part))) << "baked once, shared";
  }

  // The steel runs down the rod: bright near the top, darkest at the foot.
  const std::shared_ptr<render::Texture> steel = Image(rod.Part(kBody));
  EXPECT_EQ(steel->Size(), Int2(1, 256));
  // Row 0 is the foot of the rod. The bright stop lies 0.16 of the way down, about 41 of 256 rows
  // from the top, hence row 255 - 41; its blue of 0.98 comes to 250.
  EXPECT_THAT(steel->ReadBack().At(0, 255 - 41), IsPixel(255, 255, 250, 255, 2));
  EXPECT_THAT(steel->ReadBack().At(0, 0), IsPixel(41, 41, 44, 255, 2));

  const std::shared_ptr<render::Texture> shading = Image(rod.Part(kShade));
  EXPECT_EQ(shading->Options().Name, "Ring rod shading");
  EXPECT_EQ(shading->Size(), Int2(256, 1));
  EXPECT_EQ(shading->Options().Wrap, render::Wrap::Clamp);
  EXPECT_EQ(shading->Options().Mips, 1);
  const render::Image strip = shading->ReadBack();
  // The same shade as the vector rod's, in bytes: 0.396 * 255 = 101 at the left end and 0.72 * 255
  // = 184 at the right.
  EXPECT_THAT(strip.At(0, 0), IsPixel(5, 5, 8, 101));
  EXPECT_THAT(strip.At(128, 0), IsPixel(5, 5, 8, 21));
  EXPECT_THAT(strip.At(255, 0), IsPixel(5, 5, 8, 184));

  // Once the device has taken their memory back, the next rod bakes them again.
  steel->Release();
  auto& later = Staged<BinderArt::RodView>();
  ASSERT_NE(Image(later.Part(kBody)), steel);
  EXPECT_FALSE(Image(later.Part(kBody))->Lost());
}

TEST_F(TurnArt, ARodViewLaysItsPartsAsTheVectorRodDrawsThem) {
  auto& rod = Staged<BinderArt::RodView>();
  rod.Lay(100, 113.5F, 50, 107, 26, false, true);
  EXPECT_TRUE(rod.IsShown());
  ExpectBox(Placed(rod.Part(kEdge)), {99.2F, 45.2F, 15.1F, 9.6F});
  EXPECT_NEAR(Corner(rod.Part(kEdge)), 4.8F, kNear);
  ExpectBox(Placed(rod.Part(kBody)), {100, 46, 13.5F, 8});
  EXPECT_NEAR(Corner(rod.Part(kBody)), 4, kNear);

  // The shade is 2.8 radii wide with its middle on the ring's centre.
  ExpectBox(Placed(rod.Part(kShade)), {100, 46, 13.5F, 8});
  const auto shadeSize = rod.Part(kShade).Style().Get(ui::style::BackgroundSize);
  ASSERT_TRUE(shadeSize);
  // 2.8 * 26 = 72.8. Half of that left of the centre at 107 is 70.6, which is 29.4 before the
  // rod's own left end at 100. The shade thus stays fixed to the ring however short the piece of
  // rod in view.
  EXPECT_NEAR(shadeSize->Size.X.Value, 72.8F, kNear);
  EXPECT_EQ(shadeSize->Size.Y, ui::Length::Percent(100));
  EXPECT_NEAR(rod.Part(kShade).Style().Get(ui::style::BackgroundPosition)->X.Value, -29.4F, kNear);

  ASSERT_TRUE(rod.Part(kGlint).IsShown());
  // The glint would reach 107 + 0.4 * 26 = 117.4, but stops 2 inside the right end, at 111.5, and
  // is 9.5 long. Its ramp still starts at the ring's left end, 107 - 26 = 81, which is 21 before
  // the glint.
  ExpectBox(Placed(rod.Part(kGlint)), {102, 47, 9.5F, 1.6F});
  EXPECT_NEAR(rod.Part(kGlint).Style().Get(ui::style::BackgroundSize)->Size.X.Value, 36.4F, kNear);
  EXPECT_NEAR(rod.Part(kGlint).Style().Get(ui::style::BackgroundPosition)->X.Value, -21, kNear);

  ASSERT_TRUE(rod.Part(kSeam).IsShown());
  ExpectBox(Placed(rod.Part(kSeam)), {106.5F, 46.5F, 1, 7});
  ExpectBox(Placed(rod.Part(kSeamLight)), {107.5F, 47, 0.8F, 5.5F});
  EXPECT_EQ(Corner(rod.Part(kSeam)), 0);

  ASSERT_TRUE(rod.Part(kDip).IsShown());
  // The dip is 7 wide and ends with the rod: 113.5 - 7 = 106.5. Its dark end has an alpha of 0.7 *
  // 255, about 178.
  ExpectBox(Placed(rod.Part(kDip)), {106.5F, 46, 7, 8});
  EXPECT_NEAR(Corner(rod.Part(kDip)), 3.5F, kNear);
  const auto [leftEnd, rightEnd] = Ends(*Image(rod.Part(kDip)));
  EXPECT_LT(leftEnd, 2);
  EXPECT_NEAR(rightEnd, 178, 2) << "dark where the rod enters the pages, at its right end";

  rod.Lay(86.5F, 100, 50, 107, 26, true, false);
  ExpectBox(Placed(rod.Part(kDip)), {86.5F, 46, 7, 8});
  // The ramp is turned round along with the dip, so it is now dark at its left end.
  EXPECT_NEAR(Ends(*Image(rod.Part(kDip))).first, 178, 2);
  EXPECT_FALSE(rod.Part(kSeam).IsShown()) << "the centre lies beyond the rod";
}

TEST_F(TurnArt, ARodViewHidesWhatIsTooSmallToSee) {
  auto& rod = Staged<BinderArt::RodView>();
  rod.Lay(100, 120, 50, 110, 26, false, false);
  EXPECT_FALSE(rod.Part(kDip).IsShown());
  const Rect body = Placed(rod.Part(kBody));
  rod.Lay(100, 100.4F, 50, 110, 26, false, true);
  EXPECT_FALSE(rod.IsShown());
  EXPECT_EQ(Placed(rod.Part(kBody)), body) << "a hidden rod keeps its parts where they were";

  struct Case {
    float Right, Centre;
    bool Glint, Seam;
  };
  // The glint runs from 2 inside the left end to 2 inside the right end or 0.4 radii past the
  // centre, and shows only when that is more than 2; the seam only 1 inside both ends.
  for (const Case& c :
       {Case{106, 110, false, false}, Case{106.5F, 110, true, false}, Case{120, 101, true, false},
        Case{120, 101.5F, true, true}, Case{120, 119, true, false}, Case{120, 118.5F, true, true},
        Case{140, 75, false, false}}) {
    SCOPED_TRACE(testing::Message() << c.Right << " " << c.Centre);
    // With the centre at 110, a right end of 106 leaves a glint from 102 to 104, exactly 2 and so
    // hidden, and 106.5 leaves 2.5. With the right end at 120, a centre at 101 or 119 is exactly 1
    // inside an end and hides the seam, while 101.5 and 118.5 show it.
    rod.Lay(100, c.Right, 50, c.Centre, 26, false, false);
    EXPECT_TRUE(rod.IsShown());
    EXPECT_EQ(rod.Part(kGlint).IsShown(), c.Glint);
    EXPECT_EQ(rod.Part(kSeam).IsShown(), c.Seam);
    EXPECT_EQ(rod.Part(kSeamLight).IsShown(), c.Seam);
  }
}

TEST_F(TurnArt, ThreadsRunFromThePageEdgeThroughItsHolesAndDarkenAtTheFarEnd) {
  auto& threads = Staged<BinderArt::Threads>();
  EXPECT_FALSE(threads.Shown());
  for (int i = 0; i < BinderArt::Threads::Count; ++i) EXPECT_FALSE(threads.Rod(i).IsShown());

  struct Case {
    float Hole, Left, Length, Dip;
  };
  // A rod runs from the page edge to the far side of the hole, half a hole of 4.5 past its centre:
  // 109 + 4.5 = 113.5, or 91 - 4.5 = 86.5 when the hole lies left of the edge. The dip takes the 7
  // at that far end, so it starts at 106.5 or at 86.5.
  for (const Case& c : {Case{109, 100, 13.5F, 106.5F}, Case{91, 86.5F, 13.5F, 86.5F}}) {
    SCOPED_TRACE(c.Hole);
    threads.Through(100, c.Hole, 120, 26);
    EXPECT_TRUE(threads.Shown());
    EXPECT_FLOAT_EQ(threads.Edge(), 100);
    EXPECT_FLOAT_EQ(threads.Hole(), c.Hole);
    EXPECT_FLOAT_EQ(threads.Centre(), 120);
    EXPECT_FLOAT_EQ(threads.Radius(), 26);
    for (int i = 0; i < 3; ++i) {
      SCOPED_TRACE(i);
      const BinderArt::RodView& rod = threads.Rod(i);
      EXPECT_TRUE(rod.IsShown());
      ExpectBox(Placed(rod.Part(kBody)),
                {c.Left, 50 + 100 * static_cast<float>(i) - 4, c.Length, 8});
      ASSERT_TRUE(rod.Part(kDip).IsShown());
      EXPECT_NEAR(Placed(rod.Part(kDip)).X, c.Dip, kNear);
    }
  }

  threads.Hide();
  EXPECT_FALSE(threads.Shown());
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(threads.Rod(i).IsShown());
}

TEST_F(TurnArt, ThreadsLayTheirRodsAgainWhenTheirSizeChanges) {
  auto& threads = Staged<BinderArt::Threads>();
  threads.Through(100, 109, 120, 26);
  // No second call to `Through` follows: the threads have to keep the numbers they were given and
  // lay themselves out from the new height. The third rod moves from 250 to 600 * 2.5 / 3 = 500.
  stage->Style().Set(ui::style::Height, ui::Length(600));
  panel.Update();
  EXPECT_NEAR(Placed(threads.Rod(2).Part(kBody)).Y, 500 - 4, kNear);
}

TEST_F(TurnArt, TheTurnShadeIsDarkestAtTheSpineAndLitAtTheOtherEdge) {
  auto& shade = Staged<BinderArt::TurnShade>();
  EXPECT_EQ(shade.Picking(), ui::Picking::Ignore);
  EXPECT_EQ(shade.Style().Get(ui::style::Opacity), 0.F);
  EXPECT_EQ(shade.Deep().Name(), "shade-deep");
  EXPECT_EQ(shade.Lit().Name(), "shade-lit");
  EXPECT_TRUE(shade.SpineLeft());
  EXPECT_FALSE(shade.Even());
  // The two lengths work together: a quarter of the 300 wide stage would be 75, so the strip is
  // held at 14, and the quarter takes over on an element narrower than 56.
  EXPECT_EQ(shade.Lit().Style().Get(ui::style::Width), ui::Length::Percent(25));
  EXPECT_EQ(shade.Lit().Style().Get(ui::style::MaxWidth), ui::Length(14));

  // Takes the texel where each ramp should be strongest and checks the opposite end too, so a ramp
  // that was not turned round fails. The lit strip is pinned to one side, and the other side must
  // go back to `Auto` or the old pin would still hold it.
  const auto expectDressed = [&](int deepDarkAt, int litBrightAt, ui::Length left,
                                 ui::Length right) {
    const render::Image deep = Image(shade.Deep())->ReadBack();
    EXPECT_NEAR(deep.At(deepDarkAt, 0).A, 158, 2);
    EXPECT_NEAR(deep.At(255 - deepDarkAt, 0).A, 31, 2);
    EXPECT_EQ(Corner(shade.Deep()), 4);
    EXPECT_TRUE(shade.Lit().IsShown());
    const render::Image lit = Image(shade.Lit())->ReadBack();
    EXPECT_NEAR(lit.At(litBrightAt, 0).A, 71, 2);
    EXPECT_LT(lit.At(255 - litBrightAt, 0).A, 2);
    EXPECT_EQ(shade.Lit().Style().Get(ui::style::Left), left);
    EXPECT_EQ(shade.Lit().Style().Get(ui::style::Right), right);
  };
  expectDressed(0, 255, ui::Length::Auto(), ui::Length(0));
  shade.SetSpineLeft(false);
  expectDressed(255, 0, ui::Length(0), ui::Length::Auto());

  shade.SetEven(true);
  EXPECT_EQ(Image(shade.Deep()), nullptr);
  EXPECT_EQ(shade.Deep().Style().Get(ui::style::BackgroundColor), (Color{0, 0, 0, 0.45F}));
  EXPECT_EQ(Corner(shade.Deep()), 0);
  EXPECT_FALSE(shade.Lit().IsShown());

  // Given what they hold already, the flags leave the dressing alone.
  shade.Deep().Style().Set(ui::style::BackgroundColor, Color(1, 0, 0, 1));
  shade.SetEven(true);
  shade.SetSpineLeft(false);
  EXPECT_EQ(shade.Deep().Style().Get(ui::style::BackgroundColor), (Color{1, 0, 0, 1}));
  shade.SetEven(false);
  EXPECT_EQ(shade.Deep().Style().Get(ui::style::BackgroundColor), Color::Transparent());
}

TEST_F(TurnArt, AmountsAreHeldBetweenNoneAndWhole) {
  auto& shade = Staged<BinderArt::TurnShade>();
  auto& shadow = Staged<BinderArt::CastShadow>();
  // The first entry names its type so that the bare braces after it can be read as pairs of the
  // same kind. The cases are one above the range, one below it and one inside, which must come
  // through as it is.
  for (const auto [given, held] : {std::pair{1.5F, 1.F}, {-0.2F, 0.F}, {0.25F, 0.25F}}) {
    shade.SetAmount(given);
    shadow.SetAmount(given);
    EXPECT_FLOAT_EQ(shade.Amount(), held);
    EXPECT_EQ(shade.Style().Get(ui::style::Opacity), held);
    EXPECT_FLOAT_EQ(shadow.Amount(), held);
    EXPECT_EQ(shadow.Style().Get(ui::style::Opacity), held);
  }
}

TEST_F(TurnArt, ACastShadowStartsDarkAtThePageEdgeAndFadesAwayFromIt) {
  auto& shadow = Staged<BinderArt::CastShadow>();
  EXPECT_EQ(shadow.Picking(), ui::Picking::Ignore);
  EXPECT_FLOAT_EQ(shadow.Amount(), 0);
  EXPECT_TRUE(shadow.FallsRight());
  EXPECT_EQ(shadow.Style().Get(ui::style::Top), ui::Length(0));

  shadow.Cast(100, 40, false, 0.5F);
  EXPECT_FALSE(shadow.FallsRight());
  // A shadow falling left ends at the page's edge, so it starts at 100 - 40 = 60. Falling right it
  // starts at 100 itself, and its ramp is turned round so that the dark end still touches the
  // page.
  EXPECT_EQ(shadow.Style().Get(ui::style::Left), ui::Length(60));
  EXPECT_EQ(shadow.Style().Get(ui::style::Width), ui::Length(40));
  EXPECT_EQ(shadow.Style().Get(ui::style::Opacity), 0.5F);
  const auto [leftEnd, rightEnd] = Ends(*Image(shadow));
  EXPECT_LT(leftEnd, 2);
  EXPECT_NEAR(rightEnd, 140, 2) << "dark at the right end, against the page's edge";

  shadow.Cast(100, 40, true, 1);
  EXPECT_TRUE(shadow.FallsRight());
  EXPECT_EQ(shadow.Style().Get(ui::style::Left), ui::Length(100));
  EXPECT_NEAR(Ends(*Image(shadow)).first, 140, 2);
  // The checks above read the style, which changes at once. The layout catches up with the last
  // `Cast` after this update.
  panel.Update();
  EXPECT_NEAR(shadow.Layout().X, 100, kNear);
  EXPECT_NEAR(shadow.Layout().Width, 40, kNear);
}

}  // namespace
}  // namespace quennath::menus
