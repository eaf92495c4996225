/*
 * Runs one duel as a service that takes a JSON request and returns a JSON response. Respond
 * settles the clock, then the text is decoded and checked, dispatched by the kind of call, and
 * answered from the game, the clocks or the list of past events. The public methods that touch the
 * state take the lock, while the methods of State take none and rely on their caller holding it.
 * Accepted moves and forfeits both end in Commit, which raises the revision, files the events
 * under it and adds a step to the record. Time must be charged before the game changes hands.
 */
#include "rules/duel/duel.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <exception>
#include <optional>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "core/clock.h"
#include "core/errors.h"
#include "core/json.h"
#include "core/json_writer.h"
#include "rules/cards/card_set.h"
#include "rules/duel/record.h"
#include "wire/protocol_json.h"
#include "wire/session_messages.h"

namespace quennath::rules {
namespace {

using std::chrono::milliseconds;
using wire::PlayerId;
using wire::ProtocolRule;
using wire::SessionCall;
using wire::SessionResponse;

/// A happening, with the revision that it brought about.
struct Heard {
  // All happenings of one commit share the same number, so several neighbours in the list may be
  // equal, but the number never falls from one entry to the next.
  int Revision = 0;
  Happening What;
};

// A missing field means the default bank, but a field that is present and unusable is an error and
// not a reason to fall back: 90000 gives each seat 90 seconds, and 0 throws.
milliseconds BankOf(const json::Value& opening) {
  const json::Value* bank = opening.Find("clockMillis");
  if (!bank) return kClockBank;
  const auto millis = bank->Int64();
  if (!millis || *millis < 1) {
    throw ArgumentError("document", "`clockMillis` is a whole number of milliseconds, at least 1");
  }
  return milliseconds{*millis};
}

// Order is kept at both levels, and an empty answer stays as an empty list, so the later answers
// do not shift to another position.
std::vector<std::vector<int>> AnswersOf(const wire::List<wire::List<int>>& answers) {
  std::vector<std::vector<int>> lists;
  for (const wire::List<int>& answer : answers) lists.push_back(answer.ToVector());
  return lists;
}

/// The seat that a call names, if it names one.
std::optional<PlayerId> SeatNamedBy(const SessionCall& call) {
  // The default covers calls that carry no seat, such as ToAct or Clock. A new call that does
  // carry one needs its own case here, or its seat number will reach the game without the check
  // that Answer makes.
  switch (call.Kind()) {
    case SessionCall::Tag::View: return call.Get<SessionCall::View>().Player;
    case SessionCall::Tag::Revealed: return call.Get<SessionCall::Revealed>().Player;
    case SessionCall::Tag::Spectate: return call.Get<SessionCall::Spectate>().Player;
    case SessionCall::Tag::Actions: return call.Get<SessionCall::Actions>().Player;
    case SessionCall::Tag::EventsSince: return call.Get<SessionCall::EventsSince>().Player;
    case SessionCall::Tag::Submit: return call.Get<SessionCall::Submit>().Request.Player;
    default: return std::nullopt;
  }
}

}  // namespace

// The reading is cut down to whole milliseconds. The duel uses only differences between readings,
// so the point from which the clock counts does not matter.
TimeSource SteadyTime() {
  return [] { return std::chrono::duration_cast<milliseconds>(Clock::Now()); };
}

// Everything that changes during a duel lives here and is guarded by the lock of the owning Duel.
// A new method must therefore be called with that lock held, and must not call back into the
// public methods, which would lock again.
struct Duel::State {
  DuelRecord Record;
  Game Played;
  // Starts at 1 because the opening itself counts as the first revision. Asking for events since 0
  // thus includes the opening ones, and asking since 1 leaves them out.
  int Revision = 1;
  // Entries are added at the end and stay in order of revision, which the binary search in Recount
  // depends on.
  std::vector<Heard> Told;

  TimeSource Now;
  // When set, Running names no seat, so nothing is charged and nobody can lose on time.
  bool Untimed = false;
  // Indexed by seat. For the running seat the figure is as old as Since, so read it through
  // LeftOf, which takes off the time that has passed.
  std::array<milliseconds, 2> Left{};
  /// When the seat to act began to run, or was last charged.
  milliseconds Since{};

  SessionResponse Answer(std::string_view text);
  SessionResponse Answer(const wire::SessionRequest& request);
  SessionResponse Submit(const wire::ProtocolRequest& request);
  /// The events after revision `since`, as `seat` heard them or, with none, the spectators.
  SessionResponse Recount(int since, std::optional<PlayerId> seat) const;

