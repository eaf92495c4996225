#pragma once

#include <optional>
#include <string_view>

namespace quennath::menus {

/// The menus' one password rule, which registration and the password reset both apply before
/// anything is sent: the English sentence that refuses the pair, or none when it passes. The first
/// rule that fails wins: the two differ, the password is shorter than 12 characters (UTF-16 units),
/// or its UTF-8 form is longer than 72 bytes.
std::optional<std::string_view> PasswordRefusal(std::string_view password,
                                                std::string_view repeated);

}  // namespace quennath::menus
