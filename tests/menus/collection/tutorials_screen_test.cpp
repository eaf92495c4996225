/*
 * Checks the tutorials screen: which rows are finished, open, locked or unavailable, what the
 * progress card says, and how rows, flags and the marker for further rows are laid out. Tutorials
 * are made from small JSON scripts and handed to Show together with the ids already finished; the
 * screen derives everything else from those two lists and from marks set through Unavailable. The
 * fixture runs the screen inside a driven game, so clicks take the player's path, and layout is
 * read only after a step. Ids passed to the play callback are collected in `played`.
 */
#include "menus/collection/tutorials/tutorials_screen.h"

#include <optional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/errors.h"
#include "platform/scene/scene.h"
#include "platform/ui/layout_document.h"
#include "platform/ui/panel_host.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/text_element.h"
#include "support/driver/driver.h"
#include "words/duel/narration.h"
#include "words/menus/menu_words.h"

namespace quennath::menus {
namespace {

using hosting::ShippedTutorial;
using testing::ElementsAre;
using testing::IsEmpty;

/// A small script that reads, with the title and description given as their JSON (none leaves
/// the member out).
std::string Script(std::optional<std::string> title, std::optional<std::string> description) {
  // The closing brace is left off here and added at the end, so that the optional members can be
  // appended in between. Both are inserted as raw JSON, which lets a test pass several languages
  // at once.
  std::string text = R"({"format": 1, "seed": 7, "person": "One",
    "opponent": {"name": {"en": "Mora"}},
    "playerOne": {"mainDeck": ["ember-wolf"], "nexusDeck": []},
    "playerTwo": {"mainDeck": ["tide-crab"], "nexusDeck": []},
    "steps": [{"seat": "One", "action": {"type": "Pass", "player": "One"}, "label": "pass"}])";
  if (title) text += R"(, "title": )" + *title;
  if (description) text += R"(, "description": )" + *description;
  return text + "}";
}

ShippedTutorial Titled(std::string id, std::string title, std::string description) {
  // The words go into the JSON unescaped, so they must not contain quotes or backslashes.
  return ShippedTutorial(std::move(id), Script(R"({"en": ")" + title + R"("})",
                                               R"({"en": ")" + description + R"("})"));
}

/// The three tutorials A, B and C, each with a title and a line.
std::vector<ShippedTutorial> Three() {
  return {Titled("01-a", "FIRST DUEL", "Turns, paying and placing."),
          Titled("02-b", "COMBAT", "Attack and win."), Titled("03-c", "TRAPS", "Set and spring.")};
}

/// The Tutorials screen from its own layout document, in a menus panel of the desktop's size.
class TutorialsTest : public testing::Test {
 protected:
  TutorialsTest() {
    // The screen is built inside the launch, where the scene and its panel exist. The step after
    // it gives the elements their first layout.
    game.Launch([this] {
      ui::Element& root = scene::Scenes::Add("menus").Add<ui::PanelHost>().Root();
      tree = ui::Instantiate(TutorialsScreen::Document);
      tree->Style().Set(ui::style::FlexGrow, 1);
      root.Add(tree);
      screen.emplace(
          tree.get(),
          [this] {
            ++backs;
            return true;
          },
          [this](const std::string& id) { played.push_back(id); });
    });
    game.Step();
  }

  // Looked up with at(), so an id without a row throws instead of adding an empty entry.
  ui::Element& Row(std::string_view id) const { return *screen->Rows().at(std::string(id)); }
  static std::string Flag(ui::Element& row) {
    const ui::Ref<ui::Label> flag = row.Find<ui::Label>("flag");
    // Folds visibility and text into one value, so that a flag that is hidden but still holds an
    // old text cannot pass for a shown one.
    return flag->IsShown() ? flag->Text() : std::string("(hidden)");
  }
  static bool Ticked(ui::Element& row) { return row.Find("check")->IsShown(); }
  std::vector<bool> Segments() const {
    std::vector<bool> done;
    for (const ui::Ref<>& segment : screen->Bar().Children())
      done.push_back(segment->HasClass(TutorialsScreen::SegmentDoneClass));
    return done;
  }
  // Steps the game after the showing, so that the new rows are laid out before a test clicks or
  // measures them.
  void Show(const std::vector<ShippedTutorial>& shipped, std::vector<std::string> finished) {
    screen->Show(shipped, finished);
    game.Step();
  }

