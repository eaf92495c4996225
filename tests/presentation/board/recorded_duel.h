#pragma once

#include <cstdint>
#include <string>

#include "session/native/in_process_replay.h"
#include "session/runner/duel_runner.h"

namespace quennath::presentation {

/// A seeded duel of the stand-in library, played to its end over its channel by the seeded
/// choosers of `seed` and `-seed`, and its record opened as a replay from seat One's side.
struct RecordedDuel {
  session::DuelOutcome Outcome;
  session::ReplayOpening Opening;
  /// The record itself, to open again.
  std::string Record;
};

RecordedDuel PlayAndRecord(std::int64_t seed);

}  // namespace quennath::presentation
