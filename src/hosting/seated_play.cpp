/*
 * Plays one seat of a duel on a worker thread while other threads steer it and collect what it
 * publishes. Both sides meet in a shared state guarded by one mutex, with a condition variable to
 * wake the worker. A remote seat first connects, takes its seat and waits for the opponent; a
 * hosted one starts with its duel in hand. The worker then waits for a chooser and loops: see who
 * is to act, publish a drawing, read the clock, settle the coin, make a move. A lost link leads
 * through a reconnect back into the interrupted step.
 */
#include "hosting/seated_play.h"

#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "core/clock.h"
#include "core/errors.h"
#include "core/log.h"
#include "core/process_state.h"
#include "hosting/handed_choices.h"
#include "hosting/seat_claim.h"
#include "hosting/seat_ended.h"
#include "session/runner/duel_runner.h"
#include "session/server/server_errors.h"
#include "session/server/server_link.h"
#include "wire/actions.h"

namespace quennath::hosting {

using session::Acting;
using session::IDuelSession;
using session::Recount;
using session::ServerLink;
using session::ServerRefusedException;
using session::ServerUnreachableException;
using wire::PlayerId;
using wire::ServerRule;

namespace {

constexpr std::string_view kThreadName = "Quennath seat";
/// The submissions of one concession.
constexpr int kConcessionTries = 20;

bool IsConcession(const session::OfferedAction& offered) {
  return offered.Action().Is<wire::DuelAction::Concede>();
}

}  // namespace

// State common to the seat's thread and its callers. The worker owns a reference of its own, so
// this outlives the SeatedPlay when the thread is slow to end. `handOff` guards the fields below
// it except `opponentDeadline`; sessions, links and choosers are disposed with the lock released.
struct SeatedPlay::Shared : std::enable_shared_from_this<Shared> {
  // Set before the thread starts and never changed.
  std::optional<session::ServerAddress> server;
  std::optional<std::string> ticket;
  SeatClaim claim;
  std::optional<std::int64_t> joining;
  std::chrono::milliseconds interval{};
  TicketSource tickets;
  bool hosted = false;
  /// Null when hosted.
  std::shared_ptr<KeptLink> kept;
  TossWatch toss;
  /// Requested when the seat leaves: ends a connect or a ticket request in progress.
  std::stop_source departing;

  mutable std::mutex handOff;
  std::condition_variable wake;
  std::shared_ptr<IDuelSession> duel;
  /// A link being opened that no session or kept link holds yet, so that leaving can close it.
  std::shared_ptr<ServerLink> opening;
  wire::CardCatalogue printed;
  // A slot for one drawing: Publish folds into it and Arrived empties it.
  std::optional<SeatedBoard> arrived;
  std::optional<wire::DuelClock> clocked;
  /// The seat thread's own: when the wait for the other seat gives up. Set by the first wait and
  /// kept across reconnects, so that a dropped link does not start the ten minutes again.
  std::optional<Seconds> opponentDeadline;
  // Written before `standing` turns to Stopped, so whoever sees Stopped can already read it.
  std::exception_ptr failure;
  bool reported = false;
  std::optional<std::int64_t> match;
  std::optional<PlayerId> seat;
  std::optional<wire::ServerResponse::Seating> seating;
  SeatStanding standing = SeatStanding::Connecting;
  std::shared_ptr<session::IDuelChoices> told;
  /// A chooser was handed over, even if leaving has taken it since.
  bool handed = false;
  bool leaving = false;
  bool conceding = false;
  /// Counts the wake-ups that carry no flag of their own (a coin call, a lost link).
  std::uint64_t rings = 0;
  /// The thread has ended and let go of everything.
  bool ended = false;

  // Any thread.

  void Ring() {
    {
      // The count changes under the lock, so a waiter cannot miss it between testing its condition
      // and falling asleep.
      const std::lock_guard lock(handOff);
      ++rings;
    }
    wake.notify_all();
  }

