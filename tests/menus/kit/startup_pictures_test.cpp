/*
 * Checks the list by which one start tells the next which pictures to decode early. Keep writes
 * the names noted by PicturePrefetch to a file in a cache folder; Ahead reads that file and has
 * the pictures decoded, ready for Take. Read stands between the two, dropping lines that cannot
 * name a resource and limiting their number.
 */
#include "menus/kit/startup_pictures.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/files.h"
#include "platform/host/resources.h"
#include "platform/render/image.h"
#include "platform/render/picture_prefetch.h"
#include "support/temporary_folder.h"

namespace quennath::menus {
namespace {

using testing::ElementsAre;

TEST(StartupPictures, ReadsOnlyLinesThatCanNameAResource) {
  const std::string longest(StartupPictures::LongestPath, 'a');
  // Dropped are the empty line, the path one character over the limit, the name with a space and
  // the one ending in a carriage return. The path of exactly the limit stays.
  const std::string text = "Menus/splash/one\n\n" + longest + "\n" + longest +
                           "a\nLive Card\nPlaymats/default\r\nArenas/the-colosseum_2.v1\n";
  EXPECT_THAT(StartupPictures::Read(text),
              ElementsAre("Menus/splash/one", longest, "Arenas/the-colosseum_2.v1"));

  std::string many;
  // Five names more than the limit: the surplus is cut off and the list is still used.
  for (std::size_t i = 0; i < StartupPictures::MostPictures + 5; ++i)
    many += "Marks/" + std::to_string(i) + "\n";
  EXPECT_EQ(StartupPictures::Read(many).size(), StartupPictures::MostPictures);
  EXPECT_THAT(StartupPictures::Read(StartupPictures::Write({"A/b", "not one", "C"})),
              ElementsAre("A/b", "C"));
}

TEST(StartupPictures, KeepsWhatThisStartLoadedForTheNextOnceAProcess) {
  const TemporaryFolder cache;
  render::PicturePrefetch::NoteDecoded("Menus/splash/one");
  render::PicturePrefetch::NoteDecoded("LiveCard/Icons");
  StartupPictures::Keep(cache.Path());
  const auto list = cache / std::string(StartupPictures::FileName);
  EXPECT_EQ(files::Read(list), "Menus/splash/one\nLiveCard/Icons\n");

  render::PicturePrefetch::NoteDecoded("Playmats/default");
  // The second call in a process leaves the file as it was, so the picture noted in between is
  // missing from it.
  StartupPictures::Keep(cache.Path());
  EXPECT_EQ(files::Read(list), "Menus/splash/one\nLiveCard/Icons\n");
}

TEST(StartupPictures, DecodesAheadWhatTheLastStartKept) {
  const TemporaryFolder folder;
  std::filesystem::create_directories(folder / "Resources/Marks");
  // The stream is a temporary, closed at the end of this statement, so the picture is complete on
  // disk before the folder is mounted.
  std::ofstream(folder / "Resources/Marks/flag.png", std::ios::binary)
      << render::EncodePng(render::Image::Filled({2, 1}, {255, 0, 0, 255}));
  host::Assets::Mount(folder.Path());
  // The second name has no file behind it and must not keep the first from being decoded.
  files::Replace(folder / std::string(StartupPictures::FileName), "Marks/flag\nMarks/gone\n");

  StartupPictures::Ahead(folder.Path());
  const auto flag = render::PicturePrefetch::Take("Marks/flag");
  ASSERT_TRUE(flag);
  EXPECT_EQ(flag->Size, Int2(2, 1));
}

TEST(StartupPictures, AListThatIsMissingOrCannotBeReadDecodesNothing) {
  const TemporaryFolder cache;
  EXPECT_NO_THROW(StartupPictures::Ahead(cache.Path()));
  // A folder where the list belongs can be neither read nor replaced.
  std::filesystem::create_directories(cache / std::string(StartupPictures::FileName));
  EXPECT_NO_THROW(StartupPictures::Ahead(cache.Path()));
  EXPECT_FALSE(render::PicturePrefetch::Take("Marks/flag"));
  render::PicturePrefetch::NoteDecoded("Marks/flag");
  // There is a name to write this time, so the call does meet the folder in its way, and must not
  // throw.
  EXPECT_NO_THROW(StartupPictures::Keep(cache.Path()));
}

}  // namespace
}  // namespace quennath::menus
