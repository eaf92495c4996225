/*
 * Runs the card element in a live panel, from Show through the art store and the face to the
 * cache's textures and the materials. The driven clock moves in Frame, which plays one whole
 * frame, and Settle repeats Frame until the store's background reads are in. Show with a texture
 * uses the art it is given, while Show without one asks the store, which counts its holders and
 * expects each hold back. The art folder, the spare texture sets and the count of foils drawn
 * belong to the whole process, so the fixture unsets the folder at the end and the foil counts are
 * compared as differences.
 */
#include "presentation/cards/live/live_card_element.h"

#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/clock.h"
#include "live_card_fixtures.h"
#include "platform/host/input.h"
#include "platform/profiling.h"
#include "platform/render/device.h"
#include "platform/render/texture.h"
#include "platform/ui/frame.h"
#include "platform/ui/panel.h"
#include "platform/ui/panel_renderer.h"
#include "png_fixtures.h"
#include "presentation/cards/card_art.h"
#include "presentation/cards/live/live_card_cache.h"
#include "rules/cards/card_set.h"
#include "support/graphics/graphics_test.h"
#include "support/temporary_folder.h"
#include "words/duel/narration.h"

namespace quennath::presentation {
namespace {

using wire::Finish;

// Gives the first printing of that name, by reference into the catalogue, which therefore has to
// outlive the fixture's two fields. An unknown name throws, so a test cannot go on with the wrong
// card.
const wire::CatalogueEntry& CardNamed(std::string_view name) {
  for (const wire::CatalogueEntry& entry : rules::Catalogue().Printings)
    if (entry.Name == name) return entry;
  throw std::logic_error("no card " + std::string(name));
}

// A 4 by 4 picture in one colour, opaque.
std::string Plain(char red) {
  // A PNG row starts with its filter byte, 0 for none, and colour type 2 has three bytes a pixel
  // and no alpha: 1 + 4 * 3 = 13 bytes a row, 52 in all. The zero is appended as a char, since as
  // a string literal it would add nothing.
  std::string rows;
  for (int y = 0; y < 4; ++y) {
    rows += '\0';
    for (int x = 0; x < 4; ++x) rows += std::string{red, '\x40', '\x20'};
  }
  return Png(Ihdr(4, 4, 2), rows);
}

/// A panel of two pixels to the point on a driven clock, with downloaded art in a folder.
class LiveCardElementTest : public GraphicsTest {
 protected:
  LiveCardElementTest() {
    MountLiveCardTemplates();
    CardArt::SetArtFolder(folder_.Path());
    CardArt::SetTier(CardArt::High);
    Frame();
  }
  // The order matters: the cards leave the panel, a frame lets them give up their art, and Settle
  // waits for reads still under way, all before the temporary folder is deleted. The folder
  // setting outlives the fixture, so it is unset last.
  ~LiveCardElementTest() override {
    panel.Root().Clear();
    Frame();
    Settle();
    CardArt::SetArtFolder(std::nullopt);
  }

  /// Downloaded art for the printing, so that the store reads it in the background.
  void Download(const wire::CatalogueEntry& printing, char red = '\x80',
                std::string_view tier = CardArt::Low) {
    const std::string name = CardArt::ArtName(printing.Metadata.Serial, tier);
    // The stream is a temporary and closes at the end of this statement, so Prepare finds the
    // whole file on the disk.
    std::ofstream(folder_ / (name + ".png"), std::ios::binary) << Plain(red);
    // In a helper, ASSERT_TRUE leaves just the helper; the test goes on with the failure recorded.
    ASSERT_TRUE(CardArt::Prepare(folder_.Path(), name));
  }

  // Runs a frame at once, so that the element is in the panel and laid out before a test shows
  // anything on it.
  ui::Ref<LiveCardElement> Card(const Rect& box) {
    const auto card = ui::Make<LiveCardElement>();
    card->Style().Set(ui::style::Position, ui::Position::Absolute);
    card->Style().SetRect(box);
    panel.Root().Add(card);
    Frame();
    return card;
  }

  // Input is dispatched before the panels update, and the panels update before they are drawn, so
  // an injected event counts in the same frame. The art store is pumped last, which means that art
  // arriving now is drawn by the next frame at the earliest.
  void Frame(double seconds = 0.01) {
    clock.Advance(Seconds{seconds});
    host::Input::Pump();
    ui::DispatchInput(host::Input::Events());
    ui::UpdatePanels();
    render::Device::BeginFrame();
    panel.Renderer().Draw();
    CardArt::Pump();
  }

