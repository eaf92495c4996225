/*
 * Keeps sheets in the order in which they were added, imports first, and merges their matching
 * rules into one list that is sorted by specificity and then by order.
 */
#include "platform/ui/detail/sheet_scope.h"

#include <algorithm>
#include <span>
#include <utility>

namespace quennath::ui::detail {

void SheetScope::Add(const StyleSheet& sheet, const Element& root, bool isFoundation) {
  // A sheet met again keeps its first, weaker place.
  if (std::ranges::find(sheets_, sheet.Rules(), &Applied::Rules) != sheets_.end()) return;
  for (const auto& imported : sheet.Imports()) Add(*imported, root, isFoundation);
  sheets_.push_back({sheet.Rules(), &root, isFoundation});
}

std::vector<const Block*> SheetScope::Match(const Element& element) const {
  constexpr int kBelowEverySelector = 1 << 30;
  std::vector<RuleSet::Match> matches;
  std::size_t rulesBefore = 0;
  for (const Applied& sheet : sheets_) {
    const std::size_t first = matches.size();
    sheet.Rules->Collect(element, sheet.Root, matches);
    for (RuleSet::Match& match : std::span(matches).subspan(first)) {
      // Makes the order run on across sheets: after a sheet of 10 rules, the next one's orders are
      // raised by 10.
      match.Order += rulesBefore;
      // Specificities stay below 1 << 30 up to 1023 names, so foundation rules turn negative and
      // sort first.
      if (sheet.IsFoundation) match.Specificity -= kBelowEverySelector;
    }
    rulesBefore += sheet.Rules->Rules().size();
  }
  std::ranges::sort(matches, {}, [](const RuleSet::Match& match) {
    return std::pair(match.Specificity, match.Order);
  });

  std::vector<const Block*> blocks;
  blocks.reserve(matches.size());
  for (const RuleSet::Match& match : matches) blocks.push_back(match.Declarations);
  return blocks;
}

}  // namespace quennath::ui::detail
