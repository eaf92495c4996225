#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "core/clock.h"
#include "core/tcp.h"

namespace quennath::session {

/// Cuts what a connection receives into lines of one JSON document each. One thread at a time; the
/// stream outlives it.
class LineReader {
 public:
  /// A duel's whole log is some megabytes at most; a longer line is a server gone wrong, and held
  /// in memory with what reading it takes it would cost several times its size.
  static constexpr std::size_t kMaximumMebibytes = 16;

  explicit LineReader(TcpStream& stream) : stream_(stream) {}

  /// The next line as valid UTF-8, without its line feed, carriage return, or both. None when the
  /// connection ended between lines. `timeout` bounds the whole line, however its bytes come.
  ///
  /// Besides the stream's failures, throws `IoError` for a line that is too long, and for one that
  /// the connection's end cut short of a whole document.
  std::optional<std::string> Read(Seconds timeout);

  /// Whether anything has arrived, without waiting for it, that no line was read for yet.
  bool HasUnread();

 private:
  /// Waits for more until `deadline`, on the `Clock`.
  bool ReceiveMore(Seconds deadline);
  void DropLineFeedAfterReturn();
  std::string TakeLine(std::size_t length);
  std::optional<std::string> TakeTail();

  TcpStream& stream_;
  std::string pending_;
  bool afterReturn_ = false;
};

}  // namespace quennath::session
