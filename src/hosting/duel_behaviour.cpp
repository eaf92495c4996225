/*
 * Follows one seat of a duel on the main thread. Each entry call goes through `Settle`, which
 * releases the seat followed before and clears what was shown for it, then attaches a running seat
 * or takes a new one and tells it which chooser plays. From then on every frame polls the seat and
 * passes what is new to the board and the overlay, while the overlay's signals carry the person's
 * decisions to the handed chooser that the seat's thread waits on. Failures in drawing or offering
 * end the seat through `Stop` and then `Report`, and the rest of that frame is skipped because the
 * seat pointer is gone.
 */
#include "hosting/duel_behaviour.h"

#include <algorithm>
#include <chrono>
#include <typeinfo>
#include <utility>
#include <vector>

#include "core/errors.h"
#include "core/log.h"
#include "hosting/duel_handoff.h"
#include "hosting/link_shown.h"
#include "hosting/staged_base_set.h"
#include "hosting/staged_document.h"
#include "hosting/tutorials/tutorial_choices.h"
#include "platform/host/application.h"
#include "platform/scene/object.h"
#include "presentation/board/duel_presenter.h"
#include "presentation/motion/chair_names.h"
#include "presentation/scene/duel_ui.h"
#include "presentation/screen/duel_screen.h"
#include "presentation/services/scene_crossing.h"
#include "presentation/table/table_dressing.h"
#include "session/runner/seeded_duel_choices.h"
#include "session/server/server_address.h"
#include "session/server/server_errors.h"
#include "wire/record/operations.h"
#include "words/duel/narration.h"