  /// Frames until no art is being read.
  void Settle() {
    // The limit is on the real clock, because the reads run in real time while the driven clock
    // moves just as far as Frame pushes it. When time runs out this simply returns, and the test's
    // own checks decide.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    do {
      Frame();
      std::this_thread::yield();
    } while (CardArt::Arriving() && std::chrono::steady_clock::now() < giveUp);
    // Art that the last pump delivered still needs a frame to reach the cards.
    Frame();
  }

  DrivenClock clock;
  ui::Panel panel{{.Mode = ui::ScaleMode::ConstantPixels, .Scale = 2, .Clear = Color::Black()}};
  const wire::CatalogueEntry& wolf = CardNamed("Alpha Wolf");
  const wire::CatalogueEntry& phoenix = CardNamed("The Immortal Phoenix");

 private:
  TemporaryFolder folder_;
};

TEST(WholeCard, OutlinesTheRoundedCardClockwiseFromTheTopLeftCorner) {
  // Each corner has nine points: 0 to 8 at the top left, 9 to 17 at the top right, 18 to 26 at the
  // bottom right and 27 to 35 at the bottom left. The straight sides are the steps between them,
  // such as from (4, 0) to (96, 0).
  const auto outline = WholeCard::Outline({0, 0, 100, 140});
  EXPECT_FLOAT_EQ(WholeCard::Radius({0, 0, 100, 140}), 4);
  EXPECT_NEAR(outline[0].x, 0, 1e-4);
  EXPECT_NEAR(outline[0].y, 4, 1e-4);
  EXPECT_NEAR(outline[8].x, 4, 1e-4);
  EXPECT_NEAR(outline[8].y, 0, 1e-4);
  EXPECT_NEAR(outline[9].x, 96, 1e-4);
  EXPECT_NEAR(outline[17].y, 4, 1e-4);
  EXPECT_NEAR(outline[18].x, 100, 1e-4);
  EXPECT_NEAR(outline[18].y, 136, 1e-4);
  EXPECT_NEAR(outline[35].x, 0, 1e-4);
  EXPECT_NEAR(outline[35].y, 136, 1e-4);
}

TEST(WholeCard, FitsTheLargestCardIntoTheMiddleOfABox) {
  struct Case {
    Rect Box;
    Rect Fitted;
  };
  // A card is 5 wide to 7 high. In a box of 400 by 400 the height decides: the width is 400 * 5 /
  // 7 = 285.71, with 57.14 left on either side. In the box of 50 by 700 the width decides: the
  // height is 70, and the top is 20 + (700 - 70) / 2 = 335.
  for (const Case& given :
       {Case{{0, 0, 400, 400}, {57.142853F, 0, 285.714294F, 400}},
        Case{{10, 20, 50, 700}, {10, 335, 50, 70}}, Case{{0, 0, 5, 7}, {0, 0, 5, 7}}}) {
    const Rect fitted = WholeCard::Fitted(given.Box);
    EXPECT_NEAR(fitted.X, given.Fitted.X, 1e-3);
    EXPECT_NEAR(fitted.Y, given.Fitted.Y, 1e-3);
    EXPECT_NEAR(fitted.Width, given.Fitted.Width, 1e-3);
    EXPECT_NEAR(fitted.Height, given.Fitted.Height, 1e-3);
  }
}

// Gives the test a suite name of its own and adds nothing to the fixture.
class CardBack : public LiveCardElementTest {};

TEST_F(CardBack, ShowsItsPictureOnTheRoundedOutlineAndNothingWithout) {
  const auto holder = ui::Make();
  holder->Style().Set(ui::style::Position, ui::Position::Absolute);
  holder->Style().SetRect({0, 0, 100, 140});
  panel.Root().Add(holder);
  const auto back = CardBackElement::In(*holder);
  EXPECT_EQ(CardBackElement::In(*holder), back);
  EXPECT_EQ(back->Name(), "card-back");
  Frame();
  render::Image shown = render::Device::ReadWindow();
  // Takes device pixels from the top left, while the rows of the window's image count from the
  // bottom. The holder covers 200 by 280 of them, so (100, 140) is its middle.
  const auto at = [&](int x, int y) { return shown.At(x, shown.Size.y - 1 - y); };
  EXPECT_THAT(at(100, 140), IsPixel(0, 0, 0));

  back->SetPicture(render::Texture::White());
  Frame();
  shown = render::Device::ReadWindow();
  EXPECT_THAT(at(100, 140), IsPixel(255, 255, 255));
  // The rounded corner leaves the box's corner bare.
  EXPECT_THAT(at(0, 0), IsPixel(0, 0, 0));
  // The radius is 4 points, or 8 pixels, so (8, 8) is the centre the corner is rounded about and
  // lies inside the outline.
  EXPECT_THAT(at(8, 8), IsPixel(255, 255, 255));

  // Out empties the holder, and a null holder must be accepted without effect.
  CardBackElement::Out(holder.get());
  EXPECT_TRUE(holder->Children().empty());
  CardBackElement::Out(nullptr);
}

TEST_F(LiveCardElementTest, InFillsTheHolderOnceAndOutTakesEveryCardAway) {
  const auto holder = ui::Make();
  // A child that is no card shows that In puts the card before it and that Out leaves it alone.
  holder->Add(ui::Make());
  const auto card = LiveCardElement::In(*holder);
  EXPECT_EQ(card->Name(), "live-card");
  EXPECT_EQ(card->Picking(), ui::Picking::Ignore);
  EXPECT_EQ(holder->Children().front(), card);
  EXPECT_EQ(LiveCardElement::In(*holder), card);
  // A second card, added by hand, must go as well, although In would have made just one.
  holder->Add(ui::Make<LiveCardElement>());
  LiveCardElement::Out(holder.get());
  EXPECT_EQ(holder->Children().size(), 1u);
  LiveCardElement::Out(nullptr);
}

TEST_F(LiveCardElementTest, AsksItsCacheForTheCardInDevicePixels) {
  const auto card = Card({0, 0, 400, 400});
  card->Show(wolf, nullptr, Finish::NonFoil);
  Frame();
  ASSERT_NE(card->Face(), nullptr);
  // 400 points are 800 pixels. By default the card fills the box's width and may be taller than
  // the box: 800 * 7 / 5 = 1120.
  EXPECT_EQ(card->Cache().Size(), Int2(800, 1120));
  card->SetWhole(true);
  Frame();
  // As a whole card it must fit the height of 800 too: 800 * 5 / 7 = 571.4, cut to 571.
  EXPECT_EQ(card->Cache().Size(), Int2(571, 800));
}

TEST_F(LiveCardElementTest, ShowsOnlyTheArtOfTheLastPrintingAsked) {
  Download(wolf, '\x10');
  Download(phoenix, '\x70');
  const auto card = Card({0, 0, 100, 140});
  // Both calls come before any frame, so the wolf's art is still on its way when the phoenix is
  // asked for, and its answer arrives for a printing that is no longer shown.
  card->Show(wolf, Finish::NonFoil);
  card->Show(phoenix, Finish::NonFoil);
  Settle();
  ASSERT_NE(card->Art(), nullptr);
  // The tier asked for is High, but just the low tier was downloaded, so the store falls back to
  // it.
  EXPECT_EQ(card->Art()->Options().Name, CardArt::ArtName(phoenix.Metadata.Serial, CardArt::Low));
  EXPECT_EQ(CardArt::Holders(card->Art()), 1);
  EXPECT_EQ(card->Face()->Printing(), phoenix);

  // The wolf's answer was given back: a fresh load holds it alone.
  const CardFace wolfArt = CardArt::Load(CardArt::ArtResource(wolf, CardArt::Low));
  ASSERT_NE(wolfArt.Texture, nullptr);
  // Load takes a hold of its own. Had the card kept the wolf's art, this would be 2.
  EXPECT_EQ(CardArt::Holders(wolfArt.Texture), 1);
  // The hold that Load took has to be given back by hand.
  CardArt::Release(wolfArt.Texture);
}

TEST_F(LiveCardElementTest, TakesArtPreparedWhileItIsShownWhenItIsShownAgain) {
  CardArt::SetTier(CardArt::Medium);
  Download(wolf, '\x10');
  // Tall enough on screen to want the medium tier, which is not there yet.
  const auto card = Card({0, 0, 300, 420});
  // The box is 420 points high, which makes 840 pixels on screen.
  card->Show(wolf, Finish::NonFoil);
  Settle();
  ASSERT_NE(card->Art(), nullptr);
  ASSERT_EQ(card->Art()->Options().Name, CardArt::ArtName(wolf.Metadata.Serial, CardArt::Low));

  // The store is asked again only when the card is shown again or its tier moves.
  Download(wolf, '\x70', CardArt::Medium);
  // The medium picture is ready by now, yet the card keeps the low one, because nothing has made
  // it ask.
  Settle();
  EXPECT_EQ(card->Art()->Options().Name, CardArt::ArtName(wolf.Metadata.Serial, CardArt::Low));
  card->Show(wolf, Finish::NonFoil);
  Settle();
  ASSERT_NE(card->Art(), nullptr);
  EXPECT_EQ(card->Art()->Options().Name, CardArt::ArtName(wolf.Metadata.Serial, CardArt::Medium));
  // Changing tiers must give back the hold on the old picture and take one on the new.
  EXPECT_EQ(CardArt::Holders(card->Art()), 1);
}

TEST_F(LiveCardElementTest, LaysTheCardOutAgainWithinAQuarterSecondOfANewCardLanguage) {
  const auto card = Card({0, 0, 100, 140});
  card->Show(wolf, nullptr, Finish::NonFoil);
  Frame();
  ASSERT_NE(card->Face(), nullptr);
  EXPECT_EQ(card->Face()->Language(), words::GameLanguage::English);
  // Only English has every phrase that the layout says, so the German layout is laid by hand.
  words::Narration::SetCardTextLanguage(words::GameLanguage::German);
  // Composed for its effect, with the result dropped: the layout is kept for this printing and
  // language, and the card finds it there when it looks for its German face.
  LiveCardFace::Composed(wolf, words::GameLanguage::German, nullptr, HandLaid::Plain().Build());
  // Two frames of 0.125 s make exactly 0.25 s, a sum without rounding in binary.
  Frame(0.125);
  Frame(0.125);
  EXPECT_EQ(card->Face()->Language(), words::GameLanguage::German);
}

TEST_F(LiveCardElementTest, AsksForStoreArtAgainAfterLeavingThePanelButKeepsArtItWasGiven) {
  Download(wolf);
  const auto card = Card({0, 0, 100, 140});
  card->Show(wolf, Finish::NonFoil);
  Settle();
  const std::shared_ptr<render::Texture> art = card->Art();
  ASSERT_NE(art, nullptr);
  EXPECT_EQ(CardArt::Holders(art), 1);

  card->RemoveFromParent();
  Frame();
  EXPECT_EQ(card->Art(), nullptr);
  // Holders counts the holds on the store, not shared pointers: the test's own pointer to the
  // texture does not count.
  EXPECT_EQ(CardArt::Holders(art), 0);
  panel.Root().Add(card);
  Settle();
  ASSERT_NE(card->Art(), nullptr);
  EXPECT_EQ(CardArt::Holders(card->Art()), 1);
  EXPECT_EQ(card->Face()->Art(), card->Art());

  // Art handed over by the caller is not the store's to give again, so the card has to keep it
  // while it is out of the panel.
  const auto given = render::Texture::White();
  card->Show(phoenix, given, Finish::NonFoil);
  card->RemoveFromParent();
  Frame();
  panel.Root().Add(card);
  Frame();
  EXPECT_EQ(card->Art(), given);
  EXPECT_EQ(card->Face()->Art(), given);
}

TEST_F(LiveCardElementTest, GivesItsTexturesUpWhileItsScreenIsHiddenAndDrawsAgainWhenShown) {
  // A screen of many cards, every fourth a foil, left for another screen and come back to.
  const auto screen = ui::Make();
  screen->Style().Set(ui::style::Position, ui::Position::Absolute);
  screen->Style().SetRect({0, 0, 400, 400});
  panel.Root().Add(screen);
  std::vector<ui::Ref<LiveCardElement>> cards;
  // Eight cards to a row with steps of 50 by 70 points. Every foil is a phoenix, since an index
  // that divides by 4 is even.
  for (int i = 0; i < 40; ++i) {
    const auto card = ui::Make<LiveCardElement>();
    card->Style().Set(ui::style::Position, ui::Position::Absolute);
    card->Style().SetRect({static_cast<float>(i % 8 * 50), static_cast<float>(i / 8 * 70), 40, 56});
    screen->Add(card);
    card->Show(i % 2 ? wolf : phoenix, nullptr, i % 4 ? Finish::NonFoil : Finish::Foil);
    cards.push_back(card);
  }
  Frame();
  for (const auto& card : cards) ASSERT_EQ(card->Cache().Size(), Int2(80, 112));
  const render::ResidentTextures shown = render::Resident("Live card cache");
  // Four textures for each of the 40 caches, 160 in all; the foils' own textures are not counted
  // under this name.
  ASSERT_EQ(shown.Count, 40 * 4);
  const auto black = render::Texture::Black();

  screen->Style().Set(ui::style::Display, ui::Display::None);
  // Hiding goes through the parent's Display, so the cards have to notice it without being told
  // themselves.
  for (int frame = 0; frame < 3; ++frame) Frame(0.1);
  // What stays is the pool of spare sets, bounded however many cards there were.
  for (int i = 0; i < 40; ++i) {
    // The materials must fall back to black as well. A set in the pool can go to another card,
    // whose picture would otherwise turn up here.
    EXPECT_EQ(cards[i]->Cache().Size(), Int2(0));
    EXPECT_EQ(cards[i]->Material()->GetTexture("_LiveCacheArt").get(), black.get());
    if (i % 4 == 0) EXPECT_EQ(cards[i]->Material()->GetTexture("_HoloTex").get(), black.get());
  }
  EXPECT_EQ(LiveCardCache::SpareSets(), LiveCardCache::MostSpare);
  const render::ResidentTextures hidden = render::Resident("Live card cache");
  EXPECT_EQ(hidden.Count, LiveCardCache::MostSpare * 4);
  // All sets have the same size, so bytes a set agree before and after; multiplying crosswise
  // avoids a division.
  EXPECT_EQ(hidden.Bytes * 40, shown.Bytes * LiveCardCache::MostSpare);

  screen->Style().Clear(ui::style::Display);
  // One frame must be enough to draw all 40 cards again, or the screen would come back with gaps.
  Frame();
  for (int i = 0; i < 40; ++i) {
    EXPECT_EQ(cards[i]->Cache().Size(), Int2(80, 112));
    EXPECT_EQ(cards[i]->Material()->GetTexture("_LiveCacheArt").get(),
              cards[i]->Cache().Pictures()[0].get());
    if (i % 4 == 0) EXPECT_EQ(cards[i]->Material()->GetTexture("_HoloTex")->Size(), Int2(80, 112));
  }
  // The spare sets are used up before new textures are made, which brings the total back to where
  // it was.
  EXPECT_EQ(LiveCardCache::SpareSets(), 0);
  EXPECT_EQ(render::Resident("Live card cache").Count, shown.Count);
}

TEST_F(LiveCardElementTest, LaysTheFoilOfItsFinishOverTheCard) {
  const auto card = Card({0, 0, 100, 140});
  card->Show(wolf, nullptr, Finish::Foil);
  Frame();
  ASSERT_NE(card->Material(), nullptr);
  ASSERT_NE(card->FoilMaterial(), nullptr);
  EXPECT_EQ(card->Material()->GetFloat("_HoloOn"), 1);
  EXPECT_TRUE(card->FoilMaterial()->Keywords().Has("_SIGNATURE_NONE"));
  EXPECT_TRUE(card->Cache().Binds(card->FoilMaterial()));

  // The shimmer redraws the foil every 33 ms, each drawing timed under the foil's section.
  const int drawn = LiveCardElement::FoilsDrawn();
  // The section can be found because the foil has been drawn in the frame above.
  const ProfileSection* section = ProfileSection::Find("LiveCardElement.DrawFoil");
  ASSERT_NE(section, nullptr);
  const long timed = section->Entries();
  for (int frame = 0; frame < 4; ++frame) Frame(0.034);
  // Four frames of 34 ms could give four drawings. One is allowed to be missing, since the first
  // frame may fall short of the interval.
  EXPECT_GE(LiveCardElement::FoilsDrawn() - drawn, 3);
  EXPECT_EQ(section->Entries() - timed, LiveCardElement::FoilsDrawn() - drawn);
  EXPECT_EQ(card->Material()->GetTexture("_HoloTex")->Size(), card->Cache().Size());

  card->Show(wolf, nullptr, Finish::NonFoil);
  Frame();
  EXPECT_EQ(card->Material()->GetFloat("_HoloOn"), 0);
  // Starts counting after the frame that took the foil away, so that a last drawing in that frame
  // is not held against the card.
  const int still = LiveCardElement::FoilsDrawn();
  for (int frame = 0; frame < 4; ++frame) Frame(0.034);
  EXPECT_EQ(LiveCardElement::FoilsDrawn(), still);
}

TEST_F(LiveCardElementTest, HoldsItsFoilStillOnlyWhileFadedOut) {
  const auto holder = ui::Make();
  holder->Style().Set(ui::style::Position, ui::Position::Absolute);
  holder->Style().SetRect({0, 0, 100, 140});
  panel.Root().Add(holder);
  const auto card = LiveCardElement::In(*holder);
  card->Show(wolf, nullptr, Finish::Foil);
  Frame();
  // Plays frames just longer than the foil's interval and gives the number of foils drawn
  // meanwhile, by all cards together.
  const auto drawnOver = [&](int frames) {
    const int drawn = LiveCardElement::FoilsDrawn();
    for (int frame = 0; frame < frames; ++frame) Frame(0.034);
    return LiveCardElement::FoilsDrawn() - drawn;
  };
  EXPECT_GE(drawnOver(4), 3);
  // The opacity is set on the holder, not on the card, so the card has to take its parents' fading
  // into account.
  holder->Style().Set(ui::style::Opacity, 0.F);
  Frame();
  EXPECT_EQ(drawnOver(4), 0) << "a foil faded out of sight";
}

TEST_F(LiveCardElementTest, TiltsItsFoilTowardThePointer) {
  const auto card = Card({0, 0, 100, 140});
  card->Show(wolf, nullptr, Finish::Foil);
  Frame();
  // The injected event waits until the next Frame pumps the input.
  host::Input::Inject(
      host::PointerInput{.Phase = host::PointerPhase::Move, .Position = panel.ToScreen({90, 70})});
  Frame(0.04);
  const Vec4 sight = card->FoilMaterial()->GetVector("_HoloSight");
  // The middle of the card is (50, 70). The pointer at x 90 is 40 of the 50 points to the right
  // edge, which is 0.8, times 0.32 gives 0.256; at y 70 it is level with the middle, so the other
  // part is 0.
  EXPECT_NEAR(sight.x, 0.32F * 0.8F, 0.02);
  EXPECT_NEAR(sight.y, 0, 0.02);
}

TEST_F(LiveCardElementTest, TradingWithAnEmptyTileHandsOverTheFaceAndTheDrawnCache) {
  const auto shown = Card({0, 0, 100, 140});
  const auto empty = Card({120, 0, 100, 140});
  shown->Show(wolf, nullptr, Finish::Foil);
  Frame();
  const SharedFace face = shown->Face();
  // Kept as an address, to show that the same cache object changes hands and not a copy.
  LiveCardCache* drawnCache = &shown->Cache();
  const int draws = drawnCache->Draws();
  ASSERT_GE(draws, 1);

  shown->Trade(*empty);
  Frame();
  EXPECT_EQ(empty->Face(), face);
  EXPECT_EQ(&empty->Cache(), drawnCache);
  // An unchanged count means that the frame after the trade drew nothing anew: the picture came
  // along with the cache.
  EXPECT_EQ(empty->Cache().Draws(), draws);
  EXPECT_EQ(empty->Printing(), wolf);
  EXPECT_EQ(empty->Finish(), Finish::Foil);
  EXPECT_TRUE(empty->Cache().Binds(empty->Material()));
  EXPECT_EQ(shown->Face(), nullptr);
  EXPECT_EQ(shown->Printing(), std::nullopt);
  EXPECT_EQ(shown->Material()->GetFloat("_HoloOn"), 0);

  // Only the tile that took the foil shimmers now.
  empty->RemoveFromParent();
  Frame();
  // The foil's new owner is out of the panel, so any drawing from here on would come from the tile
  // that gave the foil away.
  const int drawn = LiveCardElement::FoilsDrawn();
  for (int frame = 0; frame < 4; ++frame) Frame(0.034);
  EXPECT_EQ(LiveCardElement::FoilsDrawn(), drawn);

  // A trade with itself must leave the tile as it was, which here is empty.
  shown->Trade(*shown);
  EXPECT_EQ(shown->Face(), nullptr);
}

}  // namespace
}  // namespace quennath::presentation
