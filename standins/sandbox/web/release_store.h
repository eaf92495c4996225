#pragma once

#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace quennath::sandbox {

/// The client releases that the sandbox's file store publishes: an Android manifest and package,
/// and a signed macOS manifest with its archive, all generated stand-ins of the build's own
/// version. The signing key is made in the data folder the first time a macOS manifest is asked
/// for, and its public half written beside it for a build to take up; a client built without that
/// key believes no macOS manifest. Any thread.
class ReleaseStore {
 public:
  static constexpr std::string_view KeyFile = "release-signing-key.pem";
  static constexpr std::string_view PublicKeyFile = "release-signing-key.txt";

  ReleaseStore(std::filesystem::path data, std::string build, int versionCode);
  ~ReleaseStore();

  /// The object's bytes; none for an object that it does not publish.
  std::optional<std::string> Object(std::string_view name);

 private:
  struct Key;

  std::string Payload(std::string_view package, std::string_view object, std::string_view sha256,
                      std::size_t bytes) const;
  std::string AndroidManifest() const;
  std::string MacManifest();
  const Key& SigningKey();

  std::filesystem::path data_;
  std::string build_;
  int versionCode_;
  std::string package_;
  std::string archive_;
  std::mutex lock_;
  std::unique_ptr<Key> key_;
};

}  // namespace quennath::sandbox
