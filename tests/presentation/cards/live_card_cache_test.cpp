/*
 * Pins down when a live card's cache draws its textures anew, at what size, and what becomes of
 * the textures afterwards. Most tests call Want or WantExactly with the size a card is seen at;
 * both return whether they drew, and Size, Settling and Draws tell the rest. A growing card is
 * drawn a quarter larger than asked and brought to its exact size once it stops. Released textures
 * go to a pool that all caches share, so the counts of that pool and of all draws hold only
 * because each test ends by resetting the process state.
 */
#include "presentation/cards/live/live_card_cache.h"

#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/process_state.h"
#include "live_card_fixtures.h"
#include "platform/host/application.h"
#include "platform/render/material.h"
#include "presentation/cards/card_art.h"

namespace quennath::presentation {
namespace {

using testing::ElementsAre;

/// The cache's sizing without a device: it decides and counts its draws all the same.
class LiveCardCacheTest : public testing::Test {
 protected:
  // The templates are mounted before the face is composed, and the face is shown at once, so a
  // test starts with a cache that may draw but has not yet done so.
  LiveCardCacheTest() {
    MountLiveCardTemplates();
    HandLaid laid = HandLaid::Plain();
    laid.Glyph(CardFonts::Face(CardTypeface::Text), U'A', {0.1F, 0.8F}, 0.02F, Color::Black());
    face = LiveCardFace::Composed(PrintingCalled("TST-003"), words::GameLanguage::English, nullptr,
                                  laid.Build());
    cache.Show(face);
  }
  ~LiveCardCacheTest() override { ProcessState::Reset(); }

  /// What each `Want` of a card `height` high (and 5:7) did: drew, the size after it, settling.
  std::vector<std::tuple<bool, int, bool>> Seen(std::vector<int> heights) {
    // The width is cut to a whole number: a height of 400 gives 2000 / 7 = 285.
    std::vector<std::tuple<bool, int, bool>> done;
    for (const int height : heights)
      done.emplace_back(cache.Want({height * 5 / 7, height}), cache.Size().y, cache.Settling());
    return done;
  }

