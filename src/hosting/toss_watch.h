#pragma once

#include <mutex>
#include <optional>

#include "core/clock.h"
#include "session/server/server_link.h"
#include "wire/coin_toss.h"
#include "wire/enumerations.h"
#include "wire/server_messages.h"

namespace quennath::hosting {

/// The opening coin toss of one seat's or one watched match, as the game server reports it. The
/// owner's worker thread asks about it on each pass until it is settled, and sends the call once
/// one is made; the scene's behaviour takes each new answer to hand it to the board. Owned by the
/// seat or the watch; every operation is a short locked step, and none holds the lock across a
/// request.
class TossWatch {
 public:
  /// The worker's thread, on the link it uses now. Sends the pending call, or else asks how the
  /// toss stands, unless the toss is over. The match not having started yet leaves the toss as it
  /// was; any other refusal, or an answer that is not a toss, ends it. An unreachable server throws
  /// `ServerUnreachableException` for the owner to reconnect, and a pending call waits for the next
  /// link.
  void Ask(session::ServerLink& link);

  /// Any thread. Kept to be sent, unless a call is already waiting or the toss is over: the first
  /// call wins.
  void Call(wire::CoinFace face);

  /// The server reported a call, or the toss was given up. Final.
  bool Over() const;
  bool Holding() const { return !Over(); }
  /// The calling seat of the latest answer; none before the first.
  std::optional<wire::PlayerId> Caller() const;

  /// The main thread. The latest answer, once: none when it has been taken already or none came.
  /// `at` is always set to when that answer arrived, on the overlay's clock.
  std::optional<wire::CoinToss> Taken(double& at);

 private:
  /// Expects `guard_` to be held.
  void Ended();

  mutable std::mutex guard_;
  std::optional<wire::ServerResponse::Tossed> said_;
  Seconds saidAt_{};
  bool fresh_ = false;
  std::optional<wire::CoinFace> calling_;
  bool over_ = false;
};

}  // namespace quennath::hosting
