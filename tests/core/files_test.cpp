#include "core/files.h"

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

auto EntriesIn(const std::filesystem::path& folder) {
  return std::distance(std::filesystem::directory_iterator(folder), {});
}

TEST(Files, ReplaceMakesFoldersAndLeavesOnlyTheNewContents) {
  const TemporaryFolder folder;
  const auto file = folder / "a/b/token";
  const std::string contents = "x\0y"s + std::string(100'000, 'z');
  EXPECT_FALSE(files::ReadIfPresent(file));

  files::Replace(file, "old");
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
  EXPECT_THROW(files::ReadIfPresent(folder / "taken"), IoError);
  EXPECT_THROW(files::Read(folder / "absent"), IoError);
  EXPECT_EQ(EntriesIn(folder.Path()), 1);
}

TEST(Log, KeepsThePreviousRunBesideItsFile) {
  const TemporaryFolder folder;
  files::Replace(folder / "game.log", "the last run");
  log::AlsoWriteTo(folder / "game.log");
  log::Warning("this run {}", "{braces}");

  EXPECT_THAT(files::Read(folder / "game.log"), testing::EndsWith("warning this run {braces}\n"));
  EXPECT_EQ(files::Read(folder / "game.previous.log"), "the last run");
}

}  // namespace
}  // namespace quennath
