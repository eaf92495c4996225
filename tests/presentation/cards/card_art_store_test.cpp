/*
 * Drives the static CardArt store with real files: a small PNG is written to a temporary folder,
 * prepared into a face file and loaded, either at once or through a callback. When the texture is
 * not alive yet, a load with a callback returns what can stand in for it, and a later pump
 * delivers the face. Faces from the art folder carry holds that the tests give back with Release;
 * without holds, the texture is freed at the next pump. Built-in art, mounted from a second
 * folder, is not held. The store's settings are shared, so the fixture sets and clears them.
 */
#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/clock.h"
#include "core/errors.h"
#include "core/process_state.h"
#include "platform/host/resources.h"
#include "platform/render/device.h"
#include "platform/scene/frame.h"
#include "png_fixtures.h"
#include "presentation/cards/card_art.h"
#include "presentation/cards/face_codec.h"
#include "presentation/cards/face_file.h"
#include "support/graphics/graphics_test.h"
#include "support/temporary_folder.h"

namespace quennath::presentation {
namespace {

using testing::ElementsAre;

// An 8 by 8 picture: a red top half over a blue bottom half, opaque.
std::string Halves() {
  // A PNG row is a filter byte, 0 for none, followed by its pixels. With three bytes a pixel that
  // makes 25 bytes a row and 200 in total. The colour strings need their explicit length of 3, as
  // a plain literal would end at its first zero byte.
  std::string rows;
  for (int y = 0; y < 8; ++y) {
    rows += '\0';
    for (int x = 0; x < 8; ++x)
      rows += y < 4 ? std::string("\xff\0\0", 3) : std::string("\0\0\xff", 3);
  }
  return Png(Ihdr(8, 8, 2), rows);
}

// Points the shared store at a folder of the test's own. The tests must still give back their own
// holds, as the fixture does not count them.
class CardArtStore : public GraphicsTest {
 protected:
  CardArtStore() {
    CardArt::SetArtFolder(folder_.Path());
    CardArt::SetTier(CardArt::High);
  }
  // Settling comes first because folder_ is destroyed after this body: a read still running would
  // otherwise lose its file, or deliver into locals of a test that has ended.
  ~CardArtStore() override {
    Settle();
    CardArt::SetArtFolder(std::nullopt);
    CardArt::SetDecodeOnWorker(std::nullopt);
  }

  // The temporary stream closes at the end of its statement, so the PNG is complete on disk before
  // Prepare reads it. A failed assertion leaves this helper only; the calling test runs on.
  void PrepareArt(const std::string& name) {
    std::ofstream(folder_ / (name + ".png"), std::ios::binary) << Halves();
    ASSERT_TRUE(CardArt::Prepare(folder_.Path(), name));
  }

  // Pumps until no read is in flight.
  static void Settle() {
    // The deadline turns a read that never arrives into a failed assertion instead of a test that
    // hangs.
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (CardArt::Arriving() && std::chrono::steady_clock::now() < give_up) {
      CardArt::Pump();
      std::this_thread::yield();
    }
    // A fatal assertion needs a function returning void, so it sits here and not in the destructor
    // that calls this.
    ASSERT_FALSE(CardArt::Arriving());
  }

