#pragma once

namespace quennath::presentation {

class CardEntity;

/// What the duel's decisions read of the overlay around them, and what they tell it. The decisions
/// know no element: the overlay implements this and draws what they decided. Main thread.
class DecisionScreen {
 public:
  /// The frame step has run at least once, so a choice made on the player's behalf can be seen.
  virtual bool Driven() const = 0;
  /// The player holds the show-options key: nothing is chosen on their behalf.
  virtual bool ShowingOptions() const = 0;
  /// The only option may be taken for the player (the setting, never in a tutorial).
  virtual bool AutoChoosing() const = 0;
  /// The pile viewer shows a pile, a reserve or cards looked at, rather than cards to take.
  virtual bool Looking() const = 0;
  /// One of the pile viewer's tiles stands for the card.
  virtual bool Shows(const CardEntity& card) const = 0;
  /// Opens the inspect panel on the card; `unguarded` lets the press that asked open it at once.
  virtual void Inspect(CardEntity& card, bool unguarded) = 0;

  /// The picks changed: the picked tiles are marked again, and whether OK may be pressed.
  virtual void Marks() = 0;
  /// The surface's line says again how far the picks have come.
  virtual void Reworded() = 0;
  /// The pile viewer's tiles show their places in the order again.
  virtual void Renumbered() = 0;

 protected:
  ~DecisionScreen() = default;
};

}  // namespace quennath::presentation
