#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quennath::session {

/// Where a game server listens.
struct ServerAddress {
  static constexpr int MaximumPort = 65535;

  /// Reads "host:port". The host is everything before the last colon, as it stands.
  static std::optional<ServerAddress> Parse(std::string_view text);

  /// "host:port".
  std::string ToString() const;
  bool operator==(const ServerAddress&) const = default;

  std::string Host;
  int Port = 0;
};

}  // namespace quennath::session
