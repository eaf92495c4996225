#include "menus/shell/tutorial_record.h"

#include <algorithm>

#include "core/unicode.h"
#include "menus/settings/settings_profile.h"

namespace quennath::menus {

std::vector<std::string> TutorialRecord::Read(const SettingsProfile& settings) {
  std::vector<std::string> ids;
  const std::string text = settings.Text(Key);
  std::string_view rest = text;
  while (true) {
    const std::size_t comma = rest.find(',');
    const std::string piece(unicode::Trim(rest.substr(0, comma)));
    if (!piece.empty() && std::find(ids.begin(), ids.end(), piece) == ids.end())
      ids.push_back(piece);
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  return ids;
}

void TutorialRecord::Record(SettingsProfile& settings, std::string_view id) {
  std::vector<std::string> ids = Read(settings);
  // The list is written back even when it holds the id already, tidied as it reads.
  if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.emplace_back(id);
  std::string joined;
  for (const std::string& each : ids) joined += (joined.empty() ? "" : ",") + each;
  settings.Set(Key, joined);
}

}  // namespace quennath::menus
