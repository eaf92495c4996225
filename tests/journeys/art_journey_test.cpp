// Better card art through the whole program against the sandbox's file store: the player chooses
// the medium tier in the settings, the download runs behind its loading screen, a face whose bytes
// were changed on the way is left out, a download cut off in the middle fails the pass, and the
// next pass brings only what is missing and records the tier.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <fmt/format.h>

#include "menu_journey.h"
#include "menus/delivery/card_art_downloader.h"
#include "platform/host/input_event.h"
#include "platform/render/image.h"

namespace quennath {
namespace {

namespace fs = std::filesystem;
using menus::CardArtDownloader;
using menus::CardArtPassState;

constexpr int kFaces = 8;

class ArtJourneys : public MenuJourney {
 protected:
  ArtJourneys() {
    art_ = store_.Path();
    fs::create_directories(store_ / "medium");
    for (int i = 0; i < kFaces; ++i) {
      const std::string png = render::EncodePng(
          render::Image::Filled({150, 210}, {static_cast<std::uint8_t>(30 * i), 90, 140, 255}));
      std::ofstream(store_ / "medium" / fmt::format("j{}-medium.png", i), std::ios::binary) << png;
    }
  }

  void Fault(const std::string& body) {
    ASSERT_LT(Send("POST", "/sandbox/faults", body).Status, 300) << body;
  }

  /// Chooses the medium tier again, which brings it, and waits for that pass to end.
  CardArtPassState ChooseMedium() {
    game.Click("Settings/control-cardArtQuality/chip-low");
    const int before = passes_;
    game.Click("Settings/control-cardArtQuality/chip-medium");
    CardArtDownloader& downloader = CardArtDownloader::ForThePlayer();
    game.WaitUntil("the medium pass to end", [&] {
      return downloader.Tier() == "medium" && (downloader.State() == CardArtPassState::Ready ||
                                               downloader.State() == CardArtPassState::Failed);
    });
    ++passes_;
    EXPECT_EQ(passes_, before + 1);
    return downloader.State();
  }

  int Prepared() const {
    int count = 0;
    for (const auto& file : fs::directory_iterator(CardArtDownloader::ForThePlayer().Folder()))
      count += file.path().extension() == ".face";
    return count;
  }

  bool Recorded() const {
    const auto versions = CardArtDownloader::ForThePlayer().CompletedVersions();
    return std::ranges::any_of(versions, [](const auto& done) { return done.first == "medium"; });
  }

  TemporaryFolder store_;
  int passes_ = 0;
};

TEST_F(ArtJourneys, AChangedOrCutFaceIsLeftOutAndTheNextPassBringsTheTierWhole) {
  SignUp("ashwalker", std::string(kPassword));
  SignIn("ashwalker");
  game.Click("Dashboard/nav-settings");
  game.WaitUntilShown("Settings/tab-strip");
  game.Click("Settings/chip-Video");
  game.WaitUntilShown("Settings/control-cardArtQuality/chip-medium");

  Fault(R"({"kind":"corrupt","path":"/art/medium/j3-medium.png","times":1})");
  EXPECT_EQ(ChooseMedium(), CardArtPassState::Failed);
  EXPECT_EQ(Prepared(), kFaces - 1);
  EXPECT_FALSE(Recorded());
  // The download showed itself over the menus and says that it failed, until the player leaves.
  EXPECT_TRUE(Says("CardArtLoading/failure",
                   "The card art could not be downloaded. Your cards are drawn as they were."));
  EXPECT_TRUE(Says("CardArtLoading/count", "8 / 8"));
  game.Click("CardArtLoading/leave");
  game.WaitUntil("the download's overlay to close",
                 [this] { return !game.IsShown("CardArtLoading/count"); });

  Fault(R"({"kind":"drop","path":"/art/medium/j3-medium.png","times":1})");
  EXPECT_EQ(ChooseMedium(), CardArtPassState::Failed);
  EXPECT_EQ(Prepared(), kFaces - 1);
  EXPECT_FALSE(Recorded());
  // The back action leaves it too.
  game.PressKey(host::Key::Escape);
  game.WaitUntil("the download's overlay to close",
                 [this] { return !game.IsShown("CardArtLoading/count"); });

  EXPECT_EQ(ChooseMedium(), CardArtPassState::Ready);
  EXPECT_EQ(CardArtDownloader::ForThePlayer().FacesToFetch(), 1);
  EXPECT_EQ(Prepared(), kFaces);
  EXPECT_TRUE(Recorded());
  EXPECT_FALSE(game.IsShown("CardArtLoading/count"));
}

}  // namespace
}  // namespace quennath
