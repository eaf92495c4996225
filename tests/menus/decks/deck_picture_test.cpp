/*
 * Checks how a deck picture is measured and how its element tree is built, without rendering any
 * picture. The layout tests work on card counts alone and pin exact pixel positions. The composing
 * tests build decks from the catalogue, hang the resulting tree under a live panel and step one
 * frame, after which sizes, styles, names and art can be read from it. The rest covers the limits
 * on height and film width, and the order in which style sheets are gathered.
 */
#include "menus/decks/deck_picture.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/errors.h"
#include "decks/deck_document.h"
#include "decks/deck_guidance.h"
#include "decks/starter_decks.h"
#include "platform/scene/scene.h"
#include "platform/ui/panel_host.h"
#include "platform/ui/style_sheet.h"
#include "platform/ui/text_element.h"
#include "presentation/cards/card_art.h"
#include "presentation/cards/live/live_card_element.h"
#include "presentation/cards/menu_card_face.h"
#include "rules/cards/card_set.h"
#include "support/driver/driver.h"

namespace quennath::menus {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// The numbers follow from the tile. Width is ten tiles of 85, nine gutters of 10 and two margins
// of 30, which is 1000. Rows start 44 below their head and repeat every 119 + 10 = 129. The last
// Main Deck row ends at 734 + 119 = 853, and the next head follows 22 lower at 875. The height is
// the bottom, 1223, plus a margin of 30.
TEST(DeckPictureLayout, LaysAFullDeckOutAtTheWidestTile) {
  const DeckPictureLayout laid = DeckPicture::Lay(40, 3, 3);
  EXPECT_EQ(laid.TileWidth, 85);
  EXPECT_EQ(laid.TileHeight(), 119);
  EXPECT_EQ(laid.Width(), 1000);
  EXPECT_EQ(laid.Height(), 1253);
  EXPECT_EQ(laid.LogoWidth, 500);
  EXPECT_EQ(laid.LogoHeight, 179);
  EXPECT_EQ(laid.LogoLeft(), 250);
  EXPECT_EQ(laid.LogoTop, 30);
  EXPECT_EQ(laid.NameTop, 233);
  EXPECT_EQ(laid.Sections[0].HeadTop, 303);
  EXPECT_THAT(laid.Sections[0].RowTops, ElementsAre(347, 476, 605, 734));
  EXPECT_EQ(laid.Sections[1].HeadTop, 875);
  EXPECT_THAT(laid.Sections[1].RowTops, ElementsAre(919));
  EXPECT_EQ(laid.Sections[2].HeadTop, 1060);
  EXPECT_THAT(laid.Sections[2].RowTops, ElementsAre(1104));
  EXPECT_EQ(laid.Bottom, 1223);
}

TEST(DeckPictureLayout, NarrowsTheTilesUntilThePictureFits) {
  struct Case {
    std::int64_t main, legends, wishes;
    std::int32_t tile, width, height;
  };
  // Fifty Main Deck cards add one row to the full deck: 1253 + 129 = 1382, still at tile 85. Sixty
  // would reach 1511, so the tile drops to 80 and the width to 800 + 90 + 60 = 950. Negative
  // counts lay out like zero.
  const Case cases[] = {
      {50, 10, 3, 85, 1000, 1382},
      {0, 0, 0, 85, 1000, 479},
      {60, 10, 3, 80, 950, 1446},
      {-4, -1, 0, 85, 1000, 479},
  };
  for (const Case& c : cases) {
    const DeckPictureLayout laid = DeckPicture::Lay(c.main, c.legends, c.wishes);
    EXPECT_EQ(laid.TileWidth, c.tile) << c.main;
    EXPECT_EQ(laid.Width(), c.width) << c.main;
    EXPECT_EQ(laid.Height(), c.height) << c.main;
  }
  // The logo stays half the picture's width, 950 / 2 = 475, and its left edge, (950 - 475) / 2 =
  // 237.5, is cut to 237.
  const DeckPictureLayout wider = DeckPicture::Lay(60, 10, 3);
  EXPECT_EQ(wider.LogoWidth, 475);
  EXPECT_EQ(wider.LogoHeight, 170);
  EXPECT_EQ(wider.LogoLeft(), 237);

  // A section without rows still keeps its head, and the next head comes 56 lower: 44 for the
  // head, less one gutter of 10, plus the gap of 22.
  const DeckPictureLayout empty = DeckPicture::Lay(0, 0, 0);
  EXPECT_EQ(empty.Sections[0].HeadTop, 303);
  EXPECT_EQ(empty.Sections[1].HeadTop, 359);
  EXPECT_EQ(empty.Sections[2].HeadTop, 415);
  for (const auto& section : empty.Sections) EXPECT_THAT(section.RowTops, IsEmpty());

  // Narrowing stops at 5, the smallest legal tile. Lay then returns a layout that is too high
  // instead of throwing, so whoever uses it has to check the height, as Compose and Film do.
  const DeckPictureLayout huge = DeckPicture::Lay(65536, 0, 0);
  EXPECT_EQ(huge.TileWidth, 5);
  EXPECT_GT(huge.Height(), DeckPicture::MostHeight);
}

// Tiles keep a ratio of 5 to 7, so a multiple of five gives a whole height: 5 gives 7 and 85 gives
// 119, while 12 would give 16.8. FloorFive cuts toward zero, which takes -7 to -5 and not to -10.
TEST(DeckPictureLayout, TakesOnlyPositiveMultiplesOfFive) {
  for (const std::int32_t tile : {12, 0, -5, 4})
    EXPECT_THAT([tile] { DeckPicture::LayAt(tile, 40, 3, 3); },
                testing::ThrowsMessage<ArgumentOutOfRangeError>(
                    HasSubstr("a tile is a positive multiple of five wide")))
        << tile;
  EXPECT_EQ(DeckPicture::LayAt(5, 1, 0, 0).TileHeight(), 7);
  EXPECT_EQ(DeckPicture::FloorFive(87), 85);
  EXPECT_EQ(DeckPicture::FloorFive(85), 85);
  EXPECT_EQ(DeckPicture::FloorFive(4), 0);
  EXPECT_EQ(DeckPicture::FloorFive(-7), -5);
}

/// A menus panel to compose pictures under, with the stand-in card set's rules.
class Composing : public testing::Test {
 protected:
  Composing() {
    game.Launch([this] { root = &scene::Scenes::Add("menus").Add<ui::PanelHost>().Root(); });
    game.Step();
  }

