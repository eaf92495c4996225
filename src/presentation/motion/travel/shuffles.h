#pragma once

#include <vector>

#include "presentation/motion/travel/travel_context.h"

namespace quennath::presentation {

/// A shuffled deck riffles on the table, twice, with one shuffle sound; cards drawn right after the
/// shuffle riffle with it from the pile's top before they fly. Then cards put back on a shuffled
/// deck's top are picked out of it one after another and laid on its top. Owned by card travel.
/// Main thread.
class Shuffles {
 public:
  void Shuffle(const TravelContext& at);
  void OutOfThePileOntoItsTop(const TravelContext& at);

 private:
  std::vector<Standing> pile_;
  std::vector<Standing> pileOf_;
  std::vector<Leg> route_;
};

}  // namespace quennath::presentation
