/*
 * Plays seeded duels to their end, then reopens their records with Replay::Open and compares the
 * replay with what the runner saw. Open has three outcomes here: a Replay to step through with
 * Next, an OutOfDate with its reason for a record that no longer fits, and an ArgumentError for
 * text that is no record or for an unknown card set. Progress is static and shared between
 * threads, so its value outlives each Replay and belongs to the record opened last.
 */
#include "rules/replay/replay.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "core/errors.h"
#include "rules/cards/card_set.h"
#include "session/remote_duel_session.h"
#include "session/runner/duel_runner.h"
#include "session/runner/seeded_duel_choices.h"
#include "standins/rules/duel/duel_fixtures.h"
#include "wire/protocol_json.h"

namespace quennath::rules {
namespace {

using testing::HasSubstr;
using wire::PlayerId;
using wire::ReplayStaleness;

// Keeps what the runner saw beside the record of the same duel, so that a replay of Record can be
// checked against Outcome.
struct Played {
  session::DuelOutcome Outcome;
  std::string Record;
};

/// A seeded duel between two of the computer's decks, played by the client's runner.
Played PlayOut(std::int64_t seed) {
  // The channel is held here because the record is read from it after the duel has been played.
  auto channel = std::make_shared<LocalChannel>();
  // For the positive seeds used here, seed % 4 stays within 0 to 3: seed 3 gives 3, seed 4 gives 0
  // and seed 5 gives 1.
  const auto duel = session::RemoteDuelSession::Open(channel, DeckOpening(seed, seed % 4, 1));
  session::SeededDuelChoices choices(seed, seed + 100);
  auto outcome = session::DuelRunner::Play(*duel, choices);
  return {std::move(outcome), channel->Played->Record()};
}

std::string Replaced(std::string text, std::string_view was, std::string_view is) {
  // Only the first occurrence is replaced. If there is none, the test fails but goes on with the
  // text unchanged, since replace would throw on npos.
  const auto at = text.find(was);
  EXPECT_NE(at, std::string::npos) << was;
  return at == std::string::npos ? text : text.replace(at, was.size(), is);
}

// Joins the events' JSON in order, so that comparing two strings compares both the contents and
// the order of the events.
std::string Encoded(const std::vector<wire::EventView>& events) {
  std::string text;
  for (const auto& event : events) text += wire::ProtocolJson::Encode(event);
  return text;
}

TEST(Replay, PlaysARecordFrameByFrameToTheSameEnd) {
  for (std::int64_t seed = 1; seed <= 3; ++seed) {
    SCOPED_TRACE(seed);
    const Played played = PlayOut(seed);
    for (const PlayerId watcher : {PlayerId::One, PlayerId::Two}) {
      auto opened = Replay::Open("baseset", played.Record, watcher);
      ASSERT_TRUE(std::holds_alternative<Replay>(opened));
      // Refers into `opened`, which must therefore outlive it.
      Replay& replay = std::get<Replay>(opened);
      EXPECT_EQ(replay.FrameCount(), played.Outcome.Commands + 1);
      const std::int64_t steps = played.Outcome.Commands;
      // The upper 32 bits hold the moves played and the lower 32 the total; << binds before |.
      // With 40 commands this is 40 << 32 | 40, already reached when Open returns, before the
      // first call of Next.
      EXPECT_EQ(Replay::Progress(), steps << 32 | steps);

      std::vector<wire::EventView> heard;
      std::optional<Replay::Frame> last;
      while (auto frame = replay.Next()) {
        EXPECT_EQ(frame->View.Seat, watcher);
        heard.insert(heard.end(), frame->Events.begin(), frame->Events.end());
        // Moved from last, after the frame's events have been copied out, so that the final frame
        // outlives the loop.
        last = std::move(frame);
      }
      ASSERT_TRUE(last);
      EXPECT_EQ(last->View.Result, played.Outcome.Result);
      // The events of all frames, strung together, must equal those the runner kept for this seat,
      // with none lost or repeated between frames.
      EXPECT_EQ(Encoded(heard), Encoded(played.Outcome.EventsFor(watcher).ToVector()));
      // Asking again after the end still gives nothing.
      EXPECT_FALSE(replay.Next());
    }
  }
}

TEST(Replay, SaysWhyARecordIsOutOfDate) {
  const std::string record = PlayOut(4).Record;
  // Each row spoils one thing in the same good record. Several rows share a Reason, so Detail
  // tells which check answered. The row with action 99 renames the old number to "was", which
  // leaves the JSON well formed and changes only the move.
  const struct {
    std::string Record;
    ReplayStaleness Reason;
    std::string_view Detail;
  } cases[] = {
      {Replaced(record, Fingerprint(), "0123456789abcdef"), ReplayStaleness::CardsChanged,
       "the record's cards have the fingerprint 0123456789abcdef"},
      {Replaced(record, R"("cardSet":"baseset")", R"("cardSet":"oldset")"),
       ReplayStaleness::CardsChanged, "played with the card set 'oldset'"},
      {Replaced(record, R"("rules":1)", R"("rules":0)"), ReplayStaleness::DoesNotReplay,
       "revision 0 of the rules"},
      {Replaced(record, R"("format":1)", R"("format":2,"future":[])"),
       ReplayStaleness::DoesNotReplay, "the record is of format 2"},
      {Replaced(record, R"({"player":"One","action":)", R"({"player":"One","action":99,"was":)"),
       ReplayStaleness::DoesNotReplay, "is no longer a move that can be taken"},
      {Replaced(record, R"(}]})", R"(},{"player":"One","forfeit":"Abandoned"}]})"),
       ReplayStaleness::DoesNotReplay, "is a forfeit of a decided duel"},
      {Replaced(record, "baseset-alchemy", "baseset-alkemy"), ReplayStaleness::DoesNotReplay,
       "the record's opening no longer opens"},
  };
  for (const auto& stale : cases) {
    auto opened = Replay::Open("baseset", stale.Record, PlayerId::One);
    ASSERT_TRUE(std::holds_alternative<Replay::OutOfDate>(opened)) << stale.Detail;
    EXPECT_EQ(std::get<Replay::OutOfDate>(opened).Reason, stale.Reason) << stale.Detail;
    EXPECT_THAT(std::get<Replay::OutOfDate>(opened).Detail, HasSubstr(stale.Detail));
  }
}

TEST(Replay, RefusesWhatIsNoRecordAndACardSetItDoesNotHold) {
  // These texts go from no JSON at all to a single wrong type or name, such as a step that is 7 or
  // a player "Three". They throw, whereas a readable but outdated record is returned as OutOfDate.
  for (std::string_view text :
       {"", "null", "[]", "{}", R"({"format":"1"})",
        R"({"format":1,"cardSet":"baseset","fingerprint":"f","rules":1,"opening":[],"steps":[]})",
        R"({"format":1,"cardSet":"baseset","fingerprint":"f","rules":1,"opening":{},"steps":[7]})",
        R"({"format":1,"cardSet":"baseset","fingerprint":"f","rules":1,"opening":{},)"
        R"("steps":[{"player":"Three","action":0,"answers":[]}]})"}) {
    EXPECT_THROW(Replay::Open("baseset", text, PlayerId::One), ArgumentError) << text;
  }
  // Here the record is good and the set asked for is unknown, which throws; a record that names
  // another set is only out of date.
  EXPECT_THROW(Replay::Open("otherset", PlayOut(1).Record, PlayerId::One), ArgumentError);
}

TEST(Replay, TellsItsProgressToAnyThreadWhileItOpens) {
  const Played played = PlayOut(5);
  const std::int64_t total = played.Outcome.Commands;
  // Written by the opener and read by the loop below, hence atomic.
  std::atomic<bool> opened = false;
  std::thread opener([&] {
    Replay::Open("baseset", played.Record, PlayerId::Two);
    opened = true;
  });
  std::int64_t lastPlayed = 0;
  while (!opened) {
    // Read once per round, so that both halves come from the same moment.
    const std::int64_t progress = Replay::Progress();
    const std::int64_t movesPlayed = progress >> 32;
    if ((progress & 0xffffffff) != total) continue;  // still the record opened before
    // Within one opening the count may stand still between two reads but must not fall.
    EXPECT_GE(movesPlayed, lastPlayed);
    EXPECT_LE(movesPlayed, total);
    lastPlayed = movesPlayed;
  }
  opener.join();
  // The loop may end without having seen any value of this record, so the full count is checked
  // once more after the join.
  EXPECT_EQ(Replay::Progress(), total << 32 | total);
}

}  // namespace
}  // namespace quennath::rules