namespace quennath::hosting {
namespace {

// Two absent decisions are the same and an absent one never matches a present one. `Offered`
// relies on this to leave an unchanged decision alone instead of laying it out again every frame.
bool SameDecision(const std::optional<HandedOffer>& one, const std::optional<HandedOffer>& two) {
  if (!one || !two) return !one && !two;
  return one->Player() == two->Player() && one->Offer() == two->Offer() &&
         one->Question() == two->Question();
}

/// Chosen by the failure's exact type, so that a kind derived from it words itself as any other.
words::Phrase HaltedBy(const std::exception_ptr& failure) {
  // An exception_ptr does not tell its type, so the failure is thrown again here just to be caught
  // and looked at. Nothing leaves this function.
  try {
    std::rethrow_exception(failure);
  } catch (const std::exception& error) {
    if (typeid(error) == typeid(session::ServerUnreachableException))
      return words::Phrase::LineConnectionLost;
    if (typeid(error) == typeid(TutorialDivergedException))
      return words::Phrase::LineTutorialOutOfDate;
  } catch (...) {
  }
  // Reached by a standard exception of any other type, and by a thrown value that is no
  // std::exception at all, which the empty handler swallows.
  return words::Phrase::LineSeatStopped;
}

// A link that is merely slow is not down, so its offers stay on the board. `Offered` takes them
// back only for the two states named here.
bool Down(LinkHealth health) {
  return health == LinkHealth::Reconnecting || health == LinkHealth::Lost;
}

}  // namespace

// Keeps the overlay host already set on the component.
void QuennathDuelBehaviour::Adopt(presentation::DuelPresenter* board,
                                  presentation::ChairNames* names,
                                  std::shared_ptr<SeatedPlay> seated, std::int64_t oneSeed,
                                  std::int64_t twoSeed) {
  Adopt(board, names, screen.Get(), std::move(seated), oneSeed, twoSeed);
}

void QuennathDuelBehaviour::Adopt(presentation::DuelPresenter* board,
                                  presentation::ChairNames* names, presentation::DuelUi* through,
                                  std::shared_ptr<SeatedPlay> seated, std::int64_t oneSeed,
                                  std::int64_t twoSeed) {
  // Checked before `Settle`, so that a call without a seat throws while the seat followed until
  // now keeps running.
  if (!seated) throw ArgumentError("seated", "a seat is adopted as the running seat it is");
  Settle(board, names, through, pollMilliseconds, oneSeed, twoSeed);
  Begin(board, names, std::move(seated), {});
}

void QuennathDuelBehaviour::Adopt(presentation::DuelPresenter* board,
                                  presentation::ChairNames* names, presentation::DuelUi* through,
                                  std::shared_ptr<SeatedPlay> seated, PlayedBy playedBy) {
  if (!seated) throw ArgumentError("seated", "a seat is adopted as the running seat it is");
  if (!playedBy)
    throw ArgumentError("playedBy", "an adopted seat played by a person says what plays it");
  Settle(board, names, through, pollMilliseconds, playerOneSeed, playerTwoSeed);
  Begin(board, names, std::move(seated), playedBy);
}

void QuennathDuelBehaviour::Begin(presentation::DuelPresenter* board,
                                  presentation::ChairNames* /*names*/,
                                  std::shared_ptr<SeatedPlay> seated, const PlayedBy& playedBy) {
  // Followed before anything can fail, so that a failure disposes the adopted seat as well. A
  // seat that was adopted and failed is not replaced by one this behaviour would take itself.
  adopted_ = true;
  play_ = std::move(seated);
  try {
    // Thrown inside the try so that a missing board takes the same path as a seat that fails to
    // start: disposed by `Stop`, then reported, with nothing thrown to the caller.
    if (!board)
      throw InvalidOperationError(
          "this duel has no presenter to draw on, so there is nothing for an adopted seat to "
          "show. Point its `presenter` field at the DuelPresenter that draws the board");
    play_->Play(Chooser(playedBy));
  } catch (...) {
    const std::exception_ptr failure = std::current_exception();
    Stop();
    Report(failure);
  }
}

// Picks what plays the seat. Without an overlay host a seeded chooser plays by itself and
// `handed_` stays null, which later makes `Offered` and `Expired` do nothing. With one, a fresh
// handed chooser is kept here for the frame's steps to talk to.
std::shared_ptr<session::IDuelChoices> QuennathDuelBehaviour::Chooser(const PlayedBy& playedBy) {
  if (!screen) {
    if (playedBy)
      throw InvalidOperationError(
          "this seat is to be played by a person through a screen, and this duel has no DuelUi "
          "for them to play it through");
    return std::make_shared<session::SeededDuelChoices>(oneSeed_, twoSeed_);
  }
  handed_ = std::make_shared<HandedChoices>();
  // When `playedBy` wraps the handed chooser, the seat plays with the wrapper while this component
  // still works on the inner one.
  return playedBy ? playedBy(handed_) : handed_;
}

// The strings are taken by value because the first frame passes this component's own `server` and
// `account`, which are assigned over below.
void QuennathDuelBehaviour::Play(presentation::DuelPresenter* board,
                                 presentation::ChairNames* names, std::string address,
                                 std::string who, std::int64_t joining, std::int32_t poll,
                                 std::int64_t oneSeed, std::int64_t twoSeed) {
  Settle(board, names, poll, oneSeed, twoSeed);
  server = std::move(address);
  account = std::move(who);
  // A ticket left from earlier would win over the account, since `TakeASeat` sits by account only
  // when the ticket is empty.
  ticket.clear();
  match = joining;
  try {
    TakeASeat();
  } catch (...) {
    Report(std::current_exception());
  }
}

void QuennathDuelBehaviour::Redeem(presentation::DuelPresenter* board,
                                   presentation::ChairNames* names, std::string address,
                                   std::string redeeming, std::int32_t poll, std::int64_t oneSeed,
                                   std::int64_t twoSeed) {
  Settle(board, names, poll, oneSeed, twoSeed);
  server = std::move(address);
  ticket = std::move(redeeming);
  // With the account cleared, an empty ticket ends in the failure for a missing account instead of
  // sitting under a name from an earlier call.
  account.clear();
  match = NewMatch;
  try {
    TakeASeat();
  } catch (...) {
    Report(std::current_exception());
  }
}

// Checks what it needs before any seat is made, and throws on the first thing missing; `Play` and
// `Redeem` turn that into a report.
void QuennathDuelBehaviour::TakeASeat() {
  if (!presenter)
    throw InvalidOperationError(
        "this duel has no presenter to draw on, so there is nothing for a seat to show. Point its "
        "`presenter` field at the DuelPresenter that draws the board");
  if (ticket.empty() && account.empty())
    throw InvalidOperationError(
        "this duel has no account to take a seat as. It is a name and the same string "
        "`Quennath.Cli --account` takes, and a server holds a seat for it by that name. A server "
        "that seats by ticket instead takes no account at all, and this component is given the "
        "ticket rather than the name");
  const std::optional<session::ServerAddress> address = session::ServerAddress::Parse(server);
  if (!address)
    throw InvalidOperationError("`" + server +
                                "` is not a server address. It is a host and a port, as "
                                "`127.0.0.1:9000`, and it is the same string `Quennath.Cli "
                                "--server` takes");
  // The deck and the fingerprint are both worked out from this one text, so they describe the same
  // opening.
  const std::string opening = BaseSetOpening::Document();
  wire::DecklistDocument decklist = StagedBaseSet::Decklist(opening, JoiningDeck);
  std::optional<std::string> fingerprint = StagedBaseSet::Describe(opening).Fingerprint;
  // Never below one millisecond: a poll of 0 or -5 becomes 1, while 250 stays 250.
  const std::chrono::milliseconds interval{std::max<std::int32_t>(poll_, 1)};
  // A ticket decides between redeeming and sitting. Only a positive match number is passed on when
  // sitting: 7 asks for match 7, while `NewMatch`, which is 0, is passed as none.
  std::shared_ptr<SeatedPlay> seat =
      ticket.empty()
          ? SeatedPlay::Sit(address, account, std::move(decklist), std::move(fingerprint),
                            std::nullopt, std::nullopt, std::nullopt,
                            match > 0 ? std::optional<std::int64_t>(match) : std::nullopt, interval)
          : SeatedPlay::Redeem(address, ticket, std::move(decklist), std::move(fingerprint),
                               std::nullopt, interval, {});
  // Until it plays, the seat is held only by this local, where `Stop` cannot reach it. A failure
  // must therefore dispose it here before going on to the caller.
  try {
    seat->Play(Chooser({}));
  } catch (...) {
    seat->Dispose();
    throw;
  }
  // Stored only once the seat plays. After a failure `play_` is still null from `Settle`, and
  // `OnUpdate` has nothing to do.
  play_ = std::move(seat);
}

void QuennathDuelBehaviour::Settle(presentation::DuelPresenter* board,
                                   presentation::ChairNames* names, std::int32_t poll,
                                   std::int64_t oneSeed, std::int64_t twoSeed) {
  Settle(board, names, screen.Get(), poll, oneSeed, twoSeed);
}

// `Stop` runs first, while the fields still belong to the old seat. Everything learned from that
// seat is then forgotten, so the new one is named, drawn and decided afresh. `adopted_` and
// `passedOver_` are left as they are, since they govern the first frame and not a single seat.
void QuennathDuelBehaviour::Settle(presentation::DuelPresenter* board,
                                   presentation::ChairNames* names, presentation::DuelUi* through,
                                   std::int32_t poll, std::int64_t oneSeed, std::int64_t twoSeed) {
  Stop();
  presenter = board;
  chairs = names;
  screen = through;
  poll_ = poll;
  oneSeed_ = oneSeed;
  twoSeed_ = twoSeed;
  match_.reset();
  seat_.reset();
  playerOneAccount_.clear();
  playerTwoAccount_.clear();
  showing_.reset();
  revealed_.reset();
  // Has to be cleared for a new seat, as `Linked` stays silent for as long as a failure is
  // recorded.
  stopped_ = nullptr;
  expired_.reset();
  decided_ = false;
  named_ = false;
}

// Cuts the signals, forgets what was laid on the board and disposes the seat. `play_` is emptied
// before the disposal, so a second call finds no seat and does no harm. The last view, match and
// seat are kept, which lets a failed duel still tell what it showed; only `Settle` clears them.
void QuennathDuelBehaviour::Stop() {
  calling_.disconnect();
  overlay_.Clear();
  listening_ = nullptr;
  handed_.reset();
  put_.reset();
  idle_.reset();
  idlePut_.reset();
  drawnWhenPut_ = 0;
  // The seat disposes the handed chooser it was told to play with.
  if (std::shared_ptr<SeatedPlay> seat = std::exchange(play_, nullptr)) seat->Dispose();
}

// Records the failure, logs it and shows it. A failure that `LinkShown` counts as an ending is
// logged as a warning, any other as a failure.
void QuennathDuelBehaviour::Report(const std::exception_ptr& failure) {
  stopped_ = failure;
  if (LinkShown::Ended(failure))
    log::Warning("Quennath seat ended: {}", MessageOf(failure));
  else
    log::Failure("Quennath seat", failure);
  presentation::DuelScreen* overlay = Overlay();
  // Called even without an overlay. When it gives true nothing more is put up; otherwise the
  // overlay, if there is one, halts on the line that `HaltedBy` picks.
  const bool ended = LinkShown::Stopped(overlay, failure, presentation::DuelPresenter::Now());
  if (ended || !overlay) return;
  overlay->Halt(words::Narration::Say(HaltedBy(failure)));
}

// Asked anew each time, because the host may have no screen yet or may have changed it. Callers
// must expect null.
presentation::DuelScreen* QuennathDuelBehaviour::Overlay() const {
  return screen ? screen->Screen() : nullptr;
}

void QuennathDuelBehaviour::Dress(const presentation::DuelPresenter& board,
                                  const wire::ServerResponse::Seating& seating, bool one) {
  presentation::TableDressing* dressing = presentation::TableDressing::Of(&board);
  if (!dressing) return;
  // The near side goes first in each pair. For a person seated as Two, Two's playmat and arena are
  // passed ahead of One's.
  if (one)
    dressing->Dress(seating.OnePlaymat, seating.TwoPlaymat, seating.OneArena, seating.TwoArena);
  else
    dressing->Dress(seating.TwoPlaymat, seating.OnePlaymat, seating.TwoArena, seating.OneArena);
}

std::optional<wire::SeatBadge> QuennathDuelBehaviour::Badge(
    const std::optional<wire::SeatRank>& rank, const std::optional<std::string>& avatar) {
  if (!rank && !avatar) return std::nullopt;
  // A seat with only an avatar gets a badge with no tier and division 0.
  return wire::SeatBadge(rank ? std::optional<std::string>(rank->Tier) : std::nullopt,
                         rank ? rank->Division : 0, avatar);
}

void QuennathDuelBehaviour::Retry() {
  if (play_) play_->Retry();
}

void QuennathDuelBehaviour::Take(const session::OfferedAction& action) {
  // Conceding goes to the seat itself and not through the chooser as an ordinary decision, so it
  // also works when no decision is pending.
  if (action.Action().Is<wire::DuelAction::Concede>() && play_) {
    // Has to come before the interrupt below, so that the released thread already finds the
    // concession waiting.
    play_->Concede();
    // The seat's thread may be waiting on this very decision; it concedes once released.
    if (handed_) handed_->Interrupt();
    // A concession travels over the link, and a link that is slow or being made again may hold
    // it for the whole of an exchange and a round of tries, with no way out on the screen. The
    // player who concedes then leaves at once: the seat goes with the scene, and a seat that does
    // not come back loses the duel all the same.
    if (Health() != LinkHealth::Healthy)
      if (presentation::DuelUi* ui = screen.Get())
        if (presentation::DuelScreen* shown = ui->Screen()) shown->Leave();
    return;
  }
  if (handed_) handed_->Take(action);
}

void QuennathDuelBehaviour::Answer(const session::OfferedAnswer& option) {
  if (handed_) handed_->Answer(option);
}

void QuennathDuelBehaviour::AnswerAll(std::span<const session::OfferedAnswer> picks) {
  if (handed_) handed_->AnswerAll(picks);
}

void QuennathDuelBehaviour::GiveUp() {
  if (handed_) handed_->GiveUp();
}

// The coin is called on the seat directly; the handed chooser has no part in it.
void QuennathDuelBehaviour::CallCoin(wire::CoinFace face) {
  if (play_) play_->CallCoin(face);
}

// With no seat there is no link that could be down, so the answer is healthy and `LinkUp` holds as
// well.
LinkHealth QuennathDuelBehaviour::Health() const {
  return play_ ? play_->Health() : LinkHealth::Healthy;
}

std::optional<std::int64_t> QuennathDuelBehaviour::OpponentAwayMillis() const {
  return play_ ? play_->OpponentAwayMillis() : std::nullopt;
}

bool QuennathDuelBehaviour::LinkUp() const {
  const LinkHealth health = Health();
  return health == LinkHealth::Healthy || health == LinkHealth::Slow;
}

// Starts a seat only if nothing else has. `adopted_` stays set even after an adopted seat has
// failed and `play_` is null again, which keeps this from dialling a server in its place.
void QuennathDuelBehaviour::OnFirstFrame() {
  if (play_ || passedOver_ || adopted_) return;
  // Finds a seat that is still waiting in the hand-off. Taking it empties the slot, so a later
  // delivery cannot start it a second time.
  if (std::optional<HeldSeat> held = DuelHandoff::TakeSeat()) {
    Adopt(presenter.Get(), chairs.Get(), screen.Get(), held->Seat(), held->PlayerOneSeed(),
          held->PlayerTwoSeed());
    return;
  }
  // Something else is on its way into this scene, and its delivery decides what plays here.
  if (DuelHandoff::Holding()) return;
  // The component's own values decide here, and a ticket wins when both a ticket and an account
  // are set.
  if (ticket.empty())
    Play(presenter.Get(), chairs.Get(), server, account, match, pollMilliseconds, playerOneSeed,
         playerTwoSeed);
  else
    Redeem(presenter.Get(), chairs.Get(), server, ticket, pollMilliseconds, playerOneSeed,
           playerTwoSeed);
}

// The order matters. `Matched` finds the seat that `Named` needs, drawings come before the offers
// laid on them, and clock readings are counted before `Expired` compares them. A false from
// `Drawn` or `Offered` means that `Stop` has emptied `play_`, so going on would use a null seat.
// `Failed` is last, after anything that arrived before the failure has been drawn.
void QuennathDuelBehaviour::OnUpdate() {
  if (!play_) return;
  Matched();
  Named();
  Linked();
  if (!Drawn()) return;
  ClockedIn();
  Tossed();
  if (!Offered()) return;
  Expired();
  Failed();
}

void QuennathDuelBehaviour::OnDestroy() { Stop(); }

// A change of match, say from none to 7, reads the seat again and logs it. For a hosted seat both
// values stay none, so it returns early with the seat already filled in.
void QuennathDuelBehaviour::Matched() {
  const std::optional<std::int64_t> now = play_->Match();
  // A hosted seat is in no match, and knows its seat from the start.
  if (!seat_) seat_ = play_->Seat();
  if (now == match_) return;
  match_ = now;
  seat_ = play_->Seat();
  if (match_)
    log::Info("Quennath seated as {} in match {}",
              seat_ ? wire::Name(*seat_) : std::string("no seat"), *match_);
}

// Runs its body once for each settled seat. Until both the seat and the seating are known it
// returns and tries again on the next frame.
void QuennathDuelBehaviour::Named() {
  if (named_ || !seat_) return;
  const std::optional<wire::ServerResponse::Seating> seating = play_->Seating();
  if (!seating) return;
  named_ = true;
  // A player without a name is shown with an empty one.
  playerOneAccount_ = seating->One.value_or("");
  playerTwoAccount_ = seating->Two.value_or("");
  if (chairs) {
    chairs->Write(wire::PlayerId::One, playerOneAccount_);
    chairs->Write(wire::PlayerId::Two, playerTwoAccount_);
  }
  const bool one = *seat_ == wire::PlayerId::One;
  if (presenter) {
    // Sleeves are passed near side first, so they swap when the person sits as Two.
    presenter->SetSleeves(one ? seating->OneSleeve : seating->TwoSleeve,
                          one ? seating->TwoSleeve : seating->OneSleeve);
    Dress(*presenter, *seating, one);
    // Badges, unlike sleeves, go in player order, One and then Two, whichever seat is near.
    presenter->SetBadges(Badge(seating->OneRank, seating->OneAvatar),
                         Badge(seating->TwoRank, seating->TwoAvatar));
  }
  // Comes after the names, sleeves, table and badges, so the crossing is not told the scene is
  // ready while they are still to be set.
  presentation::SceneCrossing::Ready();
}

void QuennathDuelBehaviour::Linked() {
  // Once a failure is reported the overlay keeps what `Report` put there, and the link's state is
  // no longer written next to it.
  if (stopped_) return;
  LinkShown::Seat(Overlay(), play_->Health(), play_->OpponentAwayMillis(), seat_,
                  presentation::DuelPresenter::Now());
}

bool QuennathDuelBehaviour::Drawn() {
  std::optional<SeatedBoard> arrived = play_->Arrived();
  // No new drawing is the usual case, and the frame goes on with the board as it is.
  if (!arrived) return true;
  try {
    if (!presenter) throw InvalidOperationError("the board this seat was drawn on is gone");
    // An earlier state, when one came along, is given to the board before the new view is shown.
    if (arrived->Earlier) presenter->Remember(*arrived->Earlier);
    presenter->Show(arrived->View, arrived->Reveal, play_->Printed(),
                    arrived->Events.value_or(wire::List<wire::EventView>{}));
    presenter->ShownAt(arrived->Revision);
  } catch (...) {
    const std::exception_ptr failure = std::current_exception();
    Stop();
    Report(failure);
    return false;
  }
  // Set only after the board took the drawing, so `Showing` never tells of a view that failed to
  // appear.
  showing_ = arrived->View;
  revealed_ = arrived->Reveal;
  // Replaced by every arrival, also by none, so an idle offer does not outlive its board.
  idle_ = arrived->Idle;
  // More views may arrive after the duel is over; the flag lets `Finish` run for the first of them
  // only.
  if (!decided_ && !arrived->View.Result.Is<wire::GameResult::Ongoing>()) {
    decided_ = true;
    Finish(arrived->View, arrived->Revision);
  }
  return true;
}

void QuennathDuelBehaviour::Finish(const wire::PlayerView& view, int revision) {
  log::Info("Quennath duel decided at revision {}: {}", revision, wire::Print(view.Result));
  if (host::Application::HasArgument(QuitArgument)) host::Application::Quit(0);
}

void QuennathDuelBehaviour::ClockedIn() {
  const std::optional<wire::DuelClock> reading = play_->Clocked();
  if (!reading || !presenter) return;
  presenter->Clocked(*reading);
  // Counts only readings the board received. `Expired` compares this number and not the clock's
  // values.
  ++readings_;
}

void QuennathDuelBehaviour::Tossed() {
  if (!presenter) return;
  // Connected on the first frame that has a presenter. `Stop` disconnects it, and the next seat
  // connects again.
  if (!calling_.connected())
    calling_ = presenter->CoinCalled.connect([this](wire::CoinFace face) { CallCoin(face); });
  // Filled in by the seat together with the toss, and used only when there is one.
  double at = 0;
  if (std::optional<wire::CoinToss> toss = play_->Tossed(at)) presenter->SetToss(*toss, at);
}

// Keeps the board's offers in step with what the seat waits for. It gives false only when laying
// them out failed and the seat was disposed; having nothing to do counts as true.
bool QuennathDuelBehaviour::Offered() {
  if (!handed_) return true;
  try {
    presentation::DuelScreen* overlay = Overlay();
    // Wires each overlay once. When the screen was replaced, the old connections go first, so that
    // one choice is never handled twice.
    if (overlay && listening_ != overlay) {
      overlay_.Clear();
      listening_ = overlay;
      overlay_.Add(overlay->Chosen, [this](const session::OfferedAction& action) { Take(action); });
      overlay_.Add(overlay->Answered,
                   [this](const session::OfferedAnswer& option) { Answer(option); });
      overlay_.Add(overlay->AnsweredAll,
                   [this](const std::vector<session::OfferedAnswer>& picks) { AnswerAll(picks); });
      overlay_.Add(overlay->Cancelled, [this] { GiveUp(); });
      overlay_.Add(overlay->Reconnecting, [this] { Retry(); });
    }
    if (!presenter) return true;
    if (Down(play_->Health())) {
      // While the link is down the offers are withdrawn once. Forgetting them here also makes the
      // same decision count as new when the link is back, so it is laid out again.
      if (put_ || idlePut_) {
        put_.reset();
        idlePut_.reset();
        presenter->Settled();
      }
      return true;
    }
    // A decision asked between this frame's take of the drawings and now waits for the frame that
    // draws its board: offers are laid on the duelists' sides, which only a drawn view has.
    if (!presenter->HasView()) return true;
    const std::optional<HandedOffer> pending = handed_->Pending();
    // An idle offer gives way to a pending decision and returns once that is settled.
    const std::shared_ptr<const session::ActionOffer> idle = pending ? nullptr : idle_;
    // A new drawing calls for the offer to be laid again even if it is the same one: laid at
    // drawing 4, it is repeated at drawing 5. With nothing to offer, a redraw alone changes
    // nothing.
    const bool redrawn = presenter->Drawings() != drawnWhenPut_ && (pending || idle);
    if (SameDecision(pending, put_) && idle == idlePut_ && !redrawn) return true;
    put_ = pending;
    idlePut_ = idle;
    drawnWhenPut_ = presenter->Drawings();
    // A pending decision holds either an offer or a question, and the offer is looked at first.
    // The last branch clears the board when neither a decision nor an idle offer is left.
    if (pending && pending->Offer())
      presenter->Offered(pending->Offer());
    else if (pending)
      presenter->Questioned(pending->Question());
    else if (idle)
      presenter->Offered(idle);
    else
      presenter->Settled();
  } catch (...) {
    const std::exception_ptr failure = std::current_exception();
    Stop();
    Report(failure);
    return false;
  }
  return true;
}

void QuennathDuelBehaviour::Expired() {
  // Gives up at most once for each clock reading. After giving up on reading 5 it waits until
  // reading 6 has come, even if both show the same time.
  if (!handed_ || !seat_ || !presenter || !presenter->Clock() || expired_ == readings_) return;
  if (!presenter->OutOfTime(*seat_, presentation::DuelPresenter::Now())) return;
  // Recorded only when the chooser accepted it, so a refused attempt is made again on the next
  // frame.
  if (handed_->GiveUp()) expired_ = readings_;
}

// Does not call `Stop`, unlike a failed drawing. The seat and the overlay's signals stay, so a
// person asking to reconnect still reaches `Retry`.
void QuennathDuelBehaviour::Failed() {
  if (const std::exception_ptr failure = play_->Stopped()) Report(failure);
}

}  // namespace quennath::hosting
