/*
 * Pins how the wire value types behave apart from their JSON form: printing, equality and hashing,
 * unions, lists, enumerations and the printing index. A union holds one kind or none, and the
 * tests go through both states, including the one left by a move. Printing and equality take in
 * the kind as well as the members, while lists and maps compare by identity and not by content.
 * Values that a peer could send but that are not declared must still print, and must throw before
 * they are used as a seat index.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/errors.h"
#include "wire/printing_index.h"
#include "wire/protocol_json.h"
#include "wire/server_messages.h"
#include "wire/session_messages.h"

namespace quennath::wire {
namespace {

using enum PlayerId;

TEST(Printing, ShowsTheKindAndItsMembers) {
  // An unset optional prints as nothing, which leaves the two spaces after Running =. An
  // undeclared seat prints its number, text is not escaped, and a list shows its type instead of
  // its elements. Width applies to the finished name, so the seven letters of NonFoil get one
  // space in front to fill eight.
  const std::pair<std::string, std::string> cases[] = {
      {Print(GameResult::Ongoing{}), "Ongoing { }"},
      {Print(GameResult(GameResult::Won{One})), "Won { Player = One }"},
      {Print(UnitRef(UnitRef::OfCard{{42}})), "OfCard { Card = 42 }"},
      {Print(DuelClock{.PlayerOneMillis = -1, .PlayerTwoMillis = 2}),
       "DuelClock { PlayerOneMillis = -1, PlayerTwoMillis = 2, Running =  }"},
      {Print(SessionResponse::Acting{.Revision = 3, .ToAct = Two, .Result = GameResult::Draw{}}),
       "Acting { Revision = 3, ToAct = Two, Result = Draw { } }"},
      {Print(DuelAction::ChooseTurnOrder{.Player = PlayerId{7}, .GoFirst = true}),
       "ChooseTurnOrder { Player = 7, GoFirst = True }"},
      {Print(QuestView{.DefinitionId = {"Q \"1\""}, .Progress = {5}}),
       "QuestView { DefinitionId = Q \"1\", Progress = List<int> }"},
      {Print(OfferedOption::Flip{{.Card = {12}}, 2}), "Flip { Card = 12, Worth = 2 }"},
      {Print(EventView::Disclosed{}), "Disclosed { Event =  }"},
      {fmt::format("{:>8}|{}", Finish::NonFoil, CardInstanceId{4}), " NonFoil|4"},
      {testing::PrintToString(ZoneRef(ZoneRef::Arena{})), "Arena { }"},
  };
  for (const auto& [printed, expected] : cases) EXPECT_EQ(printed, expected);
}

TEST(Printing, NeverShowsASeatTicket) {
  // Prints the envelope and not the request, so the ticket has to stay hidden when an outer type
  // prints it as a nested member.
  const ServerEnvelope envelope{.Request = ServerRequest::RedeemSeat{.Ticket = "sesame"}};
  EXPECT_THAT(Print(envelope), testing::HasSubstr("RedeemSeat { Ticket = (secret), Decklist"));
  EXPECT_THAT(Print(envelope), testing::Not(testing::HasSubstr("sesame")));
}

TEST(Equality, TakesTheKindAndEveryMember) {
  const ZoneRef hand = ZoneRef::Hand{One};
  EXPECT_EQ(hand, ZoneRef::Hand{One});
  EXPECT_EQ(ZoneRef::Hand{One}, hand);
  EXPECT_EQ(Hash(hand), Hash(ZoneRef::Hand{One}));
  // Each value differs from hand in one respect: the kind with the same player, the player with
  // the same kind, and no kind at all, which is what {} makes here.
  for (const ZoneRef& other : {ZoneRef(ZoneRef::Army{One}), ZoneRef(ZoneRef::Hand{Two}), {}}) {
    EXPECT_NE(hand, other);
    EXPECT_NE(other, hand);
    // Hashes may collide in general. This holds for the chosen values and shows that both the kind
    // and the member enter the hash.
    EXPECT_NE(Hash(hand), Hash(other));
  }
  EXPECT_EQ(ZoneRef(), ZoneRef());
  EXPECT_NE(PendingTrigger{.Negated = true}, PendingTrigger{});
  // Component tells unset from zero, so a 0 must not compare equal to a trigger that has none.
  EXPECT_NE(PendingTrigger{.Component = 0}, PendingTrigger{});
  EXPECT_NE(PendingTrigger{.Component = 0}, PendingTrigger{.Component = 1});
  EXPECT_NE(PendingTrigger{.CardName = "stag"}, PendingTrigger{.CardName = "Stag"});
}

TEST(Equality, ComparesListsAndMapsByIdentity) {
  const auto* text = R"({"printings":[],"keywords":[]})";
  const auto catalogue = ProtocolJson::Decode<CardCatalogue>(text);
  // The copy keeps the identity of the original's lists and so stays equal. Decoding the same text
  // again makes new lists, and the result is unequal even though all of them are empty.
  const CardCatalogue copy = catalogue;
  EXPECT_EQ(catalogue, copy);
  EXPECT_EQ(Hash(catalogue), Hash(copy));
  EXPECT_NE(catalogue, ProtocolJson::Decode<CardCatalogue>(text));

  // Each call builds a fresh map of card 7 to one attack, so two calls give equal content with
  // different identity.
  const auto makeCounters = [] { return CountersView{.AttacksDeclaredThisTurn = {{{7}, 1}}}; };
  const CountersView counters = makeCounters();
  EXPECT_EQ(counters, CountersView(counters));
  EXPECT_NE(counters, makeCounters());
}

TEST(Union, AnswersForItsOwnKindAlone) {
  // A mismatch is answered in three ways: Is gives false, As gives a null pointer, and Get throws.
  const DuelAction action = DuelAction::Block{.Player = Two, .Blocker = {7}};
  EXPECT_EQ(action.Kind(), DuelAction::Tag::Block);
  EXPECT_EQ(action.KindName(), "Block");
  EXPECT_EQ(action.Player(), Two);
  EXPECT_EQ(action.Get<DuelAction::Block>().Blocker, CardInstanceId{7});
  // Is accepts several kinds and holds if one matches. The extra parentheses keep the macro from
  // splitting its argument at the comma between them.
  EXPECT_TRUE((action.Is<DuelAction::Pass, DuelAction::Block>()));
  EXPECT_EQ(action.As<DuelAction::Equip>(), nullptr);
  EXPECT_THROW(action.Get<DuelAction::Equip>(), InvalidOperationError);
}

TEST(Union, OfNoKindIsSafeToUse) {
  DuelAction movedFrom = DuelAction::EndPhase{};
  // Constructing kept is what performs the move, since std::move alone would change nothing. The
  // source is read afterwards on purpose: it must have lost its kind and behave like a default
  // DuelAction.
  const DuelAction kept = std::move(movedFrom);
  for (const DuelAction& action : {DuelAction(), movedFrom}) {
    EXPECT_FALSE(action);
    EXPECT_EQ(action.Kind(), DuelAction::Tag::None);
    EXPECT_EQ(action.KindName(), "");
    EXPECT_FALSE(action.Is<DuelAction::EndPhase>());
    // Player() reads a member of the current kind, so without one it throws instead of returning
    // some default seat.
    EXPECT_THROW(action.Player(), InvalidOperationError);
    EXPECT_THROW(action.Get<DuelAction::EndPhase>(), InvalidOperationError);
  }
}

TEST(Union, AFlipIsANamedCardButNeverEqualsOne) {
  // The inner braces fill the NamedCard part of the Flip, and the 2 after them is its Worth.
  const OfferedOption flip = OfferedOption::Flip{{.Card = {12}}, 2};
  const OfferedOption named = OfferedOption::NamedCard{.Card = {12}};
  // A flip can be read as the named card it extends, but not the other way round. Equality still
  // goes by the exact kind, so the same card 12 on both sides is not enough.
  EXPECT_EQ(flip.Get<OfferedOption::NamedCard>().Card, CardInstanceId{12});
  EXPECT_EQ(flip.Kind(), OfferedOption::Tag::Flip);
  EXPECT_FALSE(named.Is<OfferedOption::Flip>());
  EXPECT_NE(flip, named);
}

TEST(List, ChecksEveryIndex) {
  const List<int> numbers = std::vector{4, 5};
  EXPECT_EQ(numbers.back(), 5);
  EXPECT_TRUE(numbers.Contains(4));
  EXPECT_FALSE(numbers.Contains(6));
  // Index 2 is the first one past a list of two. On an empty list front and back throw as well,
  // where those of std::vector would be undefined.
  EXPECT_THROW(numbers[2], ArgumentOutOfRangeError);
  EXPECT_THROW(List<int>().front(), ArgumentOutOfRangeError);
  EXPECT_THROW(List<int>().back(), ArgumentOutOfRangeError);
}

TEST(Enumerations, AreSafeForAnyNumber) {
  // The strays lie just outside the declared values 0 and 1, one on each side, so both bounds are
  // tested.
  for (const PlayerId stray : {PlayerId{-1}, PlayerId{2}}) {
    EXPECT_FALSE(IsDeclared(stray));
    EXPECT_THROW(SeatIndex(stray), ArgumentOutOfRangeError);
  }
  EXPECT_EQ(Name(PlayerId{-1}), "-1");
  EXPECT_EQ(SeatIndex(Two), 1u);
  EXPECT_EQ(Other(One), Two);
  EXPECT_EQ(Other(Two), One);
  EXPECT_EQ(ParseName<Zone>("Deck"), Zone::Deck);
  // ParseName wants the exact case, unlike the JSON reader, which takes a name in any case.
  EXPECT_EQ(ParseName<Zone>("deck"), std::nullopt);
}

// Joins the declared values with spaces in the order ValuesOf gives them, so one string comparison
// checks names, order and completeness together.
template <class E>
std::string Names() {
  return fmt::format("{}", fmt::join(ValuesOf<E>(), " "));
}

// A peer may send a member's number instead of its name, so the order is part of the protocol.
TEST(Enumerations, KeepTheirNamesAndNumbers) {
  // A member added, dropped, renamed or moved makes its row fail. A name put ahead of Selection,
  // for example, would change what a stage of 0 means to a peer that sends numbers.
  const std::pair<std::string, std::string> cases[] = {
      {Names<AbilityFlag>(),
       "CantBlock MustBlock ExtraAttackPerTurn CantDamagePlayers Immortal Overrun Cleave Overheal "
       "Lifesteal Fragile Gilding HalfDamageToPlayers ChoosesItsBlocker MustAttack "
       "KilledAtEndOfTurn CantAttack Negated"},
      {Names<ArrivalRoute>(), "Played Recruited Resurrected Other"},
      {Names<BattleMoment>(), "AfterDamage"},
      {Names<BattleStep>(), "Blocking Equipping Resolving"},
      {Names<CardKind>(), "Creature Spell Trap Equipment Arena LegendaryCreature Wish"},
      {Names<CoinFace>(), "Heads Tails"},
      {Names<ComparisonOp>(), "LessThan AtMost EqualTo AtLeast GreaterThan"},
      {Names<DamageType>(), "Battle Spell Wish Creature Status Trap Arena"},
      {Names<DeathCauseKind>(),
       "CombatDamage CardDamage KillEffect PassiveEffect StatusTick SuppressedKill Sacrifice "
       "MaxHpReduction ReturnedWithNoSlot"},
      {Names<DuelResult>(), "Win Lose"},
      {Names<Finish>(), "NonFoil Foil Signature"},
      {Names<FlipDirection>(), "FaceUp FaceDown"},
      {Names<HpChangeCause>(), "Damage Paid Healing"},
      {Names<LikenessOf>(), "TriggerSubject PreviouslyMoved"},
      {Names<PileKeyword>(),
       "Search Recruit Resurrect Recycle Bounce Spin Steal FreeEquip Refund Dump PlayLegend Swap"},
      {Names<PlayerId>(), "One Two"},
      {Names<PlayerRef>(), "Controller Opponent Owner"},
      {Names<PromptSort>(),
       "Settled Window OptionalStep ZoneMove DeckLook BranchChoice Interruption Turn Combat Refund "
       "StealReturn DiscardChoice PassOn HandPlay HandSetPlay"},
      {Names<ProtocolRule>(),
       "VersionMismatch StaleRequest NoSuchAction NoSuchOption AnswersNothing NotOneAnswer "
       "NoSuchSet"},
      {Names<ReplayStaleness>(), "CardsChanged DoesNotReplay"},
      {Names<ResourceType>(), "Mana Fury Gold Sparks Universal"},
      {Names<Stage>(), "Selection Payment RequirementCost EffectChoice Placement"},
      {Names<Stat>(), "Atk Hp MaxHp"},
      {Names<StatusDamageType>(), "Ignite Poison Frostbite"},
      {Names<StatusName>(), "Ignite Golden Frozen Frostbite Poison"},
      {Names<Subtype>(), "Beast Warrior Elemental Machine Angel Demon Draconic Mage"},
      {Names<Trigger>(), "Entrance Passive Battle Active Curse Haunt Reveal Hand Wish Trap"},
      {Names<TurnPhase>(), "Setup Action Cleanup"},
      {Names<VariableName>(), "X Y Z"},
      {Names<WindowStep>(), "TurnPlayerTriggers OpposingPlayerTriggers QuickEffects"},
      {Names<Zone>(), "Hand Field Discard Deck Reserve"},
      {Names<ServerRule>(),
       "VersionMismatch NotYourSeat NotForSpectators NotSeated AlreadySeated AlreadyWatching "
       "AccountAlreadySeated CardSetMismatch DecklistRefused NoLegalDeck NoSuchMatch MatchFull "
       "SeatHeldForAnother SeatAbandoned MatchNotStarted MatchWedged MatchMoveLimitReached "
       "SeatingIsTicketed SeatingIsNotTicketed TicketRefused TicketAuthorityUnreachable "
       "NotTheCaller"},
  };
  for (const auto& [names, expected] : cases) EXPECT_EQ(names, expected);
}

TEST(DuelAction, StandsOnTheCardThatItIsAbout) {
  const PendingTrigger trigger{.Card = {7}};
  // The vector's element type is spelled out because the entries are different kinds, from which a
  // bare braced list could deduce no common type. The attack also names card 9 as its target, and
  // the answer must still be the attacker, 7. The last three reach the card through the trigger
  // they carry.
  for (const DuelAction& action : std::vector<DuelAction>{
           DuelAction::PlayCard{.Card = {7}},
           DuelAction::SetTrap{.Card = {7}},
           DuelAction::Attack{.Attacker = {7}, .Target = CardInstanceId{9}},
           DuelAction::Block{.Blocker = {7}},
           DuelAction::Equip{.Equipment = {7}},
           DuelAction::FireTrigger{.Trigger = trigger},
           DuelAction::DeclineTrigger{.Trigger = trigger},
           DuelAction::UseQuickEffect{.Effect = trigger},
       }) {
    EXPECT_EQ(CardOf(action), CardInstanceId{7}) << action;
  }
  // Choosing hand plays involves a list of cards and no single one, so there is no card to stand
  // on.
  EXPECT_EQ(CardOf(DuelAction::ChooseHandPlays{.Cards = {{7}, {9}}}), std::nullopt);
}

TEST(PrintingIndex, FindsTheLaterOfTwoPrintingsByExactId) {
  // The catalogue is a temporary that is gone after this statement, so the index must keep hold of
  // what its later lookups return.
  const PrintingIndex index(CardCatalogue{
      .Printings = {{.Id = {"Q-1"}, .Name = "Early"}, {.Id = {"Q-1"}, .Name = "Late"}}});
  // Ends the test on a failed lookup, since the next line dereferences the same result.
  ASSERT_NE(index.Find({"Q-1"}), nullptr);
  EXPECT_EQ(index.Find({"Q-1"})->Name, "Late");
  EXPECT_EQ(index.Find({"q-1"}), nullptr);
}

}  // namespace
}  // namespace quennath::wire
