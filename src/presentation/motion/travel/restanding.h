#pragma once

#include <optional>
#include <vector>

#include "presentation/motion/travel/keyed_list.h"
#include "presentation/motion/travel/travel_context.h"

namespace quennath::presentation {

/// A card the pointer let go, with its world pose then.
struct LetGo {
  CardRef Card;
  Vec3 Position{0};
  Rotation Rotation;
  Vec3 Size{1};
};

/// The two small travels between drawings: the turn of the reserve rows (and a replay's trap rows)
/// when the presenter lays them out again, and the return of a card let go without being played.
/// Owned by card travel. Main thread.
class Restanding {
 public:
  /// `at.Now` holds the board as the presenter stands it now.
  void Turn(const TravelContext& at, const KeyedList<Holding>& holding);
  /// `at.Now` holds the board as it stands now.
  void CarryBack(const TravelContext& at, const LetGo& letGo);

 private:
  KeyedSet rising_;
};

}  // namespace quennath::presentation
