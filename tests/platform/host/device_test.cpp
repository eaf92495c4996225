/*
 * Checks what the host layer says of the device and what it keeps on disk: the identifier, the
 * preferences and the window's shape. A SimulatedDevice stands in for the real one while it is in
 * scope and, given a storage folder, sends the files to a temporary place. ProcessState::Reset
 * plays the part of a restart: what was held in memory goes, so a read after it has to come from
 * the file.
 */
#include "platform/host/device.h"

#include <array>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "core/errors.h"
#include "core/files.h"
#include "core/process_state.h"
#include "platform/host/detail/device_identifier.h"
#include "platform/host/preferences.h"
#include "platform/host/simulation.h"
#include "platform/host/window.h"
#include "support/temporary_folder.h"

namespace quennath::host {
namespace {

namespace fs = std::filesystem;

TEST(SimulatedDevice, AnswersAcrossAResetAndUntilItEnds) {
  {
    SimulatedDevice phone({.Platform = Platform::Ios,
                           .ScreenSize{800, 400},
                           .Insets{.Left = 40, .Top = 5, .Bottom = 20},
                           .Locale = "PT_br.UTF-8"});
    // A reset must not end the simulation; only leaving the block does.
    ProcessState::Reset();
    EXPECT_EQ(Device::Platform(), Platform::Ios);
    // The area counts from the bottom left, so its y is the bottom inset. It is 800 - 40 = 760
    // wide and 400 - 5 - 20 = 375 high.
    EXPECT_EQ(Device::SafeArea(), (Rect{40, 20, 760, 375}));
    EXPECT_EQ(Device::Language(), "pt");

    phone.Change({.ScreenSize{400, 800}, .Insets{.Top = 40}});
    // Only the top inset is left after the change, so the area is 800 - 40 = 760 high and starts
    // at the corner.
    EXPECT_EQ(Device::SafeArea(), (Rect{0, 0, 400, 760}));
  }
  EXPECT_EQ(Device::Platform(), Platform::Linux);
  EXPECT_EQ(Window::PixelSize(), Int2(1344, 840));
}

TEST(DeviceIdentifier, IsTheMachinesElseOneKeptForItsOwnerAlone) {
  const TemporaryFolder folder;
  // Tried in order. The first is missing, and the second holds a word that is no identifier, so
  // one is made up and stored in "own".
  const std::array system{folder / "absent", folder / "machine-id"};
  files::Replace(system[1], "uninitialized\n");
  const std::string madeUp = ReadOrMakeIdentifier(system, folder / "own");
  EXPECT_EQ(madeUp.size(), 32u);
  // The same answer twice shows that it was read back, not made anew.
  EXPECT_EQ(ReadOrMakeIdentifier(system, folder / "own"), madeUp);
  EXPECT_EQ(fs::status(folder / "own").permissions(), fs::perms(0600));

  // "own" is a file, so nothing can be stored beneath it. The caller still gets an identifier, but
  // a different one.
  const std::string unsaved = ReadOrMakeIdentifier(system, folder / "own/unwritable");
  EXPECT_EQ(unsaved.size(), 32u);
  EXPECT_NE(unsaved, madeUp);

  files::Replace(system[1], "0123456789abcdef0123456789abcdef\n");
  // The machine's identifier wins over the stored one as soon as there is one, without its line
  // end.
  EXPECT_EQ(ReadOrMakeIdentifier(system, folder / "own"), "0123456789abcdef0123456789abcdef");
}

TEST(Preferences, OutlastARestartAndRecoverFromADamagedFile) {
  const TemporaryFolder folder;
  const SimulatedDevice device({.Storage = folder.Path()});
  files::Replace(Folders::Data() / "preferences.json", "[1,");
  // Caught by hand because the message must name the file that is damaged.
  try {
    Preferences::Get("asked");
    ADD_FAILURE() << "a damaged file was read as empty";
  } catch (const IoError& error) {
    EXPECT_NE(std::string(error.what()).find("preferences.json"), std::string::npos)
        << error.what();
  }

  // A Set gets past the damaged file and replaces it, after which reading works again.
  Preferences::Set("asked", 1);
  Preferences::Set("other", -7);
  EXPECT_EQ(Preferences::Get("asked"), 1);
  ProcessState::Reset();
  EXPECT_EQ(Preferences::Get("asked"), 1);
  EXPECT_EQ(Preferences::Get("other"), -7);
}

TEST(Preferences, ASetKeepsWhatAnotherInstanceWroteMeanwhile) {
  const TemporaryFolder folder;
  const SimulatedDevice device({.Storage = folder.Path()});
  Preferences::Set("asked", 1);
  Preferences::Set("other", 2);
  // Another instance changes one value and drops the other.
  files::Replace(Folders::Data() / "preferences.json", R"({"asked": 5})");
  // Has to read the file again before writing. Writing out what this process remembers would undo
  // the 5 and bring "other" back.
  Preferences::Set("third", 3);
  ProcessState::Reset();
  EXPECT_EQ(Preferences::Get("asked"), 5);
  EXPECT_EQ(Preferences::Get("other"), std::nullopt);
  EXPECT_EQ(Preferences::Get("third"), 3);
}

TEST(Preferences, AFileThatCannotBeWrittenIsAnErrorAndTheValueIsNotKept) {
  const TemporaryFolder folder;
  const SimulatedDevice device({.Storage = folder.Path()});
  // A folder in the place of the file makes both reading and writing fail.
  std::filesystem::create_directories(Folders::Data() / "preferences.json");
  EXPECT_THROW(Preferences::Get("asked"), IoError);
  EXPECT_THROW(Preferences::Set("asked", 1), IoError);
  // Still an error rather than 1, so the failed Set left nothing behind in memory.
  EXPECT_THROW(Preferences::Get("asked"), IoError);
  // The window's shape is only a convenience: it reads as none and is let go.
  EXPECT_EQ(Preferences::Window(), std::nullopt);
  EXPECT_NO_THROW(Preferences::SetWindow({WindowMode::Borderless, {1920, 1080}}));
  EXPECT_EQ(Preferences::Window(), std::nullopt);
}

TEST(Preferences, KeepTheWindowsShapeAndReadNoneThatNoWindowCouldTake) {
  const TemporaryFolder folder;
  const SimulatedDevice device({.Storage = folder.Path()});
  EXPECT_EQ(Preferences::Window(), std::nullopt);
  Preferences::SetWindow({WindowMode::Borderless, {1920, 1080}});
  ProcessState::Reset();
  EXPECT_EQ(Preferences::Window(), (WindowShape{WindowMode::Borderless, {1920, 1080}}));

  const fs::path file = Folders::Data() / "preferences.json";
  // The mode is stored as a number, and 2 is the highest that is accepted: 3 is among the damaged
  // ones below.
  files::Replace(file, R"({"windowMode": 2, "windowWidth": 1280, "windowHeight": 720})");
  ProcessState::Reset();
  EXPECT_EQ(Preferences::Window(), (WindowShape{WindowMode::Fullscreen, {1280, 720}}));

  // Each has one fault: a mode out of range on either side, a width of zero, a negative height,
  // one too large, one missing, and a mode that is not whole. Any of them discards the whole
  // shape.
  for (const char* damaged : {R"({"windowMode": 3, "windowWidth": 800, "windowHeight": 600})",
                              R"({"windowMode": -1, "windowWidth": 800, "windowHeight": 600})",
                              R"({"windowMode": 0, "windowWidth": 0, "windowHeight": 600})",
                              R"({"windowMode": 0, "windowWidth": 800, "windowHeight": -600})",
                              R"({"windowMode": 1, "windowWidth": 800, "windowHeight": 99999})",
                              R"({"windowMode": 1, "windowWidth": 800})",
                              R"({"windowMode": 1.5, "windowWidth": 800, "windowHeight": 600})"}) {
    files::Replace(file, damaged);
    // Without this the shape read before could be answered from memory.
    ProcessState::Reset();
    EXPECT_EQ(Preferences::Window(), std::nullopt) << damaged;
  }
}

}  // namespace
}  // namespace quennath::host
