#pragma once

#include <optional>
#include <span>
#include <string>

#include "wire/card_views.h"
#include "wire/catalogue.h"
#include "wire/coin_toss.h"
#include "wire/duel_basics.h"
#include "wire/enumerations.h"
#include "wire/events.h"
#include "wire/identities.h"

namespace quennath::words {

/// A card that the board shows face up, as the duel's words read it. Its members view the board's
/// own records and stay valid until the board next changes.
struct ShownCard {
  /// Its effective name, after any renaming, in English as the catalogue writes it.
  std::string DisplayName;
  /// Its wire view; never null.
  const wire::CardView* Card = nullptr;
  /// Its catalogue printing; null only when the board's catalogue lacks it.
  const wire::CatalogueEntry* Printing = nullptr;
  /// Where it stands: equipment at its wearer's zone, and of no kind for a card the board shows
  /// apart from every zone the wire names (what the engine revealed to the viewer alone).
  wire::ZoneRef Standing;
};

/// What the duel's words read of one viewer's board. The board presenter implements it; the play
/// wording and the event words only read it, on the main thread, at the moment they say something.
class IBoardWords {
 public:
  virtual ~IBoardWords() = default;

  /// The card of `id`. None when the board has no live entity for it, and none for a blank, which
  /// the board shows by its back without knowing the card: to the words, that is no card.
  virtual std::optional<ShownCard> CardFor(wire::CardInstanceId id) const = 0;

  /// The seat whose board this is. Throws `InvalidOperationError` before the board was shown a
  /// view.
  virtual wire::PlayerId Viewer() const = 0;

  /// The attacker of the battle in progress; none when no battle is, or before any view.
  virtual std::optional<wire::CardInstanceId> Attacker() const = 0;

  /// The stack entry whose target the player chose to redirect, kept across that action's
  /// follow-up questions; none otherwise.
  virtual std::optional<wire::Resolvable::PendingEffect> Redirecting() const = 0;

  /// The log entries of the latest non-empty batch the board read, oldest first; empty until it has
  /// read one.
  virtual std::span<const wire::EventView> Recent() const = 0;

  /// The coin toss the board shows, if any.
  virtual std::optional<wire::CoinToss> Toss() const = 0;
};

}  // namespace quennath::words
