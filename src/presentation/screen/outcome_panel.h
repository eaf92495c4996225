#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/signal.h"
#include "platform/ui/element.h"
#include "presentation/motion/outcome_sparks.h"
#include "wire/duel_basics.h"
#include "wire/enumerations.h"
#include "words/phrase.h"

namespace quennath::ui {
class Button;
class Label;
}  // namespace quennath::ui

namespace quennath::presentation {

class DuelPresenter;
struct DuelNotifications;

/// What the outcome panel needs of the rest of the duel overlay.
class OutcomeNeeds {
 public:
  /// A seat's name as its plate shows it.
  virtual std::string Named(wire::PlayerId seat) const = 0;
  /// A seat's name as sentences say it: the name the seat was given, else the seat's word.
  virtual std::string Account(wire::PlayerId seat) const = 0;
  /// Dresses an avatar element with the seat's portrait.
  virtual void Faced(ui::Element& face, wire::PlayerId seat) = 0;
  virtual bool Tutorial() const = 0;
  /// Shows or hides the settings button, which depends on the panel being up.
  virtual void Cogged() = 0;

 protected:
  ~OutcomeNeeds() = default;
};

/// The panel raised over the board once the duel is decided: the title, why it ended, a plate per
/// seat with the rating before and its change, sparks, the ways out, and looking at the board with
/// a button to come back. Its entrance, sparks and sounds come once for each decision, however
/// often the player looks at the board and back; a replay that jumps to the end raises it
/// silently. Owned by the duel screen, whose refresh draws it; main thread.
class OutcomePanel {
 public:
  static constexpr std::string_view OutcomeName = "outcome";
  static constexpr std::string_view OutcomeNearName = "outcome-near";
  static constexpr std::string_view OutcomeFarName = "outcome-far";
  static constexpr std::string_view OutcomeTitleName = "outcome-title";
  static constexpr std::string_view OutcomeReasonName = "outcome-reason";
  static constexpr std::string_view OutcomeReturnName = "outcome-return";
  static constexpr std::string_view OutcomeMenuName = "outcome-menu";
  static constexpr std::string_view OutcomeBoardName = "outcome-board";
  static constexpr std::string_view OutcomeExitName = "outcome-exit";
  static constexpr std::string_view OutcomeReopenName = "outcome-reopen";
  static constexpr std::string_view OutcomeSparksName = "outcome-sparks";
  static constexpr std::string_view OutcomeButtonsName = "outcome-buttons";
  static constexpr std::string_view ChronicleName = "chronicle";
  static constexpr std::string_view FaceName = "face";
  static constexpr std::string_view NameName = "name";
  static constexpr std::string_view EloName = "elo";
  static constexpr std::string_view ShiftName = "shift";
  static constexpr std::string_view VerdictName = "verdict";

  static constexpr std::string_view DecidedClass = "duel-chronicle--decided";
  static constexpr std::string_view VictoryTitleClass = "duel-outcome__title--victory";
  static constexpr std::string_view DefeatTitleClass = "duel-outcome__title--defeat";
  static constexpr std::string_view ShiftUpClass = "duel-outcome__shift--up";
  static constexpr std::string_view ShiftDownClass = "duel-outcome__shift--down";
  static constexpr std::string_view WinnerClass = "duel-outcome__verdict--winner";
  static constexpr std::string_view LoserClass = "duel-outcome__verdict--loser";
  static constexpr std::string_view EnteringClass = "duel-outcome--entering";
  /// How long after the outcome's own sound the rating sound waits.
  static constexpr int RatingSoundDelayMs = 1200;

  /// Binds its elements under `root`, writes and hooks its buttons. Throws
  /// `InvalidOperationError` for a missing element. `board` may be absent; `notifications` and
  /// `needs` outlive the panel.
  OutcomePanel(ui::Element& root, DuelPresenter* board, DuelNotifications& notifications,
               OutcomeNeeds& needs);
  OutcomePanel(const OutcomePanel&) = delete;
  OutcomePanel& operator=(const OutcomePanel&) = delete;
  ~OutcomePanel() { entering_.disconnect(); }

  /// Draws the panel for the board as it stands. `heard` is false when the replay jumped, which
  /// raises the panel without its sounds.
  void Concluded(bool heard);
  /// The board button: the panel goes down and the reopen button shows.
  void ViewBoard();
  /// The reopen button, and Escape while the board is looked at: the panel comes back.
  void ShowOutcome();

  /// The board shows a decided duel (or one whose result is unknown).
  bool Concluding() const;
  /// `Concluding`, and the player is not looking at the board.
  bool OutcomeShown() const;
  bool LookingAtTheBoard() const { return lookingAtTheBoard_; }

  /// Why the duel ended, "you" being always the near seat. `won` is none for a draw.
  std::string Reason(std::optional<wire::PlayerId> won, wire::PlayerId near,
                     wire::PlayerId far) const;
  /// Dresses a seat's plate and gives the rating change it shows, 0 when none.
  int Side(ui::Element& plate, wire::PlayerId seat, wire::PlayerId against, bool draw,
           double score);
  /// A rating with a comma between thousands: 1,234.
  static std::string Rating(int rating);
  /// A rating change with its sign: +0, +12, -12.
  static std::string Signed(int change);
  /// Starts the entrance and the sparks.
  void Enter(bool victory, bool draw);
  /// The entrance has been laid out once.
  void Entered();

  OutcomeSparks& Sparks() { return sparks_; }
  ui::Element& Outcome() const { return *outcome_; }
  ui::Element& OutcomeNear() const { return *near_; }
  ui::Element& OutcomeFar() const { return *far_; }
  ui::Label& OutcomeTitle() const { return *title_; }
  ui::Label& OutcomeReason() const { return *reason_; }
  ui::Button& OutcomeReturn() const { return *return_; }
  ui::Button& OutcomeMenu() const { return *menu_; }
  ui::Button& OutcomeBoard() const { return *boardButton_; }
  ui::Button& OutcomeExit() const { return *exit_; }
  ui::Button& OutcomeReopen() const { return *reopen_; }

 private:
  void Sound(bool draw, bool victory, int shift);

  DuelPresenter* board_;
  DuelNotifications& notifications_;
  OutcomeNeeds& needs_;

  ui::Ref<> outcome_;
  ui::Ref<> near_;
  ui::Ref<> far_;
  ui::Ref<ui::Label> title_;
  ui::Ref<ui::Label> reason_;
  ui::Ref<ui::Button> return_;
  ui::Ref<ui::Button> menu_;
  ui::Ref<ui::Button> boardButton_;
  ui::Ref<ui::Button> exit_;
  ui::Ref<ui::Button> reopen_;
  ui::Ref<> chronicle_;
  OutcomeSparks sparks_;

  bool outcomeUp_ = false;
  bool lookingAtTheBoard_ = false;
  /// The result whose entrance and sounds have played; none until a duel is decided, and again
  /// once it goes back to ongoing.
  std::optional<wire::GameResult> entered_;
  sigc::connection entering_;
  Connections connections_;
};

}  // namespace quennath::presentation
