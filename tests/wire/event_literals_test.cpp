/*
 * Sets values of the wire types beside their JSON, written out by hand, and passes the pairs to
 * ExpectEveryKind for a union or ExpectLiteral for a record. The types build on each other: zones,
 * units, results and stack entries come first, then appear inside DisclosedEvent, which in turn
 * appears inside EventView. A change to the form of an inner type therefore touches the literals
 * of the outer ones as well. The texts are compact, with the type tag first and the members after
 * it.
 */
#include <gtest/gtest.h>

#include "wire/disclosed_events.h"
#include "wire/duel_basics.h"
#include "wire/events.h"
#include "wire/literals.h"

namespace quennath::wire {
namespace {

using enum PlayerId;

// Nine of the zones belong to a player and name that player. Arena belongs to nobody, so its tag
// stands alone, and AttachedTo is found through a creature instead. A new zone needs a pair here
// with whatever identifies it.
TEST(EveryKind, ZoneRef) {
  // The ids 7 and One show two ways of writing: an instance id is a wrapper in C++, hence the
  // braces, but a bare number in JSON, while a player is written by name. Both player names occur,
  // One in Hand and Two in the rest.
  ExpectEveryKind<ZoneRef>({
      {ZoneRef::Hand{.Player = One}, R"({"type":"Hand","player":"One"})"},
      {ZoneRef::Army{.Player = Two}, R"({"type":"Army","player":"Two"})"},
      {ZoneRef::TrapZone{.Player = Two}, R"({"type":"TrapZone","player":"Two"})"},
      {ZoneRef::Legend{.Player = Two}, R"({"type":"Legend","player":"Two"})"},
      {ZoneRef::Discard{.Player = Two}, R"({"type":"Discard","player":"Two"})"},
      {ZoneRef::Exile{.Player = Two}, R"({"type":"Exile","player":"Two"})"},
      {ZoneRef::Reserve{.Player = Two}, R"({"type":"Reserve","player":"Two"})"},
      {ZoneRef::MainDeck{.Player = Two}, R"({"type":"MainDeck","player":"Two"})"},
      {ZoneRef::NexusDeck{.Player = Two}, R"({"type":"NexusDeck","player":"Two"})"},
      {ZoneRef::Arena{}, R"({"type":"Arena"})"},
      {ZoneRef::AttachedTo{.Creature = {7}}, R"({"type":"AttachedTo","creature":7})"},
  });
}

// The tags differ from the C++ names here: OfCard is written as "CardUnit" and OfPlayer as
// "PlayerUnit". Renaming a case in C++ must leave the tag alone, because the tag is what the other
// side of the wire sees.
TEST(EveryKind, UnitRef) {
  // The number 7 stands under "card" and the name Two under "player", so the member name differs
  // between the cases along with the tag.
  ExpectEveryKind<UnitRef>({
      {UnitRef::OfCard{.Card = {7}}, R"({"type":"CardUnit","card":7})"},
      {UnitRef::OfPlayer{.Player = Two}, R"({"type":"PlayerUnit","player":"Two"})"},
  });
}

// Ongoing and Draw have no members and are still objects with a tag, not bare strings or null.
// Only Won names a player.
TEST(EveryKind, GameResult) {
  ExpectEveryKind<GameResult>({
      {GameResult::Ongoing{}, R"({"type":"Ongoing"})"},
      {GameResult::Won{.Player = Two}, R"({"type":"Won","player":"Two"})"},
      {GameResult::Draw{}, R"({"type":"Draw"})"},
  });
}

// A union with a single case carries its type tag all the same, so the JSON has the same shape as
// that of a union with many.
TEST(EveryKind, Resolvable) {
  // The target is a union inside a list and brings its own tag. In OfCard{{9}} the outer braces
  // make the case and the inner ones the id. The JSON is split over two raw strings that the
  // language joins with nothing between them, so a stray space at the seam would become part of
  // the text.
  ExpectEveryKind<Resolvable>({
      {Resolvable::PendingEffect{.Card = {7}, .EffectId = 2, .Targets = {UnitRef::OfCard{{9}}}},
       R"({"type":"PendingEffect","card":7,"effectId":2,"targets":[{"type":"CardUnit",)"
       R"("card":9}]})"},
  });
}

// Unset members do not vanish from these texts. The second CardMoved sets neither Position nor
// Cast and has "position":null and "cast":false, where the first has 3 and true. PlayerHpChanged
// likewise appears once with a source and damage types and once with three nulls. A list left
// unset is [] and not null, as the targets in StackPushed show. Anyone who adds a member to an
// event has to add it to the text too, in its declared place.
TEST(EveryKind, DisclosedEvent) {
  // Two pairs, CardStood and PaymentSubstitutionGranted, have a third part: a list of member
  // names, spelled as in the JSON ("killerSide") and not as in C++ (KillerSide). They must follow
  // the JSON when a member is renamed. Among the plain values, the delta of PlayerHpChanged is
  // signed, -3 for damage and 3 for healing, and a definition id is a wrapper around a string that
  // is written as the bare string "Q-1". Enumerations such as FlipDirection and TurnPhase are
  // written by name, and events without members, such as StackPopped, are just a tag.
  ExpectEveryKind<DisclosedEvent>({
      {DisclosedEvent::CardMoved{.Card = {12},
                                 .From = ZoneRef::Hand{One},
                                 .To = ZoneRef::Army{One},
                                 .Position = 3,
                                 .Cast = true},
       R"({"type":"CardMoved","card":12,"from":{"type":"Hand","player":"One"},)"
       R"("to":{"type":"Army","player":"One"},"position":3,"cast":true})"},
      {DisclosedEvent::CardMoved{.Card = {12}, .From = ZoneRef::Arena{}, .To = ZoneRef::Exile{Two}},
       R"({"type":"CardMoved","card":12,"from":{"type":"Arena"},"to":{"type":"Exile",)"
       R"("player":"Two"},"position":null,"cast":false})"},
      {DisclosedEvent::Shuffled{.Zone = ZoneRef::MainDeck{Two}},
       R"({"type":"Shuffled","zone":{"type":"MainDeck","player":"Two"}})"},
      {DisclosedEvent::CardRevealed{.Card = {7}}, R"({"type":"CardRevealed","card":7})"},
      {DisclosedEvent::ReserveCardFlipped{
           .Card = {7}, .Direction = FlipDirection::FaceDown, .PaidFor = CardInstanceId{9}},
       R"({"type":"ReserveCardFlipped","card":7,"direction":"FaceDown","paidFor":9})"},
      {DisclosedEvent::TrapSet{.Card = {7}}, R"({"type":"TrapSet","card":7})"},
      {DisclosedEvent::EquipmentAttached{.Equipment = {7}, .Creature = {9}},
       R"({"type":"EquipmentAttached","equipment":7,"creature":9})"},
      {DisclosedEvent::CreatureSacrificed{.Card = {7}},
       R"({"type":"CreatureSacrificed","card":7})"},
      {DisclosedEvent::CreatureStolen{
           .Card = {7}, .Victim = One, .Thief = Two, .UntilEndOfTurn = true},
       R"({"type":"CreatureStolen","card":7,"victim":"One","thief":"Two",)"
       R"("untilEndOfTurn":true})"},
      {DisclosedEvent::DamageMarked{
           .Creature = {31}, .Amount = 2, .Source = {17}, .DamageType = DamageType::Battle},
       R"({"type":"DamageMarked","creature":31,"amount":2,"source":17,"damageType":"Battle",)"
       R"("statusType":null})"},
      {DisclosedEvent::DamageHealed{.Creature = {7}, .Amount = 2},
       R"({"type":"DamageHealed","creature":7,"amount":2})"},
      {DisclosedEvent::DamageSet{.Creature = {7}, .Damage = 2},
       R"({"type":"DamageSet","creature":7,"damage":2})"},
      {DisclosedEvent::StatusApplied{.Unit = UnitRef::OfCard{{7}},
                                     .Name = StatusName::Frozen,
                                     .Value = 2,
                                     .Source = {9},
                                     .Permanent = true},
       R"({"type":"StatusApplied","unit":{"type":"CardUnit","card":7},"name":"Frozen",)"
       R"("value":2,"source":9,"permanent":true})"},
      {DisclosedEvent::StatusAdjusted{.Unit = UnitRef::OfCard{{7}}, .Order = 1, .Value = 2},
       R"({"type":"StatusAdjusted","unit":{"type":"CardUnit","card":7},"order":1,"value":2})"},
      {DisclosedEvent::StatusRemoved{.Unit = UnitRef::OfCard{{7}}, .Order = 1},
       R"({"type":"StatusRemoved","unit":{"type":"CardUnit","card":7},"order":1})"},
      {DisclosedEvent::HeldPoisonRose{.Unit = UnitRef::OfCard{{7}}, .Rise = 2},
       R"({"type":"HeldPoisonRose","unit":{"type":"CardUnit","card":7},"rise":2})"},
      {DisclosedEvent::CardStood{.Card = {7},
                                 .Name = "Stag",
                                 .Subtypes = {Subtype::Beast, Subtype::Mage},
                                 .Controller = One,
                                 .Statuses = {StatusName::Golden},
                                 .KillerSide = Two,
                                 .KilledInBattle = true},
       R"({"type":"CardStood","card":7,"name":"Stag","subtypes":["Beast","Mage"],)"
       R"("controller":"One","statuses":["Golden"],"killerSide":"Two","killedInBattle":true})",
       {"killerSide", "killedInBattle"}},
      {DisclosedEvent::PlayerHpChanged{.Player = Two,
                                       .Delta = -3,
                                       .Cause = HpChangeCause::Damage,
                                       .Source = CardInstanceId{7},
                                       .DamageType = DamageType::Status,
                                       .StatusType = StatusDamageType::Poison},
       R"({"type":"PlayerHpChanged","player":"Two","delta":-3,"cause":"Damage","source":7,)"
       R"("damageType":"Status","statusType":"Poison"})"},
      {DisclosedEvent::PlayerHpChanged{.Player = Two, .Delta = 3, .Cause = HpChangeCause::Healing},
       R"({"type":"PlayerHpChanged","player":"Two","delta":3,"cause":"Healing",)"
       R"("source":null,"damageType":null,"statusType":null})"},
      {DisclosedEvent::PlayerHpSet{.Player = Two, .Hp = 5},
       R"({"type":"PlayerHpSet","player":"Two","hp":5})"},
      {DisclosedEvent::PlayerMaxHpSet{.Player = Two, .MaxHp = 25},
       R"({"type":"PlayerMaxHpSet","player":"Two","maxHp":25})"},
      {DisclosedEvent::DeckOutDamageDealt{.Player = Two},
       R"({"type":"DeckOutDamageDealt","player":"Two"})"},
      {DisclosedEvent::WishesUsedChanged{.Player = Two, .Value = 1},
       R"({"type":"WishesUsedChanged","player":"Two","value":1})"},
      {DisclosedEvent::AttacksDeclaredChanged{.Player = Two, .Creature = {7}, .Value = 1},
       R"({"type":"AttacksDeclaredChanged","player":"Two","creature":7,"value":1})"},
      {DisclosedEvent::CreatureBlocked{.Player = Two, .Blocker = {7}, .Attacker = {9}},
       R"({"type":"CreatureBlocked","player":"Two","blocker":7,"attacker":9})"},
      {DisclosedEvent::EffectUsageMarked{.Player = Two, .CardName = "Stag", .EffectId = 2},
       R"({"type":"EffectUsageMarked","player":"Two","cardName":"Stag","effectId":2})"},
      {DisclosedEvent::EffectUsageCleared{.Player = Two},
       R"({"type":"EffectUsageCleared","player":"Two"})"},
      {DisclosedEvent::PaymentSubstitutionGranted{
           .Player = Two, .HpPerIncrement = 2, .MaxIncrements = 3, .Henceforth = true},
       R"({"type":"PaymentSubstitutionGranted","player":"Two","hpPerIncrement":2,)"
       R"("maxIncrements":3,"henceforth":true})",
       {"henceforth"}},
      {DisclosedEvent::PaymentSubstitutionSpent{.Player = Two, .Order = 1},
       R"({"type":"PaymentSubstitutionSpent","player":"Two","order":1})"},
      {DisclosedEvent::PaymentSubstitutionsCleared{.Player = Two},
       R"({"type":"PaymentSubstitutionsCleared","player":"Two"})"},
      {DisclosedEvent::DuelResultDeclared{.Player = Two, .Result = DuelResult::Lose},
       R"({"type":"DuelResultDeclared","player":"Two","result":"Lose"})"},
      {DisclosedEvent::TurnEndDeclared{}, R"({"type":"TurnEndDeclared"})"},
      {DisclosedEvent::PhaseChanged{.Phase = TurnPhase::Cleanup},
       R"({"type":"PhaseChanged","phase":"Cleanup"})"},
      {DisclosedEvent::TurnAdvanced{.ActivePlayer = Two},
       R"({"type":"TurnAdvanced","activePlayer":"Two"})"},
      {DisclosedEvent::CoinFlipped{.Result = CoinFace::Tails},
       R"({"type":"CoinFlipped","result":"Tails"})"},
      {DisclosedEvent::StackPushed{.Entry = Resolvable::PendingEffect{.Card = {7}, .EffectId = 2},
                                   .Trigger = Trigger::Hand},
       R"({"type":"StackPushed","entry":{"type":"PendingEffect","card":7,"effectId":2,)"
       R"("targets":[]},"trigger":"Hand"})"},
      {DisclosedEvent::StackPopped{}, R"({"type":"StackPopped"})"},
      {DisclosedEvent::StackTargetSubstituted{.Entry = 1, .Target = 2, .To = UnitRef::OfCard{{7}}},
       R"({"type":"StackTargetSubstituted","entry":1,"target":2,"to":{"type":"CardUnit",)"
       R"("card":7}})"},
      {DisclosedEvent::StackEntryRemoved{.Entry = 1}, R"({"type":"StackEntryRemoved","entry":1})"},
      {DisclosedEvent::ActionCountered{.Card = {7}}, R"({"type":"ActionCountered","card":7})"},
      {DisclosedEvent::CardTargeted{.Card = {7}, .By = {9}, .EffectId = 2},
       R"({"type":"CardTargeted","card":7,"by":9,"effectId":2})"},
      {DisclosedEvent::WindowOpened{.Priority = Two},
       R"({"type":"WindowOpened","priority":"Two"})"},
      {DisclosedEvent::WindowPassed{}, R"({"type":"WindowPassed"})"},
      {DisclosedEvent::WindowClosed{}, R"({"type":"WindowClosed"})"},
      {DisclosedEvent::RestrictionFactRecorded{.Player = Two, .Fact = "wished"},
       R"({"type":"RestrictionFactRecorded","player":"Two","fact":"wished"})"},
      {DisclosedEvent::Conceded{.Player = Two}, R"({"type":"Conceded","player":"Two"})"},
      {DisclosedEvent::TimedOut{.Player = Two}, R"({"type":"TimedOut","player":"Two"})"},
      {DisclosedEvent::Abandoned{.Player = Two}, R"({"type":"Abandoned","player":"Two"})"},
      {DisclosedEvent::MulliganDecided{.Player = Two, .Mulligan = true},
       R"({"type":"MulliganDecided","player":"Two","mulligan":true})"},
      {DisclosedEvent::AttackLetThrough{.Player = Two},
       R"({"type":"AttackLetThrough","player":"Two"})"},
      {DisclosedEvent::BattleEnded{}, R"({"type":"BattleEnded"})"},
      {DisclosedEvent::TrapSettingFinished{.Player = Two},
       R"({"type":"TrapSettingFinished","player":"Two"})"},
      {DisclosedEvent::EquippingFinished{.Player = Two},
       R"({"type":"EquippingFinished","player":"Two"})"},
      {DisclosedEvent::RevealedCardsReordered{.Player = Two, .Cards = 3},
       R"({"type":"RevealedCardsReordered","player":"Two","cards":3})"},
      {DisclosedEvent::BranchChosen{.Player = Two, .Card = {7}, .EffectId = 2, .Branch = 1},
       R"({"type":"BranchChosen","player":"Two","card":7,"effectId":2,"branch":1,)"
       R"("words":null})"},
      {DisclosedEvent::GameEnded{.Result = GameResult::Won{Two}},
       R"({"type":"GameEnded","result":{"type":"Won","player":"Two"}})"},
      {DisclosedEvent::CurseFired{.Card = {7}}, R"({"type":"CurseFired","card":7})"},
      {DisclosedEvent::QuestStarted{
           .Player = Two, .Card = {7}, .DefinitionId = {"Q-1"}, .Objectives = 2},
       R"({"type":"QuestStarted","player":"Two","card":7,"definitionId":"Q-1",)"
       R"("objectives":2})"},
      {DisclosedEvent::QuestProgressed{.Player = Two, .Progress = {2, 0}},
       R"({"type":"QuestProgressed","player":"Two","progress":[2,0]})"},
      {DisclosedEvent::QuestCompleted{.Player = Two},
       R"({"type":"QuestCompleted","player":"Two"})"},
  });
}

// Keeps a grant and its JSON in one place, because three literals need them: the grant by itself
// and the two EventView cases that wrap one. The two halves have to change together. A new pair is
// built at each call, so no test can alter what another one gets.
Literal<GrantView> Grant() {
  // A grant that never expires is not written as null or left out: kNeverExpires goes out as the
  // ordinary number 2147483647, the largest signed 32-bit value. A reader that holds this member
  // in a narrower type would lose it.
  return {{.Name = "Rage",
           .Target = {7},
           .Controller = Two,
           .ExpiresAfterTurn = kNeverExpires,
           .EndsWithBattle = true},
          R"({"name":"Rage","target":7,"controller":"Two","expiresAfterTurn":2147483647,)"
          R"("endsWithBattle":true})"};
}

// GrantView is a record and not a union, so its JSON has no type tag and it goes through
// ExpectLiteral. When this test fails together with EventView's, look at the grant first.
TEST(EveryMember, OfAGrant) { ExpectLiteral(Grant()); }

// Disclosed wraps a whole DisclosedEvent under "event", so two tags appear, one inside the other.
// The hidden cases carry less than their open counterparts: HiddenCardMoved gives the two zones
// but no card, position or cast, and HiddenCardsLookedAt gives a count of 3 where
// ShownCardsLookedAt lists the cards 7 and 9. A member added to a hidden case is therefore
// something its receiver gets to see.
TEST(EveryKind, EventView) {
  // The two grant cases splice the shared JSON in after "grant": and close the outer object with a
  // separate "}", since the grant's own text ends with the brace of the inner one. ShownCardFound
  // leaves its card unset and still has "card":null, whereas HiddenCardFound has no such member at
  // all; that is how the two differ beyond their tags.
  ExpectEveryKind<EventView>({
      {EventView::Disclosed{.Event = DisclosedEvent::TrapSet{{7}}},
       R"({"type":"Disclosed","event":{"type":"TrapSet","card":7}})"},
      {EventView::HiddenCardMoved{.From = ZoneRef::MainDeck{Two}, .To = ZoneRef::Hand{Two}},
       R"({"type":"HiddenCardMoved","from":{"type":"MainDeck","player":"Two"},)"
       R"("to":{"type":"Hand","player":"Two"}})"},
      {EventView::HiddenTrapSet{}, R"({"type":"HiddenTrapSet"})"},
      {EventView::HiddenModifierGranted{}, R"({"type":"HiddenModifierGranted"})"},
      {EventView::HiddenModifierExpired{}, R"({"type":"HiddenModifierExpired"})"},
      {EventView::ShownModifierGranted{.Grant = Grant().Value},
       R"({"type":"ShownModifierGranted","grant":)" + Grant().Json + "}"},
      {EventView::ShownModifierExpired{.Grant = Grant().Value},
       R"({"type":"ShownModifierExpired","grant":)" + Grant().Json + "}"},
      {EventView::HiddenCardTargeted{.By = {9}, .EffectId = 2},
       R"({"type":"HiddenCardTargeted","by":9,"effectId":2})"},
      {EventView::ShownCardFound{.Player = Two, .Keyword = PileKeyword::Recruit},
       R"({"type":"ShownCardFound","player":"Two","keyword":"Recruit","card":null})"},
      {EventView::HiddenCardFound{.Player = Two, .Keyword = PileKeyword::Dump},
       R"({"type":"HiddenCardFound","player":"Two","keyword":"Dump"})"},
      {EventView::HiddenCardStood{}, R"({"type":"HiddenCardStood"})"},
      {EventView::HiddenCurseFired{}, R"({"type":"HiddenCurseFired"})"},
      {EventView::ShownCardsLookedAt{.Player = Two, .Cards = {{7}, {9}}},
       R"({"type":"ShownCardsLookedAt","player":"Two","cards":[7,9]})"},
      {EventView::HiddenCardsLookedAt{.Player = Two, .Count = 3},
       R"({"type":"HiddenCardsLookedAt","player":"Two","count":3})"},
  });
}

}  // namespace
}  // namespace quennath::wire
