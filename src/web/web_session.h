#pragma once

#include <iosfwd>
#include <memory>
#include <string>

#include <fmt/format.h>

#include "web/offset_time.h"

namespace quennath::web {

/// A signed-in session of the web API: the bearer token and when it expires. Immutable; copies are
/// the same session, and two sessions are equal only when they are the same one. Any thread.
///
/// Its printed form shows the expiry and never the token, and everything that prints a session
/// goes through it.
class WebSession {
 public:
  WebSession(std::string token, OffsetTime expiresAt);

  const std::string& Token() const { return state_->Token; }
  const OffsetTime& ExpiresAt() const { return state_->ExpiresAt; }

  /// "a Quennath web session expiring at 2026-03-01T12:00:00.0000000+00:00".
  std::string ToString() const;

  bool operator==(const WebSession& other) const { return state_ == other.state_; }

 private:
  struct State {
    std::string Token;
    OffsetTime ExpiresAt;
  };

  std::shared_ptr<const State> state_;
};

std::ostream& operator<<(std::ostream& stream, const WebSession& session);

}  // namespace quennath::web

template <>
struct fmt::formatter<quennath::web::WebSession> : fmt::formatter<fmt::string_view> {
  template <class Context>
  auto format(const quennath::web::WebSession& session, Context& context) const {
    return fmt::formatter<fmt::string_view>::format(session.ToString(), context);
  }
};
