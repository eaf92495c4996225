#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/clock.h"
#include "platform/math/geometry.h"
#include "platform/ui/element.h"

namespace quennath {
class Driver;
namespace scene {
class Camera;
}
}  // namespace quennath

namespace quennath::presentation {

class CardEntity;
class CardZone;
class DuelPresenter;
class DuelScreen;
class DuelSide;
class PlayedSeat;

/// What a journey met of one kind of action or question: how often it was offered, how often the
/// player found it drawn where the pointer reaches, and how often the pointer made that decision.
struct KindTally {
  int Offered = 0;
  int Drawn = 0;
  int Answered = 0;
};

/// Plays seat One by pointer alone, over what the duel scene really draws: the cards where the
/// duel camera shows them and the overlay's elements where they are laid out. For each decision it
/// gathers every gesture that the screen offers (a card dragged to where its drop means a play, a
/// card pressed that answers, an army or trap slot pressed that answers, a tile, entry or button
/// pressed), prefers the kinds it has made the fewest times, and performs one, trying the next
/// until the screen publishes a decision. The coin of a duel's opening is called, and the turn
/// order chosen, on the toss's own buttons, and while the toss is up with nothing to press the
/// player watches it. Main thread, between the driver's frames.
class PointerPlayer {
 public:
  /// `kinds` is what the journeys met so far, which this one adds to and chooses by.
  PointerPlayer(Driver& game, DuelPresenter& board, DuelScreen& screen, scene::Camera& eye,
                PlayedSeat& seat, std::uint32_t seed, std::map<std::string, KindTally>& kinds);

  /// Makes the decision now open. When no gesture publishes one, the decision is written down as
  /// unreached and the seat is handed the first entry, so that the duel goes on.
  void Decide();

  /// "PlayCard #12 (offer at revision 40): …", one line for each decision no gesture reached.
  const std::vector<std::string>& Unreached() const { return unreached_; }
  int Decisions() const { return decisions_; }
  /// The landed face the toss showed when the player chose the turn order on it.
  const std::optional<std::string>& TossLanded() const { return tossLanded_; }
  /// The longest the player watched the coin toss with nothing to press, the surface away.
  Seconds TossWatched() const { return tossWatched_; }

 private:
  struct Gesture {
    std::string Kind;  // empty when only the screen's answer tells
    std::string Said;
    std::function<void()> Perform;
    /// Among gestures of one kind the weightier goes first: a payment's larger flips, so that a
    /// set is filled before a small flip picked early can keep it from adding up.
    int Weight = 0;
    /// The option a pick stands for, when it answers one: a card and its chooser's entry both pick
    /// it, and the second press would take the first one's pick back.
    std::string Picks{};
  };

  std::vector<Gesture> Gather(bool asking);
  void CardGestures(CardEntity& card, CardZone& zone, bool asking, std::vector<Gesture>& into);
  void PileGestures(CardEntity& card, CardZone& pile, std::vector<Gesture>& into);
  /// An army or trap slot that answers the open question, pressed where no card covers it.
  void SlotGestures(CardZone& slot, std::vector<Gesture>& into);
  void ElementGestures(ui::Element& element, bool asking, std::vector<Gesture>& into);
  /// A screen point that presses `block` of the heads-up display for `side`, else what keeps the
  /// pointer from it.
  std::variant<Vec2, std::string> PointOnBlock(const ui::Element& block,
                                               const DuelSide& side) const;
  std::optional<Vec2> PointOn(const CardEntity& card) const;
  std::optional<Vec2> DropFor(const CardEntity& card, const void* affordance) const;
  /// Steps until the screen publishes; a confirming button is pressed when one offers itself.
  bool AwaitPublished(bool confirm);
  std::set<std::string> OfferedKinds(bool asking) const;
  /// The kinds on offer, and "PlayedFromAPile" when a card in a pile may be played.
  std::set<std::string> Offered(bool asking) const;
  std::string Described(bool asking) const;
  void GoOnWithout(bool asking);
  /// While the coin toss is up and offers nothing to press, the player watches it.
  void WatchTheToss();
  /// A button of the toss that the pointer can press now.
  bool TossPressable(std::string_view name) const;
  /// The player is asked to call the coin.
  bool Calling() const;

  Driver& game_;
  DuelPresenter& board_;
  DuelScreen& screen_;
  scene::Camera& eye_;
  PlayedSeat& seat_;
  std::mt19937 random_;
  std::map<std::string, KindTally>& kinds_;
  std::vector<std::string> unreached_;
  /// What kept each answering block of the heads-up display from the pointer, at the last gather.
  std::vector<std::string> blocksMissed_;
  int decisions_ = 0;
  std::optional<std::string> tossLanded_;
  Seconds tossWatched_{0};
};

}  // namespace quennath::presentation
