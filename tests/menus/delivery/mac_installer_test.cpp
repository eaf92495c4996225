/*
 * Runs MacInstaller against a temporary folder in which small scripts play the system's tools.
 * Prepare unpacks an archive, checks signature, notarization and version, and stages the app;
 * Install then leaves the exchange to a detached script that waits for the client to end, while
 * InstallAsAdministrator swaps behind a password prompt. Move puts the running copy into the
 * applications folder, and Clean removes leftovers. Tests steer the tools through files in
 * "control", written before the step they should affect, and read the outcome from the "calls"
 * file, the waiter's log and the bundles on disk.
 */
#include "menus/delivery/mac_installer.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "core/errors.h"
#include "core/files.h"
#include "support/temporary_folder.h"

// Handed to posix_spawn so that the child gets this process's environment.
extern char** environ;

namespace quennath::menus {
namespace {
namespace fs = std::filesystem;

/// The system's tools, played by small scripts that write down each call, one line with its
/// arguments joined by " | " (their line breaks as "~"), and answer as the files in "control" say.
constexpr std::string_view kFakes[][2] = {
    {"ditto", R"sh(if [ -f "$C/ditto-fails" ]; then exit 1; fi
if [ "$1" = "-x" ]; then cp -R "$4"/. "$5"; else cp -R "$2" "$3"; fi)sh"},
    {"codesign", R"sh(if [ -f "$C/codesign" ]; then cat "$C/codesign" >&2; exit 1; fi)sh"},
    {"spctl",
     R"sh(if [ -f "$C/spctl" ]; then cat "$C/spctl"; else echo "$5: accepted"; echo "source=Notarized Developer ID" >&2; fi)sh"},
    {"PlistBuddy",
     R"sh(key=${2#Print :}; line=$(grep "^$key=" "$3") || exit 1; echo "${line#*=}")sh"},
    {"osascript", R"sh(if [ "$1" = "-l" ]; then
  from=$5 to=$6
  if [ -f "$C/exchange-fails" ]; then echo 18; exit 0; fi
  if [ "$7" = 4 ]; then if [ -e "$to" ]; then echo 17; else mv "$from" "$to" && echo 0; fi
  else mv "$to" "$to.swap" && mv "$from" "$to" && mv "$to.swap" "$from" && echo 0; fi
  exit 0
fi
if [ -f "$C/cancel" ]; then echo "execution error: User canceled. (-128)" >&2; exit 1; fi
staged=$5; if [ -f "$C/lose-staged" ]; then staged="$5.gone"; fi
if [ -f "$C/swap-while-asking" ]; then cp "$C/swap-while-asking" "$C/codesign"; fi
TARGET=$3 OLD=$4 STAGED=$staged CODESIGN=$7 REQUIREMENT=$8 /bin/sh -c "$6")sh"},
    {"open", R"sh(exit 0)sh"},
    {"test", R"sh(if grep -qxF "$2" "$C/read-only" 2>/dev/null; then exit 1; fi; exit 0)sh"},
};

class MacInstallerTest : public testing::Test {
 protected:
  // Builds the world each test starts from: the fake tools, no control files, an empty
  // applications folder and a running bundle of build 412, one below the release's 413.
  MacInstallerTest() {
    fs::create_directories(folder / "tools");
    fs::create_directories(folder / "control");
    fs::create_directories(folder / "Applications");
    for (const auto& [name, body] : kFakes) {
      const fs::path tool = folder / "tools" / name;
      // The shared preamble sets $C to the control folder and logs the call before the tool's own
      // body runs, so a tool told to fail is still recorded. Line breaks in arguments become "~"
      // because CallsOf reads one call per line.
      files::Replace(tool, "#!/bin/sh\nC='" + (folder / "control").string() + "'\n" +
                               "printf '%s' '" + std::string(name) + "' >> '" + Calls().string() +
                               "'; for a in \"$@\"; do printf ' | %s' \"$(printf '%s' \"$a\" | tr "
                               "'\\n' '~')\" >> '" +
                               Calls().string() + "'; done; echo >> '" + Calls().string() + "'\n" +
                               std::string(body) + "\n");
      // A freshly written file is not executable, and the installer starts these scripts as
      // programs.
      fs::permissions(tool, fs::perms::owner_all);
    }
    MakeApp(bundle, "1.4.0", 412);
  }

  fs::path Calls() const { return folder / "calls"; }
  std::vector<std::string> CallsOf(std::string_view tool) const {
    std::vector<std::string> lines;
    std::ifstream in(Calls());
    for (std::string line; std::getline(in, line);) {
      // Matching the name with its " |" keeps out a tool whose name merely begins the same way. A
      // call without arguments is logged as the bare name, which the second comparison catches.
      if (line.starts_with(std::string(tool) + " |") || line == tool) lines.push_back(line);
    }
    return lines;
  }

  // Writes plain "key=value" lines, not a real property list. That is the form the fake PlistBuddy
  // greps for, so both have to change together.
  static void MakeApp(const fs::path& app, std::string_view build, int code) {
    files::Replace(app / "Contents" / "Info.plist",
                   "CFBundleShortVersionString=" + std::string(build) +
                       "\nCFBundleVersion=" + std::to_string(code) + "\n");
  }
  // Returns the whole text, so callers search it for pieces such as "=412". A missing bundle gives
  // "(none)", which matches no such piece.
  static std::string VersionIn(const fs::path& app) {
    return files::ReadIfPresent(app / "Contents" / "Info.plist").value_or("(none)");
  }
  // For switches such as "ditto-fails" the file's mere presence is the signal; for "codesign" and
  // "spctl" the contents are also what the tool prints.
  void Control(std::string_view name, std::string_view contents = "") {
    files::Replace(folder / "control" / name, contents);
  }
  /// An "archive" that the stand-in ditto unpacks: a folder of what it holds.
  fs::path Archive(std::string_view app = "Downloaded.app", int code = 413) {
    // The app's name differs from the running bundle's on purpose, so a test can tell whether
    // staging renamed it.
    MakeApp(folder / "zip" / app, "1.4.0", code);
    return folder / "zip";
  }

  MacInstaller Installer(std::int64_t processId = 1, fs::path log = {}) {
    MacTools tools{.Ditto = Tool("ditto"),
                   .Codesign = Tool("codesign"),
                   .Spctl = Tool("spctl"),
                   .PlistBuddy = Tool("PlistBuddy"),
                   .Osascript = Tool("osascript"),
                   .Open = Tool("open"),
                   .Shell = "/bin/sh",
                   .Test = Tool("test"),
                   .SystemApplications = (folder / "Applications").string()};
    // The trailing slash must not reach the bundle's name: Name() is still expected to be
    // "Quennath TCG.app". The last argument is the team that the signature requirement has to
    // name.
    return MacInstaller(bundle.string() + "/", (folder / "home").string(),
                        (folder / "cache" / "Update").string(), "", processId,
                        (log.empty() ? folder / "cache" / "update-waiter.log" : log).string(),
                        tools, "QX7T2M4KD9");
  }
  std::string Tool(std::string_view name) const { return (folder / "tools" / name).string(); }

  // Has to stay ahead of the paths below, since members are initialised in the order of
  // declaration and both paths are built from it.
  TemporaryFolder folder;
  const fs::path bundle = folder / "home" / "Downloads" / "Quennath TCG.app";
  // A hidden sibling of the bundle, so that the exchange stays within one folder. The tests expect
  // it to be gone after a refusal, a failure or a finished update.
  const fs::path staging = folder / "home" / "Downloads" / ".Quennath TCG.app.update";
  const MacRelease release{"1.4.0", 413, "releases/macos/x.zip", std::string(64, 'a'), 10};
};

/// A process that the waiter outlives, ended by the test.
class Sleeper {
 public:
  // The arguments are writable arrays because posix_spawn takes them as char* and not as const
  // char*, and the list must end with a null pointer.
  Sleeper() {
    char program[] = "/bin/sleep";
    char span[] = "600";
    char* arguments[] = {program, span, nullptr};
    posix_spawn(&id_, program, nullptr, nullptr, arguments, environ);
  }
  ~Sleeper() { End(); }
  void End() {
    // Makes a second End, as from the destructor after an explicit call, do nothing. Without it
    // kill would get 0, which signals the whole process group of the test.
    if (id_ <= 0) return;
    kill(id_, SIGKILL);
    // Reaps the child. Until then a killed process keeps its id, and a waiter watching that id
    // could go on finding it.
    waitpid(id_, nullptr, 0);
    id_ = 0;
  }
  pid_t Id() const { return id_; }

 private:
  pid_t id_ = 0;
};

/// Polls what a detached script leaves behind, for at most twenty seconds.
bool Eventually(const std::function<bool()>& done) {
  // A steady clock, so that a change of the system time neither shortens nor stretches the wait.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

TEST_F(MacInstallerTest, StagesASignedNotarizedReleaseUnderTheRunningBundlesName) {
  MacInstaller installer = Installer();
  const MacPrepared prepared =
      installer.Prepare(Archive().string(), release, MacPlacement::InPlace);
  ASSERT_TRUE(prepared.IsReady()) << prepared.Refusal().value_or("");
  // The app came as "Downloaded.app" but is staged under the running bundle's name, since it is to
  // take that bundle's place.
  EXPECT_EQ(*prepared.Bundle(), (staging / "Quennath TCG.app").string());
  EXPECT_NE(VersionIn(*prepared.Bundle()).find("CFBundleVersion=413"), std::string::npos);
  EXPECT_FALSE(fs::exists(staging / "unpacked"));

  const auto ditto = CallsOf("ditto");
  ASSERT_EQ(ditto.size(), 1u);
  EXPECT_EQ(ditto[0], "ditto | -x | -k | --noqtn | " + (folder / "zip").string() + " | " +
                          (staging / "unpacked").string());
  const auto codesign = CallsOf("codesign");
  ASSERT_EQ(codesign.size(), 1u);
  // The signature is checked in "unpacked", before the app moves to its staged name, and the
  // requirement carries both the bundle identifier and the team given to the installer.
  EXPECT_EQ(codesign[0],
            "codesign | --verify | --strict | --deep | -R | =anchor apple generic and identifier "
            "\"com.quennath.duel\" and certificate 1[field.1.2.840.113635.100.6.2.6] and "
            "certificate leaf[field.1.2.840.113635.100.6.1.13] and certificate leaf[subject.OU] "
            "= \"QX7T2M4KD9\" | " +
                (staging / "unpacked" / "Downloaded.app").string());
  // at() throws when spctl was not called, which fails the test instead of reading past the end.
  EXPECT_EQ(CallsOf("spctl").at(0),
            "spctl | -a | -t | exec | -vv | " + (staging / "unpacked" / "Downloaded.app").string());
}

TEST_F(MacInstallerTest, ARefusedArchiveSaysWhyAndLeavesNoStagingFolder) {
  struct Case {
    std::string_view name;
    std::function<void()> arrange;
    std::string refusal;
  };
  // Each case starts from a good archive and spoils one thing. The fake spctl exits with 0 even
  // when it prints "rejected", so that refusal has to come from its text. Messages from the tools
  // are trimmed before they join the sentence, as the spaces and line breaks around them here
  // show.
  const std::vector<Case> cases = {
      {"a stray file", [&] { files::Replace(folder / "zip" / "README", "hi"); },
       "the zip does not hold exactly one app at its top"},
      {"not an app",
       [&] { fs::rename(folder / "zip" / "Downloaded.app", folder / "zip" / "Downloaded"); },
       "the zip does not hold exactly one app at its top"},
      {"a link to an app",
       [&] {
         fs::remove_all(folder / "elsewhere.app");
         fs::rename(folder / "zip" / "Downloaded.app", folder / "elsewhere.app");
         // Following the link would lead to a proper app, so the refusal shows that the entry
         // itself must be a folder.
         fs::create_directory_symlink(folder / "elsewhere.app", folder / "zip" / "Downloaded.app");
       },
       "the zip does not hold exactly one app at its top"},
      {"no unpacking", [&] { Control("ditto-fails"); }, "the zip did not unpack"},
      {"another team", [&] { Control("codesign", "  code failed to satisfy requirement\n"); },
       "its signature is not a Developer ID signature of team QX7T2M4KD9 for com.quennath.duel: "
       "code failed to satisfy requirement"},
      {"not notarized", [&] { Control("spctl", "rejected\nsource=Developer ID\n"); },
       "Gatekeeper does not accept it as notarized Developer ID: rejected\nsource=Developer ID"},
      {"another build", [&] { MakeApp(folder / "zip" / "Downloaded.app", "1.4.0", 412); },
       "it is 1.4.0 (412), not the release's 1.4.0 (413)"},
  };
  for (const Case& test : cases) {
    // Both folders are reset so that neither a stray file nor a tool's failure carries over into
    // the next case.
    fs::remove_all(folder / "zip");
    fs::remove_all(folder / "control");
    fs::create_directories(folder / "control");
    Archive();
    test.arrange();
    const MacPrepared prepared =
        Installer().Prepare((folder / "zip").string(), release, MacPlacement::InPlace);
    EXPECT_FALSE(prepared.IsReady()) << test.name;
    EXPECT_EQ(prepared.Refusal().value_or(""), test.refusal) << test.name;
    EXPECT_FALSE(fs::exists(staging)) << test.name;
  }
}

TEST_F(MacInstallerTest, StagesInTheCacheWhenTheBundlesFolderIsReadOnly) {
  // The fake "test" compares whole lines, so this makes just the bundle's own folder read-only and
  // leaves the cache writable.
  Control("read-only", bundle.parent_path().string() + "\n");
  const MacPrepared prepared =
      Installer().Prepare(Archive().string(), release, MacPlacement::InPlace);
  ASSERT_TRUE(prepared.IsReady()) << prepared.Refusal().value_or("");
  EXPECT_EQ(*prepared.Bundle(),
            (folder / "cache" / "Update" / "Staging" / "Quennath TCG.app").string());
}

// The destination is the system's applications folder while that is writable, and otherwise the
// one in the home folder. Its version code is read on each call: nullopt while no copy is there,
// then 300 once one appears.
TEST_F(MacInstallerTest, KnowsWhereTheRunningCopyLiesAndWhereUpdatesGo) {
  MacInstaller installer = Installer();
  EXPECT_FALSE(installer.InApplications());
  EXPECT_EQ(installer.Name(), "Quennath TCG.app");
  EXPECT_EQ(installer.VersionCode(), 412);
  EXPECT_EQ(installer.Destination(), (folder / "Applications").string());
  EXPECT_EQ(installer.DestinationVersionCode(), std::nullopt);
  MakeApp(folder / "Applications" / "Quennath TCG.app", "1.3.0", 300);
  EXPECT_EQ(installer.DestinationVersionCode(), 300);
  Control("read-only", (folder / "Applications").string() + "\n");
  EXPECT_EQ(installer.Destination(), (folder / "home" / "Applications").string());

  // A subfolder such as "Applications/Games" counts as being in applications, and so does the home
  // folder's own "Applications".
  for (const fs::path& place :
       {folder / "Applications" / "Games", folder / "home" / "Applications"}) {
    MakeApp(place / "Quennath TCG.app", "1.4.0", 412);
    MacInstaller there((place / "Quennath TCG.app").string(), (folder / "home").string(),
                       (folder / "cache").string(), "", 1, (folder / "log").string(),
                       {.SystemApplications = (folder / "Applications").string()}, "T");
    EXPECT_TRUE(there.InApplications()) << place;
  }
}

TEST_F(MacInstallerTest, TheWaiterSwapsOnlyOnceTheClientHasEndedAndThenOpensIt) {
  // Stands for the running game. The waiter gets its process id and must leave the bundle alone
  // while it lives.
  Sleeper client;
  MacInstaller installer = Installer(client.Id());
  const MacPrepared prepared =
      installer.Prepare(Archive().string(), release, MacPlacement::InPlace);
  ASSERT_TRUE(prepared.IsReady());
  ASSERT_TRUE(installer.Install(&prepared, MacPlacement::InPlace, true));

  const fs::path log = folder / "cache" / "update-waiter.log";
  EXPECT_NE(VersionIn(bundle).find("=412"), std::string::npos) << "swapped under a running client";
  client.End();
  // The " opened " line is waited for because it comes last: the exchange and the removal of the
  // staging folder are checked right after it without further polling.
  ASSERT_TRUE(Eventually([&] {
    return files::ReadIfPresent(log).value_or("").find(" opened ") != std::string::npos;
  })) << files::ReadIfPresent(log).value_or("(no log)");
  EXPECT_NE(VersionIn(bundle).find("=413"), std::string::npos);
  EXPECT_FALSE(fs::exists(staging)) << "the old bundle stays behind";
  EXPECT_NE(files::Read(log).find(" exchanged into " + bundle.string()), std::string::npos);
  EXPECT_EQ(CallsOf("open").back(), "open | " + bundle.string());
  const auto exchange = CallsOf("osascript");
  ASSERT_EQ(exchange.size(), 1u);
  // The closing 2 asks for an exchange of two existing bundles, so the old one lands in the
  // staging folder and goes away with it. A 4 asks for a plain move, which the fake refuses with
  // 17 if the target exists.
  EXPECT_TRUE(exchange[0].ends_with(" | " + bundle.string() + " | 2")) << exchange[0];
}

TEST_F(MacInstallerTest, TheWaiterStaysWhenAskedAndWritesToALogWhoseNameHasAQuote) {
  const fs::path log = folder / "it's" / "waiter.log";
  // The id lies far above those the system hands out, so the waiter finds no client to wait for
  // and goes on at once.
  MacInstaller installer = Installer(999'999'999, log);
  const MacPrepared prepared =
      installer.Prepare(Archive().string(), release, MacPlacement::InPlace);
  ASSERT_TRUE(installer.Install(&prepared, MacPlacement::InPlace, false));
  ASSERT_TRUE(Eventually([&] {
    return files::ReadIfPresent(log).value_or("").find(" exchanged into ") != std::string::npos;
  }));
  EXPECT_NE(VersionIn(bundle).find("=413"), std::string::npos);
  EXPECT_TRUE(CallsOf("open").empty());
}

TEST_F(MacInstallerTest, AFailedExchangeLeavesTheBundleAndSaysSoInTheLog) {
  // Install returns true here although the exchange fails later, as it reports only that the
  // waiter was started. The failure shows in the log alone.
  MacInstaller installer = Installer(999'999'999);
  const MacPrepared prepared =
      installer.Prepare(Archive().string(), release, MacPlacement::InPlace);
  ASSERT_TRUE(prepared.IsReady());
  // The fake prints 18 but still exits with 0, so the waiter has to judge by the printed number
  // and not by the exit status.
  Control("exchange-fails");
  ASSERT_TRUE(installer.Install(&prepared, MacPlacement::InPlace, true));
  const fs::path log = folder / "cache" / "update-waiter.log";
  ASSERT_TRUE(Eventually([&] {
    return files::ReadIfPresent(log).value_or("").find(" failed (18)") != std::string::npos;
  })) << files::ReadIfPresent(log).value_or("(no log)");
  EXPECT_NE(files::Read(log).find(" the exchange into " + bundle.string() + " failed (18)"),
            std::string::npos);
  EXPECT_NE(VersionIn(bundle).find("=412"), std::string::npos);
  // The log line is written before the staging folder is removed, so this needs a wait of its own.
  ASSERT_TRUE(Eventually([&] { return !fs::exists(staging); })) << "the staging folder stays";
  EXPECT_TRUE(CallsOf("open").empty()) << "nothing new to open";
}

TEST_F(MacInstallerTest, InstallsIntoTheApplicationsFolderOnlyWhatIsNewerThanTheCopyThere) {
  MacInstaller installer = Installer();
  const MacPrepared prepared =
      installer.Prepare(Archive().string(), release, MacPlacement::Destination);
  ASSERT_TRUE(prepared.IsReady()) << prepared.Refusal().value_or("");
  // The staged release is 413. An equal copy stops it just as the newer 500 does, so only a
  // strictly older copy may be replaced.
  for (const int there : {413, 500}) {
    MakeApp(folder / "Applications" / "Quennath TCG.app", "9", there);
    EXPECT_FALSE(installer.Install(&prepared, MacPlacement::Destination, true)) << there;
  }
  EXPECT_FALSE(installer.Install(nullptr, MacPlacement::InPlace, true));
  // A prepared path that no longer exists is turned down up front, as a null pointer is, before
  // any exchange is tried.
  const MacPrepared gone = MacPrepared::Ready((folder / "nowhere.app").string());
  EXPECT_FALSE(installer.Install(&gone, MacPlacement::InPlace, true));
  EXPECT_TRUE(CallsOf("osascript").empty());
}

// Every round prepares anew, because an administrator install uses up the staging folder whether
// it succeeds, fails or is cancelled.
TEST_F(MacInstallerTest, AnAdministratorSwapReplacesTheBundleOrPutsTheOldOneBack) {
  MacInstaller installer = Installer(999'999'999);
  {
    const MacPrepared prepared =
        installer.Prepare(Archive().string(), release, MacPlacement::InPlace);
    // The fake hands the script a staged path ending in ".gone". The old bundle may already have
    // been set aside when the move fails, so it must come back under its own name with no ".old"
    // left.
    Control("lose-staged");
    EXPECT_EQ(installer.InstallAsAdministrator(&prepared, "", false),
              MacAdministratorInstall::Failed);
    EXPECT_NE(VersionIn(bundle).find("=412"), std::string::npos) << "the old bundle is not back";
    EXPECT_FALSE(fs::exists(folder / "home" / "Downloads" / ".Quennath TCG.app.old"));
    EXPECT_TRUE(
        CallsOf("osascript").back().ends_with(" | Quennath TCG wants to install its update."));
    fs::remove(folder / "control" / "lose-staged");
  }
  {
    const MacPrepared prepared =
        installer.Prepare(Archive().string(), release, MacPlacement::InPlace);
    // The tool exits with 1 as for any failure; the "(-128)" in its message is what tells a
    // cancelled prompt from a failed one.
    Control("cancel");
    EXPECT_EQ(installer.InstallAsAdministrator(&prepared, "Let it in.", false),
              MacAdministratorInstall::Cancelled);
    EXPECT_FALSE(fs::exists(staging));
    fs::remove(folder / "control" / "cancel");
  }
  {
    const MacPrepared prepared =
        installer.Prepare(Archive().string(), release, MacPlacement::InPlace);
    EXPECT_EQ(installer.InstallAsAdministrator(&prepared, "Let it in.", false),
              MacAdministratorInstall::Installed);
    EXPECT_NE(VersionIn(bundle).find("=413"), std::string::npos);
    EXPECT_FALSE(fs::exists(folder / "home" / "Downloads" / ".Quennath TCG.app.old"));
  }
}

TEST_F(MacInstallerTest, AnAdministratorSwapChecksTheStagedSignatureAgainJustBefore) {
  MacInstaller installer = Installer();
  const MacPrepared prepared =
      installer.Prepare(Archive().string(), release, MacPlacement::InPlace);
  ASSERT_TRUE(prepared.IsReady());
  // Set after Prepare has passed, so the second check is the one that fails. It comes ahead of the
  // prompt: osascript is not called, and the user is not asked for a password for a bundle that
  // cannot be installed.
  Control("codesign", "a sealed resource is missing or invalid");
  EXPECT_EQ(installer.InstallAsAdministrator(&prepared, "", true), MacAdministratorInstall::Failed);
  EXPECT_TRUE(CallsOf("osascript").empty());
  EXPECT_NE(VersionIn(bundle).find("=412"), std::string::npos);
  EXPECT_FALSE(fs::exists(staging));
}

TEST_F(MacInstallerTest, ABundleChangedWhileThePasswordIsAskedForIsNotLeftInPlace) {
  MacInstaller installer = Installer();
  const MacPrepared prepared =
      installer.Prepare(Archive().string(), release, MacPlacement::InPlace);
  ASSERT_TRUE(prepared.IsReady());
  // The staged bundle passes before the prompt and fails once moved into place.
  Control("swap-while-asking", "a sealed resource is missing or invalid");
  // The fake prompt plants the "codesign" control file before it runs the swap script. The check
  // of the staged bundle has passed by then, and the one in place fails, so the script must undo
  // its own swap.
  EXPECT_EQ(installer.InstallAsAdministrator(&prepared, "", true), MacAdministratorInstall::Failed);
  EXPECT_NE(VersionIn(bundle).find("=412"), std::string::npos) << "the old bundle is not back";
  EXPECT_FALSE(fs::exists(folder / "home" / "Downloads" / ".Quennath TCG.app.old"));
  EXPECT_EQ(CallsOf("codesign").size(), 3u) << "before staging, before the prompt and in place";
}

TEST_F(MacInstallerTest, MovesTheRunningCopyIntoApplicationsAndOpensItThere) {
  MacInstaller installer = Installer();
  const fs::path there = folder / "Applications" / "Quennath TCG.app";
  // With no copy there yet the app is moved in with flag 4. An older copy, 300 against 412 below,
  // is exchanged with flag 2 instead. The second Move works from the same bundle, so the first
  // must leave it where it was.
  ASSERT_TRUE(installer.Move());
  EXPECT_NE(VersionIn(there).find("=412"), std::string::npos);
  EXPECT_TRUE(CallsOf("osascript").back().ends_with(" | " + there.string() + " | 4"));
  EXPECT_EQ(CallsOf("open").back(), "open | " + there.string());

  MakeApp(there, "1.3.0", 300);
  ASSERT_TRUE(installer.Move());
  EXPECT_NE(VersionIn(there).find("=412"), std::string::npos);
  EXPECT_TRUE(CallsOf("osascript").back().ends_with(" | " + there.string() + " | 2"));
  EXPECT_FALSE(fs::exists(folder / "Applications" / ".Quennath TCG.app.update"));

  // A copy there as new as ours is opened, never overwritten.
  EXPECT_FALSE(installer.Move());
  Control("codesign", "no signature");
  // The copy is made older again so that the version no longer stands in the way, and the failed
  // signature check is the only reason left to refuse.
  MakeApp(there, "1.3.0", 300);
  EXPECT_FALSE(installer.Move());
}

TEST_F(MacInstallerTest, CleansWhatEarlierUpdatesLeft) {
  // Leftovers can lie in three places: beside the bundle, in the applications folder and in the
  // cache. All three go as whole folders, while the running bundle itself has to stay.
  for (const fs::path& left :
       {staging / "x", folder / "Applications" / ".Quennath TCG.app.update" / "x",
        folder / "cache" / "Update" / "QuennathTCG-macOS.zip"}) {
    files::Replace(left, "left");
  }
  Installer().Clean();
  EXPECT_FALSE(fs::exists(staging));
  EXPECT_FALSE(fs::exists(folder / "Applications" / ".Quennath TCG.app.update"));
  EXPECT_FALSE(fs::exists(folder / "cache" / "Update"));
  EXPECT_TRUE(fs::exists(bundle));
}

// A result holds either a path or a reason. Ready rejects a missing path with an exception, and
// Refused supplies the word "refused", so a caller that shows the refusal has something to print.
TEST(MacPrepared, IsABundleOrASentence) {
  EXPECT_THROW(MacPrepared::Ready(""), ArgumentError);
  EXPECT_EQ(MacPrepared::Refused("").Refusal(), "refused");
  EXPECT_EQ(MacPrepared::Ready("/a.app").Bundle(), "/a.app");
}

// A single-quoted shell word cannot contain a single quote, so the word is closed, an escaped
// quote is added and a new quoted part begins: 'it', \' and 's' stand side by side and the shell
// joins them into it's.
TEST(ShellQuoted, KeepsASingleQuoteInsideOneWord) { EXPECT_EQ(ShellQuoted("it's"), "'it'\\''s'"); }

}  // namespace
}  // namespace quennath::menus
