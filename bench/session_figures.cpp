/*
 * Measures how long disposing of a link takes to free a thread blocked on a server that never
 * answers. Each trial sets up its own listener, link and pooled request, and the slowest of twenty
 * is reported.
 */
#include <algorithm>
#include <array>
#include <chrono>

#include "bench/figures.h"
#include "core/task.h"
#include "core/tcp.h"
#include "session/server/server_link.h"

namespace quennath::bench {
namespace {

Seconds TimeToEndABlockedRead() {
  TcpListener listener;
  const auto link = session::ServerLink::Connect({.Host = "127.0.0.1", .Port = listener.Port()});
  TcpStream silentServer = listener.Accept({});
  const Task<> asking = RunOnPool([link] {
    try {
      link->Seats();
    } catch (const session::ServerUnreachableException&) {
      // The expected end: the disposed link fails the waiting call.
      return;
    }
    throw InvalidOperationError("A server that says nothing has answered.");
  });

  std::array<char, 256> request{};
  // Returns once request bytes arrive, so the asker is known to have sent before the clock starts.
  silentServer.Receive(request, Seconds{5});
  Clock::Sleep(std::chrono::milliseconds{20});  // lets the asker settle into its read
  return TimeOnce([&] {
    link->Dispose();
    asking.Get();
  });
}

void MeasureDisposing() {
  Seconds longest{0};
  for (int trial = 0; trial < 20; ++trial) longest = std::max(longest, TimeToEndABlockedRead());
  Report("session.dispose_blocked_ms", longest.count() * 1000);
}

const Measurement kDisposing("session.dispose_", MeasureDisposing);

}  // namespace
}  // namespace quennath::bench
