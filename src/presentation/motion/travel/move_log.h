#pragma once

#include <optional>
#include <vector>

#include "presentation/motion/travel/drawing_snapshot.h"
#include "presentation/motion/travel/keyed_list.h"
#include "presentation/motion/travel/travel_values.h"
#include "wire/events.h"

namespace quennath::presentation {

/// The duel's event log since the last drawing, read once per list into what card travel asks of
/// it: every card movement with the ones some family has used, the cards shown to both players or
/// used from a hand, the shuffled decks and the cards put back on a shuffled deck's top. Owned by
/// card travel. Main thread.
class MoveLog {
 public:
  /// Reads `since` unless the list of that serial was read already, keeping the moves marked spent
  /// meanwhile; a null list empties everything.
  void Hear(const wire::List<wire::EventView>* since, int serial);
  /// Forgets the list read, so that the next `Hear` reads again.
  void Forget();

  /// True when the event moves a card.
  static bool Moved(const wire::EventView& event, Move& move);
  static Spot Where(const std::optional<wire::ZoneRef>& where);

  /// Every card movement of the log, in log order.
  const std::vector<Move>& Told() const { return told_; }
  bool Spent(int index) const;
  void Spend(int index);

  /// The first unspent move naming the standing's card; −1 for a blank or none.
  int NamedMoveFor(const Standing& card) const;
  /// The first unspent move out of that zone into a deck; −1 when none.
  int MoveLeaving(const ZoneAddress& zone) const;
  /// Some move, spent or not, names the card.
  bool Named(wire::CardInstanceId card) const;

  /// Revealed to both players, in log order, less those used from a hand.
  const std::vector<wire::CardInstanceId>& ShownToBoth() const { return shownToBoth_; }
  /// Used from a hand: the revealed ones first, then the others in the order they were pushed.
  const std::vector<wire::CardInstanceId>& ShownForTheHand() const { return shownForTheHand_; }
  /// Decks shuffled, in log order.
  const std::vector<Spot>& Shuffled() const { return shuffled_; }
  /// Decks shuffled and afterwards left by a card, in the same list.
  bool ShuffledFirst(const ZoneAddress& zone) const;
  bool ShuffledFirst(const Spot& deck) const;
  bool ShuffledAlready(const Spot& deck) const;
  /// Per deck, the cards put back on its top after a shuffle.
  const std::vector<Burial>& PickedOut() const { return pickedOut_; }

  /// Where a card that was only glimpsed in a Revealed zone really started: the top of the pile its
  /// named move left, the move then spent; else `from`. The caller has heard the log.
  Standing WhereItWasFound(const DrawingSnapshot& before, const Standing& from,
                           const Standing& card);
  /// The card is drawn into a hand out of a deck while shown to both players.
  bool ShownOnTheWay(const Standing& from, const Standing& card) const;
  /// Some `EquipmentAttached` of `since` names the piece's card: its owner's hand.
  static std::optional<Spot> EquippedFromAHand(const wire::List<wire::EventView>* since,
                                               const Standing& piece);

  /// Records `count` cards arriving at `deck` at `at` seconds: added to the entry of the same
  /// deck, which keeps the later time, or a new entry.
  static void Buried(std::vector<Burial>& into, const Spot& deck, float at, int count);

 private:
  std::optional<int> readFrom_;
  std::vector<Move> told_;
  std::vector<bool> spent_;
  std::vector<wire::CardInstanceId> shownToBoth_;
  std::vector<wire::CardInstanceId> shownForTheHand_;
  std::vector<Spot> shuffled_;
  std::vector<Spot> shuffledFirst_;
  std::vector<Burial> pickedOut_;
  /// Scratch: the cards whose effect was put on the stack from a hand, in the order pushed.
  std::vector<wire::CardInstanceId> usedFromAHand_;
};

}  // namespace quennath::presentation
