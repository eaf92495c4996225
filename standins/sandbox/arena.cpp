/*
 * Keeps the state that the two servers of a sandbox share: numbered matches, one-use seat tickets,
 * live duels and the numbers of finished ones. A match is planned, its tickets are issued and
 * redeemed, its live entry is refreshed while it is played, and finishing it removes that entry
 * and its tickets for good. Planned matches and finished numbers are kept, so late questions about
 * them still get an answer. The maps change only under the one lock. Hooks are copied under it but
 * run after it is released, so a hook may call back into the arena.
 */
#include "sandbox/arena.h"

#include <openssl/rand.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <iterator>
#include <utility>

#include "core/errors.h"

namespace quennath::sandbox {
namespace {

/// 32 random bytes as hexadecimal: a secret that nobody guesses.
std::string FreshTicket() {
  std::array<unsigned char, 32> bytes{};
  if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1)
    throw InvalidOperationError("the system gave no random bytes, so no seat ticket can be made");
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string ticket;
  ticket.reserve(bytes.size() * 2);
  for (const unsigned char byte : bytes) {
    // The high half of the byte comes first: 0xA7 gives "a7", so 32 bytes make 64 characters.
    ticket += kDigits[byte >> 4];
    ticket += kDigits[byte & 0xF];
  }
  return ticket;
}

/// Counts one running call of a hook off when it returns, or throws.
class Calling {
 public:
  // The count must already have been raised, under the lock, by whoever makes this object; only
  // the counting off happens here.
  Calling(std::mutex& lock, std::condition_variable& returned, int& count)
      : lock_(lock), returned_(returned), count_(count) {}
  ~Calling() {
    {
      const std::lock_guard hold(lock_);
      --count_;
    }
    returned_.notify_all();
  }
  Calling(const Calling&) = delete;
  Calling& operator=(const Calling&) = delete;

 private:
  std::mutex& lock_;
  std::condition_variable& returned_;
  int& count_;
};

}  // namespace

PlannedMatch Arena::Plan(bool ranked, std::array<Sitter, 2> seats) {
  return Make({.Ranked = ranked, .Seats = std::move(seats)});
}

PlannedMatch Arena::OpenByAccount() { return Make({.ByAccount = true}); }

PlannedMatch Arena::Make(PlannedMatch planned) {
  std::function<void(const PlannedMatch&)> told;
  {
    const std::lock_guard lock(lock_);
    planned.Match = nextMatch_++;
    planned_[planned.Match] = planned;
    told = onPlanned_;
    // Counted in the same hold of the lock that copies the hook. Otherwise a setter could see zero
    // between the copy and the call, and the hook's owner could be gone when it runs.
    if (told) ++callingPlanned_;
  }
  if (told) {
    const Calling calling(lock_, returned_, callingPlanned_);
    told(planned);
  }
  return planned;
}

std::optional<IssuedTicket> Arena::TicketFor(std::int64_t match, const std::string& account,
                                             Seconds life) {
  const std::lock_guard lock(lock_);
  const auto planned = planned_.find(match);
  // An empty account is turned away because the sitters of a match opened by account have empty
  // names too, and would match it.
  if (planned == planned_.end() || finished_.contains(match) || account.empty())
    return std::nullopt;
  const auto& seats = planned->second.Seats;
  const auto sitter = std::ranges::find_if(
      seats, [&](const Sitter& sitter) { return !sitter.IsBot && sitter.Account == account; });
  if (sitter == seats.end()) return std::nullopt;
  const auto seat = static_cast<wire::PlayerId>(std::distance(seats.begin(), sitter));

  const Seconds now = Clock::Now();
  const auto current = std::ranges::find_if(tickets_, [&](const auto& entry) {
    return entry.second.Match == match && entry.second.Seat == seat;
  });
  if (current != tickets_.end()) {
    // Asking again does not lengthen the life. With 120 seconds, a request after 100 gets the same
    // ticket with 20 left, and one after 120 gets a fresh ticket.
    if (now < current->second.Ends) {
      return IssuedTicket{.Ticket = current->first, .ExpiresAt = current->second.ExpiresAt};
    }
    tickets_.erase(current);
  }
  IssuedTicket issued{
      .Ticket = FreshTicket(),
      .ExpiresAt = Clock::UtcNow() + std::chrono::duration_cast<UtcTime::duration>(life)};
  tickets_.emplace(issued.Ticket, SeatTicket{.Match = match,
                                             .Seat = seat,
                                             .Account = account,
                                             .Ends = now + life,
                                             .ExpiresAt = issued.ExpiresAt});
  return issued;
}

std::optional<SeatTicket> Arena::Redeem(const std::string& ticket) {
  const std::lock_guard lock(lock_);
  const auto found = tickets_.find(ticket);
  if (found == tickets_.end()) return std::nullopt;
  SeatTicket redeemed = std::move(found->second);
  // Removed before its life is checked, so an outlived ticket is cleared away as well.
  tickets_.erase(found);
  if (Clock::Now() >= redeemed.Ends) return std::nullopt;
  return redeemed;
}

std::optional<PlannedMatch> Arena::Planned(std::int64_t match) const {
  const std::lock_guard lock(lock_);
  const auto found = planned_.find(match);
  if (found == planned_.end()) return std::nullopt;
  return found->second;
}

void Arena::Playing(LiveDuel duel) {
  const std::lock_guard lock(lock_);
  // A late update must not put a finished duel back on the live list, since nothing would take it
  // off again.
  if (finished_.contains(duel.Match)) return;
  live_[duel.Match] = std::move(duel);
}

void Arena::Finish(FinishedDuel duel) {
  std::function<void(const FinishedDuel&)> told;
  {
    const std::lock_guard lock(lock_);
    if (!finished_.insert(duel.Match).second) return;
    live_.erase(duel.Match);
    std::erase_if(tickets_, [&](const auto& entry) { return entry.second.Match == duel.Match; });
    told = onFinished_;
    if (told) ++callingFinished_;
  }
  if (told) {
    const Calling calling(lock_, returned_, callingFinished_);
    told(duel);
  }
}

bool Arena::IsOver(std::int64_t match) const {
  const std::lock_guard lock(lock_);
  return finished_.contains(match);
}

void Arena::SetOnPlanned(std::function<void(const PlannedMatch&)> hook) {
  std::unique_lock lock(lock_);
  // A hook that set a hook would wait here for its own call to return, and so for ever.
  returned_.wait(lock, [&] { return callingPlanned_ == 0; });
  onPlanned_ = std::move(hook);
}

void Arena::SetOnFinished(std::function<void(const FinishedDuel&)> hook) {
  std::unique_lock lock(lock_);
  returned_.wait(lock, [&] { return callingFinished_ == 0; });
  onFinished_ = std::move(hook);
}

std::vector<LiveDuel> Arena::Live() const {
  std::vector<LiveDuel> live;
  {
    const std::lock_guard lock(lock_);
    for (const auto& [match, duel] : live_) live.push_back(duel);
  }
  std::ranges::sort(live, {}, &LiveDuel::Match);
  return live;
}

}  // namespace quennath::sandbox
