/*
 * Hosts duels over TCP, with one JSON document a line in each direction. Each connection has a
 * thread that reads a line, lets a planned fault step in, handles the request and sends the answer
 * before it reads the next. Each bot seat has a thread that plays its turns, and a keeper thread
 * acts when the time to call the coin or to come back to a seat runs out. They all meet in the
 * match table under one lock, which is let go while the rules answer a request and while a bot
 * thinks. A decided match is queued under that lock and handed to the arena after it is released.
 */
#include "sandbox/game/game_server.h"

#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <list>
#include <map>
#include <mutex>
#include <random>
#include <stop_token>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "core/errors.h"
#include "core/json.h"
#include "core/log.h"
#include "core/tcp.h"
#include "rules/cards/card_set.h"
#include "sandbox/game/match.h"
#include "session/server/line_reader.h"
#include "wire/protocol_json.h"
#include "wire/record/operations.h"
#include "wire/server_messages.h"

namespace quennath::sandbox {
namespace {

using game::Chair;
using game::ConnectionId;
using game::Match;
using game::Refusal;
using wire::PlayerId;
using wire::ServerRequest;
using wire::ServerResponse;
using wire::ServerRule;

constexpr int kVersion = 19;
constexpr Seconds kSendTimeout = std::chrono::seconds(20);
/// How long a stall holds a request whose fault names no span.
constexpr Seconds kLongestStall = std::chrono::hours(1);
/// A bot whose choice the duel will not take this often in a row has wedged its match.
constexpr int kRefusedChoices = 3;

constexpr PlayerId kSeats[] = {PlayerId::One, PlayerId::Two};

std::optional<PlayerId> WinnerOf(const wire::GameResult& result) {
  if (const auto* won = result.As<wire::GameResult::Won>()) return won->Player;
  return std::nullopt;
}

}  // namespace

// The host's lock may be held while the arena's is taken, as `Redeem` and `ShowLive` do. It must
// not be held across a call that makes the arena run a hook, since hooks run foreign code on the
// calling thread and `Planned` takes this lock itself.
class GameServer::Host {
 public:
  Host(Arena& arena, Options options);
  ~Host();

  int Port() const { return listener_.Port(); }

 private:
  struct Connection {
    explicit Connection(ConnectionId id, TcpStream stream) : Id(id), Stream(std::move(stream)) {}

    const ConnectionId Id;
    TcpStream Stream;
    /// Guarded by the host's lock.
    std::optional<std::pair<std::int64_t, PlayerId>> Seated;
    // Guarded by the host's lock as well. At most one of `Seated` and `Watching` is set:
    // `AlreadyPlaced` turns away a connection that has either before it gets another.
    std::optional<std::int64_t> Watching;
    // Atomic because the connection's own thread sets it without the lock, while the acceptor
    // reads it.
    std::atomic<bool> Done = false;
    // Declared last, so it is destroyed first: the thread is joined while the stream and the
    // fields it uses still exist.
    std::jthread Thread;
  };

  void Accepting(std::stop_token stop);
  void Serve(Connection& connection);
  std::string Answer(Connection& connection, std::string_view line);
  /// What a planned fault makes of the request on `line`: the line to send in place of the
  /// answer, or none to answer as usual (after any delay or stall). False to close the link.
  bool Faulted(std::string_view line, std::optional<std::string>& instead);
  ServerResponse Handle(Connection& connection, const ServerRequest& request);
  /// Called when a connection ends, however it ends.
  void Gone(Connection& connection);

  ServerResponse SitByAccount(Connection& connection, std::optional<std::int64_t> number,
                              const wire::SeatRequest& seat);
  ServerResponse Redeem(Connection& connection, const ServerRequest::RedeemSeat& redeem);
  ServerResponse Watch(Connection& connection, std::int64_t number);
  ServerResponse Seats(Connection& connection);
  ServerResponse Leave(Connection& connection);
  ServerResponse Toss(Connection& connection, std::optional<wire::CoinFace> call);
  ServerResponse Play(Connection& connection, const wire::EmbeddedJson& request);

  /// A new match of the arena, adopted when a bot is to play in it. The arena's thread.
  void Planned(const PlannedMatch& planned);
  void Keeping(std::stop_token stop);
  void Sparring(std::stop_token stop, std::int64_t number, PlayerId seat, std::uint64_t seed);

  // The rest runs under `lock_`.
  Match* Find(std::int64_t number);
  Match& Adopt(const PlannedMatch& planned);
  Match* MatchOf(const Connection& connection);
  std::optional<ServerResponse> AlreadyPlaced(const Connection& connection) const;
  void Sit(Connection& connection, Match& match, PlayerId seat, wire::DecklistDocument deck,
           std::optional<std::string> sleeve, std::optional<std::string> playmat,
           std::optional<std::string> arena);
  void BeginIfReady(Match& match);
  /// Reads where the duel stands after anything that may have moved it, and ends the match once
  /// it is decided.
  void Refresh(Match& match);
  void Abandon(Match& match, PlayerId seat);
  void Conclude(Match& match, std::optional<PlayerId> winner, std::string ending);
  void Wedge(Match& match, std::string_view why);
  void ShowLive(const Match& match);
  /// Wakes the keeper, whose deadlines may have moved.
  void Stir();

