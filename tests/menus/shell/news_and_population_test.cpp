/*
 * Checks how the menus turn a news post into text, decide whether to open it over the dashboard,
 * and poll the count of players online. One fixture answers the asks and the waits with promises
 * that the test settles by hand, so each test fixes the order in which answers arrive; another
 * runs the same class against the sandbox's routes. With the first, a test starts an ask, which
 * adds a promise to a deque, settles that promise by its index, and lets the game step before it
 * reads the screen, the dialog or the settings.
 */
#include "menus/shell/news_and_population.h"

#include <chrono>
#include <deque>
#include <optional>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/errors.h"
#include "dashboard_fixture.h"
#include "platform/ui/text_element.h"
#include "support/log_capture.h"
#include "web/news_link.h"
#include "web/web_errors.h"
#include "words/duel/narration.h"

namespace quennath::menus {
namespace {

using std::chrono::milliseconds;
using testing::ElementsAre;

// The id is what ends up in newsSeen, so tests vary it; the default title and body are the words
// the dialog is later checked for.
web::NewsPost Post(std::string id, std::string title = "Patch notes") {
  return web::NewsPost{.Id = std::move(id), .Title = std::move(title), .Body = "Two decks."};
}

// Two line breaks part the body from the list, one parts the bullets, and none follows the last;
// comparing the whole text would catch a stray one.
TEST(NewsText, ABodyThenItsNotesAsBulletsAfterOneBlankLine) {
  const web::NewsPost post{.Body = "Season two begins.", .Notes = {"New cards.", "New mats."}};
  EXPECT_EQ(NewsAndPopulation::NewsText(post), "Season two begins.\n\n• New cards.\n• New mats.");
}

// Labels, group names and bullets each take a line of their own. The second group has no name, so
// its bullet follows "Redeem." directly. The second section has no label, so the group name Later
// comes right after the blank line, and it stands even without notes.
TEST(NewsText, SectionsTakeThePlaceOfThePostsOwnNotes) {
  const web::NewsPost post{
      .Body = "Welcome.",
      .Notes = {"never shown"},
      .Sections = {{.Label = "What you can try",
                    .Groups = {{.Name = "Play", .Notes = {"Queue.", "Redeem."}},
                               {.Name = "", .Notes = {"Watch."}}}},
                   {.Label = "", .Groups = {{.Name = "Later", .Notes = {}}}}}};
  EXPECT_EQ(NewsAndPopulation::NewsText(post),
            "Welcome.\n\nWhat you can try\nPlay\n• Queue.\n• Redeem.\n• Watch.\n\nLater");
  // With no body ahead of it, the first section drops its blank line, and the label stands
  // although the section has no groups.
  const web::NewsPost bodiless{.Sections = {{.Label = "Only", .Groups = {}}}};
  EXPECT_EQ(NewsAndPopulation::NewsText(bodiless), "Only") << "no blank line to start with";
}

TEST(NewsText, APostOfEmptyTextsIsAnEmptyTextAndNoPostIsRefused) {
  EXPECT_EQ(NewsAndPopulation::NewsText(web::NewsPost{}), "");
  // A section that exists but holds only empty texts must leave no line breaks behind either.
  const web::NewsPost blanks{.Sections = {{.Label = "", .Groups = {{.Name = "", .Notes = {}}}}}};
  EXPECT_EQ(NewsAndPopulation::NewsText(blanks), "");
  // ADD_FAILURE records the missing refusal without throwing, and the parameter's name ties the
  // error to the post itself.
  try {
    NewsAndPopulation::NewsText(nullptr);
    ADD_FAILURE() << "no post was refused";
  } catch (const ArgumentError& error) {
    EXPECT_EQ(error.Parameter(), "post");
  }
}

/// The shell's news and counts over the dashboard, with the website, the population route and the
/// waits between counts played by the test.
class Background : public DashboardTest {
 protected:
  // The base fixture goes first, because its screen, session and dialog are dereferenced here. The
  // two Surroundings lambdas read the fixture's flags at each call, so a test can change them
  // between an ask and its answer.
  void SetUp() override {
    DashboardTest::SetUp();
    background.emplace(
        *screen, *session, *dialog, settings,
        NewsAndPopulation::Surroundings{.DashboardShown = [this] { return dashboardShown; },
                                        .InTheWay = [this] { return inTheWay; }},
        [this](std::optional<std::string> language) {
          languages.push_back(language);
          // The promise stays in the deque for the test to settle, and its index is the number of
          // the ask, counted from 0.
          return posts.emplace_back().GetTask();
        },
        [this](std::stop_token) { return readings.emplace_back().GetTask(); },
        [this](milliseconds wait, std::stop_token token) {
          // The wait is noted before it starts and takes no real time. Within a single count,
          // waits[n] is therefore the pace chosen after readings[n].
          waits.push_back(wait);
          return Waited(std::move(token));
        });
  }

