#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>

#include <gtest/gtest.h>

#include "menus/matchmaking/duel_art.h"
#include "platform/render/image.h"
#include "platform/ui/panel.h"
#include "platform/ui/style_sheet.h"
#include "presentation/cards/card_art.h"
#include "presentation/cards/card_face.h"
#include "support/graphics/graphics_test.h"
#include "support/temporary_folder.h"

namespace quennath::menus {
namespace {

using presentation::CardArt;

std::shared_ptr<const wire::CatalogueEntry> Printing(std::string serial) {
  wire::CatalogueEntry entry;
  entry.Name = "Card " + serial;
  entry.Metadata.Serial = std::move(serial);
  return std::make_shared<const wire::CatalogueEntry>(std::move(entry));
}

/// A duel deck card 200 by 240 in a panel, over an art folder of prepared faces of the low tier,
/// the tier such a card needs.
class DuelArtLoading : public GraphicsTest {
 protected:
  DuelArtLoading() {
    CardArt::SetArtFolder(folder_.Path());
    CardArt::SetTier(CardArt::High);
    panel.Root().AddSheet(ui::StyleSheet::Parse(
        ".card { position: absolute; width: 200px; height: 240px; --cut-scrim: rgba(0, 0, 0, 0.3);"
        " --cut-fade-mid: rgba(12, 8, 6, 0.6); --cut-fade-foot: #0c0806; --cut-empty: #241b12; }",
        "card.css"));
    card->AddClass("card");
    card->Add(art);
    panel.Root().Add(card);
    panel.Update();
  }
  ~DuelArtLoading() override {
    art->RemoveFromParent();
    panel.Update();
    Settle();
    CardArt::SetArtFolder(std::nullopt);
  }

  void Prepare(const std::string& serial) {
    const std::string name = serial + "-low";
    const render::Image picture = render::Image::Filled({8, 12}, {200, 120, 40, 255});
    std::ofstream(CardArt::LocalFile(folder_.Path(), name), std::ios::binary)
        << render::EncodePng(picture);
    ASSERT_TRUE(CardArt::Prepare(folder_.Path(), name));
  }

  static void Settle() {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    do {
      CardArt::Pump();
      std::this_thread::yield();
    } while (CardArt::Arriving() && std::chrono::steady_clock::now() < giveUp);
    CardArt::Pump();
  }

  TemporaryFolder folder_;
  ui::Panel panel{{.Mode = ui::ScaleMode::ConstantPixels}};
  ui::Ref<> card = ui::Make<>();
  ui::Ref<DuelArt> art = ui::Make<DuelArt>();
};

TEST_F(DuelArtLoading, ShowsTheFeaturedCardsArtOnceItArrivesHoldingItOnce) {
  Prepare("M1");
  const auto wolf = Printing("M1");
  art->Show("deck-a", wolf);
  EXPECT_EQ(art->Card(), wolf);
  EXPECT_EQ(art->ShownTier(), "low");
  EXPECT_FALSE(art->Texture()) << "the face is still being read";
  Settle();
  ASSERT_TRUE(art->Texture());
  EXPECT_EQ(art->Texture()->Size(), Int2(8, 12));
  EXPECT_EQ(CardArt::Holders(art->Texture()), 1);

  // The art pass is bound to the texture; the picture is upright, its top at v = 1.
  const auto meshes = art->Draw(200, 240);
  ASSERT_EQ(meshes.size(), 3U);
  EXPECT_EQ(meshes[0].Texture, art->Texture());
  // 8 by 12 art covers 200 by 240 at 27 units a texel: 216 by 324, 8 over each side, and its top
  // 96 - 324 x 0.32 = -7.68 above the card's.
  EXPECT_NEAR(meshes[0].Vertices[1].Uv.x, (198.5F + 8) / 216, 1e-5F);
  EXPECT_NEAR(meshes[0].Vertices[1].Uv.y, 1 - (1.5F + 7.68F) / 324, 1e-5F);
}

TEST_F(DuelArtLoading, TheSameEntryChangesNothingAndAnotherEntryReloads) {
  Prepare("M2");
  const auto wolf = Printing("M2");
  art->Show("deck-a", wolf);
  Settle();
  const auto shown = art->Texture();
  ASSERT_TRUE(shown);
  const unsigned painted = art->PaintRevision();
  art->Show("deck-a", wolf);
  EXPECT_EQ(art->PaintRevision(), painted);

  // Equal in every field, but another entry: it is shown afresh, holding the texture still once.
  const auto copy = std::make_shared<const wire::CatalogueEntry>(*wolf);
  art->Show("deck-a", copy);
  EXPECT_GT(art->PaintRevision(), painted);
  EXPECT_EQ(art->Card(), copy);
  EXPECT_EQ(art->Texture(), shown);
  EXPECT_EQ(CardArt::Holders(shown), 1);

  // Another deck with the same entry reloads too; no card lets the art go.
  art->Show("deck-b", copy);
  EXPECT_EQ(CardArt::Holders(shown), 1);
  art->Show("deck-b", nullptr);
  EXPECT_FALSE(art->Texture());
  EXPECT_EQ(CardArt::Holders(shown), 0);
}

TEST_F(DuelArtLoading, ALateFaceIsGivenBackUnseen) {
  Prepare("M3");
  Prepare("M4");
  art->Show("deck-a", Printing("M3"));
  // A hold of our own on the same read shows who else kept the first face.
  std::shared_ptr<render::Texture> first;
  CardArt::Load("Art/M3-low", [&](presentation::CardFace face) { first = face.Texture; });
  art->Show("deck-b", Printing("M4"));
  Settle();
  ASSERT_TRUE(art->Texture());
  EXPECT_EQ(art->Card()->Metadata.Serial, "M4");
  EXPECT_EQ(CardArt::Holders(art->Texture()), 1);
  ASSERT_TRUE(first);
  EXPECT_NE(first, art->Texture());
  EXPECT_EQ(CardArt::Holders(first), 1) << "the layer gave the late face back";
  CardArt::Release(first);
}

TEST_F(DuelArtLoading, LeavingThePanelGivesTheArtBackAndComingBackLoadsItAgain) {
  Prepare("M5");
  art->Show("deck-a", Printing("M5"));
  Settle();
  const auto shown = art->Texture();
  ASSERT_TRUE(shown);
  art->RemoveFromParent();
  panel.Update();
  EXPECT_FALSE(art->Texture());
  EXPECT_EQ(art->ShownTier(), "");
  EXPECT_EQ(CardArt::Holders(shown), 0);

  card->Add(art);
  panel.Update();
  Settle();
  EXPECT_TRUE(art->Texture());
  EXPECT_EQ(art->ShownTier(), "low");
}

TEST_F(DuelArtLoading, AFaceThatArrivesAfterTheLayerIsGoneIsGivenBack) {
  Prepare("M6");
  art->Show("deck-a", Printing("M6"));
  std::shared_ptr<render::Texture> face;
  CardArt::Load("Art/M6-low", [&](presentation::CardFace arrived) { face = arrived.Texture; });
  art->RemoveFromParent();
  art.reset();
  Settle();
  ASSERT_TRUE(face);
  EXPECT_EQ(CardArt::Holders(face), 1);
  CardArt::Release(face);
  art = ui::Make<DuelArt>();
}

}  // namespace
}  // namespace quennath::menus
