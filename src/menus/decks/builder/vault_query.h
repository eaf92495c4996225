#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "decks/deck_document.h"
#include "decks/deck_guidance.h"
#include "wire/catalogue.h"

namespace quennath::menus {

/// The orders the vault can be sorted in.
enum class VaultOrder { Name = 0, Cost = 1, Kind = 2 };

/// What the deck builder's vault lists and in which order: the printings of the card set that pass
/// the vault's test, and one tile for each finish each of them is shown in. It knows no interface:
/// the filter controls and the search field write into it, and the vault view draws what it lists.
///
/// Three filters narrow it by card kind, resource type and finish (each passes everything while
/// nothing is ticked), a search narrows it to the printings whose name or a line of whose rules
/// text holds the words typed, and it is ordered by name, cost or kind, forwards or backwards.
/// Main thread; owned by `DeckBuilderScreen`.
class VaultQuery {
 public:
  /// A set of ticked values of one enumeration, and whom to tell after every `Toggle`.
  class Filter {
   public:
    int Count() const { return static_cast<int>(chosen_.size()); }
    const std::set<int>& Chosen() const { return chosen_; }
    /// Nothing is ticked, or `value` is.
    bool Passes(int value) const { return chosen_.empty() || chosen_.contains(value); }
    bool Ticked(int value) const { return chosen_.contains(value); }
    /// Unticks a ticked value, else ticks it; then tells `Changed`.
    void Toggle(int value);
    /// The ticks become exactly `values`; nobody is told.
    void Set(std::set<int> values) { chosen_ = std::move(values); }
    void OnChanged(std::function<void()> changed) { changed_ = std::move(changed); }

   private:
    std::set<int> chosen_;
    std::function<void()> changed_;
  };

  /// The finishes in the order the vault shows them.
  static constexpr wire::Finish Finishes[] = {wire::Finish::NonFoil, wire::Finish::Foil,
                                              wire::Finish::Signature};

  VaultQuery();
  ~VaultQuery();
  VaultQuery(const VaultQuery&) = delete;
  VaultQuery& operator=(const VaultQuery&) = delete;

  /// The search as typed.
  std::string Search;
  /// Ticked `CardKind`, `ResourceType` and `Finish` values.
  Filter Kinds, Resources, FinishFilter;
  VaultOrder Order = VaultOrder::Name;
  /// The whole sorted list runs backwards, its ties included.
  bool Reversed = false;

  /// A card's name, or its rules text line by line, in the card-text language; none for none.
  using Translation =
      std::function<std::optional<std::string>(std::optional<std::string_view> english)>;
  /// What the search and the name order read of the card-text language: the duel's narration,
  /// unless another table of card words is given. Set before the first search.
  Translation CardName, CardText;

  /// The printings listed, in shown order.
  std::vector<wire::CatalogueEntry> Listed(const decks::DeckGuidance& guidance) const;
  /// One copy per tile: each listed printing in each finish it is shown in.
  std::vector<decks::DeckCopy> Tiles(std::span<const wire::CatalogueEntry> listed) const;

  /// The vault's test of one printing: the three filters, then the search.
  bool Matches(const wire::CatalogueEntry& printing) const;
  /// The printing exists in that finish, and the finish filter passes it.
  bool Shows(const wire::CatalogueEntry& printing, wire::Finish finish) const;
  bool ShowsAny(const wire::CatalogueEntry& printing) const;
  /// Whether `left` comes before `right` in `Order`, forwards; `Listed` turns the whole sorted
  /// list round when `Reversed`.
  bool Compare(const wire::CatalogueEntry& left, const wire::CatalogueEntry& right) const;

  /// Ordinal comparison ignoring case, character by character in capitals: below, at or above 0.
  static int Named(std::string_view left, std::string_view right);
  /// `wanted` occurs in `text`, compared ordinally ignoring case; false for none.
  static bool Holds(std::optional<std::string_view> text, std::string_view wanted);

 private:
  struct Collation;

  /// The search over names and rules lines, in English and in the card-text language.
  bool Found(const wire::CatalogueEntry& printing, std::string_view wanted) const;
  /// Names in the card-text language: by that language's culture, else ordinal ignoring case.
  int CompareNames(const wire::CatalogueEntry& left, const wire::CatalogueEntry& right) const;

  mutable std::unique_ptr<Collation> collation_;
};

}  // namespace quennath::menus
