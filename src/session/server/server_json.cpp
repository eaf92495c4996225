/*
 * Turns requests into protocol lines and lines into responses. Encode puts the protocol version
 * beside the request; Decode parses the line, then reads the response from its root, and a
 * JsonError from either step becomes a ServerProtocolException.
 */
#include "session/server/server_json.h"

#include <exception>

#include <fmt/format.h>

#include "core/json.h"
#include "core/strings.h"
#include "session/server/server_errors.h"
#include "wire/record/operations.h"

namespace quennath::session {

std::string ServerJson::Encode(const wire::ServerRequest& request) {
  return wire::Write(wire::ServerEnvelope{.Version = Version, .Request = request});
}

wire::ServerResponse ServerJson::Decode(std::string_view line) {
  try {
    const auto document = json::Document::Parse(line);
    // A bare null is valid JSON, so parsing alone does not stop it. The exception thrown here is
    // no JsonError and passes the catch below unchanged.
    if (document.Root().IsNull())
      throw ServerProtocolException(
          fmt::format("the server answered a bare null: {}", Excerpt(line)));
    return wire::Read<wire::ServerResponse>(document.Root());
  } catch (const json::JsonError& error) {
    throw ServerProtocolException(
        fmt::format("this program and the server disagree about the shape of an answer. That is a "
                    "version disagreement or a field this program does not model, and either way "
                    "it is not something a player can act on: {}. The line was: {}",
                    error.what(), Excerpt(line)),
        std::current_exception());
  }
}

}  // namespace quennath::session
