/*
 * Makes the store's offers and hands them out by category. Most lists are fixed and built together
 * on first use, while the playmat offers are made again whenever the current table dressing
 * catalogue is another one. Offers keep their source texts, and the Shown methods put them through
 * MenuWords at each call, so a list built once can still follow a change of language. Offer is the
 * common maker, and TopUp, Sleeves and Mats add a name function where a plain lookup of the name
 * isn't enough.
 */
#include "menus/collection/store/store_catalogue.h"

#include <utility>

#include "menus/kit/deck_dressing.h"
#include "presentation/table/table_dressing.h"
#include "words/menus/menu_words.h"

namespace quennath::menus {
namespace {

using words::MenuWords;

// These three double as the source texts that ShownSub looks up, so changing one here also changes
// what MenuWords is asked for.
constexpr std::string_view kPortraitSub = "Portrait · shown beside your rank";
constexpr std::string_view kSleeveSub = "Sleeve · shown on every card back";
constexpr std::string_view kPlaymatSub = "Playmat · 60 × 35 cm";
constexpr std::int32_t kSleevePrice = 250;
constexpr std::int32_t kPlaymatPrice = 750;

/// The playmat offers and the catalogue they were made from, compared by identity. The catalogue
/// is watched, not held, so that its pictures go with it.
struct PlaymatCache {
  // Tells a cache built for no catalogue from one never built, as From is null in both cases.
  bool Built = false;
  // Only compared, never dereferenced: the catalogue may be gone by then.
  const void* From = nullptr;
  std::weak_ptr<presentation::TableDressingCatalogue> Watched;
  StoreOffers Offers;
};

PlaymatCache& Cache() {
  static PlaymatCache cache;
  return cache;
}

}  // namespace

std::string StoreOffer::ShownName() const {
  // A name function takes precedence over name_; sleeves, playmats and top-ups have one because
  // their names are composed or looked up in another way.
  if (shownName_) return shownName_();
  return std::string(MenuWords::Say(name_));
}

std::string StoreOffer::ShownSub() const { return std::string(MenuWords::Say(sub_)); }

std::string StoreOffer::ShownPrice() const {
  // Formats the number anew instead of returning price_, which Offer fixed with English grouping.
  // An offer without a price says ComingSoon.
  if (runestones_) return StoreCatalogue::PriceLine(*runestones_);
  return std::string(MenuWords::Say(StoreCatalogue::ComingSoon));
}

std::optional<std::string> StoreOffer::ShownTag() const {
  if (!tag_) return std::nullopt;
  return std::string(MenuWords::Say(*tag_));
}

// Playmats have no list here since they can change while the program runs; they live in
// PlaymatCache.
struct StoreCatalogue::Lists {
  StoreOffers PackOffers;
  StoreOffers StarterOffers;
  StoreOffers AvatarOffers;
  StoreOffers TopUpOffers;
  StoreOffers Nothing;
  StoreOffers SleeveOffers;
};

StoreCatalogue::Lists& StoreCatalogue::Fixed() {
  static Lists lists = [] {
    const std::string pack(PackResource);
    const std::string bundle(BundleResource);
    const std::string back(CardBackResource);
    const std::string first(FirstAvatarResource);
    const std::string second(SecondAvatarResource);
    Lists made;
    // The savings are written by hand against the single pack of 8 cards at 100. Twelve packs are
    // 96 cards and 1200, so 1000 saves 200; 36 packs are 288 cards and 3600, so 2000 saves 1,600.
    // A new pack price means new texts here.
    made.PackOffers = {
        Offer("pack-founder", "WELCOME TO THE QUENNATH", "Founder's Edition · 8 cards per pack",
              100, StoreArt::Box, pack, std::nullopt, "NEW", false),
        Offer("pack-bundle", "TWELVE-PACK BUNDLE", "96 cards · saves 200", 1000, StoreArt::Box,
              bundle, std::nullopt, "12 PACKS", false),
        Offer("pack-box", "BOOSTER BOX", "288 cards · saves 1,600", 2000, StoreArt::Box, pack,
              std::nullopt, "36 PACKS", false),
    };
    made.StarterOffers = {Offer("starter-phoenix", "PHOENIX REBORN DECK", "Legal out of the box",
                                500, StoreArt::Card, back, std::nullopt, std::nullopt, false)};
    // Four avatars share two pictures: the first and third use one, the second and fourth the
    // other. The material class is what sets the dearer pair apart.
    made.AvatarOffers = {
        Offer("avatar-marshal", "GILDED MARSHAL", std::string(kPortraitSub), 400,
              StoreArt::Portrait, first, std::string(GildedAvatarClass), std::nullopt, false),
        Offer("avatar-envoy", "ASHEN ENVOY", std::string(kPortraitSub), 400, StoreArt::Portrait,
              second, std::string(AshenAvatarClass), std::nullopt, false),
        Offer("avatar-one", "DUELIST ONE", std::string(kPortraitSub), 250, StoreArt::Portrait,
              first, std::nullopt, std::nullopt, false),
        Offer("avatar-two", "DUELIST TWO", std::string(kPortraitSub), 250, StoreArt::Portrait,
              second, std::nullopt, std::nullopt, false),
    };
    made.TopUpOffers = {
        TopUp(500, "A pack and change", std::nullopt),
        TopUp(1200, "Twelve packs · 200 free", "POPULAR"),
        TopUp(2500, "A booster box · 500 free", std::nullopt),
        TopUp(6500, "The season · 1,500 free", std::nullopt),
    };
    made.SleeveOffers = Sleeves();
    return made;
  }();
  return lists;
}

const StoreOffers& StoreCatalogue::Of(StoreCategory category) {
  Lists& lists = Fixed();
  switch (category) {
    case StoreCategory::Packs: return lists.PackOffers;
    case StoreCategory::Starters: return lists.StarterOffers;
    case StoreCategory::Sleeves: return lists.SleeveOffers;
    // Goes through its own check on each call, unlike the lists around it. The list behind this
    // reference is replaced when the catalogue changes, so callers shouldn't keep references to
    // single offers.
    case StoreCategory::Playmats: return PlaymatOffers();
    case StoreCategory::Avatars: return lists.AvatarOffers;
    case StoreCategory::TopUp: return lists.TopUpOffers;
    // Nothing is never filled, so an unknown category yields an empty list.
    default: return lists.Nothing;
  }
}

std::string StoreCatalogue::PriceLine(std::int32_t runestones) {
  return std::string(Runestone) + " " + MenuWords::Number(runestones);
}

// Always English, for the texts stored in an offer; PriceLine is its counterpart in the language
// in force.
std::string StoreCatalogue::Grouped(std::int32_t runestones) {
  return MenuWords::Number(words::GameLanguage::English, runestones);
}

const StoreOffers& StoreCatalogue::PlaymatOffers() {
  PlaymatCache& cache = Cache();
  const std::shared_ptr<presentation::TableDressingCatalogue> current =
      presentation::TableDressingCatalogue::Current();
  // The address alone isn't enough: a new catalogue may be allocated where a destroyed one stood.
  // The weak pointer no longer locks to the current one then, and the offers are made again. With
  // no catalogue at all, two null pointers count as the same.
  const bool same =
      cache.Built && cache.From == current.get() && (!current || cache.Watched.lock() == current);
  if (same) return cache.Offers;
  cache.Built = true;
  cache.From = current.get();
  cache.Watched = current;
  cache.Offers = Mats();
  return cache.Offers;
}

StoreOffer StoreCatalogue::Offer(std::string key, std::string name, std::string sub,
                                 std::optional<std::int32_t> runestones, StoreArt shape,
                                 std::optional<std::string> resource,
                                 std::optional<std::string> materialClass,
                                 std::optional<std::string> tag, bool owned) {
  StoreOffer offer;
  offer.runestones_ = runestones;
  offer.key_ = std::move(key);
  offer.name_ = std::move(name);
  offer.sub_ = std::move(sub);
  // A missing price is a state of its own and not zero: it stores the ComingSoon text, while 0
  // would be written as a number.
  offer.price_ =
      runestones ? std::string(Runestone) + " " + Grouped(*runestones) : std::string(ComingSoon);
  offer.shape_ = shape;
  offer.resource_ = std::move(resource);
  offer.materialClass_ = std::move(materialClass);
  offer.tag_ = std::move(tag);
  offer.owned_ = owned;
  return offer;
}

StoreOffer StoreCatalogue::TopUp(std::int32_t runestones, std::string sub,
                                 std::optional<std::string> tag) {
  // A top-up is the price itself, so it has none of its own.
  StoreOffer offer =
      Offer("topup-" + std::to_string(runestones),
            std::string(Runestone) + " " + Grouped(runestones), std::move(sub), std::nullopt,
            StoreArt::None, std::nullopt, std::nullopt, std::move(tag), false);
  // Replaces the lookup of the stored name, whose digits are grouped the English way, with a line
  // made at each call.
  offer.shownName_ = [runestones] { return PriceLine(runestones); };
  return offer;
}

StoreOffers StoreCatalogue::Sleeves() {
  StoreOffers offers;
  for (const Sleeve& sleeve : DeckDressing::Sleeves) {
    StoreOffer offer =
        Offer("sleeve-" + std::string(sleeve.Key), std::string(sleeve.Name) + " SLEEVE",
              std::string(kSleeveSub), kSleevePrice, StoreArt::Card, std::string(CardBackResource),
              std::string(sleeve.MaterialClass), std::nullopt, true);
    // The handler keeps a view, not a string, so the characters behind the sleeve's name must last
    // as long as the offers, which sit in a static list.
    const std::string_view name = sleeve.Name;
    // The sleeve's name is looked up on its own and then set into the SleeveName pattern, so each
    // language can place it where it belongs.
    offer.shownName_ = [name] { return MenuWords::Format(SleeveName, MenuWords::Say(name)); };
    offers.push_back(std::move(offer));
  }
  return offers;
}

StoreOffers StoreCatalogue::Mats() {
  StoreOffers offers;
  for (const Playmat& playmat : DeckDressing::Playmats()) {
    // The default playmat is not offered.
    if (playmat.Key == presentation::TableDressingCatalogue::DefaultPlaymatKey) continue;
    StoreOffer offer =
        Offer("playmat-" + playmat.Key, playmat.Name, std::string(kPlaymatSub), kPlaymatPrice,
              StoreArt::Mat, playmat.Resource(), std::nullopt, std::nullopt, true);
    // Keeps its own copy of the Name member, as the loop's playmat is out of reach by the time the
    // offer is shown.
    offer.shownName_ = [name = playmat.Name] { return DeckDressing::Shown(name); };
    offers.push_back(std::move(offer));
  }
  return offers;
}

}  // namespace quennath::menus
