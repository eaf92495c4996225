/*
 * Drives the Recent and Live tabs of the matchmaking pane against a web server whose answers each
 * test scripts, and checks rows, counts, sentences, polling and the hand-over of a watched duel.
 * The fixture builds the elements in code and replaces the rest between reads, the clock and the
 * time zone, so times are fixed and a poll goes on only when a test ends its rest. A test queues
 * an answer first, then shows the tab or ends the rest, and takes the next recorded rest as the
 * sign that the answer was handled. A press leaves its watch in the static DuelHandoff, which
 * outlives a test and has to be emptied.
 */
#include "menus/matchmaking/live_pane.h"

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/errors.h"
#include "flow_fixture.h"
#include "hosting/duel_handoff.h"
#include "menus/kit/duel_scene_step.h"
#include "platform/ui/events.h"
#include "platform/ui/layout_document.h"
#include "platform/ui/panel.h"
#include "platform/ui/text_element.h"
#include "presentation/services/duel_stakes.h"
#include "presentation/services/scene_crossing.h"
#include "session/server/server_address.h"

namespace quennath::menus {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;

constexpr std::string_view Base = "http://played.test";

// `extra` is spliced in raw after the hit points, so it must be empty or begin with a comma. Both
// seats of a match say "One" here, so the rows can only tell the two sides apart by their order.
std::string Seat(std::string_view account, std::string_view extra = "") {
  return R"({"seat":"One","account":")" + std::string(account) + R"(","hp":17)" +
         std::string(extra) + "}";
}

// `seats` goes in raw: two objects joined by a comma for a normal match, or a single one for the
// match the pane refuses.
std::string Match(long long id, std::string seats, std::string_view server = "127.0.0.1:9001") {
  return R"({"server":")" + std::string(server) + R"(","matchId":)" + std::to_string(id) +
         R"(,"startedAt":"2026-03-01T09:05:00Z","seats":[)" + seats + "]}";
}

// Called without arguments this is a good answer with an empty list, which is not the same as a
// failed read.
std::string Listing(std::string matches = "", int pollAfterMs = 5000) {
  return R"({"pollAfterMs":)" + std::to_string(pollAfterMs) +
         R"(,"asOf":"2026-03-01T12:05:00Z","matches":[)" + matches + "]}";
}

// Carries each optional field a row can show; `Plain` leaves them all out, so a match of the two
// covers both the filled and the fallback form.
const std::string Ranked = Seat("ann", R"(,"displayName":"Ann","rating":1300,)"
                                       R"("rank":{"tier":"Gold","division":2},"avatar":"owl")");
const std::string Plain = Seat("bob");

/// A crossing that notes what it was asked.
class NotedCrossing final : public presentation::ISceneCrossing {
 public:
  void Preload(std::string_view) override {}
  void Abandon() override {}
  void Enter(std::string_view scene, std::optional<presentation::CrossingSide> left,
             std::optional<presentation::CrossingSide> right) override {
    // An absent side is written as "-", so a crossing without names reads "Staged - -".
    Entered.push_back(std::string(scene) + " " + (left ? left->Name : "-") + " " +
                      (right ? right->Name : "-"));
    // Overwritten by each crossing: a later one without a left side clears it, so a test must look
    // at the badge before it causes another.
    Left = left;
  }
  void Return(std::string_view) override {}

  std::vector<std::string> Entered;
  std::optional<presentation::CrossingSide> Left;
};

/// The lower pane of the screen, built in code, over a web server the test plays.
class LiveTab : public testing::Test {
 protected:
  // The member initialisers have already built the pane over these elements when this body runs;
  // here they are only hung in the panel's tree.
  LiveTab() {
    for (const auto& part : {elements.RecentPane, elements.History, elements.LiveList,
                             elements.RecentTab, elements.LiveTab})
      panel.Root().Add(part);
    // The labels need a loop of their own because a braced list must hold elements of one type.
    for (const auto& label : {elements.LiveEmpty, elements.RecentCount, elements.LiveCount})
      panel.Root().Add(label);
    step.SetCrossing(crossing);
    // Each rest between two reads is recorded in `waits` and lasts until a test passes it or the
    // polling is cancelled.
    pane.Feed().SetWait(waits.Function());
    // One hour east of UTC, so a start at 09:05Z is shown as 10:05.
    pane.SetZone([](UtcTime) { return std::chrono::minutes(60); });
    // Noon on the day the matches start, so a row shows the time alone and no date.
    pane.SetClock([] { return web::OffsetTime::Parse("2026-03-01T12:00:00Z")->Utc; });
  }
  // Runs while the pane and its elements still exist. A watch that a test left behind is taken
  // out, or the next test would find it.
  ~LiveTab() override {
    played->Close();
    (void)hosting::DuelHandoff::TakeWatch();
  }

