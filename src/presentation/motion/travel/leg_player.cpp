/*
 * Moves cards along their legs by the time that passed and writes the resulting poses, sounds and
 * looks to the stage. `Carried` does the work for one travel, both for the maps that `Step` walks
 * and for the list that `Leave` walks. While doing so, `Dress` marks the cards that turn or show a
 * lent face, and `Hold` marks the held ones. `Undress` compares those marks with `dressed_`,
 * restores what is no longer marked and empties the marks, so it has to come after the others in a
 * frame.
 */
#include "presentation/motion/travel/leg_player.h"

#include <algorithm>

#include "presentation/motion/travel/travel_routes.h"

namespace quennath::presentation {
namespace {

/// A leg counts as done a hair before its end, so that rounding never leaves a card a frame short.
constexpr float kAlmostDone = 0.99999f;

}  // namespace

void LegPlayer::Step(Flights& flights, float seconds, ITravelStage& stage) {
  Step(flights.Travels, seconds, stage);
  Step(flights.Equipping, seconds, stage);
  Due(flights, seconds, stage);
}

void LegPlayer::Step(KeyedList<Travel>& running, float seconds, ITravelStage& stage) {
  if (running.Empty()) return;
  dropped_.clear();
  // The keys are copied first because arriving travels are erased from the map during the walk;
  // each one is then looked up again.
  for (const auto& [card, travel] : running) dropped_.push_back(card);
  for (scene::Identity card : dropped_) {
    Travel* travel = running.Find(card);
    if (!travel) continue;
    if (!stage.Exists(travel->Card)) {
      running.Remove(card);
      continue;
    }
    travel->Elapsed += seconds;
    Carry(running, card, *travel, stage);
  }
  dropped_.clear();
}

void LegPlayer::Carry(KeyedList<Travel>& running, scene::Identity card, Travel& travel,
                      ITravelStage& stage) {
  // The travel is stepped where it is stored, so nothing is copied back.
  if (Carried(travel, stage)) running.Remove(card);
}

bool LegPlayer::Carried(Travel& travel, ITravelStage& stage) {
  if (!travel.Opened && travel.Elapsed >= 0) {
    travel.Opened = true;
    Sound(travel.Opening, stage);
    Flipped(travel, stage);
  }
  // A waiting travel holds its start, silent, even when its first leg takes no time.
  if (travel.Elapsed < 0) {
    Put(travel, travel.From, travel.FromTurn, travel.FromSize, travel.FromShown, stage);
    Dress(travel, false, stage);
    return false;
  }
  while (true) {
    const Leg& leg = travel.Running();
    const float t = leg.Taking(travel.Seconds);
    // A leg that takes no time counts as finished at once, which also avoids dividing by zero.
    const float share = t > 0 ? travel.Elapsed / t : 1;
    if (t > 0 && share < kAlmostDone) {
      const float e = std::clamp(share, 0.0f, 1.0f);
      // Eases in and out: a quarter of the time gives 0.1875 − 0.03125, about 0.16 of the way, and
      // half the time gives half the way.
      const float s = 3 * e * e - 2 * e * e * e;
      Put(travel, travel.From + (leg.To - travel.From) * s, Slerp(travel.FromTurn, leg.ToTurn, s),
          travel.FromSize + (leg.ToSize - travel.FromSize) * s,
          travel.FromShown + (leg.ToShown - travel.FromShown) * s, stage);
      Dress(travel, share > 0 && TurnsOver(travel.FromTurn, leg.ToTurn), stage);
      return false;
    }
    if (travel.Arriving()) break;
    travel.TakeUpTheNextLeg();
    // The overshoot carries into the next leg, so a long frame does not slow the chain. `t` still
    // holds the finished leg's time here.
    travel.Elapsed -= t;
    Flipped(travel, stage);
  }
  // Ends exactly on the last pose. `Dress` is not called on arrival, so `Undress` restores the
  // look in the same frame unless something else marks the card.
  const Leg& last = travel.Legs.back();
  Put(travel, last.To, last.ToTurn, last.ToSize, last.ToShown, stage);
  Sound(travel.Landing, stage);
  return true;
}

void LegPlayer::Leave(Flights& flights, float seconds, ITravelStage& stage) {
  // Walks backwards, so that an erase shifts only entries already handled.
  for (int at = static_cast<int>(flights.Leaving.size()) - 1; at >= 0; --at) {
    Travel& travel = flights.Leaving[at];
    if (!stage.Exists(travel.Card)) {
      flights.Leaving.erase(flights.Leaving.begin() + at);
      continue;
    }
    travel.Elapsed += seconds;
    if (!Carried(travel, stage)) continue;
    // Copied because `travel` refers into the list and is no longer valid after the erase.
    const CardRef card = travel.Card;
    flights.Leaving.erase(flights.Leaving.begin() + at);
    stage.Retire(card);
  }
}

void LegPlayer::Due(Flights& flights, float seconds, ITravelStage& stage) {
  std::erase_if(flights.Soon, [&](std::pair<SoundCue, float>& queued) {
    queued.second -= seconds;
    // Within the slack of a time, so that frames that add up to the wait play it on time.
    if (queued.second > travel::Instant) return false;
    stage.Play(queued.first);
    return true;
  });
}

void LegPlayer::Flipped(const Travel& travel, ITravelStage& stage) {
  if (travel.Flips && TurnsOver(travel.FromTurn, travel.Running().ToTurn))
    stage.Play(SoundCue::CardFlip);
}

void LegPlayer::Sound(const std::optional<SoundCue>& cue, ITravelStage& stage) {
  if (cue) stage.Play(*cue);
}

void LegPlayer::Put(const Travel& travel, Vec3 position, const Rotation& rotation, Vec3 size,
                    float shown, ITravelStage& stage) {
  stage.Put(travel.Card, position, rotation, size, shown);
}

// Marks last one frame and have to be set again in each. With `GlimpseLegs` at 1, the lent face
// shows only while `OnLeg` is 0.
void LegPlayer::Dress(const Travel& travel, bool turning, ITravelStage& stage) {
  if (turning && !travel.Clear && stage.Exists(travel.Card)) {
    stage.Prioritise(travel.Card, true);
    turningNow_.Add(travel.Card.Id);
    dressed_.Set(travel.Card.Id, travel.Card);
  }
  if (travel.Glimpse && travel.OnLeg < travel.GlimpseLegs) {
    stage.Glimpse(travel.Card, travel.Glimpse);
    glimpsingNow_.Add(travel.Card.Id);
    dressed_.Set(travel.Card.Id, travel.Card);
  }
}

void LegPlayer::Hold(const KeyedList<Holding>& holding, const Flights& flights,
                     ITravelStage& stage) {
  for (const auto& [card, hold] : holding) {
    if (!stage.Exists(hold.Card)) continue;
    // A board travel has its own pose for the card, which this one would overwrite; the face is
    // shown either way.
    if (!flights.Travels.Has(card))
      stage.Put(hold.Card, hold.At.To, hold.At.ToTurn, hold.At.ToSize, hold.At.ToShown);
    stage.Glimpse(hold.Card, hold.Face);
    glimpsingNow_.Add(card);
    dressed_.Set(card, hold.Card);
  }
}

// The two looks are restored separately: a card that stopped turning but still shows a lent face
// loses its priority, keeps the face and stays in `dressed_` for a later frame.
void LegPlayer::Undress(ITravelStage& stage) {
  dressed_.RemoveIf([&](scene::Identity id, const CardRef& card) {
    if (!stage.Exists(card)) return true;
    const bool turning = turningNow_.Has(id);
    const bool glimpsing = glimpsingNow_.Has(id);
    if (!turning) stage.Prioritise(card, false);
    if (!glimpsing) stage.Glimpse(card, std::nullopt);
    return !turning && !glimpsing;
  });
  turningNow_.Clear();
  glimpsingNow_.Clear();
}

// Emptying the marks first makes `Undress` treat each dressed card as unmarked.
void LegPlayer::Forget(ITravelStage& stage) {
  turningNow_.Clear();
  glimpsingNow_.Clear();
  Undress(stage);
}

}  // namespace quennath::presentation
