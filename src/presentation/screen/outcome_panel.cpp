/*
 * Shows how a finished duel ended: the verdict, its reason, a plate for each seat with any rating
 * change, and the buttons that lead on. Concluded brings the elements into line with the board's
 * result, and the view-board and reopen buttons only flip lookingAtTheBoard_ before calling it
 * again. It gets its wording from Reason and its plates from Side, whose returned rating change
 * also picks the second sound. entered_ keeps the result last announced, so repeated calls for the
 * same result do not replay the entrance, sparks or sounds.
 */
#include "presentation/screen/outcome_panel.h"

#include <fmt/format.h>

#include <cstdlib>
#include <utility>

#include "core/clock.h"
#include "platform/ui/button.h"
#include "platform/ui/scheduler.h"
#include "platform/ui/text_element.h"
#include "presentation/board/duel_presenter.h"
#include "presentation/motion/rank_badges.h"
#include "presentation/screen/duel_notifications.h"
#include "presentation/screen/screen_elements.h"
#include "presentation/services/duel_stakes.h"
#include "presentation/services/sounds.h"
#include "words/duel/narration.h"

namespace quennath::presentation {

namespace {

using words::Narration;
using words::Phrase;
using Happened = wire::DisclosedEvent;

/// The loser's part in one event: the reason it gives, or none.
std::optional<Phrase> LostBy(const wire::DisclosedEvent& event, wire::PlayerId loser, bool near,
                             bool watching) {
  if (const auto* timedOut = event.As<Happened::TimedOut>(); timedOut && timedOut->Player == loser)
    return near ? Phrase::OutcomeYouTimedOut : Phrase::OutcomeTheyTimedOut;
  if (const auto* conceded = event.As<Happened::Conceded>(); conceded && conceded->Player == loser)
    return near ? Phrase::OutcomeYouConceded : Phrase::OutcomeTheyConceded;
  if (const auto* left = event.As<Happened::Abandoned>(); left && left->Player == loser) {
    // This phrase needs a name, which Reason supplies, so it is chosen ahead of the near and far
    // wordings.
    if (watching) return Phrase::OutcomePlayerAbandoned;
    return near ? Phrase::OutcomeYouAbandoned : Phrase::OutcomeTheyAbandoned;
  }
  return std::nullopt;
}

}  // namespace

// sparks_ is built from title_, so title_ has to be declared before it in the class: members are
// initialised in declaration order, whatever the order of this list.
OutcomePanel::OutcomePanel(ui::Element& root, DuelPresenter* board,
                           DuelNotifications& notifications, OutcomeNeeds& needs)
    : board_(board),
      notifications_(notifications),
      needs_(needs),
      outcome_(ScreenElements::Found(root, OutcomeName)),
      near_(ScreenElements::Found(root, OutcomeNearName)),
      far_(ScreenElements::Found(root, OutcomeFarName)),
      title_(ScreenElements::Found<ui::Label>(root, OutcomeTitleName)),
      reason_(ScreenElements::Found<ui::Label>(root, OutcomeReasonName)),
      return_(ScreenElements::Found<ui::Button>(root, OutcomeReturnName)),
      menu_(ScreenElements::Found<ui::Button>(root, OutcomeMenuName)),
      boardButton_(ScreenElements::Found<ui::Button>(root, OutcomeBoardName)),
      exit_(ScreenElements::Found<ui::Button>(root, OutcomeExitName)),
      reopen_(ScreenElements::Found<ui::Button>(root, OutcomeReopenName)),
      chronicle_(ScreenElements::Found(root, ChronicleName)),
      sparks_(ScreenElements::Found(root, OutcomeSparksName), title_,
              ScreenElements::Found(root, OutcomeButtonsName)) {
  ScreenElements::Labelled(*return_, Narration::Say(Phrase::ButtonReturnToMatchmaking));
  ScreenElements::Labelled(*menu_, Narration::Say(Phrase::ButtonReturnToMainMenu));
  ScreenElements::Labelled(*boardButton_, Narration::Say(Phrase::ButtonViewBoard));
  ScreenElements::Labelled(*exit_, Narration::Say(Phrase::ButtonExit));
  // These handlers capture this, so the connections must not outlive the panel. The three that
  // leave the duel only emit a notification; the panel does no navigation itself.
  connections_.Add(return_->Clicked(), [this] { notifications_.ReturningToMatchmaking.emit(); });
  connections_.Add(menu_->Clicked(), [this] { notifications_.ReturningToMainMenu.emit(); });
  connections_.Add(exit_->Clicked(), [this] { notifications_.Exiting.emit(); });
  connections_.Add(boardButton_->Clicked(), [this] { ViewBoard(); });
  connections_.Add(reopen_->Clicked(), [this] { ShowOutcome(); });
}

bool OutcomePanel::Concluding() const {
  // The order matters: the result is read only once there is a board and it has a view.
  return board_ && board_->HasView() && !board_->Result().Is<wire::GameResult::Ongoing>();
}

bool OutcomePanel::OutcomeShown() const { return Concluding() && !lookingAtTheBoard_; }

void OutcomePanel::ViewBoard() {
  lookingAtTheBoard_ = true;
  Concluded(true);
}

void OutcomePanel::ShowOutcome() {
  lookingAtTheBoard_ = false;
  // A result already in entered_ comes back without entrance or sound; one that has not yet been
  // shown gets both now.
  Concluded(true);
}

void OutcomePanel::Concluded(bool heard) {
  const bool concluding = Concluding();
  // Without this, a result that arrives after an earlier one was cleared would start hidden behind
  // the board view.
  if (!concluding) lookingAtTheBoard_ = false;
  const bool up = concluding && !lookingAtTheBoard_;
  outcomeUp_ = up;
  outcome_->SetShown(up);
  if (needs_.Tutorial())
    return_->SetShown(false);
  else
    return_->Style().Clear(ui::style::Display);
  // Never true together with up: the reopen button stands in for the hidden panel, and while the
  // duel is undecided neither shows.
  const bool reopenable = concluding && lookingAtTheBoard_;
  reopen_->SetShown(reopenable);
  chronicle_->SetClass(DecidedClass, reopenable);
  needs_.Cogged();
  // Comes before the early return so that sparks end both when the player looks at the board and
  // when the result goes away.
  if (!up) sparks_.Stop();
  if (!concluding) {
    // Forgetting the result lets an equal one, reached again later, enter and sound anew.
    entered_.reset();
    return;
  }

  const wire::PlayerId near = board_->Viewer();
  const wire::PlayerId far = board_->Opponent();
  const wire::GameResult& result = board_->Result();
  std::optional<wire::PlayerId> won;
  if (const auto* win = result.As<wire::GameResult::Won>()) won = win->Player;
  // Every concluded result other than Won counts as a draw. An empty won never equals near, so
  // victory is false then too.
  const bool draw = !won;
  const bool victory = won == near;

  title_->SetText(Narration::Say(draw      ? Phrase::OutcomeDraw
                                 : victory ? Phrase::OutcomeVictory
                                           : Phrase::OutcomeDefeat));
  title_->SetClass(VictoryTitleClass, !draw && victory);
  title_->SetClass(DefeatTitleClass, !draw && !victory);
  reason_->SetText(Reason(won, near, far));

  // The score is the near seat's: 1 for a win, 0.5 for a draw, 0 for a loss. The far plate gets
  // the complement, and only the near seat's change is kept, for the sound.
  const double score = draw ? 0.5 : victory ? 1 : 0;
  const int shift = Side(*near_, near, far, draw, score);
  Side(*far_, far, near, draw, 1 - score);

  // Looking at the board and back, or a refresh that changes nothing, is the same decision: it
  // enters and sounds once.
  if (up && !(entered_ && *entered_ == result)) {
    entered_ = result;
    Enter(victory, draw);
    // The result is already marked as entered even when heard is false, so a later call with true
    // stays silent for it.
    if (heard) Sound(draw, victory, shift);
  }
}

void OutcomePanel::Sound(bool draw, bool victory, int shift) {
  Sounds::Play(draw ? SoundCue::Draw : victory ? SoundCue::Victory : SoundCue::Defeat);
  // Zero also stands for no known change, as Side returns it in both cases.
  if (shift == 0) return;
  const SoundCue rating = shift > 0 ? SoundCue::RatingUp : SoundCue::RatingDown;
  ui::After(*outcome_, Seconds(RatingSoundDelayMs / 1000.0), [rating] { Sounds::Play(rating); });
}

std::string OutcomePanel::Reason(std::optional<wire::PlayerId> won, wire::PlayerId near,
                                 wire::PlayerId far) const {
  // With no winner, HP of 0 and 300 gives the plain draw wording, while 0 and 0 says that both
  // were reduced.
  if (!won)
    return Narration::Say(board_->OwnHp() > 0 || board_->OpponentHp() > 0
                              ? Phrase::OutcomeDrawn
                              : Phrase::OutcomeBothHpReduced);
  const wire::PlayerId loser = *won == near ? far : near;
  const bool nearLost = loser == near;
  const std::span<const wire::EventView> history = board_->History();
  // Newest first, so the loser's latest matching event gives the reason.
  for (auto event = history.rbegin(); event != history.rend(); ++event) {
    const auto* disclosed = event->As<wire::EventView::Disclosed>();
    if (!disclosed) continue;
    const std::optional<Phrase> why = LostBy(disclosed->Event, loser, nearLost, board_->Watching());
    if (!why) continue;
    if (*why == Phrase::OutcomePlayerAbandoned)
      return Narration::Say(*why, "name", needs_.Account(loser));
    return Narration::Say(*why);
  }
  // HP is consulted only after the history, so a loser who conceded at 0 HP is still said to have
  // conceded.
  const int hp = nearLost ? board_->OwnHp() : board_->OpponentHp();
  if (hp < 1)
    return Narration::Say(nearLost ? Phrase::OutcomeYourHpReduced : Phrase::OutcomeTheirHpReduced);
  return Narration::Say(Phrase::OutcomeDecidedByEffect);
}

int OutcomePanel::Side(ui::Element& plate, wire::PlayerId seat, wire::PlayerId against, bool draw,
                       double score) {
  // Both plates use the same element names, so the search must start at the plate and not at the
  // panel's root.
  const ui::Ref<> face = ScreenElements::Found(plate, FaceName);
  const ui::Ref<ui::Label> name = ScreenElements::Found<ui::Label>(plate, NameName);
  const ui::Ref<ui::Label> elo = ScreenElements::Found<ui::Label>(plate, EloName);
  const ui::Ref<ui::Label> shown = ScreenElements::Found<ui::Label>(plate, ShiftName);
  const ui::Ref<ui::Label> verdict = ScreenElements::Found<ui::Label>(plate, VerdictName);

  needs_.Faced(*face, seat);
  name->SetText(needs_.Named(seat));

  const std::optional<Duelist> duelist = DuelStakes::In(seat);
  const std::optional<wire::SeatBadge>& badge = board_->BadgeOf(seat);
  // A badge with a non-empty tier takes precedence over the duelist's own dressing; with neither,
  // the plate is left as it was.
  if (badge && badge->Tier() && !badge->Tier()->empty())
    RankBadges::Dress(&plate, *badge->Tier(), badge->Division());
  else if (duelist && duelist->Dress())
    duelist->Dress()(plate);

  const std::optional<int> rating = duelist ? duelist->Rating() : std::nullopt;
  elo->SetText(rating ? Rating(*rating) : std::string());

  std::optional<int> change;
  // A change needs a rated duel and this seat's rating. A reported movement is preferred;
  // otherwise it is computed from both ratings and the score, and stays empty if the other rating
  // is unknown.
  if (DuelStakes::Rated() && rating) {
    if (duelist->Moved()) {
      change = duelist->Moved();
    } else if (const std::optional<Duelist> other = DuelStakes::In(against);
               other && other->Rating()) {
      change = RatingShift::Moved(*rating, duelist->RatedDuels(), *other->Rating(), score);
    }
  }
  shown->SetText(change ? Signed(*change) : std::string());
  // A change of 0 is still shown, as "+0", with neither the up nor the down class.
  shown->SetShown(change.has_value());
  shown->SetClass(ShiftUpClass, change && *change > 0);
  shown->SetClass(ShiftDownClass, change && *change < 0);

  const bool winner = score > 0.5;
  verdict->SetText(Narration::Say(draw     ? Phrase::OutcomeDraw
                                  : winner ? Phrase::OutcomeWinner
                                           : Phrase::OutcomeLoser));
  verdict->SetClass(WinnerClass, !draw && winner);
  verdict->SetClass(LoserClass, !draw && !winner);
  return change.value_or(0);
}

std::string OutcomePanel::Rating(int rating) {
  // Widened before taking the absolute value, because the lowest int has no positive counterpart
  // in int.
  const std::string digits = fmt::format("{}", std::abs(static_cast<long long>(rating)));
  std::string grouped;
  for (std::size_t at = 0; at < digits.size(); ++at) {
    // A comma goes in wherever a multiple of three digits remains: for 12345 that is at index 2,
    // giving "12,345". The at > 0 test keeps 123 from becoming ",123".
    if (at > 0 && (digits.size() - at) % 3 == 0) grouped += ',';
    grouped += digits[at];
  }
  return rating < 0 ? "-" + grouped : grouped;
}

std::string OutcomePanel::Signed(int change) {
  return change < 0 ? fmt::format("{}", change) : fmt::format("+{}", change);
}

void OutcomePanel::Enter(bool victory, bool draw) {
  outcome_->AddClass(EnteringClass);
  // Drops a handler still waiting from an earlier entrance, so that only one is connected. The
  // entering class then stays on until the next geometry event.
  entering_.disconnect();
  entering_ = outcome_->On<ui::GeometryEvent>([this] { Entered(); });
  sparks_.Start(victory, draw);
}

void OutcomePanel::Entered() {
  outcome_->RemoveClass(EnteringClass);
  // Disconnecting makes this run once per entrance; later geometry events no longer reach it.
  entering_.disconnect();
}

}  // namespace quennath::presentation
