#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quennath::menus {

/// The menu screens. The numbers and the member names are stored in the settings and appear in
/// build steps and messages, so neither changes.
enum class MenuScreen : std::int32_t {
  Login = 0,
  Register = 1,
  Dashboard = 2,
  Matchmaking = 3,
  DeckManager = 4,
  DeckBuilder = 5,
  Store = 6,
  Settings = 7,
  Rulebook = 8,
  Tutorials = 9,
  Collection = 10,
};

/// The member's name ("DeckManager"); a number that names no screen is written as its digits.
std::string NameOf(MenuScreen screen);
/// The screen of that member name, exactly as written; none for any other text.
std::optional<MenuScreen> MenuScreenNamed(std::string_view name);

}  // namespace quennath::menus
