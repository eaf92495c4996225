/*
 * Plays scripted JSON answers into duel sessions and checks both directions of the exchange: the
 * value or exception each call gives back, and the exact request text the channel records in Sent.
 * Answers are used up in the order they are queued, one to a call, so a test's calls have to
 * follow the order of its answers. Tests on the fixture share one channel and session, while the
 * table tests open a new pair for each case. The last two tests open a RemoteDuelSession
 * themselves and count how often its channel is disposed.
 */
#include "session/duel_protocol.h"

#include <functional>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "session/remote_duel_session.h"
#include "session/scripted_channel.h"
#include "session/throws.h"
#include "session/view_texts.h"

namespace quennath::session {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using wire::PlayerId;
using wire::QuennathBoundaryException;
using wire::QuennathProtocolException;

class DuelProtocolTest : public testing::Test {
 protected:
  // Has to be declared before the session, because members are initialised in declaration order
  // and the session is opened over this channel.
  std::shared_ptr<ScriptedChannel> channel = std::make_shared<ScriptedChannel>();
  std::unique_ptr<IDuelSession> session = OpenOver(channel);
  // For tests that look at how an answer to Submit is read and not at the request: revision 7,
  // seat One, action 0 and no answers.
  const Submission submission{7, PlayerId::One, 0, {}};
};

TEST_F(DuelProtocolTest, ReadsWhoActsAndTheClock) {
  // Three answers for three calls. The last one is split over two adjacent literals with no comma
  // between them, so it is still a single text.
  channel->Answer({
      R"({"type":"Acting","revision":4,"toAct":"Two","result":{"type":"Ongoing"}})",
      R"({"type":"Acting","revision":9,"toAct":null,"result":{"type":"Draw"}})",
      R"({"type":"Clocked","revision":9,)"
      R"("clock":{"playerOneMillis":10,"playerTwoMillis":20,"running":null}})",
  });

  EXPECT_EQ(session->ToAct(), (Acting{4, PlayerId::Two, wire::GameResult::Ongoing{}}));
  // A null toAct is read as an empty optional, here beside a finished duel in which nobody is to
  // act.
  EXPECT_EQ(session->ToAct(), (Acting{9, std::nullopt, wire::GameResult::Draw{}}));
  EXPECT_EQ(session->Clock().PlayerTwoMillis, 20);
  // Neither call takes an argument, so the request holds only the protocol version and the call's
  // type, and both ToAct requests are identical.
  EXPECT_THAT(channel->Sent, ElementsAre(R"({"version":19,"call":{"type":"ToAct"}})",
                                         R"({"version":19,"call":{"type":"ToAct"}})",
                                         R"({"version":19,"call":{"type":"Clock"}})"));
}

// The two views carry different turn numbers, 3 and 5, so a mix-up between View and Spectate would
// show.
TEST_F(DuelProtocolTest, ReadsTheViewsOfASeat) {
  channel->Answer({
      R"({"type":"Viewed","revision":1,"view":)" + view_texts::PlayerView(3, "Two") + "}",
      R"({"type":"Spectated","revision":1,"view":)" + view_texts::SpectatorView(5, "Two") + "}",
      R"({"type":"Shown","revision":1,"reveal":{"controller":"Two","cards":[]}})",
      R"({"type":"Shown","revision":1,"reveal":null})",
  });

  EXPECT_EQ(session->View(PlayerId::Two).TurnNumber, 3);
  EXPECT_EQ(session->Spectate(PlayerId::Two).TurnNumber, 5);
  EXPECT_EQ(session->Revealed(PlayerId::Two).value().Controller, PlayerId::Two);
  // A null reveal names no controller, so there is no seat to compare with the one asked for, and
  // the result is empty.
  EXPECT_FALSE(session->Revealed(PlayerId::One));
  EXPECT_THAT(channel->Sent,
              ElementsAre(R"({"version":19,"call":{"type":"View","player":"Two"}})",
                          R"({"version":19,"call":{"type":"Spectate","player":"Two"}})",
                          R"({"version":19,"call":{"type":"Revealed","player":"Two"}})",
                          R"({"version":19,"call":{"type":"Revealed","player":"One"}})"));
}

// Each answer here is well formed and of the kind its call expects, so the seat is the only thing
// that can make it fail. A view is matched by the seat it was made for, a reveal by its
// controller.
TEST(DuelProtocol, RefusesWhatAnotherSeatIsShown) {
  const struct {
    std::string Answer;
    std::function<void(IDuelSession&)> Call;
    std::string Failure;
  } cases[] = {
      {R"({"type":"Viewed","revision":1,"view":)" + view_texts::PlayerView(3, "Two") + "}",
       [](IDuelSession& duel) { duel.View(PlayerId::One); },
       "the engine answered a View call for seat One with what seat Two is shown, which is for "
       "that seat alone"},
      {R"({"type":"Spectated","revision":1,"view":)" + view_texts::SpectatorView(5, "One") + "}",
       [](IDuelSession& duel) { duel.Spectate(PlayerId::Two); },
       "the engine answered a Spectate call for seat Two with what seat One is shown, which is "
       "for that seat alone"},
      {R"({"type":"Shown","revision":1,"reveal":{"controller":"One","cards":[]}})",
       [](IDuelSession& duel) { duel.Revealed(PlayerId::Two); },
       "the engine answered a Revealed call for seat Two with what seat One is shown, which is "
       "for that seat alone"},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.Failure);
    // A new channel for each case keeps an answer left over from a failed case from reaching the
    // next one.
    const auto channel = std::make_shared<ScriptedChannel>();
    const std::unique_ptr<IDuelSession> duel = OpenOver(channel);
    channel->Answer({each.Answer});
    EXPECT_FAILS(each.Call(*duel), QuennathProtocolException, each.Failure);
  }
}

