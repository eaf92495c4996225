/*
 * Keeps a list of keyed elements per screen, from which a transition learns the keys two screens
 * share and fetches the element on either side.
 */
#include "menus/shell/shared_elements.h"

#include <algorithm>

namespace quennath::menus {

void SharedElementRegistry::Share(MenuScreen screen, std::string_view key, ui::Ref<> element) {
  if (!element) return;
  auto& entries = shared_[screen];
  const auto known = std::ranges::find(entries, key, &std::pair<std::string, ui::Ref<>>::first);
  // Replacing in place keeps the key's position, so KeysOn still gives the order of first
  // recording.
  if (known != entries.end())
    known->second = std::move(element);
  else
    entries.emplace_back(std::string(key), std::move(element));
}

ui::Ref<> SharedElementRegistry::On(MenuScreen screen, std::string_view key) const {
  const auto entries = shared_.find(screen);
  if (entries == shared_.end()) return nullptr;
  const auto known =
      std::ranges::find(entries->second, key, &std::pair<std::string, ui::Ref<>>::first);
  return known != entries->second.end() ? known->second : nullptr;
}

std::vector<std::string> SharedElementRegistry::KeysOn(MenuScreen screen) const {
  std::vector<std::string> keys;
  if (const auto entries = shared_.find(screen); entries != shared_.end())
    for (const auto& [key, element] : entries->second) keys.push_back(key);
  return keys;
}

std::vector<std::string> SharedElementRegistry::Between(MenuScreen from, MenuScreen to) const {
  std::vector<std::string> keys = KeysOn(from);
  // With "topbar" and "badge" on `from`, and "topbar" and "logo" on `to`, only "topbar" is left.
  std::erase_if(keys, [&](const std::string& key) { return !On(to, key); });
  return keys;
}

}  // namespace quennath::menus
