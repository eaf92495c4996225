/*
 * Drives the card art overlay with a pass moved by hand and checks what the player would see. Each
 * Pass::Move sets a state and its counts and then signals, and the screen, subscribed through
 * Watch(), has answered by the time Move returns. Time passes for the screen only through
 * Advance(), so nothing here sleeps. The fixture loads the real layout and forces the low tier;
 * tests of the flying cards ask for the standard one before they make their screen.
 */
#include "menus/delivery/card_art_loading_screen.h"
#include "platform/host/window.h"
#include "platform/render/texture.h"

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/errors.h"
#include "menus/delivery/device_tier.h"
#include "platform/scene/frame.h"
#include "platform/ui/inline_style.h"
#include "platform/ui/layout_document.h"
#include "platform/ui/text_element.h"
#include "support/graphics/graphics_test.h"

namespace quennath::menus {
namespace {

/// A pass that the test moves by hand.
class Pass final : public ICardArtProgress {
 public:
  // All three values are set before the signal, so a listener never sees a new state with old
  // counts.
  void Move(CardArtPassState state, std::int32_t done, std::int32_t toFetch) {
    state_ = state;
    done_ = done;
    toFetch_ = toFetch;
    changed_.emit();
  }

  const std::optional<std::string>& Tier() const override { return tier_; }
  CardArtPassState State() const override { return state_; }
  std::int32_t FacesDone() const override { return done_; }
  std::int32_t FacesToFetch() const override { return toFetch_; }
  // The bytes stay at zero throughout, so the bar the tests expect has to follow from the faces.
  std::int64_t BytesDone() const override { return 0; }
  std::int64_t BytesToFetch() const override { return 0; }
  Signal<>& Changed() override { return changed_; }

 private:
  std::optional<std::string> tier_ = "medium";
  CardArtPassState state_ = CardArtPassState::Idle;
  std::int32_t done_ = 0;
  std::int32_t toFetch_ = 0;
  Signal<> changed_;
};

constexpr auto Fetching = CardArtPassState::FetchingManifest;
constexpr auto Downloading = CardArtPassState::Downloading;

class CardArtLoadingTest : public GraphicsTest {
 protected:
  CardArtLoadingTest() {
    const auto document = ui::LayoutDocument::Load("components/CardArtLoading.xml");
    root = ui::Make<ui::Element>();
    document->InstantiateInto(*root);
    DeviceTier::SetOverride(Tier::Low);
  }
  // The screens are locals of the test bodies and already gone here, so what they left doomed is
  // destroyed before the next test.
  ~CardArtLoadingTest() override { scene::DestroyDoomed(); }

  // Looks at the inline style alone: an element with no display set counts as shown, and a hidden
  // parent is not considered.
  static bool Shown(const ui::Ref<>& element) {
    return element->Style().Get(ui::style::Display) != std::optional(ui::Display::None);
  }
  std::optional<ui::Length> FillWidth() const {
    return root->Find("fill")->Style().Get(ui::style::Width);
  }

