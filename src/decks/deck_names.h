#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quennath::decks {

/// A fresh random deck id in the 36-character hyphenated lower-case form: 8, 4, 4, 4 and 12
/// hexadecimal digits. Any thread.
std::string NewId();

/// The longest plain name: with a file's extension after it, it still fits the 255 bytes that
/// most file systems allow a file name.
inline constexpr std::size_t MostPlainNameBytes = 250;

/// Whether `name` can stand as one file name inside a folder and mean only that: not empty, not
/// longer than `MostPlainNameBytes`, not "." or "..", and without a separator or a NUL. Deck ids
/// and account names come from files and from the server, and each becomes part of a path only
/// once it passes this.
bool IsPlainName(std::string_view name);

}  // namespace quennath::decks
