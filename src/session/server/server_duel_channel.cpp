/*
 * Answers a session's first message locally and hands later ones to Play, which by default sends
 * them over the link.
 */
#include "session/server/server_duel_channel.h"

#include <utility>

#include <fmt/format.h>

#include "session/server/server_errors.h"
#include "wire/boundary_messages.h"
#include "wire/protocol_json.h"

namespace quennath::session {

ServerDuelChannel::ServerDuelChannel(std::shared_ptr<ServerLink> link, std::int64_t match,
                                     OwnDocument document)
    : link_(std::move(link)), match_(match), document_(std::move(document)) {}

std::string ServerDuelChannel::Exchange(const std::string& message) {
  if (opened_) return Play(message);
  // Set before the check, so a wrong opening uses up the local answer too, and the next message
  // goes to Play.
  opened_ = true;
  return AnswerOpening(message);
}

std::string ServerDuelChannel::AnswerOpening(const std::string& message) const {
  // Compared as exact text: the same JSON with an extra space is refused.
  if (message != document_.Text)
    throw ServerProtocolException(fmt::format("{}{}", document_.Refusal, message));
  return wire::ProtocolJson::Encode<wire::BoundaryAnswer>(
      wire::BoundaryAnswer::DuelOpened{.Duel = match_});
}

}  // namespace quennath::session
