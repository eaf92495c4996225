/*
 * Checks what happens to a deck's picture when it is saved or copied, and which destination each
 * platform gets. The Linux tests write to temporary folders and find a small script named xclip
 * through a replaced PATH. The Mac tests replace the function that launches the script runner, so
 * its answer is set by the test and the temporary picture can be read while it exists. Each
 * hand-over ends in an ImageHandoff value, and several failures are also checked by the line they
 * log.
 */
#include "menus/decks/image_destination.h"

#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/files.h"
#include "menus/decks/android_image_destination.h"
#include "menus/decks/linux_image_destination.h"
#include "menus/decks/mac_image_destination.h"
#include "platform/host/device.h"
#include "platform/host/simulation.h"
#include "support/driver/driver.h"
#include "support/log_capture.h"
#include "support/temporary_folder.h"

namespace quennath::menus {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Four bytes are enough, since the tests only compare what arrives with what was sent and never
// decode a picture.
const std::vector<std::byte> kPng = {std::byte{0x89}, std::byte{'P'}, std::byte{'N'},
                                     std::byte{'G'}};

// Turns the bytes into the string that files::Read is compared with. The length is passed along,
// so a zero byte would not cut it short.
std::string Bytes(const std::vector<std::byte>& png) {
  return std::string(reinterpret_cast<const char*>(png.data()), png.size());
}

TEST(NoImageDestination, AnswersUnavailableWhateverItIsGiven) {
  NoImageDestination none;
  EXPECT_EQ(none.Save(kPng, "deck.png"), ImageHandoff::Unavailable);
  EXPECT_EQ(none.Save({}, std::nullopt), ImageHandoff::Unavailable);
  EXPECT_EQ(none.Copy(kPng), ImageHandoff::Unavailable);
  EXPECT_EQ(none.Copy({}), ImageHandoff::Unavailable);
}

TEST(ImageDestinationChoice, ChoosesByPlatform) {
  for (const host::Platform platform :
       {host::Platform::Linux, host::Platform::MacOs, host::Platform::Android, host::Platform::Ios,
        host::Platform::Windows}) {
    // The driver poses as a device of this platform, and it is launched before the choice is asked
    // for.
    Driver game(host::DeviceProfile::Of(platform));
    game.Launch([] {});
    const auto chosen = ImageDestination::ForThisDevice();
    // A cast to any class but the object's own gives null, so each flag is true for one kind of
    // destination only.
    const bool linux = std::dynamic_pointer_cast<LinuxImageDestination>(chosen) != nullptr;
    const bool mac = std::dynamic_pointer_cast<MacImageDestination>(chosen) != nullptr;
    const bool android = std::dynamic_pointer_cast<AndroidImageDestination>(chosen) != nullptr;
    const bool none = std::dynamic_pointer_cast<NoImageDestination>(chosen) != nullptr;
    EXPECT_EQ(linux, platform == host::Platform::Linux) << static_cast<int>(platform);
    EXPECT_EQ(mac, platform == host::Platform::MacOs) << static_cast<int>(platform);
    EXPECT_EQ(android, platform == host::Platform::Android) << static_cast<int>(platform);
    // For iOS and Windows all three flags are false, so they must get the destination that answers
    // Unavailable.
    EXPECT_EQ(none, !linux && !mac && !android) << static_cast<int>(platform);
  }
}

TEST(LinuxImageDestination, SavesUnderTheFirstFreeNameAndNeverOverAnother) {
  const TemporaryFolder pictures;
  files::Replace(pictures / "Ember.png", "theirs");
  // The folder does not exist yet, so the first save has to create it. The file in the folder
  // above does not count as taken: the three saves get the plain name, then (2), then (3).
  LinuxImageDestination destination(pictures / "shared");
  EXPECT_EQ(destination.Save(kPng, "Ember.png"), ImageHandoff::Done);
  EXPECT_EQ(destination.Save(kPng, "Ember.png"), ImageHandoff::Done);
  EXPECT_EQ(destination.Save(kPng, "Ember.png"), ImageHandoff::Done);
  EXPECT_EQ(files::Read(pictures / "shared" / "Ember.png"), Bytes(kPng));
  EXPECT_EQ(files::Read(pictures / "shared" / "Ember (2).png"), Bytes(kPng));
  EXPECT_EQ(files::Read(pictures / "shared" / "Ember (3).png"), Bytes(kPng));

  // Here the plain name belongs to a file that was there before, so the very first save already
  // goes to (2) and the older content stays.
  LinuxImageDestination beside(pictures.Path());
  EXPECT_EQ(beside.Save(kPng, "Ember.png"), ImageHandoff::Done);
  EXPECT_EQ(files::Read(pictures / "Ember.png"), "theirs");
  EXPECT_EQ(files::Read(pictures / "Ember (2).png"), Bytes(kPng));
}

TEST(LinuxImageDestination, KeepsEveryNameInsideItsFolder) {
  const TemporaryFolder pictures;
  LinuxImageDestination destination(pictures / "in");
  // Only the last part of a suggested path is kept. The order matters because all cases share one
  // folder: the missing name takes deck.png, so ".." and the empty name, which fall back to it as
  // well, become (2) and (3).
  const std::tuple<std::optional<std::string>, std::string> cases[] = {
      {std::nullopt, "deck.png"}, {"../../out.png", "out.png"}, {"/etc/passwd", "passwd"},
      {"..", "deck (2).png"},     {"", "deck (3).png"},
  };
  for (const auto& [suggested, file] : cases) {
    EXPECT_EQ(destination.Save(kPng, suggested), ImageHandoff::Done) << suggested.value_or("none");
    EXPECT_TRUE(std::filesystem::exists(pictures / "in" / file)) << file;
  }
  EXPECT_FALSE(std::filesystem::exists(pictures / "out.png"));
  // The parent holds one entry, the destination's own folder, so no name has put a file beside it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(pictures.Path()),
                          std::filesystem::directory_iterator()),
            1);
}