  bool Ticketed() const { return ticket.has_value(); }

  // An account can sit again by name, but a ticketed seat needs a source of fresh tickets. Without
  // one, a lost link is a failure of the seat.
  bool Retakeable() const {
    return claim.Account.has_value() || (Ticketed() && tickets != nullptr);
  }

  /// Everything of leaving but the wait for the thread.
  void Depart() {
    std::shared_ptr<session::IDuelChoices> chooser;
    {
      const std::lock_guard lock(handOff);
      // The flag is set before the stop is requested below. In the other order, a connect ended by
      // the stop could reach Sitting while `leaving` was still false and be recorded as a failure.
      leaving = true;
      chooser = std::exchange(told, nullptr);
    }
    wake.notify_all();
    departing.request_stop();
    if (chooser) {
      if (auto* person = dynamic_cast<HandedChoices*>(chooser.get())) {
        person->Dispose();
      } else if (auto* disposable = dynamic_cast<DisposableChoices*>(chooser.get())) {
        disposable->Dispose();
      }
    }
    // A remote session is closed at once, from whichever thread is leaving. A hosted duel is left
    // alone until its own thread is done with it, and Sitting closes it then.
    if (!hosted) Close();
  }

  /// Takes the session out and ends it, with the kept link and any link being opened.
  void Close() {
    std::shared_ptr<IDuelSession> session;
    std::shared_ptr<ServerLink> unheld;
    {
      const std::lock_guard lock(handOff);
      // Depart and the end of Sitting can both come here, on different threads. Exchanging under
      // the lock gives the session and the unheld link to just one of them; the kept link is
      // disposed by both.
      session = std::exchange(duel, nullptr);
      unheld = std::exchange(opening, nullptr);
    }
    if (kept) kept->Dispose();
    if (unheld) unheld->Dispose();
    if (session) session->Dispose();
  }

  /// The kept link's report of a lost link, on the pulse's thread.
  void Down() {
    std::shared_ptr<HandedChoices> person;
    {
      const std::lock_guard lock(handOff);
      // The chooser is copied and stays in `told`: only its current ask is interrupted, and the
      // same chooser plays on after the reconnect.
      person = std::dynamic_pointer_cast<HandedChoices>(told);
      ++rings;
    }
    wake.notify_all();
    if (person) person->Interrupt();
  }

  // The seat's thread.

  void Sitting() {
    try {
      if (Sat()) {
        if (auto chooser = ToldToPlay()) {
          Stand(SeatStanding::Playing);
          Follow(chooser);
        }
      }
    } catch (...) {
      const std::lock_guard lock(handOff);
      // Errors that surface while leaving are taken as a result of the closing and dropped.
      if (!leaving) failure = std::current_exception();
    }
    // `ended` is set only after Close, because Dispose waits for it: when that wait succeeds, the
    // session and the links have been let go of.
    Stand(SeatStanding::Stopped);
    Close();
    {
      const std::lock_guard lock(handOff);
      ended = true;
    }
    wake.notify_all();
  }

  /// Remote: open, wait for the opponent and learn who sits. False ends the thread quietly.
  bool Sat() {
    if (hosted) return true;
    if (!Open()) return false;
    // The first Open stands outside OverTheLink, so a server that cannot be reached at the start
    // ends the seat with a failure. Only from here on is a drop met with a reconnect.
    if (!OverTheLink([this] { return WaitForTheOtherSeat(); })) return false;
    if (!OverTheLink([this] { return LearnWhoIsSitting(); })) return false;
    const std::lock_guard lock(handOff);
    if (leaving) return false;
    standing = SeatStanding::BothSeated;
    return true;
  }

  void Stand(SeatStanding now) {
    const std::lock_guard lock(handOff);
    standing = now;
  }

