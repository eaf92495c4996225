/*
 * Asks the rig for a board of live cards and for a row of card elements, both made from two
 * printings and one shared texture, and checks names, places and contents. The fixture supplies
 * the printings and the texture. Both layout tests ask for five cards, more than there are
 * printings, so the list has to be repeated in order. The last test pins the ArgumentError for an
 * empty list and for zero columns.
 */
#include "presentation/board/live_card_measure_rig.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "card_table.h"
#include "core/errors.h"
#include "platform/scene/object.h"
#include "platform/ui/style_properties.h"
#include "presentation/board/card_entity.h"
#include "presentation/board/card_model.h"
#include "presentation/cards/live/live_card_element.h"

namespace quennath::presentation {
namespace {

class MeasureRig : public CardTable {
 protected:
  MeasureRig() {
    printings.push_back(Printed("QN-001"));
    printings.push_back(Printed("QN-002"));
    // The second printing is renamed so that a card's name tells which of the two it shows; the
    // first keeps the name the helper gives it, which the tests expect to be "Wild Boar".
    printings.back().Name = "Tusked Boar";
  }

  std::vector<wire::CatalogueEntry> printings;
  std::shared_ptr<render::Texture> art = render::Texture::White();
};

TEST_F(MeasureRig, LaysItsCardsInRowsCentredOnTheBoardFirstRowAtTheTop) {
  DuelPresenter& board = LiveCardMeasureRig::Board(printings, art, 5, 2, wire::Finish::NonFoil);
  const scene::Object& object = board.Owner();
  EXPECT_EQ(object.Name(), "measure board");
  ASSERT_EQ(object.Children().size(), 5u);

  struct Placed {
    std::string Name;
    float X, Y;
  };
  // Cards 2.5 by 3.5 with 8 % and 6 % between them: 2.7 and 3.71 apart.
  const std::vector<Placed> expected{{"Wild Boar 1", -1.35f, 3.71f},
                                     {"Tusked Boar 2", 1.35f, 3.71f},
                                     {"Wild Boar 3", -1.35f, 0},
                                     {"Tusked Boar 4", 1.35f, 0},
                                     {"Wild Boar 5", -1.35f, -3.71f}};
  // Five cards in two columns make three rows. The columns stand at 2.7 / 2 = 1.35 either side of
  // the middle, the rows at 3.71, 0 and -3.71. The odd fifth card keeps the left column instead of
  // being centred in its row.
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const scene::Object& card = *object.Children()[i];
    EXPECT_EQ(card.Name(), expected[i].Name);
    EXPECT_NEAR(card.LocalPosition().x, expected[i].X, 1e-4) << expected[i].Name;
    EXPECT_NEAR(card.LocalPosition().y, expected[i].Y, 1e-4) << expected[i].Name;
    EXPECT_EQ(card.LocalPosition().z, 0);
    const CardEntity* entity = card.Get<CardEntity>();
    ASSERT_TRUE(entity);
    ASSERT_TRUE(entity->Card());
    // Ids count from 1 in child order and go on when the printings repeat: the third child shows
    // the first printing again but is card 3.
    EXPECT_EQ(entity->Card()->Id.Value, static_cast<int>(i) + 1);
    EXPECT_EQ(entity->Card()->Owner, wire::PlayerId::One);
    EXPECT_FALSE(entity->Card()->FaceDown);
    // Cuts the name at its last space, so "Tusked Boar 2" must show the printing "Tusked Boar".
    EXPECT_EQ(entity->Printing()->Name, expected[i].Name.substr(0, expected[i].Name.rfind(' ')));
    EXPECT_EQ(entity->StandingIn(), ZoneKind::Army);
    ASSERT_TRUE(entity->Model());
    EXPECT_TRUE(entity->Model()->CurrentLiveCache()) << "the model shows the live face";
    // Nothing but the card itself is measured.
    EXPECT_FALSE(entity->Highlight());
    EXPECT_FALSE(entity->Readout());
  }
  EXPECT_EQ(board.LiveArt(printings[1]), art) << "every printing shows the rig's art";
}

TEST_F(MeasureRig, WrapsARowOfCardElementsThatRepeatsThePrintingsInOrder) {
  auto root = ui::Make<ui::Element>();
  const auto row = LiveCardMeasureRig::Tiles(*root, printings, art, 5, 100, 4, wire::Finish::Foil);
  ASSERT_EQ(root->Children().size(), 1u);
  EXPECT_EQ(root->Children()[0], row);
  EXPECT_EQ(row->Style().Get(ui::style::FlexWrap), ui::FlexWrap::Wrap);
  EXPECT_EQ(row->Style().Get(ui::style::Position), ui::Position::Absolute);
  ASSERT_EQ(row->Children().size(), 5u);
  std::vector<std::string> shown;
  for (const auto& child : row->Children()) {
    const auto card = std::dynamic_pointer_cast<LiveCardElement>(child);
    ASSERT_TRUE(card);
    shown.push_back(card->Printing()->Name);
    EXPECT_EQ(card->Finish(), wire::Finish::Foil);
    EXPECT_EQ(card->Art(), art);
    // The 100 handed in comes out as a height of 140, in the 2.5 by 3.5 proportion of the cards on
    // the board: 100 * 3.5 / 2.5.
    EXPECT_EQ(card->Style().Get(ui::style::Height), ui::Length(140));
    EXPECT_EQ(card->Style().Get(ui::style::MarginTop), ui::Length(4));
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"Wild Boar", "Tusked Boar", "Wild Boar", "Tusked Boar",
                                             "Wild Boar"}));
}

TEST_F(MeasureRig, RefusesToMeasureWithoutPrintingsOrColumns) {
  auto root = ui::Make<ui::Element>();
  EXPECT_THROW(LiveCardMeasureRig::Board({}, art, 3, 2, wire::Finish::NonFoil), ArgumentError);
  EXPECT_THROW(LiveCardMeasureRig::Board(printings, art, 3, 0, wire::Finish::NonFoil),
               ArgumentError);
  EXPECT_THROW(LiveCardMeasureRig::Tiles(*root, {}, art, 3, 100, 4, wire::Finish::NonFoil),
               ArgumentError);
}

}  // namespace
}  // namespace quennath::presentation
