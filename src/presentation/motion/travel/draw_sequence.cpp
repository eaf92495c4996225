#include "presentation/motion/travel/draw_sequence.h"

#include <algorithm>

namespace quennath::presentation {
namespace {

/// The riffle that a drawn card waits for: two passes of two legs.
constexpr int kRiffleLegs = 2 * travel::Riffles;

}  // namespace

void DrawSequence::Sequence(const TravelContext& at, const Recycling& recycling) {
  const float seconds = at.Frame.TravelSeconds;
  float from = 0;
  for (const Travel& leaving : at.Flights.Leaving) from = std::max(from, Remaining(leaving));
  for (const auto& [blank, recycled] : recycling.Entries())
    from = std::max(from, seconds * static_cast<float>(recycled.Back.size()));

  if (!at.Tally.DrawnAfterTheShuffle.Empty()) {
    // The shuffle starts when everything else now flying has landed; the cards drawn and banked
    // themselves are what waits for it.
    notWaitedFor_.Clear();
    for (const scene::Identity card : at.Tally.BeingDrawn) notWaitedFor_.Add(card);
    for (const scene::Identity card : at.Tally.Banked) notWaitedFor_.Add(card);
    at.Tally.ShuffleFrom = at.Flights.Latest(&notWaitedFor_);
    from = std::max(from, at.Tally.ShuffleFrom + kRiffleLegs * seconds);
  }

  const float next = at.Board.TurnNumber() != travel::OpeningRound
                         ? OneAtATime(at, at.Tally.BeingDrawn, from)
                         : Deal(at, at.Tally.BeingDrawn, from);
  OneAtATime(at, at.Tally.Banked, next);
}

float DrawSequence::OneAtATime(const TravelContext& at, const KeyedSet& queue, float from) {
  for (const scene::Identity card : queue) {
    Travel* travel = at.Flights.Travels.Find(card);
    if (!travel) continue;
    travel->Elapsed = -from;
    from += travel->Seconds * static_cast<float>(travel->Legs.size());
  }
  return from;
}

float DrawSequence::Deal(const TravelContext& at, const KeyedSet& queue, float from) {
  handsDealt_.clear();
  float end = from;
  for (const scene::Identity card : queue) {
    const Standing* arrived = at.Now.Find(card);
    if (!arrived) continue;
    const std::optional<wire::PlayerId> owner = arrived->Zone.Owner();
    if (std::ranges::find(handsDealt_, owner) != handsDealt_.end()) continue;
    handsDealt_.push_back(owner);
    end = std::max(end, DealInto(at, queue, owner, from));
  }
  handsDealt_.clear();
  return end;
}

float DrawSequence::DealInto(const TravelContext& at, const KeyedSet& queue,
                             std::optional<wire::PlayerId> owner, float from) {
  int count = 0;
  int most = 0;
  for (const scene::Identity card : queue) {
    const Standing* arrived = at.Now.Find(card);
    const Travel* travel = at.Flights.Travels.Find(card);
    if (!arrived || arrived->Zone.Owner() != owner || !travel) continue;
    ++count;
    most = std::max(most, static_cast<int>(travel->Legs.size()));
  }
  if (count == 0) return from;

  // The deal of a hand fits the opening deal's span: the last card starts `count - 1` beats after
  // the first and takes `most` beats to land. A leg never takes longer than usual.
  const int beats = most + count - 1;
  const float per = beats > 0
                        ? std::min(at.Frame.TravelSeconds, at.Frame.OpeningDealSeconds / beats)
                        : at.Frame.TravelSeconds;
  at.Flights.Queue(SoundCue::CardDeal, from);
  float t = from;
  for (const scene::Identity card : queue) {
    const Standing* arrived = at.Now.Find(card);
    Travel* travel = at.Flights.Travels.Find(card);
    if (!arrived || arrived->Zone.Owner() != owner || !travel) continue;
    travel->Elapsed = -t;
    travel->Seconds = per;
    travel->Flips = false;
    travel->Landing.reset();
    t += per;
  }
  return from + per * static_cast<float>(beats);
}

}  // namespace quennath::presentation
