/*
 * Checks the duel record in three stages: the functions that word times, ratings and outcomes,
 * then the badge and history rows filled from given views, then whole refreshes against a played
 * web server. The shown tests share a fixture whose player is the side each duel is told from, and
 * whose lists and counters note what the record's hooks were told. In the refresh tests, answers
 * are queued in the order of the requests: first the duels, then the held seat.
 */
#include "menus/matchmaking/duel_record.h"

#include <chrono>
#include <string>
#include <tuple>

#include <gtest/gtest.h>

#include "core/errors.h"
#include "history_fixture.h"
#include "platform/ui/events.h"
#include "platform/ui/panel.h"
#include "platform/ui/style_sheet.h"
#include "support/log_capture.h"
#include "web/web_errors.h"

namespace quennath::menus {
namespace {

using namespace std::chrono_literals;
using web::DuelOutcome;
using web::DuelSeat;

// Spans are cut down to the largest whole unit, never rounded: 119 seconds is still one minute and
// 25 hours one day. A time in the future, here -5 seconds, reads as just now. Days are the last
// unit, so long spans grow into grouped thousands.
TEST(DuelRecordWords, SayHowLongAgoInWholeUnits) {
  const std::tuple<Seconds, std::string_view> cases[] = {
      {-5s, "JUST NOW"},      {59s, "JUST NOW"},         {60s, "1 MINUTE AGO"},
      {119s, "1 MINUTE AGO"}, {59min, "59 MINUTES AGO"}, {61min, "1 HOUR AGO"},
      {23h, "23 HOURS AGO"},  {25h, "1 DAY AGO"},        {24h * 1500, "1,500 DAYS AGO"},
  };
  for (const auto& [span, text] : cases) EXPECT_EQ(DuelRecord::Ago(span), text) << span.count();
}

// Shifts and ratings group their thousands, while the win and loss counts do not. Elapsed drops
// fractions, stops at zero and lets minutes run past the hour: 3725 seconds is 62 x 60 + 5, so
// "62:05".
TEST(DuelRecordWords, WordRatingsShiftsAndLengths) {
  EXPECT_EQ(DuelRecord::Shift(0), "±0");
  EXPECT_EQ(DuelRecord::Shift(-12), "-12");
  EXPECT_EQ(DuelRecord::Shift(1234), "+1,234");
  EXPECT_EQ(DuelRecord::Elo(1500), "1,500 ELO");
  EXPECT_EQ(DuelRecord::Elo(std::optional<std::int64_t>()), "—");
  EXPECT_EQ(DuelRecord::Record(web::PlayerView{.Wins = 1234, .Losses = 5}), "1234 W / 5 L");
  EXPECT_EQ(DuelRecord::Elapsed(-3s), "0:00");
  EXPECT_EQ(DuelRecord::Elapsed(65.9s), "1:05");
  EXPECT_EQ(DuelRecord::Elapsed(3725s), "62:05");
}

TEST(DuelRecordWords, FindThePlayersSeatIgnoringCaseAndJudgeTheOutcome) {
  web::DuelView duel = HistoryFixture::Duel("d", DuelOutcome::WonByTwo);
  EXPECT_EQ(DuelRecord::Sat(duel, "BO"), DuelSeat::Two);
  EXPECT_EQ(DuelRecord::Sat(duel, "cy"), std::nullopt);
  EXPECT_EQ(DuelRecord::Sat(duel, std::nullopt), std::nullopt);

  // The verdict is 1 for a win, -1 for a loss and 0 for anything else. As 0 stands for both a draw
  // and no result, Result also needs the duel to pick the word. A draw needs no seat, but a won
  // duel without the player's seat cannot be called either way.
  const std::tuple<DuelOutcome, std::optional<DuelSeat>, int, std::string_view> cases[] = {
      {DuelOutcome::WonByTwo, DuelSeat::Two, 1, "WIN"},
      {DuelOutcome::WonByTwo, DuelSeat::One, -1, "LOSS"},
      {DuelOutcome::WonByOne, DuelSeat::One, 1, "WIN"},
      {DuelOutcome::Draw, DuelSeat::One, 0, "DRAW"},
      {DuelOutcome::Undecided, DuelSeat::One, 0, "NO RESULT"},
      {DuelOutcome::WonByOne, std::nullopt, 0, "NO RESULT"},
      {DuelOutcome::Draw, std::nullopt, 0, "DRAW"},
  };
  for (const auto& [outcome, seat, verdict, word] : cases) {
    duel.Outcome = outcome;
    EXPECT_EQ(DuelRecord::Decided(duel, seat), verdict);
    EXPECT_EQ(DuelRecord::Result(duel, verdict), word);
  }
}

TEST(DuelRecordWords, NameTheOpponentByDisplayNameAccountOrUnknown) {
  web::DuelView duel = HistoryFixture::Duel("d", DuelOutcome::WonByOne);
  EXPECT_EQ(DuelRecord::Whom(duel, DuelSeat::One), "bo");
  // With no seat of the player's own, the duel is named after seat One.
  EXPECT_EQ(DuelRecord::Whom(duel, std::nullopt), "ann");
  // Only seat Two is left in the list. Seen from seat One the opponent is found, and the display
  // name goes before the account; seen from seat Two there is nobody opposite, hence "UNKNOWN".
  duel.Seats = wire::List<web::DuelSeatView>{
      web::DuelSeatView{.Seat = DuelSeat::Two, .Account = "bo", .DisplayName = "Bo the Bold"}};
  EXPECT_EQ(DuelRecord::Whom(duel, DuelSeat::One), "Bo the Bold");
  EXPECT_EQ(DuelRecord::Whom(duel, DuelSeat::Two), "UNKNOWN");
}

using DuelRecordShown = HistoryFixture;

TEST_F(DuelRecordShown, TheBadgeShowsRankRatingProgressAndCounts) {
  // The rating lies 50 above the lower bound of 1200, in a span of 200 up to 1400: the ratio reads
  // "50 / 200" and the bar fills to 25 percent.
  player = web::PlayerView{.Username = "ann",
                           .Rating = 1250,
                           .Rank = web::Rank{"Gold", 2},
                           .Progress = web::RankProgress{web::Rank{"Gold", 3}, 1200, 1400},
                           .Wins = 1,
                           .Losses = 0,
                           .Draws = 2,
                           .Avatar = "p2-avatar"};
  record->ShowRecord();
  EXPECT_EQ(badge->Require<ui::Label>("rank", "t")->Text(), "GOLD II");
  EXPECT_EQ(badge->Require<ui::Label>("elo", "t")->Text(), "1,250 ELO");
  EXPECT_EQ(badge->Require<ui::Label>("next", "t")->Text(), "NEXT · GOLD III");
  EXPECT_EQ(badge->Require<ui::Label>("ratio", "t")->Text(), "50 / 200");
  EXPECT_EQ(badge->Require("fill", "t")->Style().Get(ui::style::Width), ui::Length::Percent(25));
  EXPECT_TRUE(badge->Require("progress", "t")->IsShown());
  EXPECT_TRUE(badge->Require("ring", "t")->HasClass("rank-ring--gold"));
  // Division 2 lights the first two of three pips, so the pip at index 1 is on and the one at
  // index 2 is off.
  const auto pips = badge->Require("pips", "t");
  ASSERT_EQ(pips->Children().size(), 3U);
  EXPECT_FALSE(pips->Children()[1]->HasClass("rank-pip--off"));
  EXPECT_TRUE(pips->Children()[2]->HasClass("rank-pip--off"));
  EXPECT_TRUE(badge->Require("avatar", "t")->Style().Get(ui::style::BackgroundImage).has_value());
  // Each word follows its own count: singular for 1, plural for 0 and 2.
  const std::tuple<std::string_view, std::string_view, std::string_view> stats[] = {
      {"wins", "1", "WIN"}, {"losses", "0", "LOSSES"}, {"draws", "2", "DRAWS"}};
  for (const auto& [name, value, word] : stats) {
    const auto block = tree->Require(name, "t");
    EXPECT_EQ(block->Require<ui::Label>("value", "t")->Text(), value) << name;
    EXPECT_EQ(block->Require<ui::Label>("word", "t")->Text(), word) << name;
  }
}

TEST_F(DuelRecordShown, ProgressIsClampedAndHiddenWithoutANextRank) {
  // Ratings outside the span are held at its ends: 1100 would give -50 percent and 1500 would give
  // 150. The last two cases have a span of zero, which cannot be divided by, so the bar is empty
  // at the bound and full one point above it.
  const std::tuple<std::int32_t, std::int32_t, std::int32_t, float> cases[] = {
      {1100, 1200, 1400, 0.0F},
      {1500, 1200, 1400, 100.0F},
      {1300, 1300, 1300, 0.0F},
      {1301, 1300, 1300, 100.0F}};
  for (const auto& [rating, from, to, percent] : cases) {
    player->Rating = rating;
    player->Progress = web::RankProgress{web::Rank{"Gold", 3}, from, to};
    record->ShowRecord();
    EXPECT_EQ(badge->Require("fill", "t")->Style().Get(ui::style::Width),
              ui::Length::Percent(percent))
        << rating;
  }
  // Either gap is enough to hide the progress: no next rank to name, or no upper bound to measure
  // against.
  for (const web::RankProgress& progress : {web::RankProgress{std::nullopt, 1200, 1400},
                                            web::RankProgress{web::Rank{"Gold", 3}, 1200}}) {
    player->Progress = progress;
    record->ShowRecord();
    EXPECT_FALSE(badge->Require("progress", "t")->IsShown());
  }
}

TEST_F(DuelRecordShown, NoPlayerChangesNothing) {
  player.reset();
  const auto wins = tree->Require("wins", "t")->Require<ui::Label>("value", "t");
  // A value planted beforehand tells "left alone" apart from "cleared" or "set to zero".
  wins->SetText("7");
  record->ShowRecord();
  EXPECT_EQ(badge->Require<ui::Label>("elo", "t")->Text(), "");
  EXPECT_EQ(wins->Text(), "7");
  EXPECT_FALSE(badge->Require("ring", "t")->HasClass("rank-ring--gold"));
}

TEST_F(DuelRecordShown, RowsShowEachDuelFromThePlayersSide) {
  // The last argument makes this a duel without a replay, so its row must offer neither disclosure
  // nor watch button.
  web::DuelView lost = Duel("d1", DuelOutcome::WonByTwo, false);
  // The last two figures of a seat are the ratings before and after, so the player's shift is 1488
  // - 1500 = -12. The account is in capitals to show that the player's seat is found without
  // regard to case. The rank line shows the opponent's rank, Diamond.
  lost.Seats =
      wire::List<web::DuelSeatView>{Seat(DuelSeat::One, "ANN", 1500, 1488),
                                    Seat(DuelSeat::Two, "bo", 1490, 1502, web::Rank{"Diamond", 1})};
  web::DuelView unrated = Duel("d2", DuelOutcome::Undecided);
  unrated.Rated = false;
  // Without a start there is no span to measure, so the row hides its length.
  unrated.StartedAt.reset();
  web::DuelView even = Duel("d3", DuelOutcome::Draw);
  // The opponent's seat is missing, so the row has no name or rank ring to show, yet the player's
  // own ratings still give a shift of zero.
  even.Seats = wire::List<web::DuelSeatView>{Seat(DuelSeat::One, "ann", 1500, 1500)};
  record->ShowHistory(
      wire::List<web::DuelView>{Duel("d0", DuelOutcome::WonByOne), lost, unrated, even});

  ASSERT_EQ(history->Content().Children().size(), 4U);
  // Rows are named by their place in the list, not by the duel's id.
  EXPECT_EQ(history->Content().Children()[2]->Name(), "duel-2");
  // The draw and the undecided duel count on neither side.
  EXPECT_EQ(record->Tally(), "1 W · 1 L");
  EXPECT_EQ(countsShown, 1);

  EXPECT_EQ(Text(0, "opponent"), "bo");
  EXPECT_EQ(Text(0, "when"), "10 MINUTES AGO");
  EXPECT_EQ(Text(0, "result"), "WIN");
  EXPECT_TRUE(Has(0, "history-row--win"));
  EXPECT_EQ(Text(0, "shift"), "+12");
  EXPECT_TRUE(
      record->RowAt(0)->Instance->Require("shift", "t")->HasClass("duel-outcome__shift--up"));
  EXPECT_EQ(Text(0, "elo"), "1,500 ELO");
  EXPECT_EQ(Text(0, "rank-line"), "GOLD II");
  EXPECT_TRUE(record->RowAt(0)->Instance->Require("ring", "t")->HasClass("rank-ring--gold"));
  EXPECT_EQ(Text(0, "length"), "LENGTH · 10:00");
  // Openable is not open: the foot stays hidden until the details are asked for.
  EXPECT_TRUE(Has(0, "history-row--openable"));
  EXPECT_TRUE(Shown(0, "disclosure"));
  EXPECT_FALSE(Shown(0, "foot"));
  EXPECT_FALSE(Shown(0, "unrated"));

  EXPECT_EQ(Text(1, "result"), "LOSS");
  EXPECT_TRUE(Has(1, "history-row--loss"));
  EXPECT_EQ(Text(1, "shift"), "-12");
  EXPECT_TRUE(
      record->RowAt(1)->Instance->Require("shift", "t")->HasClass("duel-outcome__shift--down"));
  EXPECT_EQ(Text(1, "rank-line"), "DIAMOND I");
  EXPECT_FALSE(Has(1, "history-row--openable"));
  EXPECT_FALSE(Shown(1, "disclosure"));
  EXPECT_FALSE(Shown(1, "watch-replay"));

  EXPECT_EQ(Text(2, "result"), "NO RESULT");
  EXPECT_FALSE(Has(2, "history-row--win") || Has(2, "history-row--loss"));
  EXPECT_TRUE(Shown(2, "unrated"));
  // An unrated duel hides every rating figure, and the unrated label takes their place.
  EXPECT_FALSE(Shown(2, "shift") || Shown(2, "elo") || Shown(2, "rank-line") || Shown(2, "pips"));
  EXPECT_FALSE(Shown(2, "length"));

  EXPECT_EQ(Text(3, "opponent"), "UNKNOWN");
  EXPECT_EQ(Text(3, "result"), "DRAW");
  EXPECT_EQ(Text(3, "shift"), "±0");
  EXPECT_TRUE(
      record->RowAt(3)->Instance->Require("shift", "t")->HasClass("duel-outcome__shift--zero"));
  EXPECT_FALSE(Shown(3, "ring"));
}

TEST_F(DuelRecordShown, AnEmptyHistoryListsNothingAndTheFirstDuelIsItsRow) {
  record->ShowHistory(wire::List<web::DuelView>{});
  EXPECT_TRUE(history->Content().Children().empty());
  EXPECT_EQ(record->Tally(), "0 W · 0 L");

  record->ShowHistory(wire::List<web::DuelView>{Duel("d0", DuelOutcome::WonByOne)});
  ASSERT_EQ(history->Content().Children().size(), 1U);
  EXPECT_EQ(history->Content().Children()[0]->Name(), "duel-0");
}

TEST_F(DuelRecordShown, ARatedDuelWithoutBothRatingsShowsNoFigures) {
  web::DuelView duel = Duel("d", DuelOutcome::WonByOne);
  // The player's seat has a rating before the duel but none after, so no shift can be worked out.
  // The duel is still rated, so the unrated label stays away too. The opponent's ring remains,
  // though the rank line goes with the figures.
  duel.Seats =
      wire::List<web::DuelSeatView>{Seat(DuelSeat::One, "ann", 1500),
                                    Seat(DuelSeat::Two, "bo", 1490, 1478, web::Rank{"Gold", 2})};
  record->ShowHistory(wire::List<web::DuelView>{duel});
  EXPECT_FALSE(Shown(0, "shift") || Shown(0, "elo") || Shown(0, "unrated"));
  EXPECT_FALSE(Shown(0, "rank-line"));
  EXPECT_TRUE(Shown(0, "ring"));
}

TEST_F(DuelRecordShown, OnlyReplayableRowsOpenAndOneAtATime) {
  record->ShowHistory(wire::List<web::DuelView>{Duel("a", DuelOutcome::WonByOne),
                                                Duel("b", DuelOutcome::WonByOne, false),
                                                Duel("c", DuelOutcome::WonByOne)});
  // Row 1 has no replay, 3 is one past the last row and -1 is below the first. Each is refused
  // without opening anything, and OpenRow answers -1 when no row is open.
  EXPECT_FALSE(record->ShowDetails(1));
  EXPECT_FALSE(record->ShowDetails(3));
  EXPECT_FALSE(record->ShowDetails(-1));
  EXPECT_EQ(record->OpenRow(), -1);

  EXPECT_TRUE(record->ShowDetails(0));
  EXPECT_TRUE(Has(0, "history-row--open"));
  EXPECT_TRUE(Shown(0, "foot"));
  // Opening another row must also close the one before it, its foot included; toggling the open
  // row closes it.
  record->ToggleDetails(2);
  EXPECT_EQ(record->OpenRow(), 2);
  EXPECT_FALSE(Has(0, "history-row--open"));
  EXPECT_FALSE(Shown(0, "foot"));
  record->ToggleDetails(2);
  EXPECT_EQ(record->OpenRow(), -1);
  EXPECT_FALSE(Shown(2, "foot"));

  record->ShowDetails(0);
  // A new list starts with every row closed, even though the duel that was open is in it again.
  record->ShowHistory(wire::List<web::DuelView>{Duel("a", DuelOutcome::WonByOne)});
  EXPECT_EQ(record->OpenRow(), -1);
}

TEST_F(DuelRecordShown, AClickOpensTheRowButNotOneOnTheWatchButton) {
  record->ShowHistory(wire::List<web::DuelView>{Duel("a", DuelOutcome::WonByOne)});
  const DuelRecord::Row row = *record->RowAt(0);
  EXPECT_TRUE(row.Body->HasClass("pressable"));
  ui::ClickEvent onBody;
  // The route is the whole path, so the event passes the elements around its target as a real
  // click does. The watch button's click below depends on this.
  ui::EventTarget::Dispatch(*row.Body, onBody, typeid(ui::ClickEvent), ui::Route::Path);
  EXPECT_EQ(record->OpenRow(), 0);

  ui::ClickEvent onWatch;
  // This click passes through the body on its way. If the body acted on it, the row opened above
  // would toggle shut and OpenRow would be -1.
  ui::EventTarget::Dispatch(*row.Watch, onWatch, typeid(ui::ClickEvent), ui::Route::Path);
  EXPECT_EQ(record->OpenRow(), 0) << "the watch button's click leaves the row open";
  EXPECT_EQ(watched, std::vector<int>{0});

  // A finger does not hover, so its entering must leave no highlight. The event after it keeps the
  // default pointer type, which does count as hovering.
  ui::PointerEnterEvent finger;
  finger.Type = host::PointerType::Touch;
  ui::EventTarget::Dispatch(*row.Body, finger, typeid(ui::PointerEnterEvent), ui::Route::Target);
  EXPECT_FALSE(row.Body->HasClass("history-row--hover"));
  ui::PointerEnterEvent mouse;
  ui::EventTarget::Dispatch(*row.Body, mouse, typeid(ui::PointerEnterEvent), ui::Route::Target);
  EXPECT_TRUE(row.Body->HasClass("history-row--hover"));
  ui::PointerLeaveEvent leave;
  ui::EventTarget::Dispatch(*row.Body, leave, typeid(ui::PointerLeaveEvent), ui::Route::Target);
  EXPECT_FALSE(row.Body->HasClass("history-row--hover"));
}

TEST_F(DuelRecordShown, RowsLayOutUnderTheirOwnSheetWithoutAMistake) {
  // Made before the panel and the rows, so that anything logged while they are built, styled and
  // laid out is caught.
  const LogCapture log;
  ui::Panel panel{{.Mode = ui::ScaleMode::ConstantPixels}};
  history->Style().Set(ui::style::Width, ui::Length(640));
  panel.Root().Add(history);
  record->ShowHistory(wire::List<web::DuelView>{Duel("a", DuelOutcome::WonByOne),
                                                Duel("b", DuelOutcome::WonByTwo, false)});
  record->ShowDetails(0);
  // Sizes and places are read from Layout only after this pass; both rows must be filled and the
  // first one opened before it.
  panel.Update();

  const DuelRecord::Row open = *record->RowAt(0);
  const DuelRecord::Row closed = *record->RowAt(1);
  EXPECT_GT(open.Watch->Layout().Width, 0);
  EXPECT_GT(open.Instance->Layout().Height, closed.Instance->Layout().Height)
      << "the open row shows its foot";
  EXPECT_GT(closed.Instance->Layout().Y, open.Instance->Layout().Y);
  // The streamed message is evaluated only when the check fails, and then the list has a first
  // line, so front is never called on an empty one.
  EXPECT_TRUE(log.Lines(log::Level::Error).empty()) << log.Lines(log::Level::Error).front();
  EXPECT_TRUE(log.Lines(log::Level::Warning).empty()) << log.Lines(log::Level::Warning).front();
}

// Refreshing against the played web server.

constexpr std::string_view OneDuel =
    R"([{"duel":"d1","serverId":"eu-1","seats":[{"seat":"One","account":"ann","connected":true},)"
    R"({"seat":"Two","account":"bo","connected":true}],"ending":"Decided","outcome":"WonByOne",)"
    R"("rated":false,"endedAt":"2026-03-01T09:00:00Z","yours":true,"record":"Kept",)"
    R"("replayable":true}])";
// The answer for a player who still holds a seat in a match; it makes the refresh offer to resume.
constexpr std::string_view Seated =
    R"({"server":"h:9001","matchId":7,"seat":"One","ticket":"t","expiresAt":"2026-03-01T12:05:00Z"})";

TEST_F(DuelRecordShown, ARefreshShowsTheHistoryThenOffersTheHeldSeatThenReadsTheLockout) {
  played->Answer(200, std::string(OneDuel));
  played->Answer(200, std::string(Seated));
  Await(record->RefreshAsync());
  ASSERT_EQ(played->Count(), 2U);
  EXPECT_EQ(played->Seen()[0].Url, "http://played.test/v1/me/duels");
  EXPECT_EQ(played->Seen()[1].Url, "http://played.test/v1/me/seat");
  // The duel has no start time here, so the age is counted from its end.
  EXPECT_EQ(Text(0, "when"), "3 HOURS AGO");
  EXPECT_EQ(resume, std::vector<bool>{true});
  EXPECT_EQ(lockoutReads, 1);
  EXPECT_TRUE(failed.empty());
}

// A refusal is an answer: the server says there is no seat, so resume is hidden. An unreachable
// server says nothing, so the hook is not called again and the list still has its one entry after
// the second refresh. The lockout is read both times, whatever became of the seat.
TEST_F(DuelRecordShown, ARefusedSeatHidesResumeAndAFailedOneLeavesIt) {
  played->Answer(200, "[]");
  played->Answer(404, R"({"error":"no_seat"})");
  Await(record->RefreshAsync());
  EXPECT_EQ(resume, std::vector<bool>{false});
  EXPECT_EQ(record->Tally(), "0 W · 0 L");

  played->Answer(200, "[]");
  played->Unreachable();
  Await(record->RefreshAsync());
  EXPECT_EQ(resume, std::vector<bool>{false});
  EXPECT_EQ(lockoutReads, 2);
}

TEST_F(DuelRecordShown, AFailedHistoryKeepsTheRowsAndTellsTheMessageLine) {
  record->ShowHistory(wire::List<web::DuelView>{Duel("a", DuelOutcome::WonByOne)});
  played->Answer(503, R"({"error":"unavailable"})");
  played->Answer(404, R"({"error":"no_seat"})");
  Await(record->RefreshAsync());
  // An ASSERT, because the next line reads the first entry.
  ASSERT_EQ(failed.size(), 1U);
  // The failure is handed over as an exception pointer, so it must be thrown again before its type
  // can be checked.
  EXPECT_THROW(std::rethrow_exception(failed[0]), web::WebRefusedException);
  EXPECT_EQ(history->Content().Children().size(), 1U);
  // The tally stays with the rows; a failed read must not look like an empty history, which would
  // say "0 W · 0 L".
  EXPECT_EQ(record->Tally(), "1 W · 0 L");
}

// Neither request is sent and the lockout is not read, so no answers need to be queued.
TEST_F(DuelRecordShown, SignedOutARefreshAsksNothing) {
  signedIn.reset();
  Await(record->RefreshAsync());
  EXPECT_EQ(played->Count(), 0U);
  EXPECT_EQ(lockoutReads, 0);
}

TEST_F(DuelRecordShown, AnotherAccountsRowsGoAndALateAnswerForTheOldOneIsDropped) {
  played->Answer(200, std::string(OneDuel));
  played->Answer(404, R"({"error":"no_seat"})");
  Await(record->RefreshAsync());
  ASSERT_EQ(history->Content().Children().size(), 1U);

  // Someone else signs in: the rows go at the next refresh, before the new ones are read.
  player = web::PlayerView{.Username = "cy"};
  // Kept instead of awaited, so the rows can be looked at while the request has no answer yet. The
  // clearing must therefore happen before the refresh first waits.
  const Task<> refresh = record->RefreshAsync();
  EXPECT_TRUE(history->Content().Children().empty());
  // Empty, not "0 W · 0 L": that wording belongs to a history that was read and found empty.
  EXPECT_EQ(record->Tally(), "");
  // ...and the account changes again before the answer comes: it is not shown.
  player = web::PlayerView{.Username = "dee"};
  // This answers the request made for "cy", but "dee" is the player by now. Showing it would list
  // one account's duels under another, so the refresh must compare accounts again after waiting.
  played->Answer(200, std::string(OneDuel));
  played->Answer(404, R"({"error":"no_seat"})");
  Await(refresh);
  EXPECT_TRUE(history->Content().Children().empty());
}

// Every part is missing, and the error names the rank, the first one found wanting. Should the
// constructor return instead, the line after it records the failure; an exception of another type
// would escape the catch and fail the test as well.
TEST(DuelRecordMaking, RefusesAMissingPartOrHook) {
  try {
    DuelRecord record({}, {}, nullptr);
    ADD_FAILURE() << "made without parts";
  } catch (const ArgumentError& error) {
    EXPECT_EQ(error.Parameter(), "rank");
  }
}

}  // namespace
}  // namespace quennath::menus
