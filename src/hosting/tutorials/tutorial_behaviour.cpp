/*
 * Opens the duel of a held script, has it hosted on a seat, and then follows the chooser that
 * plays it, frame by frame. Play resets the state, sets up names, badges and subscriptions, and
 * hands the seat a factory that fills `choices_`; until that is set, Advance does nothing. Advance
 * compares the chooser's moment with the one last read, narrows or widens the board, and goes
 * through MakeCallout, which resolves what is pointed at, to DrawCallout, which speaks to the
 * screen when something changed. The flags `finished_`, `left_`, `landed_` and `stopped_` settle
 * which ending counts.
 */
#include "hosting/tutorials/tutorial_behaviour.h"

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "core/errors.h"
#include "core/log.h"
#include "hosting/duel_handoff.h"
#include "hosting/staged_base_set.h"
#include "hosting/staged_document.h"
#include "hosting/tutorials/tutorial_check.h"
#include "platform/ui/element.h"
#include "presentation/board/duel_presenter.h"
#include "presentation/motion/chair_names.h"
#include "presentation/motion/duel_callout.h"
#include "presentation/scene/duel_ui.h"
#include "presentation/screen/duel_screen.h"
#include "presentation/services/duel_return.h"
#include "presentation/services/duel_stakes.h"
#include "presentation/services/scene_crossing.h"
#include "session/native/in_process_duel_session.h"
#include "wire/protocol_json.h"
#include "words/duel/narration.h"

