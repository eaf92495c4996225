/*
 * Checks that the cards below the top of a pile are merged into one mesh of rims, and that this
 * changes the number of draws but not the picture. Stack fills a deck and lays it out, and
 * Refresh, called directly or through a frame, then decides which cards are merged and suppresses
 * their own renderers. The zone, its batch and the cards share one scene, so a change to a card
 * shows in the batch after the next Refresh.
 */
#include "presentation/board/deck_batch.h"

#include <gtest/gtest.h>

#include "card_table.h"
#include "platform/render/device.h"
#include "platform/render/image.h"
#include "platform/scene/camera.h"
#include "platform/scene/frame.h"
#include "platform/scene/scene.h"
#include "presentation/board/card_model.h"
#include "presentation/board/card_zone.h"
#include "presentation/board/zone_layouts.h"

namespace quennath::presentation {
namespace {

/// A main deck of blanks, 6 units before the window's camera and tipped so its rims show.
class DeckBatchTest : public CardTable {
 protected:
  DeckBatchTest() : CardTable({160, 200}) {
    scene::Scenes::Add("eye").Add<scene::Camera>();
    const ZoneAddress at(wire::PlayerId::One, ZoneKind::MainDeck, 0);
    scene::Object& object = scene::Scenes::Add(at.Print());
    object.SetLocalPose({Vec3{0, 0, 6}, Rotation::Euler(-70, 0, 0)});
    object.SetLayer(6);
    deck_ = &object.Add<CardZone>();
    deck_->StandAt(at);
  }

  // Blanks of the previous pile are used up before new ones are made: going from 40 to 3 reuses
  // three and destroys the other 37. The layout comes after End, when the list of cards is final.
  void Stack(int cards) {
    CardZone::Entities givenUp;
    deck_->Begin();
    for (int card = 0; card < cards; ++card) {
      CardEntity* blank = deck_->TakeBlank();
      deck_->Place(blank ? *blank : MakeCard("blank"));
    }
    deck_->End(cards, givenUp);
    for (const auto& gone : givenUp) gone->Owner().Destroy();
    DeckStack::LayOut(deck_->Cards(), board_->CardThickness());
  }
  static int Draws() {
    // Opens a device frame first, so the figure read back belongs to this one drawing of the
    // cameras.
    render::Device::BeginFrame();
    scene::DrawCameras();
    return render::Device::Stats().Draws;
  }
  static bool SuppressedAt(const CardZone& zone, std::size_t place) {
    return zone.Cards()[place]->Owner().Get<scene::MeshRenderer>()->Suppressed;
  }
  // The fixture adds no batch itself; it expects one on the object that carries the zone.
  DeckBatch& Batch() const { return *deck_->Owner().Get<DeckBatch>(); }

  CardZone* deck_ = nullptr;
};

TEST_F(DeckBatchTest, APileOfFortyDrawsTheTopCardAndOneMeshOfRims) {
  Stack(40);
  // Each card draws its back and its rim; its front faces the table and costs no draw.
  const int unbatched = Draws();
  EXPECT_GE(unbatched, 80);
  Batch().Refresh();
  EXPECT_EQ(Batch().Merged(), 39);
  EXPECT_TRUE(SuppressedAt(*deck_, 0));
  EXPECT_TRUE(SuppressedAt(*deck_, 38));
  EXPECT_FALSE(SuppressedAt(*deck_, 39)) << "the top card draws itself";
  // Each merged card saves its back and its rim, and the shared mesh costs one draw. With 80 draws
  // before, that leaves 80 - 78 + 1 = 3.
  EXPECT_EQ(Draws(), unbatched - 39 * 2 + 1);

  // Still, it rebuilds nothing.
  const unsigned revision = Batch().Rims()->Mesh->Revision();
  Batch().Refresh();
  EXPECT_EQ(Batch().Rims()->Mesh->Revision(), revision);

  // A card faded, or lifted off its place, draws itself again; a shrunk pile merges fewer.
  deck_->Cards()[5]->Model()->Fade(0.5F);
  deck_->Cards()[6]->Owner().SetLocalPosition({1, 0, 0});
  Batch().Refresh();
  // Two of the 39 drop out, and the cards above and below them stay merged.
  EXPECT_EQ(Batch().Merged(), 37);
  EXPECT_FALSE(SuppressedAt(*deck_, 5));
  EXPECT_FALSE(SuppressedAt(*deck_, 6));
  deck_->Cards()[5]->Model()->Fade(1);
  Stack(3);
  Batch().Refresh();
  EXPECT_EQ(Batch().Merged(), 2);
  EXPECT_FALSE(SuppressedAt(*deck_, 2));
  // A lone card is the top card and there is nothing to merge, so the batch holds no mesh at all.
  Stack(1);
  Batch().Refresh();
  EXPECT_EQ(Batch().Merged(), 0);
  EXPECT_FALSE(SuppressedAt(*deck_, 0));
  EXPECT_FALSE(Batch().Rims()->Mesh);
}

TEST_F(DeckBatchTest, TheMergedPileLooksAsTheCardsDrawnOneByOne) {
  Stack(40);
  render::Device::BeginFrame();
  scene::DrawCameras();
  // Taken before any Refresh or component update, while all the cards still draw themselves.
  const render::Image alone = render::Device::ReadWindow();

  // An ordinary frame with no call to Refresh, which shows that the batch is kept up by its own
  // update.
  scene::BeginFrame();
  scene::UpdateComponents();
  ASSERT_EQ(Batch().Merged(), 39) << "a frame merges the pile by itself";
  render::Device::BeginFrame();
  scene::DrawCameras();
  const render::Image merged = render::Device::ReadWindow();

  int rimPixels = 0;
  for (int y = 0; y < alone.Size.y; ++y) {
    for (int x = 0; x < alone.Size.x; ++x) {
      const Rgba8 before = alone.At(x, y);
      EXPECT_THAT(merged.At(x, y), IsPixel(before.R, before.G, before.B, before.A, 3))
          << x << ", " << y;
      // The corner pixel stands for the background. Without this count, two empty windows would
      // pass as equal.
      if (before != alone.At(0, 0)) ++rimPixels;
    }
  }
  EXPECT_GT(rimPixels, 100) << "the pile is in sight";
}

}  // namespace
}  // namespace quennath::presentation
