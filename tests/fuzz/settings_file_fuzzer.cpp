// Any text is a settings file or none, and never throws. A settings document writes a file that
// reads back to the same keys and values, on a desktop and on a phone, and writes the same file.
// Every value read as a list (the finished tutorials are one) gives trimmed items, none empty or
// twice, that join into a text which reads as the same list.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "core/unicode.h"
#include "menus/settings/settings_profile.h"
#include "platform/host/device.h"

namespace quennath::menus {
namespace {

void Require(bool holds) {
  if (!holds) std::abort();
}

bool Same(double one, double other) {
  return one == other || (std::isnan(one) && std::isnan(other));
}

void CheckList(std::string_view text) {
  const std::vector<std::string> items = SettingsProfile::Items(text);
  for (auto item = items.begin(); item != items.end(); ++item) {
    Require(!item->empty() && unicode::Trim(*item) == *item &&
            item->find(',') == std::string::npos);
    Require(std::find(items.begin(), item, *item) == item);
  }
  Require(SettingsProfile::Items(SettingsProfile::Joined(items)) == items);
}

void Check(std::string_view text, host::Platform platform) {
  const auto profile = SettingsProfile::Parse(text, platform);
  if (!profile) return;
  const std::string written = profile->Write();
  const auto again = SettingsProfile::Parse(written, platform);
  Require(again && again->Keys() == profile->Keys() && again->Write() == written);
  for (const std::string& key : profile->Keys()) {
    Require(again->Text(key) == profile->Text(key));
    Require(again->Flag(key) == profile->Flag(key));
    Require(Same(again->Number(key), profile->Number(key)));
    CheckList(profile->Text(key));
  }
  static_cast<void>(profile->FrameLimit());
}

}  // namespace
}  // namespace quennath::menus

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace quennath;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  menus::Check(text, host::Platform::Linux);
  menus::Check(text, host::Platform::Android);
  return 0;
}
