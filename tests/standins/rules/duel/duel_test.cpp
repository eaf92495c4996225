/*
 * Drives a duel through its text protocol and compares the replies, mostly to the letter. Each
 * test opens a document from the fixtures, sends calls through `DrivenDuel`, and follows the
 * revision, which starts at 1 and goes up when a move is accepted or a seat forfeits. Refused,
 * unreadable and half-answered requests have to leave it where it was. Time comes from a value
 * that the test sets, so the clock tests need no waiting.
 */
#include "rules/duel/duel.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "core/errors.h"
#include "rules/cards/card_set.h"
#include "standins/rules/duel/duel_fixtures.h"

namespace quennath::rules {
namespace {

using std::chrono::milliseconds;
using testing::EndsWith;
using testing::HasSubstr;
using testing::StartsWith;

constexpr auto kToAct = R"({"type":"ToAct"})";
constexpr auto kClock = R"({"type":"Clock"})";

/// A duel whose clocks read `now`, which the test moves.
struct DrivenDuel {
  // The clock function keeps `this`, so a copy of the struct would hold a duel that still reads
  // the `Now` of the first one. Keep it where it was made.
  explicit DrivenDuel(std::string_view document)
      : Played(Duel::Open(document, [this] { return Now; })) {}

  // Puts the call into an envelope of version 19. Texts with another version or a broken envelope
  // have to go to `Played->Respond` directly.
  std::string Ask(std::string_view call) { return Played->Respond(Request(call)); }

