/*
 * Lays a view out as a flat list of addressed zones, each with its cards in order. Every Fill
 * overload drives one Filling, which makes the zones, puts known cards in them and adds blanks for
 * cards the view only counts. The revealed zones come last, because some of them take only cards
 * that have not been placed yet. Fixed slots and piles get a zone even when empty, so they can
 * still be found by address.
 */
#include "presentation/board/view_zones.h"

#include <fmt/format.h>

#include <cstddef>
#include <string_view>
#include <unordered_set>

#include "core/errors.h"

namespace quennath::presentation {
namespace {

using wire::CardView;
using wire::PlayerId;

/// One fill's result, and the ids it has placed so far.
class Filling {
 public:
  /// The zone holds until the next `Make`, which may move it.
  ZoneContents& Make(std::optional<PlayerId> owner, ZoneKind kind, int slot,
                     std::optional<int> count = std::nullopt) {
    // The count stays empty unless the caller gives one, as for main decks and an opponent's Nexus
    // deck.
    return zones_.emplace_back(ZoneContents{ZoneAddress(owner, kind, slot), {}, count});
  }

  void Put(ZoneContents& zone, const CardView& card, std::optional<bool> spent = std::nullopt) {
    zone.Cards.push_back({card, spent});
    // Put marks a card but does not look whether it was placed before. A card that a view names
    // twice therefore lands in the zones twice, and ShownBoard::Claim throws on such zones.
    Mark(card);
  }

  static void Blank(ZoneContents& zone) { zone.Cards.push_back({}); }

  /// Puts the card unless this fill has placed it already.
  void PutUnplaced(ZoneContents& zone, const CardView& card) {
    if (!placed_.contains(card.Id)) Put(zone, card);
  }

  void FillOwnSide(PlayerId owner, const wire::OwnSideView& side) {
    // Each hand card has a zone of its own: three cards make hand slots 0 to 2, and an empty hand
    // makes none.
    for (std::size_t index = 0; index < side.Hand.size(); ++index)
      Put(Make(owner, ZoneKind::Hand, static_cast<int>(index)), side.Hand[index]);
    FillArmy(owner, side.Board);
    for (int slot = 0; slot < ViewZones::TrapSlots; ++slot) {
      ZoneContents& zone = Make(owner, ZoneKind::TrapZone, slot);
      // A slot can be empty in two ways, by lying past the end of the list or by holding no card.
      // Either way its zone is made and left without cards.
      if (const auto* trap = At(side.TrapZones, slot); trap && *trap) Put(zone, **trap);
    }
    for (std::size_t index = 0; index < side.Reserve.size(); ++index) {
      const wire::ReserveCardView& reserve = side.Reserve[index];
      Put(Make(owner, ZoneKind::Reserve, static_cast<int>(index)), reserve.Card, reserve.Spent);
    }
    FillBoard(owner, side.Board);
    ZoneContents& nexus = Make(owner, ZoneKind::NexusDeck, 0);
    for (const CardView& card : side.NexusDeck) Put(nexus, card);
  }

  void FillOpponentSide(PlayerId owner, const wire::OpponentSideView& side) {
    // The count is checked before the loop, so an absurd number throws before a single blank is
    // made for it.
    const int hand = Counted(side.HandCount, "the opponent's hand");
    for (int slot = 0; slot < hand; ++slot) Blank(Make(owner, ZoneKind::Hand, slot));
    FillArmy(owner, side.Board);
    for (int slot = 0; slot < ViewZones::TrapSlots; ++slot) {
      ZoneContents& zone = Make(owner, ZoneKind::TrapZone, slot);
      const auto* trap = At(side.TrapZones, slot);
      // Three cases follow: an empty slot leaves the zone bare, a known trap is put there as a
      // card, and any other trap becomes a blank, so the viewer sees that something is set without
      // learning what.
      if (!trap || !*trap) continue;
      if (const auto* known = (*trap)->As<wire::TrapSlotView::Known>()) {
        Put(zone, known->Card);
      } else {
        Blank(zone);
      }
    }
    FillReserve(owner, side);
    FillBoard(owner, side.Board);
    const int nexus = Counted(side.NexusDeckCount, "the opponent's Nexus deck");
    ZoneContents& pile = Make(owner, ZoneKind::NexusDeck, 0, nexus);
    for (int blank = 0; blank < nexus; ++blank) Blank(pile);
  }

  // A side's revealed cards, from its own list, which places nothing twice.
  void FillRevealed(PlayerId owner, const wire::List<CardView>& cards) {
    ZoneContents& zone = Make(owner, ZoneKind::Revealed, 0);
    for (const CardView& card : cards) Put(zone, card);
  }

  void FillArena(const std::optional<CardView>& arena) {
    // The arena has no owner, so it is made once for the whole duel and not once for each side.
    ZoneContents& zone = Make(std::nullopt, ZoneKind::Arena, 0);
    if (arena) Put(zone, *arena);
  }

  // Moves the zones out, so it has to be the last call on a filling.
  std::vector<ZoneContents> Take() { return std::move(zones_); }

 private:
  template <class T>
  static const T* At(const wire::List<T>& list, int slot) {
    return static_cast<std::size_t>(slot) < list.size() ? &list[static_cast<std::size_t>(slot)]
                                                        : nullptr;
  }

