#pragma once

#include <optional>
#include <vector>

#include "presentation/motion/travel/keyed_list.h"
#include "presentation/motion/travel/travel_table.h"

namespace quennath::presentation {

/// Plays the running travels forward every frame: each card at its eased place on its current leg,
/// legs chained, sounds at the start, at each turn-over and at the landing, a card that turns in
/// the air drawn over the others, lent faces shown, held blanks kept where they are held; at the
/// end of the frame the look of every card nothing marked is restored. Owned by card travel. Main
/// thread; it allocates nothing once its lists have grown.
class LegPlayer {
 public:
  /// Plays the board's travels, then the equipment's, then the queued sounds.
  void Step(Flights& flights, float seconds, ITravelStage& stage);
  /// Plays the travels of cards that left the board, destroying each card once it arrives.
  void Leave(Flights& flights, float seconds, ITravelStage& stage);
  /// Keeps each held blank that does not travel at its held pose, showing the used card's face.
  void Hold(const KeyedList<Holding>& holding, const Flights& flights, ITravelStage& stage);
  /// Restores the look of every card nothing marked in this frame.
  void Undress(ITravelStage& stage);
  /// Restores every card's look.
  void Forget(ITravelStage& stage);

  /// Steps one travel by its `Elapsed`, already advanced: true once it has arrived.
  bool Carried(Travel& travel, ITravelStage& stage);

 private:
  /// Plays each travel of one map, dropping those whose card is gone or that arrived.
  void Step(KeyedList<Travel>& running, float seconds, ITravelStage& stage);
  /// Stores the stepped travel back, or removes it once it has arrived.
  void Carry(KeyedList<Travel>& running, scene::Identity card, Travel& travel, ITravelStage& stage);
  /// Counts the queued sounds down and plays those that came due.
  static void Due(Flights& flights, float seconds, ITravelStage& stage);
  /// Plays `CardFlip` when the current leg of a travel that flips turns the card over.
  static void Flipped(const Travel& travel, ITravelStage& stage);
  static void Sound(const std::optional<SoundCue>& cue, ITravelStage& stage);
  static void Put(const Travel& travel, Vec3 position, const Rotation& rotation, Vec3 size,
                  float shown, ITravelStage& stage);
  void Dress(const Travel& travel, bool turning, ITravelStage& stage);

  /// The cards whose look a travel or a hold changed, with their handles, so that the look is
  /// restored once nothing marks them.
  KeyedList<CardRef> dressed_;
  KeyedSet turningNow_;
  KeyedSet glimpsingNow_;
  std::vector<scene::Identity> dropped_;
};

}  // namespace quennath::presentation
