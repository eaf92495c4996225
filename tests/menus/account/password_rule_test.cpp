#include "menus/account/password_rule.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

namespace quennath::menus {
namespace {

TEST(PasswordRule, TheFirstRuleThatFailsIsTheSentence) {
  const std::string twelve = "abcdefghijkl";
  // Eleven two-unit characters are 22 UTF-16 units and 44 bytes; 19 four-byte ones are 76 bytes.
  std::string pairs;
  for (int i = 0; i < 19; ++i) pairs += "\xF0\x9F\x82\xA1";
  const struct {
    std::string password, repeated;
    std::optional<std::string_view> refusal;
  } cases[] = {
      {twelve, twelve + "x", "The two passwords don't match. Type the same one twice."},
      {"short", "other", "The two passwords don't match. Type the same one twice."},
      {"abcdefghijk", "abcdefghijk", "A password is at least 12 characters."},
      {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9",
       "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9",
       "A password is at least 12 characters."},
      {twelve, twelve, std::nullopt},
      {std::string(72, 'a'), std::string(72, 'a'), std::nullopt},
      {std::string(73, 'a'), std::string(73, 'a'),
       "That password is too long. It has to fit in 72 bytes, which is fewer than 72 characters "
       "once they are not all plain letters."},
      {pairs, pairs,
       "That password is too long. It has to fit in 72 bytes, which is fewer than 72 characters "
       "once they are not all plain letters."},
  };
  for (const auto& c : cases)
    EXPECT_EQ(PasswordRefusal(c.password, c.repeated), c.refusal) << c.password;
}

}  // namespace
}  // namespace quennath::menus