  // Screens are handed this root and a bare pointer to this pass; as locals of a test they go
  // before both.
  ui::Ref<> root;
  Pass pass;
};

// The state alone does not open the overlay: with 0 faces to fetch it stays closed even while
// Downloading, and the first count above zero opens it.
TEST_F(CardArtLoadingTest, OpensOnlyForAPassThatReallyDownloadsAndFollowsIt) {
  CardArtLoadingScreen screen(root, {});
  screen.Watch(&pass);
  pass.Move(Fetching, 0, 0);
  pass.Move(Downloading, 0, 0);
  EXPECT_FALSE(screen.Open());
  EXPECT_FALSE(Shown(root));

  pass.Move(Downloading, 0, 12);
  ASSERT_TRUE(screen.Open());
  EXPECT_TRUE(Shown(root));
  EXPECT_EQ(screen.Count().Text(), "0 / 12");
  EXPECT_EQ(FillWidth(), std::optional(ui::Length::Percent(0)));
  EXPECT_FALSE(Shown(screen.Failure().shared_from_this()));

  pass.Move(Downloading, 1234, 5000);
  EXPECT_EQ(screen.Count().Text(), "1,234 / 5,000");
  // 1,234 of 5,000 is 24.68 percent; the tolerance allows for floating point.
  EXPECT_NEAR(FillWidth()->Value, 24.68, 1e-3);

  pass.Move(CardArtPassState::Ready, 5000, 5000);
  EXPECT_FALSE(screen.Open());
  EXPECT_FALSE(Shown(root));
}

// Leaving closes the overlay for the rest of that pass, so further progress must not reopen it. A
// return to FetchingManifest marks a new pass and lifts this.
TEST_F(CardArtLoadingTest, ALeftDownloadStaysClosedUntilTheNextPass) {
  CardArtLoadingScreen screen(root, {});
  screen.Watch(&pass);
  pass.Move(Downloading, 2, 10);
  ASSERT_TRUE(screen.Open());
  screen.Leave().Clicked().emit();
  EXPECT_FALSE(screen.Open());
  pass.Move(Downloading, 3, 10);
  EXPECT_FALSE(screen.Open());
  pass.Move(Fetching, 0, 0);
  pass.Move(Downloading, 0, 4);
  EXPECT_TRUE(screen.Open());
}

// A failure that comes while the overlay is closed stays silent, since the player saw no download
// begin.
TEST_F(CardArtLoadingTest, AFailureIsSaidForFourSecondsOnlyWhenTheOverlayWasOpen) {
  CardArtLoadingScreen screen(root, {});
  screen.Watch(&pass);
  pass.Move(CardArtPassState::Failed, 0, 0);
  EXPECT_FALSE(screen.Open());

  pass.Move(Downloading, 1, 4);
  pass.Move(CardArtPassState::Failed, 1, 4);
  ASSERT_TRUE(screen.Open());
  EXPECT_TRUE(Shown(screen.Failure().shared_from_this()));
  EXPECT_EQ(screen.Failure().Text(),
            "The card art could not be downloaded. Your cards are drawn as they were.");
  screen.Advance(3);
  // The same failure signalled again after 3 s must not restart the four seconds: 3 + 0.9 leaves
  // it open and 0.1 more closes it.
  pass.Move(CardArtPassState::Failed, 1, 4);
  screen.Advance(0.9);
  EXPECT_TRUE(screen.Open());
  screen.Advance(0.1);
  EXPECT_FALSE(screen.Open());
  screen.Advance(1);
  EXPECT_FALSE(screen.Open());
}

TEST_F(CardArtLoadingTest, AWithheldOverlayOpensOnceReleased) {
  CardArtLoadingScreen screen(root, {});
  screen.SetWithheld(true);
  screen.Watch(&pass);
  pass.Move(Downloading, 0, 3);
  EXPECT_FALSE(screen.Open());
  // The release itself opens the overlay; no further signal from the pass is needed.
  screen.SetWithheld(false);
  EXPECT_TRUE(screen.Open());
}

TEST_F(CardArtLoadingTest, ALowTierDeviceSweepsTheBarAndOthersFlyCards) {
  {
    // The inner block ends the first screen before the second takes over the same root and pass.
    CardArtLoadingScreen screen(root, {});
    screen.Watch(&pass);
    pass.Move(Downloading, 0, 3);
    EXPECT_FALSE(screen.Scene());
    EXPECT_TRUE(Shown(root->Find("indicator")));
    EXPECT_TRUE(root->HasClass(CardArtLoadingScreen::StillClass)) << "the crest stands instead";
    const auto before = root->Find("spot")->Style().Get(ui::style::Left);
    screen.Advance(0.4);
    EXPECT_NE(root->Find("spot")->Style().Get(ui::style::Left), before);
    pass.Move(CardArtPassState::Idle, 0, 0);
  }
  DeviceTier::SetOverride(Tier::Standard);
  std::vector<wire::CatalogueEntry> printings(3);
  for (int i = 0; i < 3; ++i) printings[i].Metadata.Serial = "Q-" + std::to_string(i);
  CardArtLoadingScreen screen(root, [printings] { return printings; });
  // Set before the scene is made, so the cards are drawn into a small picture instead of one of
  // the window's size.
  screen.PictureSize = Int2(64, 36);
  screen.Watch(&pass);
  pass.Move(Fetching, 0, 0);
  pass.Move(Downloading, 0, 3);
  ASSERT_TRUE(screen.Scene());
  // Fifteen cards fly although just three printings are given.
  EXPECT_EQ(screen.Scene()->Cards().size(), 15U);
  EXPECT_FALSE(Shown(root->Find("indicator")));
  EXPECT_FALSE(root->HasClass(CardArtLoadingScreen::StillClass));
  screen.Dispose();
  EXPECT_FALSE(screen.Scene());
  EXPECT_FALSE(screen.Open());
  EXPECT_EQ(root->Find("stage")->Style().Get(ui::style::BackgroundImage), std::nullopt);
  // Disposed, it no longer follows the pass.
  pass.Move(Fetching, 0, 0);
  pass.Move(Downloading, 0, 3);
  EXPECT_FALSE(screen.Open());
}

// PictureSize is left unset here, which is what makes the picture follow the window.
TEST_F(CardArtLoadingTest, TheFlyingCardsAreDrawnAtTheScreensOwnSize) {
  DeviceTier::SetOverride(Tier::Standard);
  std::vector<wire::CatalogueEntry> printings(3);
  for (int i = 0; i < 3; ++i) printings[i].Metadata.Serial = "Q-" + std::to_string(i);
  CardArtLoadingScreen screen(root, [printings] { return printings; });
  screen.Watch(&pass);
  pass.Move(Downloading, 0, 3);
  ASSERT_TRUE(screen.Scene());
  EXPECT_EQ(screen.Scene()->Picture()->Size(), host::Window::PixelSize());
  screen.Dispose();
}

TEST_F(CardArtLoadingTest, RefusesALayoutWithoutItsParts) {
  EXPECT_THROW(CardArtLoadingScreen(nullptr, {}), ArgumentError);
  // Caught by hand because the message is checked too; it names all the needed parts, whichever is
  // missing.
  try {
    CardArtLoadingScreen screen(ui::Make<ui::Element>(), {});
    ADD_FAILURE();
  } catch (const InvalidOperationError& e) {
    EXPECT_STREQ(e.what(),
                 "components/CardArtLoading.xml names stage, fill, count, failure and leave, and "
                 "one of them is missing");
  }
}

}  // namespace
}  // namespace quennath::menus
