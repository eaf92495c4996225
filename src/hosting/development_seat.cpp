/*
 * Reads the development seat through a lookup function, so the same parsing serves the process's
 * environment and any other source of values. A missing server ends the reading, while a missing
 * account or ticket is left as empty text.
 */
#include "hosting/development_seat.h"

#include <charconv>
#include <cstdlib>

#include "core/log.h"

namespace quennath::hosting {

std::optional<DevelopmentSeat> DevelopmentSeat::FromEnvironment() {
  return From([](const char* name) -> std::optional<std::string> {
    const char* value = std::getenv(name);
    if (!value) return std::nullopt;
    // Copied at once, since a later change to the environment may overwrite what `getenv` points
    // to.
    return std::string(value);
  });
}

std::optional<DevelopmentSeat> DevelopmentSeat::From(const Lookup& lookup) {
  std::optional<std::string> server = lookup(ServerVariable);
  if (!server || server->empty()) return std::nullopt;
  DevelopmentSeat seat;
  seat.Server = std::move(*server);
  seat.Account = lookup(AccountVariable).value_or("");
  seat.Ticket = lookup(TicketVariable).value_or("");
  if (const std::optional<std::string> match = lookup(MatchVariable); match && !match->empty()) {
    std::int64_t read = 0;
    const char* end = match->data() + match->size();
    const auto [stop, error] = std::from_chars(match->data(), end, read);
    // The number must fill the whole text: "12a" stops early, and "0" and "-3" fail the last test.
    if (error == std::errc{} && stop == end && read > 0)
      seat.Match = read;
    else
      log::Warning("{} is `{}`, which names no match, so the development seat opens a new one",
                   MatchVariable, *match);
  }
  return seat;
}

}  // namespace quennath::hosting
