/*
 * Converts between an address and its text form. Splitting at the last colon lets the host hold
 * colons itself: "::1:80" gives host "::1" and port 80.
 */
#include "session/server/server_address.h"

#include <fmt/format.h>

#include "core/strings.h"

namespace quennath::session {

std::optional<ServerAddress> ServerAddress::Parse(std::string_view text) {
  const auto colon = text.rfind(':');
  // An empty host, as in ":80", is refused too.
  if (colon == std::string_view::npos || colon == 0) return std::nullopt;
  const auto port = ParseInt32(text.substr(colon + 1));
  if (!port || *port < 1 || *port > MaximumPort) return std::nullopt;
  return ServerAddress{.Host = std::string(text.substr(0, colon)), .Port = *port};
}

std::string ServerAddress::ToString() const { return fmt::format("{}:{}", Host, Port); }

}  // namespace quennath::session
