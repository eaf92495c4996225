#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace quennath::ui {

namespace detail {
class RuleSet;
}

/// Rules in the dialect of CSS that docs/interface.md describes. Immutable and shared; main thread.
class StyleSheet {
 public:
  /// The sheet at `path` beneath assets/UI ("styles/theme.css"), parsed once; null when there is
  /// none. Throws `SourceError` for a mistake in it or in what it imports.
  static std::shared_ptr<const StyleSheet> Load(std::string_view path);
  /// `path` is what mistakes are reported under, and where imports start from.
  static std::shared_ptr<const StyleSheet> Parse(std::string_view text, std::string path);

  StyleSheet(std::vector<std::shared_ptr<const StyleSheet>> imports,
             std::shared_ptr<const detail::RuleSet> rules);

  const std::vector<std::shared_ptr<const StyleSheet>>& Imports() const { return imports_; }
  const std::shared_ptr<const detail::RuleSet>& Rules() const { return rules_; }

 private:
  std::vector<std::shared_ptr<const StyleSheet>> imports_;
  std::shared_ptr<const detail::RuleSet> rules_;
};

}  // namespace quennath::ui
