/*
 * Drives the duel from one moment to the next until a seat has to decide. `Advance` lets pending
 * effects run and then has `RunMoment` act on `Now`, over and over; each handler does its work and
 * moves `Now` on, or names the seat to wait for. Before the first turn, `Toss`, `Deal`,
 * `DecideMulligan` and `DrawCompensation` lead up to `BeginTurn`. What has to last between calls
 * is kept in the position.
 */
#include "rules/game/flow.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <utility>

#include "rules/game/battle.h"
#include "rules/game/effects.h"
#include "rules/game/queries.h"
#include "rules/game/stack.h"
#include "rules/game/wire_forms.h"

namespace quennath::rules {
namespace {

using wire::DeathCauseKind;
using wire::PlayerId;
using wire::StatusDamageType;
using wire::StatusName;
using wire::TurnPhase;

void EnterPhase(Table& table, TurnPhase phase, Moment next) {
  table.Position.Phase = phase;
  // The following moment is set before the phase does its work. When effects interrupt and
  // `Advance` comes back, the turn goes on from there and does not run the phase twice.
  table.Position.Now = next;
  table.Tell(Event::PhaseChanged{phase});
}

void BeginTurn(Table& table, PlayerId seat) {
  State& state = table.Position;
  ++state.Turn;
  state.Active = seat;
  state.Now = Moment::Setup;
  table.Tell(Event::TurnAdvanced{seat});
}

Units ActiveUnits(const State& state) {
  return UnitsAmong(state, {.Side = Whose::Yours, .Duelists = true}, kNoCard, state.Active);
}

/// Has the unit's status, if it has it, deal its damage, and then change by `change`.
void Tick(Table& table, Unit unit, StatusName name, std::optional<StatusDamageType> damage,
          int change) {
  const Status* held = StatusOf(table.Position, unit, name);
  if (!held) return;
  // Copied because `Hurt` may change the statuses and leave `held` dangling. The change counts
  // from the value before the damage: Ignite 2 deals 2 and becomes 1.
  const Status status = *held;
  if (damage) Hurt(table, unit, {status.Value, status.Source, wire::DamageType::Status, damage});
  if (change != 0 && !status.Permanent) SetStatus(table, unit, name, status.Value + change);
}

void TickHeldPoison(Table& table, CardId creature) {
  // The stats are read before the damage and the rise, so this tick deals what was held when it
  // began.
  const Stats stats = StatsOf(table.Position, creature);
  std::uint8_t& rise = table.Position[creature].PoisonRise;
  if (stats.HeldPoison == 0) {
    rise = 0;
    return;
  }
  Hurt(table, Unit::Of(creature),
       {stats.HeldPoison, stats.PoisonSource, wire::DamageType::Status, StatusDamageType::Poison});
  ++rise;
  if (table.Listening()) table.Tell(Event::HeldPoisonRose{RefOf(Unit::Of(creature)), 1});
}

void TickAtCleanup(Table& table, Unit unit) {
  const State& state = table.Position;
  Tick(table, unit, StatusName::Poison, StatusDamageType::Poison, unit.IsDuelist() ? 0 : 1);
  if (!unit.IsDuelist()) TickHeldPoison(table, unit.Card);
  Tick(table, unit, StatusName::Frozen, std::nullopt, -1);
  if (const Status* frostbite = StatusOf(state, unit, StatusName::Frostbite)) {
    // Frozen has to tick before this. At Frozen 1 and Frostbite 3, Frozen runs out, so Frostbite
    // deals 3 and drops to 0; at Frozen 2 it deals 3 and stays. This relies on a status set to 0
    // no longer being found.
    const bool lingers = StatusOf(state, unit, StatusName::Frozen) != nullptr;
    Tick(table, unit, StatusName::Frostbite, StatusDamageType::Frostbite,
         lingers ? 0 : -frostbite->Value);
  }
}

void RunSetup(Table& table) {
  State& state = table.Position;
  const PlayerId seat = state.Active;
  EnterPhase(table, TurnPhase::Setup, Moment::BeginAction);
  for (CardId card : ReserveOf(state, seat, true)) Refund(table, card);
  for (Unit unit : ActiveUnits(state))
    Tick(table, unit, StatusName::Ignite, StatusDamageType::Ignite, -1);
  // The very first turn brings no draw.
  if (state.Turn > 1) Draw(table, seat, 1);
  if (state[seat].Reserve.Count() < kFullReserve) GainReserve(table, seat, 1);
  SettleDeaths(table, {.Cause = DeathCauseKind::StatusTick});
}

void RunCleanup(Table& table) {
  State& state = table.Position;
  EnterPhase(table, TurnPhase::Cleanup, Moment::ReturnStolen);
  for (Unit unit : ActiveUnits(state)) TickAtCleanup(table, unit);
  for (Unit unit : UnitsAmong(state, {}, kNoCard, state.Active)) {
    if (StatsOf(state, unit.Card).Has(wire::AbilityFlag::KilledAtEndOfTurn)) {
      // Killed by name here, so that the cause is the passive effect and not the status tick
      // settled below.
      Kill(table, unit.Card, {.Cause = DeathCauseKind::PassiveEffect});
    }
  }
  SettleDeaths(table, {.Cause = DeathCauseKind::StatusTick});
}

std::optional<PlayerId> RunReturnStolen(Table& table) {
  State& state = table.Position;
  const CardId stolen = StolenCreature(state);
  if (stolen == kNoCard) {
    state.Now = Moment::SettingTraps;
    return std::nullopt;
  }
  if (!FreeArmySlots(state, state[stolen].Owner).empty()) return state[stolen].Owner;
  Kill(table, stolen, {.Cause = DeathCauseKind::ReturnedWithNoSlot});
  SettleDeaths(table, {.Cause = DeathCauseKind::MaxHpReduction});
  // `Now` stays the same, so the next round looks for another stolen creature, once the effects of
  // this death have run.
  return std::nullopt;
}

void RenewSubstitutions(Table& table, PlayerId seat) {
  auto& rights = table.Position[seat].Substitutions;
  const bool unchanged = std::ranges::all_of(rights, [](const wire::PaymentSubstitution& right) {
    return right.Henceforth && !right.Spent;
  });
  // Also true of an empty list, so a seat without rights hears nothing.
  if (unchanged) return;
  table.Tell(Event::PaymentSubstitutionsCleared{seat});
  // The list is emptied before the lasting rights are granted anew, which numbers them afresh. Of
  // a right for this turn and a lasting one that was spent, the second comes back unspent with
  // order 0.
  for (wire::PaymentSubstitution right : std::exchange(rights, {})) {
    right.Spent = false;
    if (right.Henceforth) AllowPayingHp(table, seat, right);
  }
}

void ResetCounters(Table& table, PlayerId seat) {
  State& state = table.Position;
  Side& side = state[seat];
  for (CardId creature : CreaturesOf(state, seat)) {
    state[creature].HasBlocked = false;
    if (std::exchange(state[creature].Attacks, 0) > 0) {
      table.Tell(Event::AttacksDeclaredChanged{seat, IdOf(creature), 0});
    }
  }
  for (CardId card : side.Hand) state[card].Revealed = false;
  if (std::exchange(side.WishesUsed, 0) > 0) table.Tell(Event::WishesUsedChanged{seat, 0});
  if (!std::exchange(side.Uses, {}).empty()) table.Tell(Event::EffectUsageCleared{seat});
  side.PlayedLegend = false;
  RenewSubstitutions(table, seat);
}

void EndTurn(Table& table) {
  State& state = table.Position;
  // A promised win comes before any clearing up, and no further turn begins.
  if (std::exchange(state[state.Active].WinsAtEndOfTurn, false))
    return EndDuel(table, state.Active);
  ExpireGrants(table, Lasting::Turn);
  for (PlayerId seat : kSeats) ResetCounters(table, seat);
  // Left set, this would end the next turn as soon as its action moment came.
  state.TurnEnding = false;
  BeginTurn(table, Other(state.Active));
}

/// Takes the turn one step further, unless it gives the seat that it has to wait for.
std::optional<PlayerId> RunMoment(Table& table) {
  State& state = table.Position;
  const Side& side = state[state.Active];
  switch (state.Now) {
    case Moment::TurnOrder:
    case Moment::Mulligan:
    // The opening does not move on by itself; `ToAct` was set by whatever led here.
    case Moment::Compensation: return state.ToAct;
    case Moment::Setup: RunSetup(table); break;
    case Moment::BeginAction: EnterPhase(table, TurnPhase::Action, Moment::Action); break;
    case Moment::Action:
      if (!state.TurnEnding) return state.Active;
      state.Now = Moment::Cleanup;
      break;
    case Moment::Blocking:
    case Moment::Equipping:
    case Moment::BattleDamage: return RunBattle(table);
    case Moment::Cleanup: RunCleanup(table); break;
    case Moment::ReturnStolen: return RunReturnStolen(table);
    case Moment::SettingTraps:
      // Asked with any hand, so that being asked gives no card away.
      if (!side.Hand.empty() && !FreeTrapZones(state, state.Active).empty()) return state.Active;
      state.Now = Moment::HandLimit;
      break;
    case Moment::HandLimit:
      // `Now` does not change while the hand is too big, so its size is tested again after the
      // seat has acted.
      if (side.Hand.Count() > kHandLimit) return state.Active;
      EndTurn(table);
      break;
    case Moment::Over: break;
  }
  return std::nullopt;
}

/// With no seat left to offer it to, the first turn begins.
void OfferCompensation(Table& table, std::optional<PlayerId> seat) {
  State& state = table.Position;
  if (!seat) return BeginTurn(table, state.Active);
  state.Now = Moment::Compensation;
  state.ToAct = *seat;
  // With no mulligan on the other side there is nothing to ask, and drawing 0 passes the offer on.
  // If the first seat took two mulligans and the second none, the first is skipped and the second
  // is asked. `ToAct` must be set by now, as `DrawCompensation` reads it.
  if (CompensationOf(state, *seat) == 0) DrawCompensation(table, 0);
}

}  // namespace

void Advance(Table& table) {
  State& state = table.Position;
  // Effects go before the turn. When `RunEffects` returns true, the loop stops and `ToAct` and
  // `Deciding` are left alone here.
  while (!RunEffects(table) && !state.IsOver()) {
    if (const auto seat = RunMoment(table)) {
      state.ToAct = *seat;
      state.Deciding = Decision::OfTheMoment;
      return;
    }
  }
}

void Toss(Table& table) {
  State& state = table.Position;
  const bool heads = state.Shuffler.Below(2) == 0;
  state.ToAct = state.Active = heads ? PlayerId::One : PlayerId::Two;
  table.Tell(Event::CoinFlipped{heads ? wire::CoinFace::Heads : wire::CoinFace::Tails});
}

void Deal(Table& table, PlayerId first) {
  State& state = table.Position;
  state.ToAct = state.Active = first;
  state.Now = Moment::Mulligan;
  for (PlayerId seat : {first, Other(first)}) Shuffle(table, seat);
  for (PlayerId seat : {first, Other(first)}) Draw(table, seat, kOpeningHand);
}

void DecideMulligan(Table& table, bool mulligan) {
  State& state = table.Position;
  const PlayerId seat = state.ToAct;
  table.Tell(Event::MulliganDecided{seat, mulligan});
  if (mulligan) {
    // Loops over a copy, since the moves take cards out of the hand itself.
    for (CardId card : Pile(state[seat].Hand)) MoveCard(table, card, {.Where = Place::MainDeck});
    Draw(table, seat, kOpeningHand);
    // `ToAct` is unchanged, so the same seat decides again. At the last mulligan allowed it is not
    // asked any more, and the code below moves on as if it had kept its hand.
    if (++state[seat].Mulligans < kMostMulligans) return;
  }
  if (seat == state.Active) {
    state.ToAct = Other(seat);
  } else {
    OfferCompensation(table, state.Active);
  }
}

int CompensationOf(const State& state, PlayerId seat) { return state[Other(seat)].Mulligans; }

void DrawCompensation(Table& table, int count) {
  const State& state = table.Position;
  Draw(table, state.ToAct, count);
  // The first seat passes the offer to the other one; after that nobody is left.
  OfferCompensation(
      table, state.ToAct == state.Active ? std::optional(Other(state.Active)) : std::nullopt);
}

}  // namespace quennath::rules
