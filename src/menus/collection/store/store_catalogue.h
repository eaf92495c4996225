#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quennath::menus {

/// The store's categories, in the order of its rail.
enum class StoreCategory {
  Featured = 0,
  Packs = 1,
  Starters = 2,
  Sleeves = 3,
  Playmats = 4,
  Avatars = 5,
  Pass = 6,
  TopUp = 7,
};

/// The shape of an offer's picture.
enum class StoreArt {
  /// A card, 5 wide to 7 tall.
  Card = 0,
  /// Square.
  Portrait = 1,
  /// A pack or a box.
  Box = 2,
  /// A wide playmat.
  Mat = 3,
  None = 4,
};

/// One thing the store shows for sale. Its texts are English menu phrases; the shown forms say
/// them in the interface language each time they are read. Immutable; made only by the catalogue.
class StoreOffer {
 public:
  using Words = std::function<std::string()>;

  const std::string& Key() const { return key_; }
  const std::string& Name() const { return name_; }
  const std::string& Sub() const { return sub_; }
  /// The price as the invariant culture writes it, or "COMING SOON"; never translated.
  const std::string& Price() const { return price_; }
  StoreArt Shape() const { return shape_; }
  const std::optional<std::string>& Resource() const { return resource_; }
  const std::optional<std::string>& MaterialClass() const { return materialClass_; }
  const std::optional<std::string>& Tag() const { return tag_; }
  /// Every player owns it already.
  bool Owned() const { return owned_; }
  /// None while the offer is not on sale.
  std::optional<std::int32_t> Runestones() const { return runestones_; }

  std::string ShownName() const;
  std::string ShownSub() const;
  std::string ShownPrice() const;
  std::optional<std::string> ShownTag() const;

 private:
  friend class StoreCatalogue;
  StoreOffer() = default;

  Words shownName_;
  std::optional<std::int32_t> runestones_;
  std::string key_;
  std::string name_;
  std::string sub_;
  std::string price_;
  StoreArt shape_ = StoreArt::None;
  std::optional<std::string> resource_;
  std::optional<std::string> materialClass_;
  std::optional<std::string> tag_;
  bool owned_ = false;
};

using StoreOffers = std::vector<StoreOffer>;

/// The static table of what the store shows, by category. Sleeve offers follow the deck dressing's
/// sleeves, and playmat offers the table dressing catalogue that is current, without its
/// "default" mat; nothing in it can be bought.
///
/// Static; main thread. The fixed lists are made on first use and live for the process; the
/// playmat list is made again whenever another table dressing catalogue becomes current.
class StoreCatalogue {
 public:
  static constexpr std::string_view Runestone = "◆";
  static constexpr std::string_view ComingSoon = "COMING SOON";
  static constexpr std::string_view SleeveName = "{0} SLEEVE";
  static constexpr std::string_view PackResource = "Menus/pack/pack1";
  static constexpr std::string_view BundleResource = "Menus/pack/pack2";
  static constexpr std::string_view FirstAvatarResource = "Menus/avatars/p1-avatar";
  static constexpr std::string_view SecondAvatarResource = "Menus/avatars/p2-avatar";
  static constexpr std::string_view GildedAvatarClass = "mat-avatar-gilded";
  static constexpr std::string_view AshenAvatarClass = "mat-avatar-ashen";
  static constexpr std::string_view CardBackResource = "CardBack";

  /// The category's offers; `Featured`, `Pass` and any other value share one empty list. The
  /// list stays valid until the table dressing catalogue changes (playmats) or for the process.
  static const StoreOffers& Of(StoreCategory category);
  /// "◆ " and the amount with the interface language's grouping.
  static std::string PriceLine(std::int32_t runestones);
  /// The amount as the invariant culture groups it: "1,000".
  static std::string Grouped(std::int32_t runestones);

 private:
  struct Lists;
  static Lists& Fixed();
  static const StoreOffers& PlaymatOffers();

  static StoreOffer Offer(std::string key, std::string name, std::string sub,
                          std::optional<std::int32_t> runestones, StoreArt shape,
                          std::optional<std::string> resource,
                          std::optional<std::string> materialClass, std::optional<std::string> tag,
                          bool owned);
  static StoreOffer TopUp(std::int32_t runestones, std::string sub, std::optional<std::string> tag);
  static StoreOffers Sleeves();
  static StoreOffers Mats();
};

}  // namespace quennath::menus
