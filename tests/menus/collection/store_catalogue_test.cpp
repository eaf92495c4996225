/*
 * Checks the offers that the store catalogue gives for each category it is asked about, along with
 * their prices, art and ownership. Packs, starters, avatars, top-ups and sleeves are compared with
 * fixed expectations, while playmats depend on the table dressing in force at the time of the
 * call. The playmat tests therefore put a small dressing in place first and keep it alive while
 * they ask. The order of the offers is part of what is checked, so moving one in the catalogue
 * shows up here.
 */
#include "menus/collection/store/store_catalogue.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "presentation/table/table_dressing.h"

namespace quennath::menus {
namespace {

using presentation::TableDressingCatalogue;
using testing::ElementsAre;

std::vector<std::string> Keys(const StoreOffers& offers) {
  std::vector<std::string> keys;
  for (const StoreOffer& offer : offers) keys.push_back(offer.Key());
  return keys;
}

// The name is made from the key, so "sky-palace" becomes "sky-palace mat" and a test can tell that
// an offer took its name from the dressing.
std::shared_ptr<TableDressingCatalogue> Mats(std::initializer_list<const char*> keys) {
  auto catalogue = std::make_shared<TableDressingCatalogue>();
  for (const char* key : keys) catalogue->PutPlaymat(key, std::string(key) + " mat", nullptr);
  return catalogue;
}

TEST(StoreCatalogue, CategoriesWithoutOffersShareOneEmptyList) {
  const StoreOffers& featured = StoreCatalogue::Of(StoreCategory::Featured);
  EXPECT_TRUE(featured.empty());
  // Addresses are compared, not contents: a separate empty list for each category would fail. A
  // number cast straight to the enumeration gets that same list and no error.
  EXPECT_EQ(&featured, &StoreCatalogue::Of(StoreCategory::Pass));
  EXPECT_EQ(&featured, &StoreCatalogue::Of(static_cast<StoreCategory>(42)));
}

TEST(StoreCatalogue, TheFixedOffersArePricedInInvariantRunestones) {
  struct Row {
    StoreCategory Category;
    const char* Key;
    const char* Price;
    StoreArt Shape;
    std::optional<std::string> Resource;
    std::optional<std::string> Material;
    std::optional<std::string> Tag;
  };
  // An empty pair of braces stands for no value, so these rows also check that a material class or
  // a tag is absent.
  const Row rows[] = {
      {StoreCategory::Packs, "pack-founder", "◆ 100", StoreArt::Box, "Menus/pack/pack1", {}, "NEW"},
      {StoreCategory::Packs,
       "pack-bundle",
       "◆ 1,000",
       StoreArt::Box,
       "Menus/pack/pack2",
       {},
       "12 PACKS"},
      {StoreCategory::Packs,
       "pack-box",
       "◆ 2,000",
       StoreArt::Box,
       "Menus/pack/pack1",
       {},
       "36 PACKS"},
      {StoreCategory::Starters, "starter-phoenix", "◆ 500", StoreArt::Card, "CardBack", {}, {}},
      {StoreCategory::Avatars,
       "avatar-marshal",
       "◆ 400",
       StoreArt::Portrait,
       "Menus/avatars/p1-avatar",
       "mat-avatar-gilded",
       {}},
      {StoreCategory::Avatars,
       "avatar-envoy",
       "◆ 400",
       StoreArt::Portrait,
       "Menus/avatars/p2-avatar",
       "mat-avatar-ashen",
       {}},
      {StoreCategory::Avatars,
       "avatar-one",
       "◆ 250",
       StoreArt::Portrait,
       "Menus/avatars/p1-avatar",
       {},
       {}},
      {StoreCategory::Avatars,
       "avatar-two",
       "◆ 250",
       StoreArt::Portrait,
       "Menus/avatars/p2-avatar",
       {},
       {}},
  };
  EXPECT_THAT(Keys(StoreCatalogue::Of(StoreCategory::Packs)),
              ElementsAre("pack-founder", "pack-bundle", "pack-box"));
  EXPECT_THAT(Keys(StoreCatalogue::Of(StoreCategory::Avatars)),
              ElementsAre("avatar-marshal", "avatar-envoy", "avatar-one", "avatar-two"));
  for (const Row& row : rows) {
    const StoreOffers& offers = StoreCatalogue::Of(row.Category);
    const auto offer = std::ranges::find(offers, std::string(row.Key), &StoreOffer::Key);
    // Stops the test when a key is missing, as the lines below read through the iterator.
    ASSERT_NE(offer, offers.end()) << row.Key;
    EXPECT_EQ(offer->Price(), row.Price) << row.Key;
    EXPECT_EQ(offer->ShownPrice(), row.Price) << row.Key;
    EXPECT_EQ(offer->Shape(), row.Shape) << row.Key;
    EXPECT_EQ(offer->Resource(), row.Resource) << row.Key;
    EXPECT_EQ(offer->MaterialClass(), row.Material) << row.Key;
    EXPECT_EQ(offer->Tag(), row.Tag) << row.Key;
    EXPECT_EQ(offer->ShownTag(), row.Tag) << row.Key;
    EXPECT_FALSE(offer->Owned()) << row.Key;
  }
  EXPECT_EQ(StoreCatalogue::Of(StoreCategory::Packs)[0].ShownName(), "WELCOME TO THE QUENNATH");
  // The saving agrees with the founder pack's price: 36 packs at 100 make 3,600, and the box costs
  // 2,000. The 288 cards come to 8 a pack.
  EXPECT_EQ(StoreCatalogue::Of(StoreCategory::Packs)[2].ShownSub(), "288 cards · saves 1,600");
}

TEST(StoreCatalogue, ATopUpIsNotOnSaleAndIsNamedByItsAmount) {
  const StoreOffers& topUps = StoreCatalogue::Of(StoreCategory::TopUp);
  EXPECT_THAT(Keys(topUps), ElementsAre("topup-500", "topup-1200", "topup-2500", "topup-6500"));
  // The name is the amount itself, in the form that prices have elsewhere, so the price has to be
  // words. With no amount in Runestones, there is nothing that could be taken for a cost.
  const StoreOffer& popular = topUps[1];
  EXPECT_EQ(popular.Name(), "◆ 1,200");
  EXPECT_EQ(popular.ShownName(), "◆ 1,200");
  EXPECT_EQ(popular.Price(), "COMING SOON");
  EXPECT_EQ(popular.ShownPrice(), "COMING SOON");
  EXPECT_EQ(popular.Runestones(), std::nullopt);
  EXPECT_EQ(popular.Shape(), StoreArt::None);
  EXPECT_EQ(popular.Resource(), std::nullopt);
  EXPECT_EQ(popular.Tag(), "POPULAR");
  EXPECT_EQ(topUps[3].ShownName(), "◆ 6,500");
  EXPECT_EQ(topUps[3].ShownSub(), "The season · 1,500 free");
  for (const StoreOffer& offer : topUps) EXPECT_FALSE(offer.Owned()) << offer.Key();
}

TEST(StoreCatalogue, EverySleeveIsAnOwnedOfferOfItsTintedCardBack) {
  const StoreOffers& sleeves = StoreCatalogue::Of(StoreCategory::Sleeves);
  EXPECT_THAT(Keys(sleeves), ElementsAre("sleeve-ember", "sleeve-gilded", "sleeve-verdant",
                                         "sleeve-tidal", "sleeve-royal", "sleeve-ashen"));
  const StoreOffer& ember = sleeves[0];
  EXPECT_EQ(ember.Name(), "EMBER SLEEVE");
  EXPECT_EQ(ember.ShownName(), "EMBER SLEEVE");
  EXPECT_EQ(ember.ShownSub(), "Sleeve · shown on every card back");
  EXPECT_EQ(ember.Price(), "◆ 250");
  EXPECT_EQ(ember.Shape(), StoreArt::Card);
  EXPECT_EQ(ember.Resource(), "CardBack");
  // The sleeves share one card back picture, and the material class, made of "mat-" and the
  // offer's key, tells them apart.
  EXPECT_EQ(sleeves[3].MaterialClass(), "mat-sleeve-tidal");
  for (const StoreOffer& offer : sleeves) {
    // Owned although the offer has a price, unlike the packs, avatars and top-ups above.
    EXPECT_TRUE(offer.Owned()) << offer.Key();
    EXPECT_EQ(offer.Tag(), std::nullopt) << offer.Key();
  }
}

TEST(StoreCatalogue, PlaymatOffersFollowTheCurrentTableDressingWithoutItsDefault) {
  // The result has to be kept in a variable, because the dressing stays in force only as long as
  // it lives. The default mat is in the dressing but gives no offer, so three mats make two
  // offers.
  const auto first =
      TableDressingCatalogue::Substitute(Mats({"default", "sky-palace", "graveyard"}));
  const StoreOffers& offers = StoreCatalogue::Of(StoreCategory::Playmats);
  EXPECT_THAT(Keys(offers), ElementsAre("playmat-sky-palace", "playmat-graveyard"));
  EXPECT_EQ(offers[0].Name(), "sky-palace mat");
  EXPECT_EQ(offers[0].ShownName(), "sky-palace mat");
  EXPECT_EQ(offers[0].Resource(), "Menus/playmats/sky-palace");
  EXPECT_EQ(offers[0].Price(), "◆ 750");
  EXPECT_EQ(offers[0].Shape(), StoreArt::Mat);
  EXPECT_TRUE(offers[0].Owned());
  {
    const auto second = TableDressingCatalogue::Substitute(Mats({"the-colosseum"}));
    // Asks the catalogue again instead of using the reference taken above, which belongs to the
    // first dressing.
    EXPECT_THAT(Keys(StoreCatalogue::Of(StoreCategory::Playmats)),
                ElementsAre("playmat-the-colosseum"));
  }
  // The second dressing ended with its block, so the first one is in force again and its offers
  // are back in the same order.
  EXPECT_THAT(Keys(StoreCatalogue::Of(StoreCategory::Playmats)),
              ElementsAre("playmat-sky-palace", "playmat-graveyard"));
}

TEST(StoreCatalogue, ATableDressingWithoutPlaymatsGivesNoPlaymatOffers) {
  // An empty dressing and one with just the default mat must look the same to the store. Both
  // results are named, so each is still in force when the line after it asks.
  const auto none = TableDressingCatalogue::Substitute(Mats({}));
  EXPECT_TRUE(StoreCatalogue::Of(StoreCategory::Playmats).empty());
  const auto onlyTheDefault = TableDressingCatalogue::Substitute(Mats({"default"}));
  EXPECT_TRUE(StoreCatalogue::Of(StoreCategory::Playmats).empty());
}

TEST(StoreCatalogue, APriceLineGroupsTheAmountForTheInterfaceLanguage) {
  // Three digits get no separator, four get one and seven get two. Grouped gives the number alone,
  // and PriceLine puts the currency sign before it.
  EXPECT_EQ(StoreCatalogue::PriceLine(950), "◆ 950");
  EXPECT_EQ(StoreCatalogue::PriceLine(1600), "◆ 1,600");
  EXPECT_EQ(StoreCatalogue::Grouped(1000000), "1,000,000");
}

}  // namespace
}  // namespace quennath::menus
