#pragma once

#include <optional>
#include <span>
#include <vector>

#include "presentation/motion/travel/keyed_list.h"
#include "presentation/motion/travel/travel_values.h"

namespace quennath::presentation {

/// Where every card entity of one drawing stood: the zones in the presenter's order, the cards in
/// zone order, and each piece of equipment at its wearer's zone with its index in the wearer's
/// attached list. Card travel keeps two, the board at the end of the last frame and the drawing
/// being handled, and refills them; neither ever reads the scene. Main thread.
class DrawingSnapshot {
 public:
  void Clear();
  /// Appends a card standing in a zone.
  void Add(const Standing& standing);
  /// Records a piece of equipment hanging on `wearer`: `piece` stands at the wearer's zone with its
  /// index in the wearer's attached list as its place.
  void Hang(const Standing& piece, scene::Identity wearer);

  /// The cards standing in zones, in drawing order.
  std::span<const Standing> Cards() const { return cards_; }
  /// The pieces of equipment, in the order they were hung.
  std::span<const Standing> Pieces() const { return pieces_; }
  bool Empty() const { return cards_.empty(); }

  const Standing* Find(scene::Identity id) const;
  bool Has(scene::Identity id) const { return Find(id) != nullptr; }
  /// The equipment place of a piece, and the entity it hung on.
  const Standing* HungAt(scene::Identity id) const;
  std::optional<scene::Identity> HungUnder(scene::Identity id) const;

  /// The top card of a pile: of the cards the spot `Is`, the greatest slot and then place, the
  /// first of equals. None for an empty pile.
  std::optional<Standing> TopOf(const Spot& pile) const;
  /// The first card that is not blank and shows `card`, in drawing order.
  std::optional<Standing> StandsNamed(wire::CardInstanceId card) const;
  /// The first card of a `Revealed` zone that is not blank and shows `card`.
  std::optional<Standing> InARevealedZone(wire::CardInstanceId card) const;

 private:
  std::vector<Standing> cards_;
  /// Indices into `cards_`, by entity.
  KeyedList<int> index_;
  std::vector<Standing> pieces_;
  /// Per piece: its index in `pieces_` and its wearer.
  KeyedList<std::pair<int, scene::Identity>> hung_;
};

}  // namespace quennath::presentation