namespace quennath::hosting {
namespace {

std::string_view Language() { return words::Narration::Code(words::Narration::Language()); }

// No avatar gives no badge at all, not a badge without a picture.
std::optional<wire::SeatBadge> BadgeOf(const std::optional<std::string>& avatar) {
  if (!avatar) return std::nullopt;
  return wire::SeatBadge(std::nullopt, 0, *avatar);
}

/// The slot a card lands in at this moment: the count that the answer steps right after it give,
/// when the last of them is the same seat's and names exactly one counted option.
std::optional<int> PlacingOf(const Tutorial& script, const TutorialMoment& moment) {
  const std::vector<TutorialStep>& steps = script.Steps();
  const TutorialStep* last = nullptr;
  // With the moment at step 4, answers at 5 and 6 and an action at 7, the walk ends on step 6; if
  // that answer is the same seat's single counted option 2, the slot is 2. When step 5 is already
  // an action, or the script ends at 4, `last` stays null and there is no slot.
  for (std::size_t at = static_cast<std::size_t>(moment.Step()) + 1;
       at < steps.size() && !steps[at].Action(); ++at)
    last = &steps[at];
  if (!last || last->Seat() != moment.Seat() || !last->Answer() || last->Answer()->size() != 1)
    return std::nullopt;
  if (const auto* counted = last->Answer()->front().As<wire::OfferedOption::Counted>())
    return counted->Value;
  return std::nullopt;
}

}  // namespace

QuennathTutorialBehaviour::QuennathTutorialBehaviour()
    : LoadScene(
          [](std::string_view scene) { presentation::SceneCrossing::Client().Return(scene); }),
      Series([] { return std::optional<std::vector<std::string>>(TutorialSeries::Ids()); }) {}

void QuennathTutorialBehaviour::Play(presentation::DuelPresenter* board,
                                     presentation::ChairNames* names, presentation::DuelUi* ui,
                                     std::optional<HeldTutorial> playing) {
  if (!board) throw ArgumentError("board", "a tutorial is drawn on a board");
  if (!playing) throw ArgumentError("playing", "a tutorial is played as it was held");

  // Play may be called again on the same component: the old connections go first, or one press
  // would be handled twice, and the state below is put back so that nothing of the earlier play is
  // compared with the new one.
  Unsubscribe();
  presenter_ = board;
  surface_ = ui;
  playing_ = std::move(playing);
  choices_.reset();
  read_.reset();
  callout_.reset();
  drew_.reset();
  resolvedAt_ = -1;
  stopped_ = nullptr;
  finished_ = false;
  landed_ = false;
  left_ = false;

  const HeldTutorial& held = *playing_;
  const std::shared_ptr<const Tutorial> script = held.Script();
  const wire::PlayerId person = script->Person();
  const wire::PlayerId opponent = wire::Other(person);

  if (names) {
    if (held.Name()) names->Write(person, *held.Name());
    names->Write(opponent, script->Opponent().Name.In(Language()));
  }
  std::optional<wire::SeatBadge> personBadge = BadgeOf(held.Avatar());
  std::optional<wire::SeatBadge> opponentBadge = BadgeOf(script->Opponent().Avatar);
  // SetBadges takes the badge of player one first, so a person seated as Two has the pair swapped.
  if (person == wire::PlayerId::One)
    board->SetBadges(std::move(personBadge), std::move(opponentBadge));
  else
    board->SetBadges(std::move(opponentBadge), std::move(personBadge));

  // Nothing in a tutorial is rated, and nothing is narrowed before the first moment.
  presentation::DuelStakes::Clear();
  board->Widen();

  if (ui) {
    ui->ShowsATutorial();
    subscriptions_.Add(ui->Leaving, [this] { Leave(); });
  }
  // `Display` wins over the interface's own screen. With neither, `drawn_` stays null: no callouts
  // are drawn, and the end of the script goes straight on to the menus. It is set before the duel
  // is opened so that a refused opening can already show its notice.
  drawn_ = Display ? Display : (ui ? ui->Screen() : nullptr);
  if (drawn_) {
    presentation::DuelCallout& callout = drawn_->Callout();
    callout.Quiet();
    subscriptions_.Add(callout.NextPressed(), [this] { NextPressed(); });
    subscriptions_.Add(callout.ContinuePressed(), [this] { ContinuePressed(); });
    subscriptions_.Add(callout.NextTutorialPressed(), [this] { NextTutorialPressed(); });
  }

  const std::string opening =
      script->Opening(StagedBaseSet::CardSet(StagedDocument::Read(BaseSetOpening::ResourcePath)));
  log::Info("Quennath: opening the tutorial {}", held.Id());

  std::shared_ptr<session::InProcessDuelSession> duel;
  try {
    duel = session::InProcessDuelSession::Open(opening);
  } catch (const wire::QuennathBoundaryException&) {
    // `choices_` is still empty here, so later frames advance nothing and merely keep the notice
    // up.
    StopOutOfDate(std::current_exception());
    return;
  }

  std::shared_ptr<SeatedPlay> hosted;
  try {
    const wire::CataloguedCardSet catalogue = StagedBaseSet::Describe(opening);
    // A setting of 0 or less becomes 1 millisecond.
    const std::chrono::milliseconds interval{std::max<std::int32_t>(PollMilliseconds, 1)};
    hosted = SeatedPlay::Host(duel, catalogue.Catalogue, person, interval);
  } catch (...) {
    // Until Host has returned, nobody else closes the duel, so a failure in describing the card
    // set or in hosting closes it here before it passes on.
    duel->Dispose();
    throw;
  }
  // From here on the seat's thread owns the duel, and closes it when it stops.

  QuennathDuelBehaviour& seat = DuelHandoff::Seat(*board);
  seat_ = seat;
  // Copied so that the factory does not read a `Pace` changed after this call.
  const Seconds paced = Pace;
  seat.Adopt(board, names, ui, std::move(hosted),
             [this, script, paced](const std::shared_ptr<HandedChoices>& handed) {
               choices_ = std::make_shared<TutorialChoices>(script, handed, paced);
               return std::shared_ptr<session::IDuelChoices>(choices_);
             });

  Advance();
}

void QuennathTutorialBehaviour::Advance() {
  if (!choices_ || finished_ || left_) return;
  // The end of the script is asked for before the duel's result: a duel decided by the last
  // scripted move is a completed tutorial, while one decided earlier is out of date.
  if (choices_->Finished()) {
    Finish();
    return;
  }
  if (stopped_) return;

  if (const std::shared_ptr<const TutorialDivergedException> diverged = choices_->Diverged()) {
    // Wrapped under its own type, by which StopOutOfDate tells a divergence from other failures.
    StopOutOfDate(std::make_exception_ptr(*diverged));
  } else if (QuennathDuelBehaviour* seat = seat_.Get();
             seat && seat->Showing() && !seat->Showing()->Result.Is<wire::GameResult::Ongoing>()) {
    StopOutOfDate(std::make_exception_ptr(InvalidOperationError(fmt::format(
        "the duel was decided ({}) before step {}", seat->Showing()->Result, choices_->Next()))));
  }
  // StopOutOfDate has just widened the board; going on would narrow it again and bring a callout
  // back.
  if (stopped_) return;

  const std::shared_ptr<const TutorialMoment> moment = choices_->Current();
  // Moments are told apart by pointer, so the board is narrowed once for a moment and not on every
  // frame. `read_` keeps the old moment alive, so a new one can't turn up at the same address.
  if (moment != read_) {
    read_ = moment;
    if (moment && moment->PersonMoves()) {
      const std::vector<session::OfferedAction> actions =
          moment->Actions().value_or(std::vector<session::OfferedAction>{});
      const std::vector<session::OfferedAnswer> answers =
          moment->Answers().value_or(std::vector<session::OfferedAnswer>{});
      // A slot is looked up only where actions are offered; at a moment that asks for an answer,
      // the answer itself is what the board is narrowed to.
      const std::optional<int> placing = moment->Actions() && !moment->Actions()->empty()
                                             ? PlacingOf(*playing_->Script(), *moment)
                                             : std::nullopt;
      presenter_->Narrow(actions, answers, placing);
    } else {
      presenter_->Widen();
    }
    MakeCallout(moment);
  } else if (callout_ && presenter_->Drawings() != resolvedAt_) {
    // The redrawn board has new entities: the pointer is resolved anew.
    MakeCallout(moment);
  }
  DrawCallout();
}

bool QuennathTutorialBehaviour::Acknowledge(const std::shared_ptr<const TutorialMoment>& shown) {
  if (!shown) throw ArgumentError("shown", "a callout is acknowledged by the moment it shows");
  if (!choices_) return false;
  return choices_->Acknowledge(shown);
}

void QuennathTutorialBehaviour::Leave() {
  // Leaving has no effect once the script is finished, but a tutorial stopped as out of date can
  // still be left.
  if (finished_ || left_) return;
  left_ = true;
  presentation::TutorialReturn::ToDashboard();
  presentation::DuelReturn::To(presentation::DuelDestination::Dashboard);
  if (LoadScene) LoadScene(MenusScene);
}

void QuennathTutorialBehaviour::OnUpdate() {
  Advance();
  // The seat reports the divergence that ended its loop in its own words, often a frame later;
  // the tutorial's notice is the one that stays.
  if (stopped_ && drawn_) {
    std::string notice = words::Narration::Say(words::Phrase::LineTutorialOutOfDate);
    // Compared first, so the notice is set again only when another text has taken its place.
    if (drawn_->Halting() != notice) drawn_->Halt(std::move(notice));
  }
}

void QuennathTutorialBehaviour::OnDestroy() {
  Unsubscribe();
  presentation::DuelStakes::Clear();
}

// The connected lambdas hold `this`, so they must be gone before the component is.
void QuennathTutorialBehaviour::Unsubscribe() { subscriptions_.Clear(); }

void QuennathTutorialBehaviour::Finish() {
  // Set first, because ContinuePressed refuses to act before the finish, and it is called directly
  // below when there is no screen.
  finished_ = true;
  callout_.reset();
  DrawCallout();
  if (presenter_) presenter_->Widen();
  if (!drawn_) {
    ContinuePressed();
    return;
  }
  drawn_->StayWatching();
  drawn_->Callout().Complete(Following().has_value());
}

void QuennathTutorialBehaviour::StopOutOfDate(std::exception_ptr failure) {
  stopped_ = std::move(failure);
  callout_.reset();
  DrawCallout();
  try {
    // Rethrown just to sort it by type: a divergence is not logged, anything else is.
    std::rethrow_exception(stopped_);
  } catch (const TutorialDivergedException&) {
    // The chooser's own record of where the duel left the script; the screen says it.
  } catch (...) {
    log::Failure("Quennath: the tutorial stopped", stopped_);
  }
  if (presenter_) presenter_->Widen();
  if (drawn_) drawn_->Halt(words::Narration::Say(words::Phrase::LineTutorialOutOfDate));
}

void QuennathTutorialBehaviour::MakeCallout(const std::shared_ptr<const TutorialMoment>& moment) {
  // Noted even when no callout follows, so that Advance can tell a later redraw from the drawing
  // these pointers belong to.
  resolvedAt_ = presenter_ ? presenter_->Drawings() : -1;
  callout_.reset();
  if (!moment || moment->Showing() < 0 ||
      static_cast<std::size_t>(moment->Showing()) >= moment->Callouts().size())
    return;
  const int index = moment->Showing();
  const TutorialCallout& said = moment->Callouts()[static_cast<std::size_t>(index)];
  const std::string_view language = Language();

  ShownCallout shown;
  shown.Moment = moment;
  shown.Step = moment->Step();
  shown.Index = index;
  // With three callouts at the person's own move, indexes 0 and 1 wait for Next and index 2 does
  // not, since the move itself carries on from there. When the script moves, all three wait.
  shown.Waits = !moment->PersonMoves() || index + 1 < static_cast<int>(moment->Callouts().size());
  shown.Text = said.Text.In(language);
  if (said.Touch) shown.Touch = said.Touch->In(language);

  // A callout without a target points at the first card that an offered action names, or failing
  // that an offered answer; it may end up pointing at nothing.
  if (!said.Target) {
    if (moment->Actions())
      for (const session::OfferedAction& offered : *moment->Actions())
        if ((shown.Card = presenter_->CardNamedBy(offered.Action()))) break;
    if (!shown.Card && moment->Answers())
      for (const session::OfferedAnswer& offered : *moment->Answers())
        if ((shown.Card = presenter_->CardNamedBy(offered.Option()))) break;
  } else if (const std::optional<wire::CardInstanceId> card = said.Target->Card()) {
    shown.Card = presenter_->EntityFor(*card);
  } else if (const std::optional<presentation::ZoneKind> kind = said.Target->Zone()) {
    if (presenter_->HasView()) {
      const wire::PlayerId seat =
          said.Target->Side() == TutorialSide::Near ? presenter_->Viewer() : presenter_->Opponent();
      shown.Group = presenter_->Group(seat, *kind);
      // A kind that has no group under that seat is looked up once more without a seat.
      if (!shown.Group) shown.Group = presenter_->Group(std::nullopt, *kind);
    }
  } else if (const std::optional<std::string>& name = said.Target->Element(); name && surface_) {
    // The overlay's root first; the turn strip, which holds the End Phase button, is a panel of
    // its own.
    for (ui::Element* root : surface_->PanelRoots())
      if ((shown.Element = root->Find<ui::Element>(*name).get())) break;
  }
  callout_ = std::move(shown);
}

void QuennathTutorialBehaviour::DrawCallout() {
  if (!drawn_) return;
  const auto same = [](const std::optional<ShownCallout>& a, const std::optional<ShownCallout>& b) {
    if (!a || !b) return !a && !b;
    // The words are not compared, as moment and index already settle which callout it is; the
    // three pointers catch a redraw that moved the target. `drew_` shares ownership of its moment,
    // which keeps the pointer comparison reliable.
    return a->Moment == b->Moment && a->Index == b->Index && a->Card == b->Card &&
           a->Group == b->Group && a->Element == b->Element;
  };
  if (same(callout_, drew_)) return;
  drew_ = callout_;
  presentation::DuelCallout& shown = drawn_->Callout();
  if (!callout_) {
    shown.Quiet();
    return;
  }
  shown.Say(callout_->Text,
            callout_->Touch ? std::optional<std::string_view>(*callout_->Touch) : std::nullopt,
            callout_->Waits, callout_->Card, callout_->Group, callout_->Element);
}

void QuennathTutorialBehaviour::NextPressed() {
  // Advances at once when the chooser accepts, without waiting for the next frame.
  if (callout_ && Acknowledge(callout_->Moment)) Advance();
}

void QuennathTutorialBehaviour::ContinuePressed() {
  // `landed_` is shared with NextTutorialPressed, so whichever button is pressed first decides and
  // a second press does nothing.
  if (!finished_ || landed_) return;
  landed_ = true;
  presentation::TutorialReturn::Finished(playing_->Id());
  presentation::TutorialReturn::ToDashboard();
  presentation::DuelReturn::To(presentation::DuelDestination::Dashboard);
  if (LoadScene) LoadScene(MenusScene);
}

void QuennathTutorialBehaviour::NextTutorialPressed() {
  // With no tutorial to follow, this returns before `landed_` is set, so Continue still works.
  if (!finished_ || landed_ || !Following()) return;
  landed_ = true;
  presentation::TutorialReturn::Finished(playing_->Id());
  presentation::TutorialReturn::ToTheTutorialAfter(playing_->Id());
  presentation::DuelReturn::To(presentation::DuelDestination::Dashboard);
  if (LoadScene) LoadScene(MenusScene);
}

std::optional<std::string> QuennathTutorialBehaviour::Following() const {
  if (!playing_) return std::nullopt;
  // An empty `Series` passes on no list instead of being called, which would throw.
  return TutorialSeries::After(playing_->Id(), Series ? Series() : std::nullopt);
}

}  // namespace quennath::hosting
