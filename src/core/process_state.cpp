/*
 * Keeps the process's shared states and worker threads in one registry. `Fill` makes a state on
 * first demand and lists it; a state that its constructor asks for is listed before it. `Reset`
 * stops and joins the workers, then removes the newest state, and repeats until none is left, so a
 * state stays listed longer than those that needed it while being built.
 */
#include "core/process_state.h"

#include <pthread.h>

#include <list>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "core/errors.h"
#include "core/log.h"

namespace quennath {
namespace {

// Linux allows 16 bytes with the closing zero and refuses a longer name outright.
constexpr std::size_t kLongestThreadName = 15;

class Workers {
 public:
  void Start(std::string name, std::function<void(std::stop_token)> body) {
    JoinFinished();
    const std::lock_guard lock(mutex_);
    auto finished = std::make_shared<std::atomic<bool>>(false);
    std::jthread thread([name = std::move(name), body = std::move(body), finished,
                         stop = shutdown_.get_token()]() mutable {
      // The body is moved into `Run` so that what it captured is let go before `finished` is set.
      // Destructors run there may need `mutex_`, which `JoinFinished` holds while it joins.
      Run(name, std::exchange(body, nullptr), stop);
      *finished = true;
    });
    workers_.push_back({std::move(thread), std::move(finished)});
  }

  std::stop_token Token() {
    const std::lock_guard lock(mutex_);
    return shutdown_.get_token();
  }

  /// Also joins the workers that these start as they end, which begin already stopped.
  void StopAndJoin() {
    std::unique_lock lock(mutex_);
    // A copy shares the stop state. Stopping runs callbacks on this thread, and they may need
    // `mutex_`, so it is released first.
    std::stop_source shutdown = shutdown_;
    lock.unlock();
    shutdown.request_stop();
    for (lock.lock(); !workers_.empty(); lock.lock()) {
      // Joined as `joining` goes out of scope, with the lock released, since a worker may call
      // `Start` before it ends.
      const auto joining = std::exchange(workers_, {});
      lock.unlock();
    }
  }

  void AllowNew() {
    const std::lock_guard lock(mutex_);
    shutdown_ = {};
  }

 private:
  struct Worker {
    std::jthread Thread;
    std::shared_ptr<std::atomic<bool>> Finished;
  };

  static void Run(const std::string& name, std::function<void(std::stop_token)> body,
                  const std::stop_token& stop) {
    pthread_setname_np(pthread_self(), name.substr(0, kLongestThreadName).c_str());
    log::Contain("The thread \"" + name + "\"", [&] {
      try {
        body(stop);
      } catch (const CancelledError&) {
        // Cancellation is a normal end only once shutdown was asked for; otherwise `Contain` logs
        // it.
        if (!stop.stop_requested()) throw;
      }
    });
  }

  void JoinFinished() {
    const std::lock_guard lock(mutex_);
    workers_.remove_if([](const Worker& worker) { return worker.Finished->load(); });
  }

  std::mutex mutex_;
  std::stop_source shutdown_;
  std::list<Worker> workers_;
};

struct Registry {
  struct Entry {
    std::atomic<void*>* Slot;
    std::shared_ptr<void> State;
  };

  /// Null when none is left.
  std::shared_ptr<void> RemoveNewest() {
    const std::lock_guard lock(Mutex);
    if (Entries.empty()) return nullptr;
    Entry newest = std::move(Entries.back());
    Entries.pop_back();
    // Cleared before the state is let go, so that a destructor asking for it gets a new one, which
    // the next round removes.
    newest.Slot->store(nullptr);
    return std::move(newest.State);
  }

  /// Recursive, because one state's constructor may ask for another.
  std::recursive_mutex Mutex;
  std::vector<Entry> Entries;
  Workers Threads;
};

/// Never destroyed: only `Reset` knows a safe moment and order.
Registry& TheRegistry() {
  static Registry& registry = *new Registry;
  return registry;
}

}  // namespace

void ProcessState::StartWorker(std::string name, std::function<void(std::stop_token)> body) {
  TheRegistry().Threads.Start(std::move(name), std::move(body));
}

std::stop_token ProcessState::ShutdownToken() { return TheRegistry().Threads.Token(); }

void ProcessState::Reset() {
  Registry& registry = TheRegistry();
  // A destructor may start a worker or ask for a state, so both are looked at again after each.
  do {
    registry.Threads.StopAndJoin();
  } while (registry.RemoveNewest());
  registry.Threads.AllowNew();
}

void* ProcessState::Fill(Slot& slot, std::shared_ptr<void> (*make)()) {
  Registry& registry = TheRegistry();
  const std::lock_guard lock(registry.Mutex);
  if (!slot.load()) {
    // If `make` throws, nothing is listed and the slot stays empty, so the next call tries again.
    auto state = make();
    registry.Entries.push_back({&slot, state});
    slot.store(state.get());
  }
  return slot.load();
}

}  // namespace quennath
