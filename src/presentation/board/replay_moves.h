#pragma once

#include <cstdint>
#include <span>

#include "wire/events.h"

namespace quennath::presentation {

/// The mark of one replay step on the transport bar: its most telling move, in rising weight.
enum class ReplayMove : std::int32_t {
  None = 0,
  CreaturePlay = 1,
  LegendPlay = 2,
  CreatureKill = 3,
  LegendKill = 4
};

/// Reduces the events of one replay step to its single most telling move. Pure; any thread.
class ReplayMoves {
 public:
  static ReplayMove Of(std::span<const wire::EventView> events);
  /// What one move of a card scores, `countered` when the step countered that card.
  static ReplayMove Moved(const wire::DisclosedEvent::CardMoved& move, bool countered);
};

}  // namespace quennath::presentation
