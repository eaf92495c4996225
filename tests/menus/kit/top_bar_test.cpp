/*
 * Checks the title bar shared by menu screens and the portraits worn by badges. TopBarScreen
 * searches a screen's tree for a title label and a back button, sets the title and runs the given
 * function on a click or on GoBack. Avatars finds a portrait by its key and shows it as an
 * element's background. The fixture launches a driven game with a panel, so that layouts can be
 * placed and their buttons clicked.
 */
#include "menus/kit/top_bar.h"

#include <string>
#include <string_view>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/errors.h"
#include "menus/kit/avatar_portraits.h"
#include "platform/scene/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/layout_document.h"
#include "platform/ui/panel_host.h"
#include "platform/ui/text_element.h"
#include "support/driver/driver.h"
#include "support/log_capture.h"
#include "words/menus/menu_words.h"

namespace quennath::menus {
namespace {

using testing::ThrowsMessage;

/// A screen's tree from a layout written here, on a panel of its own.
class ScreenTree : public testing::Test {
 protected:
  ScreenTree() {
    game.Launch([this] { root = &scene::Scenes::Add("menus").Add<ui::PanelHost>().Root(); });
    game.Step();
  }

  ui::Ref<> Placed(std::string_view layout) {
    // Takes the earlier tree off the panel, so that a click by name cannot meet a button left from
    // it.
    root->Clear();
    ui::Ref<> tree = ui::LayoutDocument::Parse(layout, "screens/Test.xml")->Instantiate();
    root->Add(tree);
    game.Step();
    return tree;
  }

