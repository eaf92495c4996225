#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quennath::host {

/// One file that ships with the program.
struct Asset {
  /// As the index knows it, with its extension: "UI/screens/Login.xml".
  std::string Path;
  std::filesystem::path File;

  std::string Read() const;
};

/// The index of everything under assets/ and of what the build generates beside it. Any thread.
///
/// A path is only ever a key into the index and is never joined onto a folder, so a name that came
/// from outside cannot reach any other file. What is absent is not an error.
class Assets {
 public:
  /// By full path: "UI/styles/theme.css".
  static std::optional<Asset> Find(std::string_view path);
  /// Everything beneath `folder`, in the order of the paths.
  static std::vector<Asset> Under(std::string_view folder);
  /// Lays a further folder over the index; tests bring their fixtures this way.
  static void Mount(const std::filesystem::path& folder);
};

/// The assets under "Resources/", by extensionless path: "Menus/icons/ignite". Any thread.
class Resources {
 public:
  /// With `extension` (".svg"), only a file of that kind.
  static std::optional<Asset> Find(std::string_view path, std::string_view extension = {});
  static std::optional<std::string> Text(std::string_view path);
  /// The extensionless paths beneath `folder`, in order.
  static std::vector<std::string> List(std::string_view folder);
};

}  // namespace quennath::host
