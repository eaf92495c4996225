/*
 * Runs steps from `next_` on until one asks for a later advance; the index moves only past a step
 * that has finished, so `Wait` and `Again` leave it in place.
 */
#include "menus/kit/step_sequence.h"

#include <utility>

namespace quennath::menus {

StepSequence::StepSequence(std::vector<Step> steps, std::function<void(std::string_view)> named)
    : steps_(std::move(steps)), named_(std::move(named)) {}

bool StepSequence::Advance() {
  if (Ended()) return false;
  reported_ = Report::Nothing;
  try {
    // Asked again before each step, so a step that closes the sequence stops the loop.
    while (!Ended()) {
      const std::size_t index = next_;
      if (named_ && !steps_[index].Name.empty()) named_(steps_[index].Name);
      const Then then = steps_[index].Run();
      if (then == Then::Wait) {
        reported_ = Report::Ahead;
        return true;
      }
      if (then == Then::Again) return true;
      ++next_;
      if (then == Then::NextAdvance) return true;
    }
  } catch (...) {
    Close();
    throw;
  }
  return true;
}

}  // namespace quennath::menus
