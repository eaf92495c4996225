#pragma once

#include <memory>
#include <string>

#include "session/duel_channel.h"
#include "session/duel_protocol.h"

namespace quennath::session {

/// A duel over a channel that its caller made, such as a seat or a watch on a game server. Over
/// those, `Dispose` may come from any thread and ends an operation that is waiting.
class RemoteDuelSession final : public DuelProtocol {
 public:
  /// Sends `openingDocument` as it is, and takes the channel over once the duel has opened.
  ///
  /// Any other answer of the embedding layer disposes the channel and throws. When the exchange
  /// fails or its answer cannot be read, the channel is left undisposed, still the caller's.
  static std::unique_ptr<RemoteDuelSession> Open(std::shared_ptr<IDuelChannel> channel,
                                                 const std::string& openingDocument);

  void Dispose() override { channel_->Dispose(); }

 private:
  explicit RemoteDuelSession(std::shared_ptr<IDuelChannel> channel);

  const std::shared_ptr<IDuelChannel> channel_;
};

}  // namespace quennath::session
