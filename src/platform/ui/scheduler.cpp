#include "platform/ui/scheduler.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "core/log.h"
#include "core/process_state.h"
#include "platform/ui/element.h"
#include "platform/ui/panel.h"

namespace quennath::ui {
namespace detail {

/// An element's running jobs, which it keeps alive.
struct Schedule {
  Element& Owner;
  std::vector<std::shared_ptr<Job>> Running;
};

struct Job {
  /// Not the element itself, which nothing can point to weakly while it is being constructed.
  std::weak_ptr<Schedule> Home;
  /// Is told how long the job has run.
  std::function<void(Seconds)> Work;
  /// The job's first turn comes after `Delay`, and the first at or after `Span` is its last.
  Seconds Delay{0};
  Seconds Span{0};
  Seconds Interval{0};

  bool IsRunning = false;
  Seconds Age{0};
  Seconds DueAtAge{0};
  Seconds AgedAt{0};
};

}  // namespace detail

namespace {

using detail::Job;
using detail::Schedule;

/// Sums of frame times fall a hair short of the round delays that they should reach.
constexpr Seconds kRounding{1e-6};

struct AllJobs {
  std::vector<std::weak_ptr<Job>> OldestFirst;
};

std::shared_ptr<Schedule> ScheduleOf(Element& element) {
  using Attached = std::shared_ptr<Schedule>;
  if (const Attached* schedule = element.Attachment<Attached>()) return *schedule;
  return element.Attach<Attached>(std::make_shared<Schedule>(Schedule{.Owner = element}));
}

Timer Start(Element& element, Job job) {
  job.Home = ScheduleOf(element);
  auto shared = std::make_shared<Job>(std::move(job));
  ProcessState::Get<AllJobs>().OldestFirst.push_back(shared);
  Timer timer(std::move(shared));
  timer.Resume();
  return timer;
}

std::function<void(Seconds)> IgnoringAge(std::function<void()> work) {
  return [work = std::move(work)](Seconds) { work(); };
}

void RunIfDue(const std::shared_ptr<Job>& job) {
  if (!job->IsRunning || job->Home.expired()) return;
  const Ref<> owner = job->Home.lock()->Owner.shared_from_this();
  const Seconds now = Clock::Now();
  const Seconds passed = now - std::exchange(job->AgedAt, now);
  if (!owner->Panel() || !owner->Panel()->IsActive()) return;

  job->Age += passed;
  const Seconds age = job->Age + kRounding;
  if (age < job->DueAtAge) return;
  // Keeps to the beat, but does not make up for the beats that a long frame swallowed.
  job->DueAtAge += job->Interval;
  if (job->DueAtAge < job->Age) job->DueAtAge = job->Age + job->Interval;
  if (age >= job->Span) Timer(job).Pause();
  log::Contain("An element's scheduled work", [&] { job->Work(age); });
}

}  // namespace

void Timer::Pause() {
  if (!IsRunning()) return;
  job_->IsRunning = false;
  std::erase(job_->Home.lock()->Running, job_);
}

void Timer::Resume() {
  const auto schedule = job_ ? job_->Home.lock() : nullptr;
  if (!schedule || std::exchange(job_->IsRunning, true)) return;
  job_->Age = Seconds{0};
  job_->DueAtAge = job_->Delay;
  job_->AgedAt = Clock::Now();
  schedule->Running.push_back(job_);
}

bool Timer::IsRunning() const { return job_ && job_->IsRunning && !job_->Home.expired(); }

Timer NextUpdate(Element& element, std::function<void()> work) {
  return After(element, Seconds{0}, std::move(work));
}

Timer After(Element& element, Seconds delay, std::function<void()> work) {
  return Start(element, {.Work = IgnoringAge(std::move(work)), .Delay = delay});
}

Timer Every(Element& element, Seconds interval, std::function<void()> work) {
  return Start(
      element,
      {.Work = IgnoringAge(std::move(work)), .Span = Seconds::max(), .Interval = interval});
}

Timer Animate(Element& element, Seconds duration, std::function<void(float)> show) {
  auto work = [duration, show = std::move(show)](Seconds age) {
    show(age >= duration ? 1 : static_cast<float>(age / duration));
  };
  return Start(element, {.Work = std::move(work), .Span = duration});
}

void RunDueTimers() {
  auto& listed = ProcessState::Get<AllJobs>().OldestFirst;
  std::erase_if(listed, [](const std::weak_ptr<Job>& entry) { return entry.expired(); });
  for (std::size_t index = 0, count = listed.size(); index < count; ++index)
    if (const auto job = listed[index].lock()) RunIfDue(job);
}

}  // namespace quennath::ui
