#pragma once

#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "presentation/board/shown_duel.h"
#include "presentation/board/view_zones.h"
#include "presentation/board/zone_address.h"
#include "wire/catalogue.h"
#include "wire/enumerations.h"
#include "wire/identities.h"
#include "wire/printing_index.h"
#include "wire/record/list.h"
#include "wire/views.h"

namespace quennath::presentation {

/// The duel a board shows as values: whose board and what kind it is, once bound; the shown duel
/// and its zone contents after the last completed drawing; where each known card stands; and the
/// index of the catalogue the board draws with. Main thread; owned by the board presenter, which
/// draws the scene from what this accepts.
class ShownBoard {
 public:
  /// Where a drawing puts each known card, equipment under its wearer's address.
  using Standing = std::unordered_map<wire::CardInstanceId, ZoneAddress>;

  bool Bound() const { return bound_; }
  /// Throws `InvalidOperationError` before binding.
  wire::PlayerId Viewer() const;
  /// `Seat` before binding.
  BoardSight Sight() const { return sight_; }

  /// Fixes the viewer and the kind of board with the first view. Throws `InvalidOperationError`
  /// for a view of another seat or of another kind, which would be another board.
  void Bind(const ShownDuel& showing);
  /// Throws `InvalidOperationError` for a reveal made for a seat other than the viewer.
  void CheckReveal(const std::optional<wire::ControllerReveal>& reveal) const;

  /// Indexes `printed`, unless it is the very catalogue indexed last.
  void Index(const wire::CardCatalogue& printed);
  const std::optional<wire::CardCatalogue>& Catalogue() const { return catalogue_; }
  /// Null for a printing that the catalogue lacks.
  const wire::CatalogueEntry* Printing(const wire::CardDefinitionId& id) const;
  /// The printing a known card is drawn with. Throws `InvalidOperationError` for a card without
  /// effective values, and for one printed as something the catalogue lacks.
  const wire::CatalogueEntry& PrintingOf(const wire::CardView& card, const ZoneAddress& at) const;

  /// Where every known card of `zones` stands. Throws `InvalidOperationError` for a card named
  /// twice, one without effective values, one whose printing the catalogue lacks, and a reveal
  /// that names a card the zones do not place.
  Standing Claim(std::span<const ZoneContents> zones,
                 const std::optional<wire::ControllerReveal>& reveal) const;

  /// Keeps a completed drawing.
  void Settle(ShownDuel showing, std::vector<ZoneContents> zones, Standing standing);

  const std::optional<ShownDuel>& Shown() const { return shown_; }
  std::span<const ZoneContents> Zones() const { return zones_; }
  /// The contents at `address` in the last drawing, or null.
  const ZoneContents* ZoneAt(const ZoneAddress& address) const;
  /// Where the last drawing put a known card, or none.
  std::optional<ZoneAddress> Where(wire::CardInstanceId card) const;

 private:
  void ClaimCard(const wire::CardView& card, const ZoneAddress& at, Standing& standing) const;

  bool bound_ = false;
  wire::PlayerId viewer_ = wire::PlayerId::One;
  BoardSight sight_ = BoardSight::Seat;
  std::optional<wire::CardCatalogue> catalogue_;
  wire::PrintingIndex printings_;
  std::optional<ShownDuel> shown_;
  std::vector<ZoneContents> zones_;
  std::unordered_map<ZoneAddress, std::size_t> byAddress_;
  Standing standing_;
};

}  // namespace quennath::presentation
