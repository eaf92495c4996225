/*
 * Checks in temporary folders that files are replaced whole, that failures leave nothing behind,
 * that leftovers of an earlier run are swept, and that the log keeps the run before. Counting a
 * folder's entries is how the tests notice a stray temporary file.
 */
#include "core/files.h"

#include <chrono>
#include <iterator>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/errors.h"
#include "core/log.h"
#include "support/temporary_folder.h"

namespace quennath {
namespace {

using namespace std::string_literals;
using std::filesystem::perms;
using testing::HasSubstr;

// Counts folders as well as files, without going into them; a missing folder throws.
auto EntriesIn(const std::filesystem::path& folder) {
  return std::distance(std::filesystem::directory_iterator(folder), {});
}

TEST(Files, ReplaceMakesFoldersAndLeavesOnlyTheNewContents) {
  const TemporaryFolder folder;
  const auto file = folder / "a/b/token";
  // The suffix `s` keeps the zero byte, where a plain C string would end after "x". With the
  // 100,000 letters it shows that contents are neither cut short nor taken as text.
  const std::string contents = "x\0y"s + std::string(100'000, 'z');
  EXPECT_FALSE(files::ReadIfPresent(file));

  files::Replace(file, "old");
  // Replaces a file made with the default access, so the narrower permissions must apply to an
  // existing file too.
  files::Replace(file, contents, files::Access::OwnerOnly);
  EXPECT_EQ(files::Read(file), contents);
  EXPECT_EQ(std::filesystem::status(file).permissions(), perms::owner_read | perms::owner_write);
  EXPECT_EQ(EntriesIn(folder / "a/b"), 1);
}

TEST(Files, FailuresNameTheFileAndLeaveNothingBehind) {
  const TemporaryFolder folder;
  std::filesystem::create_directory(folder / "taken");

  EXPECT_THAT([&] { files::Replace(folder / "taken", "x"); },
              testing::ThrowsMessage<IoError>(HasSubstr("taken")));
  // A folder under that name is a failure, not an absent file.
  EXPECT_THROW(files::ReadIfPresent(folder / "taken"), IoError);
  EXPECT_THROW(files::Read(folder / "absent"), IoError);
  EXPECT_EQ(EntriesIn(folder.Path()), 1);
}

/// A run that ended in the middle of a write leaves its temporary; the next run takes away those
/// of its own name and age, and nothing else.
TEST(Files, SweepsOnlyTheTemporariesThatAnEarlierRunLeft) {
  const TemporaryFolder folder;
  const auto earlier = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
  const auto make = [&](const std::string& name, bool old) {
    // Written first and dated back afterwards, since writing sets the time anew.
    files::Replace(folder / name, "left");
    if (old) std::filesystem::last_write_time(folder / name, earlier);
  };
  make(".0123456789abcdef.tmp", true);
  make(".fedcba9876543210.tmp", true);
  make(".00000000aaaaaaaa.tmp", false);  // a write of this run, under way
  // Near misses, each old enough to go: capitals, 15 digits, no leading dot, 17 digits, a further
  // ending, and a letter beyond f.
  for (const char* other :
       {"settings.json", ".0123456789ABCDEF.tmp", ".0123456789abcde.tmp", "0123456789abcdef0.tmp",
        ".0123456789abcdefa.tmp", ".0123456789abcdef.tmp.json", ".0123456789abcdeg.tmp"})
    make(other, true);
  std::filesystem::create_directory(folder / ".1111111111111111.tmp");
  std::filesystem::last_write_time(folder / ".1111111111111111.tmp", earlier);
  make("below/.2222222222222222.tmp", true);

  EXPECT_EQ(files::SweepTemporaries(folder.Path()), 2);
  EXPECT_FALSE(std::filesystem::exists(folder / ".0123456789abcdef.tmp"));
  EXPECT_FALSE(std::filesystem::exists(folder / ".fedcba9876543210.tmp"));
  // Seven other names, the fresh temporary, the folder named like one, and "below" make 10.
  EXPECT_EQ(EntriesIn(folder.Path()), 10);
  EXPECT_TRUE(std::filesystem::exists(folder / "below/.2222222222222222.tmp"));
  EXPECT_EQ(files::SweepTemporaries(folder / "absent"), 0);
}

TEST(Log, KeepsThePreviousRunBesideItsFile) {
  const TemporaryFolder folder;
  files::Replace(folder / "game.log", "the last run");
  log::AlsoWriteTo(folder / "game.log");
  // Braces in an argument must come out as they are, not be read as a format.
  log::Warning("this run {}", "{braces}");

  EXPECT_THAT(files::Read(folder / "game.log"), testing::EndsWith("warning this run {braces}\n"));
  EXPECT_EQ(files::Read(folder / "game.previous.log"), "the last run");
}

}  // namespace
}  // namespace quennath
