#include "presentation/scene/board_pointer.h"

#include <utility>

#include "presentation/scene/duel_overlay.h"
#include "presentation/scene/duel_ui.h"

namespace quennath::presentation {

BoardPointer::~BoardPointer() { LetGo(); }

void BoardPointer::Frame(IDuelOverlay* shown, ui::Element* root, const scene::Camera* camera,
                         const std::optional<host::PointerState>& pointer, bool takenByAControl,
                         double now, bool focused, float seconds, float dpi) {
  if (!shown || !pointer) return;
  const Vec2 at = pointer->Position;
  const bool down = pointer->IsDown;
  if (pointer->WentDown || (down && !wasDown_)) {
    // A drag quicker than a frame has already moved on: the press is where the button went down,
    // or it would grip whatever lies under the end of the drag.
    const Vec2 pressedAt = pointer->WentDown ? pointer->PressedAt : at;
    Press(*shown, root, camera, pressedAt, takenByAControl,
          pointer->Type == host::PointerType::Touch, CardDrag::ThresholdFor(pointer, dpi), now);
  }
  wasDown_ = down;
  Held(*shown, at, down, now);
  gripped_ = DuelUi::Carry(shown, std::move(gripped_), camera, at, down, focused, seconds);
}

void BoardPointer::Press(IDuelOverlay& shown, ui::Element* root, const scene::Camera* camera,
                         Vec2 at, bool takenByAControl, bool finger, float threshold, double now) {
  LetGo();
  CardEntity* waiting = nullptr;
  bool arena = false;
  gripped_ =
      DuelUi::Press(&shown, root, camera, at, takenByAControl, finger, threshold, waiting, arena);
  holdingTheArena_ = arena;
  waitingOnTheBoard_ = waiting != nullptr;
  if (finger && !waiting) waiting = shown.TakePressedChoice();
  waiting_ = waiting ? scene::Handle<CardEntity>(*waiting) : scene::Handle<CardEntity>();
  downAt_ = at;
  downSince_ = now;
  slop_ = threshold;
  travelled_ = false;
}

void BoardPointer::Held(IDuelOverlay& shown, Vec2 at, bool down, double now) {
  if (!down) holdingTheArena_ = false;
  CardEntity* card = waiting_.Get();
  if (!card) return;
  // Travel is tested first: once a finger has moved, the press is neither a long press nor a tap.
  if (glm::distance(downAt_, at) >= slop_) {
    travelled_ = true;
  } else if (!travelled_ && now - downSince_ >= LongPressSeconds) {
    waiting_ = {};
    if (gripped_) {
      gripped_->LetGo();
      gripped_.reset();
    }
    shown.InspectChoice(*card);
    return;
  }
  if (down) return;
  waiting_ = {};
  if (waitingOnTheBoard_ && !travelled_) shown.AnswerWith(card);
}

void BoardPointer::LetGo() {
  if (gripped_) {
    gripped_->LetGo();
    gripped_.reset();
  }
  waiting_ = {};
  holdingTheArena_ = false;
}

void BoardPointer::Covered(const std::optional<host::PointerState>& pointer) {
  LetGo();
  wasDown_ = pointer && pointer->IsDown;
}

}  // namespace quennath::presentation
