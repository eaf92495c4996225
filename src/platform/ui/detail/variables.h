#pragma once

#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "platform/ui/detail/declaration.h"

namespace quennath::ui::detail {

/// The custom properties that hold for an element, with their own `var()`s worked out. Shared by
/// everything beneath the element that declares them; the default has none.
class Variables {
 public:
  /// `inherited` with what `blocks` declare over it; itself when they declare nothing.
  static std::shared_ptr<const Variables> Extend(std::shared_ptr<const Variables> inherited,
                                                 std::span<const Block* const> blocks);

  const std::string* Find(std::string_view name) const;
  /// `text` with each `var()` replaced. Throws `SyntaxError` for one that is undefined.
  std::string Substitute(std::string_view text) const;

  bool operator==(const Variables& other) const;

 private:
  std::shared_ptr<const Variables> inherited_;
  std::map<std::string, std::string, std::less<>> own_;
};

}  // namespace quennath::ui::detail