// Both recount calls can be given events or a refusal, and the refusal comes back as a value
// instead of being thrown.
TEST_F(DuelProtocolTest, ARecountIsEventsOrARefusal) {
  channel->Answer({R"({"type":"Events","revision":8,"events":[{"type":"HiddenTrapSet"}]})",
                   R"({"type":"Refused","revision":8,"rule":"StaleRequest","detail":"ahead"})"});

  const Recount heard = session->EventsSince(5, PlayerId::Two);
  // Asserted, not merely expected, because the next lines dereference the same arm.
  ASSERT_TRUE(heard.As<Recount::Since>());
  EXPECT_EQ(heard.As<Recount::Since>()->Revision, 8);
  EXPECT_EQ(heard.As<Recount::Since>()->Events.size(), 1u);
  // This refusal is built from the rule and the detail alone; the answer's revision 8 has no place
  // in it, unlike in Submitted::Refused.
  EXPECT_EQ(session->SpectatorEventsSince(9),
            (Recount::Refused{wire::ProtocolRule::StaleRequest, "ahead"}));
  // The seat's request names its player and the spectator's does not. Both send the revision they
  // were called with, 5 and 9, not one taken from an earlier answer.
  EXPECT_THAT(
      channel->Sent,
      ElementsAre(R"({"version":19,"call":{"type":"EventsSince","player":"Two","revision":5}})",
                  R"({"version":19,"call":{"type":"SpectatorEventsSince","revision":9}})"));
}

