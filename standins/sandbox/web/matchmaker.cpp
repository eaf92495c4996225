/*
 * Keeps one map of searchers, keyed by account name, and moves each entry from the queue to an
 * offer to a seat in a match. Most public calls take the lock and run CatchUp, which expires codes
 * and lockouts, settles offers, pairs the queue and checks the seats, before they read or change
 * anything. Private codes and sparring skip the offer and go straight to Plan, which gets a match
 * from the arena and records the seats. The helpers that touch searchers expect the lock to be
 * held already, since the mutex is not recursive.
 */
#include "sandbox/web/matchmaker.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "sandbox/web/secrets.h"

namespace quennath::sandbox {
namespace {

constexpr int kPrivateCodeLength = 6;
// The nearer a match is, the sooner the client is told to ask again; once there is a seat the pace
// drops back to 1000 ms.
constexpr Millis kIdlePoll{2000};
constexpr Millis kQueuedPoll{1000};
constexpr Millis kOfferedPoll{500};
constexpr Millis kWaitingPoll{250};
constexpr Millis kSeatPoll{1000};

// Rounds up, so a client that waits this long does not come back a fraction too early; a span
// already past gives 0. For example, 1.2345 s becomes 1235 ms and -0.5 s becomes 0.
Millis ToMillis(Seconds span) {
  return Millis(static_cast<Millis::rep>(std::ceil(std::max(span.count(), 0.0) * 1000.0)));
}

// Wall-clock time for showing to the client; deadlines are compared in Clock::Now() time instead.
UtcTime UtcAfter(Seconds span) {
  return Clock::UtcNow() + std::chrono::duration_cast<UtcTime::duration>(span);
}

// Brings a typed code to one form by dropping spaces, tabs and hyphens and raising ASCII letters:
// "ab c-12" becomes "ABC12". Redeem compares the result character for character with the held
// codes.
std::string Upper(std::string_view text) {
  std::string upper;
  for (const char c : text) {
    if (c == ' ' || c == '\t' || c == '-') continue;
    upper += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
  }
  return upper;
}

}  // namespace

std::string_view NameOf(SearchState state) {
  switch (state) {
    case SearchState::Idle: return "Idle";
    case SearchState::Queued: return "Queued";
    case SearchState::Offered: return "Offered";
    case SearchState::Waiting: return "Waiting";
    case SearchState::Ready: return "Ready";
    case SearchState::Seated: return "Seated";
  }
  // Reached only by a value outside the enum. The switch has no default, so a compiler can warn
  // when a new state lacks a case.
  return "Idle";
}

std::string_view CodeOf(SearchRefusal refusal) {
  switch (refusal) {
    case SearchRefusal::QueueLocked: return "queue_locked";
    case SearchRefusal::AlreadySeated: return "already_seated";
    case SearchRefusal::CodeAlreadyHeld: return "code_already_held";
    case SearchRefusal::CodeRefused: return "code_refused";
    case SearchRefusal::CodeIsYourOwn: return "code_is_your_own";
    case SearchRefusal::NoMatchOffer: return "no_match_offer";
  }
  return "code_refused";
}

/// An offer between two accounts, or between an account and the bot, which has always accepted.
struct Matchmaker::Offer {
  // Index 0 gets seat One and index 1 seat Two when the offer settles. A bot is always at index 1,
  // which the loops over both sides rely on.
  std::string Accounts[2];
  bool AgainstBot = false;
  bool Accepted[2] = {false, false};
  // Deadline for the acceptances; no longer looked at once Agreed is set.
  Seconds Ends{};
  /// When both had accepted.
  std::optional<Seconds> Agreed;

