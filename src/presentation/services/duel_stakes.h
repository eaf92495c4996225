#pragma once

#include <functional>
#include <optional>
#include <utility>

#include "platform/ui/element.h"
#include "wire/enumerations.h"

namespace quennath::presentation {

/// One seat's duelist as the outcome panel shows them: the rating before the duel, how many rated
/// duels they have played, how to dress their side of the panel, and the rating change when it is
/// already known. Immutable.
class Duelist {
 public:
  /// Paints a rank badge on the outcome panel's side of this duelist.
  using Dresser = std::function<void(ui::Element&)>;

  Duelist(std::optional<int> rating, int ratedDuels, Dresser dress)
      : rating_(rating), ratedDuels_(ratedDuels), dress_(std::move(dress)) {}
  Duelist(std::optional<int> rating, int ratedDuels, Dresser dress, int moved)
      : rating_(rating), ratedDuels_(ratedDuels), dress_(std::move(dress)), moved_(moved) {}

  const std::optional<int>& Rating() const { return rating_; }
  int RatedDuels() const { return ratedDuels_; }
  /// Empty when there is nothing to dress the side with.
  const Dresser& Dress() const { return dress_; }
  const std::optional<int>& Moved() const { return moved_; }

 private:
  std::optional<int> rating_;
  int ratedDuels_ = 0;
  Dresser dress_;
  std::optional<int> moved_;
};

/// The two duelists of the duel about to be shown, and whether it is rated: held by the menus (or a
/// replay) before the scene change and read by the outcome panel after it. Reading never clears;
/// only the writers do. Static, over process state; main thread.
class DuelStakes {
 public:
  static void Hold(std::optional<Duelist> playerOne, std::optional<Duelist> playerTwo, bool rated);
  /// The same as holding no duelists in an unrated duel.
  static void Clear();
  /// Seat `One`'s duelist for seat `One`, seat `Two`'s for any other seat.
  static std::optional<Duelist> In(wire::PlayerId chair);
  static bool Rated();
  static void SetRated(bool rated);
};

/// The rating change of a rated duel by the Elo rule, for when the server has not said it.
class RatingShift {
 public:
  /// 40 for fewer than 20 rated duels; then 20 up to a rating of 2400, and 10 above it.
  static int K(int rating, int ratedDuels);
  /// `score` is 1 for a win, 0.5 for a draw and 0 for a loss.
  static int Moved(int rating, int ratedDuels, int opponentRating, double score);
};

}  // namespace quennath::presentation
