#pragma once

#include <utility>

#include "wire/duel_basics.h"

namespace quennath::presentation {

/// What one status sticker on a seat's status row stands for: attached to the sticker, so that
/// the tooltip can read the status under the pointer. Immutable; dies with its sticker.
class Carried {
 public:
  Carried(wire::StatusInstance status, bool held) : status_(std::move(status)), held_(held) {}

  const wire::StatusInstance& Status() const { return status_; }
  /// From the statuses that passive effects hold on the seat, not the seat's own.
  bool Held() const { return held_; }

 private:
  wire::StatusInstance status_;
  bool held_;
};

}  // namespace quennath::presentation
