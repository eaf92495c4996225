/*
 * Compares where cards stood with where they stand now and sets travels for the difference. `Turn`
 * goes over the whole board and makes reserve cards that come forward wait for those that turn
 * back; `CarryBack` handles the one card let go. Both write into `Flights.Travels` by card
 * identity, so a new travel replaces the one the card had.
 */
#include "presentation/motion/travel/restanding.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "presentation/motion/travel/travel_routes.h"

namespace quennath::presentation {

void Restanding::Turn(const TravelContext& at, const KeyedList<Holding>& holding) {
  const std::optional<scene::Identity> held = at.Board.Held();
  rising_.Clear();
  KeyedList<Travel>& travels = at.Flights.Travels;
  for (const Standing& now : at.Now.Cards()) {
    if (held == now.Id() || holding.Has(now.Id())) continue;
    const Standing* before = at.Before.Find(now.Id());
    if (!before) continue;
    Travel* running = travels.Find(now.Id());
    // A travel that already ends at this standing is kept, so a repeated call doesn't restart it.
    if (running && running->Rests(now)) continue;
    if (before->Rests(now)) {
      // It is back where it stands: whatever was carrying it off is over.
      if (running && Restood(now.Zone.Kind(), at.Board.Replaying())) travels.Remove(now.Id());
      continue;
    }
    // The distance moved along the viewer's direction, positive when coming nearer. Other zones
    // get 0 and so take the ordinary route below.
    const float toward =
        now.Zone.Kind() == ZoneKind::Reserve
            ? glm::dot(at.Board.TowardTheViewer(now.Card), now.Position - before->Position)
            : 0;
    if (std::abs(toward) >= travel::Instant) {
      route_.clear();
      if (TurnsOver(before->Rotation, now.Rotation)) {
        // A card that comes forward turns once it is out; one that goes back turns first.
        const bool forward = toward > 0;
        route_.push_back({.To = forward ? now.Position : before->Position,
                          .ToTurn = forward ? before->Rotation : now.Rotation,
                          .ToSize = now.Size,
                          .ToShown = now.Shown});
      }
      route_.push_back(Leg::ToStanding(now));
      Travel turning = Travel::Along(now.Card, *before, route_, at.Frame.TravelSeconds);
      turning.Clear = true;
      travels.Set(now.Id(), std::move(turning));
      if (toward > 0) rising_.Add(now.Id());
      continue;
    }
    RouteInto(at.Frame, *before, now, {}, route_);
    travels.Set(now.Id(), Travel::Along(now.Card, *before, route_, at.Frame.TravelSeconds));
  }
  // Cards that come toward the viewer wait for the ones that turn back.
  float wait = 0;
  // If two cards turning back have 0.3 and 0.5 seconds left, the rising ones start at `Elapsed`
  // −0.5 and set off when the slower is done. With none turning back they start at once.
  for (const auto& [card, travel] : travels)
    if (travel.Clear && !rising_.Has(card)) wait = std::max(wait, Remaining(travel));
  for (scene::Identity card : rising_)
    if (Travel* travel = travels.Find(card)) travel->Elapsed = -wait;
}

void Restanding::CarryBack(const TravelContext& at, const LetGo& letGo) {
  const Standing* now = StandingNow(at, letGo.Card);
  if (!now) return;
  const Standing from = now->At(letGo.Position, letGo.Rotation, letGo.Size);
  KeyedList<Travel>& travels = at.Flights.Travels;
  if (const Travel* running = travels.Find(now->Id())) {
    // The route starts over from where the card was let go; a glimpse is dropped.
    Travel again = Travel::Along(now->Card, from, running->Legs, running->Seconds);
    // `Along` is given the route and its timing, so what else the old travel should keep is copied
    // by hand.
    again.Opening = running->Opening;
    again.Flips = running->Flips;
    again.Landing = running->Landing;
    travels.Set(now->Id(), std::move(again));
    return;
  }
  // Let go right where it belongs, the card needs no travel and gets no landing sound.
  if (from.Rests(*now)) return;
  Travel back =
      Travel::Along(now->Card, from, BackTo(at.Frame, from, *now), at.Frame.TravelSeconds);
  back.Flips = true;
  back.Landing = SoundCue::CardSlide;
  travels.Set(now->Id(), std::move(back));
}

bool Restanding::Restood(ZoneKind kind, bool replaying) {
  return kind == ZoneKind::Reserve || (kind == ZoneKind::TrapZone && replaying);
}

const Standing* Restanding::StandingNow(const TravelContext& at, const CardRef& card) {
  return at.Now.Find(card.Id);
}

}  // namespace quennath::presentation
