#pragma once

#include <cstdint>
#include <exception>
#include <optional>

#include "hosting/kept_link.h"
#include "presentation/screen/duel_link.h"
#include "wire/enumerations.h"

namespace quennath::presentation {
class DuelScreen;
}

namespace quennath::hosting {

/// Puts a seat's or a watch's link on the duel overlay's connection display. Main thread. `now`
/// is the overlay's clock, in seconds.
class LinkShown {
 public:
  static presentation::DuelLink Said(LinkHealth health);
  /// The seat is gone for good, and no later health replaces the state.
  static bool Final(presentation::DuelLink link);
  /// The state of a seat ended by `failure`; none for any other failure.
  static std::optional<presentation::DuelLink> Ended(const std::exception_ptr& failure);

  /// The seat or the watch stopped on `failure`, which may be null: the away countdowns go, and
  /// the link shows how it ended, or healthy. True when the failure ended the seat. `screen` may
  /// be null.
  static bool Stopped(presentation::DuelScreen* screen, const std::exception_ptr& failure,
                      double now);
  /// Each frame of a running seat: its health, and the opponent's countdown once `seat` is known.
  /// A final state stays.
  static void Seat(presentation::DuelScreen* screen, LinkHealth health,
                   std::optional<std::int64_t> opponentAway, std::optional<wire::PlayerId> seat,
                   double now);
  /// Each frame of a watch: its health and both seats' countdowns.
  static void Watch(presentation::DuelScreen* screen, LinkHealth health,
                    std::optional<std::int64_t> oneAway, std::optional<std::int64_t> twoAway,
                    double now);
};

}  // namespace quennath::hosting
