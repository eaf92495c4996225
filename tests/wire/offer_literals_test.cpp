/*
 * Pins the JSON of duel actions, the questions asked about them and the costs, amounts and filters
 * they contain to hand-written text. Functions pair a value with its text, and the tests splice
 * these pairs into larger ones, so Filter() for instance appears inside amounts, costs and target
 * choices. EveryMember checks each pair through ExpectLiteral; the EveryKind tests list the kinds
 * of one union each and fail if a kind has no entry. A new kind or member therefore needs its text
 * added here.
 */
#include <gtest/gtest.h>

#include "wire/actions.h"
#include "wire/effect_text.h"
#include "wire/literals.h"
#include "wire/pending.h"
#include "wire/questions.h"

namespace quennath::wire {
namespace {

using enum PlayerId;

Literal<ValueComparison> Comparison() {
  return {{.Comparison = ComparisonOp::AtMost, .Value = 3}, R"({"comparison":"AtMost","value":3})"};
}

Literal<Likeness> Like() {
  // One flag is true and the other false, so an encoder that wrote the same flag under both names
  // would be caught.
  return {{.Of = LikenessOf::PreviouslyMoved, .Name = true, .PrintedResourceValue = false},
          R"({"of":"PreviouslyMoved","name":true,"printedResourceValue":false})"};
}

// Five of the 24 members may be left out on reading, and the others are required even where their
// value is null, as damaged is here. Optional must agree with the list in EmptyFilter(), since
// both describe the same type.
Literal<TargetFilter> Filter() {
  // Subtypes is an empty list and must come out as [], not as the null that EmptyFilter() has for
  // an unset one; the two have to stay distinct after reading. In the same way Sacrificeable is
  // false here and null there.
  return {{.Kind = CardKind::Spell,
           .Kinds = List<CardKind>{CardKind::Trap},
           .Subtype = Subtype::Angel,
           .Subtypes = List<Subtype>{},
           .WithoutSubtypes = List<Subtype>{Subtype::Demon},
           .Controller = PlayerRef::Opponent,
           .NameEquals = "a",
           .NameContains = "b",
           .NameNotEquals = "c",
           .PrintedResourceValue = Comparison().Value,
           .ResourceType = ResourceType::Fury,
           .PrintedResourceType = ResourceType::Gold,
           .WithoutResourceType = ResourceType::Sparks,
           .RulesTextContains = "d",
           .HasStatus = StatusName::Poison,
           .FaceUp = true,
           .Sacrificeable = false,
           .AnyUnit = false,
           .Original = true,
           .Like = Like().Value,
           .IncludePlayers = true,
           .PrintedResourceValues = List<int>{1, 2},
           .ArrivedBy = ArrivalRoute::Recruited},
          R"({"kind":"Spell","kinds":["Trap"],"subtype":"Angel","subtypes":[],)"
          R"("withoutSubtypes":["Demon"],"controller":"Opponent","nameEquals":"a",)"
          R"("nameContains":"b","nameNotEquals":"c","printedResourceValue":)" +
              Comparison().Json +
              R"(,"resourceType":"Fury","printedResourceType":"Gold",)"
              R"("withoutResourceType":"Sparks","rulesTextContains":"d","hasStatus":"Poison",)"
              R"("faceUp":true,"sacrificeable":false,"damaged":null,"anyUnit":false,)"
              R"("original":true,"like":)" +
              Like().Json +
              R"(,"includePlayers":true,"printedResourceValues":[1,2],"arrivedBy":"Recruited"})",
          {"withoutSubtypes", "withoutResourceType", "includePlayers", "printedResourceValues",
           "arrivedBy"}};
}

// A filter with nothing set still writes all its members: anyUnit, original and includePlayers are
// false and the rest are null. Together with Filter() this gives most members both a filled and an
// unset text, and a changed default fails here.
Literal<TargetFilter> EmptyFilter() {
  return {{},
          R"({"kind":null,"kinds":null,"subtype":null,"subtypes":null,"withoutSubtypes":null,)"
          R"("controller":null,"nameEquals":null,"nameContains":null,"nameNotEquals":null,)"
          R"("printedResourceValue":null,"resourceType":null,"printedResourceType":null,)"
          R"("withoutResourceType":null,"rulesTextContains":null,"hasStatus":null,)"
          R"("faceUp":null,"sacrificeable":null,"damaged":null,"anyUnit":false,)"
          R"("original":false,"like":null,"includePlayers":false,"printedResourceValues":null,)"
          R"("arrivedBy":null})",
          {"withoutSubtypes", "withoutResourceType", "includePlayers", "printedResourceValues",
           "arrivedBy"}};
}

// The text has no type member, although ChosenWithFilter is declared inside TargetSpec. The spec
// of an offered target choice embeds this same text, so it goes without a type there as well.
Literal<TargetSpec::ChosenWithFilter> Targets() {
  return {{.Filter = Filter().Value, .Count = 2, .ExcludingSelf = true, .CountOf = VariableName::Y},
          R"({"filter":)" + Filter().Json + R"(,"count":2,"excludingSelf":true,"countOf":"Y"})"};
}

// The requirement itself is written without a type, but the costs in its list each carry one,
// since a reader must tell PayHp from DiscardCards. Their order in the list is part of the text.
Literal<Requirement::AlternativeCosts> Alternatives() {
  return {{.Alternatives = {Cost::PayHp{2}, Cost::DiscardCards{1}}},
          R"({"alternatives":[{"type":"PayHp","amount":2},{"type":"DiscardCards","count":1}]})"};
}

// TakeOptionalStep embeds these words, while DeclineOptionalStep leaves its words unset and writes
// null, so the DuelAction test covers both forms.
Literal<OptionalWords> Words() {
  return {{.Ask = "Draw?", .Take = "Yes", .Decline = "No"},
          R"({"ask":"Draw?","take":"Yes","decline":"No"})"};
}

// Only negated may be left out. Three kinds of DuelAction embed this trigger, under trigger or
// effect, and needn't name negated as optional, because ExpectLiteral removes just the members of
// the action itself.
Literal<PendingTrigger> Waiting() {
  return {{.Controller = Two,
           .Card = {7},
           .CardName = "Stag",
           .EffectId = 2,
           .Trigger = Trigger::Haunt,
           .Mandatory = false,
           .Component = 1,
           .DeathCause = DeathCauseKind::Sacrifice,
           .Negated = true},
          R"({"controller":"Two","card":7,"cardName":"Stag","effectId":2,"trigger":"Haunt",)"
          R"("mandatory":false,"component":1,"deathCause":"Sacrifice","negated":true})",
          {"negated"}};
}

// Both asks and the entries of options are unions, so each is an object with its own type:
// AskArmySlot for the question and OfferedCount for the option with value 4.
Literal<OfferedQuestion> Question() {
  return {{.Stage = Stage::Placement,
           .Asks = Asking::ArmySlot{},
           .Options = {OfferedOption::Counted{4}}},
          R"({"stage":"Placement","asks":{"type":"AskArmySlot"},)"
          R"("options":[{"type":"OfferedCount","value":4}]})"};
}

// The parts come before what contains them: Comparison() and Like() run ahead of Filter(), and
// Filter() ahead of Targets(). If a part's text is wrong, the earliest failure names that part.
TEST(EveryMember, OfWhatAnOfferCarries) {
  ExpectLiteral(Comparison());
  ExpectLiteral(Like());
  ExpectLiteral(Filter());
  ExpectLiteral(EmptyFilter());
  ExpectLiteral(Targets());
  ExpectLiteral(Alternatives());
  ExpectLiteral(Words());
  ExpectLiteral(Waiting());
  ExpectLiteral(Question());
}

TEST(EveryKind, Amount) {
  // Difference nests in itself: From is the difference of 5 and 1, and Minus is 2. The text must
  // keep that shape, with the inner from and minus closed before the outer minus begins. All three
  // numbers differ, so swapped sides or a changed nesting would show.
  ExpectEveryKind<Amount>({
      {Amount::Literal{.Value = 3}, R"({"type":"Literal","value":3})"},
      {Amount::Variable{.Name = VariableName::Z}, R"({"type":"Variable","name":"Z"})"},
      {Amount::CardCount{
           .Zone = Zone::Discard, .Owner = PlayerRef::Owner, .Filter = Filter().Value},
       R"({"type":"CardCount","zone":"Discard","owner":"Owner","filter":)" + Filter().Json + "}"},
      {Amount::Difference{.From = Amount::Difference{Amount::Literal{5}, Amount::Literal{1}},
                          .Minus = Amount::Literal{2}},
       R"({"type":"Difference","from":{"type":"Difference","from":{"type":"Literal",)"
       R"("value":5},"minus":{"type":"Literal","value":1}},"minus":{"type":"Literal",)"
       R"("value":2}})"},
      {Amount::ChosenUnitStat{.Stat = Stat::MaxHp}, R"({"type":"ChosenUnitStat","stat":"MaxHp"})"},
  });
}

// An amount has two forms here: PayHp writes a plain number, while PayResources writes an object
// of the Amount union, so 3 becomes {"type":"Literal","value":3}. Changing one member to the other
// form breaks its text. The zones of ExileFromEach keep the order given, Hand before Field.
TEST(EveryKind, Cost) {
  ExpectEveryKind<Cost>({
      {Cost::SacrificeCreatures{.Count = 2, .Filter = Filter().Value, .All = true},
       R"({"type":"SacrificeCreatures","count":2,"filter":)" + Filter().Json + R"(,"all":true})"},
      {Cost::DiscardCards{.Count = 2}, R"({"type":"DiscardCards","count":2})"},
      {Cost::ExileFromDiscard{.Count = 2, .Filter = Filter().Value},
       R"({"type":"ExileFromDiscard","count":2,"filter":)" + Filter().Json + "}"},
      {Cost::PayHp{.Amount = 3}, R"({"type":"PayHp","amount":3})"},
      {Cost::PayResources{.Resource = ResourceType::Gold, .Amount = Amount::Literal{3}},
       R"({"type":"PayResources","resource":"Gold","amount":{"type":"Literal","value":3}})"},
      {Cost::ExileFromEach{.Filter = Filter().Value, .Zones = {Zone::Hand, Zone::Field}},
       R"({"type":"ExileFromEach","filter":)" + Filter().Json + R"(,"zones":["Hand","Field"]})"},
  });
}

// The entry of an Effect is a nested object without a type of its own; its targets are unset and
// give an empty list. The types in the text are longer than the C++ names, as with Effect and
// PendingEffectAction.
TEST(EveryKind, PendingAction) {
  ExpectEveryKind<PendingAction>({
      {PendingAction::Effect{.Entry = {.Card = {7}, .EffectId = 2}},
       R"({"type":"PendingEffectAction","entry":{"card":7,"effectId":2,"targets":[]}})"},
      {PendingAction::Attack{.Attacker = {7}}, R"({"type":"PendingAttack","attacker":7})"},
      {PendingAction::Play{.Card = {7}}, R"({"type":"PendingPlay","card":7})"},
  });
}

// Constrains is set to true in both entries, which differs from its default: the PayloadChoice
// entry of the Asking test leaves it unset and gets false. It must be present on reading all the
// same.
TEST(EveryKind, OfferedChoice) {
  ExpectEveryKind<OfferedChoice>({
      {OfferedChoice::Target{.Constrains = true, .Spec = Targets().Value, .From = Zone::Field},
       R"({"type":"OfferedTargetChoice","constrains":true,"spec":)" + Targets().Json +
           R"(,"from":"Field"})"},
      {OfferedChoice::DiscardedCard{.Constrains = true, .Player = Two},
       R"({"type":"OfferedDiscardChoice","constrains":true,"player":"Two"})"},
  });
}

// Many of these actions carry just a player, so the type is all that tells them apart, and a wrong
// name would turn one action into another. An action that gains a member needs it in its text
// here, and in Optional if it may be left out.
TEST(EveryKind, DuelAction) {
  // The card lists run 9, 7, so an encoder or reader that sorted them would fail; for
  // ReorderRevealedCards the order is what the action conveys. Attack leaves its target unset and
  // writes null, which is still required, whereas upTo of DeclineFoundCard may be left out.
  ExpectEveryKind<DuelAction>({
      {DuelAction::EndPhase{.Player = Two}, R"({"type":"EndPhase","player":"Two"})"},
      {DuelAction::Pass{.Player = Two}, R"({"type":"Pass","player":"Two"})"},
      {DuelAction::PlayCard{.Player = Two, .Card = {7}},
       R"({"type":"PlayCard","player":"Two","card":7})"},
      {DuelAction::Attack{.Player = Two, .Attacker = {7}},
       R"({"type":"Attack","player":"Two","attacker":7,"target":null})"},
      {DuelAction::FireTrigger{.Player = Two, .Trigger = Waiting().Value},
       R"({"type":"FireTrigger","player":"Two","trigger":)" + Waiting().Json + "}"},
      {DuelAction::DeclineTrigger{.Player = Two, .Trigger = Waiting().Value},
       R"({"type":"DeclineTrigger","player":"Two","trigger":)" + Waiting().Json + "}"},
      {DuelAction::UseQuickEffect{.Player = Two, .Effect = Waiting().Value},
       R"({"type":"UseQuickEffect","player":"Two","effect":)" + Waiting().Json + "}"},
      {DuelAction::TakeOptionalStep{.Player = Two, .Words = Words().Value},
       R"({"type":"TakeOptionalStep","player":"Two","words":)" + Words().Json + "}"},
      {DuelAction::DeclineOptionalStep{.Player = Two},
       R"({"type":"DeclineOptionalStep","player":"Two","words":null})"},
      {DuelAction::DeclineFoundCard{.Player = Two, .UpTo = true},
       R"({"type":"DeclineFoundCard","player":"Two","upTo":true})",
       {"upTo"}},
      {DuelAction::ReorderRevealedCards{.Player = Two, .Revealed = {{9}, {7}}},
       R"({"type":"ReorderRevealedCards","player":"Two","revealed":[9,7]})"},
      {DuelAction::PickCardsInOrder{.Player = Two, .Revealed = {{9}, {7}}, .Picks = 1},
       R"({"type":"PickCardsInOrder","player":"Two","revealed":[9,7],"picks":1})"},
      {DuelAction::ChooseBranch{.Player = Two, .Branch = 1, .Words = "Draw."},
       R"({"type":"ChooseBranch","player":"Two","branch":1,"words":"Draw."})"},
      {DuelAction::ChooseHandPlays{.Player = Two, .Cards = {{9}, {7}}},
       R"({"type":"ChooseHandPlays","player":"Two","cards":[9,7]})"},
      {DuelAction::ChooseTurnOrder{.Player = Two, .GoFirst = true},
       R"({"type":"ChooseTurnOrder","player":"Two","goFirst":true})"},
      {DuelAction::SetTrap{.Player = Two, .Card = {7}},
       R"({"type":"SetTrap","player":"Two","card":7})"},
      {DuelAction::Block{.Player = Two, .Blocker = {7}},
       R"({"type":"Block","player":"Two","blocker":7})"},
      {DuelAction::Equip{.Player = Two, .Equipment = {7}},
       R"({"type":"Equip","player":"Two","equipment":7})"},
      {DuelAction::TakeFoundCard{.Player = Two}, R"({"type":"TakeFoundCard","player":"Two"})"},
      {DuelAction::TakeScriedCard{.Player = Two}, R"({"type":"TakeScriedCard","player":"Two"})"},
      {DuelAction::Interrupt{.Player = Two}, R"({"type":"Interrupt","player":"Two"})"},
      {DuelAction::ChooseDiscard{.Player = Two}, R"({"type":"ChooseDiscard","player":"Two"})"},
      {DuelAction::ChoosePassOn{.Player = Two}, R"({"type":"ChoosePassOn","player":"Two"})"},
      {DuelAction::ChooseRefund{.Player = Two}, R"({"type":"ChooseRefund","player":"Two"})"},
      {DuelAction::ReturnStolenCreature{.Player = Two},
       R"({"type":"ReturnStolenCreature","player":"Two"})"},
      {DuelAction::MulliganHand{.Player = Two}, R"({"type":"MulliganHand","player":"Two"})"},
      {DuelAction::KeepHand{.Player = Two}, R"({"type":"KeepHand","player":"Two"})"},
      {DuelAction::DrawCompensation{.Player = Two},
       R"({"type":"DrawCompensation","player":"Two"})"},
      {DuelAction::FinishSettingTraps{.Player = Two},
       R"({"type":"FinishSettingTraps","player":"Two"})"},
      {DuelAction::LetAttackThrough{.Player = Two},
       R"({"type":"LetAttackThrough","player":"Two"})"},
      {DuelAction::FinishEquipping{.Player = Two}, R"({"type":"FinishEquipping","player":"Two"})"},
      {DuelAction::Concede{.Player = Two}, R"({"type":"Concede","player":"Two"})"},
  });
}

// The types in the text begin with Ask, which the C++ names don't. Many kinds have no members, so
// their entries check the type alone; the others show how a choice, a requirement or a cost is
// nested under its own member name.
TEST(EveryKind, Asking) {
  ExpectEveryKind<Asking>({
      {Asking::PayloadChoice{.Slot = OfferedChoice::DiscardedCard{.Player = Two}},
       R"({"type":"AskPayloadChoice","slot":{"type":"OfferedDiscardChoice",)"
       R"("constrains":false,"player":"Two"}})"},
      {Asking::ResourcePayment{.Resource = ResourceType::Fury, .Owed = 3},
       R"({"type":"AskResourcePayment","resource":"Fury","owed":3})"},
      {Asking::CostArm{.Requirement = Alternatives().Value},
       R"({"type":"AskCostArm","requirement":)" + Alternatives().Json + "}"},
      {Asking::VariableValue{.Variable = VariableName::Y},
       R"({"type":"AskVariableValue","variable":"Y"})"},
      {Asking::CostCard{.Cost = Cost::DiscardCards{1}},
       R"({"type":"AskCostCard","cost":{"type":"DiscardCards","count":1}})"},
      {Asking::PickedCard{.Position = 1, .Of = 3},
       R"({"type":"AskPickedCard","position":1,"of":3})"},
      {Asking::RefundedCard{.Count = 2}, R"({"type":"AskRefundedCard","count":2})"},
      {Asking::PaymentSubstitution{}, R"({"type":"AskPaymentSubstitution"})"},
      {Asking::ArmySlot{}, R"({"type":"AskArmySlot"})"},
      {Asking::EquipmentWearer{}, R"({"type":"AskEquipmentWearer"})"},
      {Asking::TrapZone{}, R"({"type":"AskTrapZone"})"},
      {Asking::FoundCard{}, R"({"type":"AskFoundCard"})"},
      {Asking::RevealedCard{}, R"({"type":"AskRevealedCard"})"},
      {Asking::InterruptedAction{}, R"({"type":"AskInterruptedAction"})"},
      {Asking::RedirectedTarget{}, R"({"type":"AskRedirectedTarget"})"},
      {Asking::Substitute{}, R"({"type":"AskSubstitute"})"},
      {Asking::CompensationDraws{}, R"({"type":"AskCompensationDraws"})"},
  });
}

// NamedCard and Flip both write a card, so a reader needs the type to tell them apart. In C++ the
// card of Flip sits in an inner brace with the 2 beside it, yet the text is flat: card 12 and
// worth 2 are members of the same object.
TEST(EveryKind, OfferedOption) {
  ExpectEveryKind<OfferedOption>({
      {OfferedOption::NamedCard{.Card = {12}}, R"({"type":"OfferedCard","card":12})"},
      {OfferedOption::NamedPlayer{.Player = Two}, R"({"type":"OfferedPlayer","player":"Two"})"},
      {OfferedOption::NamedPosition{.Position = 1}, R"({"type":"OfferedPosition","position":1})"},
      {OfferedOption::NamedAction{.Action = PendingAction::Play{{7}}},
       R"({"type":"OfferedPendingAction","action":{"type":"PendingPlay","card":7}})"},
      {OfferedOption::Counted{.Value = 4}, R"({"type":"OfferedCount","value":4})"},
      {OfferedOption::Flip{{.Card = {12}}, 2}, R"({"type":"OfferedFlip","card":12,"worth":2})"},
  });
}

}  // namespace
}  // namespace quennath::wire
