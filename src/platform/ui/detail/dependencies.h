#pragma once

#include <map>
#include <memory>
#include <set>
#include <span>
#include <string_view>
#include <vector>

#include "platform/ui/detail/rule_set.h"

namespace quennath::ui::detail {

/// A place where a selector tests some class, name or state.
struct Dependency {
  const Compound* Tested;
  /// The rightmost compound of that selector: the only elements that the test can restyle.
  const Compound* Subject;
};

/// Which selectors care about each class, name and state, over all the sheets that a panel has met.
/// A change to anything else restyles nothing.
class Dependencies {
 public:
  void Learn(const std::shared_ptr<const RuleSet>& rules);

  std::span<const Dependency> OnClass(std::string_view className) const;
  std::span<const Dependency> OnName(std::string_view name) const;
  std::span<const Dependency> OnState(PseudoState state) const;

 private:
  std::set<std::shared_ptr<const RuleSet>> learnt_;
  TextMap<std::vector<Dependency>> byClass_;
  TextMap<std::vector<Dependency>> byName_;
  std::map<PseudoState, std::vector<Dependency>> byState_;
};

}  // namespace quennath::ui::detail
