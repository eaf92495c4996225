#pragma once

#include <vector>

#include "presentation/motion/travel/pile_moves.h"
#include "presentation/motion/travel/recycling.h"
#include "presentation/motion/travel/travel_context.h"

namespace quennath::presentation {

/// The pile's part when a card slides under it or is laid on it: its cards rise, hold and come
/// down again, the cards new on it stay hidden until the card is in, and a card drawn off it in
/// the same drawing rides with it before it flies. Owned by card travel. Main thread.
class Burying {
 public:
  void Bury(const TravelContext& at, PileMoves& piles, const Recycling& recycling);

  /// Puts `ahead` in front of a running travel, holding at its end for what remains of the
  /// travel's delay, and stores it under `card`.
  static void PutInFront(const TravelContext& at, scene::Identity card, Travel running,
                         std::vector<Leg> ahead);

 private:
  /// The cards of one deck while a card slides under it.
  void MakeRoom(const TravelContext& at, PileMoves& piles, const Recycling& recycling,
                const Burial& burial);
  /// Appends the four legs of a card riding with a lifting pile: up by `lift`, a hold, down to
  /// `room` above its place, and at once onto its place.
  static void Lifted(const TravelContext& at, const Standing& card, Vec3 lift, Vec3 room,
                     std::vector<Leg>& legs);
  /// Keeps the card invisible where it stands for `seconds`, then shows it at once.
  static void Unseen(const TravelContext& at, const Standing& card, float seconds);

  std::vector<Standing> pileOf_;
  std::vector<Leg> legs_;
};

}  // namespace quennath::presentation
