/*
 * Checks how LiveCardViews turns a card's pose before a camera into a size in pixels and passes
 * that size to the card's cache. Seen is tested on its own against worked projections. The other
 * tests register renderers with Add, run Measure or emit the camera's BeforeDraw signal, and read
 * the outcome from the cache's Draws and Size. The registry is reached through static calls and
 * outlives a test, so the counts here rely on the fixture's teardown.
 */
#include "presentation/cards/live/live_card_views.h"

#include <memory>

#include <gtest/gtest.h>

#include "core/process_state.h"
#include "live_card_fixtures.h"
#include "platform/math/rotation.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/scene/camera.h"
#include "platform/scene/frame.h"
#include "platform/scene/mesh_renderer.h"
#include "platform/scene/scene.h"
#include "presentation/cards/live/live_card_cache.h"

namespace quennath::presentation {
namespace {

/// Cards 2 by 2.8 before a camera at the origin looking along +z, 60 degrees high, in a window
/// of 1344 by 840 pixels.
class LiveCardViewsTest : public testing::Test {
 protected:
  LiveCardViewsTest() {
    MountLiveCardTemplates();
    face = LiveCardFace::Composed(PrintingCalled("TST-004"), words::GameLanguage::English, nullptr,
                                  HandLaid::Plain().Build());
    for (LiveCardCache* cache : {&first, &second}) cache->Show(face);
  }
  // The caches are members and die only after this body, so they leave the registry while still
  // alive.
  ~LiveCardViewsTest() override {
    LiveCardViews::Remove(first);
    LiveCardViews::Remove(second);
    ProcessState::Reset();
  }

  // Each call puts a further object into the scene; the card counts for a cache only once a test
  // hands it to Add.
  static scene::MeshRenderer& CardAt(Vec3 position, const Rotation& turned = {}) {
    scene::Object& card = scene::Scenes::Add("card");
    card.SetLocalPose({position, turned});
    return card.Add<scene::MeshRenderer>(
        render::Mesh::Create("Card", render::MeshData::Quad({2, 2.8F})),
        render::Material::Create("Quennath/Live Card Front"));
  }

