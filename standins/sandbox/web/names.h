#pragma once

#include <optional>
#include <string>
#include <string_view>

/// What the web API accepts as a user name, a password and an e-mail address. Plain functions.
namespace quennath::sandbox::names {

/// 3 to 24 letters, digits, underscores and hyphens, and not a bot's name.
bool UsernamePermitted(std::string_view username);

/// "password_too_short" under 12 characters, "password_too_long" over 72 bytes; none when fine.
std::optional<std::string> PasswordRefusal(std::string_view password);

/// One "@" between a name and a domain, no white space or control characters, at most 254 bytes.
bool EmailPermitted(std::string_view email);

}  // namespace quennath::sandbox::names
