#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "menus/kit/menu_screen.h"
#include "platform/ui/element.h"

namespace quennath::menus {

/// The controls that stand for features not offered yet, by screen and name: each is marked with
/// the class "placeholder" for the style sheets and, when registered, disabled, until its screen
/// releases it. The guides leave out the steps that point at them.
///
/// Main thread. The menu shell owns one for all the menus and hands it to every screen it builds;
/// the settings panel over a duel owns its own. A registered element is kept for as long as the
/// registry lives.
class PlaceholderRegistry {
 public:
  static constexpr std::string_view ClassName = "placeholder";

  /// Records the element and disables it. Throws as `Record` does.
  void Register(MenuScreen screen, std::string_view name, ui::Element* element);
  /// Records the element under `name` and marks it, leaving it enabled or not. A name may be
  /// recorded more than once on a screen. Throws `ArgumentError` on "element", recording nothing,
  /// when there is no element.
  void Record(MenuScreen screen, std::string_view name, ui::Element* element);
  /// Takes the first entry of that name off the screen, unmarks its element and enables it, even
  /// if something else had disabled it. Nothing happens for a name not recorded there.
  void Release(MenuScreen screen, std::string_view name);

  /// The screen's names in the order recorded, empty for a screen with none. The list is the
  /// registry's own, so it follows later registrations and releases for as long as the registry
  /// lives.
  const std::vector<std::string>& NamesOn(MenuScreen screen) const { return names_[screen]; }
  /// The screen's elements, parallel to `NamesOn`, and as live.
  const std::vector<ui::Ref<>>& On(MenuScreen screen) const { return elements_[screen]; }

 private:
  // A screen's lists are made when first asked for, so that what was handed out stays live.
  mutable std::map<MenuScreen, std::vector<std::string>> names_;
  mutable std::map<MenuScreen, std::vector<ui::Ref<>>> elements_;
};

}  // namespace quennath::menus