  scene::Camera& camera = scene::Scenes::Add("eye").Add<scene::Camera>();
  SharedFace face;
  LiveCardCache first;
  LiveCardCache second;
};

TEST_F(LiveCardViewsTest, MeasuresACardByItsLongerProjectedEdges) {
  const scene::MeshRenderer& facing = CardAt({0, 0, 10});
  // The cards share one quad shape, so these bounds serve all three poses. The focal length is 420
  // / tan 30° = 727.46 pixels, which at depth 10 gives 2 × 72.746 = 145.49 and 2.8 × 72.746 =
  // 203.69.
  const Bounds bounds = facing.Mesh->Bounds();
  EXPECT_EQ(LiveCardViews::Seen(camera, facing.Owner().LocalToWorld(), bounds), Int2(145, 204));

  // Tilted away: the near edge is the longer, and the sides are longer than their rise on screen.
  const scene::MeshRenderer& tilted = CardAt({0, 0, 10}, Rotation::Euler(60, 0, 0));
  // The near edge lies at depth 10 − 1.4 × sin 60° = 8.788 and spans 2 × 727.46 / 8.788 = 165.6. A
  // side rises 103.4 pixels and leans in by 17.9, which makes it 104.9 long.
  EXPECT_EQ(LiveCardViews::Seen(camera, tilted.Owner().LocalToWorld(), bounds), Int2(166, 105));

  // Turned in the picture's plane: its edges, not the box around it.
  camera.Settings.OrthographicSize = 5;
  const scene::MeshRenderer& turned = CardAt({0, 0, 10}, Rotation::Euler(0, 0, 45));
  // A half height of 5 over 420 pixels is 84 pixels per unit, so 168 by 235.2; the upright box
  // around the turned card would be about 285 each way.
  EXPECT_EQ(LiveCardViews::Seen(camera, turned.Owner().LocalToWorld(), bounds), Int2(168, 235));
}

TEST_F(LiveCardViewsTest, AsksNothingForACardReachingBehindTheCamera) {
  // One edge lies 1.4 × sin 80° = 1.38 nearer than the centre, at depth −0.88, where a perspective
  // divide gives no usable point.
  const scene::MeshRenderer& across = CardAt({0, 0, 0.5F}, Rotation::Euler(80, 0, 0));
  EXPECT_EQ(LiveCardViews::Seen(camera, across.Owner().LocalToWorld(), across.Mesh->Bounds()),
            Int2(0));
  LiveCardViews::Add(CardAt({0, 0, 0.5F}, Rotation::Euler(80, 0, 0)), first);
  LiveCardViews::Measure(camera);
  EXPECT_EQ(first.Draws(), 0);
}

TEST_F(LiveCardViewsTest, ACardJustInFrontOfTheEyeIsAskedForAtTheLargestSizeAtMost) {
  // Its corners land some 10^12 pixels out, past what a whole number holds.
  const scene::MeshRenderer& grazing = CardAt({0, 0, 1e-9F});
  EXPECT_EQ(LiveCardViews::Seen(camera, grazing.Owner().LocalToWorld(), grazing.Mesh->Bounds()),
            Int2(16384, 16384));
}

TEST_F(LiveCardViewsTest, AsksEachCacheOnceForTheLargestOfItsRenderers) {
  // 280 and 420 pixels high.
  LiveCardViews::Add(CardAt({0, 0, 7.274613F}), first);
  LiveCardViews::Add(CardAt({1, 0, 4.849742F}), first);
  // Measure is not called here: registering a renderer must be enough for the signal to reach it.
  scene::Camera::BeforeDraw().emit(camera);
  EXPECT_EQ(first.Draws(), 1);
  EXPECT_EQ(first.Size(), Int2(300, 420));
  scene::Camera::BeforeDraw().emit(camera);
  EXPECT_EQ(first.Draws(), 1);
}

TEST_F(LiveCardViewsTest, LeavesCamerasThatFilmIntoATextureOutUnlessTheirPictureIsSeen) {
  LiveCardViews::Add(CardAt({0, 0, 6}), first);
  camera.Settings.Target = render::Texture::Create({.Size = {256, 256}, .Depth = true});
  LiveCardViews::Measure(camera);
  EXPECT_EQ(first.Draws(), 0);
  camera.Settings.Seen = true;
  LiveCardViews::Measure(camera);
  EXPECT_EQ(first.Draws(), 1) << "a loading screen's picture is seen as it stands";
  camera.Settings.Seen = false;
  camera.Settings.Target = nullptr;
  // The card is about 103 pixels high in the 256-pixel picture and about 339 in the window, so
  // this is a new size and a second draw.
  LiveCardViews::Measure(camera);
  EXPECT_EQ(first.Draws(), 2);
}

TEST_F(LiveCardViewsTest, AsksNoCacheThatAnEarlierAnswerDestroyed) {
  auto doomed = std::make_unique<LiveCardCache>();
  doomed->Show(face);
  LiveCardViews::Add(CardAt({0, 0, 6}), *doomed);
  // Measured last to first: the cache of the later card is asked first, and its owner lets the
  // other go when its art tier moves.
  LiveCardViews::Add(CardAt({0, 0, 1.2F}), first);
  // The other cache is unregistered and freed while Measure is still running, so Measure must not
  // reach it through anything gathered beforehand.
  const auto gone = first.ArtTierMoved().connect([&] {
    LiveCardViews::Remove(*doomed);
    doomed.reset();
  });
  LiveCardViews::Measure(camera);
  EXPECT_EQ(first.Draws(), 1);
  EXPECT_EQ(doomed, nullptr);
}

TEST_F(LiveCardViewsTest, SkipsWhatIsNotShownAndForgetsWhatIsGone) {
  scene::MeshRenderer& hidden = CardAt({0, 0, 6});
  scene::MeshRenderer& off = CardAt({0, 0, 6});
  // Half the view's width at depth 6 is 6 × tan 30° × 1.6 = 5.5, far short of 40.
  scene::MeshRenderer& aside = CardAt({40, 0, 6});
  scene::MeshRenderer& masked = CardAt({0, 0, 6});
  hidden.Owner().SetActive(false);
  off.SetEnabled(false);
  masked.Owner().SetLayer(6);
  camera.Settings.Layers = ~scene::MaskOf(6);
  for (scene::MeshRenderer* renderer : {&hidden, &off, &aside, &masked})
    LiveCardViews::Add(*renderer, first);
  LiveCardViews::Measure(camera);
  EXPECT_EQ(first.Draws(), 0);

  // A renderer moved to another cache measures for that one alone.
  LiveCardViews::Add(masked, second);
  masked.Owner().SetLayer(0);
  EXPECT_EQ(LiveCardViews::Count(), 4);
  LiveCardViews::Measure(camera);
  EXPECT_EQ(first.Draws(), 0);
  EXPECT_EQ(second.Draws(), 1);

  aside.Owner().Destroy();
  scene::DestroyDoomed();
  LiveCardViews::Measure(camera);
  EXPECT_EQ(LiveCardViews::Count(), 3);
  LiveCardViews::Remove(first);
  // The hidden and disabled renderers go with the first cache; the masked one stays, held for the
  // second.
  EXPECT_EQ(LiveCardViews::Count(), 1);
  {
    // A cache that goes out of scope takes its renderers out of the registry without a call to
    // Remove.
    LiveCardCache passing;
    LiveCardViews::Add(CardAt({0, 0, 6}), passing);
    EXPECT_EQ(LiveCardViews::Count(), 2);
  }
  EXPECT_EQ(LiveCardViews::Count(), 1);
}

}  // namespace
}  // namespace quennath::presentation
