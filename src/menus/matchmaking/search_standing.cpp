/*
 * Shows where a matchmaking search stands and runs its clocks. Server answers enter through
 * `Answered`, which moves the panel between searching, an offer and a declined notice;
 * `SetStanding` records each move, ends a told offer when the panel leaves it, and refreshes the
 * buttons. One coroutine loop updates the elapsed time, the offer ring and the notice, and a
 * generation number retires it when another starts. The ranked lockout has a second loop with its
 * own stop source, since it goes on after a search has ended.
 */
#include "menus/matchmaking/search_standing.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>

#include <fmt/format.h>

#include "core/errors.h"
#include "core/log.h"
#include "core/unicode.h"
#include "hosting/background_pacing.h"
#include "menus/matchmaking/search_notices.h"
#include "platform/host/clipboard.h"
#include "platform/ui/canvas.h"
#include "presentation/services/sounds.h"
#include "words/menus/menu_words.h"

namespace quennath::menus {

using std::chrono::duration;
using std::chrono::milliseconds;
using words::MenuWords;

namespace {

Task<> PlainDelay(milliseconds span, std::stop_token stop) {
  return Delay(std::chrono::duration_cast<Seconds>(span), std::move(stop));
}

// Signed: the result is negative when `to` lies before `from`, and the callers that show it clamp
// it at zero.
duration<double> Between(UtcTime from, UtcTime to) {
  return std::chrono::duration_cast<duration<double>>(to - from);
}

/// A span that a server gives may be any length: one past some 146 years is held there, so that
/// the sum stays inside the clock's range rather than overflowing it.
UtcTime After(UtcTime from, milliseconds span) {
  constexpr milliseconds kLongest =
      std::chrono::duration_cast<milliseconds>(UtcTime::duration::max()) / 2;
  // The span is clamped while still in milliseconds, because converting a huge one to the clock's
  // finer ticks could overflow before the addition.
  return from +
         std::chrono::duration_cast<UtcTime::duration>(std::clamp(span, -kLongest, kLongest));
}

// Names the missing element at construction, rather than leaving a null to be met when some later
// state is first shown.
template <class T>
void Require(const T& element, std::string_view name) {
  if (!element)
    throw ArgumentError("elements", fmt::format("The search standing shows the element {}.", name));
}

}  // namespace

// The ring.

OfferRing::OfferRing(ui::Ref<> ring, ui::Ref<ui::TextElement> seconds)
    : ring_(std::move(ring)), seconds_(std::move(seconds)) {
  if (!ring_) throw ArgumentError("ring", "An offer ring is drawn on an element.");
  if (!seconds_) throw ArgumentError("seconds", "An offer ring says its seconds in a label.");
  // The painter belongs to the ring, so it reaches only what the ring keeps alive.
  ring_->SetPainter([drawn = ring_.get(), fraction = fraction_](ui::Canvas& canvas) {
    Paint(*drawn, *fraction, canvas);
  });
}

void OfferRing::Show(duration<double> left, duration<double> window) {
  // Seconds are rounded up: with 9.2 left of a window of 20 the label says 10 and the fraction is
  // 0.46. The urgent class uses the rounded value too, so it changes together with the label.
  const double seconds = std::max(0.0, left.count());
  const double whole = std::ceil(seconds);
  const std::string said = fmt::format("{}", static_cast<long long>(whole));
  if (seconds_->Text() != said) seconds_->SetText(said);
  ring_->SetClass(UrgentClass, whole <= UrgentSeconds);
  // An empty window gives an empty ring instead of a division by zero, and time beyond the window
  // is held at a full ring.
  const float fraction =
      window.count() <= 0 ? 0.0F : static_cast<float>(std::min(1.0, seconds / window.count()));
  // A relative tolerance with a tiny floor: at a fraction of 0.5 a change must exceed 0.0000005 to
  // repaint, and an expired ring that stays at 0 is not painted again.
  const float larger = std::max(std::abs(fraction), std::abs(*fraction_));
  if (std::abs(fraction - *fraction_) > std::max(1e-6F * larger, 1e-12F)) {
    *fraction_ = fraction;
    ring_->Repaint();
  }
}

void OfferRing::Draw(ui::Canvas& canvas) const { Paint(*ring_, *fraction_, canvas); }

void OfferRing::Paint(const ui::Element& ring, float fraction, ui::Canvas& canvas) {
  const Rect& box = ring.Layout();
  const auto& style = ring.Resolved();
  const float line = style.BorderTopWidth;
  if (line <= 0 || fraction <= 0 || box.Width < 1 || box.Height < 1) return;
  // The arc runs along the middle of its stroke, so half the line is taken off to stay inside the
  // box: a 40 by 40 box with a line of 4 gives radius 18 and an outer edge at 20.
  const float radius = std::min(box.Width, box.Height) / 2 - line / 2;
  // The angle starts at -90 degrees and grows with what is left: a fraction of 0.25 ends at 0, a
  // full one at 270.
  canvas.Arc({box.Width / 2, box.Height / 2}, radius, -90.0F, fraction * 360.0F - 90.0F, line,
             style.Color);
}

bool OfferRing::Urgent() const { return ring_->HasClass(UrgentClass); }

// The standing.

SearchStanding::SearchStanding(StandingElements elements, Needs needs, SearchNotices& notices)
    : elements_(std::move(elements)),
      needs_(std::move(needs)),
      notices_(notices),
      ring_(elements_.OfferRing, elements_.OfferSeconds),
      clock_([] { return Clock::UtcNow(); }),
      tickWait_(PlainDelay),
      clipboard_([](const std::string& text) { host::Clipboard::SetText(text); }) {
  // `ring_` was built before this body runs, so a missing ring or seconds label has already thrown
  // its own error.
  const auto& e = elements_;
  Require(e.Centre, "centre");
  Require(e.Idle, "state-idle");
  Require(e.Searching, "state-searching");
  Require(e.Found, "state-found");
  Require(e.Offer, "state-offer");
  Require(e.OfferChoices, "offer-choices");
  Require(e.OfferWaiting, "offer-waiting");
  Require(e.OfferNotice, "offer-notice");
  Require(e.Accept, "accept");
  Require(e.Decline, "decline");
  Require(e.Timer, "timer");
  Require(e.QueueCount, "queue-pos");
  Require(e.EstimatedWait, "est-wait");
  Require(e.OpenCode, "open-code");
  Require(e.CodeOpen, "code-open");
  Require(e.CopyButton, "copy-code");
  Require(e.CopyLabel, "btn__label");
  Require(e.Code, "code-field");
  Require(e.Find, "find");
  Require(e.FindLabel, "btn__label");
  Require(e.Cancel, "cancel");
  Require(e.Resume, "resume");
  Require(e.Lockout, "lockout");
  Require(e.Tip, "tip");
  Require(e.Status, "status");
  // An empty field opens a code of one's own and a typed one redeems another's; the hint says so.
  MenuWords::Placeholder(*e.Code, "A CODE SOMEBODY GAVE YOU, OR NONE TO OPEN ONE");
  if (!needs_.Format || !needs_.Selected || !needs_.Lock || !needs_.VsAiReady || !needs_.Account ||
      !needs_.SearchToken || !needs_.Cancel)
    throw ArgumentError("needs",
                        "The search standing reads the deck choice, the session and the search.");
  // Must stay last: it calls `Lock` and `Selected` and touches most of the elements checked above.
  ShowIdle();
}

// An empty function brings the plain delay back, whereas an empty clipboard function leaves the
// present one in place.
void SearchStanding::SetTickWait(Waiting wait) { tickWait_ = wait ? std::move(wait) : PlainDelay; }

void SearchStanding::SetClipboard(std::function<void(const std::string&)> clipboard) {
  if (clipboard) clipboard_ = std::move(clipboard);
}

void SearchStanding::Status(std::string_view words) { MenuWords::Put(*elements_.Status, words); }

void SearchStanding::SetStanding(MatchmakingStanding standing) {
  standing_ = standing;
  elements_.Centre->SetClass(FoundClass, standing == MatchmakingStanding::Found);
  elements_.Centre->SetClass(OfferedClass, standing == MatchmakingStanding::Offered);
  // Leaving the offer by whatever path resets its phase and tells the host it ended. This comes
  // before `ShowActions`, which reads the phase.
  if (standing != MatchmakingStanding::Offered) {
    offerPhase_ = MatchOfferPhase::None;
    OfferOver();
  }
  ShowActions();
}

void SearchStanding::ShowActions() {
  const bool idle = standing_ == MatchmakingStanding::Idle;
  const bool answering =
      standing_ == MatchmakingStanding::Offered && offerPhase_ == MatchOfferPhase::Answering;
  elements_.Find->SetShown(idle);
  // While an offer awaits its answer, Cancel gives way to Accept and Decline. It returns once the
  // offer is accepted or the declined notice is up.
  elements_.Cancel->SetShown(!idle && !answering);
}

void SearchStanding::ShowBlock(const ui::Element& block) {
  // Blocks are matched by address, so passing an element that is not one of these four hides them
  // all.
  for (const auto& each : {elements_.Idle, elements_.Searching, elements_.Found, elements_.Offer})
    each->SetShown(each.get() == &block);
}

void SearchStanding::ShowIdle() {
  SetStanding(MatchmakingStanding::Idle);
  needs_.Lock(false);
  ClearCode();
  ShowBlock(*elements_.Idle);
  elements_.Tip->SetShown(true);
  Status(needs_.Selected() ? "READY" : "NO DECK");
}

void SearchStanding::ShowSearching() {
  SetStanding(MatchmakingStanding::Searching);
  ShowBlock(*elements_.Searching);
  elements_.Tip->SetShown(true);
  // Only a fresh search sets the start; `ShowElapsed` reads it, so it is set first.
  searchStarted_ = clock_();
  ShowElapsed();
  elements_.QueueCount->SetShown(false);
  elements_.EstimatedWait->SetShown(false);
  ClearCode();
  Status("SEARCHING");
  StartTicking();
}

// Returns from an offer without touching `searchStarted_`, so a search that began 90 seconds ago
// goes on from 1:30 and not from 0:00. The queue line and the code are left for the next answer to
// update.
void SearchStanding::BackToSearching() {
  ShowBlock(*elements_.Searching);
  SetStanding(MatchmakingStanding::Searching);
  elements_.Tip->SetShown(true);
  Status("SEARCHING");
  ShowElapsed();
  StartTicking();
}

// No ticking is started here, and a loop still running ends at its next wake because this standing
// is neither searching nor offered.
void SearchStanding::ShowFound() {
  SetStanding(MatchmakingStanding::Found);
  ShowBlock(*elements_.Found);
  elements_.Tip->SetShown(false);
  Status("FOUND");
}

void SearchStanding::ShowOffer(std::optional<std::string> opponent, milliseconds window,
                               bool accepted) {
  ShowBlock(*elements_.Offer);
  SetStanding(MatchmakingStanding::Offered);
  elements_.Tip->SetShown(false);
  Status("FOUND");
  offerOpponent_ = opponent.value_or("");
  elements_.Offer->RemoveClass(ArrivingClass);
  offerEnds_ = After(clock_(), window);
  // Cleared before the phase is shown, since `ShowOfferPhase` enables Accept only when no accept
  // is under way.
  accepting_ = false;
  ShowOfferPhase(accepted ? MatchOfferPhase::Waiting : MatchOfferPhase::Answering);
  ShowOfferTime();
}

void SearchStanding::ShowOfferPhase(MatchOfferPhase phase) {
  // Stored before `ShowActions` below, which decides on the Cancel button from it.
  offerPhase_ = phase;
  const bool answering = phase == MatchOfferPhase::Answering;
  elements_.OfferChoices->SetShown(answering);
  elements_.OfferWaiting->SetShown(phase == MatchOfferPhase::Waiting);
  elements_.OfferNotice->SetShown(phase == MatchOfferPhase::Declined);
  ring_.Ring()->SetShown(phase != MatchOfferPhase::Declined);
  elements_.Accept->SetEnabled(answering && !accepting_);
  elements_.Decline->SetEnabled(answering);
  ShowActions();
}

void SearchStanding::ShowOfferTime() { ring_.Show(OfferLeft(), OfferWindowSeconds); }

duration<double> SearchStanding::OfferLeft() const { return Between(clock_(), offerEnds_); }

void SearchStanding::OfferOver() { notices_.OfferOver(); }

void SearchStanding::ShowResume(bool holding) { elements_.Resume->SetShown(holding); }

// The answers.

void SearchStanding::BeginSearch() {
  // Both flags belong to one search. Left over from the last one, they could show a decline for an
  // offer this search never had, or hide a real one.
  offerSeen_ = false;
  declineShown_ = false;
}

// Applies one server answer. The state may change the standing; the queue count, estimate and code
// are then refreshed for every state, and a missing value hides its element. `asked` is when the
// request was made, used to shorten an offer's window.
void SearchStanding::Answered(const web::MatchmakingAnswer& answer, std::optional<UtcTime> asked) {
  using web::MatchmakingState;
  switch (answer.State) {
    case MatchmakingState::Ready:
    case MatchmakingState::Seated:
      if (standing_ == MatchmakingStanding::Offered) {
        // Retires the tick loop, so the ring stands still once both sides are in, and no tick runs
        // the offer down any more.
        ++tickGeneration_;
        elements_.Offer->RemoveClass(ArrivingClass);
        ShowOfferPhase(MatchOfferPhase::Waiting);
        OfferOver();
      }
      break;
    case MatchmakingState::Queued:
      if (standing_ == MatchmakingStanding::Searching) {
        // A decline met while searching is shown only if this search had an offer, and once per
        // offer, so a server repeating the flag on each poll does not reopen the notice.
        if (answer.OpponentDeclined && offerSeen_ && !declineShown_) ShowDeclined();
      } else if (standing_ == MatchmakingStanding::Offered &&
                 offerPhase_ != MatchOfferPhase::Declined) {
        if (answer.OpponentDeclined && !declineShown_)
          ShowDeclined();
        else
          BackToSearching();
      }
      break;
    case MatchmakingState::Offered: Offered(answer, asked); break;
    default: break;
  }
  ShowElapsed();
  ShowQueue(answer.PlayersInQueue);
  ShowEstimate(answer.EstimatedWait);
  if (answer.Code)
    ShowCode(*answer.Code);
  else
    ClearCode();
}

// What remains of a window: 20000 ms asked for 5000 ms ago leaves 15000, and 25000 ms ago leaves
// 0. A clock that was set back gives a negative passage, which counts as none, so the window is
// never lengthened.
milliseconds SearchStanding::Unspent(milliseconds window, UtcTime asked, UtcTime now) {
  const milliseconds passed = std::chrono::duration_cast<milliseconds>(now - asked);
  return std::max(milliseconds::zero(), window - std::max(milliseconds::zero(), passed));
}

void SearchStanding::Offered(const web::MatchmakingAnswer& answer, std::optional<UtcTime> asked) {
  // The server counted the window from its answer, and the answer may have waited long before it
  // was handled here (a busy or paused main thread): what of it has passed since the ask is gone.
  const milliseconds window =
      Unspent(answer.AcceptWithin.value_or(OfferWindowSeconds), asked.value_or(clock_()), clock_());
  const bool accepted = answer.Accepted.value_or(false);
  // An offer is recognised by its opponent alone, with a missing name equal to an empty one. After
  // a declined notice even the same opponent counts as a new offer.
  if (standing_ == MatchmakingStanding::Offered && offerPhase_ != MatchOfferPhase::Declined &&
      offerOpponent_ == answer.Opponent.value_or("")) {
    notices_.TellOffered();
    // A repeated answer can shorten the window, never lengthen it.
    const UtcTime ends = After(clock_(), window);
    if (ends < offerEnds_) offerEnds_ = ends;
    // Acceptance only moves the phase forward: a late answer still saying not accepted does not
    // bring the buttons back.
    if (accepted && offerPhase_ == MatchOfferPhase::Answering)
      ShowOfferPhase(MatchOfferPhase::Waiting);
    ShowOfferTime();
    return;
  }
  // An offer replaced by another is ended for the host before the new one is counted and told.
  OfferOver();
  offerSeen_ = true;
  declineShown_ = false;
  ShowOffer(answer.Opponent, window, accepted);
  // Added after `ShowOffer`, which removes it; the first tick takes it off again.
  elements_.Offer->AddClass(ArrivingClass);
  // This order matters: `NewOffer` gives the number and the mark that `TellOffered` needs.
  notices_.NewOffer();
  notices_.TellOffered();
  presentation::Sounds::Play(presentation::SoundCue::MatchOffered);
  hosting::WindowAttention::Ask();
  StartTicking();
}

void SearchStanding::ShowDeclined() {
  declineShown_ = true;
  OfferOver();
  // Coming from searching, the whole block has to be opened; from a standing offer only the phase
  // below changes.
  if (standing_ != MatchmakingStanding::Offered) {
    ShowBlock(*elements_.Offer);
    SetStanding(MatchmakingStanding::Offered);
    elements_.Tip->SetShown(false);
    Status("FOUND");
  }
  elements_.Offer->RemoveClass(ArrivingClass);
  // Set before the loop starts, because the loop compares against it to end the notice.
  noticeEnds_ = After(clock_(), DeclinedNoticeMilliseconds);
  ShowOfferPhase(MatchOfferPhase::Declined);
  StartTicking();
}

// An accepted offer still waiting for the opponent counts as open, and so does the exact instant
// at which the window ends.
bool SearchStanding::OfferOpen() const {
  return standing_ == MatchmakingStanding::Offered &&
         (offerPhase_ == MatchOfferPhase::Answering || offerPhase_ == MatchOfferPhase::Waiting) &&
         clock_() <= offerEnds_;
}

Task<> SearchStanding::AcceptAsync() {
  const std::optional<std::stop_token> token = needs_.SearchToken();
  // A second press while the first is under way stops here, as does a press after the search or
  // the offer has gone.
  if (standing_ != MatchmakingStanding::Offered || offerPhase_ != MatchOfferPhase::Answering ||
      accepting_ || !token)
    co_return;
  const std::optional<web::AccountLink> link = needs_.Account();
  if (!link) co_return;
  accepting_ = true;
  elements_.Accept->SetEnabled(false);
  std::exception_ptr failed;
  try {
    co_await link->AcceptMatchOfferAsync(*token);
    // Polls go on during the await, so the offer may have moved on. The token shows that it is
    // still the same search, and the phase that nobody has changed it meanwhile.
    if (needs_.SearchToken() == token && standing_ == MatchmakingStanding::Offered &&
        offerPhase_ == MatchOfferPhase::Answering)
      ShowOfferPhase(MatchOfferPhase::Waiting);
  } catch (const CancelledError&) {
  } catch (...) {
    // A failed accept changes no standing; it is only logged, and the next answer decides.
    failed = std::current_exception();
  }
  if (failed) {
    try {
      std::rethrow_exception(failed);
    } catch (const std::exception& failure) {
      log::Info(
          "Match Making's accept was not answered, and the poll will say where the offer "
          "stands: {}",
          failure.what());
    } catch (...) {
    }
  }
  accepting_ = false;
  // If the offer is still unanswered the button comes back, so the player can press it again.
  elements_.Accept->SetEnabled(offerPhase_ == MatchOfferPhase::Answering);
}

Task<> SearchStanding::DeclineAsync() {
  if (standing_ != MatchmakingStanding::Offered) co_return;
  // The search is cancelled first and the lockout read afterwards, so that a lock set by declining
  // can be found in the answer.
  co_await needs_.Cancel();
  co_await ReadLockoutAsync();
}

// The clocks.

void SearchStanding::StartTicking() {
  // The count rises even when there is no search token, so an older loop ends either way and no
  // two loops drive the clocks.
  const std::uint32_t generation = ++tickGeneration_;
  if (const std::optional<std::stop_token> token = needs_.SearchToken())
    ticking_ = TickAsync(generation, *token);
}

Task<> SearchStanding::TickAsync(std::uint32_t generation, std::stop_token cancel) {
  while (true) {
    // Chosen anew each round, so one loop can change pace when the standing changes under it.
    const milliseconds rest =
        standing_ == MatchmakingStanding::Offered ? OfferTickMilliseconds : TickMilliseconds;
    bool cancelled = false;
    try {
      co_await tickWait_(rest, cancel);
    } catch (const CancelledError&) {
      cancelled = true;
    }
    // The stop is asked first, so the generation member is not read once the token is stopped.
    if (cancelled || cancel.stop_requested() || generation != tickGeneration_) co_return;
    if (standing_ == MatchmakingStanding::Searching) {
      ShowElapsed();
      continue;
    }
    if (standing_ != MatchmakingStanding::Offered) co_return;
    elements_.Offer->RemoveClass(ArrivingClass);
    if (offerPhase_ == MatchOfferPhase::Declined) {
      if (clock_() >= noticeEnds_) {
        // `BackToSearching` starts the loop that follows, so this one has to end.
        BackToSearching();
        co_return;
      }
      continue;
    }
    ShowOfferTime();
  }
}

void SearchStanding::ShowElapsed() {
  elements_.Timer->SetText(Elapsed(Between(searchStarted_, clock_())));
}

// Whole minutes and seconds, with fractions cut off and no hours: 125.9 seconds gives 2:05, 3661
// gives 61:01, and a negative span gives 0:00.
std::string SearchStanding::Elapsed(duration<double> span) {
  const auto seconds = static_cast<long long>(std::max(0.0, span.count()));
  return fmt::format("{}:{:02}", seconds / 60, seconds % 60);
}

// The queue and the code.

void SearchStanding::ShowQueue(std::optional<std::int32_t> count) {
  elements_.QueueCount->SetShown(count.has_value());
  if (count) {
    const std::int64_t players = *count;
    MenuWords::Put(*elements_.QueueCount, [players] {
      return MenuWords::Format("PLAYERS IN QUEUE {0}", MenuWords::Number(players));
    });
  }
}

void SearchStanding::ShowEstimate(std::optional<milliseconds> span) {
  elements_.EstimatedWait->SetShown(span.has_value());
  if (span) {
    const std::string said = Elapsed(*span);
    MenuWords::Put(*elements_.EstimatedWait,
                   [said] { return MenuWords::Format("EST. WAIT {0}", said); });
  }
}

void SearchStanding::ShowCode(const std::string& code) {
  // The label goes back to COPY only for a different code, so polls repeating the same one do not
  // wipe out COPIED early.
  if (*shownCode_ != code) MenuWords::Put(*elements_.CopyLabel, "COPY");
  *shownCode_ = code;
  MenuWords::Put(*elements_.OpenCode, [code] { return MenuWords::Format("CODE · {0}", code); });
  elements_.OpenCode->SetShown(true);
  elements_.CodeOpen->SetShown(true);
  // With a code of one's own open there is nothing to redeem, and the field would read as a
  // place to type the code just given.
  elements_.Code->SetShown(false);
}

void SearchStanding::ClearCode() {
  // Emptying the shared value also disarms a pending check from `CopyCode`, which then finds no
  // matching code.
  shownCode_->reset();
  MenuWords::Put(*elements_.OpenCode, [] { return std::string(); });
  elements_.OpenCode->SetShown(false);
  elements_.CodeOpen->SetShown(false);
  elements_.Code->SetShown(true);
}

void SearchStanding::CopyCode() {
  if (!*shownCode_) return;
  const std::string copied = **shownCode_;
  clipboard_(copied);
  ui::TextElement* word = elements_.CopyLabel.get();
  MenuWords::Put(*word, "COPIED");
  // The check belongs to the button; the standing's life is asked through a weak hold.
  copiedCheck_ =
      ui::After(*elements_.CopyButton, std::chrono::duration_cast<Seconds>(CopiedMilliseconds),
                [word, copied, shown = std::weak_ptr(shownCode_)] {
                  const auto held = shown.lock();
                  // Only if the same code is still shown; for another one `ShowCode` has already
                  // reset the label.
                  if (held && *held == copied) MenuWords::Put(*word, "COPY");
                });
}

std::string SearchStanding::Typed(const ui::TextField* field) {
  if (!field) return {};
  return std::string(unicode::Trim(field->Value()));
}

// For a private match the word follows the field: empty opens a code, text redeems one, and blanks
// alone count as empty because `Typed` trims.
void SearchStanding::ShowFindWord() {
  const MatchFormat format = needs_.Format();
  std::string_view word = "FIND DUEL";
  if (format == MatchFormat::VsAi)
    word = "START";
  else if (format == MatchFormat::Private)
    word = Typed(elements_.Code.get()).empty() ? "OPEN CODE" : "REDEEM CODE";
  MenuWords::Put(*elements_.FindLabel, word);
}

void SearchStanding::ShowFindState() {
  // `RankedLocked` also looks at the format, so the lockout line shows and blocks only while
  // ranked is chosen. A match against the AI depends on its own readiness and not on the selected
  // deck.
  const bool locked = RankedLocked();
  if (needs_.Format() == MatchFormat::VsAi)
    elements_.Find->SetEnabled(needs_.VsAiReady());
  else
    elements_.Find->SetEnabled(needs_.Selected() && !locked);
  elements_.Lockout->SetShown(locked);
  if (locked) {
    const UtcTime until = *lockedUntil_;
    // The words are made by a function holding copies of the end and the clock, so each call of it
    // works out the time left at that moment.
    const Now clock = clock_;
    MenuWords::Put(*elements_.Lockout, [until, clock] {
      return MenuWords::Format("You declined or missed a match. Ranked opens again in {0}.",
                               Left(until, clock()));
    });
  }
}

// The lockout.

bool SearchStanding::RankedLocked() const {
  return needs_.Format() == MatchFormat::Ranked && lockedUntil_ && clock_() < *lockedUntil_;
}

std::string SearchStanding::Left(std::optional<UtcTime> until, UtcTime now) {
  if (!until) return Elapsed(duration<double>(0));
  // Rounded up, so 59.2 seconds reads 1:00 and the text does not reach 0:00 while the lock still
  // holds.
  return Elapsed(duration<double>(std::ceil(std::max(0.0, Between(now, *until).count()))));
}

std::string SearchStanding::LockoutLeft() const { return Left(lockedUntil_, clock_()); }

void SearchStanding::ShowLockout(milliseconds span) {
  // A span of zero or less leaves an existing lock as it is; a positive one replaces the end, even
  // with an earlier one.
  if (span <= milliseconds::zero()) return;
  lockedUntil_ = After(clock_(), span);
  ShowFindState();
  // A running loop reads `lockedUntil_` on every round and picks up the new end by itself, so a
  // second one is not started.
  if (lockToken_) return;
  std::stop_source source;
  // Stored before the loop starts, because the loop compares its own source with it when it ends.
  lockToken_ = source;
  lockTicking_ = LockTickAsync(source);
}

Task<> SearchStanding::LockTickAsync(std::stop_source source) {
  const std::stop_token token = source.get_token();
  bool ended = false;
  while (!ended && lockedUntil_ && clock_() < *lockedUntil_) {
    try {
      co_await tickWait_(LockoutTickMilliseconds, token);
    } catch (const CancelledError&) {
      ended = true;
    }
    if (ended || token.stop_requested()) {
      ended = true;
      break;
    }
    ShowFindState();
  }
  // Only a lock that ran out is cleared here. After a stop the end belongs to whoever stopped the
  // loop and may already be a new one.
  if (!ended) {
    lockedUntil_.reset();
    ShowFindState();
  }
  // Sources are equal when they share a stop state, so an old loop finishing late does not clear
  // the token of a newer one.
  if (lockToken_ == source) lockToken_.reset();
}

Task<> SearchStanding::ReadLockoutAsync() {
  const std::optional<web::AccountLink> link = needs_.Account();
  if (!link) co_return;
  std::optional<web::MatchmakingAnswer> answer;
  try {
    answer = co_await link->MatchmakingStateAsync();
  } catch (...) {
    // A lockout that cannot be read shows at the next read, or when a search is refused for it.
  }
  // A lock is taken only from an idle answer that carries one; otherwise the lock already known
  // stays.
  if (answer && answer->State == web::MatchmakingState::Idle && answer->LockedFor)
    ShowLockout(*answer->LockedFor);
}

void SearchStanding::StopLockTicking() {
  // Taken out of the member before the stop, because `request_stop` runs its callbacks at once and
  // a loop resumed by it compares itself with `lockToken_`.
  std::optional<std::stop_source> source = std::move(lockToken_);
  lockToken_.reset();
  if (source) source->request_stop();
}

void SearchStanding::AccountChanged() {
  // The lock belongs to the account, so its loop is stopped and its end forgotten before
  // `ShowFindState` redraws the button and hides the lockout line.
  StopLockTicking();
  lockedUntil_.reset();
  ShowResume(false);
  ShowFindState();
}

}  // namespace quennath::menus