  /// Shows the Live tab and waits for its first read to be answered with `body`.
  void Open(std::string body) {
    // Queued before the tab is shown, because showing it starts the read at once.
    played->Answer(200, std::move(body));
    pane.ShowTab(RecentTab::Live);
    // The pane rests only after it has dealt with an answer. The count must be exactly one, so
    // this helper fits only the first polling of a test.
    ASSERT_TRUE(Until([&] { return waits.All().size() == 1; }));
  }
  /// Ends the rest and waits for the next read to be answered with `body`.
  void Next(std::string body, int status = 200) {
    // Counted before the rest is passed: after `Open` it is 1, and the answer has been handled
    // once a second rest is recorded.
    const std::size_t asked = waits.All().size();
    played->Answer(status, std::move(body));
    waits.Pass();
    ASSERT_TRUE(Until([&] { return waits.All().size() == asked + 1; }));
  }
  std::string Text(ui::Element& row, std::string_view name) {
    return row.Find<ui::Label>(name)->Text();
  }
  // Names come in child order. The label for the empty list has no name and stays the last child
  // even while hidden, which is the "" at the end of each expected list.
  std::vector<std::string> Rows() const {
    std::vector<std::string> names;
    for (const auto& child : elements.LiveList->Children()) names.push_back(child->Name());
    return names;
  }

