/*
 * Checks the pair in order and returns a view of a string literal, so callers may keep it.
 */
#include "menus/account/password_rule.h"

#include "core/unicode.h"

namespace quennath::menus {

std::optional<std::string_view> PasswordRefusal(std::string_view password,
                                                std::string_view repeated) {
  if (password != repeated) return "The two passwords don't match. Type the same one twice.";
  if (unicode::Utf16Length(password) < 12) return "A password is at least 12 characters.";
  // Bytes, not characters: 36 two-byte letters are 72 and pass, 37 are 74.
  if (password.size() > 72)
    return "That password is too long. It has to fit in 72 bytes, which is fewer than 72 "
           "characters once they are not all plain letters.";
  return std::nullopt;
}

}  // namespace quennath::menus
