#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "wire/enumerations.h"

namespace quennath::decks {

using wire::Finish;

/// One card of a deck: a printing's id and the finish of this copy.
struct DeckCopy {
  std::string Card;
  wire::Finish Finish = wire::Finish::NonFoil;

  bool operator==(const DeckCopy&) const = default;
};

/// The copies of one part of a deck, in deck order, one entry per copy, each with its finish. It
/// reads as a list of card ids; every change keeps the finishes beside their cards.
class DeckCopies {
 public:
  std::size_t Count() const { return cards_.size(); }
  bool Empty() const { return cards_.empty(); }
  /// The card ids in order.
  std::span<const std::string> Cards() const { return cards_; }
  std::span<const wire::Finish> Finishes() const { return finishes_; }
  std::vector<DeckCopy> Copies() const;
  auto begin() const { return cards_.begin(); }
  auto end() const { return cards_.end(); }

  /// These throw `ArgumentOutOfRangeError` for an index outside the part.
  const std::string& operator[](std::size_t index) const;
  wire::Finish FinishOf(std::size_t index) const;
  /// Puts another card at `index`, as a plain copy.
  void Set(std::size_t index, std::string card);
  void Refinish(std::size_t index, wire::Finish finish);
  void Insert(std::size_t index, std::string card, wire::Finish finish = wire::Finish::NonFoil);
  void RemoveAt(std::size_t index);

  void Add(std::string card, wire::Finish finish = wire::Finish::NonFoil);
  void Add(DeckCopy copy) { Add(std::move(copy.Card), copy.Finish); }
  void Clear();
  /// The first copy of `card`, or -1.
  std::ptrdiff_t IndexOf(std::string_view card) const;
  bool Contains(std::string_view card) const { return IndexOf(card) >= 0; }
  /// Removes the first copy of `card`; false when there is none.
  bool Remove(std::string_view card);

  /// True also for an empty part.
  bool AllNonFoil() const;

  bool operator==(const DeckCopies&) const = default;

 private:
  void RequireCopy(std::size_t index, std::string_view message = {}) const;

  std::vector<std::string> cards_;
  std::vector<wire::Finish> finishes_;
};

/// How a deck is dressed: the keys of its sleeve, playmat and arena, and the cards of its display
/// case. A plain value.
class DeckPresentation {
 public:
  static constexpr std::size_t FeaturedSlots = 3;

  std::optional<std::string> Sleeve;
  std::optional<std::string> Playmat;
  std::optional<std::string> Arena;

  std::span<const std::optional<std::string>, FeaturedSlots> Featured() const { return featured_; }
  /// Puts a card into slot 0, 1 or 2; none or the empty text empties the slot.
  void Feature(std::size_t slot, std::optional<std::string_view> definitionId);
  bool Empty() const;

  bool operator==(const DeckPresentation&) const = default;

 private:
  std::array<std::optional<std::string>, FeaturedSlots> featured_;
};

/// One deck: its id, its name, the Main Deck, the Nexus Deck and perhaps its dress. It also writes
/// and reads the deck file's text; the deck store decides where that text lies. A plain value,
/// owned by whoever made or read it; any thread.
class DeckDocument {
 public:
  static constexpr std::string_view IdKey = "id";
  static constexpr std::string_view NameKey = "name";
  static constexpr std::string_view MainDeckKey = "mainDeck";
  static constexpr std::string_view NexusDeckKey = "nexusDeck";
  static constexpr std::string_view MainFinishesKey = "mainFinishes";
  static constexpr std::string_view NexusFinishesKey = "nexusFinishes";
  static constexpr std::string_view PresentationKey = "presentation";
  static constexpr std::string_view SleeveKey = "sleeve";
  static constexpr std::string_view PlaymatKey = "playmat";
  static constexpr std::string_view ArenaKey = "arena";
  static constexpr std::string_view FeaturedKey = "featured";

  /// Throws `ArgumentError` for an empty id.
  DeckDocument(std::string id, std::string name);

  const std::string& Id() const { return id_; }
  std::string Name;
  /// None until the deck is first dressed.
  std::optional<DeckPresentation> Presentation;

  DeckCopies& MainDeck() { return mainDeck_; }
  const DeckCopies& MainDeck() const { return mainDeck_; }
  DeckCopies& NexusDeck() { return nexusDeck_; }
  const DeckCopies& NexusDeck() const { return nexusDeck_; }

  /// "nonfoil", "foil" or "signature"; a value outside the three is written as a plain copy.
  static std::string_view Word(wire::Finish finish);
  /// The finish of exactly one of those words; none for any other text.
  static std::optional<wire::Finish> FinishOf(std::string_view word);

  /// The finest finish among the copies of `definitionId` in both parts; plain when it has none.
  wire::Finish Finest(std::string_view definitionId) const;
  /// Each distinct card id once, in order of its first copy, the Main Deck first.
  std::vector<std::string> Printings() const;
  /// The same cards, finishes and dress under another id and name.
  DeckDocument CopyAs(std::string id, std::string name) const;
  /// The presentation, attached empty first if there is none. Once attached it is always written.
  DeckPresentation& Dress();

  /// The deck file's text: indented JSON, finishes only for a part that has a finer one.
  std::string Write() const;
  /// None for any text that is not a deck document; never throws for what the text holds.
  static std::optional<DeckDocument> Parse(std::string_view json);

  bool operator==(const DeckDocument&) const = default;

 private:
  std::string id_;
  DeckCopies mainDeck_;
  DeckCopies nexusDeck_;
};

}  // namespace quennath::decks
