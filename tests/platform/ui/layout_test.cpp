/*
 * Lays out small trees and compares boxes, transforms, rounding, text measuring and geometry
 * events with figures worked out by hand. Changes to style, text or scale take effect in
 * panel.Update(), so each test updates before it reads a layout again. The rounding tests repeat
 * their checks over many scales or positions, since a seam may show at only a few of them.
 * Geometry handlers run inside the update and may themselves change the tree.
 */
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/text/font.h"
#include "platform/ui/styled_panel.h"
#include "platform/ui/text_element.h"

namespace quennath::ui {
namespace {

class FlexLayout : public StyledPanel {
 protected:
  // Updates at once, so that callers can read the new layout straight away.
  void SetScale(float scale) {
    panel.SetSettings({.Mode = ScaleMode::ConstantPixels, .Scale = scale});
    panel.Update();
  }
};

TEST_F(FlexLayout, PlacesBoxesAndReportsTheirEdges) {
  // An element outside a panel has not been laid out, which its rectangle tells by NaN and not by
  // zero.
  EXPECT_TRUE(std::isnan(Make()->WorldRect().Width));
  Show(
      R"(#row { flex-direction: row; width: 200px; height: 50px; padding: 5px; gap: 10px;
                 border: 1px solid white; margin: 0 auto }
          #a { width: 40px } #b { flex: 1; margin-top: 4px }
          #c { position: absolute; inset: -2px 0 auto auto; width: 50%; aspect-ratio: 9 })",
      R"(<Element name="row"><Element name="a"/><Element name="b"/><Element name="c"/></Element>)");
  // The auto margins share what is left of a width of 1344: (1344 - 200) / 2 = 572.
  EXPECT_EQ(Named("row").Layout(), (Rect{572, 0, 200, 50}));
  // Border and padding take 1 + 5 from each side: 200 - 12 = 188 and 50 - 12 = 38.
  EXPECT_EQ(Named("row").ContentRect(), (Rect{6, 6, 188, 38}));
  // b starts after the 40px of a and the gap, at 6 + 40 + 10 = 56, and takes the remaining 188 -
  // 50 = 138. Its margin moves it from y 6 to 10 and leaves 34 of the 38.
  EXPECT_EQ(Named("b").Layout(), (Rect{56, 10, 138, 34}));
  EXPECT_EQ(Named("b").ResolvedMargin().Top, 4);
  // An absolute child is placed in the padding box, which is 198 wide and starts at 1. Half of
  // that is 99, and 99 / 9 = 11 high. The right edge is at 199, so x is 100, and y is 1 - 2 = -1.
  EXPECT_EQ(Named("c").Layout(), (Rect{100, -1, 99, 11}));
}

TEST_F(FlexLayout, TransformsAndClipsComposeDownTheTree) {
  Show(R"(#a { width: 100px; height: 100px; translate: 100px 50%; scale: 2; overflow: hidden }
          #b { width: 40px; height: 20px; rotate: 90deg; transform-origin: left top })",
       R"(<Element name="a"><Element name="b"/></Element>)");
  // Scaling by 2 about the centre puts the left top corner of a at -50, -50, and the translation
  // by 100 and half the height of 100 brings it to 50, 0. The clip is that box, 200 on each side.
  EXPECT_EQ(Named("b").WorldClip(), (Rect{50, 0, 200, 200}));
  // The quarter turn about the left top corner takes 40, 20 to -20, 40. Doubled and moved by 50, 0
  // this gives 10, 80.
  const Vec2 corner = Named("b").ToWorld({40, 20});
  EXPECT_NEAR(corner.x, 10, 1e-3);
  EXPECT_NEAR(corner.y, 80, 1e-3);
  EXPECT_NEAR(Named("b").ToLocal({10, 80}).x, 40, 1e-3);
}

TEST_F(FlexLayout, RoundingLeavesNoSeamsAndNeverWrapsText) {
  Show(R"(#row { flex-direction: row; width: 100.3px; margin-left: 0.4px; height: 10px }
          #row > * { flex: 1 } #line { align-self: flex-start; margin-left: 3.3px })",
       R"(<Element name="row"><Element name="a"/><Element name="b"/><Element name="c"/></Element>
          <Label name="line" text="Step into the Colosseum"/>)");
  for (float scale = 0.7f; scale < 2.5f; scale += 0.037f) {
    SCOPED_TRACE(scale);
    SetScale(scale);
    const float pixels = Named("b").WorldRect().X * scale;
    // Edges have to fall on whole pixels of the screen, not on whole units of the panel, hence the
    // product with the scale.
    EXPECT_NEAR(pixels, std::round(pixels), 1e-3);
    // Neighbours share one rounded edge. Were position and width rounded apart, a gap or an
    // overlap could open between them.
    EXPECT_NEAR(Named("a").Layout().Max().x, Named("b").Layout().X, 1e-3);
    EXPECT_NEAR(Named("c").Layout().Max().x, Named("row").Layout().Width, 1e-3);
    // A label whose width was rounded down below that of its text would break into a second line.
    EXPECT_EQ(Named<Label>("line").LaidText().LineCount(), 1);
  }
}

TEST_F(FlexLayout, AnInsetIsTheSameOnBothSidesAtEveryScale) {
  Show("#a { width: 130px; height: 38px } #b { position: absolute; inset: 1px }",
       R"(<Element name="a"><Element name="b"/></Element>)");
  for (float scale = 0.7f; scale < 2.5f; scale += 0.037f) {
    SCOPED_TRACE(scale);
    SetScale(scale);
    const Rect inner = Named("b").Layout();
    // The gap on the right has to equal the one on the left, though the outer box rarely comes to
    // whole pixels before rounding.
    EXPECT_NEAR(Named("a").Layout().Width - inner.Max().x, inner.X, 1e-3);
    EXPECT_NEAR(Named("a").Layout().Height - inner.Max().y, inner.Y, 1e-3);
  }
}

TEST_F(FlexLayout, WhatSlidesKeepsItsSizeAndItsInsides) {
  Show(
      "#a { position: absolute; width: 20.4px; height: 9px } #b { margin-left: 3.3px; width: 5.4px "
      "}",
      R"(<Element name="a"><Element name="b"/></Element>)");
  for (float left = 0; left < 2; left += 0.1f) {
    Named("a").Style().Set(style::Left, left);
    panel.Update();
    // Rounding both edges by where they lie would make the size flicker: at a left of 0.2 the
    // right edge is at 20.6, which would give 21 and not 20.
    EXPECT_EQ(Named("a").Layout().Width, 20);
    // Inside a the edges are rounded, not the width: 3.3 becomes 3 and 3.3 + 5.4 = 8.7 becomes 9,
    // so the 5.4px come out as 6.
    EXPECT_EQ(Named("b").Layout(), (Rect{3, 0, 6, 0}));
  }
}

TEST_F(FlexLayout, ALabelIsMeasuredAgainWhenItsTextOrStyleOrFontsChange) {
  Show("#box { align-items: flex-start } Label { padding: 0 5px }",
       R"(<Element name="box"><Label name="a" text="one two"/></Element>)");
  Label& label = Named<Label>("a");
  const Rect plain = label.Layout();
  // The 10 is the padding of 5px on both sides, and the tolerance leaves room for rounding.
  EXPECT_NEAR(plain.Width, label.MeasureText("one two").x + 10, 0.5);

  // This is 5px too narrow for both words on one line, so the text has to break between them.
  label.Style().Set(style::MaxWidth, plain.Width - 5);
  panel.Update();
  EXPECT_EQ(label.LaidText().LineCount(), 2);
  EXPECT_NEAR(label.Layout().Height, 2 * plain.Height, 1);

  label.Style().Clear(style::MaxWidth);
  // Set on the box and not on the label, so the label has to be measured again for a style that it
  // inherits.
  Named("box").Style().Set(style::TextTransform, TextTransform::Uppercase);
  panel.Update();
  EXPECT_GT(label.Layout().Width, plain.Width + 5);

  label.SetText("日本語日本語");
  panel.Update();
  // Six characters, each 14 wide, and the padding.
  EXPECT_EQ(label.Layout().Width, 6 * 14 + 10);
  // Neither text nor style changes here, so only the change of fonts can make the label measure
  // again.
  text::FallbackFonts::Replace({});
  panel.Update();
  EXPECT_NE(label.Layout().Width, 6 * 14 + 10);
}

// Its text keeps what it was given; what is laid out and measured stops before the character that
// would pass the most, whatever the transform.
TEST_F(FlexLayout, ALabelLaysOutTheFirstOfAnEndlessText) {
  Show("#box { align-items: flex-start; width: 300px } Label { white-space: normal }",
       R"(<Element name="box"><Label name="a"/></Element>)");
  Label& label = Named<Label>("a");
  // Three bytes a pair, after as many others as put the most on the second byte of an "é".
  std::string text((TextElement::MostLaidOutBytes - 1) % 3, 'y');
  while (text.size() < 2 * TextElement::MostLaidOutBytes) text += "éx";
  // The limit falls inside an "é": if the most were 100 bytes, the text would reach 99 with whole
  // pairs, and the next "é" would take bytes 100 and 101. "É" is two bytes long as well, so both
  // transforms stop at the same place.
  for (const auto transform : {TextTransform::None, TextTransform::Uppercase}) {
    SCOPED_TRACE(static_cast<int>(transform));
    label.Style().Set(style::TextTransform, transform);
    label.SetText(text);
    panel.Update();
    EXPECT_EQ(label.Text(), text);
    const std::string shown = label.LaidText().ShownText();
    // An assertion and not an expectation, since the substring below needs at least three bytes.
    ASSERT_EQ(shown.size(), TextElement::MostLaidOutBytes - 1);
    EXPECT_EQ(shown.substr(shown.size() - 3), transform == TextTransform::None ? "éx" : "ÉX");
    // What is added lies past the cut, so it cannot change the size.
    EXPECT_EQ(label.MeasureText(text), label.MeasureText(text + "more"));
    // Emptied so that the next round sets a text that differs from the one the label has.
    label.SetText({});
  }
}

TEST_F(FlexLayout, ALabelWithChildrenTakesTheirSize) {
  Show("Label { align-self: flex-start } #b { width: 3px; height: 4px }",
       R"(<Label name="a" text="words"><Element name="b"/></Label>)");
  // With a child shown the text does not count towards the size, and with the child hidden it does
  // again.
  EXPECT_EQ(Named("a").Layout(), (Rect{0, 0, 3, 4}));
  Named("b").SetShown(false);
  panel.Update();
  EXPECT_GT(Named("a").Layout().Width, 20);
}

TEST_F(FlexLayout, GeometryIsToldOnChangeAndAgainOnShowing) {
  Show("#b { height: 10px; width: 10px }", R"(<Element name="a"><Element name="b"/></Element>)");
  std::vector<float> widths;
  Named("b").On<GeometryEvent>([&](GeometryEvent& event) { widths.push_back(event.New.Width); });
  // Moves b on the screen but not within its parent, so no event comes of it.
  Named("a").Style().Set(style::MarginLeft, 5);
  panel.Update();
  Named("b").Style().Set(style::Width, 20);
  panel.Update();
  Named("a").SetShown(false);
  panel.Update();
  EXPECT_FALSE(Named("b").WorldRect().HasArea());
  Named("a").SetShown(true);
  panel.Update();
  // One event for the new width and one for the showing, though the width is the same. Neither the
  // move nor the hiding adds any.
  EXPECT_THAT(widths, testing::ElementsAre(20, 20));
}

TEST_F(FlexLayout, GeometryHandlersSettleInTheSameUpdateOrAreCutShort) {
  Show("#a { height: 1px }", R"(<Element name="a"/>)");
  Element& element = Named("a");
  float limit = 4;
  element.On<GeometryEvent>([&](GeometryEvent& event) {
    // Each answer asks for one pixel more, so from 2 the update has to go on to 3 and 4 before it
    // returns.
    if (event.New.Height < limit) element.Style().Set(style::Height, event.New.Height + 1);
  });
  element.Style().Set(style::Height, 2);
  panel.Update();
  EXPECT_EQ(element.Layout().Height, 4);

  // The handler holds the limit by reference and now would climb from 5 to 800. The update gives
  // up long before that, so a handler that never settles cannot hang it.
  limit = 800;
  element.Style().Set(style::Height, 5);
  panel.Update();
  EXPECT_LT(element.Layout().Height, 20);
}

TEST_F(FlexLayout, AGeometryHandlerMayDestroyItsSiblingsAndItsPanel) {
  auto doomed = std::make_unique<Panel>();
  int heard = 0;
  for (int count = 0; count < 3; ++count) {
    // This reference ends with each turn of the loop, so the panel's tree is what keeps the
    // children alive.
    const Ref<> child = Make();
    child->On<GeometryEvent>([&] {
      ++heard;
      // Clears the tree and destroys the panel while its update is still on the way, so the update
      // must touch neither the siblings nor the panel afterwards. That is why only one child is
      // heard.
      doomed->Root().Clear();
      doomed.reset();
    });
    doomed->Root().Add(child);
  }
  doomed->Update();
  EXPECT_EQ(heard, 1);
}

TEST_F(FlexLayout, PanelsScaleToFitAndAreListedBySortOrder) {
  Panel fitted({.SortOrder = -1, .ReferenceSize{672, 210}});
  fitted.Update();
  // The screen is 1344 by 840. That is 2 times the reference in width and 4 times in height, and
  // the smaller factor wins: 840 / 2 = 420.
  EXPECT_EQ(fitted.Root().Layout(), (Rect{0, 0, 672, 420}));
  // Screen positions count y from the bottom: (840 - 800) / 2 = 20, while x is just 100 / 2.
  EXPECT_EQ(fitted.FromScreen({100, 800}), (Vec2{50, 20}));
  EXPECT_EQ(fitted.ToScreen({50, 20}), (Vec2{100, 800}));
  // The order of -1 puts the later panel before the fixture's own, and an inactive panel drops out
  // of the list.
  EXPECT_THAT(Panel::All(), testing::ElementsAre(&fitted, &panel));
  fitted.SetActive(false);
  EXPECT_THAT(Panel::All(), testing::ElementsAre(&panel));
}

}  // namespace
}  // namespace quennath::ui
