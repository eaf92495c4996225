/*
 * Converts menu screens to their member names and back through one table indexed by the enum's
 * number.
 */
#include "menus/kit/menu_screen.h"

#include <array>
#include <string>

namespace quennath::menus {
namespace {

// A name's position is its screen's number, so the table follows the enum's order: Store is 6 and
// stands at index 6.
constexpr std::array<std::string_view, 11> kNames{
    "Login", "Register", "Dashboard", "Matchmaking", "DeckManager", "DeckBuilder",
    "Store", "Settings", "Rulebook",  "Tutorials",   "Collection",
};

}  // namespace

std::string NameOf(MenuScreen screen) {
  const auto number = static_cast<std::int32_t>(screen);
  if (number >= 0 && number < static_cast<std::int32_t>(kNames.size()))
    return std::string(kNames[number]);
  return std::to_string(number);
}

std::optional<MenuScreen> MenuScreenNamed(std::string_view name) {
  for (std::size_t index = 0; index < kNames.size(); ++index)
    if (kNames[index] == name) return static_cast<MenuScreen>(index);
  return std::nullopt;
}

}  // namespace quennath::menus
