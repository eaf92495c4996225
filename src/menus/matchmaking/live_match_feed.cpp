/*
 * Reads the list of live duels from the web API and repeats the read at the pace each answer asks
 * for. PollAsync loops over ReadAsync, which looks up the account link anew, then stores an answer
 * through Take or keeps a failure beside the last good list. A caller learns of a finished read
 * through the callback and then looks at the feed's fields.
 */
#include "menus/matchmaking/live_match_feed.h"

#include <algorithm>
#include <utility>

#include <fmt/format.h>

#include "core/errors.h"

namespace quennath::menus {
namespace {

using std::chrono::milliseconds;

Task<> PlainDelay(milliseconds span, std::stop_token cancel) {
  return Delay(std::chrono::duration_cast<Seconds>(span), std::move(cancel));
}

}  // namespace

LiveSeat LiveSeat::From(const web::LiveSeatView& view) {
  return LiveSeat{.Rank = view.Rank,
                  .Avatar = view.Avatar,
                  .Account = view.DisplayName ? *view.DisplayName : view.Account,
                  .Rating = view.Rating,
                  .HitPoints = view.Hp};
}

LiveMatch LiveMatch::From(const web::LiveMatchView& view) {
  // Makes the two index reads below valid; seats after the second are ignored.
  if (view.Seats.size() < 2)
    throw InvalidOperationError(fmt::format(
        "GET /v1/matches answered match {} with fewer than two seats; a match holding a duel has "
        "both, and one holding fewer is not listed",
        view.MatchId));
  return LiveMatch{.Match = view.MatchId,
                   .Server = view.Server,
                   .One = LiveSeat::From(view.Seats[0]),
                   .Two = LiveSeat::From(view.Seats[1]),
                   .StartedAt = view.StartedAt};
}

LiveMatchFeed::LiveMatchFeed(Account account) : account_(std::move(account)), wait_(&PlainDelay) {
  if (!account_)
    throw ArgumentError("account", "A live match feed needs a way to find the signed-in account.");
}

// wait_ is never left empty, so PollAsync can call it unchecked.
void LiveMatchFeed::SetWait(Waiting wait) { wait_ = wait ? std::move(wait) : Waiting(&PlainDelay); }

web::AccountLink LiveMatchFeed::Link() const {
  std::optional<web::AccountLink> account = account_();
  if (!account)
    throw InvalidOperationError(
        "nobody is signed in, so there is no credential for the live match list. GET /v1/matches "
        "names no account and still takes one, because watching is something the service offers "
        "its own players");
  return std::move(*account);
}

Task<milliseconds> LiveMatchFeed::ReadAsync(std::stop_token cancel) {
  std::exception_ptr failure;
  try {
    const web::AccountLink link = Link();
    const web::LiveMatchesView answer = co_await link.MatchesAsync(cancel);
    Take(answer);
    co_return answer.PollAfter;
  } catch (const CancelledError&) {
    // Caught ahead of the general handler, so a cancelled read changes neither failure_ nor
    // answers_.
    throw;
  } catch (...) {
    failure = std::current_exception();
  }
  // matches_, asOf_ and pollAfter_ stay as they were, so the last good list can still be shown.
  failure_ = failure;
  ++answers_;
  co_return LiveFeedRetryMilliseconds;
}

void LiveMatchFeed::Take(const web::LiveMatchesView& answer) {
  ++answers_;
  matches_ = answer.Matches;
  asOf_ = answer.AsOf;
  pollAfter_ = answer.PollAfter;
  failure_ = nullptr;
}

Task<> LiveMatchFeed::PollAsync(std::function<void()> answered, std::optional<milliseconds> within,
                                std::stop_token cancel) {
  milliseconds spent{0};
  for (;;) {
    const milliseconds after = co_await ReadAsync(cancel);
    if (answered) answered();
    // Counts the rests only, not the time the reads take. With 25 s allowed and rests of 10 s, 25,
    // 15 and then 5 s are left, so the loop ends after the third read.
    if (within && *within - spent <= after) co_return;
    co_await wait_(after, cancel);
    spent += after;
  }
}

// A poll still running would fill the fields again, so LivePane::Forget stops it first.
void LiveMatchFeed::Forget() {
  matches_ = {};
  asOf_.reset();
  pollAfter_.reset();
  failure_ = nullptr;
  answers_ = 0;
}

}  // namespace quennath::menus
