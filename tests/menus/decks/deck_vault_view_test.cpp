#include "menus/decks/builder/deck_vault_view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "deck_builder_fixture.h"
#include "decks/deck_guidance.h"
#include "menus/decks/builder/vault_query.h"
#include "platform/ui/panel.h"
#include "platform/ui/scheduler.h"
#include "platform/ui/scroll_view.h"
#include "rules/cards/card_set.h"
#include "support/graphics/graphics_test.h"

namespace quennath::menus {
namespace {

/// The vault's view alone, in a panel with a viewport some rows high, over the stand-in card set,
/// with every printing in the order of the catalogue, and a pointer handler that counts the tiles
/// it is given.
class DeckVaultViewTest : public GraphicsTest {
 protected:
  DeckVaultViewTest() : GraphicsTest({1344, 840}) {
    scroll->Style().Set(ui::style::Width, 300);
    scroll->Style().Set(ui::style::Height, 500);
    panel.Root().Add(scroll);
    drawing.Guidance = &guidance;
    drawing.Pictures = pictures;
    drawing.Handle = [this](ui::Element& tile, const std::string&, std::optional<DeckLane>, int,
                            wire::Finish) { ++handled[&tile]; };
  }

  /// Draws the printings whose id holds `part` (all for an empty one), in every finish.
  void DrawWith(std::string_view part) {
    VaultQuery query;
    query.Search = std::string(part);
    std::vector<wire::CatalogueEntry> listed = query.Listed(guidance);
    std::vector<decks::DeckCopy> tiles = query.Tiles(listed);
    view.Draw(std::move(listed), std::move(tiles), 3, DeckGrid::VaultTileWidth, drawing, none);
    panel.Update();
    // As the screen does whenever the viewport's size changes.
    view.Reveal(drawing, none);
  }

  /// Lets the panel lay out what a draw or a reveal changed.
  void Settle() { panel.Update(); }

  /// Every tile is named for its own printing and finish and stands in its row, three to a row,
  /// and every face shows its own tile's printing and finish.
  void ExpectEachTileInPlace() const {
    const std::vector<ui::Ref<>>& tiles = view.Tiles();
    ASSERT_EQ(tiles.size(), view.Copies().size());
    for (std::size_t at = 0; at < tiles.size(); ++at) {
      const decks::DeckCopy& copy = view.Copies()[at];
      EXPECT_EQ(tiles[at]->Name(),
                "vault-" + copy.Card + "-" + std::string(decks::DeckDocument::Word(copy.Finish)));
      const ui::Element* row = tiles[at]->Parent();
      ASSERT_NE(row, nullptr) << at;
      EXPECT_EQ(row->Name(), "vault-row-" + std::to_string(at / 3));
      EXPECT_EQ(row->IndexOf(*tiles[at]), at % 3);
      if (const TileFace& face = view.Faces()[at]) {
        const auto shown = pictures->shown.find(&face->ArtLeaf());
        ASSERT_NE(shown, pictures->shown.end()) << at;
        EXPECT_EQ(shown->second, CountedPictures::Shown(copy.Card, copy.Finish)) << at;
      }
    }
    const ui::Element& shelf = *view.Vault().Content().Children().front();
    EXPECT_EQ(shelf.Children().size(), (tiles.size() + 2) / 3);
    for (const ui::Ref<>& row : shelf.Children()) EXPECT_LE(row->Children().size(), 3u);
  }

