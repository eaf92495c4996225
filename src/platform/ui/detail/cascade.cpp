/*
 * Computes a style by starting from what the parent passes on and writing each block's
 * declarations over it, so that later blocks win. Answers are kept per parent and list of blocks.
 */
#include "platform/ui/detail/cascade.h"

#include <utility>

#include "core/errors.h"
#include "platform/ui/detail/property_table.h"

namespace quennath::ui::detail {
namespace {

void Write(const Settings& settings, const ComputedStyle& parent, ComputedStyle& style) {
  for (const auto& [property, value] : settings) {
    const PropertyInfo& info = InfoOf(property);
    if (value.has_value()) {
      info.Write(style, value);
    } else {
      // An empty value means inherit, even for a property that is not inherited by default.
      info.Write(style, info.Read(parent));
    }
  }
}

void Apply(const Declaration& declaration, const Variables& variables, const ComputedStyle& parent,
           ComputedStyle& style) {
  if (!declaration.IsDeferred()) return Write(declaration.Fixed(), parent, style);
  try {
    Write(declaration.Read(variables.Substitute(declaration.Value())), parent, style);
  } catch (const Error& mistake) {
    // A bad substituted value costs only this declaration; the others still apply.
    declaration.Report(mistake.what());
  }
}

}  // namespace

const StyleAndVariables& Cascade::Resolve(const StyleAndVariables& parent,
                                          const std::vector<const Block*>& blocks) {
  StyleAndVariables& answer = known_[parent][blocks];
  // `Style` is set last and so marks a finished answer: after an exception the entry is worked out
  // afresh.
  if (answer.Style) return answer;

  // Variables come first, so a declaration may use one that a later block sets.
  answer.Variables = Variables::Extend(parent.Variables, blocks);
  auto style = std::make_shared<ComputedStyle>(InheritedFrom(*parent.Style));
  for (const Block* block : blocks) {
    for (const Declaration& declaration : *block)
      Apply(declaration, *answer.Variables, *parent.Style, *style);
  }
  answer.Style = std::move(style);
  return answer;
}

}  // namespace quennath::ui::detail
