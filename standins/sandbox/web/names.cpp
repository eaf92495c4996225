/*
 * Checks user names, passwords and e-mail addresses by their characters and length alone, with no
 * look-up and no state.
 */
#include "sandbox/web/names.h"

#include <algorithm>

#include "sandbox/web/matchmaker.h"

namespace quennath::sandbox::names {
namespace {

constexpr std::size_t kShortestUsername = 3;
constexpr std::size_t kLongestUsername = 24;
constexpr std::size_t kShortestPassword = 12;
constexpr std::size_t kLongestPasswordBytes = 72;
constexpr std::size_t kLongestEmail = 254;

bool IsNameCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
         c == '-';
}

/// Characters, counted as the bytes that begin one in UTF-8.
std::size_t CharactersIn(std::string_view text) {
  // A UTF-8 continuation byte has 10 as its top two bits and is skipped, so the bytes C3 A9 count
  // as one character.
  return static_cast<std::size_t>(std::ranges::count_if(
      text, [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

}  // namespace

// Permitted characters are all ASCII, so size() is also the number of characters.
bool UsernamePermitted(std::string_view username) {
  return username.size() >= kShortestUsername && username.size() <= kLongestUsername &&
         std::ranges::all_of(username, IsNameCharacter) &&
         // Nor a bot's name in other letters, which would pass for the bot.
         Lower(username) != Lower(Matchmaker::kBot) &&
         Lower(username) != Lower(Matchmaker::kSecondBot);
}

// The minimum counts characters and the maximum counts bytes: 40 letters of two bytes each make 80
// bytes and are too long.
std::optional<std::string> PasswordRefusal(std::string_view password) {
  if (CharactersIn(password) < kShortestPassword) return "password_too_short";
  if (password.size() > kLongestPasswordBytes) return "password_too_long";
  return std::nullopt;
}

bool EmailPermitted(std::string_view email) {
  const std::size_t at = email.find('@');
  // npos is tested before at + 1 is used, which would otherwise wrap to 0.
  if (email.empty() || email.size() > kLongestEmail || at == 0 || at == std::string_view::npos ||
      at + 1 == email.size() || email.find('@', at + 1) != std::string_view::npos) {
    return false;
  }
  // Compared as unsigned, or bytes from 0x80 up would pass for control characters where char is
  // signed.
  return std::ranges::none_of(
      email, [](char c) { return static_cast<unsigned char>(c) <= ' ' || c == 0x7F; });
}

}  // namespace quennath::sandbox::names
