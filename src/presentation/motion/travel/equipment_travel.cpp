/*
 * Gives the worn pieces of the current drawing their flights, kept in a list apart from the cards'
 * own. Equip pairs pieces with bearers, and Hang picks the start: the zone the piece stood in, its
 * old wearer, or a place found through the log. Equip also rebuilds the set of hung pieces that
 * Prune compares against, so Prune has to come after it in a drawing.
 */
#include "presentation/motion/travel/equipment_travel.h"

#include "presentation/motion/travel/pile_moves.h"
#include "presentation/motion/travel/travel_routes.h"

namespace quennath::presentation {

void EquipmentTravel::Equip(const TravelContext& at, InheritedPlaces& places) {
  hung_.Clear();
  for (const Standing& bearer : at.Now.Cards())
    for (const Standing& piece : at.Now.Pieces()) {
      if (at.Now.HungUnder(piece.Id()) != bearer.Id()) continue;
      hung_.Add(piece.Id());
      Hang(at, places, bearer, piece);
    }
}

void EquipmentTravel::Hang(const TravelContext& at, InheritedPlaces& places, const Standing& bearer,
                           const Standing& piece) {
  const Standing* stood = at.Before.Find(piece.Id());
  const Standing* hungAt = at.Before.HungAt(piece.Id());
  if (stood && !stood->Rests(piece)) {
    Standing from = *stood;
    if (from.Zone.Kind() == ZoneKind::Revealed && from.Shown <= 0) {
      at.HearTheLog();
      from = at.Log.WhereItWasFound(at.Before, from, piece);
    }
    from = PileMoves::OffTheTopOfThePile(at.Before, from, piece);
    RouteInto(at.Frame, from, piece, {}, route_);
    SetOff(at, bearer, piece, from);
    return;
  }
  if (!stood && hungAt && at.Before.HungUnder(piece.Id()) != bearer.Id()) {
    route_.assign(1, Leg::ToStanding(piece));
    SetOff(at, bearer, piece, *hungAt);
    return;
  }
  Standing from;
  if (!stood && !hungAt && WhereTheLogSaysItCameFrom(at, places, piece, from)) {
    RouteInto(at.Frame, from, piece, {}, route_);
    SetOff(at, bearer, piece, from);
    return;
  }
  // Getting here means no new start was found. A flight that already ends at the piece's place is
  // left running, so a repeated drawing does not restart it.
  const Travel* running = at.Flights.Equipping.Find(piece.Id());
  if (!running || running->Rests(piece)) return;
  if (hungAt) {
    // Still on its way to a place the stack no longer gives it: on from its old place instead.
    route_.assign(1, Leg::ToStanding(piece));
    SetOff(at, bearer, piece, *hungAt);
  } else {
    at.Flights.Equipping.Remove(piece.Id());
  }
}

// Tries an unspent-looking source in order: a logged move that names the piece, unless that move
// is itself marked hung, then a hand it was equipped from. The second has no index in the told
// moves, so `move` goes back to -1 and nothing is spent. On false, no move is spent, no place is
// taken and `from` is not written.
bool EquipmentTravel::WhereTheLogSaysItCameFrom(const TravelContext& at, InheritedPlaces& places,
                                                const Standing& piece, Standing& from) {
  if (piece.Blank) return false;
  at.HearTheLog();
  int move = at.Log.NamedMoveFor(piece);
  Spot spot;
  if (move >= 0 && !at.Log.Told()[move].Hung) {
    spot = at.Log.Told()[move].From;
  } else if (const std::optional<Spot> hand = MoveLog::EquippedFromAHand(at.Board.Since(), piece)) {
    spot = *hand;
    move = -1;
  } else {
    return false;
  }
  const int place = places.PlaceIn(at, spot);
  if (place < 0) return false;
  if (move >= 0) at.Log.Spend(move);
  places.Take(place);
  from = places.Vacated(place);
  return true;
}

// The caller must have filled `route_`. A negative Elapsed is a delay: a bearer with 0.4 seconds
// left gives -0.4. The bearer's own flight therefore has to be set before Equip runs.
void EquipmentTravel::SetOff(const TravelContext& at, const Standing& bearer, const Standing& piece,
                             const Standing& from) {
  Travel travel = Travel::Along(piece.Card, from, route_, at.Frame.TravelSeconds);
  travel.Landing = SoundCue::EquipAttach;
  // The piece makes its own way once its wearer has arrived.
  if (const Travel* carried = at.Flights.Travels.Find(bearer.Id()))
    travel.Elapsed = -Remaining(*carried);
  at.Flights.Equipping.Set(piece.Id(), std::move(travel));
}

void EquipmentTravel::Prune(const TravelContext& at) {
  at.Flights.Travels.RemoveIf(
      [&](scene::Identity card, const Travel&) { return !at.Now.Has(card); });
  at.Flights.Equipping.RemoveIf(
      [&](scene::Identity card, const Travel&) { return !hung_.Has(card); });
}

}  // namespace quennath::presentation
