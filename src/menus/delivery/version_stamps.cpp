/*
 * Reads two text resources and turns them into the build's version code and name. Both pass
 * through `Trimmed`, which makes a missing stamp and a blank one the same; the code then stays
 * empty, while the name falls back to the application's version.
 */
#include "menus/delivery/version_stamps.h"

#include "core/unicode.h"
#include "platform/host/application.h"
#include "platform/host/resources.h"

namespace quennath::menus {
namespace {

std::optional<std::string> Stamp(std::string_view resource) {
  return host::Resources::Text(resource);
}

std::optional<std::string_view> Trimmed(std::optional<std::string_view> stamp) {
  if (!stamp) return std::nullopt;
  const std::string_view trimmed = unicode::Trim(*stamp);
  if (trimmed.empty()) return std::nullopt;
  // This is a view into the caller's text, so each `Of` copies it into a string before returning.
  return trimmed;
}

}  // namespace

std::optional<std::string> VersionCode::Current() { return Of(Stamp(ResourceName)); }

std::optional<std::string> VersionCode::Of(std::optional<std::string_view> stamp) {
  if (const auto trimmed = Trimmed(stamp)) return std::string(*trimmed);
  return std::nullopt;
}

std::string VersionName::Current() { return Of(Stamp(ResourceName)); }

std::string VersionName::Of(std::optional<std::string_view> stamp) {
  return std::string(Trimmed(stamp).value_or(host::Application::Version()));
}

}  // namespace quennath::menus
