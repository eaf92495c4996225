#pragma once

#include <span>
#include <vector>

#include "presentation/motion/travel/travel_context.h"

namespace quennath::presentation {

/// Cards that come off a pile or go onto one: where a card taken from a deck starts its flight,
/// where a card glimpsed in a Revealed zone came from, and the flights of the cards the presenter
/// gave up onto the top of their pile or under it. Also the pile geometry the other pile families
/// use, and the arrivals at piles that burying reads. Owned by card travel. Main thread.
class PileMoves {
 public:
  /// A card taken from the presenter in this drawing, waiting for `Depart`.
  void Claim(Leaving leaving) { claimed_.push_back(std::move(leaving)); }
  /// Destroys every claimed card still there and forgets them.
  void Abandon(ITravelStage& stage);
  /// Empties the arrivals recorded by the last drawing.
  void BeginDrawing();

  /// Turns every claimed card into a travel of `Flights::Leaving`, or retires it.
  void Depart(const TravelContext& at);

  /// The standing a card leaving a deck starts its flight from: the deck's top as it was.
  static Standing OffTheTopOfThePile(const DrawingSnapshot& before, const Standing& from,
                                     const Standing& to);
  /// A card shown in a Revealed zone that left its owner's hand: true with `from` the last card of
  /// the hand as it was.
  static bool OutOfTheirHand(const TravelContext& at, const Standing& shown, Standing& from);

  /// Appends the three legs that take a card under the deck, the `under`-th of this drawing, and
  /// records a burial.
  void UnderThePile(const TravelContext& at, const Spot& deck, int under, std::vector<Leg>& legs);
  /// The pile's remembered cards, bottom first, and the step between two of them; false for an
  /// empty pile.
  bool PileFor(const TravelContext& at, const Spot& deck, std::vector<Standing>& pile,
               Vec3& step) const;

  /// Cards sliding under a pile, and cards laid onto a pile's top, in this drawing.
  std::vector<Burial>& Burials() { return burials_; }
  const std::vector<Burial>& Stackings() const { return stackings_; }

  /// Sorts a pile's standings by zone order, bottom first or top first. Stable, and without
  /// allocating: piles are short and usually in order already.
  static void BottomFirst(std::vector<Standing>& pile);
  static void TopFirst(std::vector<Standing>& pile);

 private:
  /// Appends to the route a gathering leg on the first leaver when several leave, then a leg that
  /// turns the card over where it is.
  void GatherAndTurn(const TravelContext& at, const Standing& card);
  /// How many claimed cards before the `index`-th are laid onto the same pile's top.
  int OnTopBefore(int index) const;
  /// Where the `laid`-th card laid onto the deck in this drawing comes to rest.
  Standing NewTopOf(const TravelContext& at, const Spot& deck, const Standing& top, int laid);
  /// The way from where the card stood onto a pile's top, built in the route.
  std::span<const Leg> LaidOn(const TravelContext& at, const Standing& card, const Standing& onto);

  std::vector<Leaving> claimed_;
  std::vector<Burial> burials_;
  std::vector<Burial> stackings_;
  std::vector<Standing> pileOf_;
  std::vector<Leg> route_;
};

}  // namespace quennath::presentation
