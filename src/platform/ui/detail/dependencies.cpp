/*
 * Indexes the selectors of each learnt rule set by the names, classes and states they test, so
 * that a change can be matched to the elements it may restyle.
 */
#include "platform/ui/detail/dependencies.h"

namespace quennath::ui::detail {
namespace {

std::span<const Dependency> Under(const auto& index, auto key) {
  const auto entry = index.find(key);
  return entry == index.end() ? std::span<const Dependency>{} : entry->second;
}

}  // namespace

void Dependencies::Learn(const std::shared_ptr<const RuleSet>& rules) {
  // The set also keeps the rules alive, which the raw `Compound` pointers in the index rely on.
  // Later learning may grow a list and invalidate spans handed out before.
  if (!learnt_.insert(rules).second) return;
  for (const Rule& rule : rules->Rules()) {
    for (const Compound& compound : rule.Selector.Compounds) {
      // For ".a .b", the test of "a" is filed with "b" as its subject.
      const Dependency dependency{&compound, &rule.Selector.Subject()};
      if (!compound.Name.empty()) byName_[compound.Name].push_back(dependency);
      for (const auto& test : compound.Classes) byClass_[test.Feature].push_back(dependency);
      for (const auto& test : compound.States) byState_[test.Feature].push_back(dependency);
    }
  }
}

std::span<const Dependency> Dependencies::OnClass(std::string_view className) const {
  return Under(byClass_, className);
}

std::span<const Dependency> Dependencies::OnName(std::string_view name) const {
  return Under(byName_, name);
}

std::span<const Dependency> Dependencies::OnState(PseudoState state) const {
  return Under(byState_, state);
}

}  // namespace quennath::ui::detail
