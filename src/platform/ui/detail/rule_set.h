#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/ui/detail/declaration.h"
#include "platform/ui/detail/selector.h"

namespace quennath::ui::detail {

struct TextHash : std::hash<std::string_view> {
  using is_transparent = void;
};

template <class T>
using TextMap = std::unordered_map<std::string, T, TextHash, std::equal_to<>>;

struct Rule {
  detail::Selector Selector;
  /// Shared by the selectors of one list.
  std::shared_ptr<const Block> Declarations;
};

/// The rules of one sheet, indexed by what their rightmost compound asks for.
class RuleSet {
 public:
  struct Match {
    int Specificity;
    std::size_t Order;
    const Block* Declarations;
  };

  void Add(Rule rule);
  const std::vector<Rule>& Rules() const { return rules_; }
  /// Appends the rules that match `element`, in no particular order.
  void Collect(const Element& element, const Element* root, std::vector<Match>& matches) const;

 private:
  using Bucket = std::vector<std::size_t>;

  Bucket& BucketFor(const Compound& subject);

  std::vector<Rule> rules_;
  TextMap<Bucket> byName_;
  TextMap<Bucket> byClass_;
  TextMap<Bucket> byType_;
  Bucket universal_;
};

}  // namespace quennath::ui::detail
