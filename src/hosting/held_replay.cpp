/*
 * Refuses a replay that lacks its recording or its printings, and picks the name plate that
 * belongs to a seat.
 */
#include "hosting/held_replay.h"

#include <utility>

#include "core/errors.h"

namespace quennath::hosting {

HeldReplay::HeldReplay(std::shared_ptr<session::InProcessReplay> replay,
                       std::optional<wire::CardCatalogue> printed, wire::PlayerId seat,
                       ReplayChair playerOne, ReplayChair playerTwo, bool rated)
    : replay_(std::move(replay)),
      seat_(seat),
      playerOne_(std::move(playerOne)),
      playerTwo_(std::move(playerTwo)),
      rated_(rated) {
  // Tests the member, since the parameter has already been moved from. `printed` is checked before
  // it is dereferenced, and stays default-built until then.
  if (!replay_) throw ArgumentError("replay", "a replay is handed over with the replay it plays");
  if (!printed)
    throw ArgumentError("printed", "a replay is handed over with the printings it shows");
  printed_ = std::move(*printed);
}

const ReplayChair& HeldReplay::In(wire::PlayerId player) const {
  return player == wire::PlayerId::One ? playerOne_ : playerTwo_;
}

}  // namespace quennath::hosting