  // The object was built from the base fixture's screen, session and dialog, so it has to go
  // before they do.
  void TearDown() override {
    background.reset();
    DashboardTest::TearDown();
  }

  /// A wait that ends when the test lets it, or with a cancellation when its token stops.
  Task<> Waited(std::stop_token token) {
    // This copy shares its state with the promise in the deque: the test ends the wait through
    // waitsDue, a stop ends it through the callback's capture.
    const Promise<> ends = waitsDue.emplace_back();
    // Lives in the coroutine's frame, so the callback stays registered until the wait is over;
    // destroying it earlier would unregister it. On a token that has already stopped it runs right
    // here, and the co_await below finds the failure set.
    auto stop = std::make_shared<std::stop_callback<std::function<void()>>>(
        token, [ends] { ends.SetFailure(std::make_exception_ptr(CancelledError())); });
    co_await ends.GetTask();
  }

  // Two frames give the continuations of a settled promise time to run before the checks.
  void Settle() { game.Step(2); }

  std::optional<NewsAndPopulation> background;
  bool dashboardShown = true;
  bool inTheWay = false;
  std::vector<std::optional<std::string>> languages;
  std::deque<Promise<std::optional<web::NewsPost>>> posts;
  std::deque<Promise<std::optional<web::PopulationView>>> readings;
  std::deque<Promise<>> waitsDue;
  std::vector<milliseconds> waits;
};

TEST_F(Background, ANewPostIsAnnouncedAndOpenedOnceThenOnlyAnnounced) {
  EXPECT_TRUE(background->Announcing().IsDone()) << "nothing asked yet";
  background->StartAnnouncing();
  EXPECT_FALSE(background->Announcing().IsDone());
  ASSERT_EQ(posts.size(), 1U);
  EXPECT_THAT(languages, ElementsAre(std::nullopt)) << "English asks without a language";
  posts[0].SetResult(Post("n1"));
  Settle();
  EXPECT_EQ(screen->Post()->Id, "n1");
  EXPECT_TRUE(dialog->Showing());
  EXPECT_EQ(dialog->Title().Text(), "Patch notes");
  EXPECT_EQ(dialog->Text().Text(), "Two decks.");
  EXPECT_EQ(dialog->Size(), DialogSize::Wide);
  EXPECT_EQ(settings.Text("newsSeen"), "n1");
  EXPECT_EQ(settings.Saves, 1);
  EXPECT_TRUE(background->Announcing().IsDone());

  // Closed by hand, or the check below that no dialog shows would be looking at the first opening.
  dialog->Cancel();
  background->AnnounceAsync();
  posts[1].SetResult(Post("n1"));
  Settle();
  EXPECT_FALSE(dialog->Showing()) << "a post already read is not opened again";
  EXPECT_EQ(screen->Post()->Id, "n1");

  game.Click("announcement");
  EXPECT_THAT(opened, ElementsAre("n1")) << "the player may still open it";
}

TEST_F(Background, NewsWaitsWhileSomethingIsInTheWayOrTheDashboardIsNotShown) {
  dialog->Offering(
      "IMPORT YOUR DECKS", "Two decks are on this device.", "IMPORT", "NOT NOW", [] {}, [] {},
      DialogSize::Brief);
  EXPECT_TRUE(background->NewsHeldBack());
  background->AnnounceAsync();
  posts[0].SetResult(Post("n1"));
  Settle();
  EXPECT_EQ(dialog->Mode(), DialogMode::Offering) << "the offer stays";
  EXPECT_EQ(screen->Post()->Id, "n1");
  // The screen announces the post, yet newsSeen stays empty because the dialog never opened on it.
  // That is what lets the last ask in this test open the same post.
  EXPECT_EQ(settings.Text("newsSeen"), "");
  dialog->Cancel();

  inTheWay = true;
  background->AnnounceAsync();
  posts[1].SetResult(Post("n1"));
  inTheWay = false;
  dashboardShown = false;
  background->AnnounceAsync();
  posts[2].SetResult(Post("n1"));
  Settle();
  EXPECT_FALSE(dialog->Showing());
  EXPECT_EQ(settings.Text("newsSeen"), "");

  dashboardShown = true;
  background->AnnounceAsync();
  posts[3].SetResult(Post("n1"));
  Settle();
  EXPECT_TRUE(dialog->Showing()) << "the next display finds it unread";
}

// The answers come in the reverse order of the asks. If each were shown as it arrived, the older
// post would end up over the newer one.
TEST_F(Background, OnlyTheNewestAnnouncementIsShownAndNoneAfterTheTeardown) {
  background->AnnounceAsync();
  background->AnnounceAsync();
  posts[1].SetResult(Post("newer"));
  posts[0].SetResult(Post("older"));
  Settle();
  EXPECT_EQ(screen->Post()->Id, "newer");

  background->AnnounceAsync();
  // The ask is already out when the teardown comes, so its answer still arrives and must change
  // nothing.
  background->TakeDown();
  posts[2].SetResult(Post("late"));
  Settle();
  EXPECT_EQ(screen->Post()->Id, "newer");
}

TEST_F(Background, AnUnreachableWebsiteIsSilentAndAnUnreadableOneIsAWarning) {
  // Keeps the dialog out of this test, which looks only at the announcement and the log.
  dashboardShown = false;
  const LogCapture log;
  background->AnnounceAsync();
  posts[0].SetFailure(std::make_exception_ptr(web::WebUnreachableException("no answer")));
  Settle();
  EXPECT_EQ(screen->Post(), std::nullopt);
  EXPECT_TRUE(log.Lines(log::Level::Warning).empty());

  // The unreadable case starts from a screen that announces n1, so the empty post at the end shows
  // that the failure took the old one away.
  background->AnnounceAsync();
  posts[1].SetResult(Post("n1"));
  Settle();
  background->AnnounceAsync();
  posts[2].SetFailure(std::make_exception_ptr(web::WebProtocolException("the post is not JSON")));
  Settle();
  EXPECT_EQ(screen->Post(), std::nullopt) << "no announcement";
  EXPECT_TRUE(log.Contains("the post is not JSON"));
}

TEST_F(Background, AnotherLanguageAsksForItsOwnNews) {
  words::Narration::SetLanguage(words::GameLanguage::French);
  background->AnnounceAsync();
  // The language is set by a static call and would outlast this test. English can return at once,
  // since the ask has picked up its language by the time AnnounceAsync returns.
  words::Narration::SetLanguage(words::GameLanguage::English);
  EXPECT_THAT(languages, ElementsAre(std::optional<std::string>("fr")));
}

// Follows one count through four readings: a named pace of 4000 ms is kept, a pace of 0 becomes
// 15000 ms, and an unreadable answer and an unreachable service both lead to 15000 ms as well.
TEST_F(Background, ACountAsksAtOnceThenAtTheServersPaceOrEveryFifteenSeconds) {
  background->StartCounting();
  ASSERT_EQ(readings.size(), 1U) << "the first ask follows the arrival at once";
  EXPECT_FALSE(screen->CountsShown());
  readings[0].SetResult(
      web::PopulationView{.Online = 128, .InQueue = 6, .PollAfter = milliseconds(4000)});
  Settle();
  EXPECT_TRUE(screen->CountsShown());
  EXPECT_EQ(screen->OnlineCount().Text(), "128");
  ASSERT_EQ(waits.size(), 1U);
  EXPECT_EQ(waits[0], milliseconds(4000));

  // Ending the wait lets the loop ask again, which adds readings[1]; before the Settle that
  // element does not exist.
  waitsDue[0].SetResult();
  Settle();
  readings[1].SetResult(
      web::PopulationView{.Online = 130, .InQueue = 0, .PollAfter = milliseconds(0)});
  Settle();
  EXPECT_EQ(screen->OnlineCount().Text(), "130");
  EXPECT_EQ(waits[1], milliseconds(15000)) << "no wait named is fifteen seconds";

  // Captures from here on, so the two failures that follow may add only one warning between them.
  const LogCapture log;
  waitsDue[1].SetResult();
  Settle();
  readings[2].SetFailure(std::make_exception_ptr(web::WebProtocolException("not a reading")));
  Settle();
  EXPECT_FALSE(screen->CountsShown());
  EXPECT_EQ(waits[2], milliseconds(15000));
  EXPECT_TRUE(log.Contains("not a reading"));

  waitsDue[2].SetResult();
  Settle();
  readings[3].SetFailure(std::make_exception_ptr(web::WebUnreachableException("gone")));
  Settle();
  EXPECT_EQ(waits[3], milliseconds(15000)) << "the wait never grows";
  EXPECT_EQ(log.Lines(log::Level::Warning).size(), 1U);
}

TEST_F(Background, LeavingDuringAWaitEndsTheCountAndNothingReachesTheDashboard) {
  background->StartCounting();
  readings[0].SetResult(
      web::PopulationView{.Online = 5, .InQueue = 1, .PollAfter = milliseconds(1000)});
  Settle();
  // Stopping cancels the pending wait through its token, so the count ends although the test never
  // settles waitsDue[0].
  background->StopCounting();
  Settle();
  EXPECT_TRUE(background->Counting().IsDone());
  EXPECT_EQ(readings.size(), 1U) << "no more asks";
  EXPECT_EQ(screen->OnlineCount().Text(), "5");
}

TEST_F(Background, AQuickSecondArrivalEndsTheFirstCountAtItsNextCheck) {
  background->StartCounting();
  // Kept before the second start, after which Counting() is about the newer count.
  const Task<> first = background->Counting();
  background->StartCounting();
  ASSERT_EQ(readings.size(), 2U);
  // The second count is answered first. When the first then gets its own answer it finds itself
  // replaced, so it neither writes 1 over the 2 nor begins a wait.
  readings[1].SetResult(
      web::PopulationView{.Online = 2, .InQueue = 0, .PollAfter = milliseconds(1000)});
  readings[0].SetResult(
      web::PopulationView{.Online = 1, .InQueue = 0, .PollAfter = milliseconds(1000)});
  Settle();
  EXPECT_TRUE(first.IsDone());
  EXPECT_EQ(screen->OnlineCount().Text(), "2");
  EXPECT_EQ(background->Countings(), 2U);
  EXPECT_EQ(waits.size(), 1U) << "only the second waits";
}

/// The real routes of the sandbox: its population count and its website's news.
class Served : public DashboardTest {};

TEST_F(Served, ThePopulationIsAskedOnlyOfASignedInAccount) {
  NewsAndPopulation background(*screen, *session, *dialog, settings, {});
  // Signed out, the ask ends with no reading instead of failing.
  EXPECT_EQ(Until(background.AskPopulation({})), std::nullopt);
  SignedIn("ada");
  const std::optional<web::PopulationView> reading = Until(background.AskPopulation({}));
  ASSERT_TRUE(reading);
  EXPECT_GE(reading->Online, 1);
  EXPECT_EQ(reading->InQueue, 0);
}

TEST_F(Served, TheWebsitesPostReachesTheDashboardAndTheDialog) {
  // Declared before the object whose lambda refers to it, so it is destroyed after that object.
  const web::NewsLink website(nullptr, web_->Url());
  NewsAndPopulation background(
      *screen, *session, *dialog, settings,
      {.DashboardShown = [] { return true; }, .InTheWay = [] { return false; }},
      [&website](std::optional<std::string> language) {
        return website.LatestAsync(std::move(language));
      });
  Until(background.AnnounceAsync());
  ASSERT_TRUE(screen->Post());
  EXPECT_EQ(screen->Post()->Id, "sandbox-welcome");
  EXPECT_TRUE(dialog->Showing());
  EXPECT_EQ(dialog->Title().Text(), "Welcome to the sandbox");
  EXPECT_EQ(settings.Text("newsSeen"), "sandbox-welcome");
}

}  // namespace
}  // namespace quennath::menus
