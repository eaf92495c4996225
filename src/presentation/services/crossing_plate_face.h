#pragma once

#include <optional>
#include <string>

#include "wire/seat_badge.h"

namespace quennath::presentation {

/// What the scene crossing asks of the plate it raises between the scenes. The versus plate of the
/// duel's widgets implements it; the crossing only ever fills, raises, advances and lowers it.
/// Main thread.
class ICrossingPlate {
 public:
  virtual ~ICrossingPlate() = default;

  /// Read at each entrance and exit: with it the plate covers and clears at once.
  virtual void SetReduceMotion(bool reduce) = 0;
  /// Shows the two duelists; a missing name shows empty, a missing badge no rank.
  virtual void Fill(const std::optional<std::string>& leftName,
                    const std::optional<wire::SeatBadge>& leftBadge,
                    const std::optional<std::string>& rightName,
                    const std::optional<wire::SeatBadge>& rightBadge) = 0;
  /// No duelists to show.
  virtual void Bare() = 0;
  virtual void Enter() = 0;
  virtual void Leave() = 0;
  /// Negative steps count as none.
  virtual void Advance(float seconds) = 0;
  /// It fully covers the screen.
  virtual bool Covering() const = 0;
  /// It has finished leaving.
  virtual bool Gone() const = 0;
};

}  // namespace quennath::presentation
