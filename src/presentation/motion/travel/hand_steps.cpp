/*
 * Rewrites flights into a hand so that landings and the sliding of the other cards share one
 * timetable. StepTheHands handles each owner among the cards being drawn once; StepTheHand sorts
 * that hand, makes a step for each arrival in flight, then extends the arrivals' legs or gives new
 * flights to cards already there. The arrivals' flights must be set beforehand, since the step
 * times are read from them. A card's index in `dealing_` is also its index in `steps_`.
 */
#include "presentation/motion/travel/hand_steps.h"

#include <algorithm>

namespace quennath::presentation {

void HandSteps::StepTheHands(const TravelContext& at, const HandHolds& holds) {
  for (const scene::Identity card : at.Tally.BeingDrawn) {
    const Standing* now = at.Now.Find(card);
    if (!now) continue;
    const std::optional<wire::PlayerId> owner = now->Zone.Owner();
    if (std::ranges::find(handsDealt_, owner) != handsDealt_.end()) continue;
    handsDealt_.push_back(owner);
    StepTheHand(at, holds, owner);
  }
  handsDealt_.clear();
}

void HandSteps::StepTheHand(const TravelContext& at, const HandHolds& holds,
                            std::optional<wire::PlayerId> owner) {
  if (!at.Board.HasHand(owner)) return;

  // In fan order. Hands are short, and an insertion sort keeps equal slots in drawing order
  // without the buffer a stable sort may take.
  hand_.clear();
  for (const Standing& card : at.Now.Cards()) {
    if (card.Zone.Kind() != ZoneKind::Hand || card.Zone.Owner() != owner) continue;
    hand_.push_back(card);
    for (auto i = hand_.size() - 1; i > 0 && hand_[i - 1].Zone.Slot() > hand_[i].Zone.Slot(); --i)
      std::swap(hand_[i - 1], hand_[i]);
  }

  dealing_.clear();
  steps_.clear();
  for (const scene::Identity card : at.Tally.BeingDrawn) {
    const Standing* now = at.Now.Find(card);
    const Travel* travel = at.Flights.Travels.Find(card);
    if (!now || now->Zone.Owner() != owner || !travel) continue;
    dealing_.push_back(card);
    // The step begins when the landing leg does, counted from now. Three legs of 0.25 seconds with
    // an Elapsed of -0.5 give 0.25 * 2 + 0.5 = 1.0. The signed cast keeps an empty leg list from
    // wrapping round.
    steps_.push_back(HandStep{
        .At = travel->Seconds * static_cast<float>(static_cast<int>(travel->Legs.size()) - 1) -
              travel->Elapsed,
        .Seconds = travel->Seconds});
  }
  if (dealing_.empty()) return;

  for (const Standing& card : hand_) {
    if (const std::optional<int> step = StepOf(card.Id()))
      LandAndMakeRoom(at, owner, card, *step);
    else
      MakeRoom(at, holds, owner, card);
  }
}

std::optional<int> HandSteps::StepOf(scene::Identity card) const {
  const auto at = std::ranges::find(dealing_, card);
  if (at == dealing_.end()) return std::nullopt;
  return static_cast<int>(at - dealing_.begin());
}

bool HandSteps::Present(const Standing& card, int step) const {
  const std::optional<int> arrives = StepOf(card.Id());
  return !arrives || *arrives <= step;
}

Leg HandSteps::Where(const TravelContext& at, std::optional<wire::PlayerId> owner,
                     const Standing& card, int step) const {
  // The last step takes the standing itself instead of a computed fan pose, so the cards end
  // exactly where the drawing put them.
  if (step == static_cast<int>(steps_.size()) - 1) return Leg::ToStanding(card);
  int places = 0;
  int place = 0;
  for (const Standing& other : hand_) {
    if (!Present(other, step)) continue;
    ++places;
    // Counting only present cards closes the gaps: with slots 0 to 3 and the card in slot 2 still
    // on its way, the card in slot 3 gets place 2 of 3.
    if (other.Zone.Slot() < card.Zone.Slot()) ++place;
  }
  const std::optional<Pose> pose = at.Board.FanPose(owner, place, places, card.Card);
  if (!pose) return Leg::ToStanding(card);
  return Leg{
      .To = pose->Position, .ToTurn = pose->Rotation, .ToSize = card.Size, .ToShown = card.Shown};
}

// `c` is the time at which the card is next free. Steps that began earlier are passed by, and the
// gap before a later one is filled with a leg that repeats the last pose.
void HandSteps::Keep(const TravelContext& at, std::optional<wire::PlayerId> owner,
                     const Standing& card, int after, float free, const Standing& from) {
  const int lastStep = static_cast<int>(steps_.size()) - 1;
  const float last = steps_[lastStep].At;
  float c = free;
  for (int b = after + 1; b <= lastStep; ++b) {
    const HandStep& step = steps_[b];
    if (step.At < c - travel::Instant) continue;
    // A slide that would still be running when the last step begins is left out, or the card would
    // miss that step and its final place. With steps at 0, 0.1 and 0.2 and slides of 0.25, a
    // waiting card skips the first two, waits 0.2 and slides once.
    if (b != lastStep && step.At + step.Seconds > last + travel::Instant) continue;
    if (!Present(card, b)) continue;
    if (step.At > c + travel::Instant) {
      const Leg waiting = route_.empty() ? Leg::ToStanding(from) : route_.back();
      route_.push_back(waiting.Over(step.At - c));
    }
    route_.push_back(Where(at, owner, card, b).Over(step.Seconds));
    c = step.At + step.Seconds;
  }
}

void HandSteps::MakeRoom(const TravelContext& at, const HandHolds& holds,
                         std::optional<wire::PlayerId> owner, const Standing& card) {
  if (holds.Holds(card.Id()) || at.Tally.RoutedFirst.Has(card.Id())) return;
  const Standing* was = at.Before.Find(card.Id());
  if (!was) return;
  route_.clear();
  // Passing -1 lets step 0 count too, since a card already in the hand has no landing of its own.
  Keep(at, owner, card, -1, 0, *was);
  // Every step can pass a card by only when the last one began before the card was free; then it
  // keeps whatever the drawing gave it.
  if (route_.empty()) return;
  at.Flights.Travels.Set(card.Id(), Travel::Along(card.Card, *was, route_, at.Frame.TravelSeconds));
}

void HandSteps::LandAndMakeRoom(const TravelContext& at, std::optional<wire::PlayerId> owner,
                                const Standing& card, int index) {
  Travel* travel = at.Flights.Travels.Find(card.Id());
  if (!travel) return;
  const float free = steps_[index].At + steps_[index].Seconds;
  int step = index;
  // Steps that begin while this card is still landing are folded into its landing. With steps at
  // 0, 0.1 and 0.3 and a landing of 0.25, the first card is free at 0.25 and lands in the fan of
  // step 1; step 2 is left to Keep.
  while (step + 1 < static_cast<int>(steps_.size()) && steps_[step + 1].At < free - travel::Instant)
    ++step;
  // The old landing leg is dropped and replaced by one to the fan place; the legs before it stay.
  route_.assign(travel->Legs.begin(), travel->Legs.end() - (travel->Legs.empty() ? 0 : 1));
  route_.push_back(Where(at, owner, card, step));
  // The empty standing is never read, because `route_` already holds the landing leg.
  Keep(at, owner, card, step, free, Standing{});
  // Only the legs change, so the flight keeps its start, elapsed time, borrowed face and landing
  // sound.
  travel->Legs.assign(route_.begin(), route_.end());
}

}  // namespace quennath::presentation