  // Declared before `Played`, because members are set up in this order and `Open` is given a
  // function that reads it.
  milliseconds Now{0};
  std::shared_ptr<Duel> Played;
};

TEST(Duel, AnswersWhatItCannotReadAsUnreadable) {
  const std::string deep = std::string(100, '[') + std::string(100, ']');
  DrivenDuel duel(BoarStart());
  // Each text fails in its own way: no JSON, the wrong root, bytes that are not UTF-8, a missing
  // or null call, a version written as a string, an unknown or wrongly cased type, a `type` that
  // is not the first member, a seat out of range, a missing revision, text after the end, and
  // nesting 100 deep. None of them may throw or move the revision.
  for (const std::string& text : std::vector<std::string>{
           "", "nonsense", "null", "[]", "{}", "\xff\xfe{", R"({"version":19})",
           R"({"version":19,"call":null})", R"({"version":"19","call":{"type":"ToAct"}})",
           R"({"version":19,"call":{"type":"Dance"}})", R"({"version":19,"call":{"type":"toAct"}})",
           R"({"version":19,"call":{"player":"One","type":"View"}})",
           R"({"version":19,"call":{"type":"View","player":7}})",
           R"({"version":19,"call":{"type":"EventsSince","player":"One"}})",
           R"({"version":19,"call":{"type":"ToAct"}} trailing)", deep}) {
    EXPECT_THAT(duel.Played->Respond(text), StartsWith(R"({"type":"Unreadable","revision":1,)"))
        << text;
  }
  // A seat may be written as a number, so this call fails on the value 2 and not on its form, and
  // the reply says which number was wrong.
  EXPECT_EQ(duel.Ask(R"({"type":"View","player":2})"),
            R"({"type":"Unreadable","revision":1,"detail":"there is no seat numbered 2"})");
}

TEST(Duel, RefusesAnotherVersionAStaleRevisionAndWhatWasNotOffered) {
  DrivenDuel duel(BoarStart());
  EXPECT_EQ(duel.Played->Respond(R"({"version":18,"call":{"type":"ToAct"}})"),
            R"({"type":"Refused","revision":1,"rule":"VersionMismatch","detail":)"
            R"("the request is of version 18, and this duel speaks version 19"})");
  // The envelope is of version 19 here and the request inside it of version 20, which shows that
  // the inner version is checked by itself.
  EXPECT_THAT(duel.Ask(R"({"type":"Submit","request":{"version":20,"revision":1,"player":"One",)"
                       R"("action":3,"answers":[]}})"),
              StartsWith(R"({"type":"Refused","revision":1,"rule":"VersionMismatch",)"));
  EXPECT_EQ(duel.Played->Respond(Submission(0, "One", 3)),
            R"({"type":"Refused","revision":1,"rule":"StaleRequest","detail":)"
            R"("that was offered at revision 0, and the duel stands at 1"})");
  // Seat One is offered five actions, numbered 0 to 4, so 5 is the first number past the end. Seat
  // Two is offered a concession as its action 0, so 1 is already too high for it.
  EXPECT_THAT(duel.Played->Respond(Submission(1, "One", 5)),
              StartsWith(R"({"type":"Refused","revision":1,"rule":"NoSuchAction",)"));
  EXPECT_THAT(duel.Played->Respond(Submission(1, "Two", 1)),
              StartsWith(R"({"type":"Refused","revision":1,"rule":"NoSuchAction",)"));
  // Asking from the present revision gives an empty list, but asking from a later one is refused.
  EXPECT_EQ(duel.Ask(R"({"type":"EventsSince","player":"One","revision":2})"),
            R"({"type":"Refused","revision":1,"rule":"StaleRequest","detail":)"
            R"("revision 2 is yet to come: the duel stands at 1"})");
  // After all the refusals the duel still stands at revision 1 with One to act.
  EXPECT_EQ(duel.Ask(kToAct), R"({"type":"Acting","revision":1,"toAct":"One",)"
                              R"("result":{"type":"Ongoing"}})");
}

TEST(Duel, AsksUntilEveryAnswerIsGivenAndOnlyThenTakesTheMove) {
  DrivenDuel duel(BoarStart());
  // The order matters, since a submission names its action by its place in this list: 0 plays card
  // 7 from the hand, 1 and 2 play the Reserve cards 3 and 6, 3 ends the phase and 4 concedes.
  EXPECT_EQ(duel.Ask(R"({"type":"Actions","player":"One"})"),
            R"({"type":"Offered","revision":1,"actions":[)"
            R"({"type":"PlayCard","player":"One","card":7},)"
            R"({"type":"PlayCard","player":"One","card":3},)"
            R"({"type":"PlayCard","player":"One","card":6},)"
            R"({"type":"EndPhase","player":"One"},{"type":"Concede","player":"One"}]})");
  EXPECT_EQ(duel.Ask(R"({"type":"Actions","player":"Two"})"),
            R"({"type":"Offered","revision":1,"actions":[{"type":"Concede","player":"Two"}]})");

  const std::string payment =
      R"({"type":"Asked","revision":1,"question":{"stage":"Payment",)"
      R"("asks":{"type":"AskResourcePayment","resource":"Fury","owed":1},)"
      R"("options":[{"type":"OfferedFlip","card":3,"worth":1},{"type":"OfferedFlip","card":6,"worth":1}]}})";
  // The duel keeps nothing of a move that lacks answers. The same text therefore gets the same
  // question again, and the client sends the whole move anew with one more answer each time.
  EXPECT_EQ(duel.Played->Respond(Submission(1, "One", 0)), payment);
  EXPECT_EQ(duel.Played->Respond(Submission(1, "One", 0)), payment);
  // An answer is a set of option indexes. `[0,1]` flips both cards, worth 1 + 1 = 2 against the 1
  // that is owed, and is refused; `[0]` pays exactly and leads on to the question of placement.
  EXPECT_EQ(duel.Played->Respond(Submission(1, "One", 0, "[[0,1]]")),
            R"({"type":"Refused","revision":1,"rule":"NoSuchSet",)"
            R"("detail":"that is worth more than is owed"})");
  EXPECT_THAT(duel.Played->Respond(Submission(1, "One", 0, "[[0]]")),
              StartsWith(R"({"type":"Asked","revision":1,"question":{"stage":"Placement",)"));
  // No event has been told yet, although the payment was already answered.
  EXPECT_EQ(duel.Ask(R"({"type":"EventsSince","player":"One","revision":0})"),
            R"({"type":"Events","revision":1,"events":[]})");

  // `[0]` pays with card 3 and `[2]` chooses the placement that the event below reports as
  // position 2.
  EXPECT_EQ(duel.Played->Respond(Submission(1, "One", 0, "[[0],[2]]")),
            R"({"type":"Accepted","revision":2})");
  EXPECT_THAT(duel.Ask(R"({"type":"EventsSince","player":"One","revision":1})"),
              HasSubstr(R"({"type":"CardMoved","card":7,"from":{"type":"Hand","player":"One"},)"
                        R"("to":{"type":"Army","player":"One"},"position":2,"cast":true})"));
  EXPECT_EQ(duel.Ask(R"({"type":"EventsSince","player":"Two","revision":2})"),
            R"({"type":"Events","revision":2,"events":[]})");
  // Sending the accepted text once more cannot play the card twice, because it still names
  // revision 1.
  EXPECT_THAT(duel.Played->Respond(Submission(1, "One", 0, "[[0],[2]]")),
              StartsWith(R"({"type":"Refused","revision":2,"rule":"StaleRequest",)"));
  // Six submissions were sent and one was accepted, so the record has a single step, with its full
  // answers.
  EXPECT_THAT(duel.Played->Record(),
              EndsWith(R"("steps":[{"player":"One","action":0,"answers":[[0],[2]]}]})"));
}

TEST(Duel, AConcessionDecidesItAndNothingIsTakenAfter) {
  DrivenDuel duel(BoarStart());
  // Two may concede although One is to act, and its concession is action 0 of its own list.
  EXPECT_EQ(duel.Played->Respond(Submission(1, "Two", 0)), R"({"type":"Accepted","revision":2})");
  EXPECT_EQ(
      duel.Ask(kToAct),
      R"({"type":"Acting","revision":2,"toAct":null,"result":{"type":"Won","player":"One"}})");
  // A decided duel answers `Illegal` where the earlier cases got `Refused`, and the revision stays
  // at 2.
  EXPECT_EQ(duel.Played->Respond(Submission(2, "One", 0)),
            R"({"type":"Illegal","revision":2,"rule":"DuelDecided",)"
            R"("detail":"the duel is already decided"})");
  EXPECT_THAT(duel.Ask(R"({"type":"SpectatorEventsSince","revision":1})"),
              HasSubstr(R"({"type":"Disclosed","event":{"type":"Conceded","player":"Two"}})"));
  // The whole record is compared, with the opening document in it character for character as it
  // was sent.
  EXPECT_EQ(duel.Played->Record(),
            fmt::format(R"({{"format":1,"cardSet":"baseset","fingerprint":"{}","rules":{},)"
                        R"("opening":{},"steps":[{{"player":"Two","action":0,"answers":[]}}]}})",
                        Fingerprint(), kRulesRevision, BoarStart()));
}

TEST(Duel, ASeatThatLeavesLosesAndTheRecordSaysSo) {
  DrivenDuel duel(BoarStart());
  duel.Played->Forfeit(wire::PlayerId::One, Forfeit::Abandoned);
  // The duel is already lost by One, so this second call has to change nothing: the revision stops
  // at 2 and the record keeps one step.
  duel.Played->Forfeit(wire::PlayerId::Two, Forfeit::Abandoned);
  EXPECT_EQ(
      duel.Ask(kToAct),
      R"({"type":"Acting","revision":2,"toAct":null,"result":{"type":"Won","player":"Two"}})");
  EXPECT_THAT(duel.Played->Record(),
              EndsWith(R"("steps":[{"player":"One","forfeit":"Abandoned"}]})"));
}

TEST(Duel, AnUntimedClockStaysFullAndStill) {
  DrivenDuel duel(BoarStart(R"(,"untimed":true)"));
  // Two hours are far more than the 600000 ms on each clock, so a running clock would have decided
  // the duel by now.
  duel.Now = std::chrono::hours(2);
  EXPECT_EQ(duel.Ask(kClock),
            R"({"type":"Clocked","revision":1,"clock":)"
            R"({"playerOneMillis":600000,"playerTwoMillis":600000,"running":null}})");
  EXPECT_EQ(duel.Ask(kToAct), R"({"type":"Acting","revision":1,"toAct":"One",)"
                              R"("result":{"type":"Ongoing"}})");
}

TEST(Duel, EachClockRunsWhileItsSeatIsToActAndTheSeatLosesAtZero) {
  DrivenDuel duel(BoarStart(R"(,"clockMillis":5000)"));
  EXPECT_EQ(duel.Ask(kClock),
            R"({"type":"Clocked","revision":1,"clock":)"
            R"({"playerOneMillis":5000,"playerTwoMillis":5000,"running":"One"}})");
  duel.Now = milliseconds{1200};
  EXPECT_EQ(duel.Ask(kClock),
            R"({"type":"Clocked","revision":1,"clock":)"
            R"({"playerOneMillis":3800,"playerTwoMillis":5000,"running":"One"}})");

  // Ending the phase and setting no traps passes the turn, and with it the running clock.
  EXPECT_EQ(duel.Played->Respond(Submission(1, "One", 3)), R"({"type":"Accepted","revision":2})");
  // One is still to act after ending its phase, so these 300 ms are its own too: 5000 - 1500
  // leaves the 3500 seen below.
  duel.Now = milliseconds{1500};
  EXPECT_EQ(duel.Played->Respond(Submission(2, "One", 0)), R"({"type":"Accepted","revision":3})");
  EXPECT_THAT(duel.Ask(kToAct), HasSubstr(R"("toAct":"Two")"));
  // Two's clock started at 1500, when the turn passed, and has lost 500 of its 5000.
  duel.Now = milliseconds{2000};
  EXPECT_EQ(duel.Ask(kClock),
            R"({"type":"Clocked","revision":3,"clock":)"
            R"({"playerOneMillis":3500,"playerTwoMillis":4500,"running":"Two"}})");

  // Two's time ends at 1500 + 5000 = 6500 exactly, and having nothing left already loses. No
  // submission is needed: the next question finds the duel decided at revision 4.
  duel.Now = milliseconds{6500};
  EXPECT_EQ(
      duel.Ask(kToAct),
      R"({"type":"Acting","revision":4,"toAct":null,"result":{"type":"Won","player":"One"}})");
  EXPECT_EQ(duel.Ask(kClock), R"({"type":"Clocked","revision":4,"clock":)"
                              R"({"playerOneMillis":3500,"playerTwoMillis":0,"running":null}})");
  EXPECT_THAT(duel.Ask(R"({"type":"EventsSince","player":"One","revision":3})"),
              HasSubstr(R"({"type":"Disclosed","event":{"type":"TimedOut","player":"Two"}})"));
  EXPECT_THAT(duel.Played->Record(), EndsWith(R"({"player":"Two","forfeit":"TimedOut"}]})"));
}

TEST(Duel, RefusesToOpenWhatCannotBePlayed) {
  // In turn: an empty text, a root that is no object, an unknown card set, and a document without
  // a seed.
  for (std::string_view document :
       {"", "[]", R"({"cardSet":"otherset","seed":1})", R"({"cardSet":"baseset"})"}) {
    EXPECT_THROW(Duel::Open(document), ArgumentError) << document;
  }
  // Zero is no valid clock, although the same document opens with 5000.
  EXPECT_THROW(Duel::Open(BoarStart(R"(,"clockMillis":0)")), ArgumentError);
}

}  // namespace
}  // namespace quennath::rules
