#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "platform/math/rotation.h"
#include "presentation/motion/travel/keyed_list.h"
#include "presentation/motion/travel/travel_values.h"
#include "wire/events.h"
#include "wire/views.h"

namespace quennath::presentation {

/// What card travel reads of the board beyond the two snapshots: the events that came with the
/// drawing, the shown duel, faces, the pointer's card and the hand fans. The scene's is over the
/// duel presenter; the families' tests give their own. Main thread.
class ITravelBoard {
 public:
  virtual ~ITravelBoard() = default;

  /// The events since the last drawing; null for a drawing without events (a spectator's, a jump).
  virtual const wire::List<wire::EventView>* Since() const = 0;
  /// Moves whenever the presenter is handed a new list of events, so the log is read once per list.
  virtual int SinceSerial() const = 0;

  virtual bool HasView() const = 0;
  /// The shown duel's turn number; 0 before any view.
  virtual int TurnNumber() const = 0;
  virtual std::optional<wire::BattleView> Battle() const = 0;
  /// The stack holds a pending effect of that card.
  virtual bool Pending(wire::CardInstanceId card) const = 0;
  /// That seat is to act on an optional step, a zone move, a deck look or a branch choice.
  virtual bool Resolving(wire::PlayerId owner) const = 0;
  /// A replay is shown.
  virtual bool Replaying() const = 0;

  /// The card the pointer holds, if any.
  virtual std::optional<scene::Identity> Held() const = 0;
  /// The entity the presenter keeps for that card now, equipment included.
  virtual std::optional<CardRef> EntityFor(wire::CardInstanceId card) const = 0;
  /// The face the entity's front shows now.
  virtual CardFace FrontOf(const CardRef& card) const = 0;

  /// That owner's hand has a zone group.
  virtual bool HasHand(std::optional<wire::PlayerId> owner) const = 0;
  /// Where `card` stands in the world on fan place `place` of `places` of that owner's hand,
  /// keeping its offset within its holder. None without a hand group or an entity.
  virtual std::optional<Pose> FanPose(std::optional<wire::PlayerId> owner, int place, int places,
                                      const CardRef& card) const = 0;
  /// The direction toward the viewer of the card's zone group: the negated forward axis of the
  /// card object's grandparent, or of the board when it has none.
  virtual Vec3 TowardTheViewer(const CardRef& card) const = 0;
};

/// What card travel does to the scene: places cards, changes their look, plays sounds and
/// destroys the cards it took. The scene's is over the card entities; the tests record it. Main
/// thread.
class ITravelStage {
 public:
  virtual ~ITravelStage() = default;

  /// The entity is still there.
  virtual bool Exists(const CardRef& card) const = 0;
  /// Sets the world pose, the world scale (through the parent's scale) and the model's opacity.
  virtual void Put(const CardRef& card, Vec3 position, Rotation rotation, Vec3 size,
                   float shown) = 0;
  /// While set, the card is drawn over everything.
  virtual void Prioritise(const CardRef& card, bool over) = 0;
  /// A face shown on a blank; none shows its own.
  virtual void Glimpse(const CardRef& card, const std::optional<CardFace>& face) = 0;
  virtual void Play(SoundCue cue) = 0;
  /// Destroys a card that card travel took from the board, at the end of the frame.
  virtual void Retire(const CardRef& card) = 0;
};

/// Every running travel: the board's cards, the equipment and the cards that left the board, with
/// the sounds waiting to be played. Owned by card travel; the families add and reshape travels.
/// Main thread.
struct Flights {
  KeyedList<Travel> Travels;
  KeyedList<Travel> Equipping;
  /// Each card is destroyed when its travel ends.
  std::vector<Travel> Leaving;
  /// Cues and the seconds until each plays, in the order queued.
  std::vector<std::pair<SoundCue, float>> Soon;

  /// The longest remaining time of the running travels, 0 without any; the board travels of
  /// `except` are left out.
  float Latest(const KeyedSet* except = nullptr) const;
  /// Queues a cue to play after that many seconds.
  void Queue(SoundCue cue, float seconds) { Soon.emplace_back(cue, seconds); }
  void Clear();
};

/// What the routing of one drawing found, for the families that run after it. Main thread.
struct DrawingTally {
  /// Routed by the swap step ahead of the routing loop.
  KeyedSet RoutedFirst;
  /// Given a travel by the routing loop.
  KeyedSet StartedNow;
  /// Came into a hand, in routing order.
  KeyedSet BeingDrawn;
  /// Came into a reserve.
  KeyedSet Banked;
  /// For a card that came into a hand from a deck: that deck.
  KeyedList<ZoneAddress> DrawnOff;
  /// For a card drawn from a deck that the log shuffled first: that deck.
  KeyedList<ZoneAddress> DrawnAfterTheShuffle;
  /// The front face of each card the presenter gave up in this drawing: filled while it redraws,
  /// before the drawing is handled, and emptied once it is.
  KeyedList<CardFace> LostFaces;
  /// Seconds from now at which pending shuffles start; kept until a drawing sets it again.
  float ShuffleFrom = 0;

  /// Empties the sets and lists of the routing, leaving `LostFaces` and `ShuffleFrom`.
  void Clear();
};

}  // namespace quennath::presentation
