#pragma once

#include <array>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/clock.h"
#include "wire/enumerations.h"

namespace quennath::sandbox {

/// A seat's place on the ranked ladder, as the web API words it.
struct SitterRank {
  std::string Tier;
  int Division = 0;
};

/// Who sits in a seat: an account, or the sandbox's own sparring bot.
struct Sitter {
  std::string Account;
  bool IsBot = false;
  /// How a bot dresses its side of the table, by the keys a deck's dress names; a person brings
  /// their own when they sit down.
  std::optional<std::string> Sleeve, Playmat, Arena;
  /// What the seat's badge shows: the account's rank and avatar (the bot's own rank) as the web
  /// API had them when it planned the match. A seat taken on the game server by name alone has
  /// neither.
  std::optional<SitterRank> Rank;
  std::optional<std::string> Avatar;
};

/// A match that the web API has made and the game server is to host.
struct PlannedMatch {
  std::int64_t Match = 0;
  bool Ranked = false;
  std::array<Sitter, 2> Seats;
  /// Opened on the game server in the name of whatever account a player gave, which nothing
  /// checks: such a duel belongs to nobody's history.
  bool ByAccount = false;
};

/// A seat ticket as the game server redeems it.
struct SeatTicket {
  std::int64_t Match = 0;
  wire::PlayerId Seat{};
  std::string Account;
  /// On the `Clock`: from then on the ticket is refused.
  Seconds Ends{};
  /// The same moment as the web API states it.
  UtcTime ExpiresAt;
};

/// A seat's current ticket, as the web API hands it out.
struct IssuedTicket {
  std::string Ticket;
  UtcTime ExpiresAt;
};

/// A duel that the game server has finished, for the web API's history and replays.
struct FinishedDuel {
  std::int64_t Match = 0;
  bool Ranked = false;
  std::array<Sitter, 2> Seats;
  /// None for a draw.
  std::optional<wire::PlayerId> Winner;
  /// How it ended: "Hp" (a duelist fell to 0 HP, or both did), "Declared" (a card won it),
  /// "Concession", "TimedOut", "Abandoned", "MoveLimitReached", "Wedged" (the rules failed), or
  /// "NeverStarted" (a seat was abandoned before the duel began; the record is empty).
  std::string Ending;
  int Turns = 0;
  std::chrono::system_clock::time_point StartedAt, EndedAt;
  /// The replay record that the rules library gives.
  std::string Record;
};

/// A duel being played on the game server, as the web API's live list shows it.
struct LiveDuel {
  std::int64_t Match = 0;
  bool Ranked = false;
  std::array<Sitter, 2> Seats;
  /// Each seat's hit points now, by seat.
  std::array<int, 2> Hp{};
  int Turn = 0;
  int Spectators = 0;
  std::chrono::system_clock::time_point StartedAt;
};

/// What the web API and the game server of one sandbox share: the matches the first makes and the
/// second hosts, the tickets between them, the duels being played and those that are done. The
/// two halves never call each other; each reads and writes here. Any thread: one lock.
class Arena {
 public:
  /// Makes a match under a number of its own. Web API side; the game server numbers the matches
  /// that players open on it by account here too (`OpenByAccount`), so that numbers never clash.
  PlannedMatch Plan(bool ranked, std::array<Sitter, 2> seats);
  /// Numbers a match that players open on the game server by account, with empty sitters.
  PlannedMatch OpenByAccount();
  /// The current ticket for an account's seat of a planned or running match: the one issued
  /// before while it is unused and within its life, so that every answer hands out the same one,
  /// or else a fresh one that lasts `life`. None when the account has no seat there or the duel
  /// is over.
  std::optional<IssuedTicket> TicketFor(std::int64_t match, const std::string& account,
                                        Seconds life = std::chrono::seconds(120));

  /// Checks a ticket and uses it up; none for one that was never issued, is used, or has outlived
  /// its life. Game server.
  std::optional<SeatTicket> Redeem(const std::string& ticket);
  /// None for a match that was never planned.
  std::optional<PlannedMatch> Planned(std::int64_t match) const;

  /// The game server keeps these up to date while it hosts a duel.
  void Playing(LiveDuel duel);
  /// Takes the duel off the live list and ends the tickets of its match. The first report of a
  /// match counts; a later one is ignored.
  void Finish(FinishedDuel duel);
  /// In the order of their match numbers.
  std::vector<LiveDuel> Live() const;

  /// Whether the duel of `match` has been reported finished.
  bool IsOver(std::int64_t match) const;

  /// Called once for each planned match, on the planner's thread, after the lock is let go: the
  /// game server begins a duel between two bots at once, since nobody will come to take a seat.
  /// The game server sets it when it is made, before the web API is made and plans anything.
  void SetOnPlanned(std::function<void(const PlannedMatch&)> hook);
  /// Called once for each finished duel, on the game server's thread, after the lock is let go.
  /// The web API sets it when it is made, while the game server may already be hosting duels.
  void SetOnFinished(std::function<void(const FinishedDuel&)> hook);
  // Setting a hook waits until no call of the one it replaces is running, so that its owner may
  // go once it has set none. A hook must not set a hook itself.

 private:
  PlannedMatch Make(PlannedMatch planned);

  mutable std::mutex lock_;
  std::condition_variable returned_;
  std::function<void(const PlannedMatch&)> onPlanned_;
  std::function<void(const FinishedDuel&)> onFinished_;
  /// The calls of each hook that are running now.
  int callingPlanned_ = 0;
  int callingFinished_ = 0;
  std::int64_t nextMatch_ = 1;
  std::unordered_map<std::int64_t, PlannedMatch> planned_;
  std::unordered_map<std::string, SeatTicket> tickets_;
  std::unordered_map<std::int64_t, LiveDuel> live_;
  std::unordered_set<std::int64_t> finished_;
};

}  // namespace quennath::sandbox
