#pragma once

#include <memory>
#include <vector>

#include "platform/ui/detail/rule_set.h"
#include "platform/ui/style_sheet.h"

namespace quennath::ui::detail {

/// The sheets that apply to a subtree, the weakest first. Shared by its elements.
class SheetScope {
 public:
  struct Applied {
    std::shared_ptr<const RuleSet> Rules;
    /// Where it is attached; only ever compared.
    const Element* Root;
    /// It yields to every other sheet, however specific its selectors are.
    bool IsFoundation;
  };

  /// Adds `sheet` after its imports, leaving out those that already apply.
  void Add(const StyleSheet& sheet, const Element& root, bool isFoundation = false);
  const std::vector<Applied>& Sheets() const { return sheets_; }
  /// The declarations of the rules that match `element`, the weakest first.
  std::vector<const Block*> Match(const Element& element) const;

 private:
  std::vector<Applied> sheets_;
};

}  // namespace quennath::ui::detail
