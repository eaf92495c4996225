/*
 * Runs InProcessBot against a scripted library that hands out queued answers and records each
 * entry point called with its arguments. The fixture first opens a duel with handle 4, and bots
 * are then opened over it with handle 9, so the recorded calls show which handle was used. The
 * tests follow a bot from opening through moves and cancelling to its single close.
 */
#include "session/native/in_process_bot.h"

#include <future>
#include <memory>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/errors.h"
#include "session/native/scripted_library_test.h"
#include "session/throws.h"

namespace quennath::session {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using wire::PlayerId;

class InProcessBotTest : public ScriptedLibraryTest {
 protected:
  // The opening's answer must be queued before Open asks for it. Taking the calls afterwards drops
  // duel_open from the record, so each test sees only its own calls.
  InProcessBotTest() {
    library.Answer(R"({"type":"DuelOpened","duel":4})");
    duel = InProcessDuelSession::Open("{}");
    library.TakeCalls();
  }

  std::unique_ptr<InProcessBot> Open(BotTier tier = BotTier::Easy) {
    library.Answer(R"({"type":"BotOpened","bot":9})");
    return InProcessBot::Open(*duel, tier, PlayerId::Two, 33);
  }

  std::unique_ptr<InProcessDuelSession> duel;
};

// The ids come as z then a, so sorting would be noticed, and the repeated card in the main deck
// must be kept twice.
TEST_F(InProcessBotTest, ListsItsDecksInTheLibrarysOrder) {
  library.Answer(
      R"({"type":"BotDecks","decks":[)"
      R"({"id":"z","name":"Embers","archetype":"Burn","plan":"p","main":["a","a"],"nexus":["n"]},)"
      R"({"id":"a","name":"Frost","archetype":"Control","plan":"p","main":[],"nexus":[]}]})");

  EXPECT_THAT(InProcessBot::Decks(),
              ElementsAre(testing::FieldsAre("z", "Embers", "Burn", ElementsAre("a", "a"),
                                             ElementsAre("n")),
                          testing::Field(&BotDeck::Id, "a")));
}

TEST_F(InProcessBotTest, OpensOverTheDuelAndClosesWhenDropped) {
  // The returned bot is dropped at the end of each statement, so every open is followed by its
  // close before the next tier opens.
  for (const BotTier tier : {BotTier::Easy, BotTier::Medium, BotTier::Hard}) Open(tier);

  EXPECT_THAT(
      library.TakeCalls(),
      ElementsAre(R"(bot_open(4, {"tier":"EASY","seat":"Two","seed":33}))", "bot_close(9)",
                  R"(bot_open(4, {"tier":"MEDIUM","seat":"Two","seed":33}))", "bot_close(9)",
                  R"(bot_open(4, {"tier":"HARD","seat":"Two","seed":33}))", "bot_close(9)"));
}

TEST_F(InProcessBotTest, AnUnknownTierOrAClosedDuelNeverReachesTheLibrary) {
  for (const int tier : {3, -1}) {
    EXPECT_FAILS(Open(static_cast<BotTier>(tier)), ArgumentOutOfRangeError,
                 "a bot is Easy, Medium or Hard");
  }
  duel->Dispose();
  EXPECT_THROW(Open(), ObjectDisposedError);
  // The only call is the duel's own close: both bad tiers and the disposed duel were stopped
  // before bot_open.
  EXPECT_THAT(library.TakeCalls(), ElementsAre("duel_close(4)"));
}

TEST_F(InProcessBotTest, CountsDeadlineStopsAndOutlivesAFailedMove) {
  const auto bot = Open();
  library.Answer(
      R"({"type":"BotMove","ordinal":2,"answers":[[0],[1,3]],"fallback":false,"deadline":true})");
  library.Answer(R"({"type":"BotOpened","bot":1})");
  library.Answer(R"({"type":"BotMove","ordinal":0,"answers":[],"fallback":true,"deadline":false})");

  // The move holds three fields, ordinal, answers and fallback. The deadline flag is not among
  // them and shows only in DeadlineStops.
  EXPECT_THAT(bot->Move(),
              testing::FieldsAre(2, ElementsAre(ElementsAre(0), ElementsAre(1, 3)), false));
  EXPECT_FAILS(bot->Move(), wire::QuennathBoundaryException, HasSubstr("answered BotOpened"));
  EXPECT_TRUE(bot->Move().Fallback);
  // Of three moves only the first had its deadline flag set; the failed one and the fallback add
  // nothing.
  EXPECT_EQ(bot->DeadlineStops(), 1);
}

TEST_F(InProcessBotTest, ACancelFromAnotherThreadEndsAMove) {
  const auto bot = Open();
  library.AnswerOnCancel(
      R"({"type":"BotMove","ordinal":5,"answers":[],"fallback":true,"deadline":false})");

  auto move = std::async(std::launch::async, [&] { return bot->Move(); });
  // Without this wait the cancel could run before the other thread has entered the library, with
  // no move yet to end.
  library.AwaitWaitingCall();
  bot->Cancel();

  EXPECT_EQ(move.get().Ordinal, 5);
}

TEST_F(InProcessBotTest, NothingReachesTheLibraryAfterTheClose) {
  auto bot = Open();
  library.TakeCalls();

  bot->Dispose();
  bot->Dispose();
  bot->Cancel();
  EXPECT_FAILS(bot->Move(), ObjectDisposedError, HasSubstr("InProcessBot"));
  // Destroying a bot that is already disposed must not add a second bot_close.
  bot.reset();

  EXPECT_THAT(library.TakeCalls(), ElementsAre("bot_close(9)"));
}

}  // namespace
}  // namespace quennath::session
