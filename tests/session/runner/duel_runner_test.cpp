/*
 * Runs `DuelRunner` over a real remote session whose channel plays back prepared answers, with
 * mocked or seeded agents making the choices. A command reads who is to act, reads the offer,
 * submits the chosen action, and submits again with a longer list of answers for each question
 * that comes back. The tests script those exchanges one by one, then check what was submitted,
 * what was shown and when the runner gives up. Further tests cover whole duels with their logs,
 * and reading a board at a steady revision.
 */
#include "session/runner/duel_runner.h"

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/errors.h"
#include "core/json.h"
#include "core/json_writer.h"
#include "session/runner/seeded_duel_choices.h"
#include "session/scripted_channel.h"
#include "session/throws.h"
#include "session/view_texts.h"

namespace quennath::session {
namespace {

using testing::_;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Return;
using testing::StartsWith;
using wire::PlayerId;

constexpr auto kWonByTwo =
    R"({"type":"Acting","revision":9,"toAct":null,"result":{"type":"Won","player":"Two"}})";
// Conceding comes first, so `EndPhase` is index 1, which is what the agents here mostly return.
constexpr auto kOffer =
    R"({"type":"Offered","revision":1,"actions":[{"type":"Concede","player":"One"},)"
    R"({"type":"EndPhase","player":"One"}]})";
constexpr auto kEmptyOffer = R"({"type":"Offered","revision":1,"actions":[]})";
constexpr auto kAccepted = R"({"type":"Accepted","revision":2})";
constexpr auto kStale = R"({"type":"Refused","revision":2,"rule":"StaleRequest","detail":""})";
// After a set of answers this makes the runner ask for another set; after a bare action it reads
// the offer again.
constexpr auto kNoSuchSet = R"({"type":"Refused","revision":1,"rule":"NoSuchSet","detail":""})";
constexpr auto kNoEvents = R"({"type":"Events","revision":9,"events":[]})";
constexpr auto kNoReveal = R"({"type":"Shown","revision":1,"reveal":null})";
// A slot takes a single answer, while a refund takes a set.
constexpr auto kSlot = R"({"type":"AskArmySlot"})";
constexpr auto kRefund = R"({"type":"AskRefundedCard","count":2})";

std::string ToAct(std::string_view seat, int revision = 1) {
  return fmt::format(
      R"({{"type":"Acting","revision":{},"toAct":"{}","result":{{"type":"Ongoing"}}}})", revision,
      seat);
}

// The options are worth 5 and 6, so a submitted 0 or 1 can only be an index.
std::string Asked(std::string_view asks) {
  return fmt::format(
      R"({{"type":"Asked","revision":1,"question":{{"stage":"Payment","asks":{},"options":[)"
      R"({{"type":"OfferedCount","value":5}},{{"type":"OfferedCount","value":6}}]}}}})",
      asks);
}

std::string Viewed(int turn) {
  return R"({"type":"Viewed","revision":1,"view":)" + view_texts::PlayerView(turn) + "}";
}

struct Agent : IDuelChoices {
  MOCK_METHOD(int, Choose, (PlayerId, std::span<const OfferedAnswer>), (override));
  MOCK_METHOD(int, ChooseAction, (PlayerId, std::span<const OfferedAction>), (override));
};

// Being an `IDuelSets` as well is what brings a question that takes a set to `ChooseSeveral`
// instead of `Choose`.
struct AgentWithSets : Agent, IDuelSets {
  MOCK_METHOD(std::vector<int>, ChooseSeveral, (PlayerId, std::span<const OfferedAnswer>),
              (override));
};

/// The engine's answers are scripted in order, so a call too many, too few or out of its place
/// fails.
class DuelRunnerTest : public testing::Test {
 protected:
  void TearDown() override { EXPECT_THAT(channel->Answers, IsEmpty()); }

  bool Advance() { return DuelRunner::Advance(*session, agent); }

  // Also checks that the seat is One and that the agent is asked exactly `times` times.
  void ExpectActionChosen(int index, int times = 1) {
    EXPECT_CALL(agent, ChooseAction(PlayerId::One, _)).Times(times).WillRepeatedly(Return(index));
  }

  /// The "answers" of each submission.
  std::vector<std::string> SubmittedAnswers() const {
    std::vector<std::string> answers;
    for (const std::string& text : channel->Sent) {
      const auto sent = json::Document::Parse(text);
      // Reads have no "request" and are skipped. Every message must have a "call", since that
      // result is used unchecked.
      if (const auto* request = sent.Root().Find("call")->Find("request"))
        answers.push_back(json::Compact(*request->Find("answers")));
    }
    return answers;
  }

  // A command without questions costs three exchanges, so each one adds three answers.
  void ScriptCommands(int count) {
    const std::string acting = ToAct("One");
    for (int command = 0; command < count; ++command) channel->Answer({acting, kOffer, kAccepted});
  }

