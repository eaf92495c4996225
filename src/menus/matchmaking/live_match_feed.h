#pragma once

#include <chrono>
#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <stop_token>
#include <string>

#include "core/task.h"
#include "web/account_link.h"
#include "web/duel_answers.h"
#include "web/offset_time.h"

namespace quennath::menus {

/// One seat of a live duel as its row shows it. An immutable value.
struct LiveSeat {
  /// The display name, else the account, else empty.
  static LiveSeat From(const web::LiveSeatView& view);

  std::optional<web::Rank> Rank;
  std::optional<std::string> Avatar;
  std::string Account;
  std::optional<std::int32_t> Rating;
  std::int32_t HitPoints = 0;
};

/// One live duel as its row shows it: both seats are always there. An immutable value.
struct LiveMatch {
  /// The first two seats of the list, by position. Throws `InvalidOperationError` for a match
  /// with fewer than two.
  static LiveMatch From(const web::LiveMatchView& view);

  std::int64_t Match = 0;
  /// "host:port" as the web API gave it.
  std::string Server;
  LiveSeat One;
  LiveSeat Two;
  web::OffsetTime StartedAt;
};

/// The list of duels that can be watched, as last read from the web API, and the polling that
/// keeps it fresh at the pace the server asks for.
///
/// The matchmaking screen's live pane owns one for its life. Main thread: every await resumes
/// where its caller waited. The feed keeps its last answer across stops and starts, and has no
/// task scope of its own: its polling is awaited from the pane's scoped task and ends with it.
class LiveMatchFeed {
 public:
  /// The signed-in session's account link, or none while nobody is signed in; asked at every
  /// read.
  using Account = std::function<std::optional<web::AccountLink>()>;
  /// Ends after the span, or with `CancelledError` as soon as the token is stopped.
  using Waiting = std::function<Task<>(std::chrono::milliseconds, std::stop_token)>;

  /// The pause after a read that failed.
  static constexpr std::chrono::milliseconds LiveFeedRetryMilliseconds{10000};

  /// Throws `ArgumentError` naming "account" when it is missing.
  explicit LiveMatchFeed(Account account);
  LiveMatchFeed(const LiveMatchFeed&) = delete;
  LiveMatchFeed& operator=(const LiveMatchFeed&) = delete;

  /// A plain `Delay` on the `Clock` unless replaced; an empty function puts it back.
  const Waiting& Wait() const { return wait_; }
  void SetWait(Waiting wait);

  /// Reads the list once and gives how long to rest before the next read. A failure, refusals
  /// and a match with fewer than two seats included, keeps the matches, counts as an answer and
  /// asks for `LiveFeedRetryMilliseconds`; only a cancellation passes on.
  Task<std::chrono::milliseconds> ReadAsync(std::stop_token cancel = {});
  /// Reads at once, calls `answered` after every read, rests and reads again until cancelled, or
  /// until a rest would take what is left of `within`.
  Task<> PollAsync(std::function<void()> answered = {},
                   std::optional<std::chrono::milliseconds> within = std::nullopt,
                   std::stop_token cancel = {});
  /// Back to the state of construction; `Wait` stays.
  void Forget();

  /// The signed-in account's link. Throws `InvalidOperationError` while nobody is signed in.
  web::AccountLink Link() const;

  /// The last answer's matches, each with two seats at least.
  const wire::List<web::LiveMatchView>& Matches() const { return matches_; }
  const std::optional<web::OffsetTime>& AsOf() const { return asOf_; }
  const std::optional<std::chrono::milliseconds>& PollAfter() const { return pollAfter_; }
  /// The last read's failure; none after an answer.
  const std::exception_ptr& Failure() const { return failure_; }
  /// Reads finished, answered or failed.
  std::int32_t Answers() const { return answers_; }

 private:
  void Take(const web::LiveMatchesView& answer);

  Account account_;
  Waiting wait_;
  wire::List<web::LiveMatchView> matches_;
  std::optional<web::OffsetTime> asOf_;
  std::optional<std::chrono::milliseconds> pollAfter_;
  std::exception_ptr failure_;
  std::int32_t answers_ = 0;
};

}  // namespace quennath::menus
