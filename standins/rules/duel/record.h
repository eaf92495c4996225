#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rules/game/game.h"

namespace quennath::rules {

/// One step of a duel after its opening: a move, with every answer it took, or a forfeit.
struct RecordedStep {
  /// For a forfeit, only its `Player`.
  Move Taken;
  std::optional<Forfeit> Forfeited;
};

/// A finished or unfinished duel as it is stored, to be played again. Written by a `Duel`, read by
/// a `Replay`. A plain value.
///
/// Its text is one JSON object: {"format":1,"cardSet":…,"fingerprint":…,"rules":…,"opening":{the
/// opening document},"steps":[{"player":"One","action":3,"answers":[[0],[2,1]]},
/// {"player":"Two","forfeit":"TimedOut"}]}.
struct DuelRecord {
  static constexpr int kFormat = 1;

  int Format = kFormat;
  std::string CardSet;
  std::string Fingerprint;
  int Rules = 0;
  /// The opening document, compact.
  std::string Opening;
  std::vector<RecordedStep> Steps;

  std::string Write() const;
  /// Throws `ArgumentError`, saying what is missing, for a text that is not a record of any format.
  static DuelRecord Read(std::string_view text);
};

}  // namespace quennath::rules
