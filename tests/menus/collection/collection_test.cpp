/*
 * Checks that Collection answers two separate questions about one catalogue entry. Owned follows
 * the entry's kind and the finishes it is printed in, and gives the same count with or without
 * holdings, while Entitled reads the holdings by exact key. The entries come from one helper, and
 * a null entry must raise an error that names the parameter.
 */
#include "menus/collection/collection.h"

#include <gtest/gtest.h>

#include "core/errors.h"

namespace quennath::menus {
namespace {

using wire::CardKind;
using wire::Finish;

/// Its serial has a signature printing in the foil table.
constexpr const char* kSigned = "45513044";
constexpr const char* kUnsigned = "00000001";

wire::CatalogueEntry Printing(CardKind kind, std::string serial, std::string rarity = "R") {
  wire::CatalogueEntry printing;
  // The Id is built before the serial is moved into the metadata; the other order would read a
  // moved-from string.
  printing.Id = {.Value = "card-" + serial};
  printing.Kind = kind;
  printing.Metadata.Serial = std::move(serial);
  printing.Metadata.Rarity = std::move(rarity);
  return printing;
}

TEST(Collection, OwnsTheDeckLimitInEveryFinishThatIsPrinted) {
  struct Case {
    CardKind Kind;
    const char* Serial;
    Finish Finish;
    int Owned;
  };
  // The count goes by kind, 3 for a creature or an arena and 1 for a wish or a legendary creature.
  // A signature finish gives 0 unless the serial is the signed one, and the unknown kind 42 gives
  // 0.
  const Case cases[] = {
      {CardKind::Creature, kUnsigned, Finish::NonFoil, 3},
      {CardKind::Creature, kUnsigned, Finish::Foil, 3},
      {CardKind::Creature, kUnsigned, Finish::Signature, 0},
      {CardKind::Creature, kSigned, Finish::Signature, 3},
      {CardKind::Arena, kUnsigned, Finish::Foil, 3},
      {CardKind::Wish, kUnsigned, Finish::NonFoil, 1},
      {CardKind::Wish, kUnsigned, Finish::Foil, 1},
      {CardKind::Wish, kUnsigned, Finish::Signature, 0},
      {CardKind::LegendaryCreature, kSigned, Finish::Signature, 1},
      {static_cast<CardKind>(42), kUnsigned, Finish::NonFoil, 0},
  };
  const Collection none;
  // Holding 7 unsigned or 2 signed copies must change nothing: a creature still owns 3.
  const Collection holding(Collection::Holdings{{{"00000001-R", 7}, {"45513044-R", 2}}});
  for (const Case& c : cases) {
    const wire::CatalogueEntry printing = Printing(c.Kind, c.Serial);
    EXPECT_EQ(none.Owned(&printing, c.Finish), c.Owned) << c.Serial;
    EXPECT_EQ(holding.Owned(&printing, c.Finish), c.Owned) << c.Serial;
  }
}

TEST(Collection, ReadsTheHoldingsUnderTheSerialAHyphenAndTheRarity) {
  // Three near misses of the signed key: a space before it, a space after it, no hyphen. None may
  // count, so that entry is entitled to 0 and not to 5, 4 or 3.
  const Collection holding(Collection::Holdings{
      {{"00000001-R", 7}, {" 45513044-R", 5}, {"45513044-R ", 4}, {"45513044R", 3}}});
  const wire::CatalogueEntry kept = Printing(CardKind::Creature, kUnsigned);
  const wire::CatalogueEntry aroundIt = Printing(CardKind::Creature, kSigned);
  EXPECT_EQ(Collection::KeyOf(&kept), "00000001-R");
  EXPECT_EQ(holding.Entitled(&kept), 7);
  EXPECT_EQ(holding.Entitled(&aroundIt), 0);
  EXPECT_EQ(Collection().Entitled(&kept), 0);
  EXPECT_EQ(Collection::Empty().Entitled(&kept), 0);
}

TEST(Collection, RefusesAMissingPrinting) {
  const Collection collection;
  const auto named = [](auto call) {
    try {
      call();
    } catch (const ArgumentError& error) {
      return error.Parameter();
    }
    // The explicit string gives both returns one deduced type, and its text makes a call that
    // throws nothing fail readably.
    return std::string("nothing thrown");
  };
  EXPECT_EQ(named([] { (void)Collection::KeyOf(nullptr); }), "printing");
  EXPECT_EQ(named([] { (void)Collection::DeckLegalMost(nullptr); }), "printing");
  EXPECT_EQ(named([] { (void)Collection::Printed(nullptr, Finish::Foil); }), "printing");
  EXPECT_EQ(named([&] { (void)collection.Owned(nullptr, Finish::Foil); }), "printing");
  EXPECT_EQ(named([&] { (void)collection.Entitled(nullptr); }), "printing");
}

}  // namespace
}  // namespace quennath::menus
