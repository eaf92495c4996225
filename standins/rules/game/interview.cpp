/*
 * Feeds a move's answers to the questions in the order they are asked, taking one off the front
 * each time, and keeps the first thing that stops it. Later refusals are dropped, so callers may
 * go on checking after a halt.
 */
#include "rules/game/interview.h"

#include <algorithm>
#include <numeric>

#include "rules/game/wire_forms.h"

namespace quennath::rules {

using wire::OfferedOption;
using wire::ProtocolRule;

void Interview::Refuse(ProtocolRule rule, const char* detail) {
  if (!Halted()) halt_ = Refusal{rule, detail};
}

bool Interview::Conclude() {
  if (!answers_.empty()) Refuse(ProtocolRule::AnswersNothing, "more was answered than asked");
  return !Halted();
}

OfferedOption Interview::OptionOf(CardId card) { return OfferedOption::NamedCard{IdOf(card)}; }

OfferedOption Interview::OptionOf(Unit unit) {
  return unit.IsDuelist() ? OfferedOption::NamedPlayer{unit.Player} : OptionOf(unit.Card);
}

OfferedOption Interview::OptionOf(int number) { return OfferedOption::Counted{number}; }

// `Several` calls this only with an answer left, which `front` needs. The span returned points
// into the move's own answers. Searching the earlier options finds repeats: in {2, 0, 2} the last
// 2 is refused.
std::span<const int> Interview::NextAnswer(std::size_t optionCount) {
  const std::vector<int>& answer = answers_.front();
  answers_ = answers_.subspan(1);
  if (answer.empty()) Refuse(ProtocolRule::NotOneAnswer, "an answer names at least one option");
  for (auto option = answer.begin(); option != answer.end() && !Halted(); ++option) {
    if (*option < 0 || std::cmp_greater_equal(*option, optionCount)) {
      Refuse(ProtocolRule::NoSuchOption, "the question has no such option");
    } else if (std::find(answer.begin(), option, *option) != option) {
      Refuse(ProtocolRule::NoSuchSet, "an option is named twice");
    }
  }
  return Halted() ? std::span<const int>{} : answer;
}

// `most` may be as low as `least - 1`, which gives an empty list.
std::vector<int> Numbers(int least, int most) {
  std::vector<int> numbers(most - least + 1);
  std::iota(numbers.begin(), numbers.end(), least);
  return numbers;
}

}  // namespace quennath::rules
