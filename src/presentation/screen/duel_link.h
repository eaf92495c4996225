#pragma once

#include <cstdint>

namespace quennath::presentation {

/// How the link to the duel stands, as the duel behaviours report it to the overlay. The last two
/// are final: the seat is gone.
enum class DuelLink : std::int32_t {
  Healthy = 0,
  Slow = 1,
  Reconnecting = 2,
  Lost = 3,
  EndedWhileAway = 4,
  DidNotReturnInTime = 5,
};

/// Whether the link counts as up, so that the duel can be played.
constexpr bool Up(DuelLink link) { return link == DuelLink::Healthy || link == DuelLink::Slow; }

}  // namespace quennath::presentation