  // Sorts the catalogue into three pools and takes cards from the front of each. The calls to `at`
  // throw if the catalogue holds too few printings for the counts asked.
  decks::DeckDocument DeckOf(std::string name, int main, int legends, int wishes) const {
    decks::DeckDocument deck("picture", std::move(name));
    std::vector<std::string> mains, nexus, wished;
    for (const wire::CatalogueEntry& printing : guidance.Printings()) {
      if (decks::DeckGuidance::MainDeckKind(printing.Kind))
        mains.push_back(printing.Id.Value);
      else if (printing.Kind == wire::CardKind::Wish)
        wished.push_back(printing.Id.Value);
      else if (decks::DeckGuidance::NexusDeckKind(printing.Kind))
        nexus.push_back(printing.Id.Value);
    }
    // Each printing is used three times before the next: 11 cards take the first four printings as
    // 3, 3, 3 and 2.
    for (int i = 0; i < main; ++i) deck.MainDeck().Add(mains.at(i / 3));
    for (int i = 0; i < legends; ++i) deck.NexusDeck().Add(nexus.at(i));
    for (int i = 0; i < wishes; ++i) deck.NexusDeck().Add(wished.at(i));
    return deck;
  }

  std::unique_ptr<DeckPictureTree> Compose(const decks::DeckDocument& deck) {
    auto tree = DeckPicture::Compose(deck, guidance, {});
    root->Add(tree->Root());
    // Layout and resolved styles are read from the tree afterwards, and they need a frame under
    // the panel first.
    game.Step();
    return tree;
  }

