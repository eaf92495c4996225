#pragma once

// What the game server knows of one match, and the decisions over it that need no thread or
// socket: who may sit where, what the seating and the toss look like, how a duel opens and how it
// ended. Plain values; the server guards them with its lock.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "core/clock.h"
#include "rules/bot/bot.h"
#include "rules/duel/duel.h"
#include "sandbox/arena.h"
#include "wire/enumerations.h"
#include "wire/server_messages.h"

namespace quennath::sandbox::game {

/// A connection, by its serial number. 0 is none.
using ConnectionId = std::uint64_t;

struct Chair {
  Sitter Who;
  /// Set once a person has sat down; a bot brings its own deck.
  std::optional<wire::DecklistDocument> Deck;
  std::optional<std::string> Sleeve, Playmat, Arena;
  /// The connection that sits here now.
  ConnectionId Present = 0;
  /// When its connection was lost, while the seat is held for the player.
  std::optional<Seconds> AwaySince;
  bool Abandoned = false;

  bool Taken() const { return Who.IsBot || Deck.has_value(); }
};

struct CoinToss {
  wire::PlayerId Caller{};
  wire::PlayerId Chooser{};
  std::optional<wire::CoinFace> Call;
  Seconds OpenedAt{}, CalledAt{};
};

struct Match {
  std::int64_t Number = 0;
  bool Ranked = false;
  /// Made by the web API, whose tickets alone seat players in it.
  bool Ticketed = false;
  std::array<Chair, 2> Chairs;
  std::set<ConnectionId> Watchers;

  /// Open once both seats are taken.
  std::shared_ptr<rules::Duel> Duel;
  std::optional<CoinToss> Toss;
  UtcTime StartedAt{};
  int Revision = 0;
  int Turn = 0;
  /// Each seat's hit points, by seat, as of `Revision`.
  std::array<int, 2> Hp{};
  std::optional<wire::PlayerId> ToAct;
  /// Set when the duel is over for any reason, once it has gone to the arena.
  bool Finished = false;
  bool Wedged = false;
  bool MoveLimitReached = false;

  Chair& operator[](wire::PlayerId seat) { return Chairs[wire::SeatIndex(seat)]; }
  const Chair& operator[](wire::PlayerId seat) const { return Chairs[wire::SeatIndex(seat)]; }
  bool Started() const { return Duel != nullptr; }
  bool TossDecided() const { return Toss && Toss->Call; }
};

/// The refusal of `rule`, in the server's words.
wire::ServerResponse Refusal(wire::ServerRule rule, std::string detail);

/// Why this seat may not be taken with that deck and card set; none when it may.
std::optional<wire::ServerResponse> DeckRefusal(const wire::DecklistDocument& deck,
                                                const std::optional<std::string>& fingerprint);

/// Where `account` sits down in `match` by name, or why it may not: its own held seat first, then
/// a free one.
struct Place {
  std::optional<wire::PlayerId> Seat;
  std::optional<wire::ServerResponse> Refused;
};
Place PlaceFor(const Match& match, const std::string& account);

/// Who sits at the match, with what each seat's player has left to come back.
wire::ServerResponse::Seating SeatingOf(const Match& match, Seconds now, Seconds allowance);
wire::ServerResponse::Tossed TossedOf(const Match& match, Seconds now, Seconds window);

/// The opening document of a match whose seats are both taken, with decks for a bot's seat from
/// `seed`.
std::string OpeningOf(const Match& match, std::uint64_t seed);

/// The words of `FinishedDuel::Ending` for a duel that the rules decided, read from its events.
std::string EndingOf(rules::Duel& duel);

/// The request text that submits a bot's choice at `revision`.
std::string SubmissionOf(wire::PlayerId seat, int revision, const rules::BotChoice& choice);

/// The seat that a duel request names, when it names one, and whether only a seat may ask it.
struct Asked {
  std::optional<wire::PlayerId> Seat;
  bool ForSeatsOnly = false;
  bool Submits = false;
};
/// None for a text that is no `SessionRequest`, which the server refuses before the duel sees it.
std::optional<Asked> AskedBy(const std::string& request);

/// The revision of a duel's answer, from its text; none for one without.
std::optional<int> RevisionOf(const std::string& answer);

}  // namespace quennath::sandbox::game
