#include "menus/kit/step_sequence.h"

#include <utility>

namespace quennath::menus {

StepSequence::StepSequence(std::vector<Step> steps, std::function<void(std::string_view)> named)
    : steps_(std::move(steps)), named_(std::move(named)) {}

bool StepSequence::Advance() {
  if (Ended()) return false;
  reported_ = Report::Nothing;
  try {
    while (!Ended()) {
      const std::size_t index = next_;
      if (named_ && !steps_[index].Name.empty()) named_(steps_[index].Name);
      running_ = true;
      // The step may insert others after itself, which moves the list: call a copy.
      const std::function<Then()> run = steps_[index].Run;
      const Then then = run();
      running_ = false;
      if (then == Then::Wait) {
        reported_ = Report::Ahead;
        return true;
      }
      if (then == Then::Again) return true;
      ++next_;
      if (then == Then::NextAdvance) return true;
    }
  } catch (...) {
    running_ = false;
    Close();
    throw;
  }
  return true;
}

void StepSequence::InsertNext(Step step) {
  const std::size_t at = running_ ? next_ + 1 : next_;
  steps_.insert(steps_.begin() + static_cast<std::ptrdiff_t>(at), std::move(step));
}

}  // namespace quennath::menus
