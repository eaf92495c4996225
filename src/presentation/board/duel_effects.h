#pragma once

#include <cstddef>
#include <memory>
#include <set>
#include <vector>

#include "core/signal.h"
#include "platform/scene/handle.h"
#include "presentation/board/card_activation.h"
#include "presentation/board/cast_stage.h"
#include "presentation/board/stack_marks.h"
#include "wire/disclosed_events.h"
#include "wire/identities.h"

namespace quennath::scene {
class Camera;
}

namespace quennath::presentation {

class CardEntity;
class DuelPresenter;

/// The effect visuals of a duel scene: the cast stage that raises a cast card before the camera,
/// the numbered badges of the stack and the bursts of the cards whose effects go off. It follows
/// the board's event history on a cursor of its own, from the first look or the last seek onward,
/// and turns two kinds of event into effects: a card cast into a pile, and an effect pushed onto
/// the stack.
///
/// Main thread; a plain object owned by the duel scene's host, which each frame, while its board
/// exists, makes it when missing, calls `Sees` with the duel camera and `Advance` with the frame's
/// time (times the replay speed in a replay), and disposes of it with the scene.
class DuelEffects {
 public:
  explicit DuelEffects(DuelPresenter& presenter);
  DuelEffects(const DuelEffects&) = delete;
  DuelEffects& operator=(const DuelEffects&) = delete;
  ~DuelEffects();

  /// Makes the cast stage under the first camera given; later calls change nothing.
  void Sees(scene::Camera* camera);
  /// Moves the running bursts on by `seconds`, hears what the history gained, then moves the stage
  /// and the badges on as well.
  void Advance(float seconds);

  /// Shared by every burst and the stage; made at the first need.
  CardActivation::Kit& Kit();
  /// None until a camera was seen.
  CastStage* Stage() const { return stage_.get(); }
  StackMarks& Marks() { return marks_; }
  /// The entity's burst, added to its object at the first need and paced by `Advance`.
  CardActivation& ActivationOf(CardEntity& entity);
  /// Cards whose cast was staged and whose push is still to come.
  const std::set<wire::CardInstanceId>& Casting() const { return casting_; }

  /// Gives up the stage, the badges, the kit and the bursts it added to cards.
  void Dispose();

 private:
  void Hear();
  void Heard(const wire::DisclosedEvent& event);
  void Cast(wire::CardInstanceId card);
  void Pushed(const wire::DisclosedEvent::StackPushed& push);
  bool UsedFromTheHand(const CardEntity* entity) const;

  scene::Handle<DuelPresenter> board_;
  StackMarks marks_;
  std::set<wire::CardInstanceId> casting_;
  std::unique_ptr<CardActivation::Kit> kit_;
  std::unique_ptr<CastStage> stage_;
  std::vector<scene::Handle<CardActivation>> bursts_;
  bool read_ = false;
  std::size_t heard_ = 0;
  int sought_ = 0;
  Connections connections_;
};

}  // namespace quennath::presentation
