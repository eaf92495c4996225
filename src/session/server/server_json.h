#pragma once

#include <string>
#include <string_view>

#include "wire/record/type.h"
#include "wire/server_messages.h"

namespace quennath::session {

/// The lines of the game-server protocol, under the same strict rules as the engine's. Any thread.
class ServerJson {
 public:
  static constexpr int Version = 19;
  static constexpr std::string_view Discriminator = wire::record::kDiscriminator;

  /// The request inside its envelope, without the line feed.
  static std::string Encode(const wire::ServerRequest& request);
  /// Throws `ServerProtocolException` for a line that is no answer of this protocol, and
  /// `NotSupportedError` for a union that does not begin with its kind.
  static wire::ServerResponse Decode(std::string_view line);
};

}  // namespace quennath::session