  /// Hands finished duels to the arena, outside the lock.
  void Publish();

  Arena& arena_;
  const Options options_;
  TcpListener listener_;

  std::mutex lock_;
  std::condition_variable stirred_;
  // The `_any` kind, because the bots' wait takes a stop token, which `std::condition_variable`
  // does not accept.
  std::condition_variable_any turns_;
  // Remembers a stir that comes while the keeper is not waiting, for instance while it publishes,
  // so that the wake-up is not lost.
  bool stirring_ = false;
  bool stopping_ = false;
  // A map keeps its elements in place when others are added, and nothing here erases a match, so a
  // `Match*` stays good while the host lives. The fields behind it still need the lock.
  std::map<std::int64_t, Match> matches_;
  std::list<std::shared_ptr<Connection>> connections_;
  ConnectionId nextConnection_ = 1;
  // Duels that have ended and wait for `Publish` to hand them on.
  std::vector<FinishedDuel> finished_;
  // Drawn from only under the lock once the host is built. A given seed repeats the same draws,
  // but which match gets which depends on the order in which duels open.
  std::mt19937_64 random_;
  std::list<std::jthread> sparring_;

  std::jthread keeper_;
  std::jthread acceptor_;
};

GameServer::GameServer(Arena& arena, Options options)
    : host_(std::make_unique<Host>(arena, std::move(options))) {}

// Defined here because `unique_ptr` needs the complete `Host` to destroy it.
GameServer::~GameServer() = default;

int GameServer::Port() const { return host_->Port(); }

GameServer::Host::Host(Arena& arena, Options options)
    : arena_(arena),
      options_(std::move(options)),
      listener_(options_.Port),
      random_(options_.Seed ? *options_.Seed : std::random_device{}()) {
  // Set in the body, once every field exists, since another thread may plan a match from this
  // moment on and run the hook.
  arena_.SetOnPlanned([this](const PlannedMatch& planned) { Planned(planned); });
  keeper_ = std::jthread([this](std::stop_token stop) { Keeping(std::move(stop)); });
  acceptor_ = std::jthread([this](std::stop_token stop) { Accepting(std::move(stop)); });
}

// The order matters. First no new work may come in: the hook is taken out, which waits for a
// running call, then stalled requests are let go and the acceptor ends. Then the keeper, the bots
// and the connections are stopped and joined, while the fields they use still exist.
GameServer::Host::~Host() {
  arena_.SetOnPlanned(nullptr);
  if (options_.Faults) options_.Faults->ReleaseAll();
  // Assigning an empty `jthread` asks the old one to stop and joins it.
  acceptor_ = {};
  {
    const std::lock_guard lock(lock_);
    // Set under the lock so that the keeper cannot miss it between testing its condition and
    // falling asleep. `BeginIfReady` reads it too, so no bot thread starts once the list below has
    // been emptied.
    stopping_ = true;
  }
  stirred_.notify_all();
  keeper_ = {};
  std::list<std::jthread> sparring;
  std::list<std::shared_ptr<Connection>> connections;
  {
    const std::lock_guard lock(lock_);
    // The lists are swapped out under the lock and joined outside it, because the threads need
    // that lock to finish their last steps.
    sparring.swap(sparring_);
    connections.swap(connections_);
  }
  sparring.clear();
  // Every stream is shut down before the first join. That breaks off the reads the threads are
  // blocked in, and lets them all wind up at the same time.
  for (const auto& connection : connections) connection->Stream.Shutdown();
  for (const auto& connection : connections) connection->Thread = {};
}

void GameServer::Host::Accepting(std::stop_token stop) {
  while (!stop.stop_requested()) {
    std::optional<TcpStream> accepted;
    try {
      accepted.emplace(listener_.Accept(stop));
    } catch (const CancelledError&) {
      return;
    } catch (const Error& failure) {
      log::Warning("The sandbox's game server could not take a connection, and goes on: {}",
                   failure.what());
      continue;
    }
    const std::lock_guard lock(lock_);
    // Clears away ended connections each time a new one comes. Destroying one joins its thread,
    // which cannot block on the lock held here: `Done` is set after `Gone` has taken and released
    // it.
    std::erase_if(connections_, [](const auto& connection) { return connection->Done.load(); });
    auto connection = std::make_shared<Connection>(nextConnection_++, std::move(*accepted));
    // A plain pointer is enough, since the connection joins this thread before it is destroyed. A
    // shared one would let the thread keep its own connection alive.
    connection->Thread = std::jthread([this, raw = connection.get()] { Serve(*raw); });
    connections_.push_back(std::move(connection));
  }
}

void GameServer::Host::Serve(Connection& connection) {
  session::LineReader reader(connection.Stream);
  try {
    // `Silence` is the longest wait for the next line. A client that sends nothing for that long
    // loses its connection, though its chair is held for the reconnect allowance.
    while (const auto line = reader.Read(options_.Silence)) {
      std::optional<std::string> instead;
      if (!Faulted(*line, instead)) break;
      connection.Stream.Send((instead ? *instead : Answer(connection, *line)) + '\n', kSendTimeout);
    }
  } catch (const TimeoutError&) {
    // Silence: the client has gone without a word, so its seat is held as for a drop.
  } catch (const Error&) {
    // The connection broke or was shut down.
  }
  connection.Stream.Shutdown();
  // Runs however the loop above ended, so that the seat or the watcher's place is given up before
  // the connection counts as done.
  Gone(connection);
  connection.Done = true;
}

bool GameServer::Host::Faulted(std::string_view line, std::optional<std::string>& instead) {
  if (!options_.Faults) return true;
  // The kind stands in for the path of a web request: {"request": {"type": "Play"}} gives "Play".
  // It stays empty when any part of that is absent or of another type.
  std::string kind;
  try {
    const auto document = json::Document::Parse(line);
    const json::Value* request =
        document.Root().IsObject() ? document.Root().Find("request") : nullptr;
    const json::Value* type = request && request->IsObject() ? request->Find("type") : nullptr;
    if (type && type->String()) kind = *type->String();
  } catch (const Error&) {
    // A line that is no document matches the faults of any kind only.
  }
  // The method is given as empty, so a fault that names a method such as "GET" does not hit the
  // game server. Taking a fault uses it up by one, even a kind that changes nothing here.
  const auto fault = options_.Faults->Take(FaultTarget::Game, "", kind);
  if (!fault) return true;
  switch (fault->Kind) {
    case FaultKind::Refuse:
      instead = wire::Write(Refusal(fault->Rule, "the sandbox was asked to refuse this request"));
      return true;
    case FaultKind::Delay: Clock::Sleep(fault->Delay); return true;
    case FaultKind::Stall:
      // A span of zero means that none was set, so the stall then lasts until the faults are
      // cleared, or an hour at most.
      options_.Faults->Stall(fault->Delay > Seconds{0} ? fault->Delay : kLongestStall);
      return true;
    case FaultKind::Malformed: {
      // One line, whatever the body holds.
      std::string body = fault->Body;
      std::ranges::replace(body, '\n', ' ');
      std::ranges::replace(body, '\r', ' ');
      instead = std::move(body);
      return true;
    }
    case FaultKind::Drop:
    case FaultKind::Outage: return false;
    case FaultKind::Corrupt: return true;
  }
  return true;
}

std::string GameServer::Host::Answer(Connection& connection, std::string_view line) {
  wire::ServerEnvelope envelope;
  try {
    const auto document = json::Document::Parse(line);
    const json::Value& root = document.Root();
    const json::Value* version = root.IsObject() ? root.Find("version") : nullptr;
    // Looked at before the whole envelope is read, so that a client of another version is told so
    // even when its request has a shape this server cannot read. A missing version, or one that is
    // no number, is left to the reading below.
    if (version && version->Int32() && *version->Int32() != kVersion) {
      return wire::Write(
          Refusal(ServerRule::VersionMismatch,
                  fmt::format("this server speaks version {}, and the request is of version {}",
                              kVersion, *version->Int32())));
    }
    envelope = wire::Read<wire::ServerEnvelope>(root);
  } catch (const Error& failure) {
    return wire::Write(ServerResponse(ServerResponse::Unreadable{
        .Detail = fmt::format("the line is not a request of this server: {}", failure.what())}));
  }
  if (!envelope.Request) {
    return wire::Write(
        ServerResponse(ServerResponse::Unreadable{.Detail = "the request names no kind"}));
  }
  ServerResponse answer = Handle(connection, envelope.Request);
  // `Handle` has let go of the lock by now, which `Publish` takes for itself. Doing this before
  // the answer is returned hands on a duel that this very request ended, instead of leaving it for
  // some later request.
  Publish();
  return wire::Write(answer);
}

ServerResponse GameServer::Host::Handle(Connection& connection, const ServerRequest& request) {
  switch (request.Kind()) {
    case ServerRequest::Tag::Catalogue:
      return ServerResponse::Catalogued{.Catalogue = rules::Catalogue()};
    case ServerRequest::Tag::CreateMatch:
      return SitByAccount(connection, std::nullopt, request.Get<ServerRequest::CreateMatch>().Seat);
    case ServerRequest::Tag::JoinMatch: {
      const auto& join = request.Get<ServerRequest::JoinMatch>();
      return SitByAccount(connection, join.Match, join.Seat);
    }
    case ServerRequest::Tag::RedeemSeat:
      return Redeem(connection, request.Get<ServerRequest::RedeemSeat>());
    case ServerRequest::Tag::WatchMatch:
      return Watch(connection, request.Get<ServerRequest::WatchMatch>().Match);
    case ServerRequest::Tag::MatchSeats: return Seats(connection);
    case ServerRequest::Tag::LeaveMatch: return Leave(connection);
    case ServerRequest::Tag::Play:
      return Play(connection, request.Get<ServerRequest::Play>().Request);
    // Asking about the coin and calling it share one method: without a face, `Toss` only reports
    // how it stands.
    case ServerRequest::Tag::CoinToss: return Toss(connection, std::nullopt);
    case ServerRequest::Tag::CallCoin:
      return Toss(connection, request.Get<ServerRequest::CallCoin>().Face);
    case ServerRequest::Tag::None: break;
  }
  return ServerResponse::Unreadable{.Detail = "the request names no kind"};
}

// Runs under the lock, and must be asked before a connection is given a seat or a match to watch.
// `MatchOf` and `Leave` rely on a connection having one place at most.
std::optional<ServerResponse> GameServer::Host::AlreadyPlaced(const Connection& connection) const {
  if (connection.Seated) {
    return Refusal(
        ServerRule::AlreadySeated,
        fmt::format("this connection already sits in match {}", connection.Seated->first));
  }
  if (connection.Watching) {
    return Refusal(ServerRule::AlreadyWatching,
                   fmt::format("this connection already watches match {}", *connection.Watching));
  }
  return std::nullopt;
}

ServerResponse GameServer::Host::SitByAccount(Connection& connection,
                                              std::optional<std::int64_t> number,
                                              const wire::SeatRequest& seat) {
  if (!options_.SeatsByAccount) {
    return Refusal(ServerRule::SeatingIsTicketed,
                   "this server seats players only with a seat ticket of the web API");
  }
  // The checks that need no match come first, so that a request they refuse does not use up a
  // match number.
  if (auto refused = game::DeckRefusal(seat.Decklist, seat.CardSetFingerprint)) return *refused;
  if (seat.Account.empty()) {
    return Refusal(ServerRule::NotSeated,
                   "a seat is taken in an account's name, and this request names none");
  }
  // A new match takes its number from the arena, whose planning must not find the lock held.
  std::optional<std::int64_t> opened;
  if (!number) opened = arena_.OpenByAccount().Match;

  const std::lock_guard lock(lock_);
  if (auto refused = AlreadyPlaced(connection)) return *refused;
  Match* match = nullptr;
  if (opened) {
    match = &matches_.try_emplace(*opened, Match{.Number = *opened}).first->second;
  } else {
    match = Find(*number);
    // A planned match that nobody has come to yet is adopted here, which marks it as ticketed. The
    // caller is then told that its seats need tickets, rather than that there is no such match.
    if (!match && arena_.Planned(*number)) match = &Adopt(*arena_.Planned(*number));
    if (!match) {
      return Refusal(ServerRule::NoSuchMatch, fmt::format("there is no match {}", *number));
    }
    if (match->Ticketed) {
      return Refusal(ServerRule::SeatingIsTicketed,
                     fmt::format("match {} is seated by its tickets alone", *number));
    }
  }
  const game::Place place = game::PlaceFor(*match, seat.Account);
  // The chair is read from `place.Seat` further down, so a refusal has to leave here first.
  if (place.Refused) return *place.Refused;
  if (match->Finished) {
    return Refusal(ServerRule::NoSuchMatch,
                   fmt::format("the duel of match {} is over", match->Number));
  }
  (*match)[*place.Seat].Who = {.Account = seat.Account};
  Sit(connection, *match, *place.Seat, seat.Decklist, seat.Sleeve, seat.Playmat, seat.Arena);
  return ServerResponse::Seated{.Match = match->Number, .Seat = *place.Seat};
}

ServerResponse GameServer::Host::Redeem(Connection& connection,
                                        const ServerRequest::RedeemSeat& redeem) {
  if (!options_.TakesTickets) {
    return Refusal(ServerRule::SeatingIsNotTicketed,
                   "this server seats players by account name, and takes no tickets");
  }
  // Checked before the ticket is used up, so that a mended request can use it again.
  if (auto refused = game::DeckRefusal(redeem.Decklist, redeem.CardSetFingerprint)) return *refused;
  const std::lock_guard lock(lock_);
  // Checked before the arena is asked, so that a connection which already has a place does not
  // spend the ticket.
  if (auto refused = AlreadyPlaced(connection)) return *refused;
  // The ticket is gone from here on, even when one of the checks below refuses the seat. The
  // client then needs a new one.
  const auto ticket = arena_.Redeem(redeem.Ticket);
  if (!ticket) {
    return Refusal(ServerRule::TicketRefused,
                   "that ticket was never issued, or it has been used already");
  }
  Match* match = Find(ticket->Match);
  if (!match) {
    const auto planned = arena_.Planned(ticket->Match);
    if (!planned) {
      return Refusal(
          ServerRule::NoSuchMatch,
          fmt::format("the ticket is for match {}, which was never made", ticket->Match));
    }
    // The first ticket redeemed for a match with a person in it may be what brings the match to
    // this server, since `Planned` adopts only those between two bots.
    match = &Adopt(*planned);
  }
  Chair& chair = (*match)[ticket->Seat];
  if (chair.Who.IsBot || chair.Who.Account != ticket->Account)
    return Refusal(ServerRule::TicketRefused, "the ticket is for a seat of another player");
  if (chair.Abandoned) {
    return Refusal(ServerRule::SeatAbandoned,
                   "that seat's player did not come back in time, and it is gone");
  }
  if (match->Finished) {
    return Refusal(ServerRule::NoSuchMatch,
                   fmt::format("the duel of match {} is over", match->Number));
  }
  // `Present` holds the id of the connection in the chair, and 0 when nobody is there, which is
  // why ids start at 1. A player whose old connection has not ended yet is refused until it does.
  if (chair.Present != 0) {
    return Refusal(ServerRule::AccountAlreadySeated,
                   "that account's seat is still held by its earlier connection");
  }
  Sit(connection, *match, ticket->Seat, redeem.Decklist, redeem.Sleeve, chair.Playmat, chair.Arena);
  return ServerResponse::Seated{.Match = match->Number, .Seat = ticket->Seat};
}

// Puts a connection in a chair whose right to it the caller has already checked, under the lock.
// It serves a first arrival and a return alike.
void GameServer::Host::Sit(Connection& connection, Match& match, PlayerId seat,
                           wire::DecklistDocument deck, std::optional<std::string> sleeve,
                           std::optional<std::string> playmat, std::optional<std::string> arena) {
  Chair& chair = match[seat];
  // A player who comes back plays on with the deck the duel opened with.
  if (!match.Started()) chair.Deck = std::move(deck);
  chair.Sleeve = std::move(sleeve);
  chair.Playmat = std::move(playmat);
  chair.Arena = std::move(arena);
  chair.Present = connection.Id;
  // Ends the countdown that `Gone` started, so the keeper no longer gives the seat up.
  chair.AwaySince.reset();
  connection.Seated = {match.Number, seat};
  // Opens the duel if this was the last chair to fill. For a player who returns it does nothing,
  // since the duel is already open.
  BeginIfReady(match);
  Stir();
}

ServerResponse GameServer::Host::Watch(Connection& connection, std::int64_t number) {
  const std::lock_guard lock(lock_);
  if (auto refused = AlreadyPlaced(connection)) return *refused;
  Match* match = Find(number);
  if (!match && arena_.Planned(number)) match = &Adopt(*arena_.Planned(number));
  if (!match) return Refusal(ServerRule::NoSuchMatch, fmt::format("there is no match {}", number));
  match->Watchers.insert(connection.Id);
  connection.Watching = number;
  // Puts the new number of spectators on the live list. Before the duel opens it does nothing.
  ShowLive(*match);
  return ServerResponse::Watching{.Match = number};
}

ServerResponse GameServer::Host::Seats(Connection& connection) {
  const std::lock_guard lock(lock_);
  const Match* match = MatchOf(connection);
  if (!match) return Refusal(ServerRule::NotSeated, "this connection neither sits nor watches");
  return game::SeatingOf(*match, Clock::Now(), options_.ReconnectAllowance);
}

ServerResponse GameServer::Host::Leave(Connection& connection) {
  const std::lock_guard lock(lock_);
  Match* match = MatchOf(connection);
  if (!match) return Refusal(ServerRule::NotSeated, "this connection neither sits nor watches");
  if (connection.Watching) {
    match->Watchers.erase(connection.Id);
    connection.Watching.reset();
    ShowLive(*match);
    return ServerResponse::Left{};
  }
  // Copied before the connection forgets its seat on the next line.
  const PlayerId seat = connection.Seated->second;
  connection.Seated.reset();
  Chair& chair = (*match)[seat];
  chair.Present = 0;
  // Leaving a running duel gives it up at once, with no time to come back. Before the start, a
  // ticketed chair loses its deck but stays its account's, while a chair taken by account is
  // cleared entirely. After the end, only the connection is freed.
  if (match->Started()) {
    if (!match->Finished) Abandon(*match, seat);
  } else if (match->Ticketed) {
    chair.Deck.reset();
  } else {
    chair = {};
  }
  return ServerResponse::Left{};
}

ServerResponse GameServer::Host::Toss(Connection& connection, std::optional<wire::CoinFace> call) {
  const std::lock_guard lock(lock_);
  Match* match = MatchOf(connection);
  if (!match) return Refusal(ServerRule::NotSeated, "this connection neither sits nor watches");
  // The toss is made when the duel opens, so its absence means that no duel has begun.
  if (!match->Toss) {
    return Refusal(ServerRule::MatchNotStarted,
                   "the coin is tossed once both seats are taken, and one is still empty");
  }
  const Seconds now = Clock::Now();
  if (call) {
    if (!connection.Seated)
      return Refusal(ServerRule::NotForSpectators, "a spectator does not call the coin");
    if (connection.Seated->second != match->Toss->Caller) {
      return Refusal(ServerRule::NotTheCaller,
                     fmt::format("seat {} calls the coin", wire::Name(match->Toss->Caller)));
    }
    // The first call stands.
    if (!match->Toss->Call) {
      match->Toss->Call = *call;
      match->Toss->CalledAt = now;
      // A bot does not move before the toss is decided, so its thread has to look again. The
      // keeper is stirred as well, because the deadline for the call has gone.
      turns_.notify_all();
      Stir();
    }
  }
  return game::TossedOf(*match, now, options_.CallWindow);
}

// Works in three steps: check the request against the match under the lock, let the rules answer
// without it, then take it again to record what changed. A slow answer thus holds up no other
// connection.
ServerResponse GameServer::Host::Play(Connection& connection, const wire::EmbeddedJson& request) {
  std::shared_ptr<rules::Duel> duel;
  const auto asked = game::AskedBy(request.Text());
  {
    const std::lock_guard lock(lock_);
    const Match* match = MatchOf(connection);
    if (!match) return Refusal(ServerRule::NotSeated, "this connection neither sits nor watches");
    if (!match->Started()) {
      return Refusal(ServerRule::MatchNotStarted,
                     "the duel begins once both seats are taken, and one is still empty");
    }
    // A wedged match answers nothing more, not even a request that only reads.
    if (match->Wedged) return Refusal(ServerRule::MatchWedged, "the duel of this match failed");
    // The seat checks below read the request, so one that cannot be read never reaches the duel:
    // the rules might make out of it what the checks could not.
    if (!asked) {
      return ServerResponse::Unreadable{.Detail = "the request put to the duel is no duel request"};
    }
    if (asked->ForSeatsOnly && connection.Watching) {
      return Refusal(ServerRule::NotForSpectators,
                     "a spectator sees the duel as spectators do, and neither seat's own view");
    }
    if (asked->Seat && connection.Seated && *asked->Seat != connection.Seated->second) {
      return Refusal(ServerRule::NotYourSeat,
                     fmt::format("this connection sits in seat {}, and the request is for seat {}",
                                 wire::Name(connection.Seated->second), wire::Name(*asked->Seat)));
    }
    // Only submissions are stopped at the limit, so the players can still read the final position.
    if (asked->Submits && match->MoveLimitReached) {
      return Refusal(ServerRule::MatchMoveLimitReached,
                     fmt::format("the duel has been stopped after {} moves", options_.MoveLimit));
    }
    // This shared pointer keeps the duel alive while it is used outside the lock.
    duel = match->Duel;
  }
  std::string answer = duel->Respond(request.Text());
  const auto revision = game::RevisionOf(answer);
  {
    const std::lock_guard lock(lock_);
    if (Match* match = MatchOf(connection)) {
      // The request was readable to the checks above, so when the rules call a submission
      // unreadable, the duel itself has failed.
      const bool failed =
          asked->Submits && wire::ProtocolJson::DiscriminatorOf(answer) == "Unreadable";
      if (failed) {
        Wedge(*match, answer);
      } else if (revision && *revision != match->Revision) {
        Refresh(*match);
      }
    }
  }
  return ServerResponse::Played{.Response = wire::EmbeddedJson::Parse(answer)};
}

// A player who drops keeps the chair for a while, unlike one who leaves. If the link ends at
// second 100 and the allowance is 60, the keeper gives the seat up at 160 unless its player is
// back. This holds before the duel begins too.
void GameServer::Host::Gone(Connection& connection) {
  const std::lock_guard lock(lock_);
  Match* match = MatchOf(connection);
  if (!match) return;
  if (connection.Watching) {
    match->Watchers.erase(connection.Id);
    ShowLive(*match);
    return;
  }
  Chair& chair = (*match)[connection.Seated->second];
  // Only the connection that still holds the chair may empty it.
  if (chair.Present != connection.Id) return;
  chair.Present = 0;
  if (!match->Finished) chair.AwaySince = Clock::Now();
  Stir();
}

void GameServer::Host::Planned(const PlannedMatch& planned) {
  // A match with a person in it waits until someone redeems a ticket for it or comes to watch it.
  if (!planned.Seats[0].IsBot || !planned.Seats[1].IsBot) return;
  {
    const std::lock_guard lock(lock_);
    if (stopping_ || Find(planned.Match)) return;
    Adopt(planned);
  }
  // Adopting opens the duel at once, and one that could not be opened is already over and queued.
  Publish();
}

// Each round acts on every deadline that has passed and finds the earliest one to come, then
// sleeps until then or until it is stirred. Nothing is remembered between rounds, so a moved or
// cancelled deadline needs only a stir.
void GameServer::Host::Keeping(std::stop_token stop) {
  std::unique_lock lock(lock_);
  while (!stopping_ && !stop.stop_requested()) {
    const Seconds now = Clock::Now();
    // The longest sleep, when no deadline is nearer. With a coin opened at 490 and a window of 15
    // seconds, a round at 500 brings it down to 505.
    Seconds next = now + std::chrono::hours(1);
    for (auto& [number, match] : matches_) {
      if (match.Finished) continue;
      if (match.Toss && !match.Toss->Call) {
        const Seconds due = match.Toss->OpenedAt + options_.CallWindow;
        if (now >= due) {
          // The caller let its time pass: the server calls for it.
          match.Toss->Call = wire::CoinFace::Heads;
          match.Toss->CalledAt = now;
          turns_.notify_all();
        } else {
          next = std::min(next, due);
        }
      }
      for (const PlayerId seat : kSeats) {
        const Chair& chair = match[seat];
        // `Finished` is tested again for each seat, because giving up seat one may just have ended
        // the match.
        if (!chair.AwaySince || chair.Abandoned || match.Finished) continue;
        const Seconds due = *chair.AwaySince + options_.ReconnectAllowance;
        if (now >= due) {
          Abandon(match, seat);
        } else {
          next = std::min(next, due);
        }
      }
    }
    // `Publish` takes the lock itself and runs the arena's hook, so it cannot be called while
    // holding it.
    lock.unlock();
    Publish();
    lock.lock();
    Clock::WaitUntil(stirred_, lock, next, [&] { return stopping_ || stirring_; });
    // Reset under the lock, right before all deadlines are read again, so a stir that came earlier
    // is covered by the coming round.
    stirring_ = false;
  }
}

// Plays one bot's seat from the opening to the end of the match. Each round waits for the turn,
// pauses, thinks and submits, and only the waiting and the recording touch the lock.
void GameServer::Host::Sparring(std::stop_token stop, std::int64_t number, PlayerId seat,
                                std::uint64_t seed) {
  // Dropping one bit keeps the seed from turning negative as a signed number: the largest, 2^64 -
  // 1, becomes 2^63 - 1.
  rules::Bot bot(options_.Sparring, seat, static_cast<std::int64_t>(seed >> 1),
                 options_.SparringEffort);
  int refused = 0;
  while (!stop.stop_requested()) {
    std::shared_ptr<rules::Duel> duel;
    Seconds pause{};
    {
      std::unique_lock lock(lock_);
      const auto over = [&] {
        const Match* match = Find(number);
        return !match || match->Finished;
      };
      turns_.wait(lock, stop, [&] {
        const Match* match = Find(number);
        // `over()` comes first because it also covers a missing match, which the second half would
        // dereference.
        return over() || (match->TossDecided() && match->ToAct == seat);
      });
      // The wait also returns when a stop is asked for, with its condition still unmet.
      if (stop.stop_requested() || over()) return;
      const Match& match = *Find(number);
      duel = match.Duel;
      pause = match.Watchers.empty() ? options_.BotPause : options_.WatchedBotPause;
    }
    // The position is read after the pause, since the other seat may concede or leave meanwhile.
    if (pause > Seconds::zero() && !Clock::Sleep(pause, stop)) return;
    const rules::Duel::Moment moment = duel->Now();
    std::string answer;
    if (moment.Position.ToAct() == seat) {
      const rules::BotChoice choice = bot.Move(moment.Position, stop);
      if (stop.stop_requested()) return;
      // Names the revision that the choice was made from, so the rules can tell which position it
      // is meant for.
      answer = duel->Respond(game::SubmissionOf(seat, moment.Revision, choice));
    }
    {
      const std::lock_guard lock(lock_);
      Match& match = *Find(number);
      // No answer means the seat was no longer to act after the pause: the other conceded or
      // left meanwhile, and there is nothing to read.
      const bool taken =
          !answer.empty() && wire::ProtocolJson::DiscriminatorOf(answer) == "Accepted";
      // Counts refusals in a row only. Two refused choices and then an accepted one bring it back
      // to 0, while a third refusal stops the match.
      refused = taken || answer.empty() ? 0 : refused + 1;
      if (refused >= kRefusedChoices) {
        Wedge(match, answer);
      } else {
        // Needed after a refusal or a skipped turn as well: `ToAct` may be out of date, and the
        // wait above would let the bot through again on the old value.
        Refresh(match);
      }
    }
    Publish();
  }
}

Match* GameServer::Host::Find(std::int64_t number) {
  const auto found = matches_.find(number);
  return found == matches_.end() ? nullptr : &found->second;
}

// Takes a planned match into the table, under the lock. It may come back with the duel already
// open, or already failed, when both seats belong to bots.
Match& GameServer::Host::Adopt(const PlannedMatch& planned) {
  Match& match = matches_[planned.Match];
  match.Number = planned.Match;
  match.Ranked = planned.Ranked;
  match.Ticketed = true;
  for (const PlayerId seat : kSeats) {
    Chair& chair = match[seat];
    chair.Who = planned.Seats[wire::SeatIndex(seat)];
    // A person's deck and dress come with the request that seats them, so their chair stays bare
    // until then.
    if (!chair.Who.IsBot) continue;
    chair.Sleeve = chair.Who.Sleeve;
    chair.Playmat = chair.Who.Playmat;
    chair.Arena = chair.Who.Arena;
  }
  BeginIfReady(match);
  return match;
}

Match* GameServer::Host::MatchOf(const Connection& connection) {
  if (connection.Seated) return Find(connection.Seated->first);
  if (connection.Watching) return Find(*connection.Watching);
  return nullptr;
}

// Opens the duel once both chairs are taken; otherwise it returns without a change, so it can be
// called after anything that fills a chair. The draws follow a fixed order: the duel's seed, the
// caller, a bot's call, then each bot's own seed.
void GameServer::Host::BeginIfReady(Match& match) {
  if (match.Started() || match.Finished || stopping_) return;
  if (!match[PlayerId::One].Taken() || !match[PlayerId::Two].Taken()) return;
  const std::uint64_t seed = random_();
  try {
    match.Duel = rules::Duel::Open(game::OpeningOf(match, seed));
  } catch (const Error& failure) {
    log::Warning("The sandbox's game server could not open the duel of match {}: {}", match.Number,
                 failure.what());
    // The match ends without a duel, so its record will be empty.
    Wedge(match, failure.what());
    return;
  }
  match.StartedAt = Clock::UtcNow();
  // Must come before the toss is made, since it fills in `ToAct`, from which the chooser is taken.
  Refresh(match);
  // The coin lands as the rules' own toss fell, which decided the seat that chooses; the call
  // is the caller's to make, or the server's when its time runs out.
  const PlayerId caller = random_() % 2 == 0 ? PlayerId::One : PlayerId::Two;
  const Seconds now = Clock::Now();
  match.Toss =
      game::CoinToss{.Caller = caller, .Chooser = match.ToAct.value_or(caller), .OpenedAt = now};
  // A bot calls at once, so no match waits out the call window on its account.
  if (match[caller].Who.IsBot) {
    match.Toss->Call = random_() % 2 == 0 ? wire::CoinFace::Heads : wire::CoinFace::Tails;
    match.Toss->CalledAt = now;
  }
  for (const PlayerId seat : kSeats) {
    if (!match[seat].Who.IsBot) continue;
    // The seed is drawn here, under the lock, and not on the new thread. That thread then blocks
    // on the lock until the caller of this method lets go.
    sparring_.emplace_back(
        [this, number = match.Number, seat, botSeed = random_()](std::stop_token stop) {
          Sparring(std::move(stop), number, seat, botSeed);
        });
  }
  Stir();
}

// Copies what the server needs to know of the duel into the match, where other threads read it
// under the lock without asking the rules. It has to follow every change to the duel, or the bots
// would wait on an old `ToAct`.
void GameServer::Host::Refresh(Match& match) {
  if (!match.Duel || match.Finished) return;
  const rules::Duel::Moment moment = match.Duel->Now();
  match.Revision = moment.Revision;
  match.ToAct = moment.Position.ToAct();
  match.Turn = moment.Position.Position().Turn;
  for (const PlayerId seat : kSeats)
    match.Hp[wire::SeatIndex(seat)] = moment.Position.Position()[seat].Hp;
  const wire::GameResult result = moment.Position.Result();
  turns_.notify_all();
  // The result is looked at before the limit, so a duel that is won by its last permitted move
  // keeps its winner.
  if (!result.Is<wire::GameResult::Ongoing>()) {
    Conclude(match, WinnerOf(result), game::EndingOf(*match.Duel));
  } else if (match.Revision - 1 >= options_.MoveLimit) {
    match.MoveLimitReached = true;
    Conclude(match, std::nullopt, "MoveLimitReached");
  } else {
    ShowLive(match);
  }
}

void GameServer::Host::Abandon(Match& match, PlayerId seat) {
  Chair& chair = match[seat];
  chair.Abandoned = true;
  chair.AwaySince.reset();
  // Without a duel there is nothing to forfeit, so the match is closed directly and has no winner.
  if (!match.Started()) {
    Conclude(match, std::nullopt, "NeverStarted");
    return;
  }
  match.Duel->Forfeit(seat, rules::Forfeit::Abandoned);
  // The forfeit decides the duel inside the rules, and this reads the result back and concludes
  // the match from it.
  Refresh(match);
}

void GameServer::Host::Conclude(Match& match, std::optional<PlayerId> winner, std::string ending) {
  // The first ending stands, so a match is queued for the arena once, however many paths lead
  // here.
  if (match.Finished) return;
  match.Finished = true;
  // Ends both countdowns, since an empty chair no longer matters.
  for (Chair& chair : match.Chairs) chair.AwaySince.reset();
  std::array<Sitter, 2> seats{match[PlayerId::One].Who, match[PlayerId::Two].Who};
  // Only queued here, because the lock is held. Whoever calls into this must run `Publish` after
  // letting go.
  finished_.push_back({.Match = match.Number,
                       .Ranked = match.Ranked,
                       .Seats = std::move(seats),
                       .Winner = winner,
                       .Ending = std::move(ending),
                       .Turns = match.Turn,
                       .StartedAt = match.Started() ? match.StartedAt : Clock::UtcNow(),
                       .EndedAt = Clock::UtcNow(),
                       .Record = match.Duel ? match.Duel->Record() : std::string()});
  // Wakes the bots of this match, whose threads then see that it is over and end.
  turns_.notify_all();
}

void GameServer::Host::Wedge(Match& match, std::string_view why) {
  log::Warning("The sandbox's game server stops match {}, whose duel failed: {}", match.Number,
               why);
  // Set even when the match had already finished, so that `Play` refuses it from now on. The
  // ending reported earlier stays as it was.
  match.Wedged = true;
  Conclude(match, std::nullopt, "Wedged");
}

void GameServer::Host::ShowLive(const Match& match) {
  // A finished duel must not be shown again, since the arena takes it off the list when it is
  // published. `Playing` runs no hook, so calling it under the lock is fine.
  if (!match.Started() || match.Finished) return;
  arena_.Playing({.Match = match.Number,
                  .Ranked = match.Ranked,
                  .Seats = {match[PlayerId::One].Who, match[PlayerId::Two].Who},
                  .Hp = match.Hp,
                  .Turn = match.Turn,
                  .Spectators = static_cast<int>(match.Watchers.size()),
                  .StartedAt = match.StartedAt});
}

// Called under the lock, which makes the flag and the keeper's test of it agree.
void GameServer::Host::Stir() {
  stirring_ = true;
  stirred_.notify_all();
}

void GameServer::Host::Publish() {
  std::vector<FinishedDuel> finished;
  {
    const std::lock_guard lock(lock_);
    // Swapping empties the queue in one step, so two threads that publish together cannot hand on
    // the same duel twice.
    finished.swap(finished_);
  }
  for (FinishedDuel& duel : finished) arena_.Finish(std::move(duel));
}

}  // namespace quennath::sandbox