  /// Keeps `link` where leaving can close it; false, with the link closed, when leaving already.
  bool Opening(const std::shared_ptr<ServerLink>& link) {
    {
      // Testing `leaving` and storing the link happen under one lock. Otherwise Close could run
      // between the two, find nothing to dispose, and leave this link open.
      const std::lock_guard lock(handOff);
      if (!leaving) {
        opening = link;
        return true;
      }
    }
    link->Dispose();
    return false;
  }

  bool Open() {
    const auto link = ServerLink::Connect(*server, departing.get_token());
    if (!Opening(link)) return false;
    wire::CardCatalogue catalogue;
    SeatClaim::Taken taken;
    try {
      catalogue = link->Catalogue();
      taken = claim.Take(link, ticket, joining);
    } catch (...) {
      // `opening` still points at this link, so Close disposes it a second time when the thread
      // ends.
      link->Dispose();
      throw;
    }
    {
      // The link passes from `opening` to the session in `duel` in one locked step, so that Close
      // finds it in one or the other. If leaving came first, Close has already run and will not
      // see this session, so it is disposed here, after unlocking.
      std::unique_lock lock(handOff);
      opening = nullptr;
      printed = std::move(catalogue);
      match = taken.Channel->Match();
      seat = taken.Channel->Seat();
      if (leaving) {
        lock.unlock();
        taken.Session->Dispose();
        return false;
      }
      duel = taken.Session;
      standing = SeatStanding::WaitingForTheOtherPlayer;
    }
    kept->Hold(link);
    return true;
  }

  // Runs the step again from its beginning after each reconnect, so a step must bear repeating and
  // must fetch the session or link afresh instead of keeping the one that dropped.
  template <class Step>
  bool OverTheLink(const Step& step) {
    for (;;) {
      try {
        return step();
      } catch (...) {
        if (!Dropped(std::current_exception())) throw;
      }
      if (!Reconnected()) return false;
    }
  }

  /// The current session, or none once leaving.
  std::shared_ptr<IDuelSession> Playing() {
    const std::lock_guard lock(handOff);
    return leaving ? nullptr : duel;
  }

  bool WaitForTheOtherSeat() {
    if (!opponentDeadline) opponentDeadline = Clock::Now() + WaitingForAnOpponent;
    const Seconds deadline = *opponentDeadline;
    while (const auto session = Playing()) {
      try {
        // Asked only to learn whether the match has begun: the answer is thrown away, and a
        // MatchNotStarted refusal means the other seat is still empty.
        session->ToAct();
        return true;
      } catch (const ServerRefusedException& refused) {
        if (refused.Rule() != ServerRule::MatchNotStarted) throw;
        // The deadline is tested only after a refusal. With a deadline at 600 s and an interval of
        // 1 s, a refusal at 599.5 s waits once more, and a match found started at 600.5 s still
        // counts.
        if (Clock::Now() >= deadline) {
          std::optional<std::int64_t> at;
          {
            const std::lock_guard lock(handOff);
            at = match;
          }
          throw TimeoutError(
              fmt::format("nobody took the other seat of match {} within {} minutes, so "
                          "there is no duel to play",
                          SeatClaim::Said(at), WaitingForAnOpponent.count()),
              std::current_exception());
        }
      }
      // A concession made this early stays pending until Follow takes it. If it could end this
      // wait, the loop would spin, since nothing here clears the flag.
      if (!Waited(false)) return false;
    }
    return false;
  }

  bool LearnWhoIsSitting() {
    const auto link = kept->Link();
    if (!link) return true;
    // Who sits is a nicety: a refusal leaves `seating` empty and the seat goes on. A dropped link
    // is not caught here and goes to OverTheLink.
    try {
      auto answer = link->Seats();
      const std::lock_guard lock(handOff);
      seating = std::move(answer);
    } catch (const ServerRefusedException&) {
      // Who sits stays unknown.
    }
    return true;
  }

