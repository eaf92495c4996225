#pragma once

#include <optional>
#include <string>
#include <utility>

namespace quennath::wire {

/// One seat's rank badge as the duel scene shows it: the tier as the server spells it, the pips to
/// light and the avatar picture. Immutable; made by the duel behaviours and the matchmaking screen,
/// kept by the board, read by the crossing plate and the duel screen. Any thread.
class SeatBadge {
 public:
  SeatBadge(std::optional<std::string> tier, int division, std::optional<std::string> avatar)
      : tier_(std::move(tier)), division_(division), avatar_(std::move(avatar)) {}

  /// None when the seat shows no rank.
  const std::optional<std::string>& Tier() const { return tier_; }
  /// 0 without a rank.
  int Division() const { return division_; }
  /// The name of the avatar picture, when one is known.
  const std::optional<std::string>& Avatar() const { return avatar_; }

  bool operator==(const SeatBadge&) const = default;

 private:
  std::optional<std::string> tier_;
  int division_;
  std::optional<std::string> avatar_;
};

}  // namespace quennath::wire
