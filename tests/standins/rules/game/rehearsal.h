#pragma once

#include <string>
#include <string_view>

#include "rules/game/game.h"
#include "rules/game/opening.h"

namespace quennath::rules {

/// A side with 7 Wild Boars in its Reserve and 4 at the bottom of its deck, and the cards of
/// `words`: ids without "baseset-". A bare creature, trap or arena is in play, an equipment is worn
/// by the last creature, a Spell is in the hand and a Wish in the Nexus Deck. "hand:", "deck:",
/// "nexus:", "archive:" and "reserve:" place a card; "hp:5" and "damage:2" (on the last creature)
/// set numbers.
Opening BoardOf(std::string_view one, std::string_view two);

/// Plays seat One's Action phase of turn 5 by a script.
class Rehearsal {
 public:
  explicit Rehearsal(const Opening& opening) : Played(Game::Open(opening, &Told)) {}

  /// Takes actions such as "PlayCard ignite > Two; EndPhase": a kind, perhaps its card or branch,
  /// and answers. Other questions get their first option. Until an action is on offer, and after
  /// the last, whoever is asked passes, fires a trigger or takes what an effect offers.
  void Run(std::string_view script);

  /// Whether the seat to act is offered an action, written as in a script.
  bool Offers(std::string_view action) const;

  /// "20 hand:1 wild-boar 2/1 Ignite:1 | 17": HP, the hand's size, and each creature.
  std::string Summary() const;

  Journal Told;
  Game Played;

 private:
  bool Take(std::string_view step);
  bool TakeRoutine();
  int Find(std::string_view action) const;
};

}  // namespace quennath::rules
