/*
 * Opens a duel over a given channel by one exchange, and builds a session once the answer says
 * that the duel has opened.
 */
#include "session/remote_duel_session.h"

#include <utility>

#include "session/require_given.h"
#include "wire/boundary_messages.h"
#include "wire/protocol_json.h"

namespace quennath::session {

std::unique_ptr<RemoteDuelSession> RemoteDuelSession::Open(std::shared_ptr<IDuelChannel> channel,
                                                           const std::string& openingDocument) {
  RequireGiven(channel != nullptr, "channel");
  const auto answer =
      wire::ProtocolJson::Decode<wire::BoundaryAnswer>(channel->Exchange(openingDocument));
  if (!answer.Is<wire::BoundaryAnswer::DuelOpened>()) {
    // No session exists yet that could dispose the channel later, so it happens before the throw.
    channel->Dispose();
    throw BoundaryFailure(answer);
  }
  return std::unique_ptr<RemoteDuelSession>(new RemoteDuelSession(std::move(channel)));
}

// The base is initialised before the member, so `*channel` is read before the pointer is moved
// from.
RemoteDuelSession::RemoteDuelSession(std::shared_ptr<IDuelChannel> channel)
    : DuelProtocol(*channel), channel_(std::move(channel)) {}

}  // namespace quennath::session
