#include "presentation/motion/travel/burying.h"

#include <algorithm>
#include <array>
#include <utility>

#include "presentation/motion/travel/travel_routes.h"

namespace quennath::presentation {

void Burying::Bury(const TravelContext& at, PileMoves& piles, const Recycling& recycling) {
  for (const Burial& burial : piles.Burials()) MakeRoom(at, piles, recycling, burial);
  // Cards that appear on a pile under a card laid onto it come into sight as it lands.
  for (const Burial& stacking : piles.Stackings())
    for (const Standing& card : at.Now.Cards())
      if (stacking.Deck.Is(card.Zone) && !at.Before.Has(card.Id()) &&
          !at.Flights.Travels.Has(card.Id()))
        Unseen(at, card, stacking.At);
}

void Burying::MakeRoom(const TravelContext& at, PileMoves& piles, const Recycling& recycling,
                       const Burial& burial) {
  Vec3 step;
  if (!piles.PileFor(at, burial.Deck, pileOf_, step)) return;
  const Standing& bottom = pileOf_.front();
  const float seconds = at.Frame.TravelSeconds;
  // The pile starts rising one leg before the card comes beside it.
  const float start = std::max(0.0f, burial.At - seconds);
  const float height = Lift(at.Frame, bottom.Size, bottom.Size);
  const Vec3 room = step * static_cast<float>(burial.Count);
  const Vec3 lift = room + at.Frame.Up * (height * travel::BuryLiftShare);

  for (const Standing& card : at.Now.Cards()) {
    if (!burial.Deck.Is(card.Zone)) continue;
    if (!at.Before.Has(card.Id())) {
      Unseen(at, card, burial.At + 2 * seconds);
    } else if (!at.Flights.Travels.Has(card.Id())) {
      legs_.clear();
      Lifted(at, card, lift, room, legs_);
      Travel riding = Travel::Along(card.Card, card, legs_, seconds);
      riding.Elapsed = -start;
      at.Flights.Travels.Set(card.Id(), std::move(riding));
    }
  }

  for (const scene::Identity drawn : at.Tally.BeingDrawn) {
    if (recycling.Of(drawn)) continue;
    const ZoneAddress* off = at.Tally.DrawnOff.Find(drawn);
    const Travel* flight = at.Flights.Travels.Find(drawn);
    if (!off || !burial.Deck.Is(*off) || !flight) continue;
    const Standing onTop =
        pileOf_.back().At(flight->From, flight->FromTurn, flight->FromSize, flight->FromShown);
    legs_.clear();
    if (start > 0) legs_.push_back(Leg::ToStanding(onTop, start));
    Lifted(at, onTop, lift, room, legs_);
    PutInFront(at, drawn, *flight, legs_);
  }
}

void Burying::Lifted(const TravelContext& at, const Standing& card, Vec3 lift, Vec3 room,
                     std::vector<Leg>& legs) {
  const float seconds = at.Frame.TravelSeconds;
  Leg raised = Leg::ToStanding(card, seconds);
  raised.To = card.Position + lift;
  Leg lowered = raised;
  lowered.To = card.Position + room;
  legs.push_back(raised);
  legs.push_back(raised);
  legs.push_back(lowered);
  legs.push_back(Leg::ToStanding(card, 0));
}

void Burying::Unseen(const TravelContext& at, const Standing& card, float seconds) {
  const Standing hidden = card.At(card.Position, card.Rotation, Vec3{0}, 0);
  const std::array<Leg, 2> legs{Leg::ToStanding(hidden, seconds), Leg::ToStanding(card, 0)};
  at.Flights.Travels.Set(card.Id(), Travel::Along(card.Card, hidden, legs, at.Frame.TravelSeconds));
}

void Burying::PutInFront(const TravelContext& at, scene::Identity card, Travel running,
                         std::vector<Leg> ahead) {
  const float wait = -running.Elapsed;
  const float sum = Duration(ahead, running.Seconds);
  // Hold at the end of the new legs for what remains of the delay the travel had.
  if (wait > sum && !ahead.empty()) ahead.push_back(ahead.back().Over(wait - sum));
  const int added = static_cast<int>(ahead.size());
  ahead.insert(ahead.end(), running.Legs.begin(), running.Legs.end());
  running.Legs = std::move(ahead);
  running.OnLeg = 0;
  running.Elapsed = 0;
  running.GlimpseLegs += added;
  // The opening cue still sounds when the card's own flight begins.
  if (running.Opening) {
    at.Flights.Queue(*running.Opening, wait);
    running.Opening.reset();
  }
  at.Flights.Travels.Set(card, std::move(running));
}

}  // namespace quennath::presentation
