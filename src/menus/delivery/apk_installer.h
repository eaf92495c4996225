#pragma once

#include <string>
#include <string_view>

namespace quennath::menus {

/// The Android system's package installer as the client update uses it. Main thread.
class IApkInstaller {
 public:
  virtual ~IApkInstaller() = default;

  /// Hands a package file to the system's installer. A failure to reach it throws.
  virtual void Install(const std::string& path) = 0;
  /// The installer's latest status: "installed", "denied", one beginning with "failed", or any
  /// other text while it is under way.
  virtual std::string Status() = 0;
};

}  // namespace quennath::menus
