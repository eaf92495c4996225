#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "core/errors.h"

/// Taking the text of a style sheet apart. Brackets and quotes hold together what they enclose.
namespace quennath::ui::detail {

/// Text that makes no sense. Whoever knows its file and line makes a `SourceError` of it.
class SyntaxError : public Error {
 public:
  using Error::Error;
};

/// Throws the `SyntaxError` that `text` is not `expected` ("a colour").
[[noreturn]] void Refuse(std::string_view text, std::string_view expected);

inline constexpr std::string_view kSpaces = " \t\r\n";

/// The first of `characters` that nothing encloses, or `npos`.
std::size_t FindOutside(std::string_view text, std::string_view characters);
std::vector<std::string_view> Words(std::string_view text);
/// Between the commas, trimmed.
std::vector<std::string_view> Items(std::string_view text);
/// What stands in the brackets when `text` is `function(…)`.
std::optional<std::string_view> ArgumentsOf(std::string_view text, std::string_view function);
/// Without its quotes, if it has any.
std::string_view Unquoted(std::string_view text);
bool IsNameCharacter(char character);

}  // namespace quennath::ui::detail
