#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "session/server/server_duel_channel.h"
#include "session/server/server_link.h"

namespace quennath::session {

/// A spectator's place at a match on a game server. Once it is made, disposing it disposes the
/// link; when taking the watch fails, the link is still the caller's to dispose. One thread
/// exchanges.
class WatchingDuelChannel final : public ServerDuelChannel {
 public:
  static std::shared_ptr<WatchingDuelChannel> Take(std::shared_ptr<ServerLink> link,
                                                   std::int64_t match);

  /// What `RemoteDuelSession::Open` takes as the opening document.
  const std::string& WatchDocument() const { return Document(); }
  /// The text of the last answer that came from the server. For the thread that exchanges.
  const std::optional<std::string>& Answered() const { return answered_; }

 private:
  WatchingDuelChannel(std::shared_ptr<ServerLink> link, std::int64_t match);

  std::string Play(const std::string& message) override;

  std::optional<std::string> answered_;
};

}  // namespace quennath::session
