#include "hosting/vs_ai_behaviour.h"

#include <algorithm>
#include <chrono>
#include <string>
#include <utility>

#include "core/errors.h"
#include "core/log.h"
#include "hosting/duel_handoff.h"
#include "hosting/staged_base_set.h"
#include "hosting/staged_document.h"
#include "presentation/board/duel_presenter.h"
#include "presentation/motion/chair_names.h"
#include "presentation/scene/duel_ui.h"
#include "presentation/services/duel_return.h"
#include "presentation/services/duel_stakes.h"
#include "presentation/services/scene_crossing.h"
#include "session/native/in_process_duel_session.h"
#include "wire/protocol_json.h"

namespace quennath::hosting {

QuennathVsAiBehaviour::QuennathVsAiBehaviour()
    : loadScene(
          [](std::string_view scene) { presentation::SceneCrossing::Client().Return(scene); }) {}

void QuennathVsAiBehaviour::Play(presentation::DuelPresenter* board,
                                 presentation::ChairNames* names, presentation::DuelUi* ui,
                                 std::optional<HeldVsAi> playing) {
  if (!board) throw ArgumentError("board", "a duel against the AI is drawn on a board");
  if (!playing) throw ArgumentError("playing", "a duel against the AI is played as it was held");
  playing_ = std::move(playing);
  choices_.reset();
  stopped_ = nullptr;
  const HeldVsAi& held = *playing_;

  if (names) {
    if (held.Name()) names->Write(HeldVsAi::PersonSeat, *held.Name());
    if (held.Opponent()) names->Write(wire::PlayerId::Two, *held.Opponent());
  }
  if (held.Avatar())
    board->SetBadges(wire::SeatBadge(std::nullopt, 0, *held.Avatar()), std::nullopt);
  // Nothing against the computer is rated.
  presentation::DuelStakes::Clear();
  // Back to matchmaking from this duel lands on the computer-duel set-up.
  if (ui) ui->MatchmakingTab = presentation::DuelDestination::VsAi;

  const std::string opening =
      held.Opening(StagedBaseSet::CardSet(StagedDocument::Read(BaseSetOpening::ResourcePath)));
  log::Info("Quennath: opening {}", held.Printed());

  std::shared_ptr<session::InProcessDuelSession> duel;
  try {
    duel = session::InProcessDuelSession::Open(opening);
  } catch (const wire::QuennathBoundaryException&) {
    stopped_ = std::current_exception();
    log::Failure("Quennath: opening the duel against the AI", stopped_);
    presentation::DuelReturn::To(presentation::DuelDestination::VsAi);
    if (loadScene) loadScene(MenusScene);
    return;
  }

  std::shared_ptr<SeatedPlay> hosted;
  try {
    const wire::CataloguedCardSet catalogue =
        session::InProcessDuelSession::Catalogue(StagedBaseSet::RequestFor(opening));
    const std::chrono::milliseconds interval{std::max<std::int32_t>(pollMilliseconds, 1)};
    hosted = SeatedPlay::Host(duel, catalogue.Catalogue, HeldVsAi::PersonSeat, interval);
  } catch (...) {
    duel->Dispose();
    throw;
  }
  // From here on the seat's thread owns the duel, and closes it when it stops.

  QuennathDuelBehaviour& seat = DuelHandoff::Seat(*board);
  seat_ = seat;
  const session::BotTier tier = held.Tier();
  const std::int64_t botSeed = held.BotSeed();
  const Seconds paced = pace;
  seat.Adopt(board, names, ui, std::move(hosted),
             [this, duel, tier, botSeed, paced](const std::shared_ptr<HandedChoices>& handed) {
               choices_ = std::make_shared<VsAiChoices>(duel, handed, HeldVsAi::PersonSeat, tier,
                                                        botSeed, paced);
               return std::shared_ptr<session::IDuelChoices>(choices_);
             });
}

void QuennathVsAiBehaviour::OnDestroy() { presentation::DuelStakes::Clear(); }

}  // namespace quennath::hosting
