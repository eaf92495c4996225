/*
 * Holds one State and leads it from the opening to its result, lending it to a short-lived Table
 * whenever something is to change. A move is looked up in an offer list rebuilt from the current
 * state, so its number means the same place as in the list from `Actions`. A move that is carried
 * out is followed by `PlayOn`, which settles deaths before the game goes on to the next decision.
 */
#include "rules/game/game.h"

#include <utility>

#include "rules/game/flow.h"
#include "rules/game/moves.h"
#include "rules/game/offers.h"
#include "rules/game/opening.h"
#include "rules/game/setup.h"
#include "rules/game/wire_forms.h"

namespace quennath::rules {
namespace {

/// Whatever was done may have ended a Passive that kept a creature alive.
void PlayOn(Table& table) {
  SettleDeaths(table, {.Cause = wire::DeathCauseKind::MaxHpReduction});
  Advance(table);
}

}  // namespace

Game Game::Open(const Opening& opening, Journal* journal) {
  Game game(SetUp(opening));
  Table table(game.state_, journal);
  if (!opening.Start) Toss(table);
  PlayOn(table);
  return game;
}

wire::GameResult Game::Result() const { return ResultOf(state_); }

std::optional<wire::PlayerId> Game::ToAct() const {
  if (state_.IsOver()) return std::nullopt;
  return state_.ToAct;
}

std::vector<wire::DuelAction> Game::Actions(wire::PlayerId seat) const {
  std::vector<wire::DuelAction> actions;
  for (const Offer& offer : OffersTo(state_, seat))
    actions.push_back(ActionOf(state_, seat, offer));
  return actions;
}

Verdict Game::Play(const Move& move, Journal* journal) {
  if (state_.IsOver()) return Illegality{"DuelDecided", "the duel is already decided"};
  const Offers offers = OffersTo(state_, move.Player);
  // Guards the indexing below. A seat that is not to act is offered conceding alone, so 0 is its
  // one valid number.
  if (!wire::IsDeclared(move.Player) || move.Action < 0 || move.Action >= std::ssize(offers)) {
    return Refusal{wire::ProtocolRule::NoSuchAction, "the seat is offered no such action"};
  }
  Table table(state_, journal);
  Interview interview(move.Answers);
  TakeOffer(table, move.Player, offers[move.Action], interview);
  // A halted interview has changed nothing, so the game must not move on either.
  if (!interview.Halted()) PlayOn(table);
  return std::move(interview).Outcome();
}

void Game::Lose(wire::PlayerId seat, Forfeit reason, Journal* journal) {
  if (state_.IsOver()) return;
  Table table(state_, journal);
  if (reason == Forfeit::TimedOut) {
    table.Tell(Event::TimedOut{seat});
  } else {
    table.Tell(Event::Abandoned{seat});
  }
  EndDuel(table, Other(seat));
}

}  // namespace quennath::rules
