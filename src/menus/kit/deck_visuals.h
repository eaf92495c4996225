#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/element.h"
#include "platform/ui/style_values.h"
#include "wire/catalogue.h"
#include "wire/enumerations.h"

namespace quennath::render {
class Texture;
}

namespace quennath::decks {
class DeckDocument;
}

namespace quennath::menus {

struct Sleeve;

/// One card of a deck's display case: its id, its printing when the card set knows it, and the
/// finest finish the deck holds it in.
struct FeaturedCard {
  std::string Id;
  std::optional<wire::CatalogueEntry> Printing;
  wire::Finish Finish = wire::Finish::NonFoil;
};

/// The drawing helpers that show decks in the menus: deck cells with their playmat and ramp
/// layers, card slots with a live card or a sleeved back, still tiles of the dressing pictures,
/// and the choice of a deck's banner card and featured three. The deck manager and the
/// matchmaking screen build their deck lists with them.
///
/// Static and stateless: what they make carries its own state. Main thread. Nothing here throws
/// for missing data; a missing picture, key or printing draws the empty or fall-back look.
class DeckVisuals {
 public:
  /// The card set's printing of an id, or none.
  using Lookup = std::function<const wire::CatalogueEntry*(std::string_view)>;
  /// Asked on each hover: while it answers yes, a hovered cell does not sweep.
  using Held = std::function<bool()>;

  static constexpr int FeaturedCount = 3;
  static constexpr float CornerRadiusPercent = 2.0F;
  static constexpr std::string_view CellClass = "mm-deck";
  static constexpr std::string_view CellSelectedClass = "mm-deck--selected";
  static constexpr std::string_view CellHoverClass = "mm-deck--hover";
  static constexpr std::string_view SweepAcrossClass = "mm-deck__sweep-track--across";
  static constexpr std::string_view SweepTrackName = "sweep-track";
  static constexpr std::string_view StillClass = "playmat-art";
  static constexpr std::string_view SlotClass = "card-slot";
  static constexpr std::string_view LeafClass = "card-slot__art";
  static constexpr std::string_view EmptyClass = "card-slot--empty";
  /// The empty look of a still tile without its picture.
  static constexpr Color EmptyFill{1.0F, 232.0F / 255, 200.0F / 255, 13.0F / 255};
  static constexpr Color EmptyEdge{1.0F, 232.0F / 255, 200.0F / 255, 20.0F / 255};

  /// The table's sleeves whose keys are held, in table order; the whole table for none held or
  /// none that matches.
  static std::vector<const Sleeve*> OfferedSleeves(
      const std::optional<std::vector<std::string>>& held);
  /// The deck's own sleeve, else the first offered, else the table's first.
  static const Sleeve& SleeveOf(const decks::DeckDocument* deck,
                                std::span<const Sleeve* const> offered);

  /// A tile named "art" of that size showing the built-in picture, or the empty look.
  static ui::Ref<> StillTile(std::optional<std::string_view> resource, float width, float height);
  static void Round(ui::Element& element, float percent);
  /// The picture as a background, or nothing for none or a path with no picture.
  static ui::Picture Surface(std::optional<std::string_view> resource);

  /// An empty card slot of `width` and the card's height for it, with its art leaf.
  static ui::Ref<> CardSlot(std::string_view name, float width);
  static void Dress(ui::Element& slot);
  /// That card of the deck, in its finest finish there.
  static void Face(ui::Element& slot, const decks::DeckDocument* deck,
                   std::optional<std::string_view> definitionId, const Lookup& lookup);
  /// A printing as a live card; none shows an empty slot.
  static void Face(ui::Element& slot, const wire::CatalogueEntry* printing, wire::Finish finish);
  /// A flat picture; none marks the slot empty.
  static void Face(ui::Element& slot, std::shared_ptr<render::Texture> picture);
  /// The card back in the sleeve's material; none takes every sleeve's off.
  static void Back(ui::Element& slot, const Sleeve* sleeve);

  /// The deck's known printings, dearest first, ties in deck order.
  static std::vector<const wire::CatalogueEntry*> ByCost(const decks::DeckDocument& deck,
                                                         const Lookup& lookup);
  /// The dearest Legend, else the dearest printing; none when no printing is known.
  static const wire::CatalogueEntry* BannerCard(const decks::DeckDocument& deck,
                                                const Lookup& lookup);
  /// The display case's first three cards, its empty places filled from the cost order.
  static std::vector<FeaturedCard> FeaturedThree(const decks::DeckDocument& deck,
                                                 const Lookup& lookup);

  /// A new deck cell named `name` with its playmat, scrim and ramp layers and its sweep track,
  /// which marks itself hovered for a pointer that hovers and sweeps unless `held` says no.
  static ui::Ref<> Cell(std::string_view name, const decks::DeckDocument* deck, Held held);
  static void Select(ui::Element* cell, bool on);
  /// Starts the cell's sweep unless one runs.
  static void Sweep(ui::Element* cell);

 private:
  static ui::Element& Leaf(ui::Element& slot);
  static void Empty(ui::Element& element);
  static ui::Ref<> Layer(std::string_view name, std::string_view className,
                         std::shared_ptr<render::Texture> ramp);
};

}  // namespace quennath::menus
