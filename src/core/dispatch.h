#pragma once

#include <cstddef>
#include <functional>

namespace quennath {

/// Work for the main thread, run by the frame loop once a frame. Posted to from any thread.
class MainQueue {
 public:
  static void Post(std::function<void()> work);

  /// Runs what was posted before the call, logging what throws. What that posts waits for the next
  /// drain. The caller is the main thread from then on.
  static void Drain();

  /// Makes the calling thread the main thread.
  static void Adopt();
  static bool IsMainThread();
};

/// Threads for work that blocks or takes long. It grows when all are busy, so that work which
/// waits on the network never starves work that does not.
///
/// `ProcessState::Reset` lets what was posted finish, so work that blocks should heed
/// `ProcessState::ShutdownToken`.
class ThreadPool {
 public:
  static void Post(std::function<void()> work);

  /// Runs `work(i)` for each `i` below `count`, on the calling thread and on up to `helpers`
  /// threads of the pool at once, and returns once every one has run. The caller takes its share,
  /// so the call ends even when no thread of the pool is free. What the first failing call throws
  /// is rethrown, after the rest have run.
  static void ForEach(std::size_t count, int helpers, const std::function<void(std::size_t)>& work);
};

}  // namespace quennath
