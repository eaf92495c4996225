#include "session/server/line_reader.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

#include <fmt/format.h>

#include "core/errors.h"
#include "core/json.h"
#include "core/unicode.h"

namespace quennath::session {
namespace {

constexpr std::size_t kMaximumLength = LineReader::kMaximumMebibytes * 1024 * 1024;
constexpr std::size_t kChunkSize = 32 * 1024;

/// Where the first line of `text` ends, or the size of `text`. It does not end before `from`.
std::size_t LineEnd(std::string_view text, std::size_t from) {
  const std::string_view beforeFeed = text.substr(0, text.find('\n', from));
  return std::min(beforeFeed.find('\r', from), beforeFeed.size());
}

}  // namespace

std::optional<std::string> LineReader::Read(Seconds timeout) {
  // The time bounds the whole line, not each piece of it: a peer that sends a byte now and then
  // would otherwise hold the reader for ever.
  const Seconds deadline = Clock::Now() + timeout;
  std::size_t length = 0;
  do {
    DropLineFeedAfterReturn();
    length = LineEnd(pending_, length);
    if (length > kMaximumLength)
      throw IoError(fmt::format("an answer is longer than {} MiB", kMaximumMebibytes));
    if (length < pending_.size()) return TakeLine(length);
  } while (ReceiveMore(deadline));
  return TakeTail();
}

bool LineReader::HasUnread() {
  std::array<char, kChunkSize> chunk;
  // A line feed that ends a line after its carriage return is no more to read.
  DropLineFeedAfterReturn();
  while (pending_.empty()) {
    const std::size_t received = stream_.ReceiveArrived(chunk);
    if (received == 0) break;
    pending_.append(chunk.data(), received);
    DropLineFeedAfterReturn();
  }
  return !pending_.empty();
}

bool LineReader::ReceiveMore(Seconds deadline) {
  std::array<char, kChunkSize> chunk;
  const Seconds left = deadline - Clock::Now();
  if (left <= Seconds::zero()) throw TimeoutError("the line did not come whole in time");
  const std::size_t received = stream_.Receive(chunk, left);
  pending_.append(chunk.data(), received);
  return received > 0;
}

// A line is handed out at its carriage return, without waiting to see whether a line feed follows.
void LineReader::DropLineFeedAfterReturn() {
  if (pending_.empty()) return;
  if (std::exchange(afterReturn_, false) && pending_.front() == '\n') pending_.erase(0, 1);
}

std::string LineReader::TakeLine(std::size_t length) {
  std::string line = unicode::Sanitized(std::string_view(pending_).substr(0, length));
  afterReturn_ = pending_[length] == '\r';
  pending_.erase(0, length + 1);
  return line;
}

// Half an answer is a lost connection, after which a seat is taken again. Passed on as a line, it
// would read as a disagreement about the protocol, which ends the seat.
std::optional<std::string> LineReader::TakeTail() {
  if (pending_.empty()) return std::nullopt;
  std::string tail = unicode::Sanitized(std::exchange(pending_, {}));
  if (!json::Document::TryParse(tail)) throw IoError("it ended in the middle of an answer");
  return tail;
}

}  // namespace quennath::session
