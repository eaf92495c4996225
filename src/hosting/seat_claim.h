#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "session/duel_session.h"
#include "session/server/seated_duel_channel.h"
#include "session/server/server_link.h"
#include "wire/enumerations.h"
#include "wire/server_messages.h"

namespace quennath::hosting {

/// What a remote seat is taken with on a game server, and the taking itself: sitting by account
/// name in a match, or redeeming a web ticket, then opening the duel over the seated channel.
/// Plain values, used on the seat's thread; every request blocks for its exchange.
struct SeatClaim {
  /// The seat and the duel opened over it; the session owns the channel and its link.
  struct Taken {
    std::shared_ptr<session::SeatedDuelChannel> Channel;
    std::shared_ptr<session::IDuelSession> Session;
  };

  /// Sits by this name when no ticket is redeemed; none for a ticketed seat.
  std::optional<std::string> Account;
  wire::DecklistDocument Decklist;
  std::optional<std::string> Fingerprint;
  std::optional<std::string> Sleeve;
  /// Sent only when sitting by account.
  std::optional<std::string> Playmat, Arena;

  /// Redeems `ticket` when there is one, else sits by account in `match`, or in a new match when
  /// there is none. What fails leaves `link` to the caller.
  Taken Take(const std::shared_ptr<session::ServerLink>& link,
             const std::optional<std::string>& ticket, std::optional<std::int64_t> match) const;

  /// One try at taking back the seat that was `seat` in `match`. None, with `link` closed, when
  /// this try failed in a way a later one may mend. Throws `SeatEndedException` when the server
  /// says the seat was abandoned, and `InvalidOperationError` when it lands in another seat or
  /// match; any other failure closes the link and passes on.
  std::optional<Taken> Retake(const std::shared_ptr<session::ServerLink>& link,
                              const std::optional<std::string>& ticket,
                              std::optional<std::int64_t> match,
                              std::optional<wire::PlayerId> seat) const;

  /// The match number as the seat's sentences print it.
  static std::string Said(std::optional<std::int64_t> match);
};

}  // namespace quennath::hosting
