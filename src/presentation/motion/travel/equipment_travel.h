#pragma once

#include <vector>

#include "presentation/motion/travel/inherited_places.h"
#include "presentation/motion/travel/keyed_list.h"
#include "presentation/motion/travel/travel_context.h"

namespace quennath::presentation {

/// Equipment, drawn under its wearer rather than in a zone: a piece newly attached flies from where
/// the log says it came from, one that changes wearer slides from its old place in the old stack,
/// and one whose wearer travels waits for it and lands with the attach sound. Pruning then drops
/// the travels of cards no longer drawn. Owned by card travel. Main thread.
class EquipmentTravel {
 public:
  void Equip(const TravelContext& at, InheritedPlaces& places);
  void Prune(const TravelContext& at);

 private:
  void Hang(const TravelContext& at, InheritedPlaces& places, const Standing& bearer,
            const Standing& piece);
  bool WhereTheLogSaysItCameFrom(const TravelContext& at, InheritedPlaces& places,
                                 const Standing& piece, Standing& from);
  /// Sets off the piece along `route_` from `from`, after its wearer's own travel.
  void SetOff(const TravelContext& at, const Standing& bearer, const Standing& piece,
              const Standing& from);

  KeyedSet hung_;
  std::vector<Leg> route_;
};

}  // namespace quennath::presentation
