#pragma once

#include <optional>
#include <span>
#include <vector>

#include "presentation/motion/travel/keyed_list.h"
#include "presentation/motion/travel/travel_context.h"

namespace quennath::presentation {

/// A card used from a hand the viewer cannot read: the hand's last blank rises, shows the used
/// card's face and stays held while the effect is pending or its owner answers it; a swap with a
/// reserve card plays as one exchange, and without one the blank sinks back. Holds live across
/// drawings, by entity handle, until swapped, released or gone. Owned by card travel. Main thread.
class HandHolds {
 public:
  /// Ends, keeps or swaps the holds of earlier drawings, and plays swaps of cards used and swapped
  /// within this drawing; run first in each drawing.
  void HoldUntilTheSwap(const TravelContext& at);
  /// Starts new holds; run after the routing loop.
  void HoldWhatIsUsedFromTheHand(const TravelContext& at);

  const KeyedList<Holding>& Held() const { return holding_; }
  bool Holds(scene::Identity blank) const { return holding_.Has(blank); }
  void Clear() { holding_.Clear(); }

 private:
  /// Plays the exchange of `used`, raised from the hand on `blank`, with a reserve card, when the
  /// log holds an unspent pair of moves for it; `raise` is empty for a blank already held.
  bool Swap(const TravelContext& at, wire::PlayerId owner, wire::CardInstanceId used,
            const CardFace& face, const Standing& blank, const Leg& held,
            std::span<const Leg> raise);
  /// Sinks a held blank back into its place, wearing the used card's face until it turns down.
  void Release(const TravelContext& at, const Holding& hold, const Standing& now);
  /// Fills `raise_` with the legs that lift a card out of its place, face up.
  void Raise(const TravelFrame& frame, const Standing& rest);
  /// Some hold is for that used card.
  bool IsHeld(wire::CardInstanceId card) const;
  static bool Pending(const TravelContext& at, wire::CardInstanceId card);
  static bool Resolving(const TravelContext& at, wire::PlayerId owner);
  static std::optional<Standing> StandsNamed(const TravelContext& at, wire::CardInstanceId card);
  static std::optional<Standing> RememberedNamed(const TravelContext& at,
                                                 wire::CardInstanceId card);
  static const Standing* Arrived(const TravelContext& at, scene::Identity card);
  /// The last blank of that owner's zones of that kind: not held, not routed yet, and for a hand
  /// one that was in a hand already; the greatest slot, then place, the first of equals.
  std::optional<Standing> TheLastBlankOf(const TravelContext& at, wire::PlayerId owner,
                                         ZoneKind kind) const;

  KeyedList<Holding> holding_;
  /// The held entities, copied before holds are dropped.
  std::vector<scene::Identity> dropped_;
  std::vector<Leg> raise_;
  std::vector<Leg> route_;
  std::vector<Leg> legs_;
};

}  // namespace quennath::presentation
