#pragma once

#include <optional>
#include <utility>

#include "wire/coin_toss.h"
#include "wire/enumerations.h"
#include "wire/seat_badge.h"

namespace quennath::presentation {

/// The opening coin toss with the moment it was set, and the rank badges of both seats, as the
/// scene behaviours hand them to the board. Main thread; owned by the board presenter, which
/// announces each change.
class TossAndBadges {
 public:
  const std::optional<wire::CoinToss>& Toss() const { return toss_; }
  /// Real time since start-up, in seconds.
  double TossedAt() const { return tossedAt_; }
  void SetToss(std::optional<wire::CoinToss> toss, double at) {
    toss_ = std::move(toss);
    tossedAt_ = at;
  }

  void SetBadges(std::optional<wire::SeatBadge> one, std::optional<wire::SeatBadge> two) {
    one_ = std::move(one);
    two_ = std::move(two);
  }
  const std::optional<wire::SeatBadge>& BadgeOf(wire::PlayerId chair) const {
    return chair == wire::PlayerId::Two ? two_ : one_;
  }

 private:
  std::optional<wire::CoinToss> toss_;
  double tossedAt_ = 0;
  std::optional<wire::SeatBadge> one_;
  std::optional<wire::SeatBadge> two_;
};

}  // namespace quennath::presentation
