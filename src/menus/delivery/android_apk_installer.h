#pragma once

#include <string>
#include <string_view>

#include "menus/delivery/apk_installer.h"

namespace quennath::menus {

/// The system's package installer through the application's Android plug-in, over the Java
/// bridge. It holds nothing; off Android every call fails as the bridge does. Main thread.
class AndroidApkInstaller final : public IApkInstaller {
 public:
  static constexpr std::string_view PlugIn = "com.quennath.installer.ApkInstaller";

  /// Hands the package to the plug-in's static "install" with the game's activity; a failure on
  /// the Java side reaches the caller.
  void Install(const std::string& path) override;
  /// The plug-in's static "status"; a null answer is the empty text.
  std::string Status() override;
};

}  // namespace quennath::menus