  decks::DeckGuidance guidance{rules::Catalogue()};
  std::shared_ptr<CountedPictures> pictures = std::make_shared<CountedPictures>();
  std::map<const ui::Element*, int> handled;
  DeckVaultView::CountOf none = [](std::string_view, wire::Finish) { return 0; };
  TileDrawing drawing;
  ui::Panel panel;
  ui::Ref<ui::ScrollView> scroll = ui::Make<ui::ScrollView>();
  DeckVaultView view{scroll, nullptr};
};

TEST_F(DeckVaultViewTest, KeepsTheTileAndFaceOfAPrintingThatStaysListed) {
  DrawWith("");
  Settle();
  // A tile some rows down, which a search for its card's name moves up to the first row.
  const std::size_t far = 13;
  ASSERT_NE(view.Faces().at(far), nullptr);
  const ui::Element* tile = view.Tiles()[far].get();
  const presentation::MenuCardFace* face = view.Faces()[far].get();
  const decks::DeckCopy copy = view.Copies()[far];
  const int paints = pictures->paints;

  DrawWith(guidance.Printing(copy.Card)->Name);
  ExpectEachTileInPlace();
  std::size_t now = view.Copies().size();
  for (std::size_t at = 0; at < view.Copies().size(); ++at)
    if (view.Copies()[at].Card == copy.Card && view.Copies()[at].Finish == copy.Finish) now = at;
  ASSERT_LT(now, 3u);
  EXPECT_EQ(view.Tiles()[now].get(), tile);
  EXPECT_EQ(view.Faces()[now].get(), face);
  Settle();
  EXPECT_EQ(pictures->paints, paints) << "what the search lists was in view before";

  DrawWith("");
  Settle();
  ExpectEachTileInPlace();
  EXPECT_EQ(view.Tiles()[far].get(), tile);
  EXPECT_EQ(view.Faces()[far].get(), face);
}

TEST_F(DeckVaultViewTest, GivesEachTileItsPointerHandlingOnceHoweverOftenItIsListed) {
  DrawWith("");
  const std::size_t all = view.Tiles().size();
  for (const std::string_view part : {"dragon", "", "a", "dragon", "zzz-nothing", ""}) {
    DrawWith(part);
    ExpectEachTileInPlace();
  }
  EXPECT_EQ(handled.size(), all);
  for (const auto& [tile, times] : handled) EXPECT_EQ(times, 1) << tile->Name();
  EXPECT_EQ(view.Tiles().size(), all);
}

TEST_F(DeckVaultViewTest, MakesTheFacesOfEveryRowNearTheViewAtOnce) {
  DrawWith("");
  const RowWindow window = view.Window();
  for (std::size_t at = 0; at < view.Faces().size(); ++at)
    EXPECT_EQ(view.Faces()[at] != nullptr, window.Made(static_cast<long>(at / 3))) << at;
  ExpectEachTileInPlace();

  // Scrolling far down makes the faces there, and lets the top's go.
  scroll->SetOffset({0, scroll->Range().y});
  panel.Update();
  view.Reveal(drawing, none);
  Settle();
  EXPECT_EQ(view.Faces().front(), nullptr);
  EXPECT_NE(view.Faces().back(), nullptr);
  ExpectEachTileInPlace();
}

TEST_F(DeckVaultViewTest, KeepsItsFacesWhileItsViewportHasNoHeight) {
  DrawWith("");
  Settle();
  std::vector<const presentation::MenuCardFace*> before;
  for (const TileFace& face : view.Faces()) before.push_back(face.get());
  ASSERT_GT(std::ranges::count_if(before, [](auto* face) { return face != nullptr; }), 0);

  // Folded to nothing, as a column is while its panel lays out again.
  scroll->Style().Set(ui::style::Height, 0);
  panel.Update();
  ASSERT_FALSE(scroll->Viewport().Layout().Height > 0);
  view.Reveal(drawing, none);
  Settle();
  for (std::size_t at = 0; at < before.size(); ++at)
    EXPECT_EQ(view.Faces()[at].get(), before[at]) << at;
  // A redraw meanwhile makes no face either: what it lists waits for the viewport's size.
  DrawWith("dragon");
  Settle();
  for (const TileFace& face : view.Faces())
    if (face) EXPECT_NE(std::ranges::find(before, face.get()), before.end());

  scroll->Style().Set(ui::style::Height, 500);
  panel.Update();
  view.Reveal(drawing, none);
  Settle();
  const RowWindow window = view.Window();
  for (std::size_t at = 0; at < view.Faces().size(); ++at)
    EXPECT_EQ(view.Faces()[at] != nullptr, window.Made(static_cast<long>(at / 3))) << at;
  ExpectEachTileInPlace();
}

TEST_F(DeckVaultViewTest, MakesEveryFaceAtOnceBeforeItIsInAPanel) {
  scroll->RemoveFromParent();
  DrawWith("dragon");
  for (const TileFace& face : view.Faces()) EXPECT_NE(face, nullptr);
}

}  // namespace
}  // namespace quennath::menus
