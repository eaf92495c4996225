#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "session/native/in_process_replay.h"
#include "wire/catalogue.h"
#include "wire/enumerations.h"

namespace quennath::hosting {

/// One seat's name plate in a replay.
struct ReplayChair {
  std::string Name;
  /// The rank tier's name.
  std::string Tier;
  std::int32_t Division = 0;
  std::optional<std::int32_t> RatingBefore;
  std::optional<std::int32_t> RatingChange;
};

/// A recorded duel that the menus opened, held for the duel scene to play. The replay is the
/// holder's to dispose until the replay behaviour takes it.
class HeldReplay {
 public:
  /// Throws `ArgumentError` naming "replay" or "printed" when either is missing.
  HeldReplay(std::shared_ptr<session::InProcessReplay> replay,
             std::optional<wire::CardCatalogue> printed, wire::PlayerId seat, ReplayChair playerOne,
             ReplayChair playerTwo, bool rated);

  const std::shared_ptr<session::InProcessReplay>& Replay() const { return replay_; }
  const wire::CardCatalogue& Printed() const { return printed_; }
  /// The seat the replay is watched from.
  wire::PlayerId Seat() const { return seat_; }
  const ReplayChair& PlayerOne() const { return playerOne_; }
  const ReplayChair& PlayerTwo() const { return playerTwo_; }
  bool Rated() const { return rated_; }
  const ReplayChair& In(wire::PlayerId player) const;

 private:
  std::shared_ptr<session::InProcessReplay> replay_;
  wire::CardCatalogue printed_;
  wire::PlayerId seat_;
  ReplayChair playerOne_;
  ReplayChair playerTwo_;
  bool rated_;
};

}  // namespace quennath::hosting
