#pragma once

#include <string>
#include <string_view>

#include "core/errors.h"
#include "wire/server_messages.h"

namespace quennath::session {

/// There is no connection, or no answer in time. The link is of no further use; a new one may work.
class ServerUnreachableException : public Error {
 public:
  using Error::Error;
};

/// This program and the server do not understand each other. The link stays sound.
class ServerProtocolException : public Error {
 public:
  using Error::Error;
};

/// The server understood, and said no. The link stays sound.
class ServerRefusedException : public Error {
 public:
  ServerRefusedException(wire::ServerRule rule, std::string_view detail)
      : Error(Explain(rule, detail)), rule_(rule) {}

  /// The sentence of a refusal, which ends in the server's own words.
  static std::string Explain(wire::ServerRule rule, std::string_view detail);

  wire::ServerRule Rule() const { return rule_; }

 private:
  wire::ServerRule rule_;
};

}  // namespace quennath::session