  ui::Panel panel;
  std::shared_ptr<PlayedWeb> played = std::make_shared<PlayedWeb>();
  // The pane asks for the account through a callback, so resetting this signs the player out
  // without building a new pane.
  std::optional<web::AccountLink> signedIn =
      web::WebLink(Base, played).SignedIn(LongSession("tok"));
  PlayedWaits waits;
  NotedCrossing crossing;
  int carried = 0;
  // Carrying to the duel only counts here, so no scene is loaded.
  DuelSceneStep step{DuelSceneStep::Carry([this] { ++carried; })};
  std::vector<std::string> said;
  /// What the pane asked the search to read as a game server's address.
  std::vector<std::string> parsed;
  // Designated initialisers have to follow the order in which the struct declares its fields.
  LivePaneElements elements{.RecentPane = ui::Make(),
                            .History = ui::Make(),
                            .LiveList = ui::Make(),
                            .LiveEmpty = ui::Make<ui::Label>(),
                            .RecentCount = ui::Make<ui::Label>(),
                            .LiveCount = ui::Make<ui::Label>(),
                            .RecentTab = ui::Make(),
                            .LiveTab = ui::Make()};
  // Declared last because it takes the elements and the step's address and its callbacks use the
  // members above. Members are destroyed in reverse order, so the pane goes before all of them.
  LivePane pane{elements,
                {.Account = [this] { return signedIn; },
                 .Tally = [] { return std::string("3W 1L"); },
                 .Say = [this](std::string sentence) { said.push_back(std::move(sentence)); },
                 .WebServer = [] { return std::string(Base); },
                 .ParseAddress =
                     [this](const std::string& text) {
                       // Noted before it is parsed, so refused addresses are in the list too.
                       parsed.push_back(text);
                       auto address = session::ServerAddress::Parse(text);
                       if (!address) said.push_back("not an address: " + text);
                       return address;
                     },
                 .ToTheDuel = &step,
                 .Row = ui::LayoutDocument::Load("components/LiveMatchRow.xml")}};
};

TEST_F(LiveTab, TheTabsLightTheirListAndCountAndStartOrStopThePolling) {
  pane.ShowTab(RecentTab::Recent);
  EXPECT_TRUE(elements.RecentTab->HasClass("mm-tab--on"));
  EXPECT_FALSE(elements.LiveTab->HasClass("mm-tab--on"));
  EXPECT_TRUE(elements.History->IsShown());
  EXPECT_FALSE(elements.LiveList->IsShown());
  EXPECT_FALSE(elements.RecentPane->HasClass("mm--live"));
  EXPECT_EQ(elements.RecentCount->Text(), "3W 1L");
  EXPECT_EQ(played->Count(), 0U);

  Open(Listing(Match(1, Ranked + "," + Plain)));
  EXPECT_TRUE(elements.LiveTab->HasClass("mm-tab--on"));
  EXPECT_FALSE(elements.RecentTab->HasClass("mm-tab--on"));
  EXPECT_FALSE(elements.History->IsShown());
  EXPECT_TRUE(elements.LiveList->IsShown());
  EXPECT_TRUE(elements.RecentPane->HasClass("mm--live"));
  EXPECT_TRUE(pane.WatchingLive());

  // Back to Recent cancels the rest; Live again reads at once rather than after it.
  pane.ShowTab(RecentTab::Recent);
  EXPECT_FALSE(pane.WatchingLive());
  // The cancelled polling has to be over before the next answer is queued, or it might still take
  // that answer.
  EXPECT_TRUE(Until([&] { return pane.Watching().IsDone(); }));
  EXPECT_EQ(elements.RecentCount->Text(), "3W 1L");
  played->Answer(200, Listing());
  // Clicks the element instead of calling ShowTab, which also covers the pane's own click
  // handling.
  ui::Send(*elements.LiveTab, ui::ClickEvent{});
  EXPECT_EQ(pane.Tab(), RecentTab::Live);
  // One read and one rest belong to the first polling. The first rest was never passed, so the
  // second read can only come from choosing the tab again.
  ASSERT_TRUE(Until([&] { return played->Count() == 2 && waits.All().size() == 2; }));
  EXPECT_TRUE(pane.Live().empty());
}

TEST_F(LiveTab, SignedOutTheLiveTabReadsNothing) {
  signedIn.reset();
  pane.ShowTab(RecentTab::Live);
  EXPECT_FALSE(pane.WatchingLive());
  EXPECT_EQ(played->Count(), 0U);
}

TEST_F(LiveTab, EachListedDuelIsARowOfItsTwoSeats) {
  Open(Listing(Match(12, Ranked + "," + Plain) + "," + Match(13, Plain + "," + Ranked)));
  EXPECT_THAT(Rows(), ElementsAre("live-0", "live-1", ""));
  EXPECT_EQ(elements.LiveList->Children().back(), elements.LiveEmpty);
  EXPECT_FALSE(elements.LiveEmpty->IsShown());
  ui::Element& row = *elements.LiveList->Children()[0];
  EXPECT_EQ(Text(row, "match-id"), "MATCH 12");
  EXPECT_EQ(Text(row, "elapsed"), "10:05");  // the same day, an hour east of UTC
  ui::Element& one = *row.Find("one");
  ui::Element& two = *row.Find("two");
  EXPECT_EQ(Text(one, "account"), "Ann");
  EXPECT_EQ(Text(one, "elo"), "1,300 ELO");
  EXPECT_EQ(Text(one, "hp-value"), "17");
  EXPECT_TRUE(one.Find("pips")->IsShown());
  EXPECT_TRUE(one.Find("ring")->HasClass("rank-ring--gold"));
  EXPECT_EQ(Text(two, "account"), "bob");
  // A seat without a rating shows a dash, and one without a rank shows neither pips nor a coloured
  // ring.
  EXPECT_EQ(Text(two, "elo"), "\u2014");
  EXPECT_FALSE(two.Find("pips")->IsShown());
  EXPECT_FALSE(two.Find("ring")->HasClass("rank-ring--gold"));
  EXPECT_TRUE(row.HasClass("pressable"));
  // The same label holds the win and loss tally while Recent is shown.
  EXPECT_EQ(elements.RecentCount->Text(), "2 MATCHES");
  EXPECT_EQ(elements.LiveCount->Text(), "2");
  EXPECT_TRUE(elements.LiveCount->IsShown());

  Next(Listing(Match(12, Ranked + "," + Plain)));
  EXPECT_THAT(Rows(), ElementsAre("live-0", ""));
  EXPECT_EQ(elements.RecentCount->Text(), "1 MATCH");
  EXPECT_EQ(elements.LiveCount->Text(), "1");

  Next(Listing());
  EXPECT_THAT(Rows(), ElementsAre(""));
  EXPECT_TRUE(elements.LiveEmpty->IsShown());
  EXPECT_EQ(elements.LiveEmpty->Text(),
            "No duels are being played right now. This list fills itself as soon as one starts.");
  EXPECT_EQ(elements.RecentCount->Text(), "0 MATCHES");
  EXPECT_FALSE(elements.LiveCount->IsShown());
}

TEST_F(LiveTab, AFailedReadKeepsTheRowsAndSaysWhyOnlyWhenThereAreNone) {
  Open(Listing(Match(12, Ranked + "," + Plain)));
  // `Next` returns only when another rest has begun, so this also shows that the polling outlives
  // a failed read.
  Next(R"({"error":"unavailable"})", 503);
  EXPECT_THAT(Rows(), ElementsAre("live-0", ""));
  EXPECT_FALSE(elements.LiveEmpty->IsShown());

  // Empties the list first, since a failure's sentence is shown only when there are no rows to
  // keep.
  Next(Listing());
  Next(R"({"error":"unauthenticated"})", 401);
  EXPECT_TRUE(elements.LiveEmpty->IsShown());
  EXPECT_EQ(elements.LiveEmpty->Text(), "Your session has ended. Sign in again.");
  played->Unreachable();
  waits.Pass();
  // Counted by hand because there is no answer to queue: one rest from `Open`, three from the
  // calls to `Next`, and this one makes five.
  ASSERT_TRUE(Until([&] { return waits.All().size() == 5; }));
  EXPECT_EQ(elements.LiveEmpty->Text(), "There is no server answering at http://played.test.");
  Next(R"({"error":"forbidden"})", 403);
  EXPECT_EQ(elements.LiveEmpty->Text(),
            "The list of live duels could not be read just now. It will fill itself as soon as "
            "the server answers again.");
}

// A match of one seat is no row the pane can draw: the polling ends with that failure, the rows
// of the last answer stay, and the pane reads again only once the tab is left and chosen anew.
TEST_F(LiveTab, AMatchOfOneSeatEndsThePollingUntilTheTabIsChosenAgain) {
  Open(Listing(Match(12, Ranked + "," + Plain)));
  // `Next` would not do here: it waits for another rest, and the polling ends without one.
  played->Answer(200, Listing(Match(14, Plain)));
  waits.Pass();
  ASSERT_TRUE(Until([&] { return pane.Watching().IsDone(); }));
  EXPECT_THROW(std::rethrow_exception(pane.Watching().Failure()), InvalidOperationError);
  EXPECT_THAT(Rows(), ElementsAre("live-0", ""));
  EXPECT_TRUE(pane.WatchingLive()) << "the token stays held";
  pane.ShowTab(RecentTab::Live);
  EXPECT_EQ(played->Count(), 2U) << "held, it starts nothing";

  pane.ShowTab(RecentTab::Recent);
  played->Answer(200, Listing());
  pane.ShowTab(RecentTab::Live);
  // Three reads but two rests, because the read of the one-seat match failed before it could rest.
  ASSERT_TRUE(Until([&] { return played->Count() == 3 && waits.All().size() == 2; }));
  EXPECT_THAT(Rows(), ElementsAre(""));
}

TEST_F(LiveTab, PressingARowHandsAWatchFromSeatOneAndNamesBothSeatsOnThePlate) {
  Open(Listing(Match(12, Ranked + "," + Plain)));
  // Set to true beforehand, so that the false found later must come from the press.
  presentation::DuelStakes::SetRated(true);
  said.push_back("an old sentence");
  ui::Send(*elements.LiveList->Children()[0], ui::ClickEvent{});
  // A press first says an empty sentence, which replaces whatever was said before.
  EXPECT_THAT(said, ElementsAre("an old sentence", ""));
  // Taking the watch also empties the hand-over, which the check at the end of this test relies
  // on.
  const std::optional<hosting::HeldWatch> watch = hosting::DuelHandoff::TakeWatch();
  ASSERT_TRUE(watch);
  EXPECT_EQ(watch->Server(), "127.0.0.1:9001");
  EXPECT_EQ(watch->Match(), 12);
  EXPECT_EQ(watch->Seat(), wire::PlayerId::One);
  EXPECT_EQ(watch->Poll(), 250);
  EXPECT_FALSE(presentation::DuelStakes::Rated());
  EXPECT_EQ(carried, 1);
  EXPECT_THAT(crossing.Entered, ElementsAre("Staged Ann bob"));
  ASSERT_TRUE(crossing.Left && crossing.Left->Badge);
  EXPECT_EQ(crossing.Left->Badge->Tier(), "Gold");
  EXPECT_EQ(crossing.Left->Badge->Division(), 2);
  EXPECT_EQ(crossing.Left->Badge->Avatar(), "owl");

  // A duel that is not listed goes under a bare plate; a server that is no address goes nowhere.
  pane.WatchAt("127.0.0.1:9001", 99);
  EXPECT_THAT(crossing.Entered, ElementsAre("Staged Ann bob", "Staged - -"));
  (void)hosting::DuelHandoff::TakeWatch();
  // Match 12 is still listed, so the address alone is what stops this watch.
  pane.WatchAt("nowhere", 12);
  EXPECT_THAT(parsed, ElementsAre("127.0.0.1:9001", "127.0.0.1:9001", "nowhere"));
  EXPECT_EQ(said.back(), "not an address: nowhere");
  EXPECT_FALSE(hosting::DuelHandoff::TakeWatch());
  EXPECT_EQ(crossing.Entered.size(), 2U);
}

TEST_F(LiveTab, AnAnswerDuringAPressWaitsSoTheClickOpensThePressedDuel) {
  Open(Listing(Match(12, Ranked + "," + Plain) + "," + Match(13, Plain + "," + Ranked)));
  // Held by reference so that the row stays alive and can be compared by identity; the row names
  // are the same before and after the new answer.
  const ui::Ref<> pressed = elements.LiveList->Children()[1];
  ui::Send(*pressed, ui::PointerDownEvent{});
  // Match 12 ends while the press is down: its row would go and 13's would move up.
  Next(Listing(Match(13, Plain + "," + Ranked) + "," + Match(14, Ranked + "," + Plain)));
  EXPECT_THAT(Rows(), ElementsAre("live-0", "live-1", ""));
  EXPECT_EQ(elements.LiveList->Children()[1], pressed);

  ui::Send(*pressed, ui::PointerUpEvent{});
  // The click comes after the release. Were the waiting answer shown on the release, the second
  // row would already be match 14 and the click would open that one.
  ui::Send(*pressed, ui::ClickEvent{});
  const std::optional<hosting::HeldWatch> watch = hosting::DuelHandoff::TakeWatch();
  ASSERT_TRUE(watch);
  EXPECT_EQ(watch->Match(), 13);
  // The answer that waited shows once the press is over.
  ASSERT_TRUE(
      Until([&] { return Text(*elements.LiveList->Children()[0], "match-id") == "MATCH 13"; }));
  EXPECT_EQ(Text(*elements.LiveList->Children()[1], "match-id"), "MATCH 14");
}

TEST_F(LiveTab, ForgettingStopsThePollingAndEmptiesTheList) {
  Open(Listing(Match(12, Ranked + "," + Plain)));
  pane.Forget();
  EXPECT_FALSE(pane.WatchingLive());
  EXPECT_THAT(Rows(), ElementsAre(""));
  // Forgetting also sets the feed's count of answers back, so it starts as if nothing had been
  // read.
  EXPECT_EQ(pane.Feed().Answers(), 0);
}

TEST(StartedWords, TellTheTimeOnTheDayAndTheDateBeforeIt) {
  // An hour and a half east, so 07:05Z becomes 08:35 and `now` is 11:30 on the first of March.
  const TimeZone east = [](UtcTime) { return std::chrono::minutes(90); };
  const auto at = [](std::string_view text) { return web::OffsetTime::Parse(text)->Utc; };
  const UtcTime now = at("2026-03-01T10:00:00Z");
  EXPECT_EQ(StartedWord(at("2026-03-01T07:05:00Z"), east, now, words::GameLanguage::English),
            "08:35");
  // 23:00 UTC on the last of February is already the first of March an hour and a half east.
  EXPECT_EQ(StartedWord(at("2026-02-28T23:00:00Z"), east, now, words::GameLanguage::English),
            "00:30");
  // 21:50Z becomes 23:20, still the 28th in that zone, so the date is put on a line above the
  // time. The day is compared in local time, not in UTC.
  EXPECT_EQ(StartedWord(at("2026-02-28T21:50:00Z"), east, now, words::GameLanguage::English),
            "28 FEB\n23:20");
  EXPECT_EQ(StartedWord(at("2026-02-28T21:50:00Z"), east, now, words::GameLanguage::French),
            "28 FÉVR\n23:20");
  EXPECT_EQ(StartedWord(at("2026-02-28T21:50:00Z"), east, now, words::GameLanguage::Japanese),
            "2月28日\n23:20");
  // A zone that holds no function is refused with an argument error, even when the start is the
  // present moment.
  EXPECT_THROW((void)StartedWord(now, TimeZone(), now, words::GameLanguage::English),
               ArgumentError);
}

}  // namespace
}  // namespace quennath::menus
