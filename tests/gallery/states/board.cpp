#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gallery/gallery.h"
#include "gallery/stage/effects_host.h"
#include "platform/scene/camera.h"
#include "platform/scene/scene.h"
#include "presentation/board/duel_presenter.h"
#include "presentation/table/staged_table.h"
#include "rules/staging/staged_openings.h"
#include "session/native/in_process_duel_session.h"
#include "support/driver/driver.h"

namespace quennath::gallery {
namespace {

using presentation::DuelPresenter;
using session::OfferedAction;
using session::Submitted;
using wire::DuelAction;
using wire::PlayerId;

/// The staged board in the middle of the starter decks' duel.
std::string MiddleOfADuel() {
  for (const rules::StagedOpening& opening : rules::StagedOpenings())
    if (opening.Name == "QuennathOpeningSeed1") return opening.Text;
  throw DriverError("the stand-in stages no board in the middle of a duel");
}

/// Takes `action` and answers every question it raises with its first option.
void Take(session::IDuelSession& duel, const OfferedAction& action) {
  Submitted answer = duel.Submit(action.Choose());
  for (int asked = 0; const auto* asks = answer.As<Submitted::Asks>(); ++asked) {
    if (asked > 40) throw DriverError("a question of the staged duel is never answered");
    answer = duel.Submit(asks->Question->Answer(asks->Question->At(0)));
  }
  if (!answer.Is<Submitted::Accepted>()) throw DriverError("the staged duel refused a move");
}

template <class Kind>
std::optional<OfferedAction> Find(const session::ActionOffer& offer) {
  for (const OfferedAction& action : offer.Actions())
    if (action.Action().Is<Kind>()) return action;
  return std::nullopt;
}

/// Plays the staged duel on until a battle is on and an effect waits on the stack: seat One
/// attacks, and seat Two answers with a card from its hand.
void PlayOn(session::IDuelSession& duel) {
  const auto attack = Find<DuelAction::Attack>(*duel.Actions(PlayerId::One));
  if (!attack) throw DriverError("seat One has no attack in the staged duel");
  Take(duel, *attack);
  for (int move = 0; move < 30; ++move) {
    const wire::PlayerView view = duel.View(PlayerId::One);
    if (view.Battle && !view.Stack.empty()) return;
    const session::Acting acting = duel.ToAct();
    if (!session::IsOngoing(acting) || !acting.ToAct) break;
    const auto offer = duel.Actions(*acting.ToAct);
    std::optional<OfferedAction> next;
    if (*acting.ToAct == PlayerId::Two) next = Find<DuelAction::PlayCard>(*offer);
    if (!next) next = Find<DuelAction::FireTrigger>(*offer);
    if (!next) next = Find<DuelAction::FinishEquipping>(*offer);
    if (!next) next = Find<DuelAction::Pass>(*offer);
    if (!next) next = Find<DuelAction::LetAttackThrough>(*offer);
    if (!next) break;
    Take(duel, *next);
  }
  throw DriverError("the staged duel never held a battle and the stack at once");
}

const State kBoard("board", [](Driver& game) {
  LaunchScene(game, presentation::kStagedScene, presentation::BuildStaged);
  game.Step(2);
  scene::Scene* staged = scene::Scenes::Find(presentation::kStagedScene);
  DuelPresenter* board = staged ? staged->Find<DuelPresenter>() : nullptr;
  auto* eye = staged ? staged->Find<scene::Camera>() : nullptr;
  if (!board || !eye) throw DriverError("the staged scene has no board or no camera");
  // As the duel scene's host will: the board's effects number what waits on the stack.
  board->Owner().Add<EffectsHost>(*board, *eye);
  std::shared_ptr<session::IDuelSession> duel =
      session::InProcessDuelSession::Open(MiddleOfADuel());
  PlayOn(*duel);
  board->Refresh(duel, PlayerId::One,
                 session::InProcessDuelSession::Catalogue(R"({"cardSet":"baseset"})").Catalogue);
  game.Advance(Seconds(2));
});

}  // namespace
}  // namespace quennath::gallery
