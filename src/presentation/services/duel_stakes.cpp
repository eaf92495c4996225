/*
 * Holds the two duelists and the rated flag in one process-wide record, and works out Elo rating
 * changes from plain numbers. The two halves share nothing: `RatingShift` never reads the held
 * stakes, so its caller passes the ratings in.
 */
#include "presentation/services/duel_stakes.h"

#include <cmath>
#include <utility>

#include "core/process_state.h"

namespace quennath::presentation {
namespace {

struct Stakes {
  std::optional<Duelist> One;
  std::optional<Duelist> Two;
  bool Rated = false;
};

Stakes& Held() { return ProcessState::Get<Stakes>(); }

}  // namespace

void DuelStakes::Hold(std::optional<Duelist> playerOne, std::optional<Duelist> playerTwo,
                      bool rated) {
  Stakes& held = Held();
  held.One = std::move(playerOne);
  held.Two = std::move(playerTwo);
  held.Rated = rated;
}

void DuelStakes::Clear() { Hold(std::nullopt, std::nullopt, false); }

std::optional<Duelist> DuelStakes::In(wire::PlayerId chair) {
  return chair == wire::PlayerId::One ? Held().One : Held().Two;
}

bool DuelStakes::Rated() { return Held().Rated; }

void DuelStakes::SetRated(bool rated) { Held().Rated = rated; }

// The count of duels is tested first, so a newcomer rated 2500 still gets 40.
int RatingShift::K(int rating, int ratedDuels) {
  if (ratedDuels < 20) return 40;
  return rating <= 2400 ? 20 : 10;
}

int RatingShift::Moved(int rating, int ratedDuels, int opponentRating, double score) {
  // The difference is taken in double precision, so no pair of ratings can overflow it.
  const double difference = static_cast<double>(opponentRating) - static_cast<double>(rating);
  // For 1500 against 1700 this is about 0.24. With 30 rated duels `K` is 20, so a win gives
  // floor(1515.2 + 0.5) = 1515, a change of 15, and a loss gives 1495, a change of -5.
  const double expected = 1 / (std::pow(10.0, difference / 400) + 1);
  const double after = std::floor(rating + K(rating, ratedDuels) * (score - expected) + 0.5);
  return static_cast<int>(after - rating);
}

}  // namespace quennath::presentation
