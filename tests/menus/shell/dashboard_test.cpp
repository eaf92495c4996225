/*
 * Covers the dashboard in two layers. The plain tests call its static functions, which fit text,
 * format figures and map rows to screens, with no game running. The fixture tests drive a live
 * screen by pointer, keyboard and direct calls, then read its labels and the lists that the
 * fixture's callbacks fill. Direct calls to Choose() stand beside clicks because a disabled or
 * hidden row cannot be pressed, yet must still refuse the choice.
 */
#include "menus/shell/dashboard.h"

#include <string>
#include <tuple>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/errors.h"
#include "core/unicode.h"
#include "dashboard_fixture.h"
#include "menus/kit/ember_field.h"
#include "platform/ui/button.h"
#include "platform/ui/style_values.h"
#include "platform/ui/text_element.h"

namespace quennath::menus {
namespace {

using testing::ElementsAre;
using testing::ThrowsMessage;

/// A monospaced text of `width` characters a line, ten units high a line.
DashboardScreen::Measure Monospaced(std::size_t width) {
  // Stands in for real font measuring, so that the expected cuts can be worked out by counting
  // characters. The width is captured by value because the returned function outlives this call.
  return [width](std::string_view text) {
    float height = 0;
    std::size_t start = 0;
    while (true) {
      const std::size_t end = text.find('\n', start);
      // Counts code points and not bytes, so the ellipsis takes one place although it is three
      // bytes long in UTF-8.
      const std::size_t length = unicode::CodePointCount(
          text.substr(start, end == std::string_view::npos ? end : end - start));
      // Rounds up to whole lines, and an empty line still counts as one. For 19 characters at
      // width 10, (19 + 9) / 10 gives 2 lines and a height of 20.
      height += 10.0f * static_cast<float>(std::max<std::size_t>(1, (length + width - 1) / width));
      if (end == std::string_view::npos) return height;
      start = end + 1;
    }
  };
}

TEST(DashboardFitting, KeepsWhatFitsAndCutsAtALateBlankOrElseMidWord) {
  // The fields are the full text, the characters a line, the lines allowed and the expected
  // result. At width 12 there is room for 11 characters and the ellipsis, which is exactly "Rise
  // of the". At width 10 nine remain, and the last blank, after 7, is too early to cut at, so the
  // word is split. With 3 lines of 7, twenty remain and the blank after 18 is late enough. In the
  // last case nothing but blanks would be left, and they are dropped.
  const std::tuple<std::string_view, std::size_t, int, std::string_view> cases[] = {
      {"Rise of the Phoenix", 24, 1, "Rise of the Phoenix"},
      {"Rise of the Phoenix", 12, 1, "Rise of the\u2026"},
      {"Rise of the Phoenix", 10, 1, "Rise of t\u2026"},
      {"Rise of the Phoenix", 10, 2, "Rise of the Phoenix"},
      {"One two three four five six", 6, 3, "One two three fou\u2026"},
      {"One two three four five six", 7, 3, "One two three four\u2026"},
      {"", 10, 1, ""},
      {"  Wide", 2, 1, "\u2026"},
  };
  for (const auto& [full, width, lines, fitted] : cases)
    EXPECT_EQ(DashboardScreen::Fitted(full, lines, Monospaced(width)), fitted)
        << full << " in " << width << "x" << lines;
}

// A face is one code point of four bytes in UTF-8, so the cut has to fall between code points,
// never at an arbitrary byte.
TEST(DashboardFitting, NeverSplitsASurrogatePair) {
  // Four faces of two UTF-16 units each; three characters to a line, the ellipsis one of them.
  EXPECT_EQ(DashboardScreen::Fitted("\U0001F600\U0001F600\U0001F600\U0001F600", 1, Monospaced(3)),
            "\U0001F600\U0001F600\u2026");
}

TEST(DashboardWords, RecordFiguresAndBuildLine) {
  EXPECT_EQ(DashboardScreen::RecordLine({.Wins = 12, .Losses = 3, .Draws = 0}), "12W 3L 0D");
  // Wins are written without grouping here, unlike the figures below.
  EXPECT_EQ(DashboardScreen::RecordLine({.Wins = 1234, .Losses = 0, .Draws = 7}), "1234W 0L 7D");
  // Commas part groups of three digits counted from the right, and the minus sign is no part of a
  // group: -4321 gives "-4,321".
  const std::tuple<std::int64_t, std::string_view> figures[] = {
      {0, "0"}, {999, "999"}, {1000, "1,000"}, {1234567, "1,234,567"}, {-4321, "-4,321"}};
  for (const auto& [n, figure] : figures) EXPECT_EQ(DashboardScreen::Figure(n), figure) << n;
  // The code is trimmed, and a blank one is treated like an absent one: the brackets go with it.
  // An absent name leaves its place empty, which is why two blanks stand before "(45)".
  const std::tuple<std::optional<std::string>, std::optional<std::string>, std::string_view>
      builds[] = {
          {"1.2.0", " 45 ", "PRE-ALPHA build 1.2.0 (45)"},
          {"1.2.0", "  ", "PRE-ALPHA build 1.2.0"},
          {"1.2.0", std::nullopt, "PRE-ALPHA build 1.2.0"},
          {std::nullopt, "45", "PRE-ALPHA build  (45)"},
          {std::nullopt, std::nullopt, "PRE-ALPHA build "},
      };
  for (const auto& [name, code, line] : builds)
    EXPECT_EQ(DashboardScreen::BuildLine(name, code), line) << line;
}

TEST(DashboardRows, OnlyThePlaceholdersLackATargetAndOnlyQuitCloses) {
  EXPECT_EQ(DashboardScreen::Goes(DashboardNav::Play), MenuScreen::Matchmaking);
  EXPECT_EQ(DashboardScreen::Goes(DashboardNav::Decks), MenuScreen::DeckManager);
  EXPECT_EQ(DashboardScreen::Goes(DashboardNav::Collection), MenuScreen::Collection);
  EXPECT_EQ(DashboardScreen::Goes(DashboardNav::Settings), MenuScreen::Settings);
  // Quit has no target either, so a missing target alone does not mark a placeholder; Closes()
  // tells the two apart.
  for (auto nav : {DashboardNav::Tutorial, DashboardNav::Store, DashboardNav::Quit})
    EXPECT_EQ(DashboardScreen::Goes(nav), std::nullopt);
  EXPECT_TRUE(DashboardScreen::Closes(DashboardNav::Quit));
  EXPECT_FALSE(DashboardScreen::Closes(DashboardNav::Play));
  for (const DashboardScreen::Row& row : DashboardScreen::Rows)
    EXPECT_EQ(row.DetailTitle, row.Label);
}

TEST_F(DashboardTest, StartsClearedWithThePlaceholdersHeldBack) {
  EXPECT_EQ(screen->Player().Text(), "NOT SIGNED IN");
  EXPECT_EQ(screen->Record().Text(), "");
  EXPECT_FALSE(screen->SignOutButton().IsDisplayed());
  EXPECT_FALSE(screen->Picking());
  EXPECT_FALSE(screen->Headline().IsDisplayed());
  EXPECT_EQ(screen->Summary().Text(), "No announcements right now.");
  // Without a headline above it the summary takes a top margin of 9; with a post it takes 6.
  EXPECT_EQ(screen->Summary().Style().Get(ui::style::MarginTop), ui::Length(9));
  EXPECT_FALSE(screen->CountsShown());
  EXPECT_EQ(screen->Hovered(), std::nullopt);
  EXPECT_TRUE(Shown("announcement"));
  EXPECT_FALSE(Shown("mode-detail"));
  // The order matters to ElementsAre: the badge is registered first, then the two rows.
  EXPECT_THAT(placeholders.NamesOn(MenuScreen::Dashboard),
              ElementsAre("badge.elo", "nav-tutorial", "nav-store"));
  EXPECT_FALSE(Row(DashboardNav::Store).IsEnabled());
  EXPECT_FALSE(Row(DashboardNav::Tutorial).IsEnabled());
  EXPECT_EQ(Meta(DashboardNav::Store).Text(), "COMING SOON");
  // The fixture passes the code as " 45 ", so this also shows the trimming on the live label.
  EXPECT_EQ(screen->BuildLabel().Text(), "PRE-ALPHA build 1.2.0 (45)");
  // The embers must be the sibling right after the corner scrim, which places them directly over
  // it and under whatever comes later.
  EXPECT_EQ(screen->Embers().Parent(), tree->Find("scrim-corner")->Parent());
  EXPECT_EQ(*screen->Embers().Parent()->IndexOf(screen->Embers()),
            *tree->Find("scrim-corner")->Parent()->IndexOf(*tree->Find("scrim-corner")) + 1);
  EXPECT_TRUE(Shown("nav-quit"));
}

TEST_F(DashboardTest, RowsWithATargetNavigateAndTheOthersDoNothing) {
  // The navigation callback only records, so the dashboard stays up and all four rows can be
  // clicked in turn.
  for (auto name : {"nav-play", "nav-decks", "nav-collection", "nav-settings"}) game.Click(name);
  EXPECT_THAT(navigated, ElementsAre(MenuScreen::Matchmaking, MenuScreen::DeckManager,
                                     MenuScreen::Collection, MenuScreen::Settings));
  // These rows are disabled, so Choose() is called directly to reach its own refusal.
  screen->Choose(DashboardNav::Store);
  screen->Choose(DashboardNav::Tutorial);
  EXPECT_EQ(navigated.size(), 4U);
  EXPECT_EQ(quitAsks, 0);

  game.Click("nav-quit");
  EXPECT_EQ(quitAsks, 1);
  EXPECT_EQ(navigated.size(), 4U) << "quitting never navigates";

  game.Click("rulebook");
  game.Click("terms");
  game.Click("privacy");
  // The rulebook is a screen and goes through navigation, while the two legal documents go to the
  // reading callback.
  EXPECT_EQ(navigated.back(), MenuScreen::Rulebook);
  EXPECT_THAT(read, ElementsAre(web::LegalDocumentName::Terms, web::LegalDocumentName::Privacy));
}

TEST_F(DashboardTest, WithoutQuittingTheQuitRowIsNotShownAndChoosingItDoesNothing) {
  // Replaces the screen that SetUp() made with one that does not offer quitting.
  Make(false);
  game.Step();
  EXPECT_FALSE(screen->Quits());
  EXPECT_FALSE(Shown("nav-quit"));
  screen->Choose(DashboardNav::Quit);
  EXPECT_EQ(quitAsks, 0);
  EXPECT_TRUE(navigated.empty());
}

TEST_F(DashboardTest, HoveringARowShowsItsCardInPlaceOfTheAnnouncement) {
  game.Hover("nav-settings");
  EXPECT_EQ(screen->Hovered(), DashboardNav::Settings);
  EXPECT_EQ(screen->ModeTitle().Text(), "SETTINGS");
  EXPECT_EQ(screen->ModeBody().Text(),
            "Display, audio, gameplay, controls, accessibility, language and privacy.");
  EXPECT_TRUE(Shown("mode-detail"));
  EXPECT_FALSE(Shown("announcement"));
  // The mark follows the hovered row alone; the Play row's meta is checked to show that it is not
  // set on the others.
  EXPECT_TRUE(Meta(DashboardNav::Settings).HasClass("nav-row__meta--shown"));
  EXPECT_FALSE(Meta(DashboardNav::Play).HasClass("nav-row__meta--shown"));

  // Moving on to something that is not a nav row is enough to bring the announcement back.
  game.Hover("rulebook");
  EXPECT_EQ(screen->Hovered(), std::nullopt);
  EXPECT_TRUE(Shown("announcement"));
  EXPECT_FALSE(Shown("mode-detail"));
  EXPECT_FALSE(Meta(DashboardNav::Settings).HasClass("nav-row__meta--shown"));
}

TEST_F(DashboardTest, ATutorialActionMakesTheRowLiveAndTakingItAwayHoldsItBackAgain) {
  int started = 0;
  // The row is hovered before the action arrives, so the card already on show has to be rewritten,
  // not just the next one.
  screen->Hover(DashboardNav::Tutorial);
  EXPECT_EQ(screen->ModeBody().Text(), "COMING SOON");

  screen->Teaches([&] { ++started; });
  EXPECT_TRUE(screen->Teaching());
  EXPECT_TRUE(Row(DashboardNav::Tutorial).IsEnabled());
  EXPECT_EQ(Meta(DashboardNav::Tutorial).Text(), "LEARN TO PLAY");
  EXPECT_EQ(screen->ModeBody().Text(),
            "A guided duel that shows you how to play, one move at a time.")
      << "the hovered row's card follows";
  game.Step();
  game.Click("nav-tutorial");
  EXPECT_EQ(started, 1);
  EXPECT_TRUE(navigated.empty());

  // An empty function takes the action away and restores the held-back state.
  screen->Teaches({});
  EXPECT_FALSE(Row(DashboardNav::Tutorial).IsEnabled());
  EXPECT_EQ(Meta(DashboardNav::Tutorial).Text(), "COMING SOON");
  EXPECT_EQ(screen->ModeBody().Text(), "COMING SOON");
  // The count stays at 1, so the earlier action is no longer held.
  screen->Choose(DashboardNav::Tutorial);
  EXPECT_EQ(started, 1);
}

TEST_F(DashboardTest, APlayerShowsLiterallyWithTheirRankAndRecordUntilCleared) {
  // The display name carries both angle and square brackets, to show that neither is read as
  // markup.
  web::PlayerView me{.Username = "ash",
                     .DisplayName = "<b>Ash</b> [i]walker",
                     .Rating = 1234,
                     .Rank = {.Tier = "Bronze", .Division = 2},
                     .Wins = 12,
                     .Losses = 3,
                     .Draws = 0,
                     .Avatar = "p1-avatar"};
  screen->Show(me);
  EXPECT_EQ(screen->Player().Text(), "<b>Ash</b> [i]walker");
  EXPECT_FALSE(screen->Player().Markup());
  // The tier is put in capitals, division 2 becomes the Roman II and the rating is grouped, so
  // Bronze, 2 and 1234 make this line.
  EXPECT_EQ(screen->TierLine().Text(), "BRONZE II · 1,234 ELO");
  EXPECT_EQ(screen->Record().Text(), "12W 3L 0D");
  EXPECT_TRUE(screen->SignOutButton().IsDisplayed());
  EXPECT_EQ(screen->SignOutButton().Text(), "\u00D7");
  // The ring's class uses the tier in lower case, unlike the label.
  EXPECT_TRUE(tree->Find("ring")->HasClass("rank-ring--bronze"));
  EXPECT_TRUE(tree->Find("avatar")->Style().Get(ui::style::BackgroundImage).has_value());

  // Clearing has to undo the ring's class and the avatar's image as well as the texts, or the next
  // player would inherit them.
  screen->Clear();
  EXPECT_EQ(screen->Player().Text(), "NOT SIGNED IN");
  EXPECT_EQ(screen->TierLine().Text(), "");
  EXPECT_EQ(screen->Record().Text(), "");
  EXPECT_FALSE(tree->Find("ring")->HasClass("rank-ring--bronze"));
  EXPECT_FALSE(tree->Find("avatar")->Style().Get(ui::style::BackgroundImage).has_value());
  EXPECT_FALSE(screen->SignOutButton().IsDisplayed());

  // This check proves that a null player throws. The try block after it reads the parameter's
  // name, but would pass quietly on its own if nothing were thrown.
  EXPECT_THAT([&] { screen->Show(nullptr); }, ThrowsMessage<ArgumentError>(testing::_));
  try {
    screen->Show(nullptr);
  } catch (const ArgumentError& error) {
    EXPECT_EQ(error.Parameter(), "me");
  }
}

TEST_F(DashboardTest, TheAnnouncementShowsAPostAsPlainTextAndOpensIt) {
  // Before any post is announced the card can still be pressed, but the callback must not run.
  game.Click("announcement");
  EXPECT_TRUE(opened.empty()) << "nothing to open without a post";

  screen->Announce(web::NewsPost{.Id = "n1", .Title = "<i>Patch</i> notes", .Body = "[b]Two[/b]"});
  game.Step();
  EXPECT_TRUE(screen->Headline().IsDisplayed());
  EXPECT_EQ(screen->Headline().Text(), "<i>Patch</i> notes");
  EXPECT_FALSE(screen->Headline().Markup());
  EXPECT_EQ(screen->Summary().Text(), "[b]Two[/b]");
  EXPECT_FALSE(screen->Summary().Markup());
  EXPECT_EQ(screen->Summary().Style().Get(ui::style::MarginTop), ui::Length(6));
  game.Click("announcement");
  EXPECT_THAT(opened, ElementsAre("n1"));

  // The title grows to 48 + 4 * 25 = 148 characters, too long for the card whatever the exact
  // width of its font.
  std::string title = "A headline far too long for one line of the card";
  for (int more = 0; more < 4; ++more) title += " and then some more of it";
  screen->Announce(web::NewsPost{.Id = "n2", .Title = title, .Body = "Short."});
  game.Step();
  const std::string& shown = screen->Headline().Text();
  EXPECT_LT(shown.size(), title.size());
  EXPECT_TRUE(shown.ends_with("\u2026")) << shown;
  // Dropping the last 3 bytes removes the ellipsis. A reverse search from position 0 can match
  // only at the very start, so a result of 0 means that the rest is a prefix of the title.
  EXPECT_EQ(title.rfind(shown.substr(0, shown.size() - 3), 0), 0U) << "a start of the title";

  screen->Announce(std::nullopt);
  EXPECT_FALSE(screen->Headline().IsDisplayed());
  EXPECT_EQ(screen->Summary().Text(), "No announcements right now.");
}

TEST_F(DashboardTest, CountsShowGroupedFiguresAndNoneHidesTheBlock) {
  // Zero is a real count and shows as "0"; it is the absence of a view, further down, that hides
  // the block and empties the labels.
  screen->Count(web::PopulationView{.Online = 1234567, .InQueue = 0});
  EXPECT_TRUE(screen->CountsShown());
  EXPECT_EQ(screen->OnlineCount().Text(), "1,234,567");
  EXPECT_EQ(screen->QueueCount().Text(), "0");
  EXPECT_EQ(tree->Find<ui::Label>("online-caption")->Text(), "ONLINE");
  EXPECT_EQ(tree->Find<ui::Label>("queue-caption")->Text(), "IN QUEUE");
  // The counts belong to the Play row itself, not to a panel beside it.
  EXPECT_EQ(tree->Find("headline")->Parent(), &Row(DashboardNav::Play));
  screen->Count(std::nullopt);
  EXPECT_FALSE(screen->CountsShown());
  EXPECT_EQ(screen->OnlineCount().Text(), "");
}

TEST_F(DashboardTest, ThePickerOpensOnlyForAPlayerAndClosesOnAPressOutside) {
  screen->OpenAvatars();
  EXPECT_FALSE(screen->Picking()) << "nobody is signed in";

  // The picker needs a session with a player, so a real account is signed in here where other
  // tests just pass a view to Show().
  SignedIn("ada");
  game.Click("ring");
  ASSERT_TRUE(screen->Picking());
  EXPECT_EQ(tree->Find<ui::Label>("avatar-title")->Text(), "AVATARS");
  ASSERT_EQ(screen->AvatarTiles().size(), 2U);
  EXPECT_EQ(screen->AvatarTiles()[0].first, "p1-avatar");
  EXPECT_EQ(screen->AvatarTiles()[1].first, "p2-avatar");
  // The ring lies outside the picker, yet pressing it must end with the picker closed: the press
  // may not close it as an outside press and then open it again as a toggle.
  game.Click("ring");
  EXPECT_FALSE(screen->Picking()) << "the ring toggles";

  game.Click("ring");
  ASSERT_TRUE(screen->Picking());
  game.Click("avatar-title");
  EXPECT_TRUE(screen->Picking()) << "a press inside the picker keeps it";
  game.Click("announcement");
  EXPECT_FALSE(screen->Picking());

  game.Click("ring");
  game.Click("p2-avatar");
  // Wearing an avatar goes through the session and ends later, so the test waits for the picker to
  // close before it reads the player.
  game.WaitUntil("the avatar to be worn", [&] { return !screen->Picking(); });
  EXPECT_EQ(session->Player()->Avatar, "p2-avatar");
  // Opened again to see that the worn mark has moved from the first tile to the second.
  screen->OpenAvatars();
  EXPECT_FALSE(screen->AvatarTiles()[0].second->HasClass("avatar-tile--worn"));
  EXPECT_TRUE(screen->AvatarTiles()[1].second->HasClass("avatar-tile--worn"));

  // The Store row is held back and leads nowhere, but choosing it still closes the picker.
  screen->Choose(DashboardNav::Store);
  EXPECT_FALSE(screen->Picking()) << "every choice of a row closes it";
  game.Click("sign-out");
  EXPECT_EQ(signOuts, 1);
}

TEST_F(DashboardTest, TheKeyboardAloneReachesARowAndChoosesIt) {
  game.PressKey(host::Key::Tab);
  EXPECT_TRUE(Row(DashboardNav::Play).HasFocus());
  EXPECT_EQ(screen->Hovered(), std::nullopt) << "only the pointer hovers a row";
  // One press goes from Play to Decks, past the disabled Tutorial row.
  game.PressKey(host::Key::Down);
  EXPECT_TRUE(Row(DashboardNav::Decks).HasFocus()) << "the held-back tutorial row is passed";
  game.PressKey(host::Key::Return);
  EXPECT_THAT(navigated, ElementsAre(MenuScreen::DeckManager));
}

TEST_F(DashboardTest, TheInputsAreCheckedInOrderAndTheDocumentsRowsAreRequired) {
  // Gives the name of the refused parameter, or "nothing" when the screen could be built.
  const auto parameter = [](auto make) {
    try {
      make();
    } catch (const ArgumentError& error) {
      return error.Parameter();
    }
    return std::string("nothing");
  };
  auto navigate = [](MenuScreen) { return true; };
  auto signOut = [] { return CompletedTask(); };
  auto readLegal = [](web::LegalDocumentName) { return CompletedTask(); };
  auto readNews = [](const web::NewsPost&) {};
  auto quit = [] {};
  PlaceholderRegistry others;
  // Everything but the quit offer is null or empty here, and the answer is still "root", so the
  // root is checked first.
  EXPECT_EQ(parameter([&] {
              DashboardScreen(nullptr, nullptr, {}, {}, {}, nullptr, {}, true, {}, {}, {});
            }),
            "root");
  EXPECT_EQ(parameter([&] {
              DashboardScreen(tree.get(), nullptr, navigate, signOut, readLegal, session.get(),
                              readNews, true, quit, {}, {});
            }),
            "placeholders");
  // The news callback and the quit action are empty as well, which shows that the session is
  // checked before them.
  EXPECT_EQ(parameter([&] {
              DashboardScreen(tree.get(), &others, navigate, signOut, readLegal, nullptr, {}, true,
                              {}, {}, {});
            }),
            "session");
  // With everything else valid, an empty quit action is refused here while quitting is offered.
  EXPECT_EQ(parameter([&] {
              DashboardScreen(tree.get(), &others, navigate, signOut, readLegal, session.get(),
                              readNews, true, {}, {}, {});
            }),
            "quit");

  for (const auto& [missing, message] :
       {std::pair{"nav-store", "screens/Dashboard.xml has no nav row named nav-store"},
        std::pair{"build", "screens/Dashboard.xml has no label named build"}}) {
    // A fresh tree for each case, because the renaming below spoils it for the next.
    const ui::Ref<> partial =
        ShellLayouts::Instantiated(*ui::LayoutDocument::Load(DashboardScreen::Document), "Other");
    // Renaming the element makes the lookup by name fail while the rest of the tree stays whole,
    // so the message must name exactly this one.
    partial->Find(missing)->SetName("elsewhere");
    EXPECT_THAT(
        [&] {
          DashboardScreen(partial.get(), &others, navigate, signOut, readLegal, session.get(),
                          readNews, true, quit, {}, {});
        },
        ThrowsMessage<InvalidOperationError>(message));
  }
}

}  // namespace
}  // namespace quennath::menus