  // Any name but the first gives side 1, so the caller must know that the account belongs to this
  // offer.
  int SideOf(std::string_view account) const { return Accounts[0] == account ? 0 : 1; }
  bool BothAccepted() const { return Accepted[0] && Accepted[1]; }
};

// All the state of one account. Entries are made on first mention and stay in the map; leaving a
// stage only resets its members.
struct Matchmaker::Searcher {
  /// When the account entered the ranked queue; none when it is not in it.
  std::optional<Seconds> QueuedSince;
  // Shared by both sides, so one side's acceptance shows in the other's reading. Whoever clears it
  // must clear it on both.
  std::shared_ptr<Offer> Offer;
  // Also set when the other side merely let the offer run out.
  bool OpponentDeclined = false;
  std::optional<Seconds> LockedUntil;

  std::optional<std::string> Code;
  // The same moment on two clocks: CodeEnds decides the expiry, CodeExpiresAt is only reported.
  // Both mean something only while Code is set.
  Seconds CodeEnds{};
  UtcTime CodeExpiresAt;

  // Its ticket members stay empty here; Read and SeatOf fill them in on a copy.
  std::optional<SeatPlace> Place;
  std::optional<std::string> Opponent;
  Seconds PlannedAt{};
  // Set once the arena has listed the match as live, after which the timeout for unplayed matches
  // no longer applies.
  bool Live = false;

