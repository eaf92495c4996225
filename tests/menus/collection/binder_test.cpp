/*
 * Checks how a flat list of catalogue entries becomes binders, pockets and printed faces, with no
 * user interface involved. Card and Set build the entries, Binder::Of groups and sorts them, and
 * the tests then ask the binders for slots, sides, faces and spreads. The expected values are
 * worked out by hand from nine pockets to a side and two finishes for each unsigned printing.
 */
#include "menus/collection/binder.h"

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace quennath::menus {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Kind = BinderFaceKind;

wire::CatalogueEntry Card(std::string setCode, std::string serial = "00000001") {
  wire::CatalogueEntry printing;
  // The Id is joined before setCode and serial are moved from, because a moved-from string has no
  // dependable value.
  printing.Id = {.Value = setCode + "/" + serial};
  printing.Kind = wire::CardKind::Creature;
  printing.Metadata.SetCode = std::move(setCode);
  printing.Metadata.Serial = std::move(serial);
  return printing;
}

/// `count` printings of one set without signatures, numbered from 1.
std::vector<wire::CatalogueEntry> Set(int count) {
  std::vector<wire::CatalogueEntry> cards;
  for (int at = 1; at <= count; ++at) cards.push_back(Card("AB-" + std::to_string(at)));
  return cards;
}

std::vector<std::string> Printed(const std::vector<BinderFace>& faces) {
  std::vector<std::string> printed;
  for (const BinderFace& face : faces) printed.push_back(face.Printed());
  return printed;
}

TEST(Binder, ReadsTheSetAndTheCollectorNumberFromTheSetCode) {
  struct Case {
    const char* Code;
    const char* Set;
    int Number;
  };
  // The code splits at its first hyphen, so "BASE-1-2" leaves "1-2", which is not a number and
  // gives 0. Blanks around the digits and a leading plus sign are accepted.
  for (const Case& c : {Case{"BASE-012", "BASE", 12}, Case{"BASE", "BASE", 0},
                        Case{"BASE-x1", "BASE", 0}, Case{"BASE- 7 ", "BASE", 7},
                        Case{"BASE-+3", "BASE", 3}, Case{"BASE-1-2", "BASE", 0}, Case{"", "", 0}}) {
    const wire::CatalogueEntry card = Card(c.Code);
    EXPECT_EQ(Binder::SetOf(&card), c.Set) << c.Code;
    EXPECT_EQ(Binder::NumberOf(&card), c.Number) << c.Code;
  }
  EXPECT_EQ(Binder::SetOf(nullptr), "");
  EXPECT_EQ(Binder::NumberOf(nullptr), 0);
}

TEST(Binder, MakesOneBinderPerSetInOrdinalOrderSortedByNumberThenSerial) {
  // Ordinal order puts capitals before small letters, so "BA" and "ba" stay separate sets. "BA-x"
  // reads as number 0 and so comes before "BA-1"; the two "BA-2" entries are ordered by serial.
  const std::vector<wire::CatalogueEntry> cards = {
      Card("ba-2"), Card("BA-2", "00000009"), Card("BA-x", "00000005"),
      Card("B-1"),  Card("BA-2", "00000003"), Card("BA-1")};
  const std::vector<Binder> binders = Binder::Of(cards);
  ASSERT_EQ(binders.size(), 3u);
  EXPECT_EQ(binders[0].Set(), "B");
  EXPECT_EQ(binders[1].Set(), "BA");
  EXPECT_EQ(binders[2].Set(), "ba");
  EXPECT_EQ(binders[2].Index(), 2);
  std::vector<std::string> order;
  for (const wire::CatalogueEntry& card : binders[1].Cards()) order.push_back(card.Id.Value);
  EXPECT_THAT(order,
              ElementsAre("BA-x/00000005", "BA-1/00000001", "BA-2/00000003", "BA-2/00000009"));
  EXPECT_THAT(Binder::Of(nullptr), IsEmpty());
}

TEST(Binder, FillsPocketsWithEveryPrintedFinishAndTurnsItsFacesInSpreads) {
  // Ten printings in two finishes need 20 pockets, hence 3 sides of nine. The odd side count gets
  // a Blank, so the 8 faces pair up: spread n shows faces 2n-1 and 2n, counted from 0, and the
  // covers stand alone, which gives 8 / 2 + 1 = 5 spreads.
  const Binder ten = Binder::Of(Set(10)).at(0);
  EXPECT_EQ(ten.Slots().size(), 20u);
  EXPECT_EQ(ten.Sides(), 3);
  EXPECT_THAT(Printed(ten.Faces()), ElementsAre("FrontCover", "InsideFront", "Side 1", "Side 2",
                                                "Side 3", "Blank", "InsideBack", "BackCover"));
  EXPECT_EQ(ten.Spreads(), 5);
  EXPECT_EQ(ten.Left(0), std::nullopt);
  EXPECT_EQ(ten.Right(0), (BinderFace{Kind::FrontCover, -1}));
  EXPECT_EQ(ten.Left(1), (BinderFace{Kind::InsideFront, -1}));
  EXPECT_EQ(ten.Right(1), (BinderFace{Kind::Side, 0}));
  EXPECT_EQ(ten.Left(3), (BinderFace{Kind::Blank, -1}));
  EXPECT_EQ(ten.Right(3), (BinderFace{Kind::InsideBack, -1}));
  EXPECT_EQ(ten.Left(4), (BinderFace{Kind::BackCover, -1}));
  EXPECT_EQ(ten.Right(4), std::nullopt);

  // Eighteen slots fill two sides exactly, so no Blank is added and the faces are 2 + 4 = 6.
  const Binder nine = Binder::Of(Set(9)).at(0);
  EXPECT_EQ(nine.Slots().size(), 18u);
  EXPECT_EQ(nine.Sides(), 2);
  EXPECT_EQ(nine.Faces().size(), 6u);
  EXPECT_EQ(nine.Spreads(), 4);
  EXPECT_EQ(nine.Left(2), (BinderFace{Kind::Side, 1}));
  EXPECT_EQ(nine.Right(2), (BinderFace{Kind::InsideBack, -1}));
}

TEST(Binder, GivesAPocketOnlyWithinItsSideAndItsSlots) {
  const Binder ten = Binder::Of(Set(10)).at(0);
  ASSERT_NE(ten.At(0, 0), nullptr);
  EXPECT_EQ(ten.At(0, 0)->Card().Id.Value, "AB-1/00000001");
  EXPECT_EQ(ten.At(0, 1)->Finish(), wire::Finish::Foil);
  // Pocket 1 of side 2 is slot 2 * 9 + 1 = 19, the last of the 20.
  ASSERT_NE(ten.At(2, 1), nullptr);
  EXPECT_EQ(ten.At(2, 1)->Card().Id.Value, "AB-10/00000001");
  EXPECT_EQ(ten.At(2, 2), nullptr);
  // Counted straight through, this would be slot 9, which exists; it is refused because a side
  // ends at pocket 8.
  EXPECT_EQ(ten.At(0, 9), nullptr);
  EXPECT_EQ(ten.At(0, -1), nullptr);
  EXPECT_EQ(ten.At(-1, 0), nullptr);
  EXPECT_EQ(ten.At(3, 0), nullptr);
}

TEST(Binder, CountsTheSlotsAHoldingSaysYesTo) {
  const Binder ten = Binder::Of(Set(10)).at(0);
  EXPECT_EQ(ten.Held([](const wire::CatalogueEntry&, wire::Finish finish) {
    return finish == wire::Finish::Foil;
  }),
            10);
  EXPECT_EQ(ten.Held([](const wire::CatalogueEntry&, wire::Finish) { return false; }), 0);
}

TEST(Binder, PrintsAFaceByItsKindOrItsSideCountedFromOne) {
  EXPECT_EQ((BinderFace{Kind::Side, 0}).Printed(), "Side 1");
  EXPECT_EQ((BinderFace{Kind::InsideBack, -1}).Printed(), "InsideBack");
  EXPECT_NE((BinderFace{Kind::Side, 0}), (BinderFace{Kind::Side, 1}));
}

}  // namespace
}  // namespace quennath::menus
