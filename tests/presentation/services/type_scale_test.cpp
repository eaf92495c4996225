/*
 * Checks that text sizes in a tree are multiplied by a factor without the factor ever being
 * applied twice. Apply does it once on demand, while Watch repeats it as panels update, so that
 * new text and sizes written by others are taken up. Both work from the unscaled size remembered
 * for each element and write the result as the element's own style. On a density-scaled root small
 * sizes are first raised to a floor.
 */
#include "presentation/services/type_scale.h"

#include <cmath>

#include <gtest/gtest.h>

#include "core/clock.h"
#include "platform/ui/frame.h"
#include "platform/ui/panel.h"
#include "platform/ui/style_sheet.h"
#include "platform/ui/text_element.h"

namespace quennath::presentation {
namespace {

class TypeScaleTest : public testing::Test {
 protected:
  TypeScaleTest() {
    // The sheet, classes and labels are all in place before the Update, which resolves the sizes
    // of 10 and 15 that scaling starts from.
    panel.Root().Add(tree);
    tree->AddSheet(ui::StyleSheet::Parse(".small { font-size: 10px; } .body { font-size: 15px; }",
                                         "type.css"));
    small->AddClass("small");
    body->AddClass("body");
    tree->Add(small);
    tree->Add(body);
    panel.Update();
  }

  // Reads the size written on the element itself, not the one from the sheet. NaN means that none
  // was written, which is how the tests see that an element was left untouched.
  static float Own(const ui::Element& element) {
    return element.Style().Get(ui::style::FontSize).value_or(NAN);
  }

  void Frame() {
    clock.Advance(Seconds{0.02});
    ui::UpdatePanels();
  }

  DrivenClock clock;
  ui::Panel panel{{.Mode = ui::ScaleMode::ConstantPixels}};
  ui::Ref<> tree = ui::Make();
  ui::Ref<ui::Label> small = ui::Make<ui::Label>("Small");
  ui::Ref<ui::Label> body = ui::Make<ui::Label>("Body");
  // Declared last and so destroyed first, while the tree and panel it may be watching still exist.
  TypeScale scale;
};

TEST_F(TypeScaleTest, AFactorOfOneOnATreeNeverScaledTouchesNothing) {
  scale.Apply(*tree, 1);
  EXPECT_TRUE(std::isnan(Own(*small)));
  EXPECT_TRUE(std::isnan(scale.Unscaled(*small)));
}

TEST_F(TypeScaleTest, FactorsNeverCompoundAndOneRestoresTheAuthoredSizes) {
  scale.Apply(*tree, 1.5f);
  EXPECT_FLOAT_EQ(Own(*small), 15);
  EXPECT_FLOAT_EQ(Own(*body), 22.5f);
  // Applying the same factor again must give 22.5 and not 33.75, because it starts from the
  // remembered 15.
  scale.Apply(*tree, 1.5f);
  EXPECT_FLOAT_EQ(Own(*body), 22.5f);
  // Going back to 1 writes 10 and 15 on the labels rather than removing their own sizes.
  scale.Apply(*tree, 1);
  EXPECT_FLOAT_EQ(Own(*small), 10);
  EXPECT_FLOAT_EQ(Own(*body), 15);
  EXPECT_FLOAT_EQ(scale.Unscaled(*body), 15);
}

TEST_F(TypeScaleTest, OnADensityScaledRootTheFloorComesBeforeTheFactor) {
  tree->AddClass("touch--density");
  EXPECT_FLOAT_EQ(TypeScale::Floor(*tree), 11.6f);
  EXPECT_FLOAT_EQ(TypeScale::Floor(panel.Root()), 0);
  // The small text goes from 10 to the floor of 11.6 and then to 11.6 * 1.2 = 13.92. With the
  // factor first it would be 12, which already clears the floor.
  scale.Apply(*tree, 1.2f);
  EXPECT_FLOAT_EQ(Own(*small), 13.92f);
  EXPECT_FLOAT_EQ(Own(*body), 18);
  scale.Apply(*tree, 1);
  EXPECT_FLOAT_EQ(Own(*small), 11.6f);
  // A tree within a density-scaled panel has the floor of its panel.
  tree->RemoveClass("touch--density");
  panel.Root().AddClass("touch--density");
  EXPECT_FLOAT_EQ(TypeScale::Floor(*tree), 11.6f);
}

TEST_F(TypeScaleTest, TextBeneathScaledTextIsScaledOnce) {
  const auto button = ui::Make<ui::Label>("Outer");
  button->Style().Set(ui::style::FontSize, 20);
  const auto inner = ui::Make<ui::Label>("Inner");
  // The inner label has no size of its own and inherits 20. Were it scaled from the button's new
  // size it would reach 80.
  button->Add(inner);
  tree->Add(button);
  scale.Apply(*tree, 2);
  EXPECT_FLOAT_EQ(Own(*button), 40);
  EXPECT_FLOAT_EQ(Own(*inner), 40);
  EXPECT_FLOAT_EQ(scale.Unscaled(*inner), 20);
}

TEST_F(TypeScaleTest, TextLaidOutLaterBeneathScaledTextIsNotScaledAgain) {
  const auto button = ui::Make<ui::Label>("Outer");
  button->Style().Set(ui::style::FontSize, 20);
  tree->Add(button);
  scale.Watch(tree.get(), [] { return 2.f; });
  Frame();
  Frame();
  ASSERT_FLOAT_EQ(Own(*button), 40);

  const auto inner = ui::Make<ui::Label>("Inner");
  button->Add(inner);
  Frame();
  Frame();
  EXPECT_EQ(inner->Resolved().FontSize, 40);
  // The late label already shows 40 by inheriting from the scaled button, so nothing is written on
  // it.
  EXPECT_TRUE(std::isnan(Own(*inner)));
}

TEST_F(TypeScaleTest, TheWatchTakesUpNewTextAndSizesThatOthersWrite) {
  scale.Watch(tree.get(), [] { return 2.f; });
  Frame();
  EXPECT_FLOAT_EQ(Own(*small), 20);

  // The watch last wrote 20 here, so a value of 12 is seen as someone else's and becomes the new
  // unscaled size.
  small->Style().Set(ui::style::FontSize, 12);
  Frame();
  EXPECT_FLOAT_EQ(scale.Unscaled(*small), 12);
  EXPECT_FLOAT_EQ(Own(*small), 24);

  const auto hidden = ui::Make();
  // Text in a hidden branch keeps its size of 9 and is scaled once the branch is shown.
  hidden->SetShown(false);
  const auto late = ui::Make<ui::Label>("Late");
  late->Style().Set(ui::style::FontSize, 9);
  hidden->Add(late);
  tree->Add(hidden);
  Frame();
  EXPECT_FLOAT_EQ(Own(*late), 9);
  hidden->SetShown(true);
  Frame();
  Frame();
  EXPECT_FLOAT_EQ(Own(*late), 18);

  // Watching null ends the watch, so the 7 written next is not doubled.
  scale.Watch(nullptr, {});
  small->Style().Set(ui::style::FontSize, 7);
  Frame();
  EXPECT_FLOAT_EQ(Own(*small), 7);
}

TEST_F(TypeScaleTest, AWatchEndsWithItsScale) {
  {
    TypeScale brief;
    // The scale goes out of scope before a frame has run, so the frame after it must find no watch
    // left to call.
    brief.Watch(tree.get(), [] { return 2.f; });
  }
  Frame();
  EXPECT_TRUE(std::isnan(Own(*small)));
}

}  // namespace
}  // namespace quennath::presentation
