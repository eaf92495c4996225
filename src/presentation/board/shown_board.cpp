/*
 * Holds the values behind one board: which seat and kind of view it is bound to, the catalogue
 * index, and the last settled drawing. Claim works out where the cards of a new drawing stand and
 * changes no member, so a refusal leaves the kept drawing as it was; Settle alone replaces it.
 * Index has to run before Claim, because each claimed card is looked up in the index, and Bind has
 * to run before a present reveal is checked, because that check asks for the viewer.
 */
#include "presentation/board/shown_board.h"

#include <fmt/format.h>

#include <utility>

#include "core/errors.h"

namespace quennath::presentation {
namespace {

std::string SeatName(wire::PlayerId seat) { return wire::Name(seat); }

}  // namespace

wire::PlayerId ShownBoard::Viewer() const {
  if (!bound_) {
    throw InvalidOperationError(
        "this presenter has been shown no view, so there is no viewer whose board it is yet");
  }
  return viewer_;
}

// The first view sets all three fields together; later views are only compared. After a seat view
// for player One, a spectator view of One passes the seat test and is refused by the kind test. A
// refused view changes nothing, so the board stays bound as before.
void ShownBoard::Bind(const ShownDuel& showing) {
  if (!bound_) {
    viewer_ = showing.Seat();
    sight_ = showing.Sight();
    bound_ = true;
    return;
  }
  if (showing.Seat() != viewer_) {
    throw InvalidOperationError(fmt::format(
        "this presenter owns {}'s board and was shown {}'s view. Own and opponent are answered "
        "against the viewer, so a presenter that changed viewers would re-parent every card on "
        "the board to the other side; a second viewer is a second presenter",
        SeatName(viewer_), SeatName(showing.Seat())));
  }
  if (showing.Sight() != sight_) {
    throw InvalidOperationError(fmt::format(
        "this presenter owns {}'s {} board and was shown their {} view. They are different boards "
        "for the same seat: each names or counts that seat's hand, Nexus deck, traps and Reserve "
        "its own way, so a presenter that took both would show or hide a seat's own cards "
        "according to which view arrived last. A second kind of view is a second presenter",
        SeatName(viewer_), KindOfBoard(sight_), KindOfBoard(showing.Sight())));
  }
}

void ShownBoard::CheckReveal(const std::optional<wire::ControllerReveal>& reveal) const {
  // An absent reveal passes even before binding, because the test stops before Viewer is called. A
  // present one on an unbound board throws from Viewer.
  if (!reveal || reveal->Controller == Viewer()) return;
  throw InvalidOperationError(fmt::format(
      "this presenter owns {}'s board and was handed a reveal made for {}, which is cards that "
      "viewer alone may see",
      SeatName(viewer_), SeatName(reveal->Controller)));
}

void ShownBoard::Index(const wire::CardCatalogue& printed) {
  // Lists compare by identity, so this asks whether it is the very catalogue.
  if (catalogue_ && catalogue_->Printings == printed.Printings &&
      catalogue_->Keywords == printed.Keywords) {
    return;
  }
  // The index is built before the catalogue is remembered. If building throws, the old catalogue
  // is still the one compared against, so the next call tries again instead of returning early.
  printings_ = wire::PrintingIndex(printed);
  catalogue_ = printed;
}

const wire::CatalogueEntry* ShownBoard::Printing(const wire::CardDefinitionId& id) const {
  return printings_.Find(id);
}

ShownBoard::Standing ShownBoard::Claim(std::span<const ZoneContents> zones,
                                       const std::optional<wire::ControllerReveal>& reveal) const {
  Standing standing;
  for (const ZoneContents& zone : zones) {
    for (const PlacedCard& placed : zone.Cards) {
      // Blank entries stand for cards known only by number. They carry no id to file them under,
      // so they get no standing.
      if (placed.Card) ClaimCard(*placed.Card, zone.Address, standing);
    }
  }
  if (reveal) {
    // This runs after every zone is claimed, so a revealed card may stand in any zone or hang on
    // another card as equipment.
    for (const wire::CardView& card : reveal->Cards) {
      if (standing.contains(card.Id)) continue;
      throw InvalidOperationError(fmt::format(
          "the reveal names the card {}, which this board has no entity for. Every revealed card "
          "stands either somewhere the view names or in the viewer's own revealed zone, so an "
          "entity is always there to point at",
          card.Id.Value));
    }
  }
  return standing;
}

void ShownBoard::ClaimCard(const wire::CardView& card, const ZoneAddress& at,
                           Standing& standing) const {
  // The test looks at ids alone, whatever the addresses: a card found twice in the same zone is
  // refused like one found in two zones.
  if (const auto earlier = standing.find(card.Id); earlier != standing.end()) {
    throw InvalidOperationError(fmt::format(
        "the card {} stands in {} and in {} in one view, so it cannot sit on one entity. A card "
        "is in exactly one zone, and a view that names it twice is one this layer cannot show",
        card.Id.Value, earlier->second.Print(), at.Print()));
  }
  PrintingOf(card, at);  // a card the board could not print is refused before it is claimed
  // The card is entered before its equipment, so an id that turns up again further down the
  // attachments is met as a duplicate.
  standing.emplace(card.Id, at);
  // Equipment takes the wearer's address at any depth: an item on a creature in army slot 2 stands
  // in army slot 2 itself.
  for (const wire::CardView& equipment : card.AttachedEquipment) ClaimCard(equipment, at, standing);
}

const wire::CatalogueEntry& ShownBoard::PrintingOf(const wire::CardView& card,
                                                   const ZoneAddress& at) const {
  if (!card.Effective) {
    throw InvalidOperationError(fmt::format(
        "the card {} in {} carries no effective values. This engine fills them for every card "
        "whose instance exists, so a view without them came from a producer that is not it, and "
        "showing a blank here would hide that behind the representation of a card the viewer may "
        "not identify",
        card.Id.Value, at.Print()));
  }
  const wire::CatalogueEntry* printing = Printing(card.DefinitionId);
  if (!printing) {
    throw InvalidOperationError(fmt::format(
        "the card {} in {} is printed as {}, which this catalogue does not carry. A printing the "
        "catalogue lacks is a card set that does not match the duel, and not a card to draw blank",
        card.Id.Value, at.Print(), card.DefinitionId.Value));
  }
  return *printing;
}

void ShownBoard::Settle(ShownDuel showing, std::vector<ZoneContents> zones, Standing standing) {
  shown_ = std::move(showing);
  zones_ = std::move(zones);
  standing_ = std::move(standing);
  // The map holds positions in zones_, so it must be rebuilt whenever the zones are replaced; old
  // positions could point at another zone or past the end.
  byAddress_.clear();
  for (std::size_t index = 0; index < zones_.size(); ++index)
    byAddress_.emplace(zones_[index].Address, index);
}

// The pointer leads into zones_ and holds only until the next Settle. Before the first one every
// address gives null.
const ZoneContents* ShownBoard::ZoneAt(const ZoneAddress& address) const {
  const auto found = byAddress_.find(address);
  return found == byAddress_.end() ? nullptr : &zones_[found->second];
}

std::optional<ZoneAddress> ShownBoard::Where(wire::CardInstanceId card) const {
  const auto found = standing_.find(card);
  if (found == standing_.end()) return std::nullopt;
  return found->second;
}

}  // namespace quennath::presentation