  std::shared_ptr<session::IDuelChoices> ToldToPlay() {
    for (;;) {
      {
        std::unique_lock lock(handOff);
        // There is no time limit; Play, Depart and Down do the waking. `leaving` is looked at
        // first, and a chooser counts before a failing link, in which case Follow meets the drop
        // and reconnects.
        wake.wait(lock, [&] { return leaving || told || (kept && kept->Failing()); });
        if (leaving) return nullptr;
        if (told) return told;
      }
      if (hosted || (Ticketed() && !tickets)) {
        throw ServerUnreachableException(
            "the connection to the server failed while this seat waited to be told to play, and "
            "there is nothing to ask for another ticket with");
      }
      if (!Reconnected()) return nullptr;
    }
  }

  /// Waits one interval, or less when woken. False when leaving. `conceding` cuts it short only
  /// while following, where a concession is taken up.
  bool Waited(bool following = true) {
    std::unique_lock lock(handOff);
    if (leaving) return false;
    if (following && conceding) return true;
    // Only rings after this point end the wait: with the count at 4 here, a coin call that makes
    // it 5 does. An earlier ring goes unnoticed, which costs one interval at most.
    const std::uint64_t heard = rings;
    Clock::WaitFor(wake, lock, interval,
                   [&] { return leaving || rings != heard || (following && conceding); });
    return !leaving;
  }

  bool Conceding() {
    const std::lock_guard lock(handOff);
    // Reads and clears the request in one step, so one request is taken up once.
    return std::exchange(conceding, false);
  }

  static void Conceded(IDuelSession& session, PlayerId seat) {
    for (int tries = 0; tries < kConcessionTries; ++tries) {
      // The offer is read anew on each try, because a refused submission may have been made from
      // an offer the duel has moved past. It stops when no concession is offered, when one is not
      // refused, or after the last try, without reporting which.
      const auto offer = session.Actions(seat);
      std::optional<session::OfferedAction> concession;
      for (const auto& offered : offer->Actions())
        if (IsConcession(offered)) concession = offered;
      if (!concession) return;
      const session::Submitted answer = session.Submit(concession->Choose());
      if (!answer.Is<session::Submitted::Refused>()) return;
    }
  }

  void ReadTheClock(IDuelSession& session) {
    try {
      // The request is made without the lock, so callers are not held up by it. A refusal keeps
      // the reading already there, while a lost link passes through to Follow.
      auto reading = session.Clock();
      const std::lock_guard lock(handOff);
      clocked = std::move(reading);
    } catch (const ServerRefusedException&) {
      // No reading this time.
    }
  }

  /// Publishes a drawing. One that the scene has not picked up is folded into it, so that the
  /// events of both are handed over.
  void Publish(SeatedBoard board) {
    const std::lock_guard lock(handOff);
    arrived =
        arrived ? SeatedBoard::Folded(std::move(*arrived), std::move(board)) : std::move(board);
  }

  /// `heard` is the revision up to which events have been collected.
  void Draw(IDuelSession& session, PlayerId at, const Acting& acting, bool idle, int& drawn,
            int& heard) {
    session::SeatBoard board = session::DuelRunner::BoardAsOf(session, at, acting);
    const bool first = drawn == NothingShownYet;
    std::optional<wire::List<wire::EventView>> events;
    std::optional<wire::List<wire::EventView>> earlier;
    // The cursor moves only once the drawing is published: a drop before that hears the same
    // events again on the next drawing, rather than losing them.
    int reached = heard;
    const auto listen = [&](int from) {
      // An answer other than Since gives no events and leaves the cursor where it was.
      const Recount recount = session.EventsSince(from, at);
      wire::List<wire::EventView> got;
      if (const auto* since = recount.As<Recount::Since>()) {
        reached = since->Revision;
        got = since->Events;
      }
      return got;
    };
    if (first) {
      earlier = listen(0);
    } else {
      // Events are asked for from `heard`, not `drawn`, because the log can be ahead of the board.
      // If the board was read at revision 5 and the log then reached 6, the next drawing has Since
      // 5 but asks from 6, so event 6 is not told twice.
      events = listen(heard);
    }
    std::shared_ptr<const session::ActionOffer> offer;
    if (idle) {
      auto own = session.Actions(at);
      const auto actions = own->Actions();
      // One action other than a concession keeps the offer back. An offer with no actions passes.
      if (std::all_of(actions.begin(), actions.end(), IsConcession)) offer = std::move(own);
    }
    // `drawn` still holds the previous revision here and becomes this drawing's Since; it is moved
    // on only after publishing.
    Publish(SeatedBoard(board.Revision, std::move(board.View), std::move(board.Reveal),
                        std::move(events), std::move(offer), std::move(earlier),
                        first ? std::nullopt : std::optional<int>(drawn)));
    heard = reached;
    drawn = board.Revision;
  }

