/*
 * Runs one attack from its declaration to its end, with state.Now marking how far it has come.
 * DeclareAttack sets up state.Fight and starts at Blocking; a named target, a block or a
 * let-through leads to Equipping, and then BattleDamage follows. Each call of RunBattle takes one
 * step and returns either the seat whose decision is needed or nothing. EndBattle clears
 * state.Fight and goes back to Action, so code that reads state.Fight unchecked must run before
 * that.
 */
#include "rules/game/battle.h"

#include <algorithm>

#include "rules/game/costs.h"
#include "rules/game/queries.h"
#include "rules/game/stack.h"
#include "rules/game/wire_forms.h"

namespace quennath::rules {
namespace {

using wire::AbilityFlag;
using wire::PlayerId;

/// One creature's battle damage. Its stats are taken before any is dealt, as both strike at once.
class Strike {
 public:
  // stats_ is a snapshot, but state_ stays live: the foe's Hp and Shield are read at the moment of
  // the blow. A Strike must therefore be built before the opposing blow lands.
  Strike(Table& table, CardId striker)
      : table_(table),
        state_(table.Position),
        striker_(striker),
        stats_(StatsOf(state_, striker)) {}

  void AtDuelist() {
    HitDuelist(stats_.Atk);
    Drain();
  }

  void AtCreature(CardId foe) {
    // Read before the blow, since the excess is the damage dealt beyond it. With 7 Atk against 2
    // Shield and 3 Hp the blow is for 5; if Hurt reports all 5 as dealt, 2 are left for Overrun.
    const int hpBefore = StatsOf(state_, foe).Hp;
    const int excess = HitCreature(foe) - hpBefore;
    // A defender striking back gets neither Overrun nor Cleave. HitDuelist relies on this too, as
    // it hits the seat that is not active.
    if (state_[striker_].Controller == state_.Active) {
      if (stats_.Has(AbilityFlag::Overrun) && excess > 0) HitDuelist(excess, false);
      if (stats_.Has(AbilityFlag::Cleave)) HitNeighbours(foe);
    }
    Drain();
  }

 private:
  int Hit(Unit unit, int amount) {
    return Hurt(table_, unit,
                {.Amount = amount, .Source = striker_, .Type = wire::DamageType::Battle});
  }

  int HitCreature(CardId creature) {
    const int dealt = Hit(Unit::Of(creature), stats_.Atk - StatsOf(state_, creature).Shield);
    dealt_ += dealt;
    return dealt;
  }

  /// What overruns was already counted as dealt to the creature.
  void HitDuelist(int amount, bool counts = true) {
    if (stats_.Has(AbilityFlag::CantDamagePlayers)) return;
    // Integer division rounds down, so 5 becomes 2. Overrun damage is halved as well.
    if (stats_.Has(AbilityFlag::HalfDamageToPlayers)) amount /= 2;
    const int dealt = Hit(Unit::Of(Other(state_.Active)), amount);
    if (counts) dealt_ += dealt;
  }

  void HitNeighbours(CardId foe) {
    // Outside the Army the foe has no slot, and so no neighbours.
    if (state_[foe].Where != Place::Army) return;
    const auto& army = state_[state_[foe].Controller].Army;
    const auto slot = std::ranges::find(army, foe) - army.begin();
    // At either end of the row one of the two indices falls outside it: slot 0 gives -1 and 1, and
    // the range check drops the -1.
    for (const auto beside : {slot - 1, slot + 1}) {
      if (beside >= 0 && beside < kArmySlots && army[beside] != kNoCard) HitCreature(army[beside]);
    }
  }

  // Comes last in both attacks because dealt_ is a running total, which by then includes the
  // neighbours hit by Cleave.
  void Drain() {
    if (!stats_.Has(AbilityFlag::Lifesteal)) return;
    Heal(table_, Unit::Of(state_[striker_].Controller), dealt_, striker_);
  }

