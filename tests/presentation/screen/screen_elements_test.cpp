/*
 * Checks that lookups in a UI tree either return the wanted element or throw an
 * InvalidOperationError whose text names what was looked for and where. Each test builds a small
 * tree by hand, and Failure turns the exception into a string whose fragments are then matched.
 * The icon test covers the lenient case, where an absent picture is answered with false instead of
 * an exception.
 */
#include "presentation/screen/screen_elements.h"

#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/errors.h"
#include "platform/ui/button.h"
#include "platform/ui/element.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/text_element.h"

namespace quennath::presentation {
namespace {

using testing::HasSubstr;

// The tree holds a label either way; `labelled` decides only whether it has the btn__label class,
// so the false tree fails a search by class.
ui::Ref<> TreeWithAButton(bool labelled) {
  auto root = ui::Make();
  auto button = ui::Make<ui::Button>();
  button->SetName("surface-ok");
  auto label = ui::Make<ui::Label>();
  if (labelled) label->AddClass("btn__label");
  button->Add(label);
  root->Add(button);
  return root;
}

// Catches InvalidOperationError alone, so another exception type escapes and fails the test. If
// nothing is thrown, the fixed text comes back and shows up in the failed match.
std::string Failure(const auto& attempt) {
  try {
    attempt();
  } catch (const InvalidOperationError& error) {
    return error.what();
  }
  return "nothing was thrown";
}

TEST(ScreenElements, AMissingElementNamesItsKindItsNameAndTheDocument) {
  auto root = TreeWithAButton(true);
  // The name is in the tree but belongs to a Button, so kind and name have to match together.
  const std::string said =
      Failure([&] { ScreenElements::Found<ui::ScrollView>(*root, "surface-ok"); });
  EXPECT_THAT(said, HasSubstr("has no ScrollView named surface-ok"));
  EXPECT_THAT(said, HasSubstr("assets/UI/screens/Duel.xml"));
  EXPECT_THAT(said, HasSubstr("constants on DuelScreen"));
  EXPECT_EQ(ScreenElements::Found<ui::Button>(*root, "surface-ok")->Name(), "surface-ok");
}

TEST(ScreenElements, AMissingPartOfATemplateNamesTheComponent) {
  auto made = ui::Make();
  const std::string said = Failure(
      [&] { ScreenElements::InEntry<ui::Label>(*made, "label", "assets/UI/components/X.xml"); });
  EXPECT_THAT(said,
              HasSubstr("an instance of assets/UI/components/X.xml has no Label named label"));
}

TEST(ScreenElements, WordsGoIntoTheButtonsLabelOrTheFaultIsNamed) {
  auto root = TreeWithAButton(true);
  auto button = root->Find<ui::Button>("surface-ok");
  ScreenElements::Labelled(*button, "OK");
  EXPECT_EQ(button->FindByClass<ui::Label>("btn__label")->Text(), "OK");

  auto bare = TreeWithAButton(false);
  EXPECT_THAT(Failure([&] { ScreenElements::Labelled(*bare->Find<ui::Button>(), "OK"); }),
              HasSubstr("the control surface-ok of assets/UI/screens/Duel.xml carries no label "
                        "styled btn__label"));
}

TEST(ScreenElements, AMissingIconLeavesTheStyleSheetsPicture) {
  auto mark = ui::Make();
  // The false result must come with no background written on the element, or the style sheet's
  // picture would not be left in force. This check has to precede the call with sword, which does
  // set the property on the same element.
  EXPECT_FALSE(ScreenElements::Marked(*mark, "Menus/icons/no-such-icon", Color::White()));
  EXPECT_FALSE(mark->Style().Get(ui::style::BackgroundImage).has_value());
  EXPECT_TRUE(ScreenElements::Marked(*mark, "Menus/icons/sword", Color::White()));
  EXPECT_TRUE(mark->Style().Get(ui::style::BackgroundImage).has_value());
}

}  // namespace
}  // namespace quennath::presentation