TEST(LinuxImageDestination, FailsWithoutBytesOrAFolder) {
  const TemporaryFolder pictures;
  // A plain file stands at the folder's path, so the folder can't be created and the save has to
  // fail.
  files::Replace(pictures / "taken", "a file where the folder would be");
  const LogCapture logged;
  LinuxImageDestination blocked(pictures / "taken");
  EXPECT_EQ(blocked.Save(kPng, "deck.png"), ImageHandoff::Failed);
  EXPECT_TRUE(logged.Contains("The deck's picture was not saved: "));
  EXPECT_EQ(blocked.Save({}, "deck.png"), ImageHandoff::Failed);
}

/// PATH, for as long as it lives, is only `folder`.
class SearchPathOf {
 public:
  // PATH belongs to the whole process, so the change reaches every search and child process until
  // the destructor puts it back.
  explicit SearchPathOf(const std::filesystem::path& folder) {
    // Copied into a string at once, because the pointer from getenv may no longer hold the old
    // value after setenv.
    if (const char* was = std::getenv("PATH")) was_ = was;
    ::setenv("PATH", folder.c_str(), 1);
  }
  ~SearchPathOf() {
    // A PATH that was not set is removed again; setting it to an empty string would not be the
    // same.
    if (was_)
      ::setenv("PATH", was_->c_str(), 1);
    else
      ::unsetenv("PATH");
  }
  // A second copy would restore PATH twice, possibly while the first is still meant to hold.
  SearchPathOf(const SearchPathOf&) = delete;
  SearchPathOf& operator=(const SearchPathOf&) = delete;

 private:
  std::optional<std::string> was_;
};

/// A clipboard tool in `tools` that keeps what it is asked to copy as "copied.png" there, when it
/// is asked as the destination asks, and otherwise ends with `refusing`.
void ClipboardTool(const TemporaryFolder& tools, int refusing = 3) {
  const std::filesystem::path tool = tools / "xclip";
  // The script checks the five fixed arguments and takes the sixth as the picture's path. It ends
  // with 3 for other arguments and 4 for a failed copy. The default of 3 for `refusing` stands for
  // success and is written as 0; 9 copies the picture and then ends with 9. It calls /bin/cp by
  // its full path because PATH names only the tools folder.
  files::Replace(tool,
                 "#!/bin/sh\n"
                 "[ \"$1 $2 $3 $4 $5\" = \"-selection clipboard -t image/png -i\" ] || exit 3\n"
                 "/bin/cp \"$6\" \"" +
                     (tools / "copied.png").string() +
                     "\" || exit 4\n"
                     "exit " +
                     std::to_string(refusing == 3 ? 0 : refusing) + "\n");
  // Makes the script runnable; without this the search would pass it over.
  std::filesystem::permissions(tool, std::filesystem::perms::owner_all);
}

TEST(LinuxImageDestination, CopiesThroughTheClipboardToolOnThePathAndLeavesNoPictureBehind) {
  const TemporaryFolder tools;
  const TemporaryFolder cache;
  ClipboardTool(tools);
  const SearchPathOf path(tools.Path());
  LinuxImageDestination destination(tools / "pictures", cache.Path());
  EXPECT_EQ(destination.Copy(kPng), ImageHandoff::Done);
  EXPECT_EQ(files::ReadIfPresent(tools / "copied.png"), Bytes(kPng));
  // The picture is handed to the tool as a file, which must be gone once the copy is done.
  EXPECT_FALSE(std::filesystem::exists(cache / LinuxImageDestination::PictureFolder /
                                       LinuxImageDestination::PictureName));
  EXPECT_EQ(destination.Copy({}), ImageHandoff::Failed);
}

