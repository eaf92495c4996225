/*
 * Runs wire text through ProtocolJson and checks both what is accepted and how a refusal is
 * reported. Well-formed text goes through Decode into the wire types, and several tests send the
 * value back through Encode to pin the exact text written. Plain refusals use Decodes, which gives
 * only yes or no; tests that care about the message or the kind of exception call Decode itself. A
 * mismatch surfaces as a QuennathProtocolException whose cause holds the reader's own sentence,
 * which ReaderErrorOf unwraps.
 */
#include "wire/protocol_json.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <exception>
#include <fstream>
#include <string>
#include <string_view>

#include "core/errors.h"
#include "core/json.h"
#include "wire/boundary_messages.h"
#include "wire/literals.h"
#include "wire/server_messages.h"
#include "wire/session_messages.h"

namespace quennath::wire {
namespace {

using testing::ElementsAre;
using testing::ThrowsMessage;

template <class T>
T Decode(std::string_view text) {
  return ProtocolJson::Decode<T>(text);
}

/// The sentence of the reader beneath the codec's own.
template <class T>
std::string ReaderErrorOf(std::string_view text) {
  // Catches the codec's exception alone, so an error of another type escapes and fails the calling
  // test instead of passing for a reader message.
  try {
    Decode<T>(text);
  } catch (const QuennathProtocolException& error) {
    return MessageOf(error.Cause());
  }
  return "no error";
}

// Doubled braces are fmt escapes for single ones, so the lone {} after attacksDeclaredThisTurn is
// the only placeholder. The argument goes in unquoted and must itself be JSON, such as null or
// {"42":2}.
std::string CountersWithAttacks(std::string_view attacks) {
  return fmt::format(R"({{"deckOutDamage":0,"wishesUsedThisTurn":0,"attacksDeclaredThisTurn":{},)"
                     R"("effectUsagesThisTurn":[],"paymentSubstitutions":[],)"
                     R"("restrictionFacts":[]}})",
                     attacks);
}

TEST(ProtocolJson, ReadsAMidDuelViewAndWritesItBack) {
  std::string text;
  // Takes the first line without its newline, so the fixture has to be one line of JSON. The
  // assertion ends the test here if the file cannot be read, before an empty text reaches Decode.
  ASSERT_TRUE(std::getline(std::ifstream(WIRE_FIXTURES "/mid_duel_view.json"), text));

  const auto answer = Decode<SessionResponse>(text);

  EXPECT_EQ(answer.Revision(), 212);
  const PlayerView& view = answer.Get<SessionResponse::Viewed>().View;
  EXPECT_EQ(view.Own.Hand.size(), 6u);
  const CardView& attacker = view.Own.Board.Army[0].value();
  EXPECT_EQ(attacker.AttachedEquipment[0].Effective.value().Name, "Oaken Buckler");
  EXPECT_THAT(view.Own.Board.Counters.AttacksDeclaredThisTurn,
              ElementsAre(testing::Pair(CardInstanceId{1}, 1)));
  // The three slots cover three states in order: a hidden trap, a slot that holds something, and
  // an empty slot.
  EXPECT_THAT(view.Opponent.TrapZones,
              ElementsAre(TrapSlotView::Hidden{}, testing::Ne(std::nullopt), std::nullopt));
  // Compares character for character, so the fixture must already have the encoder's member order,
  // spacing and escapes.
  EXPECT_EQ(ProtocolJson::Encode(answer), text);
}

TEST(ProtocolJson, RefusesWhatDoesNotFit) {
  // Each text departs from an acceptable response in one way, so a failure points at a single
  // rule. Numbers are judged by their form as well as their value: 1.0 and 1e2 are whole but
  // refused, and 2147483648 is one more than a signed 32-bit integer holds.
  for (const auto* text : {
           "",
           "[]",
           "7",
           R"({"type":"Accepted","revision":1} 2)",
           R"({"type":"Accepted","revision":1,})",
           R"({"type":"Accepted","revision":1/**/})",
           R"({"type":"Accepted","revision":1,"more":2})",
           R"({"type":"Accepted","Revision":1})",
           R"({"type":"Accepted","revision":1,"type":"Accepted"})",
           R"({"type":"Accepted","revision":"1"})",
           R"({"type":"Accepted","revision":1.0})",
           R"({"type":"Accepted","revision":1e2})",
           R"({"type":"Accepted","revision":2147483648})",
           R"({"type":"Accepted","revision":null})",
           R"({"type":"accepted","revision":1})",
           R"({"type":3,"revision":1})",
           R"({"type":null,"revision":1})",
           R"({"type":"Recounted","revision":1,"events":[]})",
           R"({"type":"Events","revision":1,"events":{}})",
           R"({"type":"Clocked","revision":1,"clock":[]})",
           R"({"type":"Unreadable","revision":1,"detail":4})",
           R"({"type":"Refused","revision":1,"rule":"Other","detail":""})",
           R"({"type":"Refused","revision":1,"rule":null,"detail":""})",
           R"({"type":"Refused","revision":1,"rule":1.5,"detail":""})",
       }) {
    EXPECT_FALSE(Decodes<SessionResponse>(text)) << text;
  }
  // Card numbers and booleans have no empty form, so null is refused here, although strings, lists
  // and records accept it further down.
  for (const auto* text : {
           R"({"type":"PlayCard","player":"One","card":"7"})",
           R"({"type":"PlayCard","player":"One","card":null})",
           R"({"type":"ChooseTurnOrder","player":"One","goFirst":1})",
           R"({"type":"ChooseTurnOrder","player":"One","goFirst":null})",
       }) {
    EXPECT_FALSE(Decodes<DuelAction>(text)) << text;
  }
}

// The outer object selects its kind by type, but entry can only be one kind, so a type inside it
// is refused like any member that does not belong.
TEST(ProtocolJson, AMemberOfOneConcreteKindTakesNoType) {
  EXPECT_FALSE(Decodes<PendingAction>(
      R"({"type":"PendingEffectAction",)"
      R"("entry":{"type":"PendingEffect","card":7,"effectId":2,"targets":[]}})"));
}

TEST(ProtocolJson, NestsSixtyFourLevelsAndNoMore) {
  std::string text = R"({"type":"Literal","value":1})";
  const auto deepen = [&] { text = R"({"type":"Difference","minus":null,"from":)" + text + "}"; };
  // The literal is itself the first level, so the count starts at 1 and 63 wrappings give 64
  // levels. The extra call below makes 65, which is refused.
  for (int levels = 1; levels < 64; ++levels) deepen();
  EXPECT_TRUE(Decodes<Amount>(text));
  deepen();
  EXPECT_FALSE(Decodes<Amount>(text));
}

TEST(ProtocolJson, ADisagreementNamesTheTypeThePlaceAndTheText) {
  // The null at index 0 is let through and reading goes on to the 3, so the path names events[1],
  // counted from zero. The message ends with the whole text received.
  EXPECT_THAT(
      [] { Decode<SessionResponse>(R"({"type":"Events","revision":1,"events":[null,3]})"); },
      ThrowsMessage<QuennathProtocolException>(
          "this client and the engine disagree about the shape of a SessionResponse. That is a "
          "version disagreement or a field this client does not model, and either way it is not "
          "something a caller can act on: expected an object but found 3 at $.events[1]. The "
          R"(message was: {"type":"Events","revision":1,"events":[null,3]})"));
}

// Null may replace many nested values but not the whole answer, which gets a message of its own
// without a type name.
TEST(ProtocolJson, RefusesABareNull) {
  EXPECT_THAT([] { Decode<BoundaryAnswer>("null"); },
              ThrowsMessage<QuennathProtocolException>("the engine answered a bare null: null"));
}

TEST(ProtocolJson, AUnionMustBeginWithItsType) {
  // The third text shows that the rule holds at depth: the outer object starts with its type, but
  // the result inside it has none. These cases raise NotSupportedError, so code that handles only
  // the protocol exception must not count on seeing them.
  for (const auto* text :
       {"{}", R"({"revision":1,"type":"Accepted"})",
        R"({"type":"Acting","revision":1,"toAct":null,"result":{"player":"One"}})"}) {
    EXPECT_THROW(Decode<SessionResponse>(text), NotSupportedError) << text;
  }
}

// Unlike Decode, the peek finds type wherever it stands among the top-level members. A type nested
// deeper does not count, and a missing or null one gives an empty string.
TEST(ProtocolJson, PeeksAtTheDiscriminator) {
  EXPECT_EQ(ProtocolJson::DiscriminatorOf(R"({"revision":1,"type":"Accepted"})"), "Accepted");
  EXPECT_EQ(ProtocolJson::DiscriminatorOf(R"({"call":{"type":"ToAct"}})"), "");
  EXPECT_EQ(ProtocolJson::DiscriminatorOf(R"({"type":null})"), "");
  // JSON of the wrong shape and text that is not JSON raise different exceptions, so a caller can
  // tell them apart.
  EXPECT_THROW(ProtocolJson::DiscriminatorOf("[]"), InvalidOperationError);
  EXPECT_THROW(ProtocolJson::DiscriminatorOf(R"({"type":1})"), InvalidOperationError);
  EXPECT_THAT([] { ProtocolJson::DiscriminatorOf("{oh"); },
              ThrowsMessage<QuennathProtocolException>(
                  "the engine answered something that is not JSON at all: {oh"));
}

// The tokens are named apart from the type tables, so this is what catches a change made to one
// and not the other.
TEST(ProtocolJson, TheBoundaryTokensAreTheDiscriminatorsOfTheirKinds) {
  EXPECT_EQ(BoundaryAnswer::DuelOpened::TypeTable().Discriminator(), DuelOpenedToken);
  EXPECT_EQ(BoundaryAnswer::Failed::TypeTable().Discriminator(), FailedToken);
  EXPECT_EQ(BoundaryAnswer::Catalogued::TypeTable().Discriminator(), CataloguedToken);
}

TEST(ProtocolJson, MembersComeInAnyOrderAndTheLaterOfTwoWins) {
  // The second playerOneMillis replaces 9 with 1, and the later null clears the One that running
  // held. A repeated type is the exception and is refused above.
  EXPECT_EQ(Decode<DuelClock>(R"({"running":"One","playerTwoMillis":2,"playerOneMillis":9,)"
                              R"("playerOneMillis":1,"running":null})"),
            (DuelClock{.PlayerOneMillis = 1, .PlayerTwoMillis = 2}));

  // The later decklist replaces the earlier one whole. Were the two merged, the foil finish of the
  // first would survive in the result.
  const auto twice = Decode<ServerRequest>(
      R"({"type":"RedeemSeat","ticket":"","cardSetFingerprint":null,"sleeve":null,)"
      R"("decklist":{"mainDeck":[],"nexusDeck":[],"mainFinishes":["foil"]},)"
      R"("decklist":{"mainDeck":[],"nexusDeck":[]}})");
  EXPECT_FALSE(twice.Get<ServerRequest::RedeemSeat>().Decklist.MainFinishes);
}

TEST(ProtocolJson, ANullInPlaceOfAValueReadsAsAnEmptyOne) {
  const auto question = Decode<OfferedQuestion>(R"({"stage":0,"asks":null,"options":null})");
  EXPECT_FALSE(question.Asks);
  EXPECT_TRUE(question.Options.empty());
  // Encoding settles on one form: stage 0 comes back as its name and the null list as [], while
  // asks, which is optional, stays null.
  EXPECT_EQ(ProtocolJson::Encode(question), R"({"stage":"Selection","asks":null,"options":[]})");

  EXPECT_EQ(Decode<SeatRank>(R"({"tier":null,"division":1})").Tier, "");
  EXPECT_EQ(Decode<ReserveCardView>(R"({"card":null,"spent":true})").Card, CardView{});
  EXPECT_THAT(Decode<CountersView>(CountersWithAttacks("null")).AttacksDeclaredThisTurn,
              ElementsAre());
  EXPECT_TRUE(Decode<ServerResponse>(R"({"type":"Played","response":null})")
                  .Get<ServerResponse::Played>()
                  .Response.IsNull());
}

TEST(ProtocolJson, AnAbsentOptionalMemberTakesItsDefault) {
  const auto board = Decode<BoardView>(
      R"({"hp":3,"army":[],"legendZone":null,"discard":[],"exile":[],"mainDeckSize":0,)"
      R"("counters":null,"statuses":[],"heldStatuses":[]})");
  // The text has hp but no maxHp, so 20 comes from the member's default and not from the 3 beside
  // it.
  EXPECT_EQ(board.MaxHp, 20);
  EXPECT_FALSE(board.Quest);
  EXPECT_EQ(Decode<DuelAction>(R"({"type":"DeclineFoundCard","player":"One"})"),
            (DuelAction::DeclineFoundCard{.Player = PlayerId::One, .UpTo = false}));
}

// Numbers count from zero, so 1 is Two. A number with no name is kept and written back as a
// number: -7 survives the round trip.
TEST(ProtocolJson, AnEnumerationIsANameInAnyCaseOrAnyNumber) {
  EXPECT_EQ(Decode<PlayerId>(R"("two")"), PlayerId::Two);
  EXPECT_EQ(Decode<PlayerId>("1"), PlayerId::Two);
  EXPECT_EQ(ProtocolJson::Encode(Decode<PlayerId>("-7")), "-7");
}

TEST(ProtocolJson, AFinishIsOneOfItsThreeWords) {
  EXPECT_EQ(ReaderErrorOf<Finish>(R"("Foil")"), "`Foil` is not one of C-FINISH's three words");
  // A null in the list is read as an empty word, hence the empty quotes in the message.
  EXPECT_EQ(ReaderErrorOf<DecklistDocument>(R"({"mainFinishes":[null]})"),
            "`` is not one of C-FINISH's three words");
  EXPECT_FALSE(Decodes<Finish>("1"));
  // An undeclared finish is written as nonfoil, where other enumerations write their number.
  EXPECT_EQ(ProtocolJson::Encode(Finish{9}), R"("nonfoil")");
}

TEST(ProtocolJson, ACardAsAKeyIsADecimalNumber) {
  const auto withKey = [](std::string_view key) {
    return CountersWithAttacks(fmt::format(R"({{"{}":2}})", key));
  };
  // All four spellings mean card 42: surrounding spaces, a plus sign and leading zeros are
  // accepted, and 042 is not read as octal.
  for (const auto* key : {"42", " 42 ", "+42", "042"}) {
    const auto attacks = Decode<CountersView>(withKey(key)).AttacksDeclaredThisTurn;
    EXPECT_THAT(attacks.Find({42}), testing::Pointee(2)) << key;
    EXPECT_EQ(attacks.Find({4}), nullptr);
  }
  for (const auto* key : {"4.2", "0x2A", "", "2147483648"}) {
    EXPECT_FALSE(Decodes<CountersView>(withKey(key))) << key;
  }
}

// A null id and an empty one print alike but are unequal, and null must be written back as null.
TEST(ProtocolJson, ANullPrintingIdStaysNull) {
  const auto quest = Decode<QuestView>(R"({"definitionId":null,"progress":[]})");
  EXPECT_EQ(Print(quest.DefinitionId), "");
  EXPECT_NE(quest.DefinitionId, CardDefinitionId{""});
  EXPECT_EQ(ProtocolJson::Encode(quest), R"({"definitionId":null,"progress":[]})");
  EXPECT_FALSE(Decodes<CardDefinitionId>("7"));
}

TEST(ProtocolJson, EscapesWhatIsNotPlainAscii) {
  EXPECT_EQ(ProtocolJson::Encode(SeatRank{.Tier = "<é&'\n"}),
            R"({"tier":"\u003C\u00E9\u0026\u0027\n","division":0})");
}

}  // namespace
}  // namespace quennath::wire
