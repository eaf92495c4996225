#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quennath::menus {

/// Where an update goes: over the running bundle, or into the destination Applications folder.
enum class MacPlacement : std::int32_t { InPlace = 0, Destination = 1 };

/// How an install with the system's administrator prompt ended.
enum class MacAdministratorInstall : std::int32_t { Installed = 0, Cancelled = 1, Failed = 2 };

/// One macOS release, as its signed manifest describes it.
struct MacRelease {
  /// The version name, compared with the bundle's short version string.
  std::string Build;
  /// Compared with the bundle's build version.
  std::int32_t VersionCode = 0;
  /// The archive's object name on the delivery front.
  std::string ZipObject;
  /// 64 lower-case hexadecimal digits.
  std::string Sha256;
  std::int64_t Bytes = 0;

  bool operator==(const MacRelease&) const = default;
};

/// What staging an archive came to: a staged bundle, or the sentence that says why there is none.
class MacPrepared {
 public:
  /// An empty path is an `ArgumentError` naming "bundle".
  static MacPrepared Ready(std::string bundle);
  /// "refused" when `why` is empty.
  static MacPrepared Refused(std::string why);

  const std::optional<std::string>& Bundle() const { return bundle_; }
  const std::optional<std::string>& Refusal() const { return refusal_; }
  bool IsReady() const { return bundle_.has_value(); }

 private:
  MacPrepared() = default;

  std::optional<std::string> bundle_;
  std::optional<std::string> refusal_;
};

/// The macOS installer as the client update sees it. The slow calls run on the thread pool, one
/// update flow at a time; any of them may throw.
class IMacInstaller {
 public:
  virtual ~IMacInstaller() = default;

  /// Whether the running bundle lies in the system's or the player's Applications folder.
  virtual bool InApplications() = 0;
  /// Whether this user may replace the running bundle.
  virtual bool CanReplace() = 0;
  /// The Applications folder that an update or a move goes to.
  virtual std::string Destination() = 0;
  /// The version code of the copy of our name at the destination; none when there is none.
  virtual std::optional<std::int32_t> DestinationVersionCode() = 0;
  /// The running copy's version code; 0 when it cannot be read.
  virtual std::int32_t VersionCode() = 0;
  virtual MacPrepared Prepare(const std::string& zip, const MacRelease& release,
                              MacPlacement placement) = 0;
  /// Whether the waiter that puts the update in place after we exit has started.
  virtual bool Install(const MacPrepared* prepared, MacPlacement placement, bool relaunch) = 0;
  virtual MacAdministratorInstall InstallAsAdministrator(const MacPrepared* prepared,
                                                         std::string_view prompt,
                                                         bool relaunch) = 0;
  /// Whether the running copy now also stands in the destination and has been started there.
  virtual bool Move() = 0;
  /// Whether the destination's copy has been started.
  virtual bool Open() = 0;
  /// Removes what earlier updates left behind.
  virtual void Clean() = 0;
};

/// The system tools that the installer starts, each by its full path. Tests put stand-ins there.
struct MacTools {
  std::string Ditto = "/usr/bin/ditto";
  std::string Codesign = "/usr/bin/codesign";
  std::string Spctl = "/usr/sbin/spctl";
  std::string PlistBuddy = "/usr/libexec/PlistBuddy";
  std::string Osascript = "/usr/bin/osascript";
  std::string Open = "/usr/bin/open";
  std::string Shell = "/bin/sh";
  std::string Test = "/bin/test";
  /// The Applications folder of the whole system; the player's is beneath `home`.
  std::string SystemApplications = "/Applications";
};

/// Stages a downloaded archive of a new bundle, checks its signature, notarisation and version,
/// and later swaps it in. The swap cannot touch the running bundle, so a small detached script,
/// the waiter, waits for our process to end, exchanges the bundles atomically, cleans up and, when
/// asked, starts the new client. It can also swap at once with administrator rights, move the
/// running copy into an Applications folder, and open the copy there.
///
/// Keeps only its paths; what lasts is on disk. Any thread, one flow at a time; owned by the
/// client update.
class MacInstaller final : public IMacInstaller {
 public:
  static constexpr std::string_view ReleaseIdentifier = "com.quennath.duel";
  /// The Developer ID team that the signature must name: the build setting
  /// `QUENNATH_MAC_TEAM_ID`. Empty in a build without it, and then no signature is accepted.
  static const std::string_view TeamId;
  /// renamex_np's flags: swap two paths, or rename only when the target does not exist.
  static constexpr int RenameSwap = 2;
  static constexpr int RenameExclusive = 4;
  static constexpr std::string_view Exchange =
      "function run(a){ObjC.bindFunction('renamex_np',['int',['char *','char *','unsigned "
      "int']]);return $.renamex_np(a[0],a[1],parseInt(a[2]));}";
  static constexpr std::string_view DefaultPrompt = "Quennath TCG wants to install its update.";

  /// A tool's run: its exit code (−1 when it did not start), and what it wrote.
  struct Result {
    int Code = -1;
    std::string Output;
    std::string Error;
  };

  /// Paths are required; `bundle` is made absolute and both it and `home` lose a trailing "/".
  /// An empty identifier is `ReleaseIdentifier`.
  MacInstaller(std::string bundle, std::string home, std::string updates, std::string identifier,
               std::int64_t processId, std::string log, MacTools tools = {},
               std::string teamId = std::string(TeamId));

  /// The running application's bundle, the player's home and the cache's update folder.
  static std::unique_ptr<MacInstaller> ForThePlayer(std::string identifier);

  bool InApplications() override;
  bool CanReplace() override;
  std::string Destination() override;
  std::optional<std::int32_t> DestinationVersionCode() override;
  std::int32_t VersionCode() override;
  MacPrepared Prepare(const std::string& zip, const MacRelease& release,
                      MacPlacement placement) override;
  bool Install(const MacPrepared* prepared, MacPlacement placement, bool relaunch) override;
  MacAdministratorInstall InstallAsAdministrator(const MacPrepared* prepared,
                                                 std::string_view prompt, bool relaunch) override;
  bool Move() override;
  bool Open() override;
  void Clean() override;

  /// The bundle's folder name, such as "Quennath TCG.app".
  std::string Name() const;
  /// The folder that holds the running bundle.
  std::string Folder() const;
  std::string DestinationBundle();

 private:
  Result Run(const std::string& file, const std::vector<std::string>& arguments) const;
  bool Writable(const std::string& path) const;
  std::optional<std::string> Plist(const std::string& file, std::string_view key) const;
  std::optional<std::int32_t> VersionOf(const std::string& app) const;
  std::optional<std::string> StagingFor(const std::string& place, bool fallback) const;
  /// What a bundle's signature must satisfy: a Developer ID of the team, for the identifier.
  std::string Requirement() const;
  std::optional<std::string> Signed(const std::string& app) const;
  std::optional<std::string> Versioned(const std::string& app, const MacRelease& release) const;
  MacPrepared Staged(const std::string& zip, const MacRelease& release, MacPlacement placement,
                     std::optional<std::string>& staging);
  bool Swap(const std::string& from, const std::string& to) const;
  bool Wait(const std::optional<std::string>& staged, const std::string& target, bool relaunch,
            const std::optional<std::string>& staging) const;

  std::string bundle_;
  std::string home_;
  std::string updates_;
  std::string caches_;
  std::string log_;
  std::string identifier_;
  std::int64_t processId_;
  MacTools tools_;
  std::string teamId_;
};

/// The text as one word for the shell: in single quotes, each single quote written as '\''.
std::string ShellQuoted(std::string_view text);

}  // namespace quennath::menus
