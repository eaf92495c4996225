#include "core/dispatch.h"

#include <atomic>
#include <condition_variable>
#include <deque>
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
    if (queue_.size() <= idle_) return;
    lock.unlock();
    ProcessState::StartWorker("pool", [this](std::stop_token stop) { Serve(stop); });
  }

 private:
  void Serve(const std::stop_token& stop) {
    const std::stop_callback onStop(stop, [this] {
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
  if (work) ProcessState::Get<Pool>().Post(std::move(work));
}

}  // namespace quennath
