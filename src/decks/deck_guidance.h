#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "decks/deck_document.h"
#include "wire/catalogue.h"

namespace quennath::decks {

/// A deck split as the player sees it: the Main Deck, and the Nexus Deck's Legends and Wishes.
struct DeckLanes {
  std::vector<DeckCopy> Main;
  /// Every Nexus Deck copy that is not a known Wish, unknown cards included.
  std::vector<DeckCopy> Legends;
  std::vector<DeckCopy> Wishes;
};

/// What checking a deck found: the size of each lane, the problems as sentences in the interface
/// language, in the order of the check, and the ids the card set does not know.
class DeckSummary {
 public:
  static constexpr std::string_view MetaShape = "{0} MAIN · {1} · {2}";
  static constexpr std::string_view OneLegend = "{0} LEGEND";
  static constexpr std::string_view ManyLegends = "{0} LEGENDS";
  static constexpr std::string_view OneWish = "{0} WISH";
  static constexpr std::string_view ManyWishes = "{0} WISHES";

  std::int64_t MainDeck = 0;
  std::int64_t Legends = 0;
  std::int64_t Wishes = 0;
  std::vector<std::string> Problems;
  /// Each once, in order of discovery.
  std::vector<std::string> Unknown;

  bool Legal() const { return Problems.empty(); }
  /// "LEGAL" or "ILLEGAL", in the interface language.
  std::string Status() const;
  std::string_view StatusClass() const { return Legal() ? "status--ok" : "status--warn"; }
  /// "40 MAIN · 1 LEGEND · 3 WISHES" in English.
  std::string MetaLine() const;
};

/// The deck-building rules over one card catalogue. A Main Deck holds 30 to 50 cards of the kinds
/// Creature, Spell, Trap, Equipment and Arena, at most 3 of any card; a Nexus Deck holds Legends
/// and Wishes only, one of each at most, and exactly 3 Wishes.
///
/// Immutable once made, and cheap to keep; it shares the catalogue's printings. Any thread, but
/// the sentences it writes follow the interface language, which the main thread sets.
class DeckGuidance {
 public:
  static constexpr std::int64_t FewestMainDeck = 30;
  static constexpr std::int64_t MostMainDeck = 50;
  static constexpr std::int64_t MostCopies = 3;
  static constexpr std::int64_t MostNexusCopies = 1;
  static constexpr std::int64_t RequiredWishes = 3;
  static constexpr std::string_view MainDeckRule = "30-50 CARDS · UP TO 3 COPIES EACH";
  static constexpr std::string_view MainDeckSizeProblem =
      "a Main Deck holds {0} to {1} cards, and this one holds {2}";
  static constexpr std::string_view MainDeckKindProblem =
      "'{0}' is a {1}; a Main Deck holds Creature, Spell, Trap, Equipment and Arena only";
  static constexpr std::string_view MainDeckCopiesProblem =
      "{0} copies of '{1}'; a Main Deck holds at most {2} copies of any card";
  static constexpr std::string_view NexusDeckKindProblem =
      "'{0}' is a {1}; a Nexus Deck holds Legends and Wishes only";
  static constexpr std::string_view NexusDeckCopiesProblem =
      "{0} copies of '{1}'; a Nexus Deck holds at most {2} copy of any Legend or Wish";
  static constexpr std::string_view WishCountProblem =
      "a Nexus Deck holds exactly {0} Wishes, and this one holds {1}";
  static constexpr std::string_view UnknownCardProblem =
      "this build's card set holds no printing with id '{0}'";

  /// Rules that know no printing.
  DeckGuidance() = default;
  explicit DeckGuidance(const wire::CardCatalogue& catalogue);

  bool HasCatalogue() const { return !byId_.empty(); }
  /// In catalogue order, an id listed twice included.
  std::span<const wire::CatalogueEntry> Printings() const;
  std::span<const std::string> Keywords() const;

  /// Null for an id the catalogue lacks. Of two printings with one id, the later counts.
  const wire::CatalogueEntry* Printing(std::string_view definitionId) const;
  /// The card's name as the menus show it, in capitals and the card-text language; the id itself
  /// for an unknown card.
  std::string NameOf(std::string_view definitionId) const;
  /// How many printings have `kind`, an id listed twice counted twice.
  std::int64_t Distinct(wire::CardKind kind) const;

  DeckLanes Lanes(const DeckDocument& deck) const;
  /// Replaces the deck's cards with three each of the first ten Main Deck printings and one each
  /// of the first three Wishes; a copy keeps a finish that the deck had for its card.
  void StandardDeck(DeckDocument& deck) const;
  DeckSummary Summarise(const DeckDocument& deck) const;

  static bool MainDeckKind(wire::CardKind kind);
  static bool NexusDeckKind(wire::CardKind kind);

 private:
  struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const noexcept;
  };

  wire::List<wire::CatalogueEntry> printings_;
  wire::List<std::string> keywords_;
  std::unordered_map<std::string, const wire::CatalogueEntry*, TextHash, std::equal_to<>> byId_;
};

}  // namespace quennath::decks
