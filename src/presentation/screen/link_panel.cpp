/*
 * Shows how the link to the duel stands and runs the question asked before leaving it. Linked,
 * Away and Halt store what they are told; Connected and Bannered then derive what is visible from
 * that stored state alone. Times are seconds handed in by the caller, and the latest one, kept in
 * connectedAt_, is what an absent seat's countdown is measured against. Both leave buttons end in
 * Leave, which raises a notification and does nothing more to the duel itself.
 */
#include "presentation/screen/link_panel.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <fmt/format.h>

#include "presentation/board/duel_presenter.h"
#include "presentation/screen/duel_notifications.h"
#include "presentation/screen/screen_elements.h"
#include "presentation/services/sounds.h"
#include "words/duel/narration.h"

namespace quennath::presentation {

using words::Narration;
using words::Phrase;

namespace {

/// Labels here carry names from the server: they show them as they stand.
ui::Ref<ui::Label> Literal(ui::Element& root, std::string_view name) {
  ui::Ref<ui::Label> label = ScreenElements::Found<ui::Label>(root, name);
  label->SetMarkup(false);
  return label;
}

}  // namespace

LinkPanel::LinkPanel(ui::Element& root, DuelPresenter* board, LinkNeeds& needs,
                     DuelNotifications& notifications)
    : board_(board), needs_(needs), notifications_(notifications) {
  using S = ScreenElements;
  leaveQuestion_ = S::Found(root, LeaveQuestionName);
  leaveTitle_ = Literal(root, LeaveTitleName);
  leaveStay_ = S::Found<ui::Button>(root, LeaveStayName);
  leaveGo_ = S::Found<ui::Button>(root, LeaveGoName);
  leaveTitle_->SetText(Narration::Say(Phrase::LeaveQuestion));
  S::Labelled(*leaveStay_, Narration::Say(Phrase::ButtonCancel));
  S::Labelled(*leaveGo_, Narration::Say(Phrase::ButtonLeave));
  hooks_ += leaveStay_->Clicked().connect([this] { StayWatching(); });
  hooks_ += leaveGo_->Clicked().connect([this] { Leave(); });
  StayWatching();

  connection_ = S::Found(root, ConnectionName);
  connectionMark_ = S::Found(root, ConnectionMarkName);
  connectionLine_ = Literal(root, ConnectionLineName);
  slow_ = S::Found(root, SlowName);
  slowLine_ = Literal(root, SlowLineName);
  slowLine_->SetText(Narration::Say(Phrase::LineSlowConnection));
  S::Marked(*S::Found(root, SlowMarkName), SlowIconResource, InkStrong);
  linkPanel_ = S::Found(root, LinkPanelName);
  linkTitle_ = Literal(root, LinkTitleName);
  linkBody_ = Literal(root, LinkBodyName);
  linkLeave_ = S::Found<ui::Button>(root, LinkLeaveName);
  linkRetry_ = S::Found<ui::Button>(root, LinkRetryName);
  S::Marked(*S::Found(root, LinkMarkName), LostIconResource, InkStrong);
  S::Labelled(*linkLeave_, Narration::Say(Phrase::ButtonLeave));
  S::Labelled(*linkRetry_, Narration::Say(Phrase::ButtonReconnect));
  hooks_ += linkLeave_->Clicked().connect([this] { Leave(); });
  hooks_ += linkRetry_->Clicked().connect([this] { notifications_.Reconnecting.emit(); });
  // Comes last because it touches the pill, the lost-link panel and the banner, which must all be
  // bound by now.
  Connected();
}

void LinkPanel::Linked(DuelLink now) {
  if (now == link_) return;
  // The old state has to be judged before link_ is overwritten. A change that stays on one side of
  // Up still redraws this panel and the flags, but leaves the prompt surface alone.
  const bool wasUp = Up(link_);
  link_ = now;
  Connected();
  if (wasUp != Up(now) && !halted_ && board_ && board_->HasView()) needs_.Proposal();
  needs_.Flagged();
}

bool LinkPanel::Watched() const { return board_ && board_->HasView() && board_->Watching(); }

bool LinkPanel::Ongoing() const {
  return board_ && board_->HasView() && board_->Result().Is<wire::GameResult::Ongoing>();
}

// Not the plain opposite of Ongoing: without a board or a view both are false.
bool LinkPanel::Concluding() const { return board_ && board_->HasView() && !Ongoing(); }

void LinkPanel::Connected() {
  slow_->SetShown(board_ && board_->HasView() && link_ == DuelLink::Slow && !Concluding());

  // A spectator's lost watch is told by the banner alone: there is no seat to hold or give up.
  const bool seated = !(board_ && board_->Watching());
  // Without a board `seated` is true, so a lost link shows the panel then too. The two endings
  // show it to a spectator as well, but without the retry button, which is kept for Lost.
  const bool panel = link_ == DuelLink::EndedWhileAway || link_ == DuelLink::DidNotReturnInTime ||
                     (link_ == DuelLink::Lost && seated);
  linkPanel_->SetShown(panel);
  linkRetry_->SetShown(link_ == DuelLink::Lost);
  if (panel) {
    Phrase title = Phrase::LinkLostTitle;
    Phrase body = Phrase::LinkLostBody;
    if (link_ == DuelLink::EndedWhileAway) {
      title = Phrase::LinkEndedTitle;
      body = Phrase::LinkEndedBody;
    } else if (link_ == DuelLink::DidNotReturnInTime) {
      title = Phrase::LinkAbandonedTitle;
      body = Phrase::LinkAbandonedBody;
    }
    linkTitle_->SetText(Narration::Say(title));
    linkBody_->SetText(Narration::Say(body));
  }
  Bannered();
}

// Expects the seat to be away, since awayLeft_ is read unchecked; Bannered tests that first. The
// reported remainder shrinks by the time since it was read: 30000 ms read at 10.0 s and drawn at
// 12.5 s leaves 27500 ms, shown as 0:28.
std::string LinkPanel::AwayLine(wire::PlayerId seat, bool watching) const {
  const int chair = Chair(seat);
  const double since = (connectedAt_ - awayRead_[chair]) * 1000;
  const double left = static_cast<double>(*awayLeft_[chair]) - since;
  // Far beyond any countdown, so that the conversion below stays defined.
  const double bounded = std::clamp(left, -1e15, 1e15);
  const std::string time = Countdown(static_cast<std::int64_t>(std::ceil(bounded)));
  if (!watching) return Narration::Say(Phrase::LineOpponentAway, "time", time);
  return Narration::Say(Phrase::LinePlayerAway, "name", needs_.Named(seat), "time", time);
}

void LinkPanel::Bannered() {
  const bool watching = Watched();
  std::optional<std::string> line;
  std::string_view icon;
  // Trouble with the link itself outranks an absent seat. A seated player's lost link gets no
  // banner, because Connected puts up the panel for it.
  if (link_ == DuelLink::Reconnecting) {
    line = Narration::Say(Phrase::LineReconnecting);
    icon = ReconnectingIconResource;
  } else if (link_ == DuelLink::Lost && watching) {
    line = Narration::Say(Phrase::LineConnectionLost);
    icon = LostIconResource;
  } else if (Up(link_) && Ongoing()) {
    std::string lines;
    auto add = [&](wire::PlayerId seat) {
      if (!awayLeft_[Chair(seat)]) return;
      if (!lines.empty()) lines += '\n';
      lines += AwayLine(seat, watching);
    };
    // A seated viewer gets no line about their own seat; a spectator can get two lines, one for
    // each absent seat.
    if (watching) add(board_->Viewer());
    add(board_->Opponent());
    if (!lines.empty()) {
      line = std::move(lines);
      icon = AwayIconResource;
    }
  }

  connection_->SetShown(line.has_value());
  if (!line) return;
  connectionLine_->SetText(std::move(*line));
  // The banner is redrawn on each timing step while a seat is away, so the icon is set again only
  // when it differs. bannerMark_ is kept while the banner is hidden, as the element still carries
  // that icon.
  if (bannerMark_ != icon) {
    ScreenElements::Marked(*connectionMark_, icon, InkStrong);
    bannerMark_ = std::string(icon);
  }
}

std::string LinkPanel::Countdown(std::int64_t milliseconds) {
  const std::int64_t positive = std::max<std::int64_t>(0, milliseconds);
  // Rounding up through the remainder avoids adding 999 first, which could overflow near the top
  // of the range. 60001 ms gives 61 s and so 1:01; minutes are not folded into hours, so a full
  // hour reads 60:00.
  const std::int64_t seconds = positive / 1000 + (positive % 1000 != 0 ? 1 : 0);
  return fmt::format("{}:{:02}", seconds / 60, seconds % 60);
}

void LinkPanel::Away(wire::PlayerId seat, std::optional<std::int64_t> left, double now) {
  connectedAt_ = now;
  const int chair = Chair(seat);
  // A repeat of the same remainder stops here, so awayRead_ keeps its earlier time and the
  // countdown runs on instead of jumping back.
  if (left == awayLeft_[chair]) return;
  // Returned relies on awaySince_, which is stamped by the first report of an absence and left
  // alone by later ones: reports at 10 s and 15 s keep 10 s.
  if (!left)
    Returned(seat, now);
  else if (!awayLeft_[chair])
    awaySince_[chair] = now;
  awayLeft_[chair] = left;
  awayRead_[chair] = now;
  Bannered();
}

void LinkPanel::Returned(wire::PlayerId seat, double now) {
  // Taken and cleared in one step, so the absence is over even if one of the checks below ends the
  // method.
  const std::optional<double> since = std::exchange(awaySince_[Chair(seat)], std::nullopt);
  if (!since || !board_) return;
  const std::optional<wire::DuelClock>& reading = board_->Clock();
  if (!reading || reading->Running != seat) return;
  const std::optional<double> had = board_->SecondsLeft(seat, *since);
  if (!had) return;
  // Halves go to the even neighbour under the default rounding mode.
  const auto left = static_cast<std::int64_t>(std::nearbyint(*had * 1000));
  wire::DuelClock put = *reading;
  (seat == wire::PlayerId::One ? put.PlayerOneMillis : put.PlayerTwoMillis) = left;
  // The board counts on from `now` with the old remainder: 42.5 s left at departure goes back as
  // 42500 ms.
  board_->Clocked(put, now);
}

void LinkPanel::Halt(std::optional<std::string> words) {
  // Tested against the old halt, so new words for a standing halt make no second sound.
  if (words && !halted_) Sounds::Play(SoundCue::ConnectionLost);
  halted_ = std::move(words);
  needs_.Proposal();
}

void LinkPanel::AskToLeave() {
  if (!board_) return;
  // A seated player concedes instead, but a halted seat can be neither played nor conceded:
  // leaving is then its only way out.
  if (!board_->Watching() && !needs_.Tutorial() && !halted_) return;
  if (needs_.Demo()) {
    Leave();
    return;
  }
  leaveQuestion_->SetShown(true);
  askingToLeave_ = true;
}

void LinkPanel::Leave() {
  StayWatching();
  notifications_.Leaving.emit();
}

void LinkPanel::StayWatching() {
  askingToLeave_ = false;
  leaveQuestion_->SetShown(false);
}

void LinkPanel::Timed(double now) {
  connectedAt_ = now;
  if (AnyAway()) Bannered();
}

void LinkPanel::Titled(bool tutorial) {
  leaveTitle_->SetText(
      Narration::Say(tutorial ? Phrase::LeaveTutorialQuestion : Phrase::LeaveQuestion));
}

}  // namespace quennath::presentation
