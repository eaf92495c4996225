/*
 * Polls the board each frame and hands its history to the sound track whenever the drawing count
 * has moved.
 */
#include "presentation/board/duel_sound_cues.h"

#include "platform/scene/object.h"
#include "presentation/board/duel_presenter.h"
#include "presentation/services/sounds.h"

namespace quennath::presentation {

DuelSoundCues::DuelSoundCues() : track_([](SoundCue cue) { Sounds::Play(cue); }) {}

void DuelSoundCues::OnUpdate() {
  const DuelPresenter* board = Owner().Get<DuelPresenter>();
  // An empty `drawnAt_` differs from any count, so the first drawing is passed on too.
  if (board && board->HasView() && drawnAt_ != board->Drawings()) {
    drawnAt_ = board->Drawings();
    const auto boards = board->Boards();
    track_.Redraw(board->History(), board->Seeks(), board->Viewer(), boards);
  }
  track_.Tick(DuelPresenter::Now());
}

}  // namespace quennath::presentation