  void Follow(const std::shared_ptr<session::IDuelChoices>& chooser) {
    PlayerId at{};
    {
      const std::lock_guard lock(handOff);
      // Open or Host records the seat before a chooser is waited for, so this guards the order of
      // the steps.
      if (!seat) throw InvalidOperationError("this seat is playing a duel it was never seated in");
      at = *seat;
    }
    // Any chooser but HandedChoices counts as a program, which has the coin called for it below.
    const bool automatic = dynamic_cast<HandedChoices*>(chooser.get()) == nullptr;
    std::optional<Seconds> clockRead;
    int drawn = NothingShownYet;
    int heard = 0;
    bool idleShown = false;
    bool acted = false;
    while (const auto session = Playing()) {
      try {
        if (Conceding()) {
          try {
            Conceded(*session, at);
          } catch (const ServerUnreachableException&) {
            // The request was cleared when it was taken, so it is put back before the drop is
            // handled. The next round, on the new session, then concedes again.
            Concede();
            throw;
          }
          acted = true;
        }
        const Acting acting = session->ToAct();
        const bool ongoing = session::IsOngoing(acting);
        const bool idle = ongoing && acting.ToAct != at;
        // Draws on a new revision, after this seat acted, or when the turn passes to or from it.
        // At revision 12, already drawn, with nothing done and the same side to act, the round
        // draws nothing.
        const bool drew = acting.Revision != drawn || acted || idle != idleShown;
        if (drew) {
          Draw(*session, at, acting, idle, drawn, heard);
          idleShown = idle;
        }
        const Seconds now = Clock::Now();
        if (drew || !clockRead || now - *clockRead >= ClockEvery) {
          ReadTheClock(*session);
          clockRead = now;
        }
        // Checked after drawing, so that the final board and clock are published before the thread
        // stops.
        if (!ongoing) return;
        if (!hosted && toss.Holding()) {
          if (const auto link = kept->Link()) {
            toss.Ask(*link);
            // A program's coin is called as heads when the call is its own. Asking again straight
            // away deals with the call in this round, where a person's CallCoin rings for the
            // next.
            if (automatic && toss.Holding() && toss.Caller() == at) {
              toss.Call(wire::CoinFace::Heads);
              toss.Ask(*link);
            }
          }
          // While the toss still holds, a person is not asked for a move even if the duel waits on
          // them. CallCoin's ring cuts this wait short.
          if (!automatic && session::WaitsOn(acting, at) && toss.Holding()) {
            if (!Waited()) return;
            acted = false;
            continue;
          }
        }
        // A hosted duel asks the one chooser for whichever side is to act, so it answers for both.
        // A remote seat moves only for itself.
        const PlayerId mover = hosted ? acting.ToAct.value_or(at) : at;
        // A move that was made leads straight into the next round, which draws it. Only when there
        // was nothing to do does the loop wait an interval.
        if (session::DuelRunner::Advance(*session, *chooser, {}, mover, acting)) {
          acted = true;
          continue;
        }
        if (!Waited()) return;
        acted = false;
      } catch (...) {
        // `drawn`, `heard` and `acted` live outside the loop and survive the reconnect, so the new
        // session carries on from the last published drawing and does not start the log again.
        if (!Dropped(std::current_exception())) throw;
        if (!Reconnected()) return;
      }
    }
  }

