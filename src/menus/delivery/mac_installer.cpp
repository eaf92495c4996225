/*
 * Unpacks a macOS update, checks it and puts it in place of an installed bundle, leaving the real
 * work to system tools run as child processes. Prepare leaves a checked bundle in a staging
 * folder. Install hands that bundle to a detached shell script that waits for this process to end,
 * while InstallAsAdministrator swaps at once behind the password dialog and uses the script only
 * to tidy up and reopen. Move copies the running bundle into an Applications folder instead. The
 * later steps take the parent of the staged bundle to be the staging folder and delete it.
 */
#include "menus/delivery/mac_installer.h"

#include <unistd.h>

#include <charconv>
#include <cstdlib>
#include <system_error>

#include "core/errors.h"
#include "core/log.h"
#include "core/unicode.h"
#include "platform/host/child_process.h"
#include "platform/host/device.h"

#ifndef QUENNATH_MAC_TEAM_ID
#define QUENNATH_MAC_TEAM_ID ""
#endif

namespace quennath::menus {
namespace fs = std::filesystem;
namespace {

/// Removes a folder tree when it is there; a failure leaves what could not go.
void Remove(const std::string& path) {
  std::error_code ignored;
  fs::remove_all(path, ignored);
}

// A path that cannot be examined counts as absent; the error is not reported.
bool Exists(const std::string& path) {
  std::error_code ignored;
  return fs::exists(path, ignored);
}

bool IsFolder(const std::string& path) {
  std::error_code ignored;
  return fs::is_directory(path, ignored);
}

// A path ending in a slash has an empty filename, which would leave Name with nothing to return.
// The root "/" is kept as it is.
std::string WithoutTrailingSlash(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

// The character after the prefix has to be a slash: "/Applications/Games" lies below
// "/Applications", "/ApplicationsOld" does not.
bool InOrBelow(std::string_view path, std::string_view folder) {
  return path == folder ||
         (path.size() > folder.size() && path.starts_with(folder) && path[folder.size()] == '/');
}

std::string Trimmed(std::string_view text) { return std::string(unicode::Trim(text)); }

// The whole text has to be one number in range: "12" gives 12, while "1.2", "12b", an empty text
// or a value past 32 bits gives nothing.
std::optional<std::int32_t> Int32Of(std::string_view text) {
  std::int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

std::string Text(const std::optional<std::int32_t>& value) {
  return value ? std::to_string(*value) : std::string();
}

/// The administrator's swap: each step only after the one before it worked, and the old bundle
/// put back when the staged one does not move into its place (a move cut short across volumes
/// leaves part of a bundle there, which goes first, or the old one would land inside it). The
/// bundle is checked once more where it now stands, out of the player's reach, since it waited in a
/// folder the player can write while the password was asked for.
constexpr std::string_view kSwapCommand =
    R"sh(rm -rf "$OLD" && mv "$TARGET" "$OLD" && { { mv "$STAGED" "$TARGET" && "$CODESIGN" --verify --strict --deep -R "$REQUIREMENT" "$TARGET"; } || { rm -rf "$TARGET"; mv "$OLD" "$TARGET"; exit 1; }; } && rm -rf "$OLD")sh";

/// Runs the swap with the system's password dialog; its arguments are the target, the old
/// bundle's place, the staged bundle, the command, the signature tool, the signature's requirement
/// and the prompt.
constexpr std::string_view kAdministratorHandler =
    "on run argv\n"
    "  set command to \"TARGET=\" & quoted form of item 1 of argv & \" OLD=\" & quoted form of "
    "item 2 of argv & \" STAGED=\" & quoted form of item 3 of argv & \" CODESIGN=\" & quoted "
    "form of item 5 of argv & \" REQUIREMENT=\" & quoted form of item 6 of argv & \" /bin/sh -c \" "
    "& quoted form of item 4 of argv\n"
    "  do shell script command with prompt (item 7 of argv) with administrator privileges\n"
    "end run\n";

/// The waiter, less the two tools it names, which come first. It waits for the client to end so
/// that the swap never touches a running bundle.
constexpr std::string_view kWaiterScript = R"sh(
pid=$1 staged=$2 target=$3 after=$4 staging=$5 exchange=$6
while kill -0 "$pid" 2>/dev/null; do sleep 0.2; done
if [ -n "$staged" ]; then
  if [ -e "$target" ]; then flags=2; else flags=4; fi
  result=$("$OSASCRIPT" -l JavaScript -e "$exchange" "$staged" "$target" "$flags")
  if [ "$result" != "0" ]; then
    printf '%s the exchange into %s failed (%s)\n' "$(date)" "$target" "$result"
    if [ -n "$staging" ]; then rm -rf "$staging"; fi
    exit 1
  fi
  printf '%s exchanged into %s\n' "$(date)" "$target"
fi
if [ -n "$staging" ]; then rm -rf "$staging"; fi
if [ "$after" = "relaunch" ]; then
  "$OPEN" "$target"
  printf '%s opened %s\n' "$(date)" "$target"
fi
)sh";

}  // namespace

const std::string_view MacInstaller::TeamId = QUENNATH_MAC_TEAM_ID;

// Makes one shell word in which nothing is expanded. A single quote cannot stand inside single
// quotes, so it closes them, adds an escaped quote and opens them again: it's becomes 'it'\''s'.
std::string ShellQuoted(std::string_view text) {
  std::string quoted = "'";
  for (const char c : text) {
    if (c == '\'') {
      quoted += "'\\''";
    } else {
      quoted += c;
    }
  }
  return quoted + "'";
}

MacPrepared MacPrepared::Ready(std::string bundle) {
  // A bundle path is what marks an update as ready, so an empty one is turned away here.
  if (bundle.empty()) throw ArgumentError("bundle", "a prepared update is a bundle");
  MacPrepared prepared;
  prepared.bundle_ = std::move(bundle);
  return prepared;
}

MacPrepared MacPrepared::Refused(std::string why) {
  MacPrepared prepared;
  // An empty reason is replaced, so that a refusal always has some text for the log.
  prepared.refusal_ = why.empty() ? std::string("refused") : std::move(why);
  return prepared;
}

MacInstaller::MacInstaller(std::string bundle, std::string home, std::string updates,
                           std::string identifier, std::int64_t processId, std::string log,
                           MacTools tools, std::string teamId)
    : processId_(processId), tools_(std::move(tools)), teamId_(std::move(teamId)) {
  for (const auto& [name, value] : {std::pair{"bundle", &bundle}, std::pair{"home", &home},
                                    std::pair{"updates", &updates}, std::pair{"log", &log}}) {
    // Later paths are made by joining text: an empty `updates`, for one, would put the staging
    // folder at "/Staging", directly below the root.
    if (value->empty()) throw ArgumentError(name, "the macOS installer needs this path");
  }
  // Made absolute and normal because InApplications compares paths as text, where "." or ".."
  // parts would mislead it.
  bundle_ = WithoutTrailingSlash(fs::absolute(bundle).lexically_normal().string());
  home_ = WithoutTrailingSlash(std::move(home));
  updates_ = std::move(updates);
  // Lies inside the updates folder, so Clean removes it along with the rest.
  caches_ = updates_ + "/Staging";
  log_ = std::move(log);
  identifier_ = identifier.empty() ? std::string(ReleaseIdentifier) : std::move(identifier);
}

std::unique_ptr<MacInstaller> MacInstaller::ForThePlayer(std::string identifier) {
  // The executable lies in the bundle's Contents/MacOS.
  const fs::path bundle = host::Folders::Program().parent_path().parent_path();
  // Without HOME the root is passed, since the constructor throws on an empty home.
  const char* home = std::getenv("HOME");
  const fs::path cache = host::Folders::Cache();
  return std::make_unique<MacInstaller>(
      bundle.string(), home ? home : "/", (cache / "Update").string(), std::move(identifier),
      static_cast<std::int64_t>(::getpid()), (cache / "update-waiter.log").string());
}

// The bundle's present name, even if the player has renamed it. The staged bundle and the one at
// the destination take it too, whatever the app inside the zip is called.
std::string MacInstaller::Name() const { return fs::path(bundle_).filename().string(); }
std::string MacInstaller::Folder() const { return fs::path(bundle_).parent_path().string(); }
std::string MacInstaller::DestinationBundle() { return Destination() + "/" + Name(); }

MacInstaller::Result MacInstaller::Run(const std::string& file,
                                       const std::vector<std::string>& arguments) const {
  const host::ProcessResult ran =
      host::ChildProcess::Run({.Program = file, .Arguments = arguments});
  return {ran.ExitCode, ran.Output, ran.Errors};
}

// Asks the system's test tool instead of reading permission bits. A path that is missing or is not
// a folder counts as not writable.
bool MacInstaller::Writable(const std::string& path) const {
  if (!IsFolder(path)) return false;
  return Run(tools_.Test, {"-w", path}).Code == 0;
}

bool MacInstaller::InApplications() {
  const std::string folder = Folder();
  return InOrBelow(folder, tools_.SystemApplications) || InOrBelow(folder, home_ + "/Applications");
}

// An exchange renames entries in the parent folder, so write access to the bundle alone is not
// enough.
bool MacInstaller::CanReplace() { return Writable(Folder()) && Writable(bundle_); }

// The shared folder when this user can write there, else the one in the home folder, which may not
// exist yet. Each call runs the test again.
std::string MacInstaller::Destination() {
  return Writable(tools_.SystemApplications) ? tools_.SystemApplications : home_ + "/Applications";
}

std::optional<std::int32_t> MacInstaller::DestinationVersionCode() {
  const std::string destination = DestinationBundle();
  if (!IsFolder(destination)) return std::nullopt;
  return VersionOf(destination);
}

// An unreadable version counts as 0, so Move then gives way to any installed copy whose version is
// 0 or more.
std::int32_t MacInstaller::VersionCode() { return VersionOf(bundle_).value_or(0); }

// One value of a property list; a missing file, a missing key or a failing tool all give nothing.
// The output is trimmed because the tool ends it with a newline, which Int32Of would reject.
std::optional<std::string> MacInstaller::Plist(const std::string& file,
                                               std::string_view key) const {
  if (!Exists(file)) return std::nullopt;
  const Result read = Run(tools_.PlistBuddy, {"-c", "Print :" + std::string(key), file});
  if (read.Code != 0) return std::nullopt;
  return Trimmed(read.Output);
}

std::optional<std::int32_t> MacInstaller::VersionOf(const std::string& app) const {
  try {
    const auto text = Plist(app + "/Contents/Info.plist", "CFBundleVersion");
    return text ? Int32Of(*text) : std::nullopt;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

std::optional<std::string> MacInstaller::StagingFor(const std::string& place, bool fallback) const {
  std::vector<std::string> candidates;
  // A hidden folder beside the target comes first, for example "/Applications/.Game.app.update":
  // being on the same volume, the bundle can later be renamed into place instead of copied.
  if (Writable(place)) candidates.push_back(place + "/." + Name() + ".update");
  if (fallback) candidates.push_back(caches_);
  for (const std::string& candidate : candidates) {
    std::error_code error;
    // Clears what an earlier attempt left. A folder that was not there is no error, but one that
    // cannot be cleared or made passes the turn to the next candidate.
    fs::remove_all(candidate, error);
    if (!error) fs::create_directories(candidate, error);
    if (!error) return candidate;
  }
  return std::nullopt;
}

// The leading "=" tells codesign that the requirement itself follows, not the name of a file. It
// ties the bundle to both the identifier and the team, so another app of the same team does not
// pass.
std::string MacInstaller::Requirement() const {
  return "=anchor apple generic and identifier \"" + identifier_ +
         "\" and certificate 1[field.1.2.840.113635.100.6.2.6] and certificate "
         "leaf[field.1.2.840.113635.100.6.1.13] and certificate leaf[subject.OU] = \"" +
         teamId_ + "\"";
}

// Gives the reason for a refusal, and nothing when the bundle passes. A test such as `if
// (Signed(app))` is therefore true for a bundle that failed.
std::optional<std::string> MacInstaller::Signed(const std::string& app) const {
  const Result signature =
      Run(tools_.Codesign, {"--verify", "--strict", "--deep", "-R", Requirement(), app});
  if (signature.Code != 0) {
    return "its signature is not a Developer ID signature of team " + teamId_ + " for " +
           identifier_ + ": " + Trimmed(signature.Error);
  }
  const Result assessment = Run(tools_.Spctl, {"-a", "-t", "exec", "-vv", app});
  // Both streams are joined because spctl writes its verdict to the error stream.
  const std::string said = assessment.Output + assessment.Error;
  // The exit code alone is not enough: spctl can accept an app under another rule, so the source
  // it names has to match as well.
  if (assessment.Code != 0 || said.find("source=Notarized Developer ID") == std::string::npos) {
    return "Gatekeeper does not accept it as notarized Developer ID: " + Trimmed(said);
  }
  return std::nullopt;
}

std::optional<std::string> MacInstaller::Versioned(const std::string& app,
                                                   const MacRelease& release) const {
  const auto shortVersion = Plist(app + "/Contents/Info.plist", "CFBundleShortVersionString");
  const auto code = VersionOf(app);
  // Both the version text and the number have to match. A value that could not be read equals
  // nothing, so it refuses the bundle too.
  if (shortVersion == release.Build && code == release.VersionCode) return std::nullopt;
  return "it is " + shortVersion.value_or("") + " (" + Text(code) + "), not the release's " +
         release.Build + " (" + std::to_string(release.VersionCode) + ")";
}

MacPrepared MacInstaller::Prepare(const std::string& zip, const MacRelease& release,
                                  MacPlacement placement) {
  // Declared outside the try and filled in by Staged, so that the folder is known and can be
  // removed even when Staged throws halfway.
  std::optional<std::string> staging;
  MacPrepared prepared = MacPrepared::Refused("refused");
  try {
    prepared = Staged(zip, release, placement, staging);
  } catch (const std::exception& failure) {
    prepared = MacPrepared::Refused(failure.what());
  }
  if (!prepared.IsReady() && staging) Remove(*staging);
  return prepared;
}

MacPrepared MacInstaller::Staged(const std::string& zip, const MacRelease& release,
                                 MacPlacement placement, std::optional<std::string>& staging) {
  std::string place = Folder();
  if (placement == MacPlacement::Destination) {
    place = Destination();
    std::error_code ignored;
    // Made before StagingFor looks at it: a home Applications folder that does not exist would
    // count as not writable and push the staging into the cache folder.
    fs::create_directories(place, ignored);
  }
  staging = StagingFor(place, true);
  if (!staging) return MacPrepared::Refused("nowhere to stage the update");

  const std::string unpacked = *staging + "/unpacked";
  Remove(unpacked);
  fs::create_directories(unpacked);
  // Extracts a zip archive; --noqtn keeps quarantine information from being carried onto the
  // unpacked files.
  if (Run(tools_.Ditto, {"-x", "-k", "--noqtn", zip, unpacked}).Code != 0) {
    return MacPrepared::Refused("the zip did not unpack");
  }
  std::vector<fs::path> entries;
  for (const auto& entry : fs::directory_iterator(unpacked)) entries.push_back(entry.path());
  // The app itself, not a link that leads elsewhere.
  if (entries.size() != 1 || !fs::is_directory(fs::symlink_status(entries.front())) ||
      !entries.front().filename().string().ends_with(".app")) {
    return MacPrepared::Refused("the zip does not hold exactly one app at its top");
  }
  const std::string app = entries.front().string();
  // The signature is checked first, so the version is read only from a bundle whose contents have
  // been verified.
  if (auto refusal = Signed(app)) return MacPrepared::Refused(std::move(*refusal));
  if (auto refusal = Versioned(app, release)) return MacPrepared::Refused(std::move(*refusal));

  const std::string staged = *staging + "/" + Name();
  Remove(staged);
  // Both paths lie in the staging folder, so this is a plain rename. The bundle takes the
  // installed one's name here.
  fs::rename(app, staged);
  Remove(unpacked);
  return MacPrepared::Ready(staged);
}

bool MacInstaller::Install(const MacPrepared* prepared, MacPlacement placement, bool relaunch) {
  if (!prepared || !prepared->Bundle() || !IsFolder(*prepared->Bundle())) return false;
  const std::string& staged = *prepared->Bundle();
  std::string target = bundle_;
  if (placement == MacPlacement::Destination) {
    target = DestinationBundle();
    // Only a newer bundle replaces one at the destination: with 12 there, 13 goes ahead, while 12
    // or an unreadable version is refused. If the version there cannot be read, the update goes
    // ahead. The in-place route makes no such comparison.
    if (const auto there = IsFolder(target) ? VersionOf(target) : std::nullopt) {
      const auto ours = VersionOf(staged);
      if (!ours || *ours <= *there) return false;
    }
  }
  return Wait(staged, target, relaunch, fs::path(staged).parent_path().string());
}

bool MacInstaller::Wait(const std::optional<std::string>& staged, const std::string& target,
                        bool relaunch, const std::optional<std::string>& staging) const {
  try {
    const fs::path logFolder = fs::path(log_).parent_path();
    // The shell opens the log for appending before it runs anything, so the folder has to exist by
    // then.
    fs::create_directories(logFolder.empty() ? fs::path(updates_) : logFolder);
    const std::string script = "OSASCRIPT=" + ShellQuoted(tools_.Osascript) +
                               " OPEN=" + ShellQuoted(tools_.Open) + "\n" +
                               std::string(kWaiterScript);
    // After `-c`, the first argument is "$0" and the rest are "$@". The outer shell thus receives
    // the script as "$0" and starts it in an inner shell named "waiter", with the process id as
    // its $1. The nohup, the redirections and the final & let it outlive this process, and Run
    // returns without waiting for it.
    const std::string launcher = "/usr/bin/nohup /bin/sh -c \"$0\" waiter \"$@\" >>" +
                                 ShellQuoted(log_) + " 2>&1 </dev/null &";
    // The order follows the first line of kWaiterScript: pid, staged, target, after, staging,
    // exchange. An empty staged path skips the exchange and an empty staging path skips the
    // removal. Code 0 tells only that the waiter was launched.
    const Result started =
        Run(tools_.Shell,
            {"-c", launcher, script, std::to_string(processId_), staged.value_or(""), target,
             relaunch ? "relaunch" : "stay", staging.value_or(""), std::string(Exchange)});
    return started.Code == 0;
  } catch (const std::exception& failure) {
    log::Warning("The update's waiter did not start: {}", failure.what());
    return false;
  }
}

MacAdministratorInstall MacInstaller::InstallAsAdministrator(const MacPrepared* prepared,
                                                             std::string_view prompt,
                                                             bool relaunch) {
  if (!prepared || !prepared->Bundle() || !IsFolder(*prepared->Bundle())) {
    return MacAdministratorInstall::Failed;
  }
  const std::string& staged = *prepared->Bundle();
  const std::string staging = fs::path(staged).parent_path().string();
  // The staged bundle waited in a folder that the player can write, perhaps for a long while:
  // what is moved into place with administrator rights is checked again just before.
  if (Signed(staged)) {
    log::Warning("The staged macOS update no longer passes its signature check");
    Remove(staging);
    return MacAdministratorInstall::Failed;
  }
  // Read now because the swap moves the bundle away from this path; it is compared below with what
  // then stands in the target's place.
  const auto stagedCode = VersionOf(staged);
  // The seven arguments after the handler are its items 1 to 7, so their order has to change
  // together with kAdministratorHandler.
  const Result swapped =
      Run(tools_.Osascript,
          {"-e", std::string(kAdministratorHandler), bundle_, Folder() + "/." + Name() + ".old",
           staged, std::string(kSwapCommand), tools_.Codesign, Requirement(),
           prompt.empty() ? std::string(DefaultPrompt) : std::string(prompt)});
  if (swapped.Code != 0) {
    Remove(staging);
    // AppleScript reports a dialog that the user cancelled as error -128, which sets a change of
    // mind apart from a failure.
    return swapped.Error.find("-128") != std::string::npos ? MacAdministratorInstall::Cancelled
                                                           : MacAdministratorInstall::Failed;
  }
  if (!stagedCode || VersionOf(bundle_) != stagedCode) return MacAdministratorInstall::Failed;
  // With no staged bundle the waiter makes no exchange: it waits for this process to end, removes
  // the staging folder and reopens the app if asked. Its result does not matter here, as the new
  // bundle is already in place.
  Wait(std::nullopt, bundle_, relaunch, staging);
  return MacAdministratorInstall::Installed;
}

bool MacInstaller::Swap(const std::string& from, const std::string& to) const {
  // With a bundle already at `to` the two change places, so the old one ends up at `from`;
  // otherwise the rename is asked for as exclusive.
  const int flags = Exists(to) ? RenameSwap : RenameExclusive;
  const Result swapped = Run(tools_.Osascript, {"-l", "JavaScript", "-e", std::string(Exchange),
                                                from, to, std::to_string(flags)});
  return swapped.Code == 0 && Trimmed(swapped.Output) == "0";
}

bool MacInstaller::Move() {
  if (Signed(bundle_)) return false;
  const std::int32_t ours = VersionCode();
  // A copy of the same or a newer version is left alone: with 12 running, a 12 or 13 already there
  // stops the move.
  if (const auto there = DestinationVersionCode(); there && *there >= ours) return false;
  const std::string destination = Destination();
  std::error_code error;
  fs::create_directories(destination, error);
  if (error) return false;
  // No fallback to the cache folder here: the copy has to lie beside its destination for the
  // exchange, or the move is given up.
  const auto staging = StagingFor(destination, false);
  if (!staging) return false;
  const std::string copy = *staging + "/" + Name();
  const bool copied = Run(tools_.Ditto, {"--noqtn", bundle_, copy}).Code == 0;
  const bool swapped = copied && Swap(copy, DestinationBundle());
  // Removed in either case: after an exchange the folder holds the bundle that stood at the
  // destination, after a failure the unused copy.
  Remove(*staging);
  if (!swapped) return false;
  return Run(tools_.Open, {DestinationBundle()}).Code == 0;
}

bool MacInstaller::Open() {
  const std::string destination = DestinationBundle();
  if (!Exists(destination)) return false;
  return Run(tools_.Open, {destination}).Code == 0;
}

// Covers both places where StagingFor may have staged beside a bundle, and the updates folder with
// the fallback inside it. A prepared update that has not been placed yet is lost with them, so
// this must not run while one is waiting.
void MacInstaller::Clean() {
  Remove(Folder() + "/." + Name() + ".update");
  Remove(Destination() + "/." + Name() + ".update");
  Remove(updates_);
}

}  // namespace quennath::menus