  Table& table_;
  const State& state_;
  CardId striker_;
  Stats stats_;
  int dealt_ = 0;
};

void Gild(Table& table, CardId victor, CardId foe) {
  const State& state = table.Position;
  // The victor must have survived and the foe must not, so this tells something only after
  // SettleDeaths. If both fell, neither is gilded.
  if (!IsFielded(state, victor) || IsFielded(state, foe)) return;
  if (!StatsOf(state, victor).Has(AbilityFlag::Gilding)) return;
  Afflict(table,
          {.On = Unit::Of(victor), .Name = wire::StatusName::Golden, .Value = 1, .Source = victor});
}

void BreakFragileEquipment(Table& table, CardId fighter) {
  for (CardId equipment : EquipmentOn(table.Position, fighter)) {
    for (const Effect& effect : table.Position[equipment].Definition->Effects) {
      const bool fragile = std::ranges::any_of(effect.Auras, [](const Aura& aura) {
        return aura.Gives.Abilities.Has(AbilityFlag::Fragile);
      });
      if (fragile) MoveCard(table, equipment, {.Where = Place::Discard});
    }
  }
}

void ExchangeBlows(Table& table) {
  const State& state = table.Position;
  const CardId attacker = state.Fight->Attacker;
  const CardId defender = state.Fight->Defender();
  // Settled before any blow, as the defender may be gone by the time it is used again below. A
  // defender that was named but has left the field gives no clash and no hit on the duelist
  // either: the attack then strikes nobody.
  const bool clash = IsFielded(state, defender);
  if (defender == kNoCard) Strike(table, attacker).AtDuelist();
  if (clash) {
    // Built ahead of the attacker's blow so that the defender strikes back with the stats it had
    // before being hit.
    Strike riposte(table, defender);
    Strike(table, attacker).AtCreature(defender);
    if (!IsFrozen(state, defender)) riposte.AtCreature(attacker);
  }
  SettleDeaths(table, {.Cause = wire::DeathCauseKind::CombatDamage});
  // The deaths may have decided the game. RunBattle then skips EndBattle as well.
  if (state.IsOver()) return;
  BreakFragileEquipment(table, attacker);
  if (!clash) return;
  BreakFragileEquipment(table, defender);
  Gild(table, attacker, defender);
  Gild(table, defender, attacker);
}

void EndBattle(Table& table) {
  State& state = table.Position;
  // A copy, because the reset on the next line destroys the battle while its Avenger and Attacker
  // are still needed.
  const Battle ended = *state.Fight;
  state.Fight.reset();
  state.Now = Moment::Action;
  if (ended.Avenger && IsFielded(state, ended.Attacker)) {
    Kill(table, ended.Attacker, {wire::DeathCauseKind::KillEffect, ended.Avenger});
  }
  ExpireGrants(table, Lasting::Battle);
  table.Tell(Event::BattleEnded{});
  // The expired grants may have been what kept a creature alive, so deaths are settled a second
  // time, with a cause of their own.
  SettleDeaths(table, {.Cause = wire::DeathCauseKind::MaxHpReduction});
}

std::optional<PlayerId> RunBlocking(Table& table) {
  State& state = table.Position;
  if (state.Fight->Target != kNoCard) {
    state.Now = Moment::Equipping;
    return std::nullopt;
  }
  const Blockers blockers = BlockersOf(state);
  // With nobody able to block there is nothing to ask, and the attack is let through at once.
  if (!blockers.Eligible.empty()) return blockers.Chooser;
  LetThrough(table);
  return std::nullopt;
}

/// Asks only what the opponent can see too, so that being asked gives no card away.
bool MightEquip(const State& state, PlayerId seat) {
  const CardId fighter = FighterOf(state, seat);
  if (fighter == kNoCard || state[seat].Hand.empty()) return false;
  const bool discounted = std::ranges::any_of(state.Grants, [&](const Grant& grant) {
    return grant.Gives.Discount > 0 && grant.Controller == seat;
  });
  return HasFunds(state, seat) || discounted;
}

std::optional<PlayerId> RunEquipping(State& state) {
  // Each call starts over with the active seat, so that seat is asked again until it is in
  // FinishedEquipping or can no longer equip. Only then does the other seat get its turn.
  for (PlayerId seat : {state.Active, Other(state.Active)}) {
    if (!state.Fight->FinishedEquipping.Contains(seat) && MightEquip(state, seat)) return seat;
  }
  // Reached once neither seat has anything left to decide. The active seat's fighter triggers
  // first, followed by its equipment, then the other side's. Moving on to BattleDamage keeps these
  // triggers from going off twice.
  for (PlayerId seat : {state.Active, Other(state.Active)}) {
    const CardId fighter = FighterOf(state, seat);
    if (fighter == kNoCard) continue;
    Trigger(state, fighter, wire::Trigger::Battle);
    for (CardId worn : EquipmentOn(state, fighter)) Trigger(state, worn, wire::Trigger::Battle);
  }
  state.Now = Moment::BattleDamage;
  return std::nullopt;
}

}  // namespace

Pile ReadyAttackers(const State& state) {
  Pile ready;
  for (CardId creature : CreaturesOf(state, state.Active)) {
    // A creature that arrived this turn has to wait for a later one.
    if (state[creature].Since == state.Turn || IsFrozen(state, creature)) continue;
    const Stats stats = StatsOf(state, creature);
    // After one attack a creature with ExtraAttackPerTurn is still ready, as 1 < 2, while another
    // is not, as 1 < 1.
    const int allowed = stats.Has(AbilityFlag::ExtraAttackPerTurn) ? 2 : 1;
    if (state[creature].Attacks < allowed && !stats.Has(AbilityFlag::CantAttack))
      ready.Add(creature);
  }
  return ready;
}

Blockers BlockersOf(const State& state) {
  Pile able;
  Pile bound;
  for (CardId creature : CreaturesOf(state, Other(state.Active))) {
    if (state[creature].HasBlocked || IsFrozen(state, creature)) continue;
    const Stats stats = StatsOf(state, creature);
    if (stats.Has(AbilityFlag::CantBlock)) continue;
    able.Add(creature);
    if (stats.Has(AbilityFlag::MustBlock)) bound.Add(creature);
  }
  // This outranks MustBlock: the attacker's own seat picks from all the able creatures, not just
  // the bound ones. Forced may be true here with nobody eligible, which is why RunBlocking looks
  // at Eligible first.
  if (StatsOf(state, state.Fight->Attacker).Has(AbilityFlag::ChoosesItsBlocker)) {
    return {.Eligible = able, .Forced = true, .Chooser = state.Active};
  }
  return {.Eligible = bound.empty() ? able : bound,
          .Forced = !bound.empty(),
          .Chooser = Other(state.Active)};
}

CardId FighterOf(const State& state, PlayerId seat) {
  if (!state.Fight) return kNoCard;
  const CardId fighter = seat == state.Active ? state.Fight->Attacker : state.Fight->Defender();
  return IsFielded(state, fighter) ? fighter : kNoCard;
}

void DeclareAttack(Table& table, CardId attacker, CardId target) {
  State& state = table.Position;
  state.Fight = Battle{.Attacker = attacker, .Target = target};
  state.Now = Moment::Blocking;
  // The attack is counted inside the event's arguments, so this line must run even if nobody needs
  // the event. ReadyAttackers reads the count, and an attack that is later countered has still
  // been used up.
  table.Tell(
      Event::AttacksDeclaredChanged{state.Active, IdOf(attacker), ++state[attacker].Attacks});
  CountDeed(table, state.Active, Deed::Attack);
  OpenWindow(table, Other(state.Active));
}

void Block(Table& table, CardId blocker) {
  State& state = table.Position;
  state.Fight->Blocker = blocker;
  // Takes the creature out of BlockersOf for as long as the flag stays set.
  state[blocker].HasBlocked = true;
  state.Now = Moment::Equipping;
  table.Tell(
      Event::CreatureBlocked{Other(state.Active), IdOf(blocker), IdOf(state.Fight->Attacker)});
}

void LetThrough(Table& table) {
  table.Position.Now = Moment::Equipping;
  table.Tell(Event::AttackLetThrough{Other(table.Position.Active)});
}

std::optional<PlayerId> RunBattle(Table& table) {
  State& state = table.Position;
  const CardId attacker = state.Fight->Attacker;
  // Checked anew at every step, since the attacker can be countered, removed or frozen between two
  // calls. The battle then goes straight to its end without damage.
  if (!state.Fight->Countered && IsFielded(state, attacker) && !IsFrozen(state, attacker)) {
    if (state.Now == Moment::Blocking) return RunBlocking(table);
    if (state.Now == Moment::Equipping) return RunEquipping(state);
    ExchangeBlows(table);
  }
  if (!state.IsOver()) EndBattle(table);
  return std::nullopt;
}

}  // namespace quennath::rules
