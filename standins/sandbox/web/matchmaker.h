#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/clock.h"
#include "sandbox/arena.h"

namespace quennath::sandbox {

using Millis = std::chrono::milliseconds;

/// How long the steps of matchmaking take. The defaults suit a person trying the sandbox.
struct MatchmakingTimes {
  /// How long an offer waits to be accepted.
  Seconds AcceptWindow{10};
  /// How long ranked play stays barred after an offer was declined or missed.
  Seconds Lockout{60};
  /// How long a lone ranked player waits before the sparring bot is offered.
  Seconds BotAfter{5};
  /// How long a match that both accepted is `Waiting` before its tickets are issued.
  Seconds Settle{1};
  /// How long a seat ticket lasts: the game server refuses it after that.
  Seconds TicketLife{120};
  /// How long a private code stays open.
  Seconds CodeLife{600};
  /// How long a planned match that the game server never started keeps its players.
  Seconds UnplayedMatch{120};
};

/// The six states, as the client names them.
enum class SearchState { Idle, Queued, Offered, Waiting, Ready, Seated };
std::string_view NameOf(SearchState state);

/// Where an account sits in a match that has been made.
struct SeatPlace {
  std::int64_t Match = 0;
  wire::PlayerId Seat{};
  std::string Ticket;
  UtcTime TicketExpiresAt;
};

/// One reading of an account's matchmaking state. Optional members are left out of the answer.
struct SearchAnswer {
  SearchState State = SearchState::Idle;
  Millis PollAfter{1000};
  std::optional<std::string> Code;
  std::optional<std::string> Opponent;
  std::optional<SeatPlace> Place;
  std::optional<int> PlayersInQueue;
  std::optional<Millis> EstimatedWait;
  std::optional<Millis> AcceptWithin;
  std::optional<bool> Accepted;
  std::optional<Millis> LockedFor;
  bool OpponentDeclined = false;
};

/// Why a matchmaking request was refused, as the refusal codes of the web API.
enum class SearchRefusal {
  QueueLocked,
  AlreadySeated,
  CodeAlreadyHeld,
  CodeRefused,
  CodeIsYourOwn,
  NoMatchOffer,
};
std::string_view CodeOf(SearchRefusal refusal);

/// A refusal, or nothing for a request that was done.
struct SearchOutcome {
  std::optional<SearchRefusal> Refused;
  /// For `QueueLocked`: how long the lock lasts.
  std::optional<Seconds> RetryAfter;
  explicit operator bool() const { return !Refused; }
};

struct OpenedCode {
  std::optional<SearchRefusal> Refused;
  std::string Code;
  UtcTime ExpiresAt;
};

/// The ranked queue, its offers and lockouts, private codes, and the seats of the matches made,
/// which it plans through the `Arena`. It keeps no thread and no timer: every request first brings
/// the state up to `Clock::Now()`, so a test that drives the clock sees each step when it asks.
/// Owned by the web API; any thread, one lock. Accounts are named by their user names.
class Matchmaker {
 public:
  /// The sparring bot that meets a lone ranked player, and the second bot of the exhibition duel.
  static constexpr std::string_view kBot = "SparringBot";
  static constexpr std::string_view kSecondBot = "TrainingBot";

  /// Fills in a sitter's rank and avatar before its match is planned.
  using Badging = std::function<void(Sitter&)>;

  /// Without `badging`, seats are planned with no rank and no avatar.
  Matchmaker(Arena& arena, MatchmakingTimes times, Badging badging = {});
  ~Matchmaker();

  /// Queues the account for a ranked match, or keeps it queued.
  SearchOutcome EnterRanked(const std::string& account);
  /// Leaving while an offer is open declines it, and bars ranked play for a while.
  void LeaveRanked(const std::string& account);
  SearchOutcome Accept(const std::string& account);

  OpenedCode OpenCode(const std::string& account);
  void CancelCode(const std::string& account);
  /// Makes a private match with the holder of `code`.
  SearchOutcome Redeem(const std::string& account, std::string_view code);
  /// Plans an unrated match of `account` against the sparring bot at once, without a search or an
  /// offer, as a test or a developer's run asks for one. Refused while the account is in a match.
  SearchOutcome Spar(const std::string& account);

  SearchAnswer Read(const std::string& account);
  /// The account's seat with its current ticket; none when it holds no seat.
  std::optional<SeatPlace> SeatOf(const std::string& account);
  /// How many accounts wait in the ranked queue.
  int InQueue();

  /// Frees the seats of a duel that has ended.
  void Finished(const FinishedDuel& duel);
  /// Plans a duel between the two bots, for spectators, unless one is planned and not over.
  void StartExhibition();

 private:
  struct Offer;
  struct Searcher;

  Searcher& SearcherOf(const std::string& account);
  void CatchUp();
  void SettleOffers(Seconds now);
  void PairQueued(Seconds now);
  void WatchSeats(Seconds now);
  void MakeOffer(const std::string& one, const std::string& two, bool againstBot, Seconds now);
  /// Ends the account's open offer; the other side goes back to the queue.
  void Dissolve(const std::string& account, bool declined, Seconds now);
  void Plan(bool ranked, const std::string& one, const Sitter& two);
  void Lock(Searcher& searcher, Seconds now);

  /// Both seats, badged, through the arena.
  PlannedMatch Planned(bool ranked, std::array<Sitter, 2> seats);

  Arena& arena_;
  MatchmakingTimes times_;
  Badging badging_;
  std::mutex lock_;
  std::map<std::string, Searcher, std::less<>> searchers_;
  std::optional<std::int64_t> exhibition_;
  bool planningExhibition_ = false;
};

}  // namespace quennath::sandbox
