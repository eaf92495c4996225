#pragma once

#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "menus/kit/guide_step.h"
#include "menus/kit/menu_screen.h"

namespace quennath::menus {

class SettingsProfile;

/// The guides of the menu screens: one fixed table of steps per screen, and the record of the
/// guides the player has seen, kept in the settings under "guidesSeen" as screen names joined by
/// commas. The table is made once on first use and only read after; the record is read and
/// written through the settings document, on the main thread. Nothing here saves: the caller asks
/// the settings store to.
class ScreenGuides {
 public:
  static constexpr std::string_view Key = "guidesSeen";
  /// No screen has more steps.
  static constexpr int MostSteps = 7;

  static const std::map<MenuScreen, std::vector<GuideStep>>& Table();
  /// The screen's steps in order; empty for a screen without a guide.
  static std::span<const GuideStep> Of(MenuScreen screen);

  static bool Seen(const SettingsProfile& settings, MenuScreen screen);
  /// The record as it reads: trimmed, without empty names or repeats, in first-seen order.
  static std::vector<std::string> SeenIn(const SettingsProfile& settings);
  /// Adds the screen's name unless it is there, and writes the tidied record back.
  static void Record(SettingsProfile& settings, MenuScreen screen);
  /// Empties the record, keeping its key: every guide is due again.
  static void Forget(SettingsProfile& settings);
};

}  // namespace quennath::menus
