/*
 * Turns a card used from a hidden hand into a raised blank and keeps a Holding for it between
 * drawings. HoldUntilTheSwap settles the old holds, then plays swaps that never needed one;
 * HoldWhatIsUsedFromTheHand starts holds for cards still pending. Swap and Release enter the cards
 * they route in RoutedFirst, which keeps TheLastBlankOf from choosing them again in that drawing.
 * The leg vectors are scratch space, refilled on use.
 */
#include "presentation/motion/travel/hand_holds.h"

#include <algorithm>

#include "presentation/motion/travel/travel_routes.h"

namespace quennath::presentation {
namespace {

bool StandsIn(const Standing& standing, wire::PlayerId owner, ZoneKind kind) {
  return standing.Zone.Kind() == kind && standing.Zone.Owner() == owner;
}

}  // namespace

void HandHolds::HoldUntilTheSwap(const TravelContext& at) {
  at.HearTheLog();
  dropped_.clear();
  for (const auto& [blank, hold] : holding_) dropped_.push_back(blank);
  for (const scene::Identity blank : dropped_) {
    const Holding& hold = *holding_.Find(blank);
    const Standing* now = Arrived(at, blank);
    // A hold whose entity is gone, or whose blank has left the owner's hand, ends without a
    // flight: there is no place left to sink back into.
    if (!at.Stage.Exists(hold.Card) || !now || !StandsIn(*now, hold.Owner, ZoneKind::Hand)) {
      holding_.Remove(blank);
      continue;
    }
    // The swap is tried before the pending check, so a logged exchange plays even if the effect
    // still counts as pending. The empty raise tells Swap that the blank is already up.
    if (Swap(at, hold.Owner, hold.Used, *hold.Face, *now, hold.At, {})) {
      holding_.Remove(blank);
      continue;
    }
    if (at.Now.InARevealedZone(hold.Used) && (Pending(at, hold.Used) || Resolving(at, hold.Owner)))
      continue;
    // `hold` refers to an entry of `holding_`, so the entry may be removed only after Release has
    // read it.
    Release(at, hold, *now);
    holding_.Remove(blank);
  }

  // A card used and swapped since the last drawing never waits in the air: the exchange plays at
  // once. Without a swap in the log nothing happens here, and a hold may start after the routing.
  for (const wire::CardInstanceId card : at.Log.ShownForTheHand()) {
    if (IsHeld(card)) continue;
    const std::optional<Standing> named = StandsNamed(at, card);
    if (!named || !named->Zone.Owner()) continue;
    const wire::PlayerId owner = *named->Zone.Owner();
    const std::optional<Standing> blank = TheLastBlankOf(at, owner, ZoneKind::Hand);
    if (!blank) continue;
    // Raise adds at least one leg, so `raise_.back()` is valid; it is the pose in which the card
    // hangs during the exchange.
    Raise(at.Frame, *blank);
    Swap(at, owner, card, at.Board.FrontOf(named->Card), *blank, raise_.back(), raise_);
  }
}

void HandHolds::HoldWhatIsUsedFromTheHand(const TravelContext& at) {
  at.HearTheLog();
  for (const wire::CardInstanceId card : at.Log.ShownForTheHand()) {
    if (IsHeld(card)) continue;
    const std::optional<Standing> seen = at.Now.InARevealedZone(card);
    if (!seen || !seen->Zone.Owner() || !Pending(at, card)) continue;
    const wire::PlayerId owner = *seen->Zone.Owner();
    const std::optional<Standing> blank = TheLastBlankOf(at, owner, ZoneKind::Hand);
    if (!blank) continue;
    const Standing* was = at.Before.Find(blank->Id());
    const Standing& from = was ? *was : *blank;
    const CardFace face = at.Board.FrontOf(seen->Card);
    Raise(at.Frame, *blank);
    Travel travel = Travel::Along(blank->Card, from, raise_, at.Frame.TravelSeconds);
    travel.Glimpse = face;
    // The face is worn for the whole raise, including the leg that turns the card over.
    travel.GlimpseLegs = static_cast<int>(raise_.size());
    travel.Flips = true;
    at.Flights.Travels.Set(blank->Id(), std::move(travel));
    holding_.Set(
        blank->Id(),
        Holding{
            .Card = blank->Card, .Used = card, .Owner = owner, .Face = face, .At = raise_.back()});
  }
}

// Looks for the first unspent move each way between the owner's hand and reserve; the one into the
// reserve must be unnamed. All the checks come before the first Spend, so a false return leaves
// the log and the flights as they were and the caller may carry on as if nothing was tried.
bool HandHolds::Swap(const TravelContext& at, wire::PlayerId owner, wire::CardInstanceId used,
                     const CardFace& face, const Standing& blank, const Leg& held,
                     std::span<const Leg> raise) {
  const std::vector<Move>& told = at.Log.Told();
  int intoTheReserve = -1;
  int intoTheHand = -1;
  for (int i = 0; i < static_cast<int>(told.size()); ++i) {
    if (at.Log.Spent(i)) continue;
    const Move& move = told[i];
    if (intoTheReserve < 0 && !move.Named && move.From.Is(owner, ZoneKind::Hand) &&
        move.To.Is(owner, ZoneKind::Reserve)) {
      intoTheReserve = i;
      continue;
    }
    if (intoTheHand < 0 && move.From.Is(owner, ZoneKind::Reserve) &&
        move.To.Is(owner, ZoneKind::Hand))
      intoTheHand = i;
  }
  if (intoTheReserve < 0 || intoTheHand < 0) return false;

  const Move& back = told[intoTheHand];
  const bool unnamed = !back.Named;
  Standing from;
  Standing target;
  const CardFace* lostFace = nullptr;
  // A named return gives two places: the used card's present place in the reserve, and the place
  // where the returning card stood in the previous drawing. With an unnamed one the owner's last
  // reserve blank serves as both, the start of one flight and the end of the other.
  if (!unnamed) {
    const std::optional<Standing> usedNow = StandsNamed(at, used);
    if (!usedNow || usedNow->Zone.Kind() != ZoneKind::Reserve) return false;
    const std::optional<Standing> was = RememberedNamed(at, back.Card);
    if (!was) return false;
    target = *usedNow;
    from = *was;
    lostFace = at.Tally.LostFaces.Find(from.Id());
  } else {
    const std::optional<Standing> last = TheLastBlankOf(at, owner, ZoneKind::Reserve);
    if (!last) return false;
    target = *last;
    from = *last;
  }
  at.Log.Spend(intoTheReserve);
  at.Log.Spend(intoTheHand);
  const float seconds = at.Frame.TravelSeconds;
  const float raiseTime = static_cast<float>(raise.size()) * seconds;

  // The reserve card flies into the hand once the used card is up.
  const int wornIn =
      RouteInto(at.Frame, from, blank, RouteShape{.Wearing = lostFace != nullptr}, route_);
  const int inLegs = static_cast<int>(route_.size());
  Travel in = Travel::Along(blank.Card, from, route_, seconds);
  if (lostFace) {
    in.Glimpse = *lostFace;
    in.GlimpseLegs = wornIn;
  }
  in.Flips = true;
  // The incoming card is held back until the raise is over: two raise legs of 0.25 seconds give an
  // Elapsed of -0.5. For a blank already held the raise is empty and it leaves at once.
  in.Elapsed = -raiseTime;
  in.Landing = SoundCue::CardSlide;
  at.Flights.Travels.Set(blank.Id(), std::move(in));
  at.Tally.RoutedFirst.Add(blank.Id());

  // The used card waits up there as long as the other flies, then goes down into the reserve.
  const Standing up = blank.At(held.To, held.ToTurn, held.ToSize);
  const int wornOut =
      RouteInto(at.Frame, up, target,
                RouteShape{.Wearing = unnamed, .Risen = true, .TurnLate = unnamed}, route_);
  legs_.assign(raise.begin(), raise.end());
  // One long leg at the held pose covers the other card's flight. With 0.25 second legs, two to
  // raise and three to come in, the wait runs from 0.5 to 1.25, and the used card starts down as
  // the other lands.
  legs_.push_back(held.Over(seconds * static_cast<float>(inLegs)));
  const int waited = static_cast<int>(legs_.size());
  legs_.insert(legs_.end(), route_.begin(), route_.end());
  // With raise legs the flight starts from the blank's place in the hand; without them the card is
  // already up, so it starts from the held pose.
  Travel out = Travel::Along(target.Card, raise.empty() ? up : blank, legs_, seconds);
  // An unnamed target is a blank and has no face of its own to show, so it borrows the used
  // card's. The count spans the raise, the wait and the worn part of the way down: two raise legs,
  // one wait and one worn leg make 4.
  if (unnamed) {
    out.Glimpse = face;
    out.GlimpseLegs = waited + wornOut;
  }
  out.Flips = true;
  out.Landing = SoundCue::CardToReserve;
  at.Flights.Travels.Set(target.Id(), std::move(out));
  at.Tally.RoutedFirst.Add(target.Id());
  return true;
}

// The flight starts from the held pose rather than the place in the hand, so the card does not
// jump. Marking it as routed also keeps a swap later in the same drawing from picking this blank.
void HandHolds::Release(const TravelContext& at, const Holding& hold, const Standing& now) {
  const Standing from = now.At(hold.At.To, hold.At.ToTurn, hold.At.ToSize);
  const int worn =
      RouteInto(at.Frame, from, now, RouteShape{.Wearing = true, .Risen = true}, route_);
  Travel travel = Travel::Along(now.Card, from, route_, at.Frame.TravelSeconds);
  travel.Glimpse = hold.Face;
  travel.GlimpseLegs = worn;
  travel.Flips = true;
  at.Flights.Travels.Set(now.Id(), std::move(travel));
  at.Tally.RoutedFirst.Add(now.Id());
}

// A card that already faces up gets one leg. Otherwise a second leg turns it over at the same
// height, so it is clear of its neighbours' places before it turns. In both cases the last leg is
// the pose to hold.
void HandHolds::Raise(const TravelFrame& frame, const Standing& rest) {
  const Vec3 up = rest.Position + frame.Up * Lift(frame, rest.Size, rest.Size);
  raise_.clear();
  raise_.push_back(
      Leg{.To = up, .ToTurn = rest.Rotation, .ToSize = rest.Size, .ToShown = rest.Shown});
  if (!FacesUp(frame, rest.Rotation))
    raise_.push_back(Leg{
        .To = up, .ToTurn = TurnedOver(rest.Rotation), .ToSize = rest.Size, .ToShown = rest.Shown});
}

bool HandHolds::IsHeld(wire::CardInstanceId card) const {
  return std::ranges::any_of(holding_,
                             [card](const auto& entry) { return entry.second.Used == card; });
}

// Without a view nothing counts as pending or resolving, so no new hold starts and an old one that
// is not swapped is released.
bool HandHolds::Pending(const TravelContext& at, wire::CardInstanceId card) {
  return at.Board.HasView() && at.Board.Pending(card);
}

bool HandHolds::Resolving(const TravelContext& at, wire::PlayerId owner) {
  return at.Board.HasView() && at.Board.Resolving(owner);
}

std::optional<Standing> HandHolds::StandsNamed(const TravelContext& at, wire::CardInstanceId card) {
  return at.Now.StandsNamed(card);
}

std::optional<Standing> HandHolds::RememberedNamed(const TravelContext& at,
                                                   wire::CardInstanceId card) {
  return at.Before.StandsNamed(card);
}

const Standing* HandHolds::Arrived(const TravelContext& at, scene::Identity card) {
  return at.Now.Find(card);
}

std::optional<Standing> HandHolds::TheLastBlankOf(const TravelContext& at, wire::PlayerId owner,
                                                  ZoneKind kind) const {
  const Standing* last = nullptr;
  for (const Standing& card : at.Now.Cards()) {
    if (!card.Blank || !StandsIn(card, owner, kind)) continue;
    if (holding_.Has(card.Id()) || at.Tally.RoutedFirst.Has(card.Id())) continue;
    if (kind == ZoneKind::Hand) {
      const Standing* was = at.Before.Find(card.Id());
      if (!was || was->Zone.Kind() != ZoneKind::Hand) continue;
    }
    if (!last || Later(card, *last)) last = &card;
  }
  if (!last) return std::nullopt;
  return *last;
}

}  // namespace quennath::presentation
