/*
 * Carries a duel search from queue entry to seat ticket over the account's web link, keeping the
 * open route and the facts learnt on the way. Entries record their route once the server has
 * accepted; `PollAsync` then loops through `ReadAsync`, `Merge` and `RestAsync` until an answer
 * ends it or its time runs out. `PollNow` cuts a rest short through the shared `wake_` promise.
 * Leaving empties the memory first and sends the withdrawal afterwards, from a value that no
 * longer needs the flow.
 */
#include "menus/matchmaking/matchmaking_flow.h"

#include <algorithm>
#include <utility>

#include "core/errors.h"

namespace quennath::menus {
namespace {

using std::chrono::milliseconds;

Task<> PlainDelay(milliseconds span, std::stop_token cancel) {
  return Delay(std::chrono::duration_cast<Seconds>(span), std::move(cancel));
}

/// A reply of the server's that asks for a negative pause asks for none.
milliseconds NoLessThanNothing(milliseconds span) { return std::max(span, milliseconds::zero()); }

}  // namespace

MatchmakingFlow::MatchmakingFlow(Account account, Fingerprint fingerprint)
    : account_(std::move(account)),
      fingerprint_(std::move(fingerprint)),
      wait_(&PlainDelay),
      clock_(&Clock::UtcNow) {
  // The checks read the members because the parameters have already been moved from.
  if (!account_)
    throw ArgumentError("account", "A matchmaking flow needs a way to find the signed-in account.");
  if (!fingerprint_)
    throw ArgumentError("fingerprint",
                        "A matchmaking flow needs the fingerprint of the card set it plays with.");
}

void MatchmakingFlow::SetWait(Waiting wait) {
  // The fallback keeps `wait_` callable, since calling an empty `std::function` throws
  // `std::bad_function_call`.
  wait_ = wait ? std::move(wait) : Waiting(&PlainDelay);
}

void MatchmakingFlow::SetClock(std::function<UtcTime()> clock) {
  clock_ = clock ? std::move(clock) : std::function<UtcTime()>(&Clock::UtcNow);
}

// The checks every entry makes before it sends.

web::AccountLink MatchmakingFlow::Link() const {
  std::optional<web::AccountLink> account = account_();
  if (!account)
    throw InvalidOperationError(
        "nobody is signed in, so there is no account to find a duel for. Every screen but Log In "
        "is behind the shell's gate and this one is no exception");
  return std::move(*account);
}

const std::string& MatchmakingFlow::Named(const std::string& deck) {
  if (deck.empty())
    throw ArgumentError("deck",
                        "a queue entry names the deck it plays; with none the server would use the "
                        "Active Deck, which is not this client's choice to make here");
  return deck;
}

MatchmakingFlow::Entry MatchmakingFlow::Enter(const std::string& deck) const {
  // The order decides which error is seen: with nobody signed in and an empty deck, the caller
  // gets the `InvalidOperationError` and not the `ArgumentError`.
  web::AccountLink link = Link();
  std::string fingerprint = fingerprint_();
  Named(deck);
  return Entry{.Link = std::move(link), .Fingerprint = std::move(fingerprint)};
}

// Entering and leaving.

Task<> MatchmakingFlow::EnterRankedAsync(std::string deck, std::stop_token cancel,
                                         std::optional<web::MatchNotify> notify) {
  // `entry` and `deck` live in the coroutine's frame, so they last through the await. The route is
  // written after it, which is why a throwing call leaves the old one.
  const Entry entry = Enter(deck);
  co_await entry.Link.EnterRankedQueueAsync(entry.Fingerprint, cancel, deck, std::move(notify));
  route_ = QueueRoute::Ranked;
}

Task<std::string> MatchmakingFlow::OpenPrivateCodeAsync(std::string deck, std::stop_token cancel) {
  const Entry entry = Enter(deck);
  const web::PrivateCode opened =
      co_await entry.Link.OpenPrivateCodeAsync(entry.Fingerprint, cancel, deck);
  route_ = QueueRoute::Private;
  code_ = opened.Code;
  co_return opened.Code;
}

Task<> MatchmakingFlow::RedeemPrivateCodeAsync(std::string code, std::string deck,
                                               std::stop_token cancel) {
  const Entry entry = Enter(deck);
  // The redeemed code is not stored; `Code` changes when a later answer reports one.
  co_await entry.Link.RedeemPrivateCodeAsync(std::move(code), entry.Fingerprint, cancel, deck);
  route_ = QueueRoute::Private;
}

Task<> MatchmakingFlow::LeaveAsync(std::stop_token cancel) {
  const Withdrawal withdrawal = Withdraw();
  co_await withdrawal.SendAsync(std::move(cancel));
}

MatchmakingFlow::Withdrawal MatchmakingFlow::Withdraw() {
  // The route is copied before `Forget` wipes it, and `Link` comes last because it may throw. With
  // no route open it is not called, so leaving while signed out succeeds.
  const QueueRoute open = route_;
  Forget();
  if (open == QueueRoute::None) return {};
  return {.Route = open, .Link = Link()};
}

Task<> MatchmakingFlow::Withdrawal::SendAsync(std::stop_token cancel) const {
  // `Link` is dereferenced unchecked: `Withdraw` fills it for every route but `None`, and a
  // withdrawal built elsewhere must do the same. The object must outlive the task, which reads its
  // members.
  switch (Route) {
    case QueueRoute::None: co_return;
    case QueueRoute::Ranked: co_await Link->LeaveRankedQueueAsync(cancel); co_return;
    case QueueRoute::Private: co_await Link->CancelPrivateCodeAsync(cancel); co_return;
  }
}

// Reading.

Task<web::MatchmakingAnswer> MatchmakingFlow::ReadAsync(std::stop_token cancel) {
  const web::AccountLink link = Link();
  // The time is taken before sending but stored after success. A read sent at 10:00:00 and
  // answered at 10:00:02 gives 10:00:00, and a failed one leaves the earlier time.
  const UtcTime asked = clock_();
  web::MatchmakingAnswer answer = co_await link.MatchmakingStateAsync(cancel);
  askedAt_ = asked;
  Merge(answer);
  co_return answer;
}

void MatchmakingFlow::Merge(const web::MatchmakingAnswer& answer) {
  ++answers_;
  state_ = answer.State;
  // An absent field means no news, so the value already held stays.
  if (answer.Code) code_ = answer.Code;
  if (answer.Opponent) opponent_ = answer.Opponent;
  if (answer.Server) server_ = answer.Server;
  if (answer.MatchId) match_ = answer.MatchId;
  if (answer.Seat) seat_ = answer.Seat;
  // The first ticket holds: a later answer may already carry the next one, and the seat is taken
  // with the ticket the screen was handed.
  if (answer.Ticket && !ticket_) {
    // Ticket and expiry change together, or the expiry of a later ticket would be read against the
    // first.
    ticket_ = answer.Ticket;
    ticketExpiresAt_ = answer.TicketExpiresAt;
  }
}

Task<std::optional<web::MatchmakingAnswer>> MatchmakingFlow::PollAsync(
    Answered answered, std::optional<milliseconds> within, std::stop_token cancel,
    Settled settled) {
  milliseconds spent = milliseconds::zero();
  while (true) {
    web::MatchmakingAnswer answer = co_await ReadAsync(cancel);
    if (answered) answered(answer);
    if (answer.State == web::MatchmakingState::Ready ||
        answer.State == web::MatchmakingState::Seated)
      co_return answer;
    if (settled && settled(answer)) co_return answer;
    const milliseconds rest = NoLessThanNothing(answer.PollAfter);
    // With a `within` of 5 seconds and answers asking for 2, it rests at 0 and 2 seconds spent and
    // gives up after the third read, as the 1 second left is less than the next rest.
    if (within && *within - spent <= rest) co_return std::nullopt;
    co_await RestAsync(rest, cancel);
    // The full rest is counted even when `PollNow` ended it early, so woken polls use up `within`
    // faster than the clock does.
    spent += rest;
  }
}

Task<> MatchmakingFlow::RestAsync(milliseconds how, std::stop_token cancel) {
  // The wake is taken before anything else, so that a `PollNow` from here on ends this rest.
  const Task<bool> woken = wake_.GetTask();
  // A source of its own lets a wake stop the timer without touching the caller's token. It is
  // declared before `linked`, whose callback refers to it, and so is destroyed after it.
  std::stop_source own;
  const std::stop_callback linked(cancel, [&own] { own.request_stop(); });
  const Task<> waited = wait_(NoLessThanNothing(how), own.get_token());
  const std::size_t first = co_await WhenAny(waited, woken);
  if (first == 0) {
    // The wait is over, so this await does not pause; it passes on a failure such as
    // `CancelledError`.
    co_await waited;
    co_return;
  }
  // The wake won, so the timer still running is stopped.
  own.request_stop();
  if (cancel.stop_requested()) throw CancelledError();
}

void MatchmakingFlow::PollNow() {
  // The fresh promise is in place before the old one completes, since a poll resumed by it may
  // begin its next rest at once and would otherwise find a wake already spent. With no rest in
  // progress the wake is lost, not saved.
  const Promise<bool> woken = std::exchange(wake_, Promise<bool>());
  woken.SetResult(true);
}

Task<web::SeatAnswer> MatchmakingFlow::ResumeAsync(std::stop_token cancel) {
  const web::AccountLink link = Link();
  web::SeatAnswer seat = co_await link.SeatAsync(cancel);
  Merge(seat);
  co_return seat;
}

void MatchmakingFlow::Merge(const web::SeatAnswer& seat) {
  // Unlike a polled answer, a seat answer replaces the ticket held, along with its server and
  // expiry. The match and seat stay when it names none.
  server_ = seat.Server;
  ticket_ = seat.Ticket;
  if (seat.MatchId) match_ = seat.MatchId;
  if (seat.Seat) seat_ = seat.Seat;
  ticketExpiresAt_ = seat.ExpiresAt;
}

void MatchmakingFlow::Forget() {
  // `askedAt_` is not cleared, so `AskedAt` still gives the last read's time after a search is
  // forgotten.
  route_ = QueueRoute::None;
  state_.reset();
  code_.reset();
  opponent_.reset();
  server_.reset();
  match_.reset();
  seat_.reset();
  ticket_.reset();
  ticketExpiresAt_.reset();
  answers_ = 0;
}

}  // namespace quennath::menus
