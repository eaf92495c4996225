#pragma once

#include <cstdint>
#include <string>
#include <string_view>

/// The smallest text forms, shared by the duel's words and the menus'. Any thread.
namespace quennath::words {

/// Decimal digits, "-" before a negative value, no grouping, whatever the locale.
std::string Number(std::int64_t value);

/// The first character in upper case (one character to one), the rest as it was.
std::string Capitalized(std::string_view text);

/// A space before every upper-case letter but the first character: "ChooseBranch" reads
/// "Choose Branch", and every capital of an acronym stands apart.
std::string Spaced(std::string_view pascal);

}  // namespace quennath::words
