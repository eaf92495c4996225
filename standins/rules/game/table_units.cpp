/*
 * Changes HP, statuses, boosts and lives on the table and reports the changes to listeners. Damage
 * and death are separate steps: Hurt lowers a duelist's Hp or adds to a creature's Damage, and
 * SettleDeaths afterwards looks for whoever has nothing left, kills creatures pass by pass and
 * ends the duel if a duelist is out. Everything works on the one state in table.Position. Events
 * that describe a card, status or grant are filled in before it is moved or erased, because they
 * read what is about to change.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "rules/game/queries.h"
#include "rules/game/table.h"
#include "rules/game/wire_forms.h"

namespace quennath::rules {
namespace {

using wire::AbilityFlag;
using wire::DeathCauseKind;
using wire::PlayerId;
using wire::StatusName;

// Tells whether a Golden status absorbs the hit, whatever its size. A Permanent one is not used
// up; any other loses 1 from its Value, so Golden 2 stops two hits, and SetStatus removes it when
// it reaches 0.
bool GoldTakesTheHit(Table& table, Unit unit) {
  const Status* golden = StatusOf(table.Position, unit, StatusName::Golden);
  if (!golden) return false;
  if (!golden->Permanent) SetStatus(table, unit, StatusName::Golden, golden->Value - 1);
  return true;
}

// Healing stops at MaxHp unless it overheals. With Hp 18 of 20 and an amount of 5, plain healing
// gives 2, while overhealing first raises MaxHp to 23 and then gives all 5.
void HealDuelist(Table& table, PlayerId seat, int amount, bool overheals) {
  Side& side = table.Position[seat];
  // The maximum has to rise before the next line measures the room left, or the surplus would be
  // cut off.
  if (overheals && side.Hp + amount > side.MaxHp) SetMaxHp(table, seat, side.Hp + amount);
  const int healed = std::min(amount, side.MaxHp - side.Hp);
  if (healed <= 0) return;
  side.Hp += healed;
  table.Tell(Event::PlayerHpChanged{
      .Player = seat, .Delta = healed, .Cause = wire::HpChangeCause::Healing});
}

wire::GrantView ViewOf(const State& state, const Grant& grant) {
  return {.Name = std::string(state[grant.Source].Definition->Name),
          .Target = IdOf(grant.On),
          .Controller = grant.Controller,
          .ExpiresAfterTurn = grant.ExpiresAfterTurn,
          .EndsWithBattle = grant.EndsWithBattle};
}

// Takes a snapshot of the creature's controller and statuses at the time of the call, so Kill and
// Withdraw ask for it before they move the card.
Event::CardStood HowItStands(const State& state, CardId creature) {
  std::vector<StatusName> statuses;
  for (const Status& status : state.Statuses) {
    if (status.On.Card == creature) statuses.push_back(status.Name);
  }
  const CardDefinition& printed = *state[creature].Definition;
  return {.Card = IdOf(creature),
          .Name = std::string(printed.Name),
          .Subtypes = printed.Tribes.Members(),
          .Controller = state[creature].Controller,
          .Statuses = statuses};
}

void DropEquipment(Table& table, CardId creature) {
  for (CardId equipment : EquipmentOn(table.Position, creature)) {
    MoveCard(table, equipment, {.Where = Place::Discard});
  }
}

/// Those without HP are gathered first, so that they die together.
bool KillTheSpent(Table& table, const Death& death) {
  // Returns whether anything was found dying, which makes SettleDeaths look again.
  State& state = table.Position;
  Pile dying;
  for (Unit unit : UnitsAmong(state, {}, kNoCard, state.Active)) {
    // No effect takes Max HP below 1, so only a damaged creature can be out of HP.
    if (state[unit.Card].Damage == 0) continue;
    // Stats are worked out afresh here, since other cards and grants may have changed the
    // creature's HP since it was damaged.
    const Stats stats = StatsOf(state, unit.Card);
    if (stats.Hp > 0) continue;
    // An Immortal creature stays with its Damage set one short of its Max HP: at Max HP 4 and
    // Damage 6, Damage becomes 3. It does not join the dying, so it does not cause another pass by
    // itself.
    if (stats.Has(AbilityFlag::Immortal)) {
      state[unit.Card].Damage = stats.MaxHp - 1;
      table.Tell(Event::DamageSet{IdOf(unit.Card), stats.MaxHp - 1});
    } else {
      dying.Add(unit.Card);
    }
  }
  for (CardId creature : dying) {
    // In combat the killer is the opponent of each dead creature's controller, as creatures of
    // both sides may die in the same pass. Other causes keep the killer that was passed in.
    const bool inBattle = death.Cause == DeathCauseKind::CombatDamage;
    Kill(table, creature,
         {death.Cause, inBattle ? Other(state[creature].Controller) : death.Killer});
  }
  return !dying.empty();
}

}  // namespace

// Returns the damage dealt, which is 0 if there was nothing to deal or Golden took it. Nobody dies
// here: a duelist's Hp may fall below 0 and a creature's Damage may pass its Max HP until
// SettleDeaths runs.
int Hurt(Table& table, Unit unit, const Harm& harm) {
  // The amount is tested first, so that a hit of 0 does not use up a point of Golden.
  if (harm.Amount <= 0 || GoldTakesTheHit(table, unit)) return 0;
  if (unit.IsDuelist()) {
    table.Position[unit.Player].Hp -= harm.Amount;
    table.Tell(Event::PlayerHpChanged{unit.Player, -harm.Amount, wire::HpChangeCause::Damage,
                                      IdOf(harm.Source), harm.Type, harm.Status});
  } else {
    table.Position[unit.Card].Damage += harm.Amount;
    table.Tell(Event::DamageMarked{IdOf(unit.Card), harm.Amount, IdOf(harm.Source), harm.Type,
                                   harm.Status});
  }
  return harm.Amount;
}

// Overheal counts if the source is fielded and has the ability at this moment. For a creature the
// surplus becomes a lasting Max HP boost: with Damage 2 and an amount of 5, 2 is healed and 3 is
// granted as Max HP.
void Heal(Table& table, Unit unit, int amount, CardId source) {
  State& state = table.Position;
  const bool overheals =
      IsFielded(state, source) && StatsOf(state, source).Has(AbilityFlag::Overheal);
  if (unit.IsDuelist()) return HealDuelist(table, unit.Player, amount, overheals);
  const int healed = std::min(amount, state[unit.Card].Damage);
  state[unit.Card].Damage -= healed;
  if (healed > 0) table.Tell(Event::DamageHealed{IdOf(unit.Card), healed});
  if (overheals && healed < amount) {
    GrantBoost(table, unit.Card, source, {.MaxHp = amount - healed}, Lasting::Forever);
  }
}

// Leaves Hp as it is, so a caller that wants both changed must see to Hp itself.
void SetMaxHp(Table& table, PlayerId seat, int maxHp) {
  table.Position[seat].MaxHp = maxHp;
  table.Tell(Event::PlayerMaxHpSet{seat, maxHp});
}

// A payment is not damage: it does not go through Hurt, so Golden neither prevents it nor is used
// up. Hp is not compared with the amount here.
void PayHp(Table& table, PlayerId seat, int amount) {
  if (amount == 0) return;
  table.Position[seat].Hp -= amount;
  table.Tell(
      Event::PlayerHpChanged{.Player = seat, .Delta = -amount, .Cause = wire::HpChangeCause::Paid});
}

// Adds a status, or adds its Value to one of the same name that the unit already holds. In that
// second case the held status keeps its own Order, Source and Permanent, whatever the new one
// says.
void Afflict(Table& table, Status status) {
  State& state = table.Position;
  // Duelists cannot be Frozen. They are tested first, so that StatsOf is asked about creatures
  // alone.
  if (status.Name == StatusName::Frozen &&
      (status.On.IsDuelist() || StatsOf(state, status.On.Card).ImmuneToFreeze)) {
    return;
  }
  if (const Status* held = StatusOf(state, status.On, status.Name)) {
    return SetStatus(table, status.On, status.Name, held->Value + status.Value);
  }
  // The client numbers a new status itself, in just this way.
  status.Order = 0;
  // The number is one above the highest on the same unit, or 0 for its first status. With 0 and 2
  // held, the new one gets 3, not the free 1. Later events name a status by unit and Order, so
  // both ends must count alike.
  for (const Status& other : state.Statuses) {
    if (other.On == status.On) status.Order = std::max(status.Order, other.Order + 1);
  }
  state.Statuses.push_back(status);
  if (!table.Listening()) return;
  table.Tell(Event::StatusApplied{RefOf(status.On), status.Name, status.Value, IdOf(status.Source),
                                  status.Permanent});
}

// Sets the Value of a held status; 0 or less removes it, and a status that is not held is left
// unadded. Removal shifts the later entries, so pointers and iterators into Statuses must not be
// used after this call.
void SetStatus(Table& table, Unit unit, StatusName name, int value) {
  std::vector<Status>& statuses = table.Position.Statuses;
  const auto status = std::ranges::find_if(
      statuses, [&](const Status& held) { return held.On == unit && held.Name == name; });
  if (status == statuses.end()) return;
  if (value > 0) {
    status->Value = value;
    if (table.Listening()) table.Tell(Event::StatusAdjusted{RefOf(unit), status->Order, value});
  } else {
    // The event needs the Order, so it is told before the entry is erased.
    if (table.Listening()) table.Tell(Event::StatusRemoved{RefOf(unit), status->Order});
    statuses.erase(status);
  }
}

// Records a boost under the source's controller of this moment. On turn 7, NextTurn expires after
// turn 8, while the other limited kinds carry turn 7; Forever replaces the number with
// kNeverExpires. A Battle boost thus has both a battle end and a turn end.
void GrantBoost(Table& table, CardId card, CardId source, const Boost& boost, Lasting until) {
  State& state = table.Position;
  Grant grant{.On = card,
              .Source = source,
              .Controller = state[source].Controller,
              .Gives = boost,
              .ExpiresAfterTurn = state.Turn + (until == Lasting::NextTurn ? 1 : 0),
              .EndsWithBattle = until == Lasting::Battle};
  if (until == Lasting::Forever) grant.ExpiresAfterTurn = wire::kNeverExpires;
  state.Grants.push_back(grant);
  if (!table.Listening()) return;
  table.Tell(Audience::Of(state, card), wire::EventView::ShownModifierGranted{ViewOf(state, grant)},
             wire::EventView::HiddenModifierGranted{});
}

// Ends the grants bound to a battle if Battle is passed, and otherwise those whose last turn has
// come. It kills nobody: a creature that loses Max HP here is found by the next SettleDeaths.
void ExpireGrants(Table& table, Lasting ended) {
  State& state = table.Position;
  const auto expires = [&](const Grant& grant) {
    return ended == Lasting::Battle ? grant.EndsWithBattle : grant.ExpiresAfterTurn <= state.Turn;
  };
  // Events go out in a pass of their own, while the grants they describe still exist; the same
  // test then picks what is erased.
  for (const Grant& grant : state.Grants) {
    if (!table.Listening() || !expires(grant)) continue;
    table.Tell(Audience::Of(state, grant.On),
               wire::EventView::ShownModifierExpired{ViewOf(state, grant)},
               wire::EventView::HiddenModifierExpired{});
  }
  std::erase_if(state.Grants, expires);
}

// Takes a creature off the field without a death: no Haunt, no Bounty and no count in
// CreaturesKilled. A Legend goes to the Nexus Deck whatever destination was asked for.
void Withdraw(Table& table, CardId creature, const Destination& to) {
  State& state = table.Position;
  const Event::CardStood stood =
      table.Listening() ? HowItStands(state, creature) : Event::CardStood{};
  DropEquipment(table, creature);
  const bool isLegend = state[creature].Definition->IsLegend();
  MoveCard(table, creature, isLegend ? Destination{.Where = Place::NexusDeck} : to);
  // The snapshot dates from before the move, but the audience is worked out after it, from where
  // the card lies now.
  table.Tell(Audience::Of(state, creature), stood, wire::EventView::HiddenCardStood{});
}

// Immortal prevents a death here, except for a sacrifice or a creature returned with no slot to go
// to.
void Kill(Table& table, CardId creature, const Death& death) {
  State& state = table.Position;
  const bool sacrificed = death.Cause == DeathCauseKind::Sacrifice;
  const bool inescapable = sacrificed || death.Cause == DeathCauseKind::ReturnedWithNoSlot;
  if (!inescapable && StatsOf(state, creature).Has(AbilityFlag::Immortal)) return;
  if (table.Listening()) {
    Event::CardStood stood = HowItStands(state, creature);
    stood.KillerSide = death.Killer;
    stood.KilledInBattle = death.Cause == DeathCauseKind::CombatDamage;
    table.Tell(stood);
  }
  const CardDefinition& printed = *state[creature].Definition;
  // The opponent of whoever controls the Legend gains its printed Cost as Bounty. The controller
  // is read before the card moves.
  if (printed.IsLegend()) state[Other(state[creature].Controller)].Bounty += printed.Cost;
  ++state.CreaturesKilled;
  // Haunt is triggered while the creature and its equipment are still in place.
  Trigger(state, creature, wire::Trigger::Haunt, death.Cause);
  DropEquipment(table, creature);
  MoveCard(table, creature, {.Where = Place::Discard});
  if (sacrificed) table.Tell(Event::CreatureSacrificed{IdOf(creature)});
}

// Creatures die in passes until one finds none. A creature with Max HP 3 and Damage 2, with 1 of
// that 3 coming from another's Passive, survives the first pass and dies in the second if that
// other creature died. Deaths after the first pass therefore count as MaxHpReduction.
void SettleDeaths(Table& table, const Death& death) {
  const State& state = table.Position;
  if (state.IsOver()) return;
  // A death can end a Passive that kept another creature alive.
  Death cause = death;
  while (KillTheSpent(table, cause)) cause = {DeathCauseKind::MaxHpReduction, death.Killer};
  // Duelists are judged once the creature deaths are done, so both may be found out of HP
  // together, which is a draw.
  const bool oneLives = state[PlayerId::One].Hp > 0;
  const bool twoLives = state[PlayerId::Two].Hp > 0;
  if (oneLives && twoLives) return;
  if (!oneLives && !twoLives) return EndDuel(table, std::nullopt);
  EndDuel(table, oneLives ? PlayerId::One : PlayerId::Two);
}

// No winner means a draw. Whatever was still pending, such as a window, a fight or the stack, is
// dropped. Now and Winner are set before the event, since ResultOf reads them.
void EndDuel(Table& table, std::optional<PlayerId> winner) {
  State& state = table.Position;
  state.Now = Moment::Over;
  state.Winner = winner;
  state.OpenWindow.reset();
  state.Fight.reset();
  state.Stack.clear();
  // Damage may have taken Hp below 0, so -3 becomes 0 here, without an HP event.
  for (Side& side : state.Sides) side.Hp = std::max(side.Hp, 0);
  if (table.Listening()) table.Tell(Event::GameEnded{ResultOf(state)});
}

}  // namespace quennath::rules
