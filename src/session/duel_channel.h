#pragma once

#include <string>

namespace quennath::session {

/// Whatever carries a duel's texts to the rules engine and back.
class IDuelChannel {
 public:
  IDuelChannel() = default;
  IDuelChannel(const IDuelChannel&) = delete;
  IDuelChannel& operator=(const IDuelChannel&) = delete;
  virtual ~IDuelChannel() = default;

  /// Sends one request and blocks until its one answer has arrived.
  virtual std::string Exchange(const std::string& message) = 0;

  /// Releases what carries the texts, whoever else still holds the channel. May be repeated.
  virtual void Dispose() = 0;
};

}  // namespace quennath::session
