#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "session/server/server_duel_channel.h"
#include "session/server/server_link.h"
#include "wire/enumerations.h"
#include "wire/server_messages.h"

namespace quennath::session {

/// A seat at a match on a game server. Once it is made, disposing it disposes the link; when taking
/// the seat fails, the link is still the caller's to dispose.
class SeatedDuelChannel final : public ServerDuelChannel {
 public:
  /// Takes a seat by account name in `match`, or in a new match when there is none.
  static std::shared_ptr<SeatedDuelChannel> Take(std::shared_ptr<ServerLink> link,
                                                 wire::SeatRequest seat,
                                                 std::optional<std::int64_t> match);
  /// Takes the seat that a ticket of the web API holds.
  static std::shared_ptr<SeatedDuelChannel> Redeem(std::shared_ptr<ServerLink> link,
                                                   std::string ticket,
                                                   wire::DecklistDocument decklist,
                                                   std::optional<std::string> fingerprint,
                                                   std::optional<std::string> sleeve);

  wire::PlayerId Seat() const { return seat_; }
  /// What `RemoteDuelSession::Open` takes as the opening document.
  const std::string& SeatDocument() const { return Document(); }
  /// The link's traffic so far, as a sentence.
  std::string Cost() const;

 private:
  SeatedDuelChannel(std::shared_ptr<ServerLink> link, const wire::ServerResponse::Seated& seated);

  const wire::PlayerId seat_;
};

}  // namespace quennath::session