// Follows one action through a question. The offer is made at revision 7 and the question arrives
// at 8, yet both submissions carry 7, since the second repeats the first with an answer added.
TEST_F(DuelProtocolTest, AnAnsweredQuestionIsSubmittedAtTheRevisionOfTheOffer) {
  channel->Answer({
      R"({"type":"Offered","revision":7,"actions":[{"type":"Concede","player":"Two"},)"
      R"({"type":"PlayCard","player":"Two","card":12}]})",
      R"({"type":"Asked","revision":8,"question":{"stage":"Placement","asks":{"type":"AskArmySlot"},)"
      R"("options":[{"type":"OfferedCount","value":3},{"type":"OfferedCount","value":4}]}})",
      R"({"type":"Accepted","revision":9})",
  });

  // At(1) is the second offered action, PlayCard, and its position is what goes out as "action":1.
  // The card number 12 is not sent back.
  const Submitted asked = session->Submit(session->Actions(PlayerId::Two)->At(1).Choose());
  ASSERT_TRUE(asked.As<Submitted::Asks>());
  const auto question = asked.As<Submitted::Asks>()->Question;
  EXPECT_EQ(asked.Revision(), 8);
  EXPECT_EQ(question->Revision(), 8);
  // The second option has the value 4, but the answer sent is its position, 1. The single question
  // answered so far gives one inner list, hence [[1]].
  EXPECT_EQ(session->Submit(question->Answer(question->At(1))), (Submitted::Accepted{9}));

  EXPECT_THAT(channel->Sent,
              ElementsAre(R"({"version":19,"call":{"type":"Actions","player":"Two"}})",
                          R"({"version":19,"call":{"type":"Submit","request":{"version":19,)"
                          R"("revision":7,"player":"Two","action":1,"answers":[]}}})",
                          R"({"version":19,"call":{"type":"Submit","request":{"version":19,)"
                          R"("revision":7,"player":"Two","action":1,"answers":[[1]]}}})"));
}

// The engine's turning a submission down is an ordinary outcome, so neither arm throws. A
// refusal's rule is read into the ProtocolRule enumeration, while an illegal move's rule stays
// text, such as R12.
TEST_F(DuelProtocolTest, ARefusedOrIllegalSubmissionIsAValue) {
  channel->Answer({R"({"type":"Refused","revision":8,"rule":"NoSuchAction","detail":"gone"})",
                   R"({"type":"Illegal","revision":9,"rule":"R12","detail":"frozen"})"});

  EXPECT_EQ(session->Submit(submission),
            (Submitted::Refused{8, wire::ProtocolRule::NoSuchAction, "gone"}));
  EXPECT_EQ(session->Submit(submission), (Submitted::Illegal{9, "R12", "frozen"}));
}

// Each answer but the last is a kind that some other call accepts: Refused suits EventsSince but
// not ToAct, and Illegal suits Submit but not EventsSince. The failure therefore depends on the
// pairing of call and answer.
TEST_F(DuelProtocolTest, AnAnswerThatDoesNotFitItsCallNamesBoth) {
  channel->Answer({
      R"({"type":"Refused","revision":1,"rule":"StaleRequest","detail":""})",
      R"({"type":"Events","revision":1,"events":[]})",
      R"({"type":"Illegal","revision":1,"rule":"R1","detail":""})",
      R"({"type":"Events","revision":1,"events":[]})",
      R"({"type":"Unreadable","revision":1,"detail":"no such member"})",
  });

  EXPECT_FAILS(session->ToAct(), QuennathProtocolException,
               "the engine answered Refused to a ToAct call, which is not one of the arms that "
               "call has. This client and the engine disagree about the surface");
  // The message names the arm, Recounted, and not the wire type, which is Events.
  EXPECT_FAILS(session->Actions(PlayerId::One), QuennathProtocolException,
               HasSubstr("answered Recounted to a Actions call"));
  EXPECT_FAILS(session->EventsSince(0, PlayerId::One), QuennathProtocolException,
               HasSubstr("answered Illegal to a EventsSince call"));
  EXPECT_FAILS(session->Submit(submission), QuennathProtocolException,
               HasSubstr("answered Recounted to a Submit call"));
  // Unreadable is reported apart from a mismatch: the engine could not read the request, so the
  // message names the call and passes on the engine's detail.
  EXPECT_FAILS(session->Submit(submission), QuennathProtocolException,
               "the engine could not read this client's Submit request: no such member");
}

