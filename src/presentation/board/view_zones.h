#pragma once

#include <optional>
#include <vector>

#include "presentation/board/zone_address.h"
#include "wire/card_views.h"
#include "wire/enumerations.h"
#include "wire/views.h"

namespace quennath::presentation {

/// One card as a view places it in a zone.
struct PlacedCard {
  /// None for a blank: a card that is there but not shown to this viewer.
  std::optional<wire::CardView> Card;
  /// Only for a side whose Reserve the view lists in full.
  std::optional<bool> Spent;
};

/// The cards that one view places in one zone slot, in the view's order.
struct ZoneContents {
  ZoneAddress Address;
  std::vector<PlacedCard> Cards;
  /// Only for a pile whose cards are all hidden and counted: every main deck, and the Nexus deck
  /// of a side shown as an opponent. It equals the number of blanks in `Cards`.
  std::optional<int> Count;
};

/// Every zone that a view names, with its cards, in the order the board draws them. Pure: the
/// views are immutable and nothing is kept between calls. Any thread.
///
/// A zone is listed even when it is empty, so the five army and three trap slots of each side are
/// always there. A card that a reveal lists but the view already places stands only where the view
/// puts it. Throws `InvalidOperationError` for a negative count or one above `MostCounted`, or for
/// an opponent's Reserve that names more cards face up than it counts.
class ViewZones {
 public:
  static constexpr int ArmySlots = 5;
  static constexpr int TrapSlots = 3;
  static constexpr int LegendZones = 1;
  static constexpr int ArenaZones = 1;
  static constexpr int PileZones = 1;
  /// The most cards a view may count in one hidden place: far above any duel's, far below what
  /// would stall the table with blanks.
  static constexpr int MostCounted = 1000;

  /// `reveal` holds the cards shown to the viewer alone, when there are any.
  static std::vector<ZoneContents> Fill(const wire::PlayerView& view,
                                        const std::optional<wire::ControllerReveal>& reveal);
  static std::vector<ZoneContents> Fill(const wire::SpectatorView& view);
  static std::vector<ZoneContents> Fill(const wire::OmniscientView& view);

  static wire::PlayerId Opponent(wire::PlayerId player) { return wire::Other(player); }
};

}  // namespace quennath::presentation