  Driver game;
  // Points at the panel host's own root, set while the game launches; the fixture does not own it.
  ui::Element* root = nullptr;
};

/// The parameter that the error names.
template <class Work>
std::string Refused(Work work) {
  try {
    work();
  } catch (const ArgumentError& error) {
    return error.Parameter();
  }
  // Reached when the work ends without an error. An error of another type is not caught here and
  // fails the test.
  return "nothing";
}

// The body holds a second label with the name title, placed after the bar, so the lookup has to
// take the first in tree order.
constexpr std::string_view kWithTheBar = R"(<Layout class="menus">
  <Instance src="components/TopBar.xml"/>
  <Element name="body">
    <Label name="title" text="A LATER TITLE"/>
  </Element>
</Layout>)";

TEST_F(ScreenTree, TheBarSaysItsTitleAndItsBackButtonRunsTheBackFunctionOncePerClick) {
  const ui::Ref<> tree = Placed(kWithTheBar);
  // Both passes use the same tree. The first bar's function refers to a counter that is gone by
  // the second pass, so destroying a bar has to detach it from the button.
  for (const bool answer : {true, false}) {
    int backs = 0;
    TopBarScreen bar(tree.get(), "MATCHMAKING", [&] {
      ++backs;
      // Whichever value is returned, a click and a call of GoBack each run the function once.
      return answer;
    });
    ASSERT_NE(bar.Bar(), nullptr);
    EXPECT_EQ(bar.Bar()->Name(), "topbar");
    EXPECT_TRUE(bar.Bar()->Contains(bar.Title())) << "the bar's title comes first in tree order";
    EXPECT_EQ(bar.Title().Text(), "MATCHMAKING");
    EXPECT_TRUE(words::MenuWords::Says(bar.Title()));
    game.Click("back");
    EXPECT_EQ(backs, 1) << answer;
    bar.GoBack();
    EXPECT_EQ(backs, 2) << answer;
  }
}

TEST_F(ScreenTree, ALayoutWithoutTheStripStillHasATopBar) {
  // The strip itself is optional: with no element named topbar, Bar gives null, while the title
  // and the button are found elsewhere in the tree.
  const ui::Ref<> tree = Placed(R"(<Layout>
  <Label name="title"/>
  <Button name="back"/>
</Layout>)");
  const TopBarScreen bar(tree.get(), "STORE", [] { return true; });
  EXPECT_EQ(bar.Bar(), nullptr);
  EXPECT_EQ(bar.Title().Text(), "STORE");
}

TEST_F(ScreenTree, ALayoutWithoutTheTitleOrABackButtonIsRefused) {
  // The first layout has no title; in the other two something is named back but is not a button. A
  // matching name is not enough, the type counts too.
  for (const std::string_view layout : {
           R"(<Layout><Element name="topbar"/><Button name="back"/></Layout>)",
           R"(<Layout><Label name="title"/><Element name="back"/></Layout>)",
           R"(<Layout><Label name="title"/><Label name="back"/></Layout>)",
       }) {
    const ui::Ref<> tree = Placed(layout);
    EXPECT_THAT([&] { TopBarScreen(tree.get(), "STORE", [] { return true; }); },
                ThrowsMessage<InvalidOperationError>(
                    "a screen given a TopBarScreen has no TopBar: components/TopBar names a "
                    "label 'title' and a button 'back'"))
        << layout;
  }
}

TEST(TopBarArguments, NameTheMissingRootThenTheMissingBack) {
  const ui::Ref<> tree = ui::Make();
  EXPECT_EQ(Refused([] { TopBarScreen(nullptr, "STORE", {}); }), "root");
  // This tree has neither title nor button, yet the missing function is what gets reported: the
  // arguments are checked before the layout.
  EXPECT_EQ(Refused([&] { TopBarScreen(tree.get(), "STORE", {}); }), "back");
}

TEST_F(ScreenTree, APortraitIsFoundByItsKeyAndOnlyAMissingOneWarns) {
  Placed("<Layout/>");
  const LogCapture log;
  EXPECT_FALSE(std::holds_alternative<std::monostate>(Avatars::Portrait("p1-avatar")));
  // The empty key gives no portrait and no warning. The other four warn, among them two keys that
  // contain a slash.
  for (auto key : {"", "P1-avatar", "no-such-face", "../avatars/p1-avatar", "ranks/ring"})
    EXPECT_TRUE(std::holds_alternative<std::monostate>(Avatars::Portrait(key))) << key;
  EXPECT_FALSE(log.Contains("there is no avatar named  at")) << "an empty key is quiet";
  EXPECT_TRUE(log.Contains("there is no avatar named no-such-face at Resources/Menus/avatars/"));
  EXPECT_TRUE(log.Contains("there is no avatar named P1-avatar at")) << "keys keep their case";
  Avatars::Portrait("no-such-face");
  // Four warnings from the loop and one from asking again for a face already missed.
  EXPECT_EQ(log.Lines(log::Level::Warning).size(), 5U) << "nothing is cached";
}

TEST_F(ScreenTree, WearingABadgeReplacesWhatItWoreAndNoKeyGivesTheSheetItsBackgroundBack) {
  const ui::Ref<> tree = Placed(R"(<Layout>
  <Element name="badge"><Element name="ring"/><Element name="avatar"/></Element>
</Layout>)");
  ui::Element& badge = *tree->Find("badge");
  ui::Element& face = *tree->Find("avatar");
  Avatars::Wear(badge, "p1-avatar");
  // Kept to show that the second portrait differs from it and really replaces it.
  const auto first = face.Style().Get(ui::style::BackgroundImage);
  ASSERT_TRUE(first.has_value());
  Avatars::Wear(badge, "p2-avatar");
  EXPECT_NE(face.Style().Get(ui::style::BackgroundImage), first);
  Avatars::Wear(badge, "");
  // An empty key removes the element's own background, rather than setting an empty one.
  EXPECT_EQ(face.Style().Get(ui::style::BackgroundImage), std::nullopt);
  // Puts a portrait back on, so that the missing key below has something to clear.
  Avatars::Wear(badge, "p1-avatar");
  game.AllowError("there is no avatar named gone");
  Avatars::Wear(badge, "gone");
  EXPECT_EQ(face.Style().Get(ui::style::BackgroundImage), std::nullopt)
      << "a previous player's portrait never stays";
}

}  // namespace
}  // namespace quennath::menus
