/*
 * Builds a session around one shared constant state, whose address is what equality compares; both
 * ways of printing here give only the expiry.
 */
#include "web/web_session.h"

#include <ostream>
#include <utility>

namespace quennath::web {

WebSession::WebSession(std::string token, OffsetTime expiresAt)
    : state_(std::make_shared<const State>(State{std::move(token), expiresAt})) {}

std::string WebSession::ToString() const {
  return "a Quennath web session expiring at " + ExpiresAt().ToString();
}

std::ostream& operator<<(std::ostream& stream, const WebSession& session) {
  return stream << session.ToString();
}

}  // namespace quennath::web
