#pragma once

#include <optional>

#include "presentation/motion/travel/travel_context.h"

namespace quennath::presentation {

/// When a drawing shows a battle over, its blows before the board settles: a fighter that dealt
/// battle damage winds up, lunges and swells, one that dealt none waits and is knocked back, and
/// every other move of the drawing waits for the blows to land. Remembers the battle of the last
/// drawing. Owned by card travel. Main thread.
class BattleClashes {
 public:
  void Clash(const TravelContext& at);
  void Forget();

 private:
  std::optional<wire::CardInstanceId> fightingAttacker_;
  std::optional<wire::CardInstanceId> fightingBlocker_;
};

}  // namespace quennath::presentation
