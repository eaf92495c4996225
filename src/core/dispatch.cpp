/*
 * Runs posted functions on the main thread or on a pool that grows with demand. The main queue
 * gathers work under a lock until `Drain` takes the whole batch, while the pool's workers wait on
 * one shared queue. `ForEach` builds on the pool: the caller and its helpers draw items from one
 * counter.
 */
#include "core/dispatch.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <stop_token>
#include <thread>
#include <utility>
#include <vector>

#include "core/log.h"
#include "core/process_state.h"

namespace quennath {
namespace {

using Work = std::function<void()>;

/// Outside `ProcessState`, because a reset does not change which thread is the main one.
std::atomic<std::thread::id> mainThread;

struct MainWork {
  std::vector<Work> TakeAll() {
    const std::lock_guard lock(Mutex);
    // Swapped out whole, so that the work runs without the lock and may itself post.
    return std::exchange(Queue, {});
  }

  std::mutex Mutex;
  std::vector<Work> Queue;
};

class Pool {
 public:
  void Post(Work work) {
    std::unique_lock lock(mutex_);
    queue_.push_back(std::move(work));
    posted_.notify_one();
    // Each queued item needs an idle thread, and a notified thread counts as idle until it wakes.
    // With two idle, a second queued item is covered; a third makes 3 > 2 and starts a worker.
    if (queue_.size() <= idle_) return;
    lock.unlock();
    ProcessState::StartWorker("pool", [this](std::stop_token stop) { Serve(stop); });
  }

 private:
  void Serve(const std::stop_token& stop) {
    const std::stop_callback onStop(stop, [this] {
      // Without the lock, the notification could fall between a worker's check of the condition
      // and its wait, and be missed.
      const std::lock_guard lock(mutex_);
      posted_.notify_all();
    });
    while (const Work work = AwaitWork(stop)) log::Contain("Work on the thread pool", work);
  }

  /// Empty once stopped with nothing left to do.
  Work AwaitWork(const std::stop_token& stop) {
    std::unique_lock lock(mutex_);
    ++idle_;
    posted_.wait(lock, [&] { return !queue_.empty() || stop.stop_requested(); });
    --idle_;
    if (queue_.empty()) return nullptr;
    Work work = std::move(queue_.front());
    queue_.pop_front();
    return work;
  }

  std::mutex mutex_;
  std::condition_variable posted_;
  std::deque<Work> queue_;
  std::size_t idle_ = 0;
};

}  // namespace

void MainQueue::Post(Work work) {
  auto& main = ProcessState::Get<MainWork>();
  const std::lock_guard lock(main.Mutex);
  main.Queue.push_back(std::move(work));
}

void MainQueue::Drain() {
  Adopt();
  for (Work& work : ProcessState::Get<MainWork>().TakeAll())
    log::Contain("Work on the main thread", std::exchange(work, nullptr));
}

void MainQueue::Adopt() { mainThread = std::this_thread::get_id(); }
bool MainQueue::IsMainThread() { return mainThread.load() == std::this_thread::get_id(); }

void ThreadPool::Post(Work work) {
  // An empty function would read as the sign to stop in `Serve` and end a worker.
  if (work) ProcessState::Get<Pool>().Post(std::move(work));
}

namespace {

/// The items of one `ForEach`, taken in turn by whichever thread is free. A helper that starts
/// after the last item was taken finds nothing to do, and never touches the work.
struct Shares {
  Shares(std::size_t count, const std::function<void(std::size_t)>& work)
      : Count(count), Work(work) {}

  void Take() {
    for (std::size_t at = Next++; at < Count; at = Next++) {
      try {
        Work(at);
      } catch (...) {
        const std::lock_guard lock(Mutex);
        if (!Failure) Failure = std::current_exception();
      }
      // Counted after a failure is stored, so a caller that sees `Done` reach `Count` can read
      // `Failure` without the lock.
      if (++Done == Count) Done.notify_all();
    }
  }

  const std::size_t Count;
  // Only referred to: `ForEach` waits for `Done` before it returns, so the function outlasts its
  // calls.
  const std::function<void(std::size_t)>& Work;
  std::atomic<std::size_t> Next = 0;
  std::atomic<std::size_t> Done = 0;
  std::mutex Mutex;
  std::exception_ptr Failure;
};

}  // namespace

void ThreadPool::ForEach(std::size_t count, int helpers,
                         const std::function<void(std::size_t)>& work) {
  if (count == 0) return;
  const auto shares = std::make_shared<Shares>(count, work);
  // The caller takes items too, so `count - 1` helpers are enough: 3 items and 8 helpers post 2,
  // and a negative number posts none.
  const std::size_t posted = std::min(static_cast<std::size_t>(std::max(helpers, 0)), count - 1);
  for (std::size_t helper = 0; helper < posted; ++helper) Post([shares] { shares->Take(); });
  shares->Take();
  for (std::size_t done = shares->Done; done < count; done = shares->Done) shares->Done.wait(done);
  if (shares->Failure) std::rethrow_exception(shares->Failure);
}

}  // namespace quennath
