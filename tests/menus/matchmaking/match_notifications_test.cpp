/*
 * Checks how a player hears of a found match while not looking at the game: desktop toasts, an
 * offer shown in the window title, the host chosen for each platform, the stored note that
 * permission was asked for, and the relay from a search to its host. The fakes write each call
 * into a list that the tests compare in order. Tests of the stored note run on a simulated device
 * over a temporary folder, and reset the process state where the note must come from disk again.
 */
#include "menus/matchmaking/match_notifications.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/errors.h"
#include "core/files.h"
#include "core/process_state.h"
#include "flow_fixture.h"
#include "hosting/background_pacing.h"
#include "menus/matchmaking/android_match_watch.h"
#include "menus/matchmaking/search_notices.h"
#include "platform/host/device.h"
#include "platform/host/preferences.h"
#include "platform/host/simulation.h"
#include "search_fixture.h"
#include "support/log_capture.h"
#include "support/temporary_folder.h"

namespace quennath::menus {
namespace {

using hosting::WindowState;

class NotedToast final : public IMatchToast {
 public:
  // Finishes at once, so a test can await the asking without an answer from a player.
  Task<> AskAsync() override {
    calls.push_back("ask");
    return CompletedTask();
  }
  void Post(std::string title, std::string body) override {
    calls.push_back("post " + title + " / " + body);
  }
  void Remove() override { calls.push_back("remove"); }

