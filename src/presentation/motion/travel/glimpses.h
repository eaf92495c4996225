#pragma once

#include <functional>
#include <optional>
#include <span>

#include "presentation/motion/travel/inherited_places.h"
#include "presentation/motion/travel/keyed_list.h"
#include "presentation/motion/travel/travel_context.h"

namespace quennath::presentation {

/// The faces lent to blanks for their travel: a card revealed to both players whose own move the
/// log does not name reached its owner's hand as a blank, which wears the revealed face on its way.
/// Rebuilt once per drawing. Owned by card travel. Main thread.
class Glimpses {
 public:
  void Find(const TravelContext& at, const InheritedPlaces& places);
  /// The same over the drawing's newcomers, in drawing order, and the index of the logged move each
  /// took.
  void Find(const TravelContext& at, std::span<const Standing> newcomers,
            const std::function<std::optional<int>(scene::Identity)>& tookMove);
  void Clear();

  /// The face lent to a newcomer.
  const CardFace* For(scene::Identity blank) const { return glimpses_.Find(blank); }
  /// The revealed card lent its face: it does not travel itself.
  bool Lent(scene::Identity revealed) const { return glimpsed_.Has(revealed); }

 private:
  KeyedList<CardFace> glimpses_;
  KeyedSet glimpsed_;
};

}  // namespace quennath::presentation
