/*
 * Runs triggers, response windows and the stack until a player has to decide or nothing is left.
 * RunEffects does one kind of work per round of its loop, and Await records whose decision it
 * stops for. Pushing an entry restarts the window, and two passes since the last restart close it.
 * The stack then resolves from the top, without a new window between entries unless something
 * opens one.
 */
#include "rules/game/stack.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "rules/game/costs.h"
#include "rules/game/effects.h"
#include "rules/game/offers.h"
#include "rules/game/queries.h"
#include "rules/game/wire_forms.h"

namespace quennath::rules {
namespace {

using wire::PlayerId;
using wire::WindowStep;

bool Await(State& state, PlayerId seat, Decision decision) {
  state.ToAct = seat;
  state.Deciding = decision;
  return true;
}

/// The turn player's triggers come first. Those that could do nothing are dropped.
std::optional<PlayerId> SeatWithTriggers(State& state) {
  std::erase_if(state.Triggers, [&](const Entry& entry) { return !CanBeUsed(state, entry); });
  for (PlayerId seat : {state.Active, Other(state.Active)}) {
    if (std::ranges::count(state.Triggers, seat, &Entry::Controller) > 0) return seat;
  }
  return std::nullopt;
}

// With an empty stack the turn player counts as having acted last, so the opponent gets priority
// first.
PlayerId LastToAct(const State& state) {
  return state.Stack.empty() ? state.Active : state.Stack.back().Controller;
}

/// A seat is asked whenever its opponent could believe that it has a response, so that being asked
/// gives no card away.
bool MightRespond(const State& state, PlayerId seat) {
  if (seat == LastToAct(state)) return false;
  if (state.Stack.empty() && state.Now != Moment::Blocking) return false;
  // All three trap zones free means that no trap is set; two free already means a hidden card.
  const bool hasHiddenCards =
      !state[seat].Hand.empty() || FreeTrapZones(state, seat).Count() < kTrapZones;
  if (hasHiddenCards && HasFunds(state, seat)) return true;
  Offers responses;
  AddResponses(state, seat, responses);
  return !responses.empty();
}

bool RunWindow(Table& table) {
  State& state = table.Position;
  Window& window = *state.OpenWindow;
  if (const auto seat = SeatWithTriggers(state)) {
    window = {.Step = *seat == state.Active ? WindowStep::TurnPlayerTriggers
                                            : WindowStep::OpposingPlayerTriggers,
              .Priority = *seat};
    return Await(state, *seat, Decision::Trigger);
  }
  // After the trigger steps the passes start afresh. OpenWindow assigns into the optional that is
  // already filled, so the reference held here stays valid.
  if (window.Step != WindowStep::QuickEffects) OpenWindow(table, Other(LastToAct(state)));
  while (window.Passes < 2) {
    if (MightRespond(state, window.Priority))
      return Await(state, window.Priority, Decision::Response);
    Pass(table);
  }
  state.OpenWindow.reset();
  table.Tell(Event::WindowClosed{});
  return false;
}

void Pop(Table& table) {
  State& state = table.Position;
  state.Resolving = state.Stack.back();
  state.Stack.pop_back();
  table.Tell(Event::StackPopped{});
}

/// A Bounty lapses when there is nothing to refund.
std::optional<PlayerId> SeatWithBounty(State& state) {
  for (PlayerId seat : {state.Active, Other(state.Active)}) {
    // A reference, so the cut is kept: a Bounty of 3 with one card to refund becomes 1, and with
    // none it becomes 0 and lapses.
    int& bounty = state[seat].Bounty;
    if (bounty > 0) bounty = std::min(bounty, ReserveOf(state, seat, true).Count());
    if (bounty > 0) return seat;
  }
  return std::nullopt;
}

/// The reward resolves at once: nobody can respond to it.
bool CompleteQuest(Table& table) {
  State& state = table.Position;
  for (PlayerId seat : kSeats) {
    std::optional<Quest>& quest = state[seat].RunningQuest;
    if (!quest) continue;
    const Entry reward{.Card = quest->Card, .Controller = seat, .NextStep = 1, .Branch = 0};
    // Equality is enough because CountDeed stops counting at the goal. It also needs as many
    // objectives as Progress has numbers, which is two.
    if (!std::ranges::equal(EffectOf(state, reward).Objectives, quest->Progress, {},
                            &Objective::Goal))
      continue;
    // Cleared before the reward resolves, or the next search would find the quest complete again.
    quest.reset();
    state.Resolving = reward;
    table.Tell(Event::QuestCompleted{seat});
    return true;
  }
  return false;
}

}  // namespace

void OpenWindow(Table& table, PlayerId priority) {
  if (!table.Position.OpenWindow) table.Tell(Event::WindowOpened{priority});
  table.Position.OpenWindow = Window{.Step = WindowStep::QuickEffects, .Priority = priority};
}

void Push(Table& table, const Entry& entry) {
  State& state = table.Position;
  OpenWindow(table, Other(entry.Controller));
  state.Stack.push_back(entry);
  // What follows only tells of the push; the state is already complete.
  if (!table.Listening()) return;
  table.Tell(Event::StackPushed{PendingOf(entry), EffectOf(state, entry).When});
  for (Unit target : entry.Targets) {
    if (target.IsDuelist()) continue;
    table.Tell(Event::CardTargeted{IdOf(target.Card), IdOf(entry.Card), entry.EffectId});
  }
}

void Pass(Table& table) {
  Window& window = *table.Position.OpenWindow;
  ++window.Passes;
  window.Priority = Other(window.Priority);
  table.Tell(Event::WindowPassed{});
}

// The order of the branches matters: a resolving effect finishes first, then an open window, then
// the stack. Bounties, quests and, outside a window, triggers wait for an empty stack. A trigger
// gets its turn by opening a window, in which RunWindow finds it again and asks its seat.
bool RunEffects(Table& table) {
  State& state = table.Position;
  while (!state.IsOver()) {
    if (state.Resolving) {
      if (const auto seat = Resolve(table)) return Await(state, *seat, Decision::Step);
    } else if (state.OpenWindow) {
      if (RunWindow(table)) return true;
    } else if (!state.Stack.empty()) {
      Pop(table);
    } else if (const auto claimant = SeatWithBounty(state)) {
      return Await(state, *claimant, Decision::Bounty);
    } else if (const auto triggered = SeatWithTriggers(state)) {
      OpenWindow(table, *triggered);
    } else if (!CompleteQuest(table)) {
      break;
    }
  }
  return false;
}

}  // namespace quennath::rules
