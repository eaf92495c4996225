#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <stop_token>
#include <string>

#include "core/task.h"
#include "web/account_link.h"
#include "web/matchmaking_answers.h"
#include "web/offset_time.h"

namespace quennath::menus {

/// The queue route the account holds open on the web server.
enum class QueueRoute : std::int32_t {
  /// Nothing is open.
  None = 0,
  /// The account waits in the ranked queue.
  Ranked = 1,
  /// The account opened or redeemed a private code.
  Private = 2,
};

/// The queue logic behind the matchmaking screen, with no interface of its own: it enters the
/// ranked queue, opens or redeems a private code, withdraws whichever is open, reads and polls the
/// account's matchmaking state at the pace the web server asks for, and asks for the account's
/// seat when one is to be resumed. It remembers the open route and the latest facts of the search,
/// so that the screen can take the seat once the server says the match is ready.
///
/// The matchmaking screen makes one when it is built and owns it for its life. Main thread: every
/// await resumes where its caller waited, and the flow takes no locks. The flow has no task scope
/// of its own: its coroutines are awaited from the owner's scoped ones and end with them, and the
/// one piece of work that outlives the owner, the `Withdrawal` sent on a worker at the screen's
/// closing, is taken from the flow on the main thread and touches nothing of it. One poll at a
/// time: polls made together would share the wake signal, and one `PollNow` would wake them all.
///
/// Every web failure (refused, unreachable, unreadable, cancelled) passes to the caller as the web
/// client raised it; the flow neither retries nor translates.
class MatchmakingFlow {
 public:
  /// The signed-in session's account link, or none while nobody is signed in. Asked again at every
  /// web call, so one flow lives through sign-outs and new sign-ins.
  using Account = std::function<std::optional<web::AccountLink>()>;
  /// The fingerprint of the card set the client plays with, asked at every queue entry.
  using Fingerprint = std::function<std::string()>;
  /// Ends after the span, or with `CancelledError` as soon as the token is stopped.
  using Waiting = std::function<Task<>(std::chrono::milliseconds, std::stop_token)>;
  /// Sees every answer a poll reads, the last one included.
  using Answered = std::function<void(const web::MatchmakingAnswer&)>;
  /// Says whether an answer ends a poll.
  using Settled = std::function<bool(const web::MatchmakingAnswer&)>;

  /// Throws `ArgumentError` naming "account" or "fingerprint" when either is missing.
  MatchmakingFlow(Account account, Fingerprint fingerprint);
  MatchmakingFlow(const MatchmakingFlow&) = delete;
  MatchmakingFlow& operator=(const MatchmakingFlow&) = delete;

  /// The timed waits of the whole search path go through this one function: the screen reads and
  /// replaces it through its own. A plain `Delay` on the `Clock` unless replaced.
  const Waiting& Wait() const { return wait_; }
  /// An empty function puts the plain delay back.
  void SetWait(Waiting wait);
  /// What "now" is when a read is sent; `Clock::UtcNow` unless replaced.
  void SetClock(std::function<UtcTime()> clock);
  /// When the last answer read was asked for; none before the first. A window that an answer
  /// gives runs from then, not from when the answer was handled, which may be much later.
  const std::optional<UtcTime>& AskedAt() const { return askedAt_; }

  // Entering and leaving. An entry checks, in this order, that someone is signed in, asks for the
  // fingerprint and checks the deck id, all before anything is sent; a failed one leaves `Route`
  // as it was. A later entry overwrites `Route` without withdrawing what was open.

  /// Enters the ranked queue with the stored deck `deck`, accepting match offers.
  Task<> EnterRankedAsync(std::string deck, std::stop_token cancel = {},
                          std::optional<web::MatchNotify> notify = std::nullopt);
  /// Opens a private code for `deck` and gives it; it is also kept as `Code`.
  Task<std::string> OpenPrivateCodeAsync(std::string deck, std::stop_token cancel = {});
  /// Redeems `code` as given: the screen trims it, the flow does not look at it.
  Task<> RedeemPrivateCodeAsync(std::string code, std::string deck, std::stop_token cancel = {});
  /// Forgets everything at once, then withdraws the route that was open. With none open it sends
  /// nothing and asks for no account. A failure still passes on, the memory already emptied.
  Task<> LeaveAsync(std::stop_token cancel = {});
  /// What withdrawing sends: the route that was open and, with one, the account's link. Sending it
  /// touches nothing of the flow, so that it may outlive it.
  struct Withdrawal {
    QueueRoute Route = QueueRoute::None;
    std::optional<web::AccountLink> Link;
    Task<> SendAsync(std::stop_token cancel = {}) const;
  };
  /// The first half of `LeaveAsync`, on the caller's thread: forgets everything and gives what is
  /// to be sent. Throws as `Link` does when a route was open and nobody is signed in, the memory
  /// already emptied.
  Withdrawal Withdraw();

