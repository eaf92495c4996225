/*
 * Checks how files in mounted folders are found by path, with and without their extension. The
 * fixture writes a small tree and mounts it, and each test then asks the static Assets and
 * Resources for its files.
 */
#include "platform/host/resources.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/files.h"
#include "support/temporary_folder.h"

namespace quennath::host {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class AssetIndex : public testing::Test {
 protected:
  AssetIndex() {
    // Each file contains its own path, so the text read back tells which file was found. Trials
    // shares a prefix with Trial, and secret.txt lies outside Resources.
    for (const char* path :
         {"Resources/Trial/b.png", "Resources/Trial/b.svg", "Resources/Trial/a.v2.txt",
          "Resources/Trial/deep/c.json", "Resources/Trials/d.txt", "secret.txt"})
      files::Replace(folder / path, path);
    Assets::Mount(folder.Path());
  }

  TemporaryFolder folder;
};

TEST_F(AssetIndex, FindsResourcesWithoutTheirExtension) {
  // Just the last extension is dropped: a.v2.txt becomes a.v2, and a alone finds nothing.
  EXPECT_EQ(Resources::Text("Trial/a.v2"), "Resources/Trial/a.v2.txt");
  EXPECT_EQ(Resources::Find("Trial/b", ".svg")->Path, "Resources/Trial/b.svg");
  EXPECT_FALSE(Resources::Find("Trial/b", ".wav"));
  for (const char* path : {"Trial/a", "Trial", "Trial/b.png", "", "../secret", "Trial/../Trial/b"})
    EXPECT_FALSE(Resources::Find(path)) << path;
}

TEST_F(AssetIndex, ListsAFolderInOrderWithoutItsNeighbours) {
  // b appears once although b.png and b.svg both exist.
  EXPECT_THAT(Resources::List("Trial"), ElementsAre("Trial/a.v2", "Trial/b", "Trial/deep/c"));
  EXPECT_THAT(Resources::List("Absent"), IsEmpty());
}

TEST_F(AssetIndex, ALaterFolderLiesOverAnEarlierOne) {
  const TemporaryFolder later;
  files::Replace(later / "secret.txt", "newer");
  Assets::Mount(later.Path());
  EXPECT_EQ(Assets::Find("secret.txt")->Read(), "newer");
}

TEST(ShippedAssets, AreFoundFromTheProgramsOwnPlace) {
  EXPECT_FALSE(Assets::Under("shaders").empty());
}

}  // namespace
}  // namespace quennath::host