  static int Counted(int count, std::string_view what) {
    // A negative count would simply make the loops run zero times and pass for an empty pile, so
    // it is refused here.
    if (count < 0)
      throw InvalidOperationError(fmt::format("this view counts {} cards in {}", count, what));
    // Every counted card becomes an object on the table, so a count is the one field of a view
    // whose size is not paid for by the bytes that carry it.
    if (count > ViewZones::MostCounted) {
      throw InvalidOperationError(fmt::format(
          "this view counts {} cards in {}, and no duel holds more than {} cards in one place, so "
          "the count is a fault of whoever made the view and not a pile to lay out",
          count, what, ViewZones::MostCounted));
    }
    return count;
  }

  void Mark(const CardView& card) {
    placed_.insert(card.Id);
    // Attached equipment counts as placed along with its wearer, at any depth. Otherwise a reveal
    // that names a worn item would put it on the table a second time.
    for (const CardView& equipment : card.AttachedEquipment) Mark(equipment);
  }

  void FillArmy(PlayerId owner, const wire::BoardView& board) {
    for (int slot = 0; slot < ViewZones::ArmySlots; ++slot) {
      ZoneContents& zone = Make(owner, ZoneKind::Army, slot);
      if (const auto* creature = At(board.Army, slot); creature && *creature) Put(zone, **creature);
    }
  }

  void FillReserve(PlayerId owner, const wire::OpponentSideView& side) {
    const int count = Counted(side.ReserveCount, "the opponent's Reserve");
    const auto faceUp = static_cast<int>(side.FaceUpReserve.size());
    // The count includes the face-up cards. A count of 5 with 2 named fills slots 0 and 1 with
    // those cards and slots 2 to 4 with blanks; a count of 1 with 2 named would lose a card, so it
    // throws.
    if (count < faceUp) {
      throw InvalidOperationError(fmt::format(
          "this view counts {} cards in the opponent's Reserve and names {} of them face up, so "
          "the blanks it asks for are a negative number of cards",
          count, faceUp));
    }
    for (int slot = 0; slot < count; ++slot) {
      ZoneContents& zone = Make(owner, ZoneKind::Reserve, slot);
      if (slot < faceUp) {
        Put(zone, side.FaceUpReserve[static_cast<std::size_t>(slot)]);
      } else {
        Blank(zone);
      }
    }
  }

  void FillBoard(PlayerId owner, const wire::BoardView& board) {
    ZoneContents& legend = Make(owner, ZoneKind::Legend, 0);
    if (board.LegendZone) Put(legend, *board.LegendZone);
    ZoneContents& discard = Make(owner, ZoneKind::Discard, 0);
    for (const CardView& card : board.Discard) Put(discard, card);
    ZoneContents& exile = Make(owner, ZoneKind::Exile, 0);
    for (const CardView& card : board.Exile) Put(exile, card);
    const int deck = Counted(board.MainDeckSize, "a main deck");
    ZoneContents& main = Make(owner, ZoneKind::MainDeck, 0, deck);
    // The deck holds one blank for each counted card, so the zone's card list is as long as its
    // count.
    for (int blank = 0; blank < deck; ++blank) Blank(main);
  }

  std::vector<ZoneContents> zones_;
  std::unordered_set<wire::CardInstanceId> placed_;
};

}  // namespace

std::vector<ZoneContents> ViewZones::Fill(const wire::PlayerView& view,
                                          const std::optional<wire::ControllerReveal>& reveal) {
  const PlayerId viewer = view.Viewer;
  const PlayerId opponent = Opponent(viewer);
  Filling fill;
  fill.FillArena(view.Arena);
  fill.FillOwnSide(viewer, view.Own);
  fill.FillOpponentSide(opponent, view.Opponent);
  fill.FillRevealed(opponent, view.Opponent.Revealed);
  // Made even without a reveal, so the viewer's revealed zone exists and is merely empty.
  ZoneContents& own = fill.Make(viewer, ZoneKind::Revealed, 0);
  if (reveal) {
    // A revealed card that already lies in the viewer's hand stays there and is not repeated; only
    // cards that stand nowhere else come here.
    for (const CardView& card : reveal->Cards) fill.PutUnplaced(own, card);
  }
  return fill.Take();
}

std::vector<ZoneContents> ViewZones::Fill(const wire::SpectatorView& view) {
  const PlayerId seat = view.Seat;
  const PlayerId other = Opponent(seat);
  Filling fill;
  fill.FillArena(view.Arena);
  // Both seats go through the opponent's path, so a spectator gets blanks for both hands, and
  // traps show only where the view makes them known.
  fill.FillOpponentSide(seat, view.Near);
  fill.FillOpponentSide(other, view.Far);
  fill.FillRevealed(seat, view.Near.Revealed);
  fill.FillRevealed(other, view.Far.Revealed);
  return fill.Take();
}

std::vector<ZoneContents> ViewZones::Fill(const wire::OmniscientView& view) {
  const PlayerId seat = view.Seat;
  const PlayerId other = Opponent(seat);
  Filling fill;
  fill.FillArena(view.Arena);
  fill.FillOwnSide(seat, view.Near.Own);
  fill.FillOwnSide(other, view.Far.Own);
  // Both sides are filled before this loop, so a card revealed by one seat is left out here if it
  // already stands in a zone of either.
  for (const auto& [owner, side] : {std::pair{seat, &view.Near}, std::pair{other, &view.Far}}) {
    ZoneContents& zone = fill.Make(owner, ZoneKind::Revealed, 0);
    for (const CardView& card : side->Revealed) fill.PutUnplaced(zone, card);
    // A card in both lists is placed by the first loop and skipped by this one, so it appears
    // once.
    for (const CardView& card : side->Shown) fill.PutUnplaced(zone, card);
  }
  return fill.Take();
}

}  // namespace quennath::presentation