  void Concede() {
    {
      const std::lock_guard lock(handOff);
      conceding = true;
    }
    wake.notify_all();
  }

  bool Dropped(const std::exception_ptr& what) {
    // Only an unreachable server on a seat that can be retaken counts as a drop. While leaving
    // nothing does, so the error travels up to Sitting, which discards it.
    if (hosted || !Retakeable()) return false;
    try {
      std::rethrow_exception(what);
    } catch (const ServerUnreachableException&) {
      const std::lock_guard lock(handOff);
      return !leaving;
    } catch (...) {
      return false;
    }
  }

  bool Reconnected() {
    std::shared_ptr<IDuelSession> old;
    {
      const std::lock_guard lock(handOff);
      // The old session is taken out and disposed before the first attempt, since a server that
      // still has the account seated refuses to seat it again.
      old = std::exchange(duel, nullptr);
    }
    if (old) old->Dispose();
    return kept->Reconnect([this] { return Retake(); });
  }

  // One attempt for the kept link. False asks for another later, an exception ends the seat, and
  // true ends the attempts, also when the seat is leaving: the callers then notice `leaving`
  // themselves.
  bool Retake() {
    session::ServerAddress where = *server;
    std::optional<std::string> held;
    if (Ticketed()) {
      std::optional<SeatTicket> fresh;
      try {
        fresh = tickets(departing.get_token());
      } catch (...) {
        // Any failure to get a ticket counts as passing and is logged, unless the request was
        // stopped by leaving. An answer without a ticket is different: it means the seat is gone
        // and ends it.
        if (!departing.stop_requested()) {
          log::Warning("no fresh ticket for a dropped seat this time: {}",
                       MessageOf(std::current_exception()));
        }
        return false;
      }
      if (!fresh) throw SeatEndedException(SeatEnd::DuelEndedWhileAway);
      // A fresh ticket names its own server, which need not be the one the seat first connected
      // to.
      const auto parsed = session::ServerAddress::Parse(fresh->Server);
      if (!parsed) {
        throw InvalidOperationError(fmt::format(
            "the web server named `{}` as the game server holding this seat, and that is not a "
            "host and a port",
            fresh->Server));
      }
      where = *parsed;
      held = fresh->Ticket;
    }
    std::shared_ptr<ServerLink> link;
    try {
      link = ServerLink::Connect(where, departing.get_token());
    } catch (const ServerUnreachableException&) {
      return false;
    }
    if (!Opening(link)) return true;
    std::optional<std::int64_t> recordedMatch;
    std::optional<PlayerId> recordedSeat;
    {
      const std::lock_guard lock(handOff);
      recordedMatch = match;
      recordedSeat = seat;
    }
    const std::optional<SeatClaim::Taken> taken =
        claim.Retake(link, held, recordedMatch, recordedSeat);
    // The claim has already closed the link. `opening` keeps pointing at it until the next attempt
    // stores another.
    if (!taken) return false;
    {
      std::unique_lock lock(handOff);
      opening = nullptr;
      if (leaving) {
        lock.unlock();
        taken->Session->Dispose();
        return true;
      }
      duel = taken->Session;
    }
    return kept->Hold(link);
  }
};

SeatedPlay::SeatedPlay(std::shared_ptr<Shared> shared) : shared_(std::move(shared)) {
  if (!shared_->hosted) {
    // The kept link is owned by the shared state, so its callback holds only a weak reference; a
    // strong one would keep both alive for good. It is made before the worker starts, because
    // `kept` is read without the lock.
    std::weak_ptr<Shared> weak = shared_;
    shared_->kept = KeptLink::Make([weak] {
      if (const auto alive = weak.lock()) alive->Down();
    });
  }
  // The thread holds the shared state for as long as it runs, and the process joins it at the
  // latest when it ends; an ending process makes the seat leave.
  ProcessState::StartWorker(std::string(kThreadName), [shared = shared_](std::stop_token stop) {
    // If the stop was requested before this line, the callback runs right here, and Sitting starts
    // with `leaving` already set.
    const std::stop_callback ending(stop, [&shared] { shared->Depart(); });
    shared->Sitting();
  });
}

namespace {

void RequireGiven(bool given, std::string_view parameter) {
  if (!given) throw ArgumentError(parameter, fmt::format("the {} is missing", parameter));
}

}  // namespace

std::unique_ptr<SeatedPlay> SeatedPlay::Sit(
    std::optional<session::ServerAddress> server, std::string account,
    std::optional<wire::DecklistDocument> decklist, std::optional<std::string> fingerprint,
    std::optional<std::string> sleeve, std::optional<std::string> playmat,
    std::optional<std::string> arena, std::optional<std::int64_t> joining,
    std::chrono::milliseconds interval) {
  RequireGiven(server.has_value(), "server");
  RequireGiven(decklist.has_value(), "decklist");
  auto shared = std::make_shared<Shared>();
  shared->server = std::move(server);
  shared->claim = {.Account = std::move(account),
                   .Decklist = std::move(*decklist),
                   .Fingerprint = std::move(fingerprint),
                   .Sleeve = std::move(sleeve),
                   .Playmat = std::move(playmat),
                   .Arena = std::move(arena)};
  shared->joining = joining;
  shared->interval = interval;
  return std::unique_ptr<SeatedPlay>(new SeatedPlay(std::move(shared)));
}

std::unique_ptr<SeatedPlay> SeatedPlay::Redeem(
    std::optional<session::ServerAddress> server, std::string ticket,
    std::optional<wire::DecklistDocument> decklist, std::optional<std::string> fingerprint,
    std::optional<std::string> sleeve, std::chrono::milliseconds interval, TicketSource tickets) {
  RequireGiven(server.has_value(), "server");
  RequireGiven(decklist.has_value(), "decklist");
  if (ticket.empty()) {
    throw ArgumentError("ticket",
                        "a ticketed seat is taken with a ticket, and this one is empty. A program "
                        "gets one by asking the web server, never by minting one");
  }
  auto shared = std::make_shared<Shared>();
  shared->server = std::move(server);
  shared->ticket = std::move(ticket);
  // Account stays empty, so `tickets` is the only way back after a drop.
  shared->claim = {.Decklist = std::move(*decklist),
                   .Fingerprint = std::move(fingerprint),
                   .Sleeve = std::move(sleeve)};
  shared->interval = interval;
  shared->tickets = std::move(tickets);
  return std::unique_ptr<SeatedPlay>(new SeatedPlay(std::move(shared)));
}

std::unique_ptr<SeatedPlay> SeatedPlay::Host(std::shared_ptr<session::IDuelSession> duel,
                                             std::optional<wire::CardCatalogue> printed,
                                             wire::PlayerId person,
                                             std::chrono::milliseconds interval) {
  RequireGiven(duel != nullptr, "duel");
  RequireGiven(printed.has_value(), "printed");
  auto shared = std::make_shared<Shared>();
  // Without a server there is no kept link and no match number, and the seat counts as filled from
  // the start, so the worker goes straight to waiting for a chooser.
  shared->hosted = true;
  shared->duel = std::move(duel);
  shared->printed = std::move(*printed);
  shared->seat = person;
  shared->standing = SeatStanding::BothSeated;
  shared->interval = interval;
  return std::unique_ptr<SeatedPlay>(new SeatedPlay(std::move(shared)));
}

SeatedPlay::~SeatedPlay() { Dispose(); }

void SeatedPlay::Play(std::shared_ptr<session::IDuelChoices> choices) {
  if (!choices) throw ArgumentError("choices", "the choices are missing");
  {
    const std::lock_guard lock(shared_->handOff);
    // `handed` is tested and not `told`, because leaving empties `told`: a second call is an error
    // even then.
    if (shared_->handed) {
      throw InvalidOperationError(
          "this seat has already been told to play, so a second chooser would be a second program "
          "playing one side of one duel");
    }
    shared_->handed = true;
    if (!shared_->leaving) shared_->told = std::move(choices);
  }
  shared_->wake.notify_all();
}

void SeatedPlay::Concede() { shared_->Concede(); }

void SeatedPlay::CallCoin(wire::CoinFace face) {
  // The call is recorded before the ring, so the woken thread finds it.
  shared_->toss.Call(face);
  shared_->Ring();
}

void SeatedPlay::Retry() {
  if (shared_->kept) shared_->kept->Retry();
}

void SeatedPlay::Dispose() {
  shared_->Depart();
  std::unique_lock lock(shared_->handOff);
  // On a timeout this only logs and returns. The worker keeps the shared state alive and finishes
  // alone; a later call returns at once if it has ended by then.
  if (!Clock::WaitFor(shared_->wake, lock, DepartingMilliseconds,
                      [this] { return shared_->ended; })) {
    log::Warning("the seat's thread did not end within {} ms of leaving; it ends on its own",
                 DepartingMilliseconds.count());
  }
}

SeatStanding SeatedPlay::Standing() const {
  const std::lock_guard lock(shared_->handOff);
  return shared_->standing;
}

std::exception_ptr SeatedPlay::Failure() const {
  const std::lock_guard lock(shared_->handOff);
  return shared_->failure;
}

std::optional<wire::PlayerId> SeatedPlay::Seat() const {
  const std::lock_guard lock(shared_->handOff);
  return shared_->seat;
}

std::optional<std::int64_t> SeatedPlay::Match() const {
  const std::lock_guard lock(shared_->handOff);
  return shared_->match;
}

std::optional<wire::ServerResponse::Seating> SeatedPlay::Seating() const {
  const std::lock_guard lock(shared_->handOff);
  return shared_->seating;
}

// Hands out a copy. For a remote seat the catalogue is empty until the seat has been taken.
wire::CardCatalogue SeatedPlay::Printed() const {
  const std::lock_guard lock(shared_->handOff);
  return shared_->printed;
}

bool SeatedPlay::Hosted() const { return shared_->hosted; }

LinkHealth SeatedPlay::Health() const {
  return shared_->kept ? shared_->kept->Health() : LinkHealth::Healthy;
}

int SeatedPlay::Exchanges() const { return shared_->kept ? shared_->kept->Exchanges() : 0; }

std::optional<std::int64_t> SeatedPlay::OpponentAwayMillis() const {
  if (!shared_->kept) return std::nullopt;
  const auto seating = shared_->kept->Seating();
  const auto seat = Seat();
  if (!seating || !seat) return std::nullopt;
  // Reports the other side's allowance: a seat that is One reads TwoReconnectMillis, so 30000
  // there comes back as 30000.
  return *seat == PlayerId::One ? seating->TwoReconnectMillis : seating->OneReconnectMillis;
}

std::optional<SeatedBoard> SeatedPlay::Arrived() {
  const std::lock_guard lock(shared_->handOff);
  // Taking empties the slot, so each drawing is handed out once and the next Publish starts afresh
  // without folding.
  return std::exchange(shared_->arrived, std::nullopt);
}

std::optional<wire::DuelClock> SeatedPlay::Clocked() {
  const std::lock_guard lock(shared_->handOff);
  return std::exchange(shared_->clocked, std::nullopt);
}

std::exception_ptr SeatedPlay::Stopped() {
  const std::lock_guard lock(shared_->handOff);
  // Gives the failure to the first caller after it happened and null from then on, while Failure
  // keeps returning it.
  if (!shared_->failure || shared_->reported) return nullptr;
  shared_->reported = true;
  return shared_->failure;
}

std::optional<wire::CoinToss> SeatedPlay::Tossed(double& at) { return shared_->toss.Taken(at); }

}  // namespace quennath::hosting
