#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "core/clock.h"

/// Work that an element does later, just before the panels are updated. Main thread.
///
/// It belongs to the element and dies with it, so it may use the element freely but must not hold a
/// `Ref` to it. Its time stands still while the element is in no active panel.
namespace quennath::ui {

class Element;

namespace detail {
struct Job;
}

/// A handle on scheduled work. Dropping it leaves the work running; an empty one does nothing.
class Timer {
 public:
  Timer() = default;
  explicit Timer(std::shared_ptr<detail::Job> job) : job_(std::move(job)) {}

  void Pause();
  /// Unless it is running, starts its wait afresh; work that has finished runs again.
  void Resume();
  bool IsRunning() const;

 private:
  std::shared_ptr<detail::Job> job_;
};

Timer NextUpdate(Element& element, std::function<void()> work);
Timer After(Element& element, Seconds delay, std::function<void()> work);
/// At the next update, and then whenever `interval` has passed, at most once a frame.
Timer Every(Element& element, Seconds interval, std::function<void()> work);
/// Calls `show` at each update with the share of `duration` that has passed, last with exactly 1.
Timer Animate(Element& element, Seconds duration, std::function<void(float)> show);

/// For `UpdatePanels`. What the work schedules waits for the next call; what it throws is logged.
void RunDueTimers();

}  // namespace quennath::ui
