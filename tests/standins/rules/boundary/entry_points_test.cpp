// The library's fourteen entry points, called as the client calls them and as nobody should.

#include "session/native/entry_points.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "rules/cards/card_set.h"
#include "rules/cards/decks.h"
#include "session/native/in_process_bot.h"
#include "session/native/in_process_duel_session.h"
#include "session/native/in_process_replay.h"
#include "session/native/shared_library.h"
#include "session/runner/duel_runner.h"
#include "session/runner/seeded_duel_choices.h"
#include "session/throws.h"
#include "standins/rules/duel/duel_fixtures.h"
#include "wire/boundary_messages.h"
#include "wire/protocol_json.h"

namespace quennath::rules {
namespace {

using session::InProcessBot;
using session::InProcessDuelSession;
using session::InProcessReplay;
using session::ReplayOpening;
using session::RunOnce;
using testing::HasSubstr;
using testing::StartsWith;
using wire::PlayerId;

/// The library as the client finds it: by name, along the run path.
const session::SharedLibrary& Library() {
  // A local static is loaded on the first call and kept until the process ends, so every lookup
  // made here goes to the same loaded library. Its initialisation is thread-safe by the language's
  // own rule.
  static const session::SharedLibrary library("libquennath.so");
  return library;
}

// `decltype(name)` takes the signature from the header and `#name` the symbol to look up, so a
// misspelt entry point fails to compile and the two cannot drift apart.
#define BOUND(name) Library().Bind<decltype(name)>(#name)

/// The answer's text, given back as the client gives it.
std::string Taken(char* answer) {
  // EXPECT rather than ASSERT, because ASSERT returns without a value and this function gives back
  // a string. The next line therefore still has to guard against null.
  EXPECT_NE(answer, nullptr);
  std::string text = answer ? answer : "";
  // The text is copied first, since the library's buffer is gone after this call. The buffer goes
  // back through the library's own function, not through the test's allocator.
  BOUND(quennath_string_free)(answer);
  return text;
}

// Gives back a bare handle that nothing closes by itself: the caller passes it to
// `quennath_duel_close`. Meant for documents that do open, as any other answer is not a
// `DuelOpened`.
std::int64_t OpenDuel(const std::string& document) {
  const auto answer = wire::ProtocolJson::Decode<wire::BoundaryAnswer>(
      Taken(BOUND(quennath_duel_open)(document.c_str())));
  return answer.Get<wire::BoundaryAnswer::DuelOpened>().Duel;
}

// A prefix that stops in mid-sentence, with its JSON string still open, because each entry point
// ends the sentence in its own words, such as "list the cards".
constexpr auto kFailure = R"({"type":"BoundaryFailure","detail":"the rules library could not )";

TEST(RulesLibrary, IsTheRealOneAndListsTheBaseSet) {
  const auto described = InProcessDuelSession::Catalogue(R"({"cardSet":"baseset"})");
  // The left side comes from the loaded library and the right side from the rules linked into this
  // test, so a library built from other cards fails here.
  EXPECT_EQ(described.Fingerprint, Fingerprint());
  EXPECT_EQ(described.Catalogue.Printings.size(), 69u);
  EXPECT_FAILS(InProcessDuelSession::Catalogue(R"({"cardSet":"otherset"})"),
               wire::QuennathBoundaryException,
               "the engine's embedding boundary could not do what was asked: the rules library "
               "could not list the cards: there is no card set named 'otherset'");

  const auto decks = InProcessBot::Decks();
  // A difference in size ends the test before both lists are indexed below.
  ASSERT_EQ(decks.size(), BotDecks().size());
  EXPECT_GE(decks.size(), 4u);
  EXPECT_EQ(decks[0].Id, BotDecks()[0].Id);
}

TEST(RulesLibrary, AnswersEveryTextItCannotUseWithAFailure) {
  // A live duel, so that the `quennath_bot_open` calls given this handle fail because of their
  // request and not because of the handle.
  const std::int64_t duel = OpenDuel(BoarStart());
  // The bytes 0xFF and 0xFE occur nowhere in valid UTF-8. The space also ends the second hex
  // escape, which would otherwise swallow any hex digit after it.
  const std::string stranger = "\xff\xfe garbage";
  for (const auto& answer : std::vector<std::string>{
           Taken(BOUND(quennath_duel_open)(nullptr)),
           Taken(BOUND(quennath_duel_open)(stranger.c_str())),
           Taken(BOUND(quennath_duel_open)("{}")),
           Taken(BOUND(quennath_duel_respond)(-1, R"({"version":19,"call":{"type":"ToAct"}})")),
           Taken(BOUND(quennath_card_catalogue)(nullptr)),
           Taken(BOUND(quennath_card_catalogue)("[]")),
           Taken(BOUND(quennath_card_catalogue)(R"({"cardSet":7})")),
           Taken(BOUND(quennath_bot_open)(-1, R"({"tier":"HARD","seat":"Two","seed":1})")),
           Taken(BOUND(quennath_bot_open)(duel, nullptr)),
           Taken(BOUND(quennath_bot_open)(duel, stranger.c_str())),
           Taken(BOUND(quennath_bot_open)(duel, R"({"tier":"HARDEST","seat":"Two","seed":1})")),
           Taken(BOUND(quennath_bot_open)(duel, R"({"tier":"HARD","seat":5,"seed":1})")),
           Taken(BOUND(quennath_bot_open)(duel, R"({"tier":"HARD","seat":"Two"})")),
           Taken(BOUND(quennath_bot_move)(-1)),
           Taken(BOUND(quennath_replay_open)(nullptr, nullptr, nullptr)),
           Taken(BOUND(quennath_replay_open)("baseset", stranger.c_str(), "One")),
           Taken(BOUND(quennath_replay_open)("baseset", "{}", "Three")),
           Taken(BOUND(quennath_replay_open)("otherset", "{}", "One")),
           Taken(BOUND(quennath_replay_next)(-1)),
       }) {
    EXPECT_THAT(answer, StartsWith(kFailure));
    // The prefix alone would also match a broken document, so the whole answer must decode too.
    EXPECT_TRUE(wire::ProtocolJson::Decode<wire::BoundaryAnswer>(answer)
                    .Is<wire::BoundaryAnswer::Failed>());
  }
  // The cast is needed: a bare `nullptr` has a type of its own, and the list's element type could
  // not be deduced beside the string literals.
  for (const char* request : {static_cast<const char*>(nullptr), "", "\xff", "[[[[[[["}) {
    // With a live handle, a bad request gets the duel's own `Unreadable` answer and not a boundary
    // failure. The revision is still 1, since nothing has been played.
    EXPECT_THAT(Taken(BOUND(quennath_duel_respond)(duel, request)),
                StartsWith(R"({"type":"Unreadable","revision":1,)"));
  }
  // A negative handle, zero, and one far above the handle just given. The result 0 means that
  // nothing was found, where closing the real duel below gives 1.
  for (const std::int64_t stranger_handle : {std::int64_t{-1}, std::int64_t{0}, duel + 1000}) {
    EXPECT_EQ(BOUND(quennath_duel_close)(stranger_handle), 0);
    EXPECT_EQ(BOUND(quennath_bot_cancel)(stranger_handle), 0);
    EXPECT_EQ(BOUND(quennath_bot_close)(stranger_handle), 0);
    EXPECT_EQ(BOUND(quennath_replay_close)(stranger_handle), 0);
  }
  BOUND(quennath_string_free)(nullptr);
  EXPECT_EQ(BOUND(quennath_duel_close)(duel), 1);
  EXPECT_EQ(BOUND(quennath_duel_close)(duel), 0);
  EXPECT_THAT(
      Taken(BOUND(quennath_duel_respond)(duel, R"({"version":19,"call":{"type":"ToAct"}})")),
      HasSubstr("it was never opened, or it has been closed"));
}

TEST(RulesLibrary, NeverGivesAHandleTwice) {
  // One set holds duel and bot handles together, so a bot that shared a number with a duel would
  // fail as well. `insert` reports false for a duplicate.
  std::set<std::int64_t> handles;
  for (int round = 0; round < 3; ++round) {
    const std::int64_t duel = OpenDuel(BoarStart());
    const auto bot = wire::ProtocolJson::Decode<wire::BoundaryAnswer>(
        Taken(BOUND(quennath_bot_open)(duel, R"({"tier":"EASY","seat":"Two","seed":3})")));
    EXPECT_TRUE(handles.insert(duel).second);
    EXPECT_TRUE(handles.insert(bot.Get<wire::BoundaryAnswer::BotOpened>().Bot).second);
    // Closing the duel in each round gives the library a chance to reuse its number, which the
    // next round would catch.
    EXPECT_EQ(BOUND(quennath_duel_close)(duel), 1);
  }
}

/// Plays seat Two by the library's bot and seat One at random, as the duel against the computer
/// does, and counts the bot's moves that did not fit what was offered.
class BotAgainstSeeds final : public session::IDuelChoices, public session::IDuelSets {
 public:
  // Keeps a reference to the bot, which must outlive this object.
  BotAgainstSeeds(InProcessBot& bot, std::int64_t seed) : bot_(bot), seeded_(seed, seed) {}