// Crosses nine calls with twelve kinds of answer, 108 pairings, so a call that starts to accept or
// reject a further kind fails here. A new call or answer needs its row in these tables. The first
// string of each answer is the name used in failure messages, which for Events is Recounted.
TEST(DuelProtocol, EachCallTakesItsOwnAnswersAndNamesAnyOther) {
  // Every kind of answer, as the engine writes it.
  const std::vector<std::pair<std::string, std::string>> answers = {
      {"Acting", R"({"type":"Acting","revision":1,"toAct":"One","result":{"type":"Ongoing"}})"},
      {"Clocked", R"({"type":"Clocked","revision":1,)"
                  R"("clock":{"playerOneMillis":1,"playerTwoMillis":2,"running":null}})"},
      {"Viewed", R"({"type":"Viewed","revision":1,"view":)" + view_texts::PlayerView(3) + "}"},
      {"Shown", R"({"type":"Shown","revision":1,"reveal":null})"},
      {"Spectated",
       R"({"type":"Spectated","revision":1,"view":)" + view_texts::SpectatorView(5) + "}"},
      {"Offered", R"({"type":"Offered","revision":1,"actions":[]})"},
      {"Recounted", R"({"type":"Events","revision":1,"events":[]})"},
      {"Asked", R"({"type":"Asked","revision":1,"question":{"stage":"Placement",)"
                R"("asks":{"type":"AskArmySlot"},"options":[{"type":"OfferedCount","value":3}]}})"},
      {"Accepted", R"({"type":"Accepted","revision":1})"},
      {"Refused", R"({"type":"Refused","revision":1,"rule":"StaleRequest","detail":"d"})"},
      {"Illegal", R"({"type":"Illegal","revision":1,"rule":"R1","detail":"d"})"},
      {"Unreadable", R"({"type":"Unreadable","revision":1,"detail":"d"})"},
  };
  // Seat One is used throughout, matching the views above; a view made for the other seat would be
  // refused for its seat even where its kind is right.
  const Submission submission{1, PlayerId::One, 0, {}};
  const struct {
    std::string Name;
    std::function<void(IDuelSession&)> Call;
    // The kinds the call accepts. Any kind left out must throw, and Unreadable is in none of the
    // sets because it has a message of its own.
    std::set<std::string> Takes;
  } calls[] = {
      {"ToAct", [](IDuelSession& duel) { duel.ToAct(); }, {"Acting"}},
      {"Clock", [](IDuelSession& duel) { duel.Clock(); }, {"Clocked"}},
      {"View", [](IDuelSession& duel) { duel.View(PlayerId::One); }, {"Viewed"}},
      {"Revealed", [](IDuelSession& duel) { duel.Revealed(PlayerId::One); }, {"Shown"}},
      {"Spectate", [](IDuelSession& duel) { duel.Spectate(PlayerId::One); }, {"Spectated"}},
      {"Actions", [](IDuelSession& duel) { duel.Actions(PlayerId::One); }, {"Offered"}},
      {"EventsSince",
       [](IDuelSession& duel) { duel.EventsSince(0, PlayerId::One); },
       {"Recounted", "Refused"}},
      {"SpectatorEventsSince",
       [](IDuelSession& duel) { duel.SpectatorEventsSince(0); },
       {"Recounted", "Refused"}},
      {"Submit",
       [&](IDuelSession& duel) { duel.Submit(submission); },
       {"Asked", "Accepted", "Refused", "Illegal"}},
  };
  for (const auto& call : calls) {
    for (const auto& [kind, text] : answers) {
      SCOPED_TRACE(call.Name + " answered " + kind);
      // Opened anew for each pairing, since many of them throw and none should depend on what the
      // one before left behind.
      const auto channel = std::make_shared<ScriptedChannel>();
      const std::unique_ptr<IDuelSession> duel = OpenOver(channel);
      channel->Answer({text});
      // Accepted kinds are settled first, then Unreadable; what remains must give the full
      // mismatch message with both names filled in.
      if (call.Takes.contains(kind)) {
        EXPECT_NO_THROW(call.Call(*duel));
      } else if (kind == "Unreadable") {
        EXPECT_FAILS(call.Call(*duel), QuennathProtocolException,
                     "the engine could not read this client's " + call.Name + " request: d");
      } else {
        EXPECT_FAILS(call.Call(*duel), QuennathProtocolException,
                     "the engine answered " + kind + " to a " + call.Name +
                         " call, which is not one of the arms that call has. This client and the "
                         "engine disagree about the surface");
      }
    }
  }
}

