/*
 * Carries out the steps of the resolving effect one after the other. `Resolve` hands a step that
 * needs no decision to `Do`, which handles what concerns a seat or the table itself and passes the
 * rest to `DoTo`, once for each unit that `UnitsMeant` finds. A step that waits for a decision
 * makes `Resolve` return the seat, and the entry kept in the position lets a later call go on from
 * there.
 */
#include "rules/game/effects.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "rules/game/battle.h"
#include "rules/game/choices.h"
#include "rules/game/queries.h"
#include "rules/game/wire_forms.h"

namespace quennath::rules {
namespace {

using wire::PileKeyword;
using wire::PlayerId;

/// What each resource costs a seat that pays in HP.
constexpr int kHpPerResource = 2;

wire::DamageType DamageTypeOf(const CardDefinition& source) {
  switch (source.Kind) {
    case wire::CardKind::Spell: return wire::DamageType::Spell;
    case wire::CardKind::Wish: return wire::DamageType::Wish;
    case wire::CardKind::Trap: return wire::DamageType::Trap;
    case wire::CardKind::Arena: return wire::DamageType::Arena;
    default: return wire::DamageType::Creature;
  }
}

void TellFound(Table& table, const Entry& entry, PileKeyword keyword, CardId card) {
  table.Tell(wire::EventView::ShownCardFound{entry.Controller, keyword, IdOf(card)});
}

void Cleanse(Table& table, Unit unit) {
  // Walks a copy, as `SetStatus` may change the table's own list on the way. Permanent statuses
  // and Golden stay.
  for (const Status& status : std::vector(table.Position.Statuses)) {
    if (status.On != unit || status.Permanent || status.Name == wire::StatusName::Golden) continue;
    SetStatus(table, unit, status.Name, 0);
  }
}

void Steal(Table& table, const Entry& entry, CardId creature) {
  State& state = table.Position;
  const PlayerId victim = state[creature].Controller;
  const auto slots = FreeArmySlots(state, entry.Controller);
  // Without a free slot, or if the creature is already on the thief's side, nothing happens.
  // `victim` is read before the move, for the event.
  if (victim == entry.Controller || slots.empty()) return;
  MoveCard(table, creature, {.Where = Place::Army, .Seat = entry.Controller, .Slot = slots[0]});
  // It may attack at once.
  state[creature].Since = 0;
  table.Tell(Event::CreatureStolen{IdOf(creature), victim, entry.Controller, true});
}

void Mimic(Table& table, const Entry& entry, const Units& pair) {
  // `UnitsMeant` drops creatures that have left the field, so the pair can come up short; then
  // nothing happens. The first unit rises to the second and never falls: 3 Atk and 5 max HP beside
  // 5 and 4 gain 2 Atk and no HP.
  if (pair.size() != 2) return;
  const Stats own = StatsOf(table.Position, pair[0].Card);
  const Stats model = StatsOf(table.Position, pair[1].Card);
  const Boost gap{.Atk = std::max(model.Atk - own.Atk, 0),
                  .MaxHp = std::max(model.MaxHp - own.MaxHp, 0)};
  GrantBoost(table, pair[0].Card, entry.Card, gap, Lasting::Forever);
}

void DoTo(Table& table, const Entry& entry, const Step& step, Unit unit) {
  const CardDefinition& source = *table.Position[entry.Card].Definition;
  switch (step.Does) {
    case Verb::Deal:
      Hurt(table, unit,
           {.Amount = step.Amount + entry.X, .Source = entry.Card, .Type = DamageTypeOf(source)});
      break;
    case Verb::Heal: Heal(table, unit, step.Amount, entry.Card); break;
    case Verb::Afflict:
      Afflict(table, {.On = unit, .Name = step.Status, .Value = step.Amount, .Source = entry.Card});
      break;
    case Verb::Cleanse: Cleanse(table, unit); break;
    case Verb::Grant: GrantBoost(table, unit.Card, entry.Card, step.Gives, step.Until); break;
    case Verb::Bounce:
      TellFound(table, entry, PileKeyword::Bounce, unit.Card);
      Withdraw(table, unit.Card, {.Where = Place::Hand});
      break;
    case Verb::Spin:
      TellFound(table, entry, PileKeyword::Spin, unit.Card);
      // Slot 0 is the other end of the deck from the one that `Mill` takes from.
      Withdraw(table, unit.Card, {.Where = Place::MainDeck, .Slot = 0});
      break;
    case Verb::Steal: Steal(table, entry, unit.Card); break;
    case Verb::KillAfterBattle: table.Position.Fight->Avenger = entry.Controller; break;
    default: break;
  }
}

void Mill(Table& table, PlayerId seat, int count) {
  const Pile& deck = table.Position[seat].MainDeck;
  // `deck` refers to the live pile, so `back()` is a new card after each discard. An empty deck
  // ends the loop early.
  for (; count > 0 && !deck.empty(); --count) Discard(table, deck.back());
}

void RefundFirst(Table& table, const Entry& entry, int count) {
  for (CardId card : ReserveOf(table.Position, entry.Controller, true)) {
    // The test comes before the decrement: a count of 2 refunds two cards and returns at the
    // third.
    if (count-- == 0) return;
    TellFound(table, entry, PileKeyword::Refund, card);
    Refund(table, card);
  }
}

void ExileTraps(Table& table, const Entry& entry) {
  for (CardId trap : table.Position[Other(entry.Controller)].Traps) {
    if (trap == kNoCard) continue;
    // Told before the move, while the trap still lies in its zone. The second form of the event
    // names the source and the effect but not the trap.
    table.Tell(Audience::Of(table.Position, trap),
               Event::CardTargeted{IdOf(trap), IdOf(entry.Card), entry.EffectId},
               wire::EventView::HiddenCardTargeted{IdOf(entry.Card), entry.EffectId});
    MoveCard(table, trap, {.Where = Place::Exile});
  }
}

void StartQuest(Table& table, const Entry& entry) {
  State& state = table.Position;
  state[entry.Controller].RunningQuest = Quest{.Card = entry.Card};
  table.Tell(Event::QuestStarted{entry.Controller,
                                 IdOf(entry.Card),
                                 {state[entry.Card].Definition->Id},
                                 static_cast<int>(EffectOf(state, entry).Objectives.size())});
}

void Do(Table& table, const Entry& entry, const Step& step) {
  State& state = table.Position;
  const PlayerId you = entry.Controller;
  Side& side = state[you];
  switch (step.Does) {
    case Verb::Draw: return Draw(table, you, step.Amount);
    case Verb::Mill: return Mill(table, you, step.Amount);
    case Verb::GainReserve: return GainReserve(table, you, step.Amount);
    case Verb::Refund: return RefundFirst(table, entry, step.Amount);
    case Verb::SetHp:
      side.Hp = std::min(step.Amount, side.MaxHp);
      return table.Tell(Event::PlayerHpSet{you, side.Hp});
    case Verb::RaiseMaxHp: return SetMaxHp(table, you, side.MaxHp + step.Amount);
    case Verb::AllowPayingHp:
      // An amount of 3 lets the seat pay up to 3 resources with 6 HP.
      return AllowPayingHp(table, you,
                           {.HpPerIncrement = kHpPerResource,
                            .MaxIncrements = step.Amount,
                            .Henceforth = step.Until == Lasting::Forever});
    case Verb::ExileTraps: return ExileTraps(table, entry);
    case Verb::CounterAttack: return CounterAttack(table);
    // Just a flag: the turn ends when `RunMoment` next comes to the action moment, after the
    // remaining steps of this effect.
    case Verb::EndTurn: state.TurnEnding = true; return table.Tell(Event::TurnEndDeclared{});
    case Verb::WinAtEndOfTurn:
      side.WinsAtEndOfTurn = true;
      return table.Tell(Event::DuelResultDeclared{you, wire::DuelResult::Win});
    case Verb::StartQuest: return StartQuest(table, entry);
    case Verb::Mimic: return Mimic(table, entry, UnitsMeant(state, entry, step));
    default: break;
  }
  // Cards in hand are not units. `UnitsMeant` returns none for them, so the loop below has nothing
  // to add.
  if (step.Whom == Who::YourHand) {
    for (CardId card : side.Hand) GrantBoost(table, card, entry.Card, step.Gives, step.Until);
  }
  for (Unit unit : UnitsMeant(state, entry, step)) DoTo(table, entry, step, unit);
}

}  // namespace

std::optional<PlayerId> Resolve(Table& table) {
  State& state = table.Position;
  Entry& entry = *state.Resolving;
  const std::vector<Step>& steps = EffectOf(state, entry).Steps;
  for (; entry.NextStep < steps.size() && !state.IsOver(); NextStep(entry)) {
    const Step& step = steps[entry.NextStep];
    // A step without a branch runs whichever branch was chosen. `continue` still moves the entry
    // on to the next step.
    if (step.Branch && step.Branch != entry.Branch) continue;
    if (!IsChoice(step.Does)) {
      Do(table, entry, step);
    } else if (const auto chooser = BeginChoice(table)) {
      // Leaves before the loop moves on, so `entry.NextStep` still points at the step that waits.
      // With nobody to ask, the step is over and the loop carries on.
      return chooser;
    }
    // Deaths are settled after each step, so that the next one does not find units that should be
    // gone.
    SettleDeaths(table, {wire::DeathCauseKind::CardDamage, entry.Controller});
  }
  // `entry` refers into `Resolving` and must not be used after this.
  state.Resolving.reset();
  return std::nullopt;
}

Units UnitsMeant(const State& state, const Entry& entry, const Step& step) {
  const Card& source = state[entry.Card];
  // For an attached card, `Who::Self` is the creature that wears it.
  const CardId self = source.Where == Place::Attached ? source.Wearer : entry.Card;
  Units units;
  const auto add = [&](Unit unit) {
    // Targets were chosen earlier and may have left since. Duelists always count, creatures only
    // while they are fielded.
    if (unit.IsDuelist() || IsFielded(state, unit.Card)) units.Add(unit);
  };
  const auto addCreature = [&](CardId card) {
    if (card != kNoCard) add(Unit::Of(card));
  };
  switch (step.Whom) {
    case Who::Targets: std::ranges::for_each(entry.Targets, add); break;
    case Who::Self: addCreature(self); break;
    case Who::You: add(Unit::Of(entry.Controller)); break;
    case Who::Opponent: add(Unit::Of(Other(entry.Controller))); break;
    case Who::All: return UnitsAmong(state, step.Among, entry.Card, entry.Controller);
    case Who::Attacker: addCreature(FighterOf(state, state.Active)); break;
    case Who::Foe: addCreature(FighterOf(state, Other(entry.Controller))); break;
    case Who::YourHand: break;
  }
  return units;
}

void CounterAttack(Table& table) {
  Battle& battle = *table.Position.Fight;
  // A second counter to the same attack changes nothing and is not told again.
  if (!std::exchange(battle.Countered, true))
    table.Tell(Event::ActionCountered{IdOf(battle.Attacker)});
}

void AllowPayingHp(Table& table, PlayerId seat, wire::PaymentSubstitution right) {
  auto& rights = table.Position[seat].Substitutions;
  // The order is the place in the list, whatever the caller passed: the third right gets 2.
  // Payment uses the first unspent right, so older ones go first.
  right.Order = static_cast<int>(rights.size());
  rights.push_back(right);
  table.Tell(Event::PaymentSubstitutionGranted{seat, right.HpPerIncrement, right.MaxIncrements,
                                               right.Henceforth});
}

}  // namespace quennath::rules
