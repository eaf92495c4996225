#pragma once

#include <span>

#include "rules/game/interview.h"
#include "rules/game/table.h"

namespace quennath::rules {

/// What it takes to play a card or to use one of its effects.
struct Charge {
  CardId For = kNoCard;
  wire::PlayerId Payer{};
  int Resources = 0;
  std::span<const Requirement> Requirements;

  static Charge ToPlay(const State& state, CardId card);
  static Charge ToUse(const State& state, const Entry& entry);
};

/// How a seat chose to meet a charge.
struct Bill {
  Pile Flipped, Sacrificed, Discarded, Exiled;
  int Hp = 0;
  /// Some of `Hp` stands in for Reserve cards.
  bool Substituted = false;
  int X = 0;
};

/// Whether the seat could pay anything at all, which its opponent can tell as well.
bool HasFunds(const State& state, wire::PlayerId seat);
bool CanMeet(const State& state, const Charge& charge);

/// The first questions about a charge that can be met: its printed prices, and X.
Bill AskPrices(const State& state, const Charge& charge, Interview& interview);
/// The last ones, after the targets: what pays its resources.
void AskResources(const State& state, const Charge& charge, Bill& bill, Interview& interview);
void Pay(Table& table, const Charge& charge, const Bill& bill);

}  // namespace quennath::rules
