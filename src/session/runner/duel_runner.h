#pragma once

#include <functional>
#include <optional>
#include <string>

#include "session/duel_session.h"
#include "session/runner/duel_choices.h"
#include "wire/duel_basics.h"
#include "wire/enumerations.h"
#include "wire/events.h"
#include "wire/record/list.h"
#include "wire/views.h"

namespace quennath::session {

/// How a duel that was played to its end came out.
struct DuelOutcome {
  int Revision = 0;
  wire::GameResult Result;
  int Commands = 0;
  /// The whole log, as each seat sees it.
  wire::List<wire::EventView> EventsForOne;
  wire::List<wire::EventView> EventsForTwo;

  const wire::List<wire::EventView>& EventsFor(wire::PlayerId viewer) const {
    return viewer == wire::PlayerId::One ? EventsForOne : EventsForTwo;
  }
};

/// A seat's view and the cards revealed to it, both of one revision.
struct SeatBoard {
  int Revision = 0;
  wire::PlayerView View;
  std::optional<wire::ControllerReveal> Reveal;
};

/// Drives a duel without an interface, on the caller's thread, and keeps nothing between calls. Its
/// own failures are `InvalidOperationError`s; those of the session and the agent pass through.
class DuelRunner {
 public:
  /// Is shown each board, offer and question as plain text. May be empty.
  using Screen = std::function<void(const std::string&)>;

  /// The budget of commands in `Play`.
  static constexpr int MoveLimit = 100000;
  /// What an agent answers to stop.
  static constexpr int Abandon = -1;
  /// How often in a row a seat may find its offer gone stale.
  static constexpr int StaleRereadLimit = 20;
  /// The attempts to read a board at one revision.
  static constexpr int SteadyReads = 8;

  /// Runs one command, an action with its follow-up questions, for the seat that is to act. False
  /// when the duel is decided. A command that the agent abandons counts as run.
  static bool Advance(IDuelSession& session, IDuelChoices& choices, const Screen& screen = {});
  /// The same from an `acting` already read, and false as well when it is not `seat` that is to
  /// act.
  static bool Advance(IDuelSession& session, IDuelChoices& choices, const Screen& screen,
                      wire::PlayerId seat, const Acting& acting);

  static DuelOutcome Play(IDuelSession& session, IDuelChoices& choices, const Screen& screen = {});

  /// The board of `seat` at the revision of `acting`, or at a later one if the duel has moved on.
  static SeatBoard BoardAsOf(IDuelSession& session, wire::PlayerId seat, const Acting& acting);
};

}  // namespace quennath::session
