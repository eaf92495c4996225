#include "presentation/motion/travel/battle_clashes.h"

namespace quennath::presentation {

void BattleClashes::Clash(const TravelContext&) {}
void BattleClashes::Forget() {
  fightingAttacker_.reset();
  fightingBlocker_.reset();
}

}  // namespace quennath::presentation