  SharedFace face;
  LiveCardCache cache;
};

using Step = std::tuple<bool, int, bool>;

// Growing from 300 to 400 draws at 400 * 1.25 = 500. The next want of 400 is still waited out, and
// the one after it draws at exactly 400. Without the spare quarter, each step of a growing card
// would cost a draw.
TEST_F(LiveCardCacheTest, GrowsAheadOfAGrowingCardAndSettlesOnceItStops) {
  EXPECT_THAT(Seen({300, 400, 400, 400, 400}),
              ElementsAre(Step{true, 300, false}, Step{true, 500, true}, Step{false, 500, true},
                          Step{true, 400, false}, Step{false, 400, false}));
  EXPECT_EQ(cache.Draws(), 3);
  EXPECT_EQ(cache.Size(), Int2(285, 400));
}

TEST_F(LiveCardCacheTest, AtTheHeightItDrewAheadForItsTexturesArePastTheSlackByTheRounding) {
  // 247 x 1.25 is 308.75, and the draw ahead rounds it up to 309: kept only while the card's
  // height times the slack reaches the textures' own.
  EXPECT_THAT(Seen({246, 247, 247, 247}),
              ElementsAre(Step{true, 246, false}, Step{true, 309, true}, Step{true, 247, false},
                          Step{false, 247, false}));
  EXPECT_EQ(cache.Draws(), 3);
}

// Textures are kept while the card's height times 1.25 reaches theirs: 420 gives 525 and keeps the
// 500, but 390 gives 487.5 and draws again.
TEST_F(LiveCardCacheTest, KeepsItsTexturesForASmallShrinkAndRedrawsForALargeOne) {
  EXPECT_THAT(Seen({500, 420, 390, 390}),
              ElementsAre(Step{true, 500, false}, Step{false, 500, false}, Step{true, 390, false},
                          Step{false, 390, false}));
}

// Only growth in height is drawn ahead. Here the height stays at 390, so the cache never settles,
// and the last step draws again because 300 * 1.25 = 375 is below 390.
TEST_F(LiveCardCacheTest, ACardOnlyWiderThanItsTexturesIsDrawnAtItsFittedSize) {
  EXPECT_TRUE(cache.Want({270, 390}));
  EXPECT_EQ(cache.Size(), Int2(270, 390));
  // A sway turns the card to and fro: each widening past the textures draws at the fitted size,
  // and a narrowing keeps them.
  std::vector<bool> drew;
  for (const int width : {271, 285, 283, 270, 337}) drew.push_back(cache.Want({width, 390}));
  EXPECT_THAT(drew, ElementsAre(true, true, false, false, true));
  EXPECT_EQ(cache.Size(), Int2(337, 390));
  EXPECT_FALSE(cache.Settling());
  EXPECT_TRUE(cache.Want({200, 300}));
  EXPECT_EQ(cache.Size(), Int2(200, 300));
}

TEST_F(LiveCardCacheTest, FitsTallCardsIntoTheTallestTextureAndNeverDrawsThemAhead) {
  // The height is capped at 2048 and the width scaled along: 1000 * 2048 / 3000 = 682.7 becomes
  // 683. Neither side goes below 1, even where the width rounds to 0, as for 1 x 4097.
  EXPECT_EQ(LiveCardCache::Fit({1000, 3000}), Int2(683, 2048));
  EXPECT_EQ(LiveCardCache::Fit({0, 0}), Int2(1, 1));
  EXPECT_EQ(LiveCardCache::Fit({1, 4097}), Int2(1, 2048));
  EXPECT_EQ(LiveCardCache::Fit({3, 6144}), Int2(1, 2048));
  EXPECT_EQ(LiveCardCache::Fit({5, 4096}), Int2(2, 2048));  // 2.5 rounds to even
  // 2900 is already fitted to the tallest texture, so there is nothing to draw ahead and nothing
  // to settle. Its width is 2900 * 5 / 7 = 2071, scaled to 1463.
  EXPECT_THAT(
      Seen({1500, 2900, 2900}),
      ElementsAre(Step{true, 1500, false}, Step{true, 2048, false}, Step{false, 2048, false}));
  EXPECT_EQ(cache.Size(), Int2(1463, 2048));

  LiveCardCache tall;
  tall.Show(face);
  EXPECT_TRUE(tall.Want({1000, 3000}));
  EXPECT_EQ(tall.Size(), Int2(683, 2048));
  EXPECT_FALSE(tall.Settling());
  // Below the tallest, growth is drawn ahead, but never past it.
  EXPECT_TRUE(cache.Want({100, 140}));
  // A quarter more would be 2500, so the draw ahead stops at 2048 and the width becomes 1000 *
  // 2048 / 2000 = 1024. It still has to settle, since the card itself is only 2000 high.
  EXPECT_TRUE(cache.Want({1000, 2000}));
  EXPECT_EQ(cache.Size(), Int2(1024, 2048));
  EXPECT_TRUE(cache.Settling());
}

// A missing face and a side of zero or less are both answered with false, and no textures are
// made.
TEST_F(LiveCardCacheTest, WantsNothingWithoutAFaceOrASize) {
  LiveCardCache bare;
  EXPECT_FALSE(bare.Want({100, 140}));
  EXPECT_FALSE(bare.WantExactly({100, 140}));
  EXPECT_FALSE(cache.Want({0, 140}));
  EXPECT_FALSE(cache.Want({100, -3}));
  EXPECT_EQ(cache.Draws() + bare.Draws(), 0);
  EXPECT_EQ(cache.Pictures()[0], nullptr);
}

TEST_F(LiveCardCacheTest, WantsExactlyWhatItHasWithoutDrawing) {
  EXPECT_TRUE(cache.WantExactly({250, 350}));
  EXPECT_FALSE(cache.WantExactly({250, 350}));
  EXPECT_EQ(cache.Draws(), 1);

  // Drawn ahead, it settles at once.
  EXPECT_TRUE(cache.Want({300, 420}));
  EXPECT_TRUE(cache.Settling());
  EXPECT_TRUE(cache.WantExactly({300, 420}));
  EXPECT_FALSE(cache.Settling());
  EXPECT_EQ(cache.Size(), Int2(300, 420));
  EXPECT_EQ(LiveCardCache::AllDraws(), 3);
}

// Showing the same face or setting the same drawing again must not cost a draw; a different one
// must, even though the size stays.
TEST_F(LiveCardCacheTest, DrawsAgainForAnotherFaceOrDrawingAtTheSameSize) {
  EXPECT_TRUE(cache.Want({200, 280}));
  EXPECT_FALSE(cache.Want({200, 280}));
  cache.Show(face);
  EXPECT_FALSE(cache.Want({200, 280}));

  cache.Show(face->Over(render::Texture::White()));
  EXPECT_TRUE(cache.Want({200, 280}));
  cache.SetDrawing(LiveCardDrawing::Regions);
  EXPECT_TRUE(cache.Want({200, 280}));
  cache.SetDrawing(LiveCardDrawing::Regions);
  EXPECT_FALSE(cache.Want({200, 280}));
  EXPECT_EQ(cache.Draws(), 3);
}

TEST_F(LiveCardCacheTest, WritesItselfIntoEveryBoundMaterial) {
  const auto shown = render::Material::Create("Quennath/Live Card Front");
  const auto copy = render::Material::Create("Quennath/Live Card Front");
  cache.SetDrawing(LiveCardDrawing::Probe);
  cache.Bind(shown);
  EXPECT_TRUE(cache.Binds(shown));
  EXPECT_FALSE(cache.Binds(copy));
  EXPECT_EQ(shown->GetTexture("_LiveCacheOver"), render::Texture::Black());
  EXPECT_EQ(shown->GetVector("_LiveCacheOver_TexelSize"), Vec4(1));
  EXPECT_EQ(shown->GetVector("_LiveCounts"), Vec4(0, 0, 1, 0));
  EXPECT_EQ(shown->GetColor("_LiveBand"), Color::Black());

  cache.Bind(copy);
  // One draw reaches both materials, the one bound earlier and the one bound just now. The texel
  // size holds 1 / width, 1 / height, width and height.
  cache.Want({200, 280});
  const LiveCardCache::PictureSet pictures = cache.Pictures();
  for (const auto& material : {shown, copy}) {
    EXPECT_EQ(material->GetTexture("_LiveCacheArt"), pictures[0]);
    EXPECT_EQ(material->GetTexture("_LiveCacheOver"), pictures[1]);
    EXPECT_EQ(material->GetTexture("_LiveCacheKeep"), pictures[2]);
    EXPECT_EQ(material->GetTexture("_LiveCacheRegions"), pictures[3]);
    EXPECT_EQ(material->GetVector("_LiveCacheOver_TexelSize"), Vec4(0.005F, 1 / 280.F, 200, 280));
  }

  cache.Unbind(copy);
  // The new size makes new textures, and only the material that is still bound gets them.
  cache.WantExactly({400, 560});
  EXPECT_EQ(shown->GetTexture("_LiveCacheOver"), cache.Pictures()[1]);
  EXPECT_NE(copy->GetTexture("_LiveCacheOver"), cache.Pictures()[1]);
  EXPECT_EQ(cache.Pictures()[1]->Size(), Int2(400, 560));
  // Every level down to one texel, so that a card drawn smaller than its textures samples well.
  for (const auto& picture : cache.Pictures())
    EXPECT_EQ(picture->Options().Mips, render::MipCount({400, 560}));
}

TEST_F(LiveCardCacheTest, PicksTheArtTierForItsHeightAndTellsOfAMove) {
  int moves = 0;
  // The first step lands on the low tier without counting as a move, and 700 stays on medium. The
  // three moves are those to 800, 600 and 1400.
  cache.ArtTierMoved().connect([&] { ++moves; });
  const std::vector<std::pair<int, std::string>> steps{
      {300, "low"}, {800, "medium"}, {700, "medium"}, {600, "low"}, {1400, "high"}};
  for (const auto& [height, tier] : steps) {
    cache.WantExactly({height * 5 / 7, height});
    EXPECT_EQ(cache.ArtTier(), tier) << height;
  }
  EXPECT_EQ(moves, 3);
}

TEST_F(LiveCardCacheTest, PoolsSixteenReleasedSetsAndHandsThemToNewCaches) {
  std::vector<LiveCardCache::PictureSet> released;
  // Each set has a width of its own, 100 to 116, so a later want can match one set at most.
  for (int i = 0; i < 17; ++i) {
    LiveCardCache other;
    other.Show(face);
    other.Want({100 + i, 140});
    released.push_back(other.Pictures());
    other.Release();
    EXPECT_EQ(other.Size(), Int2(0));
    EXPECT_EQ(other.Pictures()[0], nullptr);
    EXPECT_EQ(other.Face(), face);
  }
  EXPECT_EQ(LiveCardCache::SpareSets(), 16);

  // The first set was pushed out by the seventeenth; the second is still there to be taken.
  LiveCardCache late;
  late.Show(face);
  // The set 100 wide is gone, so this draws into new textures and leaves the pool at 16. The next
  // cache finds the one 101 wide and takes it out, which leaves 15.
  late.Want({100, 140});
  EXPECT_NE(late.Pictures()[0], released[0][0]);
  EXPECT_EQ(LiveCardCache::SpareSets(), 16);
  LiveCardCache taker;
  taker.Show(face);
  taker.Want({101, 140});
  EXPECT_EQ(taker.Pictures(), released[1]);
  EXPECT_EQ(LiveCardCache::SpareSets(), 15);

  host::Application::ReportLowMemory();
  EXPECT_EQ(LiveCardCache::SpareSets(), 0);
}

// A side that is a power of two is raised until it is none: 128 becomes 129, and 1 passes 2 to
// reach 3. At 2048 it goes down to 2047, since nothing may be taller than 2048.
TEST_F(LiveCardCacheTest, KeepsEverySideOfItsTexturesOffAPowerOfTwo) {
  const std::vector<std::pair<Int2, Int2>> sizes{
      {{128, 219}, {129, 219}}, {{91, 64}, {91, 65}},         {{256, 512}, {257, 513}},
      {{1, 2}, {3, 3}},         {{1463, 2048}, {1463, 2047}}, {{200, 280}, {200, 280}}};
  for (const auto& [seen, texels] : sizes) {
    LiveCardCache other;
    other.Show(face);
    const auto shown = render::Material::Create("Quennath/Live Card Front");
    other.Bind(shown);
    EXPECT_TRUE(other.WantExactly(seen));
    // The sizing goes by the size drawn at; only the textures step off the power of two.
    EXPECT_EQ(other.Size(), seen);
    for (const auto& picture : other.Pictures()) EXPECT_EQ(picture->Size(), texels) << seen.y;
    EXPECT_EQ(shown->GetVector("_LiveCacheOver_TexelSize"),
              Vec4(1.F / texels.x, 1.F / texels.y, texels.x, texels.y));
    // The same size again must not draw. Compared with the textures' own sides, 128 against 129,
    // it would never match and would draw at every want.
    EXPECT_FALSE(other.WantExactly(seen)) << seen.y;
    EXPECT_FALSE(other.Want(seen)) << seen.y;
  }

  // A released set is found again by the size a new cache draws at.
  LiveCardCache first;
  first.Show(face);
  first.Want({128, 180});
  const LiveCardCache::PictureSet released = first.Pictures();
  first.Release();
  LiveCardCache second;
  second.Show(face);
  second.Want({128, 180});
  EXPECT_EQ(second.Pictures(), released);
}

// Release gives the textures back but keeps the face and the bound materials, so the next want
// fills them again. Dispose drops the face and the bindings too, yet the cache can be used again
// once a face is shown.
TEST_F(LiveCardCacheTest, ReleasingAndDisposingLeaveItToBeBuiltAgain) {
  const auto shown = render::Material::Create("Quennath/Live Card Front");
  cache.Bind(shown);
  cache.Want({200, 280});
  cache.Release();
  EXPECT_EQ(shown->GetTexture("_LiveCacheOver"), render::Texture::Black());
  EXPECT_TRUE(cache.Want({200, 280}));
  EXPECT_EQ(shown->GetTexture("_LiveCacheOver"), cache.Pictures()[1]);
  // The pool is empty because the want above took back the very set that Release had put there.
  EXPECT_EQ(LiveCardCache::SpareSets(), 0);

  cache.Dispose();
  EXPECT_EQ(cache.Face(), nullptr);
  EXPECT_FALSE(cache.Binds(shown));
  EXPECT_FALSE(cache.Want({200, 280}));
  EXPECT_EQ(LiveCardCache::SpareSets(), 1);
  cache.Show(face);
  EXPECT_TRUE(cache.Want({200, 280}));
  EXPECT_EQ(LiveCardCache::SpareSets(), 0);
}

}  // namespace
}  // namespace quennath::presentation
