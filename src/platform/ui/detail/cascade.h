#pragma once

#include <compare>
#include <map>
#include <memory>
#include <vector>

#include "platform/ui/detail/declaration.h"
#include "platform/ui/detail/variables.h"
#include "platform/ui/style_properties.h"

namespace quennath::ui::detail {

using SharedStyle = std::shared_ptr<const ComputedStyle>;

/// A style with the custom properties that go with it.
struct StyleAndVariables {
  SharedStyle Style;
  std::shared_ptr<const detail::Variables> Variables;

  /// By identity.
  auto operator<=>(const StyleAndVariables&) const = default;
};

/// Works out what declarations make of an element. Elements that match the same rules beneath the
/// same style get the same answer, and share it.
class Cascade {
 public:
  /// `blocks` come the weakest first.
  const StyleAndVariables& Resolve(const StyleAndVariables& parent,
                                   const std::vector<const Block*>& blocks);
  /// Forgets the answers, which must not outlive the blocks that they came from.
  void Clear() { known_.clear(); }

 private:
  std::map<StyleAndVariables, std::map<std::vector<const Block*>, StyleAndVariables>> known_;
};

}  // namespace quennath::ui::detail
