/*
 * Carries out the offer that a seat picked. `TakeOffer` sends it to a handler, and the handlers
 * here follow one pattern: ask the questions, test `Conclude`, and only then pay and change the
 * table. A halted interview thus leaves the position as it was, and the same move can come again
 * with more answers. Answers are matched to questions by order alone, so moving a question changes
 * what a given list of answers means. Effects of cards end in `Push`, after their targets are
 * settled.
 */
#include "rules/game/moves.h"

#include <array>
#include <optional>
#include <string>

#include "rules/game/battle.h"
#include "rules/game/choices.h"
#include "rules/game/costs.h"
#include "rules/game/flow.h"
#include "rules/game/queries.h"
#include "rules/game/stack.h"
#include "rules/game/wire_forms.h"

namespace quennath::rules {
namespace {

using wire::Asking;
using wire::CardKind;
using wire::PlayerId;
using wire::Stage;

// Picks one unit for each filter, in the order of the effect's `Targets`, so a target's place
// tells which filter it answers. `One` needs at least one candidate even when halted; for plays
// and uses, `CanBeUsed` has made sure of that before the offer was listed.
void AskTargets(const State& state, Entry& entry, Interview& interview) {
  for (const Filter& filter : EffectOf(state, entry).Targets) {
    const wire::OfferedChoice::Target slot{
        .Spec = {.Filter = FilterOf(filter), .Count = 1, .ExcludingSelf = filter.ExcludingSelf},
        .From = wire::Zone::Field};
    entry.Targets.Add(interview.One(Stage::Selection, Asking::PayloadChoice{slot},
                                    UnitsAmong(state, filter, entry.Card, entry.Controller)));
  }
}

// Handles creatures, legendary creatures and arenas. Equipment and traps do not get here, since
// `HasRoomAndTime` turns them down and they have offers of their own.
void PlayPermanent(Table& table, CardId card, Interview& interview) {
  State& state = table.Position;
  const CardKind kind = state[card].Definition->Kind;
  const Charge charge = Charge::ToPlay(state, card);
  Bill bill = AskPrices(state, charge, interview);
  AskResources(state, charge, bill, interview);
  // Stays empty for a legendary creature, which takes no army slot and is asked no question about
  // its place.
  std::optional<int> slot;
  if (kind == CardKind::Creature) {
    slot = interview.One(Stage::Placement, Asking::ArmySlot{}, FreeArmySlots(state, charge.Payer));
  }
  if (!interview.Conclude()) return;
  Pay(table, charge, bill);
  if (kind == CardKind::Arena) {
    // There is one arena for both seats, so the old one must leave, whoever played it, before the
    // new one takes its place.
    if (state.Arena != kNoCard) MoveCard(table, state.Arena, {.Where = Place::Discard});
    return MoveCard(table, card, {.Where = Place::Arena, .Cast = true});
  }
  Summon(table, card, slot, true);
  if (kind != CardKind::LegendaryCreature) return;
  // Outlasts the creature itself: `HasRoomAndTime` tests this mark besides the empty legend place,
  // so losing the first legend does not make room for a second.
  state[charge.Payer].PlayedLegend = true;
  table.Tell(Event::RestrictionFactRecorded{charge.Payer, std::string(kPlayedLegendFact)});
}

/// Settles the targets of an effect and pays for it. False when the interview has halted.
bool Prepare(Table& table, Entry& entry, const Charge& charge, Interview& interview) {
  // Prices come first because the resources are asked for against the bill they produce. The X of
  // the bill is copied into the entry, which carries it on to the stack.
  Bill bill = AskPrices(table.Position, charge, interview);
  entry.X = bill.X;
  AskTargets(table.Position, entry, interview);
  AskResources(table.Position, charge, bill, interview);
  if (!interview.Conclude()) return false;
  Pay(table, charge, bill);
  return true;
}

void PlayCard(Table& table, CardId card, Interview& interview) {
  State& state = table.Position;
  const CardKind kind = state[card].Definition->Kind;
  if (kind != CardKind::Spell && kind != CardKind::Wish)
    return PlayPermanent(table, card, interview);
  // The entry, not the card, stands for the effect from here on. The card can therefore go to the
  // discard pile or to exile before the effect is pushed.
  Entry entry{.Card = card, .Controller = state.ToAct};
  if (!Prepare(table, entry, Charge::ToPlay(state, card), interview)) return;
  MoveCard(table, card,
           {.Where = kind == CardKind::Wish ? Place::Exile : Place::Discard, .Cast = true});
  if (kind == CardKind::Wish) {
    // `HasRoomAndTime` offers a Wish only while this count is 0, so the first one used rules out
    // the next.
    table.Tell(Event::WishesUsedChanged{entry.Controller, ++state[entry.Controller].WishesUsed});
  }
  Push(table, entry);
}

// Serves effects used from the hand, from play and from a set trap; `offer.Index` is the effect's
// place among those printed on the card.
void UseEffect(Table& table, const Offer& offer, Interview& interview) {
  State& state = table.Position;
  Entry entry{.Card = offer.Card, .EffectId = offer.Index, .Controller = state.ToAct};
  if (!Prepare(table, entry, Charge::ToUse(state, entry), interview)) return;
  const Effect& effect = EffectOf(state, entry);
  // Effects other than Active ones start from a hand or a set trap, which the other seat may not
  // have seen.
  if (effect.When != wire::Trigger::Active) Reveal(table, entry.Card);
  if (effect.When == wire::Trigger::Trap) {
    MoveCard(table, entry.Card, {.Where = Place::Discard});
  } else if (effect.Flag != Effect::Flags::Repeatable) {
    const CardDefinition* printed = state[entry.Card].Definition;
    // Recorded by printed definition and effect id, not by card, so `AddUses` then holds back the
    // same effect on the seat's other copies too. A trap needs no record, as it has just been
    // discarded.
    state[entry.Controller].Uses.push_back({printed, entry.EffectId});
    table.Tell(
        Event::EffectUsageMarked{entry.Controller, std::string(printed->Name), entry.EffectId});
  }
  Push(table, entry);
}

void FireTrigger(Table& table, int index, Interview& interview) {
  State& state = table.Position;
  // A copy, so that targets chosen before a halt do not stick to the waiting trigger, and so that
  // the entry outlives the erasure below.
  Entry entry = state.Triggers[index];
  AskTargets(state, entry, interview);
  if (!interview.Conclude()) return;
  state.Triggers.erase(state.Triggers.begin() + index);
  if (EffectOf(state, entry).When == wire::Trigger::Curse) {
    // Seats that cannot see the cursed card hear that a curse fired, but not which.
    table.Tell(Audience::Of(state, entry.Card), Event::CurseFired{IdOf(entry.Card)},
               wire::EventView::HiddenCurseFired{});
  }
  Push(table, entry);
}

void Equip(Table& table, CardId equipment, Interview& interview) {
  const State& state = table.Position;
  const Charge charge = Charge::ToPlay(state, equipment);
  Bill bill = AskPrices(state, charge, interview);
  AskResources(state, charge, bill, interview);
  // The fighter is the one possible wearer, yet the question is still put, and the move must
  // answer it with option 0.
  const CardId wearer = interview.One(Stage::Placement, Asking::EquipmentWearer{},
                                      std::array{FighterOf(state, charge.Payer)});
  if (!interview.Conclude()) return;
  Pay(table, charge, bill);
  Attach(table, equipment, wearer, true);
}

void SetTrap(Table& table, CardId trap, Interview& interview) {
  const State& state = table.Position;
  const int zone =
      interview.One(Stage::Placement, Asking::TrapZone{}, FreeTrapZones(state, state.ToAct));
  if (!interview.Conclude()) return;
  MoveCard(table, trap, {.Where = Place::TrapZone, .Slot = zone});
  // The audience is worked out after the move, so it goes by who can see the card in its trap
  // zone, not in the hand it came from.
  table.Tell(Audience::Of(state, trap), Event::TrapSet{IdOf(trap)},
             wire::EventView::HiddenTrapSet{});
}

void AcceptBounty(Table& table, Interview& interview) {
  State& state = table.Position;
  int& bounty = state[state.ToAct].Bounty;
  Pile spent = ReserveOf(state, state.ToAct, true);
  Pile refunded;
  // When the spent cards just cover the bounty there is nothing to choose, and no question is
  // asked.
  if (spent.Count() == bounty) refunded = spent;
  // An answer may name fewer cards than are still owed; the rest is then asked for again. With a
  // bounty of 3 and five spent cards, an answer of two leaves 1 to ask for, and a further answer
  // of two makes 4, which is refused below. An accepted answer names at least one card, so each
  // round gets nearer the end.
  while (refunded.Count() < bounty && !interview.Halted()) {
    const Asking::RefundedCard asks{bounty - refunded.Count()};
    for (int place : interview.Several(Stage::EffectChoice, asks, spent))
      refunded.Add(spent[place]);
    // Taken out only after the whole answer is read, because its numbers are places in the pile as
    // it was shown.
    for (CardId card : refunded) spent.Remove(card);
  }
  if (refunded.Count() > bounty)
    interview.Refuse(wire::ProtocolRule::NoSuchSet, "that is more than the Bounty");
  if (!interview.Conclude()) return;
  bounty = 0;
  for (CardId card : refunded) Refund(table, card);
}

void TakeStolenCreatureBack(Table& table, Interview& interview) {
  const State& state = table.Position;
  const int slot =
      interview.One(Stage::Placement, Asking::ArmySlot{}, FreeArmySlots(state, state.ToAct));
  if (interview.Conclude())
    MoveCard(table, StolenCreature(state), {.Where = Place::Army, .Slot = slot});
}

void TakeCompensation(Table& table, Interview& interview) {
  const State& state = table.Position;
  // Choosing 0 is allowed. With a compensation of 2 the options are 0, 1 and 2.
  const int count = interview.One(Stage::Selection, Asking::CompensationDraws{},
                                  Numbers(0, CompensationOf(state, state.ToAct)));
  if (interview.Conclude()) DrawCompensation(table, count);
}

/// The actions that ask no question.
void TakeAtOnce(Table& table, PlayerId seat, const Offer& offer) {
  State& state = table.Position;
  switch (offer.Kind) {
    // Index 0 means that the choosing seat goes first, as `ActionOf` also reads it.
    case Act::ChooseTurnOrder: return Deal(table, offer.Index == 0 ? seat : Other(seat));
    case Act::KeepHand: return DecideMulligan(table, false);
    case Act::MulliganHand: return DecideMulligan(table, true);
    case Act::Pass: return Pass(table);
    case Act::Attack: return DeclareAttack(table, offer.Card, offer.Target);
    case Act::Block: return Block(table, offer.Card);
    case Act::LetAttackThrough: return LetThrough(table);
    case Act::FinishEquipping:
      state.Fight->FinishedEquipping.Add(seat);
      return table.Tell(Event::EquippingFinished{seat});
    case Act::FinishSettingTraps:
      state.Now = Moment::HandLimit;
      return table.Tell(Event::TrapSettingFinished{seat});
    case Act::Concede: table.Tell(Event::Conceded{seat}); return EndDuel(table, Other(seat));
    case Act::EndPhase: state.Now = Moment::Cleanup; break;
    // The index comes from an offer list built from this same state, so it still points at the
    // right trigger.
    case Act::DeclineTrigger: state.Triggers.erase(state.Triggers.begin() + offer.Index); break;
    default: break;
  }
}

}  // namespace

void TakeOffer(Table& table, PlayerId seat, const Offer& offer, Interview& interview) {
  // While an effect's step is being decided, its offers belong to `TakeChoice`. Conceding is the
  // exception, as it is offered during every decision.
  if (table.Position.Deciding == Decision::Step && offer.Kind != Act::Concede) {
    return TakeChoice(table, offer, interview);
  }
  switch (offer.Kind) {
    case Act::PlayCard: return PlayCard(table, offer.Card, interview);
    case Act::UseQuickEffect: return UseEffect(table, offer, interview);
    case Act::FireTrigger: return FireTrigger(table, offer.Index, interview);
    case Act::Equip: return Equip(table, offer.Card, interview);
    case Act::SetTrap: return SetTrap(table, offer.Card, interview);
    case Act::ChooseRefund: return AcceptBounty(table, interview);
    case Act::ChooseDiscard: return AskDiscard(table, interview);
    case Act::ReturnStolenCreature: return TakeStolenCreatureBack(table, interview);
    case Act::DrawCompensation: return TakeCompensation(table, interview);
    default:
      // These acts ask nothing, so `Conclude` here turns down a move that brings answers along.
      if (interview.Conclude()) TakeAtOnce(table, seat, offer);
  }
}

}  // namespace quennath::rules
