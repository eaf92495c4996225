/*
 * Reshapes the travels of a shuffled deck's cards so that the pile riffles, then lifts some cards
 * out of it and lays them on top. Both passes gather a pile in a member list and build legs in
 * `route_`, which is emptied for each card. A card already in flight gets the new legs behind its
 * old ones, while a resting card gets a new travel. Picking out waits for the travels it finds
 * running, so it follows the riffles only when `Shuffle` has run first.
 */
#include "presentation/motion/travel/shuffles.h"

#include <algorithm>
#include <cmath>

#include "presentation/motion/travel/burying.h"
#include "presentation/motion/travel/pile_moves.h"
#include "presentation/motion/travel/travel_routes.h"

namespace quennath::presentation {

void Shuffles::Shuffle(const TravelContext& at) {
  at.HearTheLog();
  if (at.Log.Shuffled().empty()) return;
  // Taken once, so that the riffles of one deck do not hold back those of the next.
  const float latest = at.Flights.Latest();
  for (const Spot& deck : at.Log.Shuffled()) RiffleTheDeck(at, deck, latest);
}

void Shuffles::RiffleTheDeck(const TravelContext& at, const Spot& deck, float latest) {
  pile_.clear();
  const std::optional<scene::Identity> held = at.Board.Held();
  for (const Standing& card : at.Now.Cards())
    if (deck.Is(card.Zone) && card.Id() != held && at.Before.Has(card.Id())) pile_.push_back(card);

  // By default the riffle waits for every running travel. A deck drawn from after its shuffle
  // starts at `ShuffleFrom` instead, because `latest` also counts the drawn cards' flights, which
  // the riffle must precede.
  float after = latest;
  if (!at.Tally.DrawnAfterTheShuffle.Empty() && at.Log.ShuffledFirst(deck)) {
    // The drawn cards join from the pile's top, the last drawn lowest.
    for (auto drawn = at.Tally.BeingDrawn.end(); drawn != at.Tally.BeingDrawn.begin();) {
      --drawn;
      const ZoneAddress* off = at.Tally.DrawnAfterTheShuffle.Find(*drawn);
      const Standing* arrival = at.Now.Find(*drawn);
      const Travel* flight = at.Flights.Travels.Find(*drawn);
      if (!off || !deck.Is(*off) || !arrival || !flight) continue;
      // The card is posed at the start of its current leg, because its standing in the drawing is
      // already its destination.
      pile_.push_back(
          arrival->At(flight->From, flight->FromTurn, flight->FromSize, flight->FromShown));
    }
    after = at.Tally.ShuffleFrom;
  }
  // A single card has no halves to part, so it gets neither a riffle nor the sound.
  if (pile_.size() < 2) return;
  for (int place = 0; place < static_cast<int>(pile_.size()); ++place) Riffle(at, place, after);
  at.Flights.Queue(SoundCue::DeckShuffle, after);
}

void Shuffles::Riffle(const TravelContext& at, int place, float after) {
  const Standing card = pile_[place];
  // Each card takes the place of the card at half its index: the deck splits into two halves.
  const Standing& mid = pile_[place / 2];
  const float seconds = at.Frame.TravelSeconds;
  float side = at.Frame.CardWidth * travel::ShuffleSpread * mid.Size.x;
  // Places 0 and 1 part to opposite sides of the pose of place 0, places 2 and 3 to those of place
  // 1.
  if (place % 2 == 0) side = -side;
  const float rise = mid.Size.y * at.Frame.CardHeight * at.Frame.RiseFraction;
  Leg apart = Leg::ToStanding(card, seconds);
  apart.To = mid.Position + (mid.Rotation * kRight) * side + (mid.Rotation * kForward) * rise;
  const Leg together = Leg::ToStanding(card, seconds);

  route_.clear();
  Travel* running = at.Flights.Travels.Find(card.Id());
  if (running) {
    // The legs of a drawn card lead away from the pile, so its riffle has to go ahead of them, not
    // behind.
    if (at.Tally.DrawnAfterTheShuffle.Has(card.Id())) {
      RiffledBeforeItIsDrawn(at, card, *running, apart, together, after);
      return;
    }
    // It ends its own travel first and waits at its place for the shuffle.
    route_.assign(running->Legs.begin(), running->Legs.end());
    // With `after` at 0.6 and 0.2 seconds left to fly, the card waits 0.4. The clamp is needed
    // because a negative length means the travel's own leg time.
    route_.push_back(together.Over(std::max(0.0f, after - Remaining(*running))));
  }
  for (int pass = 0; pass < travel::Riffles; ++pass) {
    route_.push_back(apart);
    route_.push_back(together);
  }
  if (running) {
    // The old legs keep their indexes, so `OnLeg` and `Elapsed` still point at the same moment of
    // the flight.
    running->Legs.assign(route_.begin(), route_.end());
  } else {
    Travel riffle = Travel::Along(card.Card, card, route_, seconds);
    riffle.Elapsed = -after;
    at.Flights.Travels.Set(card.Id(), std::move(riffle));
  }
}

void Shuffles::RiffledBeforeItIsDrawn(const TravelContext& at, const Standing& card,
                                      const Travel& running, const Leg& apart, const Leg& together,
                                      float after) {
  route_.clear();
  if (after > 0) route_.push_back(together.Over(after));
  for (int pass = 0; pass < travel::Riffles; ++pass) {
    route_.push_back(apart);
    route_.push_back(together);
  }
  Burying::PutInFront(at, card.Id(), running, route_);
}

void Shuffles::OutOfThePileOntoItsTop(const TravelContext& at) {
  at.HearTheLog();
  for (const Burial& picked : at.Log.PickedOut()) PickOut(at, picked);
}

void Shuffles::PickOut(const TravelContext& at, const Burial& picked) {
  pileOf_.clear();
  for (const Standing& card : at.Now.Cards())
    if (picked.Deck.Is(card.Zone) && at.Before.Has(card.Id())) pileOf_.push_back(card);
  PileMoves::BottomFirst(pileOf_);
  // The top card itself is never picked.
  const int n = static_cast<int>(pileOf_.size()) - 1;
  const int k = std::min(picked.Count, n);
  // An empty pile gives n = -1 and a single card n = 0, so this return also guards the divisions
  // by n and k below.
  if (k < 1) return;

  const float seconds = at.Frame.TravelSeconds;
  const Standing& top = pileOf_[n];
  const Standing& bottom = pileOf_.front();
  const Vec3 lift = at.Frame.Up * Lift(at.Frame, top.Size, top.Size);
  const Vec3 step = (top.Position - bottom.Position) / static_cast<float>(n);
  const Vec3 above = top.Position + lift;
  // Nothing is picked before the deck's own travels are done.
  float busy = 0;
  for (const Standing& card : pileOf_)
    if (const Travel* running = at.Flights.Travels.Find(card.Id()))
      busy = std::max(busy, Remaining(*running));

  for (int i = 0; i < k; ++i) {
    // Spread evenly over the cards below the top, lowest first.
    const Standing& card = pileOf_[static_cast<int>(std::floor((i + 0.5f) * n / k))];
    route_.clear();
    Travel* running = at.Flights.Travels.Find(card.Id());
    float left = 0;
    if (running) {
      route_.assign(running->Legs.begin(), running->Legs.end());
      left = Remaining(*running);
    }
    const Leg home = Leg::ToStanding(card, 0);
    const float aside = std::abs(card.Size.x) * at.Frame.CardWidth * travel::BuryAside;
    const Vec3 right = card.Rotation * kRight;
    // The picked card lies as the top card lies from the moment it leaves its place.
    const auto lying = [&](Vec3 to, float over) {
      return Leg{.To = to,
                 .ToTurn = top.Rotation,
                 .ToSize = top.Size,
                 .ToShown = top.Shown,
                 .Seconds = over};
    };
    // Each picked card lands one card's step above the one before it, starting one step above the
    // old top.
    const Leg laid = lying(top.Position + step * static_cast<float>(i + 1), seconds);
    // `busy` is at least `left`, so the wait is never negative. Each card sets out one leg time
    // after the previous one.
    route_.push_back(home.Over(busy - left + i * seconds));
    route_.push_back(lying(card.Position + right * aside, seconds));
    route_.push_back(lying(top.Position + right * aside + lift, seconds));
    route_.push_back(lying(above, seconds));
    route_.push_back(laid);
    // Earlier cards wait for the last one: i waits before, four moving legs and k - 1 - i after
    // make k + 3 leg times for each card. The zero-second `home` leg then puts them all in their
    // real places at once.
    route_.push_back(laid.Over((k - 1 - i) * seconds));
    route_.push_back(home);
    if (running)
      running->Legs.assign(route_.begin(), route_.end());
    else
      at.Flights.Travels.Set(card.Id(), Travel::Along(card.Card, card, route_, seconds));
  }
}

}  // namespace quennath::presentation
