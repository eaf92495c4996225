#pragma once

#include <memory>
#include <optional>

#include "platform/host/input.h"
#include "platform/math/geometry.h"
#include "platform/scene/handle.h"
#include "presentation/board/card_entity.h"
#include "presentation/scene/card_drag.h"

namespace quennath::scene {
class Camera;
}
namespace quennath::ui {
class Element;
}

namespace quennath::presentation {

class IDuelOverlay;

/// The presses of the duel scene's one pointer, frame by frame: a press, a tap and a long press on
/// a card, told apart by how far the pointer travels and for how long it stays, and the drag that a
/// press may begin. A finger on a card that answers the open question waits: lifted without
/// travelling it answers with the card, and held still for half a second it inspects it.
///
/// Main thread; one per duel scene, owned by the host, which runs `Frame` once in each frame after
/// all updates, or `Covered` instead while a cover is up.
class BoardPointer {
 public:
  static constexpr double LongPressSeconds = 0.5;

  BoardPointer() = default;
  BoardPointer(const BoardPointer&) = delete;
  BoardPointer& operator=(const BoardPointer&) = delete;
  ~BoardPointer();

  /// `takenByAControl`: an interface control took a press in this frame; `now` and `seconds` are
  /// unscaled time; `dpi` the screen's density.
  void Frame(IDuelOverlay* shown, ui::Element* root, const scene::Camera* camera,
             const std::optional<host::PointerState>& pointer, bool takenByAControl, double now,
             bool focused, float seconds, float dpi);
  /// Lets everything go: the drag without a drop, the waiting card and the hold on the table.
  void LetGo();
  /// In place of `Frame` while a cover is up: lets go, and remembers whether the button is down,
  /// so that a button held through the cover is not a new press when it lifts.
  void Covered(const std::optional<host::PointerState>& pointer);

  CardDrag* Gripped() const { return gripped_.get(); }
  CardEntity* Waiting() const { return waiting_.Get(); }
  /// A finger pressed the empty table and is still down.
  bool HoldingTheArena() const { return holdingTheArena_; }

 private:
  void Press(IDuelOverlay& shown, ui::Element* root, const scene::Camera* camera, Vec2 at,
             bool takenByAControl, bool finger, float threshold, double now);
  void Held(IDuelOverlay& shown, Vec2 at, bool down, double now);

  std::unique_ptr<CardDrag> gripped_;
  scene::Handle<CardEntity> waiting_;
  bool waitingOnTheBoard_ = false;
  Vec2 downAt_{0};
  double downSince_ = 0;
  float slop_ = 0;
  bool travelled_ = false;
  bool wasDown_ = false;
  bool holdingTheArena_ = false;
};

}  // namespace quennath::presentation
