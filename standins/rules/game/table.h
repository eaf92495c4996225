#pragma once

// The elementary changes to a state, each of which tells what it did.

#include <optional>

#include "rules/game/narrator.h"
#include "rules/game/state.h"

namespace quennath::rules {

/// A state being changed, and the narrator of its changes.
struct Table : Narrator {
  Table(State& changed, Journal* journal) : Narrator(journal), Position(changed) {}

  State& Position;
};

struct Destination {
  Place Where{};
  /// The card's owner unless given.
  std::optional<wire::PlayerId> Seat;
  /// An Army slot or a trap zone. In a Main Deck, 0 is the top and none the bottom.
  std::optional<int> Slot;
  CardId Wearer = kNoCard;
  /// The move is the card being played.
  bool Cast = false;
};

// Cards.

/// Puts a card that lies nowhere yet into its place, unannounced.
void Lay(State& state, CardId card, const Destination& to);
void MoveCard(Table& table, CardId card, const Destination& to);
/// Into an Army slot or, without one, the Legend zone; its Entrance triggers.
void Summon(Table& table, CardId creature, std::optional<int> slot, bool cast);
void Attach(Table& table, CardId equipment, CardId wearer, bool cast);
/// From a hand or a Main Deck to the Archive; its Curse triggers.
void Discard(Table& table, CardId card);
/// With no card left, the seat takes deck-out damage instead.
void Draw(Table& table, wire::PlayerId seat, int count);
void GainReserve(Table& table, wire::PlayerId seat, int count);
void Shuffle(Table& table, wire::PlayerId seat);
void Refund(Table& table, CardId card);
/// Shows the card to everyone until it moves or the turn ends.
void Reveal(Table& table, CardId card);
/// Queues the card's effects of that trigger, unless it is negated.
void Trigger(State& state, CardId card, wire::Trigger when,
             std::optional<wire::DeathCauseKind> cause = std::nullopt);
void CountDeed(Table& table, wire::PlayerId seat, Deed deed);

// Units.

struct Harm {
  int Amount = 0;
  CardId Source = kNoCard;
  wire::DamageType Type{};
  std::optional<wire::StatusDamageType> Status;
};

struct Death {
  wire::DeathCauseKind Cause{};
  std::optional<wire::PlayerId> Killer;
};

/// The damage that was dealt. Nothing dies of it before `SettleDeaths`.
int Hurt(Table& table, Unit unit, const Harm& harm);
void Heal(Table& table, Unit unit, int amount, CardId source);
void SetMaxHp(Table& table, wire::PlayerId seat, int maxHp);
void PayHp(Table& table, wire::PlayerId seat, int amount);

/// Adds to the unit's status of that name, if it has one.
void Afflict(Table& table, Status status);
/// At 0 the status ends.
void SetStatus(Table& table, Unit unit, wire::StatusName name, int value);
void GrantBoost(Table& table, CardId card, CardId source, const Boost& boost, Lasting until);
/// Ends the grants that last for the battle or, with `Lasting::Turn`, up to this turn.
void ExpireGrants(Table& table, Lasting ended);

/// Takes a creature out of play alive. A Legend goes back to its Nexus Deck.
void Withdraw(Table& table, CardId creature, const Destination& to);
/// Only a sacrifice, or having no slot to return to, kills an Immortal creature.
void Kill(Table& table, CardId creature, const Death& death);
/// Kills every creature without HP, and ends the duel when a duelist has none.
void SettleDeaths(Table& table, const Death& death);
void EndDuel(Table& table, std::optional<wire::PlayerId> winner);

}  // namespace quennath::rules
