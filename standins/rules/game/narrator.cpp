/*
 * Writes a happening once, with a version for each seat, for spectators and for a replay; the
 * replay gets the shown form whatever the audience. `Tell` has tested the journal for null before
 * either `Write` runs.
 */
#include "rules/game/narrator.h"

#include <optional>

#include "rules/game/queries.h"

namespace quennath::rules {

// A viewer without a seat stands for the spectators.
Audience Audience::Of(const State& state, CardId card) {
  return {.Seats = {Sees(state, kSeats[0], card), Sees(state, kSeats[1], card)},
          .Spectators = Sees(state, std::nullopt, card)};
}

// Spectators are left out, since their flag stays false by default.
Audience Audience::Only(wire::PlayerId seat) {
  return {.Seats = {seat == kSeats[0], seat == kSeats[1]}};
}

Audience Audience::Joined(const Audience& other) const {
  return {.Seats = {Seats[0] || other.Seats[0], Seats[1] || other.Seats[1]},
          .Spectators = Spectators || other.Spectators};
}

void Narrator::Write(const wire::EventView& entry) {
  journal_->push_back({.ForSeat = {entry, entry}, .ForSpectators = entry, .InFull = entry});
}

void Narrator::Write(const Audience& audience, const wire::EventView& shown,
                     const wire::EventView& hidden) {
  journal_->push_back(
      {.ForSeat = {audience.Seats[0] ? shown : hidden, audience.Seats[1] ? shown : hidden},
       .ForSpectators = audience.Spectators ? shown : hidden,
       .InFull = shown});
}

}  // namespace quennath::rules
