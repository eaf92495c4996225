#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace quennath::menus {

/// A build made of named steps that a runner advances: all at once, or one per frame so that a
/// frame stays short. Each advance performs one step, or several where a step says that the next
/// one belongs to the same advance; a step may instead wait for background work, and is then
/// performed again at the next advance, which reports `Ahead` meanwhile.
///
/// Main thread. A step that throws closes the sequence, and the failure reaches the runner.
class StepSequence {
 public:
  /// What an advance reports to its runner.
  enum class Report { Nothing, Ahead };
  /// What a step answers when it has run.
  enum class Then {
    /// The next step runs at the next advance.
    NextAdvance,
    /// The next step runs within this advance.
    SameAdvance,
    /// This step runs again at the next advance, and this advance reports `Ahead`.
    Wait,
    /// This step runs again at the next advance, as a step of its own that has more to do.
    Again,
  };

  struct Step {
    /// Told to the sequence's `Named` before the step runs; empty names nothing, for a step that
    /// names itself.
    std::string Name;
    std::function<Then()> Run;
  };

  StepSequence() = default;
  explicit StepSequence(std::vector<Step> steps, std::function<void(std::string_view)> named = {});

  /// Performs the next step, and says false when the sequence had already ended, in which case
  /// nothing ran.
  bool Advance();
  /// What the last advance reported.
  Report Reported() const { return reported_; }
  bool Ended() const { return closed_ || next_ >= steps_.size(); }
  /// Ends it: later advances run nothing.
  void Close() { closed_ = true; }

 private:
  std::vector<Step> steps_;
  std::function<void(std::string_view)> named_;
  std::size_t next_ = 0;
  bool closed_ = false;
  Report reported_ = Report::Nothing;
};

}  // namespace quennath::menus