  int ChooseAction(PlayerId player, std::span<const session::OfferedAction> offered) override {
    if (player == PlayerId::One) return seeded_.ChooseAction(player, offered);
    const session::BotMove move = bot_.Move();
    // Replaces whatever the previous move left over, so stale answers cannot be given to the
    // questions of this one.
    prepared_.assign(move.Answers.begin(), move.Answers.end());
    // With three actions offered, 0 to 2 fit. Anything else is counted and action 0 is played
    // instead, so the duel goes on and the test can report the total.
    if (move.Ordinal >= 0 && move.Ordinal < std::ssize(offered)) return move.Ordinal;
    ++Mismatches;
    return 0;
  }

  int Choose(PlayerId player, std::span<const session::OfferedAnswer> options) override {
    return ChooseSeveral(player, options).front();
  }

  std::vector<int> ChooseSeveral(PlayerId player,
                                 std::span<const session::OfferedAnswer> options) override {
    if (player == PlayerId::One) return {seeded_.Choose(player, options)};
    // The duel asked more questions than the bot's move prepared answers for. This counts as a
    // mismatch, and the first option is taken.
    if (prepared_.empty()) {
      ++Mismatches;
      return {0};
    }
    const auto answer = prepared_.front().ToVector();
    prepared_.pop_front();
    // Counts each option that is out of range, but passes the answer on unchanged: with two
    // options, the answer {1, 2} adds one mismatch.
    for (const int option : answer) {
      if (option < 0 || option >= std::ssize(options)) ++Mismatches;
    }
    return answer;
  }