  std::vector<std::string> calls;
};

struct Desktop : testing::Test {
  std::shared_ptr<NotedToast> toast = std::make_shared<NotedToast>();
  WindowState window = WindowState::Unfocused;
  // The window state is read through the callback at each offer, so a test can change `window`
  // midway. Both members it uses are declared before it.
  DesktopMatchNotifications host{toast, [this] { return window; }};
};

TEST_F(Desktop, PostsEachOfferOnceAndOnlyWhileTheWindowIsNotInFront) {
  // The number decides what is a repeat: offers 1, 1, 1 and 2 give two posts.
  host.Offered(1, "MATCH FOUND", "body");
  host.Offered(1, "MATCH FOUND", "body");
  host.Offered(1, "MATCH FOUND", "body");
  host.Offered(2, "MATCH FOUND", "again");
  EXPECT_EQ(toast->calls,
            (std::vector<std::string>{"post MATCH FOUND / body", "post MATCH FOUND / again"}));

  // Ends offer 2, so that nothing counts as posted when offer 3 arrives.
  host.OfferEnded();
  window = WindowState::Focused;
  host.Offered(3, "MATCH FOUND", "body");
  EXPECT_FALSE(host.Posted()) << "a player looking at the game sees the offer there";
  window = WindowState::Hidden;
  // The same number as the offer held back above. Holding it back did not count as posting, so it
  // is still posted once the window is hidden.
  host.Offered(3, "MATCH FOUND", "body");
  EXPECT_EQ(host.Posted(), 3);
  EXPECT_EQ(toast->calls.back(), "post MATCH FOUND / body");
}

TEST_F(Desktop, TakesAPostedToastAwayAtTheEndOfTheOfferOrTheSearchAndNothingElse) {
  // With no toast posted, neither ending reaches the toast.
  host.OfferEnded();
  host.SearchEnded();
  EXPECT_TRUE(toast->calls.empty());
  host.Offered(1, "T", "B");
  host.SearchEnded();
  // The end of the search has already removed the toast, so this second ending adds no further
  // "remove".
  host.OfferEnded();
  EXPECT_EQ(toast->calls, (std::vector<std::string>{"post T / B", "remove"}));
}

TEST_F(Desktop, AsksForPermissionOnlyWhenToldToAndHasNoPushToken) {
  // The flag says whether the player may be asked now. The result is empty either way, because a
  // desktop has no push token.
  EXPECT_EQ(Await(host.ReadyAsync(false)), std::nullopt);
  EXPECT_TRUE(toast->calls.empty());
  EXPECT_EQ(Await(host.ReadyAsync(true)), std::nullopt);
  EXPECT_EQ(toast->calls, (std::vector<std::string>{"ask"}));
}

TEST(DesktopMatchNotifications, RefusesToWorkWithoutAToast) {
  EXPECT_THROW(DesktopMatchNotifications(nullptr), ArgumentError);
}

TEST(WindowTitleToast, ShowsTheOfferInTheTitleAndPutsTheOldOneBack) {
  std::vector<std::string> titles;
  WindowTitleToast toast("Quennath", [&](const std::string& title) { titles.push_back(title); });
  // Nothing has been posted yet, so the title is left alone and the list below starts with the
  // offer.
  toast.Remove();
  toast.Post("MATCH FOUND", "Accept it.");
  toast.Remove();
  EXPECT_EQ(titles, (std::vector<std::string>{"MATCH FOUND \u2014 Accept it.", "Quennath"}));
}

TEST(MatchNotifications, ADesktopGetsTheDesktopHostAndAndroidItsWatch) {
  for (const auto platform :
       {host::Platform::Linux, host::Platform::Windows, host::Platform::MacOs})
    EXPECT_NE(dynamic_cast<DesktopMatchNotifications*>(MatchNotifications::For(platform).get()),
              nullptr);
  EXPECT_NE(dynamic_cast<AndroidMatchNotifications*>(
                MatchNotifications::For(host::Platform::Android).get()),
            nullptr);
  // No host exists for this platform, so callers of `For` have to expect null.
  EXPECT_EQ(MatchNotifications::For(host::Platform::Ios), nullptr);
}

TEST(MatchNotifications, RemembersTheAskingAcrossARestartAndReadsOnlyOneAsAsked) {
  // Declared before the device so that the folder outlives it.
  const TemporaryFolder folder;
  const host::SimulatedDevice device({.Storage = folder.Path()});
  EXPECT_FALSE(MatchNotifications::Asked());
  // Only the value 1 counts as asked; another number reads as not asked yet.
  host::Preferences::Set(MatchNotifications::AskedKey, 2);
  EXPECT_FALSE(MatchNotifications::Asked());
  MatchNotifications::RecordAsked();
  // Stands for a restart: what is held in memory goes, and the next read has to come from the
  // file.
  ProcessState::Reset();
  EXPECT_TRUE(MatchNotifications::Asked());
}

TEST(MatchNotifications, AStoreThatCannotBeReadCountsAsAskedAndOneThatCannotBeWrittenIsAWarning) {
  const TemporaryFolder folder;
  const host::SimulatedDevice device({.Storage = folder.Path()});
  // A folder where the file should be can be neither read nor replaced.
  std::filesystem::create_directories(host::Folders::Data() / "preferences.json");
  const LogCapture log;
  EXPECT_TRUE(MatchNotifications::Asked()) << "the player is not asked again";
  EXPECT_TRUE(
      log.Contains("whether notifications were asked for could not be read: The "
                   "preferences in"));
  // A failed write does not throw: it ends as a warning in the log.
  MatchNotifications::RecordAsked();
  EXPECT_TRUE(
      log.Contains("that notifications were asked for could not be kept: The "
                   "preferences in"));
}

TEST(MatchNotifications, ADamagedStoreCountsAsAskedUntilTheAskingIsRecordedOverIt) {
  const TemporaryFolder folder;
  const host::SimulatedDevice device({.Storage = folder.Path()});
  // JSON cut off inside a key: the file can be opened but not parsed, and unlike a folder in its
  // place it can be replaced.
  files::Replace(host::Folders::Data() / "preferences.json", "{\"quennath.match");
  const LogCapture log;
  EXPECT_TRUE(MatchNotifications::Asked());
  EXPECT_TRUE(log.Contains("whether notifications were asked for could not be read"));
  MatchNotifications::RecordAsked();
  EXPECT_FALSE(log.Contains("could not be kept"));
  ProcessState::Reset();
  EXPECT_EQ(host::Preferences::Get(MatchNotifications::AskedKey), 1);
}

TEST(MatchWatchStart, PrintsOnlyItsAddress) {
  const MatchWatchStart start("http://web.test", "secret-bearer", "S", "O", "B", "C1", "C2");
  // The bearer is part of the start but must not appear in its printed form.
  EXPECT_EQ(start.Printed(), "a ranked search watched at http://web.test");
}

TEST(SearchNotices, AHostThatFailsEveryCallLeavesOneWarningPerCallAndNothingStops) {
  LogCapture log;
  auto host = std::make_shared<NotedNotifications>();
  // The fake notes each call before it fails, so the list still shows all five.
  host->failing = true;
  SearchNotices notices({.WebServer = [] { return std::string("http://web.test"); },
                         .Bearer = [] { return std::optional<std::string>(); }});
  notices.SetNotifications(host);
  const std::stop_source search;
  notices.StartNotifying(search);
  // Comes before the telling, which then carries the number 1.
  notices.NewOffer();
  notices.TellOffered();
  notices.Paused(true);
  notices.Paused(false);
  notices.StopNotifying(search);
  EXPECT_EQ(host->calls, (std::vector<std::string>{"search started", "offered 1 MATCH FOUND",
                                                   "paused", "resumed", "search ended"}));
  for (const char* doing :
       {"the search starting", "the offer", "the pause", "the resume", "the search ending"})
    EXPECT_TRUE(log.Contains(std::string("Match Making's notifications failed at ") + doing +
                             ": the host is broken"))
        << doing;
  // The search counts as ended although the host failed at that call as well.
  EXPECT_FALSE(notices.Notifying());
}

TEST(SearchNotices, EndsOnlyTheSearchItWasStartedForAndTellsNoPauseWithoutOne) {
  auto host = std::make_shared<NotedNotifications>();
  SearchNotices notices({.WebServer = [] { return std::string("http://web.test"); },
                         .Bearer = [] { return std::optional<std::string>("b"); }});
  notices.SetNotifications(host);
  notices.Paused(true);
  EXPECT_TRUE(host->calls.empty()) << "nothing is told while no search is notified";
  // Two stop sources made separately never compare equal, while copies of one do, so each can
  // stand for its own search.
  const std::stop_source first;
  const std::stop_source second;
  notices.StartNotifying(first);
  EXPECT_EQ(host->started->BaseUrl(), "http://web.test");
  EXPECT_EQ(host->started->Bearer(), "b");
  // The end of another search is ignored, so a late ending cannot silence the search now running.
  notices.StopNotifying(second);
  EXPECT_TRUE(notices.Notifying());
  notices.StopNotifying(first);
  EXPECT_FALSE(notices.Notifying());
}

}  // namespace
}  // namespace quennath::menus