  // Declared first and so destroyed last: the screen goes before the tree, and both before the
  // game that hosts them.
  Driver game;
  ui::Ref<> tree;
  std::optional<TutorialsScreen> screen;
  int backs = 0;
  std::vector<std::string> played;
};

TEST_F(TutorialsTest, OneFinishedOpensTheNextAndLocksTheRest) {
  EXPECT_FALSE(screen->Card().IsShown()) << "hidden until the first showing";
  // With only the first finished, the three rows take three different states: 01-a done, 02-b
  // open, 03-c locked.
  Show(Three(), {"01-a"});
  EXPECT_TRUE(screen->Card().IsShown());
  EXPECT_THAT(screen->List().Content().Children().size(), 3);

  ui::Element& a = Row("01-a");
  EXPECT_TRUE(a.HasClass("nav-row"));
  EXPECT_TRUE(a.HasClass(TutorialsScreen::RowClass));
  EXPECT_TRUE(a.HasClass(TutorialsScreen::DoneClass));
  EXPECT_TRUE(Ticked(a));
  // A finished row shows its tick and no flag.
  EXPECT_EQ(Flag(a), "(hidden)");
  EXPECT_EQ(a.Find<ui::Label>("title")->Text(), "FIRST DUEL");
  EXPECT_EQ(a.Find<ui::Label>("body")->Text(), "Turns, paying and placing.");
  EXPECT_TRUE(a.Find("head")->HasClass("pressable"));

  ui::Element& b = Row("02-b");
  EXPECT_FALSE(b.HasClass(TutorialsScreen::DoneClass));
  EXPECT_FALSE(b.HasClass(TutorialsScreen::LockedClass));
  EXPECT_FALSE(Ticked(b));
  // Open has no class of its own; it shows in the absence of both the done and the locked class,
  // and in Opens.
  EXPECT_TRUE(screen->Opens("02-b"));

  ui::Element& c = Row("03-c");
  EXPECT_TRUE(c.HasClass(TutorialsScreen::LockedClass));
  EXPECT_EQ(Flag(c), "LOCKED");
  EXPECT_FALSE(screen->Opens("03-c"));

  // The count and the bar tell the same thing: one of three finished, one segment filled.
  EXPECT_EQ(screen->Count().Text(), "1 / 3");
  EXPECT_THAT(Segments(), ElementsAre(true, false, false));
  // The card names the first tutorial in order that is not finished yet.
  EXPECT_EQ(screen->NextName().Text(), "COMBAT");
  EXPECT_EQ(screen->NextBody().Text(), "Attack and win.");
  EXPECT_TRUE(screen->NextBody().IsShown());

  // Only open rows play, and through their head as the player presses it.
  game.Click(std::string("02-b/head"));
  EXPECT_THAT(played, ElementsAre("02-b"));
  // Choosing a locked row or an id that is not listed does nothing; neither reaches the play
  // callback, and neither throws.
  screen->Choose("03-c");
  screen->Choose("09-none");
  EXPECT_THAT(played, ElementsAre("02-b"));
}

TEST_F(TutorialsTest, FinishingOutOfOrderOpensWhatFollowsAFinishedOne) {
  Show(Three(), {"02-b"});
  // 01-a is open as the first, 02-b because it is finished, and 03-c because the one before it is
  // finished.
  for (const char* id : {"01-a", "02-b", "03-c"}) EXPECT_TRUE(screen->Opens(id)) << id;
  // The next one is the earliest unfinished, not the one after the latest finished, so it goes
  // back to 01-a.
  EXPECT_EQ(screen->NextName().Text(), "FIRST DUEL");
  EXPECT_EQ(screen->Count().Text(), "1 / 3");

  // A finished id that no tutorial ships counts for nothing.
  Show(Three(), {"07-gone", "01-a", "02-b", "03-c"});
  // Four ids are given but only three match a row; counting the list itself would read 4 / 3.
  EXPECT_EQ(screen->Count().Text(), "3 / 3");
  EXPECT_THAT(Segments(), ElementsAre(true, true, true));
  EXPECT_EQ(screen->NextName().Text(), "ALL FINISHED");
  EXPECT_EQ(screen->NextBody().Text(), "");
  // With no line to say, the label is hidden as well as emptied, so it takes part in the card no
  // more.
  EXPECT_FALSE(screen->NextBody().IsShown());
}

TEST_F(TutorialsTest, UnlockedHoldsForTheFirstAFinishedOneAndTheOneAfterIt) {
  const std::vector<std::string> order = {"a", "b", "c", "d"};
  struct Case {
    std::size_t Index;
    std::vector<std::string> Finished;
    bool Open;
  };
  // An index is open if it is 0, if its own id is finished, or if the id before it is. Finishing
  // "c" therefore opens 2 and 3, while finishing "a" opens 1 but not 2.
  const Case cases[] = {
      {0, {}, true},    {1, {}, false},    {1, {"a"}, true},  {2, {"a"}, false},
      {2, {"c"}, true}, {3, {"c"}, true},  {3, {"B"}, false}, {2, {"b", "x"}, true},
      {4, {"d"}, true}, {9, {"d"}, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TutorialsScreen::Unlocked(order, c.Index, c.Finished), c.Open)
        << c.Index << " after " << testing::PrintToString(c.Finished);
}

TEST_F(TutorialsTest, NothingShippedHidesTheCard) {
  // Shown with three first, so that the empty showing has to take away rows and segments that
  // already exist.
  Show(Three(), {});
  Show({}, {"01-a"});
  EXPECT_FALSE(screen->Card().IsShown());
  // The count is blank rather than 0 / 0, and the finished id changes nothing because no tutorial
  // matches it.
  EXPECT_EQ(screen->Count().Text(), "");
  EXPECT_TRUE(screen->Rows().empty());
  EXPECT_THAT(screen->Bar().Children(), IsEmpty());
  EXPECT_EQ(screen->NextName().Text(), "ALL FINISHED");
}

TEST_F(TutorialsTest, AnUnavailableTutorialStaysFlaggedAndDoesNotPlay) {
  // Marked before the first showing, it is flagged once its row is open.
  screen->Unavailable("02-b");
  EXPECT_TRUE(screen->IsUnavailable("02-b"));
  Show(Three(), {"01-a"});
  EXPECT_TRUE(Row("02-b").HasClass(TutorialsScreen::UnavailableClass));
  EXPECT_EQ(Flag(Row("02-b")), "UNAVAILABLE");
  // The progress alone would open this row, as 01-a is finished; the mark overrides that for Opens
  // and for a click on the head.
  EXPECT_FALSE(screen->Opens("02-b"));
  game.Click(std::string("02-b/head"));
  EXPECT_THAT(played, IsEmpty());

  // A finished one loses its tick to the flag.
  screen->Unavailable("01-a");
  EXPECT_FALSE(Ticked(Row("01-a")));
  EXPECT_EQ(Flag(Row("01-a")), "UNAVAILABLE");
  EXPECT_TRUE(Row("01-a").HasClass(TutorialsScreen::DoneClass));

  // A locked one keeps its class and now reads UNAVAILABLE.
  screen->Unavailable("03-c");
  EXPECT_TRUE(Row("03-c").HasClass(TutorialsScreen::LockedClass));
  EXPECT_TRUE(Row("03-c").HasClass(TutorialsScreen::UnavailableClass));
  EXPECT_EQ(Flag(Row("03-c")), "UNAVAILABLE");

  // The marks outlive a showing; a locked row shows as locked again.
  Show(Three(), {"01-a"});
  EXPECT_EQ(Flag(Row("01-a")), "UNAVAILABLE");
  // The order of precedence differs by path: marking a locked row flags it directly, but a showing
  // gives the lock priority over the mark. The mark would show again once the row is open.
  EXPECT_EQ(Flag(Row("03-c")), "LOCKED");
  EXPECT_FALSE(Row("03-c").HasClass(TutorialsScreen::UnavailableClass));
  EXPECT_THAT(played, IsEmpty());
}

TEST_F(TutorialsTest, ADescriptionReadsAsASentenceAndALockedRowDimsItWithItsTitle) {
  Show(Three(), {});
  // The return type is spelled out so that the lambda hands back a reference; a deduced type would
  // copy the whole style.
  const auto face = [&](std::string_view id, std::string_view part) -> const ui::ComputedStyle& {
    return Row(id).Find(part)->ResolvedNow();
  };
  // The label carries the display classes for the menu words; the row's sheet sets it in the
  // reading face, uncoloured by the gold ink.
  EXPECT_EQ(face("01-a", "body").FontFamily, "Spectral");
  EXPECT_EQ(face("01-a", "title").FontFamily, "Cinzel");
  EXPECT_NE(face("01-a", "body").Color, face("01-a", "title").Color);

  EXPECT_TRUE(Row("03-c").HasClass(TutorialsScreen::LockedClass));
  // An open row sets title and line in different colours, while a locked row gives both the same
  // dim one. The last check makes sure that this colour is not simply the open row's.
  EXPECT_EQ(face("03-c", "body").Color, face("03-c", "title").Color);
  EXPECT_NE(face("03-c", "body").Color, face("01-a", "body").Color);
}

TEST_F(TutorialsTest, ALongTitleTakesItsFlagBeneathItsStartNotToTheFarEnd) {
  Show({Titled("01-a", "FIRST", "One."), Titled("02-b", "SECOND", "Two."),
        Titled("03-c", "LEGENDS, WISHES, EQUIPMENT AND EVERY OTHER THING A LONG TITLE HOLDS",
               "Three.")},
       {});
  ui::Element& row = Row("03-c");
  // Copied by value, because the title's height is compared again after the second Show has
  // changed the rows.
  const Rect title = row.Find("title")->WorldRect();
  const Rect flag = row.Find("flag")->WorldRect();
  EXPECT_EQ(Flag(row), "LOCKED");
  // The long title leaves no room beside it, so the flag moves below, starting at the title's left
  // edge. The tolerance of 1 allows for rounding in the layout.
  EXPECT_NEAR(flag.X, title.X, 1);
  EXPECT_GE(flag.Y, title.Y + title.Height - 1);

  // A short title keeps its flag beside it on the one line.
  Show(Three(), {});
  const Rect shortTitle = Row("03-c").Find("title")->WorldRect();
  const Rect shortFlag = Row("03-c").Find("flag")->WorldRect();
  // Confirms that the long title really did take more lines than the short one; without that the
  // comparison would say nothing about wrapping.
  EXPECT_LT(shortTitle.Height, title.Height);
  EXPECT_GT(shortFlag.X, shortTitle.X + shortTitle.Width);
  // The flag follows the title closely, within 40 of its end, instead of being pushed to the far
  // side of the row.
  EXPECT_LT(shortFlag.X, shortTitle.X + shortTitle.Width + 40);
}

TEST_F(TutorialsTest, ATutorialWithoutWordsShowsItsIdAndNoLine) {
  // One script is valid but has neither title nor description; the other is not even complete
  // JSON. Both must still give a row, named by its id.
  Show({ShippedTutorial("01-bare", Script(std::nullopt, std::nullopt)),
        ShippedTutorial("02-broken", "{")},
       {});
  EXPECT_EQ(Row("01-bare").Find<ui::Label>("title")->Text(), "01-bare");
  // The line's label is left out of the row altogether, so Find gives null. The card's own label
  // always exists and is hidden instead.
  EXPECT_EQ(Row("01-bare").Find("body"), nullptr);
  EXPECT_EQ(Row("02-broken").Find<ui::Label>("title")->Text(), "02-broken");
  EXPECT_EQ(screen->NextName().Text(), "01-bare");
  EXPECT_FALSE(screen->NextBody().IsShown());
  EXPECT_EQ(screen->NextBody().Text(), "");
}

TEST_F(TutorialsTest, TheTitleAndLineAreSaidAgainInTheNewLanguage) {
  Show({ShippedTutorial("01-a", Script(R"({"en": "FIRST DUEL", "fr": "PREMIER DUEL"})",
                                       R"({"en": "Turns.", "fr": "Les tours."})"))},
       {});
  ui::Element& row = Row("01-a");
  // With a single unfinished tutorial the card repeats its title and line, so the same words are
  // bound in four labels. The pointers stay good because nothing is shown again before they are
  // used.
  const std::vector<ui::TextElement*> bound = {row.Find<ui::Label>("title").get(),
                                               row.Find<ui::Label>("body").get(),
                                               &screen->NextName(), &screen->NextBody()};
  for (ui::TextElement* label : bound) EXPECT_TRUE(words::MenuWords::Says(*label));
  EXPECT_EQ(bound[0]->Text(), "FIRST DUEL");
  // The menu tables of other languages are not complete yet, so the words are asked of their
  // bindings rather than of a whole re-saying.
  words::Narration::SetLanguage(words::GameLanguage::French);
  std::vector<std::string> said;
  for (ui::TextElement* label : bound) said.push_back(words::MenuWords::Held(*label)->Text());
  // The language is shared by the whole process, so English is restored before the check.
  words::Narration::SetLanguage(words::GameLanguage::English);
  EXPECT_THAT(said, ElementsAre("PREMIER DUEL", "Les tours.", "PREMIER DUEL", "Les tours."));
}

TEST_F(TutorialsTest, TheBarShowsOnlyItsTitleAndBack) {
  EXPECT_EQ(screen->Chrome().Title().Text(), "TUTORIALS");
  // A part may be absent or present but hidden; both count as not shown.
  for (const char* hidden : {"divider", "subject", "status"})
    if (const ui::Ref<> part = tree->Find(hidden)) EXPECT_FALSE(part->IsShown()) << hidden;
  // Clicked through its path as a player would, and counted so that a callback run twice would be
  // noticed.
  game.Click(std::string("topbar/back"));
  EXPECT_EQ(backs, 1);
}

TEST_F(TutorialsTest, TheMarkerShowsWhileMoreLiesBelow) {
  std::vector<ShippedTutorial> five;
  for (int n = 1; n <= 5; ++n)
    five.push_back(Titled("0" + std::to_string(n), "T" + std::to_string(n), "line"));
  Show(five, {});
  ui::ScrollView& list = screen->List();
  // From here on the sizes are forced to round numbers. Growth is switched off so that the height
  // of 300 holds, and paddings, margins and minimum heights are set so that five rows come to
  // exactly 500.
  list.Style().Set(ui::style::FlexGrow, 0);
  list.Style().Set(ui::style::Height, ui::Length(300));
  list.Content().Style().Set(ui::style::PaddingTop, ui::Length(0));
  list.Content().Style().Set(ui::style::PaddingBottom, ui::Length(0));
  for (const auto& [id, row] : screen->Rows()) {
    ui::InlineStyle& style = row->Style();
    style.Set(ui::style::MinHeight, ui::Length(100));
    style.Set(ui::style::Height, ui::Length(100));
    style.Set(ui::style::PaddingTop, ui::Length(0));
    style.Set(ui::style::PaddingBottom, ui::Length(0));
    style.Set(ui::style::MarginBottom, ui::Length(0));
  }
  game.Step(2);
  // Asserted, because the offsets below rest on these two numbers: 500 - 300 leaves 200 to scroll.
  ASSERT_FLOAT_EQ(list.Content().Layout().Height, 500);
  ASSERT_FLOAT_EQ(list.Viewport().Layout().Height, 300);
  EXPECT_TRUE(screen->ShowsMore());
  EXPECT_EQ(screen->More().Name(), "more");
  EXPECT_TRUE(screen->More().HasClass(TutorialsScreen::MoreClass));
  // The marker is a sibling of the list and not part of its content, so it does not scroll away
  // with the rows.
  EXPECT_EQ(screen->More().Parent(), list.Parent());

  // It rests centred on the list's foot.
  game.Step();
  const Rect& at = list.Layout();
  const Rect& marker = screen->More().Layout();
  // Both rectangles are measured in the same parent, so they can be compared directly: a marker 40
  // wide in a list 400 wide starts 180 in.
  EXPECT_NEAR(marker.X, at.X + (at.Width - marker.Width) / 2, 0.5);
  EXPECT_NEAR(marker.Y, at.Y + at.Height - marker.Height, 0.5);

  // The end is at 200, and being within 1 of it counts as having reached it: 198.9 leaves 1.1 and
  // still shows the marker, 199 leaves 1 and hides it. Fractions left over by scrolling thus do
  // not keep it alive.
  list.SetOffset({0, 198.9F});
  EXPECT_TRUE(screen->ShowsMore());
  list.SetOffset({0, 199});
  EXPECT_FALSE(screen->ShowsMore());
  list.SetOffset({0, 0});
  EXPECT_TRUE(screen->ShowsMore());

  // Rows that fit leave nothing below.
  list.Style().Set(ui::style::Height, ui::Length(600));
  game.Step(2);
  EXPECT_FALSE(screen->ShowsMore());
}

TEST(TutorialsScreenBuilt, RefusesWhatItCannotStandOn) {
  Driver game;
  // The constructions run inside a launched game, as in the fixture, but without a fixture screen,
  // since most of them are meant to fail.
  game.Launch([] {
    const auto play = [](const std::string&) {};
    const auto back = [] { return true; };
    EXPECT_THROW(
        {
          try {
            TutorialsScreen(nullptr, back, play);
          } catch (const ArgumentError& error) {
            EXPECT_EQ(error.Parameter(), "root");
            throw;
          }
        },
        ArgumentError);
    // The complete layout is used for the refused construction here and again for the successful
    // one at the end, so a refusal must leave the tree usable.
    const ui::Ref<> whole = ui::Instantiate(TutorialsScreen::Document);
    try {
      TutorialsScreen(whole.get(), back, nullptr);
      ADD_FAILURE() << "a screen without a player";
    } catch (const ArgumentError& error) {
      EXPECT_EQ(error.Parameter(), "play");
    }
    // Supplies the top bar with its title and back button, so that the refusal concerns the parts
    // passed in `inside` and not the bar.
    const auto bare = [](std::string_view inside) {
      return ui::LayoutDocument::Parse(
                 R"(<Layout><Element name="topbar"><Label name="title"/><Button name="back"/>
                    </Element>)" +
                     std::string(inside) + "</Layout>",
                 "screens/Tutorials.xml")
          ->Instantiate();
    };
    const ui::Ref<> noList = bare("");
    EXPECT_THAT([&] { TutorialsScreen(noList.get(), back, play); },
                testing::ThrowsMessage<InvalidOperationError>(
                    testing::StrEq("screens/Tutorials has no ScrollView named list")));
    // Only next-body is absent, yet the message lists the five parts of the card together: they
    // are required as a group.
    const ui::Ref<> noCard = bare(R"(<ScrollView name="list"/><Element name="progress"/>
        <Label name="progress-count"/><Element name="progress-bar"/><Label name="next-name"/>)");
    EXPECT_THAT([&] { TutorialsScreen(noCard.get(), back, play); },
                testing::ThrowsMessage<InvalidOperationError>(testing::StrEq(
                    "screens/Tutorials has no progress card: progress, progress-count, "
                    "progress-bar, next-name and next-body")));
    TutorialsScreen screen(whole.get(), back, play);
    try {
      // Null is refused by name, unlike an empty list, which is a valid showing that hides the
      // card.
      screen.Show(nullptr, {});
      ADD_FAILURE() << "a showing of nothing";
    } catch (const ArgumentError& error) {
      EXPECT_EQ(error.Parameter(), "shipped");
    }
  });
}

}  // namespace
}  // namespace quennath::menus
