#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "decks/deck_document.h"
#include "decks/deck_guidance.h"
#include "wire/enumerations.h"

namespace quennath::menus {

/// The deck being edited in the deck builder, with the text it had when it was last opened or
/// saved and the rules' verdict at the last redraw. It knows no interface: the screen draws what it
/// holds, and every edit is written straight into the document, which reaches the device only when
/// the screen saves it. Main thread; owned by `DeckBuilderScreen`.
class DeckEditor {
 public:
  /// Makes `deck` the one edited, its written text the saved snapshot; none closes it.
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

  /// The deck split into its lanes; three empty lanes without a deck.
  decks::DeckLanes Lanes(const decks::DeckGuidance& guidance) const;

  /// Copies of a card in both parts of the deck, in every finish, or in one.
  std::int64_t Copies(std::string_view definitionId) const;
  std::int64_t CopiesIn(std::string_view definitionId, wire::Finish finish) const;

 private:
  std::optional<decks::DeckDocument> editing_;
  std::optional<std::string> stored_;
  std::optional<decks::DeckSummary> summary_;
};

}  // namespace quennath::menus
