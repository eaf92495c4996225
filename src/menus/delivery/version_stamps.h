#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quennath::menus {

/// The build's version code, the whole number that orders releases of one platform. The dashboard
/// shows it in its build line. Static and stateless; any thread.
class VersionCode {
 public:
  /// The text resource that the build stamps.
  static constexpr std::string_view ResourceName = "QuennathVersionCode";
  /// Where the build puts that stamp in the shipped asset tree.
  static constexpr std::string_view AssetPath = "assets/Resources/QuennathVersionCode.txt";

  /// The stamp, trimmed, read anew on every call; none when it is missing or blank.
  static std::optional<std::string> Current();
  /// What `Current` makes of a stamp's text.
  static std::optional<std::string> Of(std::optional<std::string_view> stamp);
};

/// The build's version name, "0.1.0", shown in the dashboard's build line and the credits. Static
/// and stateless; any thread.
class VersionName {
 public:
  static constexpr std::string_view ResourceName = "QuennathVersionName";
  static constexpr std::string_view AssetPath = "assets/Resources/QuennathVersionName.txt";

  /// The stamp, trimmed, read anew on every call; the application's own version when it is
  /// missing or blank.
  static std::string Current();
  static std::string Of(std::optional<std::string_view> stamp);
};

}  // namespace quennath::menus