  Driver game;
  const decks::DeckGuidance guidance{rules::Catalogue()};
  // Owned by the panel host in the scene; the fixture only borrows it.
  ui::Element* root = nullptr;
};

TEST_F(Composing, AnEmptyDeckHasThreeHeadsCountingNothing) {
  const auto tree = Compose(DeckOf("Nothing yet", 0, 0, 0));
  EXPECT_EQ(tree->Root()->Name(), "deck-picture");
  EXPECT_TRUE(tree->Root()->HasClass("menus"));
  EXPECT_TRUE(tree->Faces().empty());
  for (const auto& rows : tree->Rows()) EXPECT_TRUE(rows.empty());
  for (const char* head : {"main-head", "legends-head", "wishes-head"}) {
    const auto found = tree->Root()->Find(head);
    ASSERT_TRUE(found) << head;
    EXPECT_EQ(found->Find<ui::Label>("count")->Text(), "0");
  }
  EXPECT_EQ(tree->Root()->Find("main-head")->Find<ui::Label>("title")->Text(), "MAIN DECK");
  EXPECT_TRUE(
      tree->Root()->Find("legends-head")->Find("bar")->HasClass("section-head__bar--legend"));
  EXPECT_EQ(tree->Root()->Layout().Height, 479);
  EXPECT_EQ(tree->Root()->Layout().Width, 1000);
}

// Names count from zero through the whole lane, not within a row, so the eleventh card is
// `main-10`, although it is the first child of the second row.
TEST_F(Composing, ALaneOfElevenTakesTwoRowsAndTheTenthTileHasNoGutter) {
  const auto tree = Compose(DeckOf("Eleven", 11, 0, 0));
  ASSERT_EQ(tree->Rows()[0].size(), 2u);
  EXPECT_EQ(tree->Rows()[0][0]->Name(), "main-row-0");
  EXPECT_EQ(tree->Rows()[0][0]->Children().size(), 10u);
  EXPECT_EQ(tree->Rows()[0][1]->Children().size(), 1u);
  EXPECT_EQ(tree->Rows()[0][1]->Children()[0]->Name(), "main-10");
  const auto ninth = tree->Root()->Find("main-8");
  const auto tenth = tree->Root()->Find("main-9");
  EXPECT_EQ(ninth->ResolvedMargin().Right, 10);
  // Ten tiles and nine gutters fill 940, exactly the width between the margins. A gutter after the
  // tenth tile would make it 950.
  EXPECT_EQ(tenth->ResolvedMargin().Right, 0);
  EXPECT_EQ(tenth->Layout().Width, 85);
  EXPECT_EQ(tenth->Layout().Height, 119);
  EXPECT_EQ(tree->Faces().size(), 11u);
  EXPECT_EQ(tree->Root()->Find("main-head")->Find<ui::Label>("count")->Text(), "11");
}

TEST_F(Composing, ShowsTheNameLiterallyInCapitalsOnOneLine) {
  // The capital must be made from the whole character ë, which takes two bytes in UTF-8, and the
  // tags must stay visible text.
  const auto named = Compose(DeckOf("<b>Zoë</b> [i]", 0, 0, 0));
  const auto label = named->Root()->Find<ui::Label>("deck-name");
  EXPECT_EQ(label->Text(), "<B>ZOË</B> [I]");
  EXPECT_FALSE(label->Markup());
  EXPECT_EQ(label->Resolved().TextOverflow, ui::TextOverflow::Ellipsis);
  EXPECT_EQ(label->Resolved().WhiteSpace, ui::WhiteSpace::NoWrap);
  EXPECT_EQ(label->Resolved().FontSize, 38);

  decks::DeckDocument unnamed = DeckOf("", 0, 0, 0);
  EXPECT_EQ(Compose(unnamed)->Root()->Find<ui::Label>("deck-name")->Text(), "");
}

TEST_F(Composing, LoadsEachArtOnceAndLetsItGoOnce) {
  // Four cards are three copies of one printing and one of the next, so four faces share two
  // textures.
  auto tree = Compose(DeckOf("Triplets", 4, 0, 0));
  ASSERT_EQ(tree->Faces().size(), 4u);
  ASSERT_EQ(tree->Art().size(), 2u);
  const std::shared_ptr<render::Texture> first = tree->Art()[0];
  for (int tile = 0; tile < 3; ++tile) {
    ASSERT_NE(tree->Faces()[tile]->Live(), nullptr);
    EXPECT_EQ(tree->Faces()[tile]->Live()->Art(), first) << tile;
  }
  EXPECT_EQ(tree->Faces()[3]->Live()->Art(), tree->Art()[1]);

  tree->Dispose();
  EXPECT_TRUE(tree->Disposed());
  EXPECT_EQ(tree->Root()->Parent(), nullptr);
  EXPECT_TRUE(tree->Art().empty());
  // A second disposal must do nothing. Root can still be called after the first, though it is
  // detached from its parent.
  tree->Dispose();
  EXPECT_FALSE(tree->Drawn());
}

TEST_F(Composing, AnUnknownCardLeavesAnEmptyTileAndNothingIsPickable) {
  decks::DeckDocument deck = DeckOf("Strays", 1, 0, 0);
  // An id the catalogue does not know still takes up a tile, so it counts toward the layout like
  // any other card.
  deck.MainDeck().Add("no-such-card");
  const auto tree = Compose(deck);
  ASSERT_EQ(tree->Faces().size(), 2u);
  EXPECT_TRUE(tree->Faces()[0]->Printed());
  EXPECT_FALSE(tree->Faces()[1]->Printed());
  EXPECT_TRUE(tree->Faces()[1]->ArtLeaf().HasClass(presentation::MenuCardFace::EmptyClass));
  for (const auto& element : tree->Root()->FindAll()) {
    EXPECT_EQ(element->Picking(), ui::Picking::Ignore) << element->Name();
    EXPECT_FALSE(element->IsFocusable()) << element->Name();
  }
}

TEST_F(Composing, RefusesAPictureNoDeviceCouldHoldBeforeMakingATile) {
  decks::DeckDocument deck("huge", "Huge");
  for (int i = 0; i < 5000; ++i) deck.MainDeck().Add("no-such-card");
  EXPECT_THAT([&] { DeckPicture::Compose(deck, guidance, {}); },
              testing::ThrowsMessage<ArgumentError>(HasSubstr("at most 2048 high")));
  EXPECT_THROW(DeckPicture::Film(DeckPicture::Lay(5000, 0, 0)), ArgumentError);
}

TEST_F(Composing, GathersTheSheetsOfAnElementAndItsAncestorsOnce) {
  const auto theme = ui::StyleSheet::Load("styles/theme.css");
  const auto shared = ui::StyleSheet::Load("styles/shared.css");
  const auto faces = ui::StyleSheet::Load("styles/card_faces.css");
  ASSERT_TRUE(theme && shared && faces);
  auto outer = ui::Make();
  auto inner = ui::Make();
  outer->AddSheet(theme);
  outer->AddSheet(shared);
  inner->AddSheet(faces);
  inner->AddSheet(theme);
  outer->Add(inner);
  // The outermost ancestor's sheets come first. The theme hangs on both elements but is listed
  // once, at its first place.
  EXPECT_THAT(DeckPicture::StylesOf(inner.get()), ElementsAre(theme, shared, faces));
  EXPECT_THAT(DeckPicture::StylesOf(nullptr), IsEmpty());

  const auto tree =
      DeckPicture::Compose(DeckOf("Styled", 0, 0, 0), guidance, DeckPicture::StylesOf(inner.get()));
  const auto sheets = tree->Root()->Sheets();
  ASSERT_EQ(sheets.size(), 4u);
  EXPECT_EQ(sheets[0], theme);
  EXPECT_EQ(sheets[2], faces);
  // Compose puts the picture's own sheet after the three it was given, which makes four.
  EXPECT_EQ(sheets[3], ui::StyleSheet::Load(DeckPicture::StyleResource));
}

TEST(DeckPictureFilm, IsReadOnlyFromAFilmOfAPictureWidth) {
  EXPECT_THAT([] { DeckPicture::Read(nullptr); }, testing::Throws<ArgumentError>());
  const auto wide = std::make_shared<render::Texture>(render::TextureOptions{.Size = {1001, 20}});
  EXPECT_THAT([&] { DeckPicture::Read(wide); },
              testing::ThrowsMessage<ArgumentError>(
                  HasSubstr("a deck picture is read from a film at most 1000 wide, not 1001x20")));
}

}  // namespace
}  // namespace quennath::menus