  bool InAMatch() const { return Place.has_value(); }
};

Matchmaker::Matchmaker(Arena& arena, MatchmakingTimes times, Badging badging)
    : arena_(arena), times_(times), badging_(std::move(badging)) {}

// Defined here because destroying the map needs the full Searcher type, which the header only
// declares.
Matchmaker::~Matchmaker() = default;

// Adds an empty entry for a new name. References into a std::map survive such additions, so a
// caller may keep one while another entry is made.
Matchmaker::Searcher& Matchmaker::SearcherOf(const std::string& account) {
  return searchers_[account];
}

// Asking again while queued keeps the first QueuedSince, and with it the place in line. PairQueued
// runs once more at the end because CatchUp paired the queue before this account had joined it.
SearchOutcome Matchmaker::EnterRanked(const std::string& account) {
  const std::lock_guard hold(lock_);
  CatchUp();
  const Seconds now = Clock::Now();
  Searcher& searcher = SearcherOf(account);
  if (searcher.InAMatch()) return {.Refused = SearchRefusal::AlreadySeated};
  if (searcher.LockedUntil && now < *searcher.LockedUntil) {
    return {.Refused = SearchRefusal::QueueLocked, .RetryAfter = *searcher.LockedUntil - now};
  }
  if (!searcher.QueuedSince) {
    searcher.QueuedSince = now;
    searcher.OpponentDeclined = false;
  }
  PairQueued(now);
  return {};
}

// Leaving the queue before an offer costs nothing. An offer that both accepted but that has not
// settled is still an offer, so leaving then also counts as declining and brings the lockout. The
// other side is sent back to the queue.
void Matchmaker::LeaveRanked(const std::string& account) {
  const std::lock_guard hold(lock_);
  CatchUp();
  const Seconds now = Clock::Now();
  Searcher& searcher = SearcherOf(account);
  if (searcher.Offer) {
    Dissolve(account, true, now);
    Lock(searcher, now);
  }
  searcher.QueuedSince.reset();
  searcher.OpponentDeclined = false;
}

// Only notes the acceptance. The match itself is planned by SettleOffers, in a later call.
SearchOutcome Matchmaker::Accept(const std::string& account) {
  const std::lock_guard hold(lock_);
  CatchUp();
  Searcher& searcher = SearcherOf(account);
  if (!searcher.Offer) return {.Refused = SearchRefusal::NoMatchOffer};
  Offer& offer = *searcher.Offer;
  offer.Accepted[offer.SideOf(account)] = true;
  // Set once, so accepting again does not restart the settling delay.
  if (offer.BothAccepted() && !offer.Agreed) offer.Agreed = Clock::Now();
  return {};
}

// Being queued or holding an offer is no bar to opening a code; only a seat or a code already held
// is.
OpenedCode Matchmaker::OpenCode(const std::string& account) {
  const std::lock_guard hold(lock_);
  CatchUp();
  Searcher& searcher = SearcherOf(account);
  if (searcher.InAMatch()) return {.Refused = SearchRefusal::AlreadySeated};
  if (searcher.Code) return {.Refused = SearchRefusal::CodeAlreadyHeld};
  std::string code;
  // Draws again while another account holds the same code, since Redeem finds the host by the code
  // alone. Expired codes were dropped by CatchUp and may come up again.
  do {
    code = secrets::NewPrivateCode(kPrivateCodeLength);
  } while (std::ranges::any_of(searchers_,
                               [&](const auto& other) { return other.second.Code == code; }));
  searcher.Code = code;
  searcher.CodeEnds = Clock::Now() + times_.CodeLife;
  searcher.CodeExpiresAt = UtcAfter(times_.CodeLife);
  return {.Code = code, .ExpiresAt = searcher.CodeExpiresAt};
}

// Needs no CatchUp: the code is gone afterwards whether or not it had expired, and without one
// this has no effect.
void Matchmaker::CancelCode(const std::string& account) {
  const std::lock_guard hold(lock_);
  SearcherOf(account).Code.reset();
}

SearchOutcome Matchmaker::Redeem(const std::string& account, std::string_view code) {
  const std::lock_guard hold(lock_);
  CatchUp();
  const Seconds now = Clock::Now();
  const std::string wanted = Upper(code);
  const auto host = std::ranges::find_if(
      searchers_, [&](const auto& other) { return other.second.Code == wanted; });
  if (wanted.empty() || host == searchers_.end()) return {.Refused = SearchRefusal::CodeRefused};
  if (host->first == account) return {.Refused = SearchRefusal::CodeIsYourOwn};
  if (SearcherOf(account).InAMatch()) return {.Refused = SearchRefusal::AlreadySeated};
  // A host who has meanwhile got a match answers just as an unknown code does.
  if (host->second.InAMatch()) return {.Refused = SearchRefusal::CodeRefused};
  const std::string hostName = host->first;
  // Both sides leave ranked play before the match is planned. Their ranked opponents return to the
  // queue with no decline shown, and nobody is locked out. QueuedSince must be cleared after
  // Dissolve: if host and redeemer had been offered to each other, dissolving the host's offer
  // puts the redeemer back in the queue.
  for (const std::string* side : {&hostName, &account}) {
    Searcher& searcher = SearcherOf(*side);
    if (searcher.Offer) Dissolve(*side, false, now);
    searcher.QueuedSince.reset();
  }
  SearcherOf(hostName).Code.reset();
  // Unrated, with the host in seat One and the redeemer in seat Two.
  Plan(false, hostName, Sitter{.Account = account});
  return {};
}

SearchOutcome Matchmaker::Spar(const std::string& account) {
  const std::lock_guard hold(lock_);
  CatchUp();
  Searcher& searcher = SearcherOf(account);
  if (searcher.InAMatch()) return {.Refused = SearchRefusal::AlreadySeated};
  // A ranked opponent left behind is requeued without a decline, and the account itself is not
  // barred.
  if (searcher.Offer) Dissolve(account, false, Clock::Now());
  searcher.QueuedSince.reset();
  Plan(false, account, Sitter{.Account = std::string(kBot), .IsBot = true});
  return {};
}

// Tests the furthest stage first, because earlier members stay set: an account with an offer still
// has its QueuedSince, and would read as Queued if that were tested sooner.
SearchAnswer Matchmaker::Read(const std::string& account) {
  const std::lock_guard hold(lock_);
  CatchUp();
  const Seconds now = Clock::Now();
  const Searcher& searcher = SearcherOf(account);
  SearchAnswer answer;
  answer.Code = searcher.Code;
  answer.OpponentDeclined = searcher.OpponentDeclined;
  if (searcher.Place) {
    answer.State = searcher.Live ? SearchState::Seated : SearchState::Ready;
    answer.PollAfter = kSeatPoll;
    answer.Place = searcher.Place;
    // When the arena gives no ticket, the place is still answered, with its Ticket empty.
    if (auto ticket = arena_.TicketFor(searcher.Place->Match, account, times_.TicketLife)) {
      answer.Place->Ticket = std::move(ticket->Ticket);
      answer.Place->TicketExpiresAt = ticket->ExpiresAt;
    }
    answer.Opponent = searcher.Opponent;
  } else if (searcher.Offer && searcher.Offer->Agreed) {
    answer.State = SearchState::Waiting;
    answer.PollAfter = kWaitingPoll;
  } else if (searcher.Offer) {
    const Offer& offer = *searcher.Offer;
    const int side = offer.SideOf(account);
    answer.State = SearchState::Offered;
    answer.PollAfter = kOfferedPoll;
    answer.Opponent = offer.Accounts[1 - side];
    answer.AcceptWithin = ToMillis(offer.Ends - now);
    answer.Accepted = offer.Accepted[side];
  } else if (searcher.QueuedSince || searcher.Code) {
    answer.State = SearchState::Queued;
    answer.PollAfter = kQueuedPoll;
    // The count includes the asker and those holding an unsettled offer, whose QueuedSince is
    // still set. With the default BotAfter of 5 s, an account queued 2 s ago is told 3000 ms.
    if (searcher.QueuedSince) {
      answer.PlayersInQueue = static_cast<int>(std::ranges::count_if(
          searchers_, [](const auto& other) { return other.second.QueuedSince.has_value(); }));
      // Alone, the bot comes when its wait is over; with company, at the next pairing.
      answer.EstimatedWait = ToMillis(*searcher.QueuedSince + times_.BotAfter - now);
    }
  } else {
    answer.State = SearchState::Idle;
    answer.PollAfter = kIdlePoll;
    // The lockout is told only to an idle account; one with an open code or a seat does not see it
    // here.
    if (searcher.LockedUntil && now < *searcher.LockedUntil) {
      answer.LockedFor = ToMillis(*searcher.LockedUntil - now);
    }
  }
  return answer;
}

// Unlike Read, gives nothing at all when the arena has no ticket for the seat.
std::optional<SeatPlace> Matchmaker::SeatOf(const std::string& account) {
  const std::lock_guard hold(lock_);
  CatchUp();
  Searcher& searcher = SearcherOf(account);
  if (!searcher.Place) return std::nullopt;
  auto ticket = arena_.TicketFor(searcher.Place->Match, account, times_.TicketLife);
  if (!ticket) return std::nullopt;
  SeatPlace current = *searcher.Place;
  current.Ticket = std::move(ticket->Ticket);
  current.TicketExpiresAt = ticket->ExpiresAt;
  return current;
}

int Matchmaker::InQueue() {
  const std::lock_guard hold(lock_);
  CatchUp();
  return static_cast<int>(std::ranges::count_if(
      searchers_, [](const auto& other) { return other.second.QueuedSince.has_value(); }));
}

// Looks through every searcher, as one match may hold two of them. The exhibition seats only bots,
// so no searcher matches it; clearing its number lets the next one be planned.
void Matchmaker::Finished(const FinishedDuel& duel) {
  const std::lock_guard hold(lock_);
  for (auto& [name, searcher] : searchers_) {
    if (searcher.Place && searcher.Place->Match == duel.Match) {
      searcher.Place.reset();
      searcher.Opponent.reset();
      searcher.Live = false;
    }
  }
  if (exhibition_ == duel.Match) exhibition_.reset();
}

void Matchmaker::StartExhibition() {
  {
    const std::lock_guard hold(lock_);
    if (exhibition_ || planningExhibition_) return;
    // Stands in for the lock while the plan runs without it: a second caller returns instead of
    // planning another duel.
    planningExhibition_ = true;
  }
  // Planned outside the lock: the game server may begin the duel from within the plan.
  const std::int64_t match =
      Planned(false, {Sitter{.Account = std::string(kBot), .IsBot = true},
                      Sitter{.Account = std::string(kSecondBot), .IsBot = true}})
          .Match;
  const std::lock_guard hold(lock_);
  // A duel that could not even begin has ended within the plan, before it was noted here; the
  // next look at the live list plans another.
  if (!arena_.IsOver(match)) exhibition_ = match;
  planningExhibition_ = false;
}

// Every deadline is noticed here, on the next request after it passes. Offers settle before the
// queue is paired, so a player sent back by a missed offer can be paired in the same pass.
void Matchmaker::CatchUp() {
  const Seconds now = Clock::Now();
  for (auto& [name, searcher] : searchers_) {
    if (searcher.Code && now >= searcher.CodeEnds) searcher.Code.reset();
    if (searcher.LockedUntil && now >= *searcher.LockedUntil) searcher.LockedUntil.reset();
  }
  SettleOffers(now);
  PairQueued(now);
  WatchSeats(now);
}

void Matchmaker::SettleOffers(Seconds now) {
  // Both sides point to the same offer, so the set keeps it once and it is settled once. It also
  // keeps the offer alive while the searchers drop theirs.
  std::unordered_set<std::shared_ptr<Offer>> offers;
  for (auto& [name, searcher] : searchers_) {
    if (searcher.Offer) offers.insert(searcher.Offer);
  }
  for (const auto& offer : offers) {
    if (offer->Agreed) {
      // With the default of 1 s, an offer agreed at 20.0 is planned by the first request from 21.0
      // on.
      if (now < *offer->Agreed + times_.Settle) continue;
      for (int side = 0; side < 2; ++side) {
        // The bot has no searcher, and SearcherOf would create one for it.
        if (offer->AgainstBot && side == 1) continue;
        Searcher& searcher = SearcherOf(offer->Accounts[side]);
        searcher.Offer.reset();
        searcher.QueuedSince.reset();
      }
      Plan(true, offer->Accounts[0],
           Sitter{.Account = offer->Accounts[1], .IsBot = offer->AgainstBot});
    } else if (now >= offer->Ends) {
      // Who did not accept in time is barred; who did goes back to waiting.
      for (int side = 0; side < 2; ++side) {
        if (offer->AgainstBot && side == 1) continue;
        Searcher& searcher = SearcherOf(offer->Accounts[side]);
        searcher.Offer.reset();
        if (offer->Accepted[side]) {
          // Waits afresh, so the decline is seen before the bot is offered.
          searcher.OpponentDeclined = true;
          searcher.QueuedSince = now;
        } else {
          // When neither accepted, both end up here. The lockout runs from the request that
          // noticed the missed offer, not from its deadline.
          searcher.QueuedSince.reset();
          Lock(searcher, now);
        }
      }
    }
  }
}

// Pairs neighbours in order of waiting time, with ties broken by name. Of three waiting accounts
// the first two get an offer, and the third waits for the next pass or, after BotAfter, for the
// bot.
void Matchmaker::PairQueued(Seconds now) {
  std::vector<std::pair<Seconds, std::string>> waiting;
  for (const auto& [name, searcher] : searchers_) {
    if (searcher.QueuedSince && !searcher.Offer && !searcher.Place) {
      waiting.emplace_back(*searcher.QueuedSince, name);
    }
  }
  std::ranges::sort(waiting);
  std::size_t at = 0;
  // Stops at the last account when the count is odd, and at the size when it is even. Writing at +
  // 1 keeps an empty list from wrapping below zero.
  for (; at + 1 < waiting.size(); at += 2) {
    MakeOffer(waiting[at].second, waiting[at + 1].second, false, now);
  }
  if (at < waiting.size() && now >= waiting[at].first + times_.BotAfter) {
    MakeOffer(waiting[at].second, std::string(kBot), true, now);
  }
}

// A match once seen live keeps its seats until Finished names it, even when it drops off the live
// list. One never seen live is given up when UnplayedMatch has passed since PlannedAt.
void Matchmaker::WatchSeats(Seconds now) {
  std::unordered_set<std::int64_t> live;
  for (const LiveDuel& duel : arena_.Live()) live.insert(duel.Match);
  for (auto& [name, searcher] : searchers_) {
    if (!searcher.Place) continue;
    if (live.contains(searcher.Place->Match)) {
      searcher.Live = true;
    } else if (!searcher.Live && now >= searcher.PlannedAt + times_.UnplayedMatch) {
      searcher.Place.reset();
      searcher.Opponent.reset();
    }
  }
}

void Matchmaker::MakeOffer(const std::string& one, const std::string& two, bool againstBot,
                           Seconds now) {
  auto offer = std::make_shared<Offer>();
  offer->Accounts[0] = one;
  offer->Accounts[1] = two;
  offer->AgainstBot = againstBot;
  // Against the bot, one person's acceptance is then enough for BothAccepted.
  offer->Accepted[1] = againstBot;
  offer->Ends = now + times_.AcceptWindow;
  for (int side = 0; side < 2; ++side) {
    if (againstBot && side == 1) continue;
    Searcher& searcher = SearcherOf(offer->Accounts[side]);
    searcher.Offer = offer;
    searcher.OpponentDeclined = false;
  }
}

void Matchmaker::Dissolve(const std::string& account, bool declined, Seconds now) {
  // Holds a pointer of its own, because the loop resets those of the searchers while still reading
  // the offer.
  const std::shared_ptr<Offer> offer = SearcherOf(account).Offer;
  if (!offer) return;
  for (int side = 0; side < 2; ++side) {
    if (offer->AgainstBot && side == 1) continue;
    Searcher& searcher = SearcherOf(offer->Accounts[side]);
    searcher.Offer.reset();
    // The account that ended the offer keeps its QueuedSince; LeaveRanked, Redeem and Spar each
    // clear it afterwards.
    if (offer->Accounts[side] != account) {
      searcher.OpponentDeclined = declined;
      // The one left behind waits afresh, so the decline is seen before the bot is offered.
      searcher.QueuedSince = now;
    }
  }
}

// Records the seats by position, so it relies on the arena returning them in the order they were
// passed. A bot's seat is skipped, but the bot's name is still stored as the opponent.
void Matchmaker::Plan(bool ranked, const std::string& one, const Sitter& two) {
  const PlannedMatch match = Planned(ranked, {Sitter{.Account = one}, two});
  const Seconds now = Clock::Now();
  const std::string* names[2] = {&one, &two.Account};
  for (int side = 0; side < 2; ++side) {
    if (match.Seats[side].IsBot) continue;
    const std::string& account = *names[side];
    Searcher& searcher = SearcherOf(account);
    // The ticket is the arena's current one, fetched with each answer.
    searcher.Place = SeatPlace{.Match = match.Match,
                               .Seat = side == 0 ? wire::PlayerId::One : wire::PlayerId::Two};
    searcher.Opponent = *names[1 - side];
    searcher.PlannedAt = now;
    searcher.Live = false;
    searcher.OpponentDeclined = false;
  }
}

// Touches no searcher, which lets StartExhibition call it without the lock. Bots are badged as
// well as people.
PlannedMatch Matchmaker::Planned(bool ranked, std::array<Sitter, 2> seats) {
  if (badging_) {
    for (Sitter& sitter : seats) badging_(sitter);
  }
  return arena_.Plan(ranked, std::move(seats));
}

// Replaces any earlier lockout. Only EnterRanked checks it, so private codes and sparring stay
// open.
void Matchmaker::Lock(Searcher& searcher, Seconds now) {
  searcher.LockedUntil = now + times_.Lockout;
}

}  // namespace quennath::sandbox
