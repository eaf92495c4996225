/*
 * Files each rule under one thing its selector's subject requires, so that an element is tested
 * only against rules that could apply. Add stores a rule's index in a bucket, and Collect runs the
 * full selector match on the buckets that the element's type, classes and name lead to.
 */
#include "platform/ui/detail/rule_set.h"

#include <utility>

namespace quennath::ui::detail {

void RuleSet::Add(Rule rule) {
  // Taken before the push below, the size is the index the rule will have.
  BucketFor(rule.Selector.Subject()).push_back(rules_.size());
  rules_.push_back(std::move(rule));
}

void RuleSet::Collect(const Element& element, const Element* root,
                      std::vector<Match>& matches) const {
  const auto test = [&](const Bucket& bucket) {
    for (const std::size_t order : bucket) {
      const Rule& rule = rules_[order];
      if (rule.Selector.Matches(element, root))
        matches.push_back({rule.Selector.Specificity(), order, rule.Declarations.get()});
    }
  };
  const auto testUnder = [&](const TextMap<Bucket>& index, std::string_view key) {
    if (const auto bucket = index.find(key); bucket != index.end()) test(bucket->second);
  };

  test(universal_);
  testUnder(byType_, element.Type());
  for (const std::string& className : element.Classes()) testUnder(byClass_, className);
  if (!element.Name().empty()) testUnder(byName_, element.Name());
}

// A subject with both a type and a class goes under the class. Classes that must be absent cannot
// serve as a key.
RuleSet::Bucket& RuleSet::BucketFor(const Compound& subject) {
  if (!subject.Name.empty()) return byName_[subject.Name];
  for (const auto& [className, wanted] : subject.Classes)
    if (wanted) return byClass_[className];
  return subject.Type.empty() ? universal_ : byType_[subject.Type];
}

}  // namespace quennath::ui::detail
