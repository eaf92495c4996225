#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quennath {

/// The pieces between the separators, empty ones included.
std::vector<std::string_view> Split(std::string_view text, char separator);
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);
/// What a message quotes of outside text: the whole of it up to `most` bytes, else its first
/// `most` bytes, never half a UTF-8 character, and how long it was in all.
std::string Excerpt(std::string_view text, std::size_t most = 200);

/// Decimal digits with an optional sign and ASCII white space around them. None for any other
/// text, and for a number that does not fit.
std::optional<std::int32_t> ParseInt32(std::string_view text);
std::optional<std::int64_t> ParseInt64(std::string_view text);
/// The same, with a decimal point and an exponent allowed. Never infinite or not-a-number.
std::optional<double> ParseDouble(std::string_view text);

}  // namespace quennath
