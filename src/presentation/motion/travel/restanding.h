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
  /// The rows the presenter lays out again without a drawing: reserves, and traps in a replay.
  static bool Restood(ZoneKind kind, bool replaying);
  /// Where the card stands on the board now, with its zone and place.
  static const Standing* StandingNow(const TravelContext& at, const CardRef& card);

  /// Reserve cards that come toward the viewer in this restanding.
  KeyedSet rising_;
  std::vector<Leg> route_;
};

}  // namespace quennath::presentation
