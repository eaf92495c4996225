#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "decks/deck_document.h"
#include "decks/deck_guidance.h"
#include "menus/collection/collection.h"
#include "menus/decks/builder/deck_grid.h"
#include "wire/catalogue.h"
#include "wire/enumerations.h"

namespace quennath::menus {

/// The deck being edited in the deck builder, with the text it had when it was last opened or
/// saved, the rules' verdict at the last redraw, the card shown large (the hero) and the lane copy
/// chosen. It knows no interface: the screen draws what it holds, and every edit is written
/// straight into the document, which reaches the device only when the screen saves it.
///
/// The lanes are the document split by the rules (`DeckGuidance::Lanes`), so an edit through a
/// lane writes the lanes back whole: the Main Deck in lane order, then the Nexus Deck with its
/// Legends before its Wishes. Main thread; owned by `DeckBuilderScreen`.
class DeckEditor {
 public:
  static constexpr std::string_view NotOwnedReason = "NOT OWNED";
  static constexpr std::string_view NowhereReason =
      "a {0} goes in neither deck, so there is nowhere to put it";
  static constexpr std::string_view MainCopiesReason =
      "{0} IS IN THIS DECK {1} TIMES, AND A MAIN DECK HOLDS AT MOST {2} COPIES OF ANY CARD";
  static constexpr std::string_view MainFullReason = "A MAIN DECK HOLDS AT MOST {0} CARDS";
  static constexpr std::string_view NexusCopiesReason =
      "{0} IS ALREADY IN THIS DECK, AND A NEXUS DECK HOLDS AT MOST {1} COPY OF ANY LEGEND OR WISH";
  static constexpr std::string_view WishesFullReason = "A NEXUS DECK HOLDS EXACTLY {0} WISHES";

  /// Makes `deck` the one edited, its written text the saved snapshot; none closes it. The hero
  /// and the chosen copy are forgotten.
  void Open(std::optional<decks::DeckDocument> deck);

  bool HasDeck() const { return editing_.has_value(); }
  decks::DeckDocument* Editing() { return editing_ ? &*editing_ : nullptr; }
  const decks::DeckDocument* Editing() const { return editing_ ? &*editing_ : nullptr; }
  const std::optional<std::string>& Stored() const { return stored_; }
  /// A deck is open and its text differs from the snapshot.
  bool Dirty() const;
  /// The snapshot becomes the deck as it stands now.
  void Saved();

  /// The summary of the open deck under `guidance`; none without a deck.
  void Summarise(const decks::DeckGuidance& guidance);
  const std::optional<decks::DeckSummary>& Summary() const { return summary_; }
  /// A summary exists and it is legal.
  bool CanSave() const { return summary_ && summary_->Legal(); }

  /// The deck split into its lanes; three empty lanes without a deck.
  decks::DeckLanes Lanes(const decks::DeckGuidance& guidance) const;

  /// Copies of a card in both parts of the deck, in every finish, or in one.
  std::int64_t Copies(std::string_view definitionId) const;
  std::int64_t CopiesIn(std::string_view definitionId, wire::Finish finish) const;

  // Choosing.

  /// Makes a printing the hero, in `finish` where it exists in it and otherwise non-foil, and
  /// forgets the chosen copy. False, changing nothing, for a card the rules do not know.
  bool Select(const decks::DeckGuidance& guidance, std::string_view definitionId,
              wire::Finish finish);
  /// Makes a lane copy the chosen one and its card the hero. False for no deck, an index outside
  /// the lane or an unknown card.
  bool SelectCopy(const decks::DeckGuidance& guidance, DeckLane lane, int index);
  /// Forgets the chosen copy; the hero stays.
  void Forget();
  /// Forgets the hero as well.
  void ForgetHero();

  /// None until a card is chosen.
  const wire::CatalogueEntry* Hero() const { return hero_ ? &*hero_ : nullptr; }
  std::optional<DeckLane> ChosenLane() const { return chosenLane_; }
  int ChosenIndex() const { return chosenIndex_; }
  /// The chosen copy while its index lies inside its lane.
  std::optional<decks::DeckCopy> Chosen(const decks::DeckGuidance& guidance) const;
  /// The chosen copy's finish, else the hero's own.
  wire::Finish HeroFinish(const decks::DeckGuidance& guidance) const;

  // The rules of adding.

  /// Why a copy of `printing` in `finish` cannot be added now, as the player reads it; empty when
  /// it can.
  std::string WhyNot(const decks::DeckGuidance& guidance, const Collection& holdings,
                     const wire::CatalogueEntry& printing, wire::Finish finish) const;

  // Editing. Each forgets the chosen copy and answers whether the deck changed.

  /// Appends a copy to the lane of its kind, unless the rules refuse it.
  bool AddCopy(const decks::DeckGuidance& guidance, const Collection& holdings,
               std::string_view definitionId, wire::Finish finish);
  bool RemoveAt(const decks::DeckGuidance& guidance, DeckLane lane, int index);
  /// Takes a copy out of its lane to be carried elsewhere; none for no deck or an index outside
  /// the lane.
  std::optional<decks::DeckCopy> Lift(const decks::DeckGuidance& guidance, DeckLane lane,
                                      int index);
  /// Puts `copy` into `lane` at `index`, or at the end for an index outside it. Nothing checks
  /// the rules: a copy carried back into the deck was in it before.
  bool Insert(const decks::DeckGuidance& guidance, DeckLane lane, int index, decks::DeckCopy copy);
  /// Removes the chosen copy; without one, one copy of the hero's card: in the hero's finish
  /// before another, and from the Main Deck before the Nexus Deck.
  bool Remove(const decks::DeckGuidance& guidance);
  /// Writes `lanes` into the deck.
  void Commit(const decks::DeckLanes& lanes);
  /// Replaces the deck's cards with the standard deck.
  void StandardDeck(const decks::DeckGuidance& guidance);

  /// Removes the first copy of `card` in `finish`; false when there is none.
  static bool TakeOut(decks::DeckCopies& copies, std::string_view card, wire::Finish finish);

 private:
  std::optional<decks::DeckDocument> editing_;
  std::optional<std::string> stored_;
  std::optional<decks::DeckSummary> summary_;
  std::optional<wire::CatalogueEntry> hero_;
  wire::Finish aloneIn_ = wire::Finish::NonFoil;
  std::optional<DeckLane> chosenLane_;
  int chosenIndex_ = -1;
};

}  // namespace quennath::menus