  // Declared before `session`, because members are initialised in this order and the session is
  // opened over the channel.
  std::shared_ptr<ScriptedChannel> channel = std::make_shared<ScriptedChannel>();
  std::unique_ptr<IDuelSession> session = OpenOver(channel);
  // Strict, so a choice that no test expected is a failure.
  testing::StrictMock<AgentWithSets> agent;
  SeededDuelChoices seeded{32, 33};
};

TEST_F(DuelRunnerTest, RunsNothingUnlessTheDuelWaitsOnTheSeat) {
  const wire::GameResult ongoing = wire::GameResult::Ongoing{};
  const auto advanceOne = [&](const Acting& acting) {
    return DuelRunner::Advance(*session, agent, {}, PlayerId::One, acting);
  };
  // Serves the plain `Advance` alone. The other calls are handed their `Acting`, and an exchange
  // from any of them would find the script empty.
  channel->Answer({kWonByTwo});

  EXPECT_FALSE(Advance());
  EXPECT_FALSE(advanceOne({1, PlayerId::Two, ongoing}));
  // The seat matches, but a result that holds no case is not an ongoing duel.
  EXPECT_FALSE(advanceOne({1, PlayerId::One, {}}));
  EXPECT_FAILS(advanceOne({1, std::nullopt, ongoing}), InvalidOperationError,
               "an ongoing duel waits on somebody");
}

TEST_F(DuelRunnerTest, AsksForASetOnlyWhereOneIsTakenAndAgainWhenItIsRefused) {
  // The submissions grow as [], then [[1]] for the slot, then [[1],[0]] for the refund. That set
  // is refused, so the next one takes its place, giving [[1],[1,0]], and is not added after it.
  channel->Answer({ToAct("One"), kOffer, Asked(kSlot), Asked(kRefund), kNoSuchSet, kAccepted});
  ExpectActionChosen(1);
  EXPECT_CALL(agent, Choose(PlayerId::One, _)).WillOnce(Return(1));
  EXPECT_CALL(agent, ChooseSeveral(PlayerId::One, _))
      .WillOnce(Return(std::vector{0}))
      .WillOnce(Return(std::vector{1, 0}));

  EXPECT_TRUE(Advance());
  EXPECT_THAT(SubmittedAnswers(), ElementsAre("[]", "[[1]]", "[[1],[0]]", "[[1],[1,0]]"));
}

TEST_F(DuelRunnerTest, AnAgentWithoutSetsAnswersASetWithOneOption) {
  channel->Answer({ToAct("One"), kOffer, Asked(kRefund), kAccepted});
  testing::StrictMock<Agent> plain;
  EXPECT_CALL(plain, ChooseAction).WillOnce(Return(1));
  // The one index is sent as a list of one, [1], in place of a set.
  EXPECT_CALL(plain, Choose).WillOnce(Return(1));

  EXPECT_TRUE(DuelRunner::Advance(*session, plain));
  EXPECT_THAT(SubmittedAnswers(), ElementsAre("[]", "[[1]]"));
}

TEST_F(DuelRunnerTest, AnAbandonedCommandCountsAsRunAndSubmitsNoMore) {
  // The first command is abandoned at the action, so nothing is submitted and no answer follows
  // the offer. The other three submit the action and are abandoned at the question.
  channel->Answer({ToAct("One"), kOffer});
  for (const auto* asks : {kSlot, kRefund, kRefund})
    channel->Answer({ToAct("One"), kOffer, Asked(asks)});
  EXPECT_CALL(agent, ChooseAction).WillOnce(Return(-1)).WillRepeatedly(Return(1));
  EXPECT_CALL(agent, Choose).WillOnce(Return(-1));
  // Both an empty set and a set with a negative index abandon the command.
  EXPECT_CALL(agent, ChooseSeveral)
      .WillOnce(Return(std::vector<int>{}))
      .WillOnce(Return(std::vector{-1, 0}));

  for (int command = 0; command < 4; ++command) EXPECT_TRUE(Advance());
  EXPECT_THAT(SubmittedAnswers(), ElementsAre("[]", "[]", "[]"));
}

TEST_F(DuelRunnerTest, RereadsAStaleOfferWhileTheSeatIsStillToAct) {
  channel->Answer({ToAct("One"), kOffer, kNoSuchSet});
  // The second reading goes stale at the question. The runner then asks who is to act, finds Two,
  // and stops without a third offer.
  channel->Answer({ToAct("One"), kOffer, Asked(kSlot), kStale, ToAct("Two")});
  ExpectActionChosen(1, 2);
  EXPECT_CALL(agent, Choose).WillOnce(Return(0));

  EXPECT_TRUE(Advance());
}

TEST_F(DuelRunnerTest, GivesUpOnTheTwentyFirstStaleOffer) {
  // Twenty stale offers are read again and the next one is the failure, so exactly 21 rounds are
  // used up.
  for (int attempt = 0; attempt < 21; ++attempt) channel->Answer({ToAct("One"), kOffer, kStale});
  ExpectActionChosen(1, 21);

  EXPECT_FAILS(Advance(), InvalidOperationError,
               StartsWith("this duel moved on under One more than 20 times in a row"));
}

TEST_F(DuelRunnerTest, AnEmptyOfferReachesTheAgentOnlyIfTheSeatIsStillToAct) {
  // An empty offer makes the runner ask again who is to act. The duel is over by then, so the
  // command counts as run and the agent is not called.
  channel->Answer({ToAct("One"), kEmptyOffer, kWonByTwo});
  EXPECT_TRUE(Advance());

  // One is still to act, so the agent is given the empty list, and its index 0 is out of range.
  channel->Answer({ToAct("One"), kEmptyOffer, ToAct("One")});
  ExpectActionChosen(0);
  EXPECT_THROW(Advance(), ArgumentOutOfRangeError);
}

TEST_F(DuelRunnerTest, AnOfferedActionThatIsIllegalIsAFailure) {
  // Unlike a refusal, this is not tried again: the script ends here and the answer is quoted in
  // the error.
  channel->Answer(
      {ToAct("One"), kOffer, R"({"type":"Illegal","revision":3,"rule":"R7","detail":"frozen"})"});
  ExpectActionChosen(1);

  EXPECT_FAILS(Advance(), InvalidOperationError,
               "the surface offered this action and then answered "
               "Illegal { Revision = 3, Rule = R7, Detail = frozen }");
}

TEST_F(DuelRunnerTest, ShowsTheScreenTheBoardTheOfferAndEachQuestionOnce) {
  // With a screen, the view and the reveal are read before the offer. The refused set leads to a
  // second choice, but the question is not shown again.
  channel->Answer(
      {ToAct("One"), Viewed(3), kNoReveal, kOffer, Asked(kRefund), kNoSuchSet, kAccepted});
  std::vector<std::string> shown;

  DuelRunner::Advance(*session, seeded, [&](const std::string& text) { shown.push_back(text); });

  EXPECT_THAT(shown, ElementsAre(StartsWith("turn 3 "),
                                 "One may, at revision 1:\n  0) Concede\n  1) EndPhase\n",
                                 "Payment asks RefundedCard:\n  0) 5\n  1) 6\n"));
}

TEST_F(DuelRunnerTest, PlaysADuelThatTakesTheWholeBudget) {
  ScriptCommands(100000);
  // Who is to act is read twice more once the commands are done. The two logs follow, One's and
  // then Two's, which is why only Two has an event.
  channel->Answer({kWonByTwo, kWonByTwo, kNoEvents,
                   R"({"type":"Events","revision":9,"events":[{"type":"HiddenTrapSet"}]})"});

  const DuelOutcome outcome = DuelRunner::Play(*session, seeded);

  EXPECT_EQ(outcome.Commands, 100000);
  EXPECT_EQ(outcome.Revision, 9);
  EXPECT_TRUE(outcome.Result.Is<wire::GameResult::Won>());
  EXPECT_EQ(outcome.EventsFor(PlayerId::One).size(), 0u);
  EXPECT_EQ(outcome.EventsFor(PlayerId::Two).size(), 1u);
  EXPECT_THAT(channel->Sent.back(), HasSubstr(R"("player":"Two","revision":0)"));
}

TEST_F(DuelRunnerTest, GivesUpOneCommandPastTheBudget) {
  // The answer to the extra command is scripted too, and must be used up, so the failure comes
  // only after that command has run.
  ScriptCommands(100001);

  EXPECT_FAILS(DuelRunner::Play(*session, seeded), InvalidOperationError,
               StartsWith("this duel has taken the whole budget of 100000 commands"));
}

TEST_F(DuelRunnerTest, ALogThatIsRefusedIsAFailure) {
  // The duel is already over, so no command runs. The log for One is read, and the refusal meets
  // the one for Two.
  channel->Answer({kWonByTwo, kWonByTwo, kNoEvents, kStale});

  EXPECT_FAILS(DuelRunner::Play(*session, seeded), InvalidOperationError,
               "the whole log is always recountable from revision 0 for Two");
}

TEST_F(DuelRunnerTest, ReadsABoardAgainUntilItsRevisionHoldsStill) {
  // The first reading ends at revision 5, not the 4 that was passed in, so its board is dropped.
  // The second ends at 5 again and is kept, which is why the turn is 2.
  channel->Answer({Viewed(1), kNoReveal, ToAct("One", 5), Viewed(2),
                   R"({"type":"Shown","revision":5,"reveal":{"controller":"One","cards":[]}})",
                   ToAct("One", 5)});

  const SeatBoard board = DuelRunner::BoardAsOf(*session, PlayerId::One, {.Revision = 4});

  EXPECT_EQ(board.Revision, 5);
  EXPECT_EQ(board.View.TurnNumber, 2);
  EXPECT_TRUE(board.Reveal);
}

TEST_F(DuelRunnerTest, GivesUpOnABoardAfterEightReads) {
  // Starting from 10, each of the eight readings ends one revision later than the last, so none of
  // them holds still.
  for (int revision = 11; revision <= 18; ++revision)
    channel->Answer({Viewed(1), kNoReveal, ToAct("One", revision)});

  EXPECT_FAILS(DuelRunner::BoardAsOf(*session, PlayerId::One, {.Revision = 10}),
               InvalidOperationError,
               HasSubstr("in 8 attempts: the duel moved under every one of them, and stands at "
                         "revision 18. "));
}

}  // namespace
}  // namespace quennath::session
