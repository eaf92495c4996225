/*
 * Builds the text of a refusal from a lead-in chosen by rule, followed by the server's detail. The
 * exception's constructor calls Explain to initialise its base class, which works because Explain
 * is static and needs no finished object.
 */
#include "session/server/server_errors.h"

namespace quennath::session {
namespace {

std::string_view PrefixFor(wire::ServerRule rule) {
  switch (rule) {
    case wire::ServerRule::VersionMismatch:
      return "This program speaks a protocol version that server does not: ";
    case wire::ServerRule::CardSetMismatch:
      return "This build's cards are not that server's cards, so it will not seat you. Both were "
             "built from card files, and the two sets of files are not the same ones — rebuild "
             "this program against the server's cards, or play against a server built from yours. "
             "The server's own words: ";
    // Rules without a lead-in of their own share this one.
    default: return "The server refused that: ";
  }
}

}  // namespace

std::string ServerRefusedException::Explain(wire::ServerRule rule, std::string_view detail) {
  return std::string(PrefixFor(rule)).append(detail);
}

}  // namespace quennath::session
