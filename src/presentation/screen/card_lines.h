#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "wire/card_views.h"
#include "wire/duel_basics.h"
#include "wire/enumerations.h"
#include "wire/identities.h"

namespace quennath::presentation {

class CardEntity;
class DuelPresenter;

/// The sentences about what lies on a card: its equipment, its statuses, every share of its stats
/// with where it comes from and how long it lasts, and its abilities. The tooltip says them over
/// the table and the inspect panel in its section for the card's own modifiers. Words only: it
/// makes no element. Card names are said in the card-text language, the rest in the interface
/// language, both as they are at the call. Main thread, since it reads the board.
class CardLines {
 public:
  /// The board names the cards that statuses and shares come from; without one, every such card
  /// has left play and it is turn 0.
  explicit CardLines(const DuelPresenter* board) : board_(board) {}

  /// The lines about a card, in order: equipment, its statuses, those a passive holds on it, the
  /// shares of its stats, its abilities.
  std::vector<std::string> OnThisCard(const CardEntity& card,
                                      const std::optional<wire::CardView>& view,
                                      const std::optional<wire::EffectiveView>& effective) const;
  /// "Ignite 2, from Wild Boar", with the permanent and held-by-a-passive endings when they hold.
  std::string Status(const wire::StatusInstance& status, bool held) const;

  /// One share's line; none for a share that changes nothing.
  std::optional<std::string> Contribution(const wire::StatContribution& share) const;
  /// The changes of one share, attack first, then health, then the abilities it gives.
  static std::optional<std::string> Effect(const wire::StatContribution& share);
  /// The translated name of the card drawn for `card`, or the words for a card that has left play.
  std::string SourceName(wire::CardInstanceId card) const;
  /// The card that granted a share when it is on the table, else the name the grant carries.
  std::string Granter(const wire::ContributionSource::GrantedBy& granted) const;
  /// How long a grant lasts, counted from the shown turn.
  std::string Lasting(const wire::ContributionSource::GrantedBy& granted) const;
  static std::string Joined(std::span<const wire::AbilityFlag> abilities);

  /// "+2" and "-1": a change always carries its sign.
  static std::string Signed(int n);
  /// The turns after the shown one before a grant that ends after `expiresAfterTurn` is over.
  static int TurnsLeft(int expiresAfterTurn, int turn);

  /// What a grant that never ends names as its last turn.
  static constexpr int Forever = 2147483647;

 private:
  int Turn() const;

  const DuelPresenter* board_;
};

}  // namespace quennath::presentation
