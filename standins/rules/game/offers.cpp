/*
 * Works out what a seat may do and puts each offer into its wire form, without changing the state.
 * `OffersTo` branches on the kind of decision, then on the moment of the turn, and the helpers
 * append to one list. Room, timing, targets and cost are tested before a play or use is listed,
 * and the handlers that carry it out rely on that. The order of appending is the numbering by
 * which a move names its action, so reordering the helpers changes what a number means.
 */
#include "rules/game/offers.h"

#include <algorithm>
#include <string>

#include "rules/game/battle.h"
#include "rules/game/choices.h"
#include "rules/game/costs.h"
#include "rules/game/effects.h"
#include "rules/game/queries.h"
#include "rules/game/wire_forms.h"

namespace quennath::rules {
namespace {

using wire::AbilityFlag;
using wire::CardKind;
using wire::DuelAction;
using wire::PlayerId;

// `FastOnly` is for answering during a response; `Any` is for the seat's own turn and for traps.
enum class Speed { Any, FastOnly };

/// Each seat has had its first turn after this one.
constexpr int kLastFirstTurn = 2;

// Tests everything about playing a card except its cost, which `AddPlays` checks through
// `CanMeet`.
bool HasRoomAndTime(const State& state, CardId card, Speed speed) {
  const CardDefinition& printed = *state[card].Definition;
  const PlayerId seat = state[card].Controller;
  const Side& side = state[seat];
  const Entry itsEffect{.Card = card, .Controller = seat};
  // In a response only a spell gets through, and only if its first effect is Fast. The kind is
  // tested first, so `front` is not reached for other cards, which may have no effects.
  if (speed == Speed::FastOnly &&
      (printed.Kind != CardKind::Spell || printed.Effects.front().Flag != Effect::Flags::Fast)) {
    return false;
  }
  switch (printed.Kind) {
    case CardKind::Creature: return !FreeArmySlots(state, seat).empty();
    case CardKind::LegendaryCreature: return side.Legend == kNoCard && !side.PlayedLegend;
    // An arena already in play is no obstacle, because `PlayPermanent` discards it.
    case CardKind::Arena: return true;
    case CardKind::Spell: return CanBeUsed(state, itsEffect);
    case CardKind::Wish:
      // Turns 1 and 2 are too early for a Wish; turn 3 is the first that allows one.
      return state.Turn > kLastFirstTurn && side.WishesUsed == 0 && CanBeUsed(state, itsEffect);
    // Equipment and traps end here: they are offered in moments of their own, by `AddEquips` and
    // `AddTrapSetting`.
    default: return false;
  }
}

void AddPlays(const State& state, const Pile& cards, Speed speed, Offers& offers) {
  for (CardId card : cards) {
    if (HasRoomAndTime(state, card, speed) && CanMeet(state, Charge::ToPlay(state, card))) {
      offers.push_back({.Kind = Act::PlayCard, .Card = card});
    }
  }
}

// Offers the effects of one card that start in the given way. An effect must be neither negated
// nor already used, must have something to act on and must be affordable.
void AddUses(const State& state, CardId card, wire::Trigger when, Speed speed, Offers& offers) {
  const CardDefinition* printed = state[card].Definition;
  for (int id = 0; id < std::ssize(printed->Effects); ++id) {
    const Effect& effect = printed->Effects[id];
    if (effect.When != when || IsNegated(state, card)) continue;
    if (speed == Speed::FastOnly && effect.Flag != Effect::Flags::Fast) continue;
    const Entry entry{.Card = card, .EffectId = id, .Controller = state[card].Controller};
    // `Uses` holds printed definitions, so a use by one copy also rules out the same effect on
    // another copy. Repeatable effects are not entered there by `UseEffect`, and so pass.
    if (std::ranges::count(state[entry.Controller].Uses, EffectUse{printed, id}) > 0) continue;
    if (CanBeUsed(state, entry) && CanMeet(state, Charge::ToUse(state, entry))) {
      offers.push_back({.Kind = Act::UseQuickEffect, .Card = card, .Index = id});
    }
  }
}

void AddUses(const State& state, PlayerId seat, Speed speed, Offers& offers) {
  for (CardId card : state[seat].Hand) AddUses(state, card, wire::Trigger::Hand, speed, offers);
  Pile inPlay = CreaturesOf(state, seat);
  // The arena is shared, so its effects go only to the seat that controls it.
  if (state.Arena != kNoCard && state[state.Arena].Controller == seat) inPlay.Add(state.Arena);
  for (CardId card : inPlay) AddUses(state, card, wire::Trigger::Active, speed, offers);
}

void AddTurn(const State& state, PlayerId seat, Offers& offers) {
  AddPlays(state, state[seat].Hand, Speed::Any, offers);
  AddPlays(state, ReserveOf(state, seat, false), Speed::Any, offers);
  AddPlays(state, state[seat].NexusDeck, Speed::Any, offers);
  AddUses(state, seat, Speed::Any, offers);
  // One ready attacker that must attack is enough to withhold ending the phase. Once it is no
  // longer among the ready attackers, the offer comes back.
  bool mayEnd = true;
  for (CardId attacker : ReadyAttackers(state)) {
    mayEnd &= !StatsOf(state, attacker).Has(AbilityFlag::MustAttack);
    // First an attack without a target, then one for each frozen creature opposite. Two ready
    // attackers facing one frozen creature make four offers.
    offers.push_back({.Kind = Act::Attack, .Card = attacker});
    for (CardId target : CreaturesOf(state, Other(seat))) {
      if (IsFrozen(state, target))
        offers.push_back({.Kind = Act::Attack, .Card = attacker, .Target = target});
    }
  }
  if (mayEnd) offers.push_back({.Kind = Act::EndPhase});
}

void AddBlocks(const State& state, Offers& offers) {
  const Blockers blockers = BlockersOf(state);
  for (CardId blocker : blockers.Eligible) offers.push_back({.Kind = Act::Block, .Card = blocker});
  // Letting the attack through is withheld when a block is forced.
  if (!blockers.Forced) offers.push_back({.Kind = Act::LetAttackThrough});
}

void AddEquips(const State& state, PlayerId seat, Offers& offers) {
  for (CardId card : CardsAmong(state, state[seat].Hand, {.Kind = CardKind::Equipment})) {
    // Only the seat's fighter can be given equipment, so a card it cannot wear is not offered,
    // even if another creature could wear it.
    if (CanWear(state, FighterOf(state, seat), card) &&
        CanMeet(state, Charge::ToPlay(state, card))) {
      offers.push_back({.Kind = Act::Equip, .Card = card});
    }
  }
  // Added whatever the hand holds, so a seat without usable equipment can still move on.
  offers.push_back({.Kind = Act::FinishEquipping});
}

void AddTrapSetting(const State& state, PlayerId seat, Offers& offers) {
  // No cost is tested, because `SetTrap` charges nothing.
  for (CardId card : CardsAmong(state, state[seat].Hand, {.Kind = CardKind::Trap})) {
    offers.push_back({.Kind = Act::SetTrap, .Card = card});
  }
  offers.push_back({.Kind = Act::FinishSettingTraps});
}

void AddMoment(const State& state, PlayerId seat, Offers& offers) {
  switch (state.Now) {
    case Moment::TurnOrder:
      // The index carries the choice: 0 to go first, 1 to let the other seat go first.
      offers = {{.Kind = Act::ChooseTurnOrder, .Index = 0},
                {.Kind = Act::ChooseTurnOrder, .Index = 1}};
      break;
    case Moment::Mulligan: offers = {{.Kind = Act::KeepHand}, {.Kind = Act::MulliganHand}}; break;
    case Moment::Compensation: offers.push_back({.Kind = Act::DrawCompensation}); break;
    case Moment::Action: AddTurn(state, seat, offers); break;
    case Moment::Blocking: AddBlocks(state, offers); break;
    case Moment::Equipping: AddEquips(state, seat, offers); break;
    case Moment::ReturnStolen: offers.push_back({.Kind = Act::ReturnStolenCreature}); break;
    case Moment::SettingTraps: AddTrapSetting(state, seat, offers); break;
    case Moment::HandLimit: offers.push_back({.Kind = Act::ChooseDiscard}); break;
    default: break;
  }
}

// Triggers of both seats wait in one list. The offer keeps the place in that whole list, not among
// the seat's own: if the first belongs to the other seat, this seat's first offer has index 1.
void AddTriggers(const State& state, PlayerId seat, Offers& offers) {
  for (int index = 0; index < std::ssize(state.Triggers); ++index) {
    const Entry& waiting = state.Triggers[index];
    if (waiting.Controller != seat) continue;
    offers.push_back({.Kind = Act::FireTrigger, .Index = index});
    // A mandatory trigger can be fired but not declined. With several waiting, the seat still
    // chooses which comes first.
    if (EffectOf(state, waiting).Flag != Effect::Flags::Mandatory) {
      offers.push_back({.Kind = Act::DeclineTrigger, .Index = index});
    }
  }
}

void AddDecision(const State& state, PlayerId seat, Offers& offers) {
  switch (state.Deciding) {
    case Decision::OfTheMoment: AddMoment(state, seat, offers); break;
    case Decision::Trigger: AddTriggers(state, seat, offers); break;
    case Decision::Response:
      AddResponses(state, seat, offers);
      // Passing is offered even when no response is possible.
      offers.push_back({.Kind = Act::Pass});
      break;
    case Decision::Bounty: offers.push_back({.Kind = Act::ChooseRefund}); break;
    case Decision::Step: AddChoices(state, offers); break;
  }
}

// Tells whether a step would find something to work on. Countering or redirecting needs an
// interruptible entry, stealing needs a free army slot, and a quest can start only when none is
// running. Steps without such a need pass.
bool HasSomethingToActOn(const State& state, const Entry& entry, const Step& step) {
  if (step.Whom == Who::Foe) return !UnitsMeant(state, entry, step).empty();
  switch (step.Does) {
    case Verb::Counter:
    case Verb::Redirect: return !Interruptible(state, entry.Controller, step.Does).empty();
    case Verb::Steal: return !FreeArmySlots(state, entry.Controller).empty();
    case Verb::StartQuest: return !state[entry.Controller].RunningQuest;
    default: return true;
  }
}

// Reads the effect that is resolving, so it may be called only while `Resolving` is set.
std::string WordsOf(const State& state, int index) {
  return std::string(EffectOf(state, *state.Resolving).Words[index]);
}

wire::OptionalWords OptionalWordsOf(const State& state) {
  return {WordsOf(state, 0), WordsOf(state, 1), WordsOf(state, 2)};
}

}  // namespace

// A seat that is not to act still gets the offer to concede, and nothing else. Conceding comes
// last: in the mulligan, keeping is 0, the mulligan 1 and conceding 2.
Offers OffersTo(const State& state, PlayerId seat) {
  Offers offers;
  if (state.IsOver()) return offers;
  offers.reserve(16);
  if (seat == state.ToAct) AddDecision(state, seat, offers);
  offers.push_back({.Kind = Act::Concede});
  return offers;
}

void AddResponses(const State& state, PlayerId seat, Offers& offers) {
  AddPlays(state, state[seat].Hand, Speed::FastOnly, offers);
  AddUses(state, seat, Speed::FastOnly, offers);
  for (CardId trap : state[seat].Traps) {
    // Skips empty zones, and traps that came to their zone this turn, which must wait for a later
    // one.
    if (trap == kNoCard || state[trap].Since == state.Turn) continue;
    // A trap's effect need not be Fast to be used as a response.
    AddUses(state, trap, wire::Trigger::Trap, Speed::Any, offers);
  }
}

// Checks the effect's condition, then that each target filter has at least one candidate, then the
// steps. Cost is left to the caller. The middle test is what lets `AskTargets` count on having a
// choice to offer.
bool CanBeUsed(const State& state, const Entry& entry) {
  const Effect& effect = EffectOf(state, entry);
  if (effect.If && !Holds(state, *effect.If, entry.Card, entry.Controller)) return false;
  for (const Filter& target : effect.Targets) {
    if (UnitsAmong(state, target, entry.Card, entry.Controller).empty()) return false;
  }
  // One step with nothing to act on rules out the whole effect, even if the others could be
  // carried out.
  return std::ranges::all_of(
      effect.Steps, [&](const Step& step) { return HasSomethingToActOn(state, entry, step); });
}

// Every requirement line must allow the creature's printed tribes. A line that names no wearers
// allows any creature, and so does equipment without requirements.
bool CanWear(const State& state, CardId creature, CardId equipment) {
  return std::ranges::all_of(
      state[equipment].Definition->Requirements, [&](const Requirement& line) {
        return line.Wearers.Empty() || line.Wearers.Meets(state[creature].Definition->Tribes);
      });
}

// The offer must come from this same state, since its index is looked up in the current triggers
// and in the words of the effect now resolving.
DuelAction ActionOf(const State& state, PlayerId seat, const Offer& offer) {
  const wire::CardInstanceId card = IdOf(offer.Card);
  switch (offer.Kind) {
    case Act::EndPhase: return DuelAction::EndPhase{seat};
    case Act::Pass: return DuelAction::Pass{seat};
    case Act::PlayCard: return DuelAction::PlayCard{seat, card};
    case Act::Attack: return DuelAction::Attack{seat, card, IdOrNone(offer.Target)};
    case Act::FireTrigger:
      return DuelAction::FireTrigger{seat, TriggerOf(state, state.Triggers[offer.Index])};
    case Act::DeclineTrigger:
      return DuelAction::DeclineTrigger{seat, TriggerOf(state, state.Triggers[offer.Index])};
    case Act::UseQuickEffect:
      return DuelAction::UseQuickEffect{
          seat,
          TriggerOf(state, {.Card = offer.Card, .EffectId = offer.Index, .Controller = seat})};
    case Act::TakeOptionalStep: return DuelAction::TakeOptionalStep{seat, OptionalWordsOf(state)};
    case Act::DeclineOptionalStep:
      return DuelAction::DeclineOptionalStep{seat, OptionalWordsOf(state)};
    case Act::TakeFoundCard: return DuelAction::TakeFoundCard{seat};
    case Act::DeclineFoundCard:
      return DuelAction::DeclineFoundCard{seat, CurrentStep(state).Amount > 1};
    case Act::TakeScriedCard: return DuelAction::TakeScriedCard{seat};
    case Act::ReorderRevealedCards:
      return DuelAction::ReorderRevealedCards{seat, IdsOf(CardsOnOffer(state))};
    case Act::PickCardsInOrder: {
      const Pile deck = CardsOnOffer(state);
      // There may be fewer cards than the step asks for: with an amount of 3 and two cards on
      // offer, 2 are to be picked.
      return DuelAction::PickCardsInOrder{seat, IdsOf(deck),
                                          std::min(CurrentStep(state).Amount, deck.Count())};
    }
    case Act::Interrupt: return DuelAction::Interrupt{seat};
    case Act::ChooseBranch:
      return DuelAction::ChooseBranch{seat, offer.Index, WordsOf(state, offer.Index)};
    case Act::ChooseDiscard: return DuelAction::ChooseDiscard{seat};
    case Act::ChoosePassOn: return DuelAction::ChoosePassOn{seat};
    case Act::ChooseHandPlays: return DuelAction::ChooseHandPlays{seat, IdsOf(offer.Cards)};
    case Act::ChooseRefund: return DuelAction::ChooseRefund{seat};
    case Act::ReturnStolenCreature: return DuelAction::ReturnStolenCreature{seat};
    case Act::ChooseTurnOrder: return DuelAction::ChooseTurnOrder{seat, offer.Index == 0};
    case Act::MulliganHand: return DuelAction::MulliganHand{seat};
    case Act::KeepHand: return DuelAction::KeepHand{seat};
    case Act::DrawCompensation: return DuelAction::DrawCompensation{seat};
    case Act::SetTrap: return DuelAction::SetTrap{seat, card};
    case Act::FinishSettingTraps: return DuelAction::FinishSettingTraps{seat};
    case Act::Block: return DuelAction::Block{seat, card};
    case Act::LetAttackThrough: return DuelAction::LetAttackThrough{seat};
    case Act::Equip: return DuelAction::Equip{seat, card};
    case Act::FinishEquipping: return DuelAction::FinishEquipping{seat};
    case Act::Concede: return DuelAction::Concede{seat};
    case Act::None: break;
  }
  return {};
}

}  // namespace quennath::rules
