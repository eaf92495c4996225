#include "presentation/motion/travel/draw_sequence.h"

namespace quennath::presentation {

void DrawSequence::Sequence(const TravelContext&, const Recycling&) {}
float DrawSequence::OneAtATime(const TravelContext&, const KeyedSet&, float from) { return from; }
float DrawSequence::Deal(const TravelContext&, const KeyedSet&, float from) { return from; }
float DrawSequence::DealInto(const TravelContext&, const KeyedSet&, std::optional<wire::PlayerId>,
                             float from) {
  return from;
}

}  // namespace quennath::presentation
