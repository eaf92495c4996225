#include "menus/shell/tutorial_record.h"

#include <algorithm>

#include "menus/settings/settings_profile.h"

namespace quennath::menus {

std::vector<std::string> TutorialRecord::Read(const SettingsProfile& settings) {
  return SettingsProfile::Items(settings.Text(Key));
}

void TutorialRecord::Record(SettingsProfile& settings, std::string_view id) {
  std::vector<std::string> ids = Read(settings);
  // The list is written back even when it holds the id already, tidied as it reads.
  if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.emplace_back(id);
  settings.Set(Key, SettingsProfile::Joined(ids));
}

}  // namespace quennath::menus