// Both answers belong to the layer that opens duels, not to a session. A BoundaryFailure passes on
// its detail, and any other answer of that layer, such as DuelOpened, is named as out of place.
TEST_F(DuelProtocolTest, AnAnswerOfTheEmbeddingLayerIsABoundaryFailure) {
  channel->Answer({R"({"type":"BoundaryFailure","detail":"no such duel"})",
                   R"({"type":"DuelOpened","duel":2})"});

  EXPECT_FAILS(session->Clock(), QuennathBoundaryException,
               "the engine's embedding boundary could not do what was asked: no such duel");
  EXPECT_FAILS(session->Clock(), QuennathBoundaryException,
               "the engine's embedding boundary answered DuelOpened where the session's own "
               "vocabulary was expected");
}

TEST_F(DuelProtocolTest, AnUnreadableAnswerIsAProtocolFailure) {
  // Four ways to be unreadable, in the order of the checks below: a JSON null, text that is not
  // JSON, an object of an unknown type, and an array.
  channel->Answer({"null", "<html>", R"({"type":"ReplayEnded"})", "[]"});

  EXPECT_FAILS(session->ToAct(), QuennathProtocolException,
               "the engine answered a bare null: null");
  EXPECT_FAILS(session->ToAct(), QuennathProtocolException,
               "the engine answered something that is not JSON at all: <html>");
  EXPECT_FAILS(session->ToAct(), QuennathProtocolException,
               HasSubstr("the shape of a SessionResponse"));
  // The array parses as JSON and is not null, and it surfaces as InvalidOperationError, where the
  // three before it give a protocol exception.
  EXPECT_THROW(session->ToAct(), InvalidOperationError);
}

TEST(RemoteDuelSession, SendsItsDocumentUnwrappedAndDisposesItsChannelEachTime) {
  const auto channel = std::make_shared<ScriptedChannel>();
  channel->Answer({R"({"type":"DuelOpened","duel":1})"});

  // The spaces inside the braces show that the document goes out character for character, neither
  // written anew nor wrapped in the version and call envelope.
  const auto session = RemoteDuelSession::Open(channel, R"({ "match": 3 })");
  session->Dispose();
  session->Dispose();

  EXPECT_THAT(channel->Sent, ElementsAre(R"({ "match": 3 })"));
  // The session passes on every Dispose, so two calls give two disposals and the channel has to
  // bear being disposed again. The count is read while the session is still alive, so its
  // destruction plays no part.
  EXPECT_EQ(channel->Disposals, 2);
}

TEST(RemoteDuelSession, DisposesTheChannelOnlyWhenTheOpeningIsAnsweredAndDenied) {
  const auto channel = std::make_shared<ScriptedChannel>();

  // Nothing is queued yet, so the opening gets no answer, and the std::logic_error reaches the
  // caller as it is.
  EXPECT_THROW(RemoteDuelSession::Open(channel, "{}"), std::logic_error);
  channel->Answer({"not JSON", R"({"type":"BoundaryFailure","detail":"no"})"});
  EXPECT_THROW(RemoteDuelSession::Open(channel, "{}"), QuennathProtocolException);
  // Neither a missing answer nor an unreadable one disposes the channel, which leaves it usable
  // for the third opening.
  EXPECT_EQ(channel->Disposals, 0);
  EXPECT_THROW(RemoteDuelSession::Open(channel, "{}"), QuennathBoundaryException);
  // Only the readable denial adds a disposal, taking the count from 0 to 1.
  EXPECT_EQ(channel->Disposals, 1);
}

}  // namespace
}  // namespace quennath::session
