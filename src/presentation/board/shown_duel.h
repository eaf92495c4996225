#pragma once

#include <cstdint>
#include <optional>

#include "wire/duel_basics.h"
#include "wire/enumerations.h"
#include "wire/views.h"

namespace quennath::presentation {

/// What kind of view a board shows. Fixed by the first view a board is shown.
enum class BoardSight : std::int32_t { Seat = 0, Spectator = 1, Replay = 2 };

/// The facts of one drawn view that are not cards in zones: whose board it is, what kind of view,
/// how the duel stands, and both sides' boards, near first. An immutable value, made fresh for each
/// drawing and owned by whoever keeps it.
class ShownDuel {
 public:
  static ShownDuel Of(const wire::PlayerView& view);
  static ShownDuel Of(const wire::SpectatorView& view);
  static ShownDuel Of(const wire::OmniscientView& view);

  /// The viewer of a seat's view; the seat a spectator's or a replay's view is taken from.
  wire::PlayerId Seat() const { return seat_; }
  BoardSight Sight() const { return sight_; }
  int TurnNumber() const { return turnNumber_; }
  wire::TurnPhase Phase() const { return phase_; }
  wire::PlayerId ActivePlayer() const { return activePlayer_; }
  const wire::GameResult& Result() const { return result_; }
  std::optional<wire::PlayerId> ToAct() const { return toAct_; }
  std::optional<wire::PromptSort> Prompt() const { return prompt_; }
  const std::optional<wire::ResponseWindowView>& Window() const { return window_; }
  const std::optional<wire::BattleView>& Battle() const { return battle_; }
  const wire::List<wire::Resolvable>& Stack() const { return stack_; }
  /// The board of `Seat`.
  const wire::BoardView& Near() const { return near_; }
  const wire::BoardView& Far() const { return far_; }

  /// Spectator and replay views: nobody at this board plays.
  bool Spectated() const { return sight_ != BoardSight::Seat; }

 private:
  template <class View>
  ShownDuel(const View& view, wire::PlayerId seat, BoardSight sight, wire::BoardView near,
            wire::BoardView far);

  wire::PlayerId seat_;
  BoardSight sight_;
  int turnNumber_;
  wire::TurnPhase phase_;
  wire::PlayerId activePlayer_;
  wire::GameResult result_;
  std::optional<wire::PlayerId> toAct_;
  std::optional<wire::PromptSort> prompt_;
  std::optional<wire::ResponseWindowView> window_;
  std::optional<wire::BattleView> battle_;
  wire::List<wire::Resolvable> stack_;
  wire::BoardView near_;
  wire::BoardView far_;
};

/// "player", "spectator" or "replay", as failures name a kind of board.
const char* KindOfBoard(BoardSight sight);

}  // namespace quennath::presentation
