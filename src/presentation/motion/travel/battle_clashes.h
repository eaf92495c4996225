#pragma once

#include <optional>
#include <vector>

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
  struct Struck {
    bool Attacker = false;
    bool Blocker = false;
  };

  /// Which fighters dealt battle damage since the last drawing.
  static Struck Blows(const TravelContext& at, wire::CardInstanceId attacker,
                      std::optional<wire::CardInstanceId> blocker);
  /// Where the entity the board keeps for that card stood at the end of the last frame.
  static bool WasStanding(const TravelContext& at, wire::CardInstanceId card, Standing& stood);
  void Strike(const TravelContext& at, const Standing& card, const Standing& foe, bool facing,
              bool struck, bool met, float pace);

  std::optional<wire::CardInstanceId> fightingAttacker_;
  std::optional<wire::CardInstanceId> fightingBlocker_;
  std::vector<Leg> legs_;
};

}  // namespace quennath::presentation