  int Mismatches = 0;

 private:
  InProcessBot& bot_;
  session::SeededDuelChoices seeded_;
  // Filled by `ChooseAction` for seat Two and used up from the front by `ChooseSeveral`, one list
  // for each question in the order asked.
  std::deque<wire::List<int>> prepared_;
};

TEST(RulesLibrary, PlaysTheComputersSeatToTheEndWithMovesThatFit) {
  for (std::int64_t seed = 1; seed <= 4; ++seed) {
    SCOPED_TRACE(seed);
    const auto duel = InProcessDuelSession::Open(DeckOpening(seed, 0, seed % 4));
    const auto bot = InProcessBot::Open(*duel, session::BotTier::Easy, PlayerId::Two, seed);
    BotAgainstSeeds choices(*bot, seed);
    const auto outcome = session::DuelRunner::Play(*duel, choices);
    EXPECT_FALSE(outcome.Result.Is<wire::GameResult::Ongoing>());
    EXPECT_EQ(choices.Mismatches, 0);
    // Once the duel is over no seat is to act, so asking the bot for another move must fail.
    EXPECT_FAILS(bot->Move(), wire::QuennathBoundaryException,
                 HasSubstr("which is not to act at revision"));
    bot->Dispose();
    duel->Dispose();
  }
}

TEST(RulesLibrary, ABotsMoveEndsWhenAnotherThreadCancelsIt) {
  const auto duel = InProcessDuelSession::Open(DeckOpening(9, 2, 3));
  const auto toAct = duel->ToAct().ToAct;
  ASSERT_TRUE(toAct);
  // The bot takes the seat that is to act, because `Move` fails for a seat that is not.
  const auto bot = InProcessBot::Open(*duel, session::BotTier::Hard, *toAct, 9);
  // Counted once for all rounds: the moves are never submitted, so the duel and its offers stay as
  // they are.
  const std::size_t offered = duel->Actions(*toAct)->Actions().size();
  // Thread timing decides whether the cancel lands before, during or after the search, hence the
  // repeats. In each case `Move` must still return an action that was offered.
  for (int round = 0; round < 20; ++round) {
    std::optional<session::BotMove> moved;
    std::thread mover([&] { moved = bot->Move(); });
    bot->Cancel();
    mover.join();
    // Reading `moved` needs no lock, because `join` orders the other thread's write before it.
    ASSERT_TRUE(moved);
    EXPECT_GE(moved->Ordinal, 0);
    EXPECT_LT(moved->Ordinal, static_cast<int>(offered));
  }
  bot->Dispose();
  // Cancelling a bot already disposed of must not throw.
  bot->Cancel();
  EXPECT_EQ(BOUND(quennath_bot_cancel)(-7), 0);
}

TEST(RulesLibrary, SaysWhenARecordIsOutOfDate) {
  auto channel = std::make_shared<LocalChannel>();
  channel->Exchange(BoarStart());
  // The only command of the record: seat Two takes action 0 at revision 1. The edits and counts
  // below depend on it.
  channel->Exchange(Submission(1, "Two", 0));
  const std::string record = channel->Played->Record();

  std::string changed = record;
  changed.replace(changed.find(Fingerprint()), Fingerprint().size(), "0000000000000000");
  const auto cards = InProcessReplay::Open("baseset", changed, PlayerId::One);
  ASSERT_TRUE(cards.Is<ReplayOpening::OutOfDate>()) << cards;
  EXPECT_EQ(cards.Get<ReplayOpening::OutOfDate>().Reason, wire::ReplayStaleness::CardsChanged);

  // Starts again from the untouched record, so that the fingerprint fits and only the move is
  // wrong.
  changed = record;
  // 10 is the length of `"action":0`, quotes included. If the text were not found, `replace` would
  // throw.
  changed.replace(changed.find(R"("action":0)"), 10, R"("action":4)");
  const auto moves = InProcessReplay::Open("baseset", changed, PlayerId::Two);
  ASSERT_TRUE(moves.Is<ReplayOpening::OutOfDate>()) << moves;
  EXPECT_EQ(moves.Get<ReplayOpening::OutOfDate>().Reason, wire::ReplayStaleness::DoesNotReplay);

  // Text that is no record at all is a failure, not a record out of date.
  const auto garbage = InProcessReplay::Open("baseset", "garbage", PlayerId::Two);
  EXPECT_TRUE(garbage.Is<ReplayOpening::Failed>()) << garbage;

  const auto opened = InProcessReplay::Open("baseset", record, PlayerId::Two);
  ASSERT_TRUE(opened.Is<ReplayOpening::Opened>()) << opened;
  // One frame for the opening and one for the single command.
  EXPECT_EQ(opened.Get<ReplayOpening::Opened>().Replay->FrameCount(), 2);
  EXPECT_EQ(InProcessReplay::Progress(), (session::ReplayProgress{.Played = 1, .Total = 1}));
}

}  // namespace
}  // namespace quennath::rules
