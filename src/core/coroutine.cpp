#include "core/coroutine.h"

#include <algorithm>
#include <utility>

#include "core/dispatch.h"

namespace quennath::detail {
namespace {

using Coroutines = std::vector<std::shared_ptr<Coroutine>>;

thread_local Coroutine* running = nullptr;
thread_local const Enlisting* enlisting = nullptr;

Place Here() { return MainQueue::IsMainThread() ? Place::Main : Place::Pool; }

void AddDroppingEnded(Coroutines& coroutines, std::shared_ptr<Coroutine> added) {
  if (coroutines.size() == coroutines.capacity())
    std::erase_if(coroutines, [](const auto& each) { return each->IsOver(); });
  coroutines.push_back(std::move(added));
}

/// The newest first, since a coroutine may refer to the locals of the one that started it.
void AbandonAll(const Coroutines& coroutines) {
  std::for_each(coroutines.rbegin(), coroutines.rend(), [](const auto& each) { each->Abandon(); });
}

}  // namespace

/// A queued turn to run. If its queue is torn down first, the frame is destroyed, not leaked.
class Coroutine::Resumption {
 public:
  explicit Resumption(std::shared_ptr<Coroutine> coroutine) : coroutine_(std::move(coroutine)) {}
  Resumption(const Resumption&) = delete;
  Resumption& operator=(const Resumption&) = delete;
  ~Resumption() {
    if (coroutine_) coroutine_->Discard();
  }

  void Run() { std::exchange(coroutine_, nullptr)->Resume(); }

 private:
  std::shared_ptr<Coroutine> coroutine_;
};

std::shared_ptr<Coroutine> Coroutine::Begin(std::coroutine_handle<> frame,
                                            std::shared_ptr<TaskState> outcome) {
  auto coroutine = std::make_shared<Coroutine>();
  outcome->Sources.push_back(coroutine);
  coroutine->frame_ = frame;
  coroutine->outcome_ = std::move(outcome);
  coroutine->TakeFrame();
  if (running) coroutine->starter_ = running->weak_from_this();
  coroutine->interrupted_ = std::exchange(running, coroutine.get());
  return coroutine;
}

bool Coroutine::Await(std::shared_ptr<TaskState> awaited) {
  const auto self = shared_from_this();
  const Place here = Here();
  Adopt(*awaited);
  if (const std::lock_guard lock(mutex_); awaited->IsDone() && MayRunOn(here)) return false;
  if (Park(here)) awaited->WhenDone([self] { self->Schedule(); });
  return true;
}

bool Coroutine::MoveTo(Place place, bool evenIfThere) {
  const auto self = shared_from_this();
  if (const std::lock_guard lock(mutex_); !evenIfThere && Here() == place && MayRunOn(place))
    return false;
  if (Park(place)) Schedule();
  return true;
}

void Coroutine::Finish(std::exception_ptr failure) {
  const auto self = shared_from_this();
  running = interrupted_;
  Destroy(std::move(failure));
}

bool Coroutine::TryTie(Tie tie) {
  const std::lock_guard lock(mutex_);
  if (tie_ != Tie::None) return false;
  tie_ = tie;
  return true;
}

void Coroutine::Abandon() {
  std::unique_lock lock(mutex_);
  abandoned_ = true;
  const Coroutines nested = std::exchange(nested_, {});
  lock.unlock();
  AbandonAll(nested);

  lock.lock();
  // A member uses the scope's owner, which must therefore outlast its run on another thread.
  if (tie_ == Tie::Member && runner_ != std::this_thread::get_id())
    leftRunning_.wait(lock, [this] { return phase_ != Phase::Running; });
  if (phase_ != Phase::Waiting || MayRunOn(resumesOn_)) return;
  TakeFrame();
  lock.unlock();
  Destroy(Cancellation());
}

bool Coroutine::IsOver() {
  const std::lock_guard lock(mutex_);
  return phase_ == Phase::Gone &&
         std::ranges::all_of(nested_, [](const auto& each) { return each->IsOver(); });
}

void Coroutine::Adopt(const TaskState& awaited) {
  for (const auto& source : awaited.Sources) {
    const auto child = source.lock();
    if (!child || !child->WasStartedBy(this) || !child->TryTie(Tie::Nested)) continue;
    std::unique_lock lock(mutex_);
    if (abandoned_) {
      lock.unlock();
      child->Abandon();
    } else {
      AddDroppingEnded(nested_, child);
    }
  }
}

bool Coroutine::Park(Place place) {
  running = interrupted_;
  std::unique_lock lock(mutex_);
  if (!MayRunOn(place)) {
    lock.unlock();
    Destroy(Cancellation());
    return false;
  }
  phase_ = Phase::Waiting;
  resumesOn_ = place;
  leftRunning_.notify_all();
  return true;
}

void Coroutine::Schedule() {
  std::unique_lock lock(mutex_);
  if (phase_ != Phase::Waiting) return;
  const auto post = resumesOn_ == Place::Main ? MainQueue::Post : ThreadPool::Post;
  lock.unlock();
  post([resumption = std::make_shared<Resumption>(shared_from_this())] { resumption->Run(); });
}

void Coroutine::Resume() {
  std::unique_lock lock(mutex_);
  // A frame that is waiting but may not run is about to be destroyed by `Abandon`.
  if (phase_ != Phase::Waiting || !MayRunOn(resumesOn_)) return;
  TakeFrame();
  lock.unlock();
  interrupted_ = std::exchange(running, this);
  frame_.resume();
}

void Coroutine::Discard() {
  std::unique_lock lock(mutex_);
  if (phase_ != Phase::Waiting) return;
  TakeFrame();
  lock.unlock();
  Destroy(Cancellation());
}

void Coroutine::Destroy(std::exception_ptr failure) {
  // The frame goes first, so that whoever sees the task done finds its locals released.
  frame_.destroy();
  std::exchange(outcome_, nullptr)->Finish(std::move(failure));
  const std::lock_guard lock(mutex_);
  phase_ = Phase::Gone;
  leftRunning_.notify_all();
}

bool Coroutine::MayRunOn(Place place) const {
  return !abandoned_ || (tie_ == Tie::Nested && place == Place::Pool);
}

void Coroutine::TakeFrame() {
  phase_ = Phase::Running;
  runner_ = std::this_thread::get_id();
}

void ScopeState::Enlist(Coroutine& coroutine) {
  coroutine.TryTie(Coroutine::Tie::Member);
  std::unique_lock lock(mutex_);
  if (!ended_) {
    AddDroppingEnded(members_, coroutine.shared_from_this());
    return;
  }
  lock.unlock();
  coroutine.Abandon();
}

void ScopeState::End() {
  std::unique_lock lock(mutex_);
  ended_ = true;
  const Coroutines members = std::exchange(members_, {});
  lock.unlock();
  stop_.request_stop();
  AbandonAll(members);
}

Enlisting::Enlisting(std::shared_ptr<ScopeState> scope)
    : scope_(std::move(scope)), maker_(running), outer_(std::exchange(enlisting, this)) {}

Enlisting::~Enlisting() { enlisting = outer_; }

void Enlisting::Offer(Coroutine& begun) {
  if (enlisting && begun.WasStartedBy(enlisting->maker_)) enlisting->scope_->Enlist(begun);
}

}  // namespace quennath::detail