TEST(LinuxImageDestination, CannotCopyWithoutTheToolAndFailsWhenTheToolDoes) {
  const TemporaryFolder tools;
  const TemporaryFolder cache;
  {
    // Lives in a block of its own, so that PATH is restored before the second one below remembers
    // it.
    const SearchPathOf path(tools.Path());
    // A file of that name that may not be run is no tool.
    files::Replace(tools / "xclip", "not a program");
    EXPECT_EQ(LinuxImageDestination::Found("xclip", tools.Path().string()), std::nullopt);
    EXPECT_EQ(LinuxImageDestination(tools / "pictures", cache.Path()).Copy(kPng),
              ImageHandoff::Unavailable);
  }
  // Replaces the file that could not be run with a working tool, so the answer changes from
  // Unavailable to Failed.
  ClipboardTool(tools, 9);
  const SearchPathOf path(tools.Path());
  const LogCapture logged;
  EXPECT_EQ(LinuxImageDestination(tools / "pictures", cache.Path()).Copy(kPng),
            ImageHandoff::Failed);
  EXPECT_TRUE(logged.Contains("The deck's picture was not copied: "));
  EXPECT_TRUE(logged.Contains("ended with 9"));
  // Neither the missing folder nor the empty entry between the two colons ends the search; the
  // last entry is still reached.
  EXPECT_EQ(LinuxImageDestination::Found("xclip", "/nowhere::" + tools.Path().string()),
            tools / "xclip");
}

TEST(LinuxImageDestination, FindsThePicturesFolderTheDesktopNames) {
  const std::filesystem::path home = "/home/ash";
  // The value is found by its key among other lines, and $HOME is replaced by the given home.
  // Without the key, with a relative path, or with the bare home itself, the answer falls back to
  // Pictures under the home.
  const std::tuple<std::optional<std::string>, std::string> cases[] = {
      {std::nullopt, "/home/ash/Pictures"},
      {"XDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n",
       "/home/ash/Bilder"},
      {"# written by the desktop\nXDG_PICTURES_DIR=\"/srv/shots\"", "/srv/shots"},
      {"XDG_PICTURES_DIR=\"$HOME/\"", "/home/ash/Pictures"},
      {"XDG_PICTURES_DIR=relative", "/home/ash/Pictures"},
      {"XDG_MUSIC_DIR=\"$HOME/Music\"", "/home/ash/Pictures"},
  };
  for (const auto& [userDirs, folder] : cases)
    EXPECT_EQ(LinuxImageDestination::PicturesIn(userDirs, home), folder)
        << userDirs.value_or("none");
}

TEST(LinuxImageDestination, ASimulatedDeviceKeepsItsPicturesWithItsFiles) {
  Driver game;
  game.Launch([] {});
  const auto storage = host::SimulatedDevice::Current().Storage;
  ASSERT_TRUE(storage);
  // Built without a folder, so it asks the simulated device, which must already be launched to
  // have a storage path.
  EXPECT_EQ(LinuxImageDestination().Folder(), *storage / "Pictures");
}

/// The Mac's destination over a launcher that answers as the script runner would.
class MacDestination : public testing::Test {
 protected:
  MacDestination() {
    // Stands in for the process launcher: it records the arguments, notes the picture's bytes and
    // returns `answer`.
    destination.Launch =
        [this](const std::string& program,
               const std::vector<std::string>& arguments) -> std::optional<ProcessRun> {
      EXPECT_EQ(program, "/usr/bin/osascript");
      runs.push_back(arguments);
      // Read during the call, because the destination removes the file before Save or Copy
      // returns. The marker text makes a missing picture visible in `seen`.
      const auto picture = files::ReadIfPresent(destination.PictureFile());
      seen.push_back(picture.value_or("(no picture)"));
      return answer;
    };
  }

  // Declared before the destination, whose initializer needs its path; members are built in the
  // order they are declared.
  const TemporaryFolder cache;
  const TemporaryFolder chosen;
  MacImageDestination destination{cache.Path()};
  // Code 0 with no output is enough for a copy, but a save also needs a path in Output. An empty
  // optional means that the runner gave no answer.
  std::optional<ProcessRun> answer = ProcessRun{.Code = 0};
  std::vector<std::vector<std::string>> runs;
  std::vector<std::string> seen;
  const LogCapture logged;
};

