/*
 * Plays the server's side of one connection with a thread that alternates between sending queued
 * bytes and reading request lines. The test's calls only change state under the mutex and wake
 * that thread, which works out its next move in Step. `owed_` counts requests read but not yet
 * answered, and it is what holds back an answer given too early.
 */
#include "session/scripted_server.h"

#include <chrono>
#include <optional>
#include <string>
#include <utility>

#include "core/errors.h"

namespace quennath::session {
namespace {

/// Unlike any span that the code under test waits for, and beyond any that a test advances by.
constexpr Seconds kPatience = std::chrono::hours(1);

}  // namespace

ScriptedServer::~ScriptedServer() { Stop(); }

std::shared_ptr<ServerLink> ScriptedServer::Connect() {
  // The old thread has to be gone before its stream is reset and the shared state is cleared.
  Stop();
  stream_.reset();
  // The listening socket completes the connection by itself, so one thread can connect first and
  // accept afterwards.
  auto link = ServerLink::Connect({.Host = "127.0.0.1", .Port = listener_.Port()});
  stream_ = listener_.Accept({});
  {
    const std::lock_guard lock(mutex_);
    outgoing_.clear();
    requests_.clear();
    owed_ = 0;
    ended_ = false;
    hangingUp_ = false;
  }
  thread_ = std::jthread([this](std::stop_token stop) { Serve(std::move(stop)); });
  return link;
}

void ScriptedServer::Answer(std::string_view line) { Send(std::string(line) + '\n'); }

void ScriptedServer::Send(std::string_view bytes) {
  const std::lock_guard lock(mutex_);
  outgoing_.push_back({.Bytes = std::string(bytes), .Answers = true});
  wake_.notify_all();
}

void ScriptedServer::SendUnasked(std::string_view bytes) {
  const std::lock_guard lock(mutex_);
  outgoing_.push_back({.Bytes = std::string(bytes), .Answers = false});
  wake_.notify_all();
}

// Raising `wanted_` is what allows the thread to read when no answer is queued. Requests read
// before the connection ended are still handed out, and nullopt follows once they are used up.
std::optional<std::string> ScriptedServer::NextRequest() {
  std::unique_lock lock(mutex_);
  ++wanted_;
  wake_.notify_all();
  wake_.wait(lock, [this] { return !requests_.empty() || ended_; });
  --wanted_;
  if (requests_.empty()) return std::nullopt;
  std::string request = std::move(requests_.front());
  requests_.pop_front();
  return request;
}

void ScriptedServer::HangUp() {
  {
    std::unique_lock lock(mutex_);
    hangingUp_ = true;
    wake_.notify_all();
    // What is owed goes first; a read for an answer whose request never comes is cut short.
    wake_.wait(lock, [this] { return ended_ || (!Sendable() && !sending_); });
  }
  Stop();
  stream_.reset();
}

bool ScriptedServer::Sendable() const {
  return !outgoing_.empty() && (!outgoing_.front().Answers || owed_ > 0);
}

void ScriptedServer::Stop() {
  // Before the first Connect there is no thread: the stop request does nothing and joinable is
  // false.
  thread_.request_stop();
  if (thread_.joinable()) thread_.join();
}

void ScriptedServer::Serve(std::stop_token stop) {
  try {
    while (Step(stop)) {
    }
  } catch (const Error&) {
    // Stopped, or the link went: whoever waits for a request hears that there is none.
  }
  const std::lock_guard lock(mutex_);
  ended_ = true;
  wake_.notify_all();
}

bool ScriptedServer::Step(std::stop_token stop) {
  std::optional<std::string> sending;
  {
    std::unique_lock lock(mutex_);
    // Reads when the test wants more requests than are stored, or when the answer at the front has
    // no request yet. With none stored and one wanted, 0 < 1 starts a read.
    const auto reading = [this] {
      return static_cast<int>(requests_.size()) < wanted_ || (owed_ == 0 && !outgoing_.empty());
    };
    wake_.wait(lock, stop, [&] { return Sendable() || hangingUp_ || reading(); });
    // The wait also returns on a stop request, whatever the predicate says, so this is checked
    // first.
    if (stop.stop_requested()) return false;
    if (Sendable()) {
      if (outgoing_.front().Answers) --owed_;
      sending = std::move(outgoing_.front().Bytes);
      outgoing_.pop_front();
      // The bytes have left the queue but not yet the socket; without this flag HangUp would take
      // them for sent and stop the thread in the middle.
      sending_ = true;
    } else if (hangingUp_) {
      return false;
    }
  }
  if (sending) {
    // Sent without the lock, so the test can go on queueing meanwhile.
    stream_->Send(*sending, kPatience, stop);
    const std::lock_guard lock(mutex_);
    sending_ = false;
    wake_.notify_all();
    return true;
  }
  std::string line;
  char byte = 0;
  // Taking one byte at a time leaves whatever follows the line feed in the socket, so a further
  // request stays unread until it is wanted.
  while (true) {
    if (stream_->Receive({&byte, 1}, kPatience, stop) == 0) return false;
    if (byte == '\n') break;
    line += byte;
  }
  const std::lock_guard lock(mutex_);
  requests_.push_back(std::move(line));
  ++owed_;
  wake_.notify_all();
  return true;
}

}  // namespace quennath::session
