/*
 * Checks how style sheet text turns into style values and into error messages. The value tests
 * wrap declarations in a :root rule, hang the parsed sheet on a new element, update the panel and
 * read back that element's resolved style, so parsing and resolving are tested together. Gradients
 * go the same way through the background property. The test of mistakes needs no panel: it parses
 * broken sheets and compares the message of the error thrown.
 */
#include "platform/ui/style_sheet.h"

#include <string>
#include <utility>
#include <variant>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/ui/source_error.h"
#include "platform/ui/styled_panel.h"

namespace quennath::ui {
namespace {

class SheetValues : public StyledPanel {
 protected:
  // The :root rule has to match the element that carries the sheet, which here sits below the
  // panel's own root. Update resolves the style, so it comes after both the sheet and the element
  // are in place. The style is returned as a copy.
  ComputedStyle Declared(const std::string& declarations) {
    const Ref<> element = Make();
    element->AddSheet(StyleSheet::Parse(":root {" + declarations + "}", "test.css"));
    panel.Root().Add(element);
    panel.Update();
    return element->Resolved();
  }

  // std::get throws if the background did not become a gradient, and that fails the test.
  Gradient GradientOf(const std::string& picture) {
    return std::get<Gradient>(Declared("background: " + picture).BackgroundImage);
  }
};

TEST_F(SheetValues, ColoursAreWrittenAsInCss) {
  // A single hex digit stands for two equal ones: f80 is ff 88 00, or 255, 136, 0. An alpha of .2
  // or 20% is 0.2 * 255 = 51.
  const std::pair<const char*, Rgba8> cases[] = {
      {"#f80", {255, 136, 0, 255}},
      {"#f808", {255, 136, 0, 136}},
      {"#0A141e", {10, 20, 30, 255}},
      {"#0a141e28", {10, 20, 30, 40}},
      {"rgb(10, 20, 30)", {10, 20, 30, 255}},
      {"rgba(10,20,30,.2)", {10, 20, 30, 51}},
      {"rgb(100% 0 0 / 20%)", {255, 0, 0, 51}},
      {"rgba(#0a141e, 0.2)", {10, 20, 30, 51}},
      {"transparent", {0, 0, 0, 0}},
  };
  for (const auto& [text, bytes] : cases)
    EXPECT_EQ(Declared(std::string("color: ") + text).Color.Bytes(), bytes) << text;
}

TEST_F(SheetValues, ShorthandsSetTheirProperties) {
  // The order of the declarations matters: border gives all four sides 2px, and border-left: none
  // after it takes the left side back to 0.
  const ComputedStyle style = Declared(
      "margin: 1px auto 3%; padding: 4px 5px; gap: 6px 7px; flex: 2; inset: 0;"
      "border: 2px solid white; border-left: none; border-radius: 1px 2px 3px 4px");
  // Three margin values mean top, both sides, bottom. Two padding values mean vertical and then
  // horizontal, so the bottom is 4; gap names the row first, so the column gets 7.
  EXPECT_EQ(style.MarginTop, Length(1));
  EXPECT_EQ(style.MarginLeft, Length::Auto());
  EXPECT_EQ(style.MarginBottom, Length::Percent(3));
  EXPECT_EQ(style.PaddingBottom, Length(4));
  EXPECT_EQ(style.ColumnGap, Length(7));
  EXPECT_EQ(style.FlexGrow, 2);
  EXPECT_EQ(style.FlexBasis, Length::Percent(0));
  EXPECT_EQ(style.Right, Length(0));
  EXPECT_EQ(style.BorderBottomWidth, 2);
  EXPECT_EQ(style.BorderRightColor, Color::White());
  EXPECT_EQ(style.BorderLeftWidth, 0);
  EXPECT_EQ(style.BorderBottomLeftRadius, Length(4));
}

TEST_F(SheetValues, CompoundValuesAreRead) {
  const ComputedStyle style = Declared(
      "box-shadow: 1px 2px 3px white, inset 0 0 0 4px rgb(0, 0, 0); letter-spacing: 0.17em;"
      "font-family: 'Source Sans 3', serif; translate: -50%; rotate: 0.25turn; aspect-ratio: 3 / 2;"
      "transform-origin: top right; corner-shape: bevel;"
      "transition: color 250ms cubic-bezier(0, 0.5, 1, 2) 1s");
  EXPECT_EQ(style.BoxShadow,
            (Shadows{{{1, 2}, 3, 0, Color::White(), false}, {{0, 0}, 0, 4, Color::Black(), true}}));
  EXPECT_FLOAT_EQ(style.LetterSpacing, 20);
  EXPECT_EQ(style.FontFamily, "Source Sans 3");
  EXPECT_EQ(style.Translate, (LengthPair{Length::Percent(-50), 0}));
  EXPECT_EQ(style.Rotate, 90);
  EXPECT_EQ(style.AspectRatio, 1.5f);
  // The keywords name the vertical edge first, but the pair holds the horizontal part first.
  EXPECT_EQ(style.TransformOrigin, (LengthPair{Length::Percent(100), Length::Percent(0)}));
  EXPECT_EQ(style.CornerShape, CornerShape::Bevel);
  // The first time is the duration and the second the delay, even with the curve written between
  // them.
  EXPECT_EQ(style.Transition,
            (Transitions{{"color", Seconds{0.25}, Seconds{1}, {{0, 0.5f}, {1, 2}}}}));
}

TEST_F(SheetValues, GradientsPlaceTheirStops) {
  const Gradient linear = GradientOf("linear-gradient(to left, black, white, black 50%, white)");
  EXPECT_EQ(linear.Angle, 270);
  // A stop without a place lies evenly between its neighbours: the ends fall on 0 and 1, and the
  // first white halfway between 0 and 0.5.
  EXPECT_EQ(linear.Stops, (std::vector<GradientStop>{{0, Color::Black()},
                                                     {0.25f, Color::White()},
                                                     {0.5f, Color::Black()},
                                                     {1, Color::White()}}));
  // The first argument is a colour and not a direction, so the angle is the default. The commas
  // inside rgb() must not split the gradient's own list.
  EXPECT_EQ(GradientOf("linear-gradient(rgb(0, 0, 0) 10%, white)").Angle, 180);

  const Gradient radial = GradientOf("radial-gradient(ellipse 60% 40px at top, white, black)");
  EXPECT_EQ(radial.Radius, (LengthPair{Length::Percent(60), 40}));
  EXPECT_EQ(radial.Center, (LengthPair{Length::Percent(50), Length::Percent(0)}));
}

TEST(StyleSheets, AMistakeNamesItsFileAndLine) {
  const std::pair<const char*, const char*> cases[] = {
      {"/* one\ntwo */ .a {\n  colour: red;\n}", "x.css:3: there is no property colour"},
      {".a {\n  width: 1px;\n  color: #12345;\n}", "x.css:3: \"#12345\" is not a colour"},
      {".a {\n  width: 1px\n  height: 1px;\n}", "x.css:2: a semicolon is missing after width"},
      {".a { width: ; }", "x.css:1: width has no value"},
      {".a { display: grid }", "x.css:1: \"grid\" is not one of flex, none"},
      {".a { margin: 1 2 3 4 5 }", "x.css:1: \"1 2 3 4 5\" is not between 1 and 4 values"},
      {".a { transition: opcity 1s }", "x.css:1: \"opcity\" is not a property"},
      {".a { background: linear-gradient(90deg) }", "x.css:1: a gradient needs two colours"},
      {"\n.a:hovr { }", "x.css:2: \"hovr\" is not a pseudo-class"},
      {".a + .b { }", "x.css:1: \"+\" is not a selector"},
      {".a, { }", "x.css:1: \"\" is not a selector"},
      {".a { }\n.b { width: 1px;\n.c { }", "x.css:2: a } is missing"},
      {"\n\n/* open", "x.css:3: this comment never ends"},
      {"@media screen { }", "x.css:1: the only at-rule is @import"},
      {"\n@import \"absent.css\";", "x.css:2: there is no style sheet absent.css"},
  };
  for (const auto& [text, message] : cases) {
    EXPECT_THAT([&] { StyleSheet::Parse(text, "x.css"); },
                testing::ThrowsMessage<SourceError>(testing::StartsWith(message)));
  }
}

}  // namespace
}  // namespace quennath::ui
