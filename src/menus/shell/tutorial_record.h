#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quennath::menus {

class SettingsProfile;

/// The tutorials a player has finished, kept in the settings under "tutorialsFinished" as their
/// ids joined by ",". Nothing here saves the file.
class TutorialRecord {
 public:
  static constexpr std::string_view Key = "tutorialsFinished";

  /// In the order finished: each piece trimmed, empty ones and repeats left out.
  static std::vector<std::string> Read(const SettingsProfile& settings);
  /// The same list, for those that only look at it.
  static std::vector<std::string> Finished(const SettingsProfile& settings) {
    return Read(settings);
  }
  /// Adds `id` unless it is there already, and writes the list back as it reads.
  static void Record(SettingsProfile& settings, std::string_view id);
};

}  // namespace quennath::menus
