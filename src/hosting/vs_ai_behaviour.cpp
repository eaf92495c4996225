/*
 * Opens a duel against the computer and hands it to the scene's seated duel behaviour. Play sets
 * up the names, badge and stakes, opens the engine's duel, wraps it so that the bot closes before
 * it, hosts the person's seat over the wrapper, and gives the seat a callback that makes the
 * chooser. The wrapper exists before the chooser does, so the two meet through a small shared
 * record under a lock. Until hosting succeeds Play must close the duel itself; afterwards the
 * seat's thread does.
 */
#include "hosting/vs_ai_behaviour.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <mutex>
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
namespace {

/// The hosted duel as the seat's thread sees it. The thread disposes the session when it ends,
/// and the chooser it played with may still hold the bot open then: the bot is closed first, on
/// that same thread, since the rules library's bot must not outlive its duel.
class BotBeforeDuel final : public session::IDuelSession {
 public:
  /// The chooser, once the seat has been handed it.
  struct Played {
    // Guards `choices`, which the callback given to Adopt writes and Dispose reads.
    std::mutex lock;
    // Weak, so this record does not prolong the chooser's life. A chooser that is already gone has
    // closed its bot in its destructor.
    std::weak_ptr<VsAiChoices> choices;
  };

  BotBeforeDuel(std::shared_ptr<session::InProcessDuelSession> duel, std::shared_ptr<Played> played)
      : duel_(std::move(duel)), played_(std::move(played)) {}

  session::Acting ToAct() override { return duel_->ToAct(); }
  wire::DuelClock Clock() override { return duel_->Clock(); }
  wire::PlayerView View(wire::PlayerId viewer) override { return duel_->View(viewer); }
  std::optional<wire::ControllerReveal> Revealed(wire::PlayerId viewer) override {
    return duel_->Revealed(viewer);
  }
  wire::SpectatorView Spectate(wire::PlayerId seat) override { return duel_->Spectate(seat); }
  std::shared_ptr<const session::ActionOffer> Actions(wire::PlayerId player) override {
    return duel_->Actions(player);
  }
  session::Recount EventsSince(int revision, wire::PlayerId viewer) override {
    return duel_->EventsSince(revision, viewer);
  }
  session::Recount SpectatorEventsSince(int revision) override {
    return duel_->SpectatorEventsSince(revision);
  }
  session::Submitted Submit(const session::Submission& submission) override {
    return duel_->Submit(submission);
  }

  // The pointer is copied under the lock and Release called after it, so the record is not locked
  // while the bot closes. Release must come before the duel's own Dispose.
  void Dispose() override {
    std::shared_ptr<VsAiChoices> choices;
    {
      const std::lock_guard lock(played_->lock);
      choices = played_->choices.lock();
    }
    if (choices) choices->Release();
    duel_->Dispose();
  }

 private:
  const std::shared_ptr<session::InProcessDuelSession> duel_;
  const std::shared_ptr<Played> played_;
};

}  // namespace

QuennathVsAiBehaviour::QuennathVsAiBehaviour()
    : LoadScene(
          [](std::string_view scene) { presentation::SceneCrossing::Client().Return(scene); }) {}

void QuennathVsAiBehaviour::Play(presentation::DuelPresenter* board,
                                 presentation::ChairNames* names, presentation::DuelUi* ui,
                                 std::optional<HeldVsAi> playing) {
  // Both checks come before any member changes, so a refused call leaves the previous duel's state
  // as it was.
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
  // Only the first badge is given; the computer's side has none.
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
    // Only a boundary exception counts as a refusal: it is kept in stopped_, logged, and answered
    // by returning to the menus. No seat has been hosted yet, so there is nothing else to undo.
    duel = session::InProcessDuelSession::Open(opening);
  } catch (const wire::QuennathBoundaryException&) {
    stopped_ = std::current_exception();
    log::Failure("Quennath: opening the duel against the AI", stopped_);
    presentation::DuelReturn::To(presentation::DuelDestination::VsAi);
    if (LoadScene) LoadScene(MenusScene);
    return;
  }

  // Empty for now: the hosted session needs this record at once, while the chooser is made later,
  // when the seat asks for it.
  auto played = std::make_shared<BotBeforeDuel::Played>();
  std::shared_ptr<SeatedPlay> hosted;
  try {
    const wire::CataloguedCardSet catalogue = StagedBaseSet::Describe(opening);
    // A poll setting of 0 or less becomes 1 ms, so the interval is never zero or negative.
    const std::chrono::milliseconds interval{std::max<std::int32_t>(PollMilliseconds, 1)};
    hosted = SeatedPlay::Host(std::make_shared<BotBeforeDuel>(duel, played), catalogue.Catalogue,
                              HeldVsAi::PersonSeat, interval);
  } catch (...) {
    // No seat thread took over the duel, so it is closed here before the failure passes on.
    duel->Dispose();
    throw;
  }
  // From here on the seat's thread owns the duel, and closes it when it stops.

  QuennathDuelBehaviour& seat = DuelHandoff::Seat(*board);
  seat_ = seat;
  const session::BotTier tier = held.Tier();
  const std::int64_t botSeed = held.BotSeed();
  // Copied now, so a later change to Pace does not affect this duel's chooser.
  const Seconds paced = Pace;
  seat.Adopt(
      board, names, ui, std::move(hosted),
      [this, duel, played, tier, botSeed, paced](const std::shared_ptr<HandedChoices>& handed) {
        // The chooser gets the engine's duel itself, not the wrapper, because the bot is opened on
        // an InProcessDuelSession.
        choices_ =
            std::make_shared<VsAiChoices>(duel, handed, HeldVsAi::PersonSeat, tier, botSeed, paced);
        // From this point the wrapper's Dispose can find the chooser and close its bot first.
        const std::lock_guard lock(played->lock);
        played->choices = choices_;
        return std::shared_ptr<session::IDuelChoices>(choices_);
      });
}

void QuennathVsAiBehaviour::OnDestroy() { presentation::DuelStakes::Clear(); }

}  // namespace quennath::hosting
