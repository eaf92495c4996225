#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include <fmt/core.h>

#include "platform/host/resources.h"
#include "platform/ui/detail/css_text.h"

namespace quennath::ui::detail {

/// The style sheets or the layout documents parsed so far. Lives in `ProcessState`.
template <class Source>
class SourceCache {
 public:
  /// Null when assets/UI has no such file.
  std::shared_ptr<const Source> Load(std::string_view path) {
    if (const auto known = parsed_.find(path); known != parsed_.end()) return known->second;
    const auto asset = host::Assets::Find(fmt::format("UI/{}", path));
    if (!asset) return nullptr;

    const std::string key(path);
    if (!open_.insert(key).second) throw SyntaxError(fmt::format("{} includes itself", path));
    try {
      parsed_[key] = Source::Parse(asset->Read(), key);
    } catch (...) {
      open_.erase(key);
      throw;
    }
    open_.erase(key);
    return parsed_[key];
  }

 private:
  std::map<std::string, std::shared_ptr<const Source>, std::less<>> parsed_;
  std::set<std::string> open_;
};

}  // namespace quennath::ui::detail
