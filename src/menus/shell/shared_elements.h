#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "menus/kit/menu_screen.h"
#include "platform/ui/element.h"

namespace quennath::menus {

/// The elements that two screens both carry under one key, so that a screen change flies the
/// leaving screen's element to where the arriving screen's stands: every screen's top bar, the
/// dashboard's and the matchmaking screen's rank badge, the sign-in and registration logos.
///
/// Main thread. The menu shell fills it once it has built its screens and hands it to its
/// transitions; it keeps the elements for as long as it lives.
class SharedElementRegistry {
 public:
  static constexpr std::string_view TopBar = "topbar";
  static constexpr std::string_view Badge = "badge";
  static constexpr std::string_view Logo = "logo";

  /// Records `element` under `key` for `screen`, in place of an earlier one. Without an element
  /// nothing is recorded.
  void Share(MenuScreen screen, std::string_view key, ui::Ref<> element);

  /// None when the screen has nothing under the key.
  ui::Ref<> On(MenuScreen screen, std::string_view key) const;
  /// In the order they were first recorded; empty for a screen without entries.
  std::vector<std::string> KeysOn(MenuScreen screen) const;
  /// The keys of `from`, in its order, under which `to` has an element too.
  std::vector<std::string> Between(MenuScreen from, MenuScreen to) const;

 private:
  std::map<MenuScreen, std::vector<std::pair<std::string, ui::Ref<>>>> shared_;
};

}  // namespace quennath::menus