  TemporaryFolder folder_;
};

TEST_F(CardArtStore, LoadsAPreparedFaceWithOneHoldAndFreesItAtTheNextPump) {
  PrepareArt("Z1-high");
  const CardFace face = CardArt::Load("Art/Z1-high");
  ASSERT_TRUE(face.Texture);
  EXPECT_EQ(face.ResourceName, "Art/Z1-high");
  EXPECT_EQ(face.Texture->Size(), Int2(8, 8));
  // Halving 8 by 8 down to a single pixel gives the sizes 8, 4, 2 and 1, hence four levels.
  EXPECT_EQ(face.Texture->Options().Mips, 4);
  EXPECT_EQ(CardArt::Holders(face.Texture), 1);

  // Let go and taken again before the pump: the same texture lives on.
  CardArt::Release(face.Texture);
  // A count of 0 does not free the texture by itself. Until a pump runs, another load can take it
  // up again, which brings the count back to 1.
  EXPECT_EQ(CardArt::Holders(face.Texture), 0);
  const CardFace again = CardArt::Load("Art/Z1-high");
  EXPECT_EQ(again.Texture, face.Texture);
  CardArt::Pump();
  EXPECT_EQ(CardArt::Holders(face.Texture), 1);
  EXPECT_FALSE(face.Texture->Lost());

  // One hold is left at this point, so the second Release is one too many. The count must stop at
  // 0 and not go negative, or a later load would start with a wrong balance.
  CardArt::Release(face.Texture);
  CardArt::Release(face.Texture);
  CardArt::Pump();
  EXPECT_EQ(CardArt::Holders(face.Texture), 0);
  EXPECT_TRUE(face.Texture->Lost());
  const CardFace fresh = CardArt::Load("Art/Z1-high");
  // The test's own pointer keeps the lost texture object in memory, so the new one cannot have the
  // same address by chance.
  EXPECT_NE(fresh.Texture, face.Texture);
  CardArt::Release(fresh.Texture);
}

// Both requests are made before any pump, so they wait on the same read. Callbacks run in the
// order of the requests, and each is handed a hold of its own.
TEST_F(CardArtStore, RequestsDuringOneReadShareItAndArriveInOrderWithTheirOwnHolds) {
  PrepareArt("Z2-high");
  std::vector<std::string> heard;
  CardFace first, second, reentered;
  const CardFace now = CardArt::Load("Art/Z2-high", [&](CardFace face) {
    heard.push_back("first");
    first = face;
    // Loading again from within the callback finds the texture alive.
    reentered = CardArt::Load("Art/Z2-high", [&](CardFace) { heard.push_back("never"); });
  });
  CardArt::Load("Art/Z2-high", [&](CardFace face) {
    heard.push_back("second");
    second = face;
  });
  EXPECT_FALSE(now.Texture);
  Settle();
  EXPECT_THAT(heard, ElementsAre("first", "second"));
  ASSERT_TRUE(first.Texture);
  EXPECT_EQ(first.Texture, second.Texture);
  EXPECT_EQ(reentered.Texture, first.Texture);
  // Two deliveries and the load made inside the first callback give three holds. That inner load
  // returned the texture directly, which is why its own callback stays silent.
  EXPECT_EQ(CardArt::Holders(first.Texture), 3);
  for (int i = 0; i < 3; ++i) CardArt::Release(first.Texture);
  CardArt::Pump();
  EXPECT_TRUE(first.Texture->Lost());
}

TEST_F(CardArtStore, AFailingCallbackIsLoggedAndTheOthersStillRun) {
  AllowLoggedErrors();
  PrepareArt("Z3-high");
  bool later = false;
  CardFace kept;
  // Gives its hold back before throwing, so the count of 1 checked below belongs to the second
  // request alone.
  CardArt::Load("Art/Z3-high", [](CardFace face) {
    CardArt::Release(face.Texture);
    throw Error("the panel had gone");
  });
  CardArt::Load("Art/Z3-high", [&](CardFace face) { later = true, kept = face; });
  Settle();
  EXPECT_TRUE(later);
  EXPECT_EQ(CardArt::Holders(kept.Texture), 1);
  CardArt::Release(kept.Texture);
  // A null callback is rejected with an exception; it is not taken as a wish to load at once.
  EXPECT_THROW(CardArt::Load("Art/Z3-high", nullptr), ArgumentError);
}

TEST_F(CardArtStore, ABrokenFaceFallsBackUntilItIsRewritten) {
  PrepareArt("Z4-high");
  const auto file = folder_ / "Z4-high.face";
  // One byte less is enough for the face file to be refused.
  std::filesystem::resize_file(file, std::filesystem::file_size(file) - 1);
  EXPECT_FALSE(CardArt::Load("Art/Z4-high").Texture);
  EXPECT_FALSE(CardArt::Has("Art/Z4-high"));
  bool arrived = false;
  // A failed read ends without calling back, so a caller cannot rely on its callback to learn of
  // the failure. Settle still finishes, because the failed read no longer counts as arriving.
  CardArt::Load("Art/Z4-high", [&](CardFace) { arrived = true; });
  Settle();
  EXPECT_FALSE(arrived);

  // Preparing the same name again makes the face available without the art folder being set anew.
  PrepareArt("Z4-high");
  EXPECT_TRUE(CardArt::Has("Art/Z4-high"));
  const CardFace face = CardArt::Load("Art/Z4-high");
  EXPECT_TRUE(face.Texture);
  CardArt::Release(face.Texture);
}

// With just the high tier present, medium resolves upwards to high; once low exists too, low wins.
// Where no tier exists the asked name comes back unchanged, and an unknown tier name resolves to
// high even though low is there.
TEST_F(CardArtStore, FindsTheNearestTierThatExistsLowerFirst) {
  PrepareArt("Z5-high");
  EXPECT_EQ(CardArt::ArtResource("Z5", "medium"), "Art/Z5-high");
  PrepareArt("Z5-low");
  EXPECT_EQ(CardArt::ArtResource("Z5", "medium"), "Art/Z5-low");
  EXPECT_EQ(CardArt::ArtResource("Z6", "medium"), "Art/Z6-medium");
  EXPECT_EQ(CardArt::ArtResource("Z5", "sideways"), "Art/Z5-high");
}

TEST_F(CardArtStore, ALowerTierStandsInWhileTheAskedOneIsRead) {
  PrepareArt("Z7-low");
  PrepareArt("Z7-high");
  const CardFace low = CardArt::Load("Art/Z7-low");
  CardFace high;
  const CardFace meanwhile = CardArt::Load("Art/Z7-high", [&](CardFace face) { high = face; });
  EXPECT_EQ(meanwhile.Texture, low.Texture);
  EXPECT_EQ(CardArt::Holders(low.Texture), 2);
  Settle();
  ASSERT_TRUE(high.Texture);
  EXPECT_NE(high.Texture, low.Texture);
  for (const auto& texture : {low.Texture, low.Texture, high.Texture}) CardArt::Release(texture);
}

TEST_F(CardArtStore, EitherWayTheTextureShowsItsPicture) {
  PrepareArt("Z8-high");
  for (const bool decode : {true, false}) {
    // The undecoded path keeps the block-compressed Bc3 data, which can be tried only on a device
    // that supports the format.
    if (!decode && !render::Device::Supports(render::TextureFormat::Bc3)) continue;
    CardArt::SetDecodeOnWorker(decode);
    const CardFace face = CardArt::Load("Art/Z8-high");
    ASSERT_TRUE(face.Texture);
    EXPECT_EQ(face.Texture->Options().Format,
              decode ? render::TextureFormat::Rgba8 : render::TextureFormat::Bc3);
    const render::Image shown = face.Texture->ReadBack();
    // Rows are read back from the bottom up: y = 1 lies in the blue lower half of the picture and
    // y = 6 in the red upper half.
    EXPECT_THAT(shown.At(2, 1), IsPixel(0, 0, 255, 255, 4)) << decode;
    EXPECT_THAT(shown.At(5, 6), IsPixel(255, 0, 0, 255, 4)) << decode;
    CardArt::Release(face.Texture);
    // Frees the texture between the passes. If it lived on, the second load would return it again
    // in the first pass's format.
    CardArt::Pump();
  }
}

TEST_F(CardArtStore, ReadsBeyondTheReadAheadWaitOffThePoolSoThatItCanStop) {
  // Without a pump the first two reads keep their permits; the third must not hold a worker
  // that the end of the process would wait on for ever.
  for (const std::string name : {"Z9a-high", "Z9b-high", "Z9c-high"}) {
    PrepareArt(name);
    CardArt::Load("Art/" + name, [](CardFace) {});
  }
  // Must return although two reads still keep their permits and a third is waiting; a worker
  // blocked on the third would make the test hang here.
  ProcessState::Reset();
  EXPECT_FALSE(CardArt::Arriving());
  // A fresh store reads again.
  CardArt::SetArtFolder(folder_.Path());
  CardArt::SetTier(CardArt::High);
  CardFace arrived;
  // Asks for the face whose read had to wait before the reset, to show that nothing of that wait
  // is left over.
  CardArt::Load("Art/Z9c-high", [&](CardFace face) { arrived = face; });
  Settle();
  ASSERT_TRUE(arrived.Texture);
  CardArt::Release(arrived.Texture);
}

// Pump reports how many textures it made. Each callback moves the driven clock on by 5 ms, which
// spends the budget, so one pump may make at most one and ten faces need at least ten pumps.
TEST_F(CardArtStore, APumpStopsMakingOnceItsTimeIsSpent) {
  DrivenClock clock;
  std::vector<std::string> arrived;
  std::vector<std::shared_ptr<render::Texture>> held;
  for (int i = 0; i < 10; ++i) {
    const std::string name = "Z10" + std::string(1, char('a' + i)) + "-high";
    PrepareArt(name);
    // The name is captured by value, since the loop's string is gone by the time a pump runs the
    // callback.
    CardArt::Load("Art/" + name, [&, name](CardFace face) {
      arrived.push_back(name);
      held.push_back(face.Texture);
      // As though making this texture had taken more than the whole budget.
      clock.Advance(Seconds(0.005));
    });
  }
  // Real time bounds this loop, because the driven clock moves just when a face arrives.
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (arrived.size() < 10 && std::chrono::steady_clock::now() < give_up) {
    ASSERT_LE(CardArt::Pump(), 1);
    std::this_thread::yield();
  }
  EXPECT_EQ(arrived.size(), 10U);
  for (const auto& texture : held) CardArt::Release(texture);
}

TEST_F(CardArtStore, HiddenPlaceholderArtKeepsItsSerialOut) {
  wire::CatalogueEntry printing;
  printing.Metadata.Serial = "Z11";
  printing.Metadata.Artist = "Placeholder";
  EXPECT_FALSE(CardArt::Hides(printing));
  EXPECT_EQ(CardArt::ArtResource(printing, "low"), "Art/Z11-low");
  CardArt::SetPlaceholderArt(false);
  EXPECT_TRUE(CardArt::Hides(printing));
  // The hidden name replaces the tier as well as the art, so no tier is needed in the call.
  EXPECT_EQ(CardArt::ArtResource(printing), "Art/Z11-hidden");
  // The artist is matched with its case, so the lower-case spelling is not hidden.
  printing.Metadata.Artist = "placeholder";
  EXPECT_FALSE(CardArt::Hides(printing));
  // The fixture does not restore this setting, so a test that changes it has to put it back for
  // those that follow.
  CardArt::SetPlaceholderArt(true);
}

TEST_F(CardArtStore, BuiltInArtStandsInWithoutHoldsAndBacksTheSleeves) {
  const TemporaryFolder built;
  for (const char* path : {"Resources/Art", "Resources/Sleeves"})
    std::filesystem::create_directories(built / path);
  for (const char* file :
       {"Resources/Art/Z12-low.png", "Resources/Sleeves/gold.png", "Resources/CardBack.png"})
    std::ofstream(built / file, std::ios::binary) << Halves();
  host::Assets::Mount(built.Path());
  PrepareArt("Z12-high");

  // The built-in low tier and the prepared high tier are searched together, and the lower one wins
  // as it does within one folder.
  EXPECT_EQ(CardArt::ArtResource("Z12", "medium"), "Art/Z12-low");
  EXPECT_TRUE(CardArt::Has("Art/Z12-low"));
  EXPECT_FALSE(CardArt::Has("Art/Z12-medium"));
  CardFace high;
  const CardFace meanwhile = CardArt::Load("Art/Z12-high", [&](CardFace face) { high = face; });
  ASSERT_TRUE(meanwhile.Texture);
  EXPECT_EQ(meanwhile.Texture, CardArt::Load("Art/Z12-low").Texture);
  EXPECT_EQ(CardArt::Holders(meanwhile.Texture), 0);
  Settle();
  ASSERT_TRUE(high.Texture);
  EXPECT_NE(high.Texture, meanwhile.Texture);
  CardArt::Release(high.Texture);
  CardArt::Release(meanwhile.Texture);  // ignored: the store did not make it

  const CardFace back = CardArt::Load(CardArt::BackResource);
  EXPECT_EQ(CardArt::LoadSleeve("").Texture, back.Texture);
  EXPECT_EQ(CardArt::LoadSleeve("absent").Texture, back.Texture);
  const CardFace gold = CardArt::LoadSleeve("gold");
  EXPECT_EQ(gold.ResourceName, "Sleeves/gold");
  EXPECT_NE(gold.Texture, back.Texture);
}

// Built-in art may ship prepared: its face file is read before its PNG, without holds, and a
// broken one leaves the PNG to stand in.
TEST_F(CardArtStore, BuiltInArtReadsItsFaceFileFirstAndFallsBackToItsPicture) {
  const TemporaryFolder built;
  std::filesystem::create_directories(built / "Resources/Art");
  // The face shows the halves upside down, so that it cannot pass for the PNG beside it.
  auto flipped = FaceCodec::TryDecodePng(AsBytes(Halves()));
  ASSERT_TRUE(flipped);
  const auto row = static_cast<std::ptrdiff_t>(flipped->Width) * 4;
  // Swaps whole rows from the two ends inwards. A row is 8 * 4 = 32 bytes, so y = 0 exchanges
  // bytes 0 to 31 with bytes 224 to 255, and y = 3 exchanges the two middle rows.
  for (int y = 0; y < flipped->Height / 2; ++y)
    std::swap_ranges(flipped->Rgba.begin() + y * row, flipped->Rgba.begin() + (y + 1) * row,
                     flipped->Rgba.end() - (y + 1) * row);
  const Bytes face = WriteFaceFile(*flipped);
  const auto write = [&](const char* file, std::span<const std::uint8_t> bytes) {
    std::ofstream(built / file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
  };
  // Four cases: Z13-low has a face file alone, Z13-hidden a face file beside a differing PNG,
  // Z14-low a face file one byte short beside a good PNG, and Z15-low a short face file with
  // nothing else.
  write("Resources/Art/Z13-low.face", face);
  write("Resources/Art/Z13-hidden.face", face);
  write("Resources/Art/Z13-hidden.png", AsBytes(Halves()));
  write("Resources/Art/Z14-low.face", std::span(face).first(face.size() - 1));
  write("Resources/Art/Z14-low.png", AsBytes(Halves()));
  write("Resources/Art/Z15-low.face", std::span(face).first(face.size() - 1));
  host::Assets::Mount(built.Path());

  EXPECT_TRUE(CardArt::Has("Art/Z13-low"));
  EXPECT_EQ(CardArt::ArtResource("Z13", "high"), "Art/Z13-low");
  for (const bool decode : {true, false}) {
    if (!decode && !render::Device::Supports(render::TextureFormat::Bc3)) continue;
    CardArt::SetDecodeOnWorker(decode);
    for (const char* resource : {"Art/Z13-low", "Art/Z13-hidden"}) {
      const CardFace shown = CardArt::Load(resource);
      ASSERT_TRUE(shown.Texture) << resource;
      // The second pass expects another format from the same resource, so a built-in texture must
      // not outlive the last pointer to it, here the one in shown.
      EXPECT_EQ(shown.Texture->Options().Format,
                decode ? render::TextureFormat::Rgba8 : render::TextureFormat::Bc3);
      EXPECT_EQ(shown.Texture->Options().Mips, 4);
      EXPECT_EQ(CardArt::Holders(shown.Texture), 0);
      const render::Image picture = shown.Texture->ReadBack();
      // Red at the bottom is the reverse of the PNG, which proves that the face file was the
      // source.
      EXPECT_THAT(picture.At(2, 1), IsPixel(255, 0, 0, 255, 4)) << resource << decode;
      EXPECT_THAT(picture.At(5, 6), IsPixel(0, 0, 255, 255, 4)) << resource << decode;
      // Shared while it is shown, and a substitute without a hold.
      EXPECT_EQ(CardArt::Load(resource, [](CardFace) {}).Texture, shown.Texture);
      CardArt::Release(shown.Texture);
      CardArt::Pump();
      // Releasing built-in art does nothing, so the pump must leave the texture usable for whoever
      // still shows it.
      EXPECT_FALSE(shown.Texture->Lost());
    }
  }
  CardArt::SetDecodeOnWorker(std::nullopt);

  // A face file cut short: the picture shows, in its own orientation.
  const CardFace fallen = CardArt::Load("Art/Z14-low");
  ASSERT_TRUE(fallen.Texture);
  EXPECT_EQ(fallen.Texture->Options().Format, render::TextureFormat::Rgba8);
  EXPECT_THAT(fallen.Texture->ReadBack().At(2, 1), IsPixel(0, 0, 255, 255, 4));
  EXPECT_EQ(CardArt::Load("Art/Z14-low").Texture, fallen.Texture);
  // Broken with nothing behind it: no art at all, and none is said to exist.
  EXPECT_FALSE(CardArt::Load("Art/Z15-low").Texture);
  EXPECT_FALSE(CardArt::Has("Art/Z15-low"));
}

// No pump is called here: the scene's frame steps must drive the store, both to deliver a face
// and, after the release, to free it within a single frame.
TEST_F(CardArtStore, TheFramesAloneDeliverTheArt) {
  PrepareArt("Z9-high");
  CardFace arrived;
  CardArt::Load("Art/Z9-high", [&](CardFace face) { arrived = face; });
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!arrived.Texture && std::chrono::steady_clock::now() < give_up) {
    scene::BeginFrame();
    scene::UpdateComponents();
  }
  ASSERT_TRUE(arrived.Texture);
  CardArt::Release(arrived.Texture);
  scene::BeginFrame();
  scene::UpdateComponents();
  EXPECT_TRUE(arrived.Texture->Lost());
}

}  // namespace
}  // namespace quennath::presentation