TEST_F(MacDestination, SavesWhereThePlayerChoseThroughOneTemporaryPicture) {
  EXPECT_EQ(destination.PictureFile(), cache / "DeckPictures" / "deck-picture.png");
  // The dialog's answer ends with a newline and has no extension: the newline is dropped and .png
  // added before the file is written.
  answer->Output = (chosen / "Mercenaries").string() + "\n";
  EXPECT_EQ(destination.Save(kPng, "Mercenaries.png"), ImageHandoff::Done);

  ASSERT_EQ(runs.size(), 1u);
  // The suggested name is passed as an argument after "--", separate from the script's text, so it
  // cannot change the script.
  EXPECT_THAT(runs[0], ElementsAre("-e", std::string(MacImageDestination::SaveScript), "--",
                                   "Mercenaries.png"));
  EXPECT_EQ(seen[0], Bytes(kPng));
  EXPECT_EQ(files::Read(chosen / "Mercenaries.png"), Bytes(kPng));
  EXPECT_FALSE(std::filesystem::exists(destination.PictureFile()));
  EXPECT_TRUE(logged.Lines().empty());
}

TEST_F(MacDestination, AsksTheDialogWithTheDefaultOrTheGivenNameAsAnArgument) {
  answer->Output = (chosen / "x.png").string();
  destination.Save(kPng, std::nullopt);
  destination.Save(kPng, "");
  // Starts with a dash, and stays a name only because "--" before it ends the runner's options.
  destination.Save(kPng, "-rf.png");
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_EQ(runs[0].back(), "deck.png");
  EXPECT_EQ(runs[1].back(), "deck.png");
  EXPECT_THAT(runs[2], ElementsAre("-e", testing::_, "--", "-rf.png"));
}

TEST_F(MacDestination, ReplacesOnlyTheFileThePlayerNamed) {
  files::Replace(chosen / "kept.png", "theirs");
  // The player named "kept", which becomes kept.png, a file that already exists and that the
  // dialog was not asked about. The save fails rather than replace it.
  answer->Output = (chosen / "kept").string() + "\n";
  EXPECT_EQ(destination.Save(kPng, "kept.png"), ImageHandoff::Failed);
  EXPECT_EQ(files::Read(chosen / "kept.png"), "theirs");
  EXPECT_TRUE(logged.Contains("The deck's picture was not saved: "));

  // This name already ends in the extension, whatever its case, so it is used as given and may be
  // written over.
  answer->Output = (chosen / "kept.PNG").string() + "\n";
  EXPECT_EQ(destination.Save(kPng, "kept.png"), ImageHandoff::Done);
  EXPECT_EQ(files::Read(chosen / "kept.PNG"), Bytes(kPng));
}

TEST_F(MacDestination, AnswersWhatTheScriptRunnerSaid) {
  struct Case {
    std::optional<ProcessRun> run;
    ImageHandoff handed;
    std::optional<std::string_view> warning;
  };
  // The number -128 marks a cancelled dialog, which is neither a failure nor logged. Another error
  // fails with its text trimmed in the log. No answer, an empty path and a path ending in a slash,
  // which names no file, all fail without a line.
  const Case cases[] = {
      {ProcessRun{.Code = 1, .Error = "execution error: User canceled. (-128)\n"},
       ImageHandoff::Cancelled, std::nullopt},
      {ProcessRun{.Code = 1, .Error = "  execution error: no disk (-34)\n"}, ImageHandoff::Failed,
       "The deck's picture was not saved: execution error: no disk (-34)"},
      {std::nullopt, ImageHandoff::Failed, std::nullopt},
      {ProcessRun{.Code = 0, .Output = ""}, ImageHandoff::Failed, std::nullopt},
      {ProcessRun{.Code = 0, .Output = "/Users/ash/\n"}, ImageHandoff::Failed, std::nullopt},
  };
  for (const Case& c : cases) {
    // A new capture for each case, so a warning from an earlier one is not counted.
    const LogCapture heard;
    answer = c.run;
    EXPECT_EQ(destination.Save(kPng, "deck.png"), c.handed) << c.warning.value_or("-");
    if (c.warning)
      EXPECT_THAT(heard.Lines(), ElementsAre(HasSubstr(std::string(*c.warning))));
    else
      EXPECT_TRUE(heard.Lines().empty());
    EXPECT_FALSE(std::filesystem::exists(destination.PictureFile()));
  }
}

