#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/detail/shorthands.h"
#include "platform/ui/source_error.h"

namespace quennath::ui::detail {

/// One `name: value`.
class Declaration {
 public:
  /// Throws `SourceError`.
  Declaration(std::string_view text, SourceLine where);

  const std::string& Name() const { return name_; }
  const std::string& Value() const { return value_; }
  bool IsCustom() const { return name_.starts_with("--"); }
  /// Its value is read only once it applies to an element: it has variables, or loads a picture.
  bool IsDeferred() const { return deferred_; }

  /// What it sets, unless it is custom or deferred.
  const Settings& Fixed() const { return settings_; }
  /// What it sets when its variables make it read `value`. Throws `SyntaxError`.
  const Settings& Read(const std::string& value) const;
  /// Logs a mistake that showed only when it was applied, the first time.
  void Report(std::string_view mistake) const;

 private:
  std::string name_;
  std::string value_;
  SourceLine where_;
  bool deferred_ = false;
  mutable Settings settings_;
  mutable std::optional<std::string> lastRead_;
  mutable bool reported_ = false;
};

using Block = std::vector<Declaration>;

/// Declarations between semicolons, from text that begins at `start`. Throws `SourceError`.
Block ParseBlock(std::string_view text, SourceLine start);

}  // namespace quennath::ui::detail
