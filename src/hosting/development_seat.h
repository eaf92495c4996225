#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace quennath::hosting {

/// The seat a developer's build takes on its own, straight into the duel scene, as the
/// environment names it: `QUENNATH_DEV_SERVER` ("host:port"), and `QUENNATH_DEV_ACCOUNT` or
/// `QUENNATH_DEV_TICKET`, with `QUENNATH_DEV_MATCH` to join a match rather than open one. Nothing
/// of it is built in. Plain values; any thread.
struct DevelopmentSeat {
  static constexpr char ServerVariable[] = "QUENNATH_DEV_SERVER";
  static constexpr char AccountVariable[] = "QUENNATH_DEV_ACCOUNT";
  static constexpr char TicketVariable[] = "QUENNATH_DEV_TICKET";
  static constexpr char MatchVariable[] = "QUENNATH_DEV_MATCH";

  /// The value of a variable, none when it is not set.
  using Lookup = std::function<std::optional<std::string>(const char* name)>;

  std::string Server;
  std::string Account;
  std::string Ticket;
  /// 0 opens a new match.
  std::int64_t Match = 0;

  /// The process's environment.
  static std::optional<DevelopmentSeat> FromEnvironment();
  /// None unless a server is named. A match that is not a whole number above 0 opens a new one,
  /// with a warning.
  static std::optional<DevelopmentSeat> From(const Lookup& lookup);
};

}  // namespace quennath::hosting