TEST_F(MacDestination, CopiesThroughTheScriptRunner) {
  EXPECT_EQ(destination.Copy(kPng), ImageHandoff::Done);
  // A copy passes the path of the temporary picture, where a save passes the suggested name.
  EXPECT_THAT(runs[0], ElementsAre("-e", std::string(MacImageDestination::CopyScript), "--",
                                   destination.PictureFile().string()));
  EXPECT_EQ(seen[0], Bytes(kPng));

  // Unlike a save, a copy without an answer leaves a line in the log.
  answer = std::nullopt;
  EXPECT_EQ(destination.Copy(kPng), ImageHandoff::Failed);
  EXPECT_TRUE(logged.Contains("The deck's picture was not copied: no answer"));
  answer = ProcessRun{.Code = 1, .Error = "no clipboard\n"};
  EXPECT_EQ(destination.Copy(kPng), ImageHandoff::Failed);
  EXPECT_TRUE(logged.Contains("The deck's picture was not copied: no clipboard"));
  EXPECT_FALSE(std::filesystem::exists(destination.PictureFile()));
}

TEST_F(MacDestination, AnEmptyPictureFailsWithoutTouchingTheDisk) {
  EXPECT_EQ(destination.Save({}, "deck.png"), ImageHandoff::Failed);
  EXPECT_EQ(destination.Copy({}), ImageHandoff::Failed);
  EXPECT_TRUE(runs.empty());
  // The emptiness is noticed before the folder for the temporary picture is created, and before
  // the runner is started.
  EXPECT_FALSE(std::filesystem::exists(cache / "DeckPictures"));
}

TEST(MacImageDestination, ReadsThePathTheSaveDialogChose) {
  // Exactly one closing newline is removed. With two, the name keeps the other, no longer ends in
  // .png and gets the extension added after it; a newline may be part of a file's name. The ending
  // is compared without regard to case, so Deck.PNG stays as it is.
  const std::tuple<std::string_view, std::optional<std::string_view>> cases[] = {
      {"/Users/ash/Mercenaries\n", "/Users/ash/Mercenaries.png"},
      {"/Users/ash/Deck.PNG\n", "/Users/ash/Deck.PNG"},
      {"/Users/ash/deck.png", "/Users/ash/deck.png"},
      {"/Users/ash/deck.png\n\n", "/Users/ash/deck.png\n.png"},
      {"/Users/ash/", std::nullopt},
      {"\n", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& [output, path] : cases)
    EXPECT_EQ(MacImageDestination::Chosen(output),
              path ? std::optional<std::string>(*path) : std::nullopt)
        << output;
}

TEST(MacImageDestination, RunsAChildWithoutAShell) {
  // The shell here is merely the program being run. Its arguments arrive as a list and unchanged,
  // and the last one is not expanded on the way.
  const auto run = MacImageDestination::Start(
      "/bin/sh", {"-c", "printf 'out'; printf 'one\\ntwo' >&2; exit 3", "$HOME"});
  ASSERT_TRUE(run);
  EXPECT_EQ(run->Code, 3);
  EXPECT_EQ(run->Output, "out");
  // The child writes no newline after "two", yet the error text comes back with one, whereas
  // Output comes back exactly as it was written.
  EXPECT_EQ(run->Error, "one\ntwo\n");
}

TEST(MacImageDestination, AProgramThatCannotBeStartedThrows) {
  // A program that never ran has no exit code to report, so this is an exception and not a
  // ProcessRun.
  EXPECT_THROW(MacImageDestination::Start("/no/such/runner", {"-e", "x"}), IoError);
}

TEST(MacImageDestination, AScriptRunnerThatIsNotThereFails) {
  const TemporaryFolder cache;
  const LogCapture logged;
  MacImageDestination destination(cache.Path());
  destination.Launch = [](const std::string&, const std::vector<std::string>& arguments) {
    // Uses the real launcher with a path that doesn't exist, so an IoError is thrown from inside
    // Save and Copy. Both must turn it into Failed and a logged line.
    return MacImageDestination::Start("/no/such/runner", arguments);
  };
  EXPECT_EQ(destination.Save(kPng, "deck.png"), ImageHandoff::Failed);
  EXPECT_EQ(destination.Copy(kPng), ImageHandoff::Failed);
  EXPECT_TRUE(
      logged.Contains("The deck's picture was not saved: Could not start \"/no/such/runner\""));
  EXPECT_TRUE(
      logged.Contains("The deck's picture was not copied: Could not start \"/no/such/runner\""));
  // The temporary picture was written before the launch, so it has to be removed even when the
  // launch throws.
  EXPECT_FALSE(std::filesystem::exists(destination.PictureFile()));
}

}  // namespace
}  // namespace quennath::menus