  // Reading.

  /// Reads the state once and merges it into the memory; a failed read changes nothing.
  Task<web::MatchmakingAnswer> ReadAsync(std::stop_token cancel = {});
  /// Reads, hands the answer to `answered`, and ends with it when it is `Ready` or `Seated` or
  /// `settled` says so; otherwise rests for the answer's `PollAfter` and reads again. With a
  /// `within`, ends with none, without resting, once what is left of it after the rests taken is
  /// no more than the next rest. Only the rests count against `within`, not the reads.
  Task<std::optional<web::MatchmakingAnswer>> PollAsync(
      Answered answered = {}, std::optional<std::chrono::milliseconds> within = std::nullopt,
      std::stop_token cancel = {}, Settled settled = {});
  /// Waits `how` through `Wait`, or less when `PollNow` comes first. Fails with `CancelledError`
  /// when `cancel` stops it, even when a wake came too. A span below zero is no wait.
  Task<> RestAsync(std::chrono::milliseconds how, std::stop_token cancel = {});
  /// Ends the rest in progress, so that its poll reads at once. A rest begun afterwards is not
  /// shortened.
  void PollNow();

  /// Asks for the account's seat with a fresh ticket, which replaces the server and ticket held.
  Task<web::SeatAnswer> ResumeAsync(std::stop_token cancel = {});

  /// Empties the memory and sets `Route` to `None`; `Wait` stays.
  void Forget();

  /// `deck` itself. Throws `ArgumentError` on "deck" when it is empty.
  static const std::string& Named(const std::string& deck);
  /// The signed-in account's link. Throws `InvalidOperationError` while nobody is signed in.
  web::AccountLink Link() const;

  // What the flow remembers of the search.

  QueueRoute Route() const { return route_; }
  /// The state of the last answer read; none before the first.
  const std::optional<web::MatchmakingState>& State() const { return state_; }
  /// The private code opened, or the last one the server reported.
  const std::optional<std::string>& Code() const { return code_; }
  /// The opponent's user name.
  const std::optional<std::string>& Opponent() const { return opponent_; }
  /// The game server, as "host:port".
  const std::optional<std::string>& Server() const { return server_; }
  const std::optional<std::int64_t>& Match() const { return match_; }
  const std::optional<web::DuelSeat>& Seat() const { return seat_; }
  /// The seat ticket. The first one an answer brings is kept against later answers, until
  /// `Forget` or `ResumeAsync`.
  const std::optional<std::string>& Ticket() const { return ticket_; }
  const std::optional<web::OffsetTime>& TicketExpiresAt() const { return ticketExpiresAt_; }
  /// The answers read since construction or the last `Forget`.
  std::int32_t Answers() const { return answers_; }

 private:
  /// The link and fingerprint of an entry, checked in the order every entry checks them.
  struct Entry {
    web::AccountLink Link;
    std::string Fingerprint;
  };

  Entry Enter(const std::string& deck) const;
  void Merge(const web::MatchmakingAnswer& answer);
  void Merge(const web::SeatAnswer& seat);

  Account account_;
  Fingerprint fingerprint_;
  Waiting wait_;
  std::function<UtcTime()> clock_;
  std::optional<UtcTime> askedAt_;
  QueueRoute route_ = QueueRoute::None;
  std::optional<web::MatchmakingState> state_;
  std::optional<std::string> code_;
  std::optional<std::string> opponent_;
  std::optional<std::string> server_;
  std::optional<std::int64_t> match_;
  std::optional<web::DuelSeat> seat_;
  std::optional<std::string> ticket_;
  std::optional<web::OffsetTime> ticketExpiresAt_;
  std::int32_t answers_ = 0;
  /// Completed, and replaced by a fresh one, by `PollNow`; never reset.
  Promise<bool> wake_;
};

}  // namespace quennath::menus
