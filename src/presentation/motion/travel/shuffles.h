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
  /// Riffles every deck the log shuffled that holds at least two cards, with one shuffle sound
  /// each.
  void Shuffle(const TravelContext& at);
  /// Picks the cards put back on every shuffled deck's top out of it and lays them there.
  void OutOfThePileOntoItsTop(const TravelContext& at);

 private:
  /// Riffles one shuffled deck, after the running travels (`latest` seconds from now) or, when the
  /// log drew from it after the shuffle, at the time set aside for the shuffle.
  void RiffleTheDeck(const TravelContext& at, const Spot& deck, float latest);
  /// Picks the cards put back on one deck's top out of it, as many as `picked` counts.
  void PickOut(const TravelContext& at, const Burial& picked);
  /// Gives the card at `place` of the pile its riffle, starting `after` seconds from now.
  void Riffle(const TravelContext& at, int place, float after);
  /// A drawn card waits on the pile's top, riffles with it, then takes its own flight.
  void RiffledBeforeItIsDrawn(const TravelContext& at, const Standing& card, const Travel& running,
                              const Leg& apart, const Leg& together, float after);

  std::vector<Standing> pile_;
  std::vector<Standing> pileOf_;
  std::vector<Leg> route_;
};

}  // namespace quennath::presentation
