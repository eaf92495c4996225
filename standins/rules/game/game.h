#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "rules/game/journal.h"
#include "rules/game/state.h"
#include "wire/actions.h"
#include "wire/questions.h"
#include "wire/views.h"

namespace quennath::rules {

struct Opening;

/// A seat's pick among its offered actions, with its answers to the questions asked so far.
struct Move {
  wire::PlayerId Player{};
  int Action = 0;
  std::vector<std::vector<int>> Answers;
};

struct Taken {};

struct Refusal {
  wire::ProtocolRule Rule{};
  std::string Detail;
};

struct Illegality {
  std::string Rule;
  std::string Detail;
};

using Verdict = std::variant<Taken, wire::OfferedQuestion, Refusal, Illegality>;

enum class Forfeit { TimedOut, Abandoned };

/// One position of the game, with the rules that lead on from it. A plain value, cheap to copy,
/// that knows no clocks, revisions or logs; the same opening and moves always give the same game.
///
/// What happens is appended to `journal`; null skips the telling, for a search.
class Game {
 public:
  /// Throws `ArgumentError`, saying why, for an opening that cannot be played.
  static Game Open(const Opening& opening, Journal* journal);

  wire::GameResult Result() const;
  /// None once the duel is decided.
  std::optional<wire::PlayerId> ToAct() const;
  /// In a fixed order. Every one can be completed, and an undecided duel always offers conceding.
  std::vector<wire::DuelAction> Actions(wire::PlayerId seat) const;

  /// Changes nothing, in the game or the journal, unless the verdict is `Taken`.
  Verdict Play(const Move& move, Journal* journal);
  void Lose(wire::PlayerId seat, Forfeit reason, Journal* journal);

  wire::PlayerView View(wire::PlayerId seat) const;
  wire::ControllerReveal Revealed(wire::PlayerId seat) const;
  wire::SpectatorView Spectate(wire::PlayerId seat) const;
  wire::OmniscientView Omniscient(wire::PlayerId seat) const;

  /// A game that looks the same to `seat`, in which all that it cannot see is made up from `seed`.
  Game AsGuessedBy(wire::PlayerId seat, std::uint64_t seed) const;

  /// The whole truth, hidden cards included: a bot reads that of a guessed game only.
  const State& Position() const { return state_; }

 private:
  explicit Game(State state) : state_(std::move(state)) {}

  State state_;
};

}  // namespace quennath::rules
