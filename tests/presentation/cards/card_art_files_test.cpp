/*
 * Checks the conversion of card pictures into compressed face files, and the rules for naming and
 * choosing card art. A PNG is decoded, written as a 16-byte header followed by BC3 blocks for each
 * mip level, and read back through a header check that refuses malformed input. The Prepare tests
 * run that path on real files in a temporary folder and look at what is left on disk. The tier
 * tests work on settings shared by the whole process, so they must put them back afterwards.
 */
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "png_fixtures.h"
#include "presentation/cards/card_art.h"
#include "presentation/cards/face_file.h"
#include "support/temporary_folder.h"

namespace quennath::presentation {
namespace {

using testing::ElementsAre;

std::string Contents(const std::filesystem::path& file) {
  // Binary mode and stream buffer iterators keep every byte, including whitespace and line ends,
  // which text reading could change or skip.
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Put(const std::filesystem::path& file, std::string_view contents) {
  // The stream is a temporary, so the file is flushed and closed by the end of this statement and
  // can be read straight away.
  std::ofstream(file, std::ios::binary) << contents;
}

std::vector<std::string> Names(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  // A directory is listed in no particular order, so the names are sorted before they are
  // compared.
  std::sort(names.begin(), names.end());
  return names;
}

// The pixel row is a filter byte of 0 followed by red, green, blue and alpha. The length must be
// given because the text starts with a zero byte and would otherwise count as empty.
const std::string kOnePixel = Png(Ihdr(1, 1, 6), std::string("\0\x11\x22\x33\x44", 5));

// BC3 stores blocks of 4 by 4 pixels, so one pixel is enlarged to a full block. The levels 4, 2
// and 1 take one 16-byte block each, and 16 + 3 * 16 = 64 bytes.
TEST(FaceFile, APixelBecomesAFourByFourChainOfThreeLevels) {
  const auto picture = FaceCodec::TryDecodePng(AsBytes(kOnePixel));
  ASSERT_TRUE(picture);
  const Bytes file = WriteFaceFile(*picture);
  ASSERT_EQ(file.size(), 64U);
  EXPECT_THAT(std::vector(file.begin(), file.begin() + 16),
              ElementsAre('Q', 'N', 'F', '1', 4, 0, 0, 0, 4, 0, 0, 0, 3, 0, 0, 0));
  const auto header = FaceHeader::Read(file);
  ASSERT_TRUE(header);
  EXPECT_EQ(header->Levels, 3);
  const Bytes rgba = FaceCodec::FromBc3WithMips(file, 16, 4, 4);
  // BC3 keeps colour with fewer bits, so the colours may be off by a little. A uniform alpha comes
  // back exactly.
  EXPECT_NEAR(rgba[0], 0x11, 4);
  EXPECT_NEAR(rgba[1], 0x22, 4);
  EXPECT_NEAR(rgba[2], 0x33, 4);
  EXPECT_EQ(rgba[3], 0x44);
}

TEST(FaceFile, RefusesAnyFileThatBreaksTheFormat) {
  const Bytes good = WriteFaceFile(*FaceCodec::TryDecodePng(AsBytes(kOnePixel)));
  // Changes one header number in a fresh copy, so the cases cannot affect one another. Width is at
  // 4, height at 8 and the level count at 12.
  auto with = [&](std::size_t at, std::int32_t value) {
    Bytes file = good;
    WriteInt(file, at, value);
    return file;
  };
  Bytes sixtyFour(16 + FaceCodec::Bc3ChainSize(64, 64));
  std::copy(good.begin(), good.begin() + 4, sixtyFour.begin());
  WriteInt(sixtyFour, 4, 64);
  WriteInt(sixtyFour, 8, 64);
  WriteInt(sixtyFour, 12, 7);
  // Proves that this larger file is accepted with its seven levels, 64 down to 1. The copy with 4
  // levels can then fail only because of that number.
  ASSERT_TRUE(FaceHeader::Read(sixtyFour));
  Bytes fourLevels = sixtyFour;
  WriteInt(fourLevels, 12, 4);
  Bytes badMagic = good;
  badMagic[3] = '2';
  struct Case {
    const char* Name;
    Bytes File;
  };
  for (const Case& c : std::vector<Case>{
           {"empty", {}},
           {"header only", Bytes(good.begin(), good.begin() + 16)},
           {"a byte short", Bytes(good.begin(), good.end() - 1)},
           {"a byte long",
            [&] {
              Bytes b = good;
              b.push_back(0);
              return b;
            }()},
           {"other magic", badMagic},
           {"one level too few", with(12, 2)},
           {"no width", with(4, 0)},
           {"negative height", with(8, -4)},
           {"too wide", with(4, 16385)},
           {"a small file that claims the largest picture", with(4, 16384)},
           {"64 by 64 with 4 levels", fourLevels},
       })
    EXPECT_FALSE(FaceHeader::Read(c.File)) << c.Name;
}

TEST(CardArtPrepare, WritesTheFaceFileBesideThePicture) {
  TemporaryFolder folder;
  Put(folder / "A12-high.png", kOnePixel);
  ASSERT_TRUE(CardArt::Prepare(folder.Path(), "A12-high"));
  const std::string face = Contents(folder / "A12-high.face");
  EXPECT_EQ(face.size(), 64U);
  EXPECT_EQ(face.substr(0, 4), "QNF1");
  EXPECT_THAT(Names(folder.Path()), ElementsAre("A12-high.face", "A12-high.png"));

  // Preparing again replaces the file.
  Put(folder / "A12-high.png", Png(Ihdr(5, 3, 0), std::string(18, '\0')));
  ASSERT_TRUE(CardArt::Prepare(folder.Path(), "A12-high"));
  EXPECT_EQ(ReadInt(AsBytes(Contents(folder / "A12-high.face")), 4), 8);
  EXPECT_THAT(Names(folder.Path()), ElementsAre("A12-high.face", "A12-high.png"));
}

// A failed preparation also removes the earlier face file, so no face outlives its picture. The
// unreadable picture itself is left in place.
TEST(CardArtPrepare, DeletesTheOldFaceWhenThePictureIsGoneOrUnreadable) {
  TemporaryFolder folder;
  Put(folder / "A12-low.face", "old");
  EXPECT_FALSE(CardArt::Prepare(folder.Path(), "A12-low"));
  EXPECT_FALSE(std::filesystem::exists(folder / "A12-low.face"));

  Put(folder / "A12-low.face", "old");
  // A PNG opens with an 8-byte signature and a 25-byte header chunk, so 30 bytes end inside that
  // chunk.
  Put(folder / "A12-low.png", kOnePixel.substr(0, 30));
  EXPECT_FALSE(CardArt::Prepare(folder.Path(), "A12-low"));
  EXPECT_THAT(Names(folder.Path()), ElementsAre("A12-low.png"));
}

// Readable pictures lie where these names would lead, so a name that slipped through would
// overwrite a face marked "keep". Unlike other failures, a refused name must not delete the old
// face either. The file ".png" is what an empty name would find, and the final listing shows that
// no ".face" appeared beside it.
TEST(CardArtPrepare, RefusesANameThatCouldLeaveTheFolderAndTouchesNothing) {
  TemporaryFolder root;
  const auto art = root / "art";
  std::filesystem::create_directory(art);
  std::filesystem::create_directory(art / "sub");
  Put(root / "victim.png", kOnePixel);
  Put(root / "victim.face", "keep");
  Put(art / "sub" / "x.png", kOnePixel);
  Put(art / "sub" / "x.face", "keep");
  Put(art / ".png", kOnePixel);
  for (const std::string& name :
       {std::string(), std::string("../victim"), std::string(".."), std::string("sub/x"),
        std::string("sub\\x"), std::string("sub/../../victim"), std::string("x\0y", 3)}) {
    EXPECT_FALSE(CardArt::Prepare(art, name)) << name;
  }
  EXPECT_EQ(Contents(root / "victim.face"), "keep");
  EXPECT_EQ(Contents(art / "sub" / "x.face"), "keep");
  EXPECT_THAT(Names(art), ElementsAre(".png", "sub"));
}

// Dots matter only when they are the whole name, so "a..b" passes and ".." does not. A backslash
// is refused on every platform, and so is a zero byte inside the name.
TEST(CardArtNames, AreFileNamesUnlessEmptyAFolderOrHoldingASeparator) {
  for (const std::string_view name : {"a..b", "..a", "a.", "moon-high", "Ärger 2", ".hidden"})
    EXPECT_TRUE(CardArt::IsFileName(name)) << name;
  for (const std::string_view name :
       {std::string_view(), std::string_view("."), std::string_view(".."), std::string_view("a/b"),
        std::string_view("a\\b"), std::string_view("../a"), std::string_view("x\0y", 3)})
    EXPECT_FALSE(CardArt::IsFileName(name)) << name;
}

class CardArtTiers : public testing::Test {
 protected:
  // The tier is static, so without this reset a tier set by one test would carry over into the
  // next.
  ~CardArtTiers() override { CardArt::SetTier(CardArt::High); }
};

TEST_F(CardArtTiers, AnUnknownTierReadsAsHighAndAnEmptyFolderAsNone) {
  CardArt::SetTier("ultra");
  EXPECT_EQ(CardArt::Tier(), "high");
  CardArt::SetTier("low");
  EXPECT_EQ(CardArt::Tier(), "low");
  CardArt::SetArtFolder(std::filesystem::path());
  EXPECT_FALSE(CardArt::ArtFolder());
  CardArt::SetArtFolder(std::filesystem::path("/art"));
  EXPECT_EQ(CardArt::ArtFolder(), std::filesystem::path("/art"));
  // The fixture restores only the tier, so the folder has to be cleared here.
  CardArt::SetArtFolder(std::nullopt);
}

// Low covers heights up to 774 and medium up to 1032; one more moves to the next tier. The chosen
// tier is a ceiling, so "low" stays low even at 5000.
TEST_F(CardArtTiers, ChoosesTheSmallestTierThatCoversTheHeight) {
  struct Case {
    std::string_view Chosen;
    int Tall;
    std::string_view Answer;
  };
  for (const Case& c : std::vector<Case>{
           {"low", 5000, "low"},
           {"medium", 2000, "medium"},
           {"medium", 774, "low"},
           {"high", 774, "low"},
           {"high", 775, "medium"},
           {"high", 1032, "medium"},
           {"high", 1033, "high"},
       }) {
    CardArt::SetTier(c.Chosen);
    EXPECT_EQ(CardArt::TierFor(c.Tall), c.Answer) << c.Chosen << " " << c.Tall;
  }
}

// Moving down requires the smaller tier to cover the height with a quarter added, which stops a
// card near a limit from switching back and forth. From high, 825 * 1.25 = 1031.25 fits within
// 1032 and drops to medium, while 826 gives 1032.5 and stays. Moving up may skip a tier, and an
// unknown previous tier holds nothing back.
TEST_F(CardArtTiers, MovesUpAtOnceAndDownOnlyAQuarterLower) {
  struct Case {
    int Tall;
    std::string_view Was, Answer;
  };
  for (const Case& c : std::vector<Case>{
           {800, "high", "medium"},
           {825, "high", "medium"},
           {826, "high", "high"},
           {2000, "low", "high"},
           {700, "medium", "medium"},
           {619, "medium", "low"},
           {500, "other", "low"},
       })
    EXPECT_EQ(CardArt::TierFor(c.Tall, c.Was), c.Answer) << c.Tall << " " << c.Was;
}

TEST(CardArtNames, BuildsResourcesAndFiles) {
  EXPECT_EQ(CardArt::TierResource("A12", "medium"), "Art/A12-medium");
  EXPECT_EQ(CardArt::HiddenResource("A12"), "Art/A12-hidden");
  EXPECT_EQ(CardArt::SleeveResource("gold"), "Sleeves/gold");
  EXPECT_EQ(CardArt::LocalFile("/art", "A12-low"), std::filesystem::path("/art/A12-low.png"));
  EXPECT_EQ(CardArt::PreparedFile("/art", "A12-low"), std::filesystem::path("/art/A12-low.face"));
}

}  // namespace
}  // namespace quennath::presentation