  // The seat whose time is passing now, or none if the duel is untimed or nobody is to act.
  std::optional<PlayerId> Running() const;
  milliseconds LeftOf(PlayerId seat, milliseconds now) const;
  wire::DuelClock ClockAt(milliseconds now) const;
  /// Takes the running seat's time off its clock.
  void Charge(milliseconds now);
  /// Decides the duel against a seat whose time has run out.
  void Settle();
  void Lose(PlayerId seat, rules::Forfeit reason);
  void Commit(Journal told, RecordedStep step);

  // For requests that were understood but cannot be taken as they stand. The answer carries the
  // current revision, so a caller who fell behind learns where the duel is.
  SessionResponse Refused(ProtocolRule rule, std::string detail) const {
    return SessionResponse::Refused{
        .Revision = Revision, .Rule = rule, .Detail = std::move(detail)};
  }
  // For text that does not decode, a request with no call or an unknown seat, and failures caught
  // while answering.
  SessionResponse Unreadable(std::string detail) const {
    return SessionResponse::Unreadable{.Revision = Revision, .Detail = std::move(detail)};
  }
};

// Errors in the document or the time source are thrown to the caller here, unlike in Respond,
// which turns them into an answer, since there is no duel yet that could reply.
std::shared_ptr<Duel> Duel::Open(std::string_view openingDocument, TimeSource now) {
  if (!now) throw ArgumentError("now", "a duel reads its clocks from somewhere");
  const Opening opening = Opening::Read(openingDocument);
  // The document is parsed a second time as plain JSON, because the clock bank is read from it
  // here and its compact form is kept in the record.
  const json::Document document = json::Document::Parse(openingDocument);
  const milliseconds bank = BankOf(document.Root());

  Journal told;
  Game played = Game::Open(opening, &told);
  // Read after the game is set up, so that the setup costs no seat any time, and before the time
  // source is moved into the state below, after which it must not be called through this name.
  const milliseconds started = now();
  auto state = std::make_unique<State>(State{
      .Record = {.CardSet = std::string(kCardSetName),
                 .Fingerprint = Fingerprint(),
                 .Rules = kRulesRevision,
                 .Opening = json::Compact(document.Root())},
      .Played = std::move(played),
      .Now = std::move(now),
      .Untimed = opening.Untimed,
      .Left = {bank, bank},
      .Since = started,
  });
  // These carry 1 to match the initial value of Revision. They bypass Commit, so the opening adds
  // no step to the record; it is stored there as the Opening document.
  for (Happening& happening : told) state->Told.push_back({1, std::move(happening)});
  return std::shared_ptr<Duel>(new Duel(std::move(state)));
}

Duel::Duel(std::unique_ptr<State> state) : state_(std::move(state)) {}

// Defined here because destroying the unique_ptr needs the full definition of State, which this
// source file provides.
Duel::~Duel() = default;

// The lock is held from settling the clock to encoding the answer, so requests are handled one at
// a time and a response describes a single moment of the duel.
std::string Duel::Respond(std::string_view request) {
  const std::lock_guard lock(lock_);
  try {
    // Comes first so that a seat out of time has lost before its request is looked at. If the duel
    // stands at revision 7 and the time is up, this commits revision 8, and a move sent for 7 is
    // then refused as stale.
    state_->Settle();
    return wire::ProtocolJson::Encode(state_->Answer(request));
  } catch (...) {
    // Whatever is thrown while settling or answering becomes a response with the message inside,
    // so the other side still gets a reply that it can decode.
    return wire::ProtocolJson::Encode(state_->Unreadable(
        fmt::format("the duel failed while answering: {}", MessageOf(std::current_exception()))));
  }
}

// Position and revision are taken under one lock and so belong together. The clock is not settled
// first, so a seat whose time has just run out is still in play here until the next Respond.
Duel::Moment Duel::Now() const {
  const std::lock_guard lock(lock_);
  return {.Position = state_->Played, .Revision = state_->Revision};
}

void Duel::Forfeit(PlayerId seat, rules::Forfeit reason) {
  wire::SeatIndex(seat);
  const std::lock_guard lock(lock_);
  // Charged while the game is still as it was, because Charge asks the game who is to act. Once
  // the duel is lost the answer may differ, and the last stretch of time would go uncounted.
  state_->Charge(state_->Now());
  state_->Lose(seat, reason);
}

std::string Duel::Record() const {
  const std::lock_guard lock(lock_);
  return state_->Record.Write();
}

// Checks run from the outside in: the text must decode, name a call and name a known seat, and
// only then is the version compared. A wrong version is a refusal with a rule, while the earlier
// failures are unreadable.
SessionResponse Duel::State::Answer(std::string_view text) {
  wire::SessionRequest request;
  try {
    request = wire::ProtocolJson::Decode<wire::SessionRequest>(text);
  } catch (const Error& failure) {
    // The underlying cause is preferred to the error that wraps it, as it tells more about what
    // was wrong in the text; without one, the caught error speaks for itself.
    const std::exception_ptr why = failure.Cause() ? failure.Cause() : std::current_exception();
    return Unreadable(fmt::format("the request is not a SessionRequest: {}", MessageOf(why)));
  }
  if (!request.Call) return Unreadable("the request names no call");
  // A decoded number need not be one of the declared seats. It is stopped here because the seat is
  // later used as an index, for instance into the events kept per seat.
  if (const auto seat = SeatNamedBy(request.Call); seat && !wire::IsDeclared(*seat))
    return Unreadable(fmt::format("there is no seat numbered {}", static_cast<int>(*seat)));
  if (request.Version != wire::ProtocolJson::Version) {
    return Refused(ProtocolRule::VersionMismatch,
                   fmt::format("the request is of version {}, and this duel speaks version {}",
                               request.Version, wire::ProtocolJson::Version));
  }
  return Answer(request);
}

// Submit is the one call in this switch that can change the duel; the others read it and report
// the revision that they read.
SessionResponse Duel::State::Answer(const wire::SessionRequest& request) {
  const SessionCall& call = request.Call;
  switch (call.Kind()) {
    case SessionCall::Tag::ToAct:
      return SessionResponse::Acting{
          .Revision = Revision, .ToAct = Played.ToAct(), .Result = Played.Result()};
    case SessionCall::Tag::Clock:
      // The time is read anew and may be a little later than the reading in Settle. A seat can
      // therefore be shown with 0 left while the duel is still open; the next request decides it.
      return SessionResponse::Clocked{.Revision = Revision, .Clock = ClockAt(Now())};
    case SessionCall::Tag::View:
      return SessionResponse::Viewed{.Revision = Revision,
                                     .View = Played.View(call.Get<SessionCall::View>().Player)};
    case SessionCall::Tag::Revealed:
      return SessionResponse::Shown{
          .Revision = Revision,
          .Reveal = Played.Revealed(call.Get<SessionCall::Revealed>().Player)};
    case SessionCall::Tag::Spectate:
      return SessionResponse::Spectated{
          .Revision = Revision, .View = Played.Spectate(call.Get<SessionCall::Spectate>().Player)};
    case SessionCall::Tag::Actions:
      return SessionResponse::Offered{
          .Revision = Revision, .Actions = Played.Actions(call.Get<SessionCall::Actions>().Player)};
    case SessionCall::Tag::EventsSince: {
      const auto& asked = call.Get<SessionCall::EventsSince>();
      return Recount(asked.Revision, asked.Player);
    }
    case SessionCall::Tag::SpectatorEventsSince:
      // No seat stands for the spectators, which makes Recount choose their version of the events.
      return Recount(call.Get<SessionCall::SpectatorEventsSince>().Revision, std::nullopt);
    case SessionCall::Tag::Submit: return Submit(call.Get<SessionCall::Submit>().Request);
    case SessionCall::Tag::None: break;
  }
  return Unreadable("the request names no call");
}

// Tries the move on a copy of the game and adopts the copy only if the move was taken. The
// submission has a version of its own, checked apart from that of the request around it.
SessionResponse Duel::State::Submit(const wire::ProtocolRequest& request) {
  if (request.Version != wire::ProtocolJson::Version) {
    return Refused(ProtocolRule::VersionMismatch,
                   fmt::format("the submission is of version {}, and this duel speaks version {}",
                               request.Version, wire::ProtocolJson::Version));
  }
  // The match must be exact, for an offer holds only for the position it was made in. At revision
  // 5, a move for 4 is refused, and so is one for 6. Sending an accepted move twice is harmless
  // too, as the first has raised the revision.
  if (request.Revision != Revision) {
    return Refused(ProtocolRule::StaleRequest,
                   fmt::format("that was offered at revision {}, and the duel stands at {}",
                               request.Revision, Revision));
  }
  const Move move{
      .Player = request.Player, .Action = request.Action, .Answers = AnswersOf(request.Answers)};
  // A move that is not taken leaves the duel as it was, whatever the game would make of it.
  Game trial = Played;
  // Filled by the trial and kept apart from Told, so the events of a move that is not taken vanish
  // with it.
  Journal told;
  Verdict verdict = trial.Play(move, &told);
  // Outcomes are told apart by type, and the last branch takes whatever the others do not. A new
  // kind of verdict needs a branch of its own unless it too has a Rule and a Detail to report as
  // illegal.
  return std::visit(
      [&](auto& outcome) -> SessionResponse {
        using Outcome = std::decay_t<decltype(outcome)>;
        if constexpr (std::is_same_v<Outcome, Taken>) {
          // Must come before Played is replaced, since the running seat is read from it;
          // afterwards the time could fall on the next player. With 60000 left, Since at 1000 and
          // now at 13500, the mover keeps 47500, and the next seat runs from 13500.
          Charge(Now());
          Played = std::move(trial);
          Commit(std::move(told), {.Taken = move});
          // Read after Commit, so the answer carries the new revision: a move accepted at 5 is
          // answered with 6.
          return SessionResponse::Accepted{.Revision = Revision};
        } else if constexpr (std::is_same_v<Outcome, wire::OfferedQuestion>) {
          // Nothing is committed for a question. The player sends the move again at the same
          // revision with the answer added, and the clock runs on meanwhile, as Since has not
          // moved.
          return SessionResponse::Asked{.Revision = Revision, .Question = std::move(outcome)};
        } else if constexpr (std::is_same_v<Outcome, Refusal>) {
          return Refused(outcome.Rule, std::move(outcome.Detail));
        } else {
          return SessionResponse::Illegal{
              .Revision = Revision, .Rule = std::move(outcome.Rule), .Detail = outcome.Detail};
        }
      },
      verdict);
}

// A revision ahead of the duel is refused, while the current one is valid and gives an empty list.
SessionResponse Duel::State::Recount(int since, std::optional<PlayerId> seat) const {
  if (since > Revision) {
    return Refused(
        ProtocolRule::StaleRequest,
        fmt::format("revision {} is yet to come: the duel stands at {}", since, Revision));
  }
  // Finds the first entry later than since by binary search. With revisions 1, 1, 2, 3, 3 and
  // since at 2, it lands on the fourth entry and two remain.
  const auto first = std::partition_point(
      Told.begin(), Told.end(), [since](const Heard& heard) { return heard.Revision <= since; });
  std::vector<wire::EventView> events;
  for (auto heard = first; heard != Told.end(); ++heard) {
    const wire::EventView& event =
        seat ? heard->What.ForSeat[wire::SeatIndex(*seat)] : heard->What.ForSpectators;
    // An empty view means that this listener was told nothing of the happening. The list may thus
    // be shorter than what took place, so a caller should go on from the returned revision and not
    // from a count.
    if (event) events.push_back(event);
  }
  return SessionResponse::Recounted{.Revision = Revision, .Events = std::move(events)};
}

std::optional<PlayerId> Duel::State::Running() const {
  if (Untimed) return std::nullopt;
  return Played.ToAct();
}

// Works out the figure without storing it. Time since the last charge is taken only from the
// running seat, and the result stops at zero: 5000 left with 6000 passed gives 0, not -1000.
milliseconds Duel::State::LeftOf(PlayerId seat, milliseconds now) const {
  milliseconds left = Left[wire::SeatIndex(seat)];
  if (Running() == seat) left -= now - Since;
  return std::max(left, milliseconds{0});
}

// Both seats are measured at the same reading, so the two figures agree with each other.
wire::DuelClock Duel::State::ClockAt(milliseconds now) const {
  return {.PlayerOneMillis = LeftOf(PlayerId::One, now).count(),
          .PlayerTwoMillis = LeftOf(PlayerId::Two, now).count(),
          .Running = Running()};
}

void Duel::State::Charge(milliseconds now) {
  // Has to precede the change to Since, which LeftOf uses to measure the time passed.
  if (const auto seat = Running()) Left[wire::SeatIndex(*seat)] = LeftOf(*seat, now);
  // Moves even when no seat is running, so a stretch in which nobody was to act is not billed to
  // whoever acts next. A second charge at the same reading takes nothing.
  Since = now;
}

// Does nothing in an untimed duel, when nobody is to act, or while the running seat has at least 1
// millisecond. Exactly 0 counts as run out.
void Duel::State::Settle() {
  const milliseconds now = Now();
  const auto seat = Running();
  if (!seat || LeftOf(*seat, now) > milliseconds{0}) return;
  // Stores the 0 in Left before the loss is committed, so that the final clock shows the time as
  // used up.
  Charge(now);
  Lose(*seat, rules::Forfeit::TimedOut);
}

// The first result stands: once the duel is decided, a further forfeit changes nothing and raises
// no revision. It does not touch the clocks, so callers charge them first.
void Duel::State::Lose(PlayerId seat, rules::Forfeit reason) {
  if (!Played.Result().Is<wire::GameResult::Ongoing>()) return;
  Journal told;
  Played.Lose(seat, reason, &told);
  // The step holds a move with nothing but the seat filled in; Forfeited is what marks it as a
  // loss and not a move that was played.
  Commit(std::move(told), {.Taken = {.Player = seat}, .Forfeited = reason});
}

// Called after the game has changed. The revision goes up first, so that the new events carry the
// new number and Told stays in order. It rises by one however many events there are, even none,
// and one step is recorded with it.
void Duel::State::Commit(Journal told, RecordedStep step) {
  ++Revision;
  for (Happening& happening : told) Told.push_back({Revision, std::move(happening)});
  Record.Steps.push_back(std::move(step));
}

}  // namespace quennath::rules
