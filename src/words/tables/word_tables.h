#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace quennath::words {

/// One row of a word table, as its file gives it. Built into the program; any thread.
struct WordRow {
  std::string_view Key;
  /// Exactly as written: a template may end in a space.
  std::string_view Text;
  /// False for a row of a set, which has a key alone.
  bool HasText = true;
};

/// The rows of `table` in `language` (a language code such as "en" or "pt-BR"), in the order of
/// their file; empty when there is no such table.
std::span<const WordRow> WordTable(std::string_view language, std::string_view table);

/// The text resource `name` (a file <name>.txt beside the tables), byte for byte; none when the
/// build has no such resource.
std::optional<std::string_view> WordText(std::string_view name);

}  // namespace quennath::words
