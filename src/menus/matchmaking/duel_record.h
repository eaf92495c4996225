#pragma once

#include <chrono>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/clock.h"
#include "core/signal.h"
#include "core/task.h"
#include "web/account_link.h"
#include "web/duel_answers.h"
#include "web/player_answers.h"

namespace quennath::ui {
class Button;
class Element;
class Label;
class LayoutDocument;
}  // namespace quennath::ui

namespace quennath::menus {

/// The matchmaking screen's record and history: the rank badge with its progress towards the next
/// rank, the wins, losses and draws, and one row for each recent duel, whose foot opens on a duel
/// that can be replayed. It reads them afresh each time the screen shows (`RefreshAsync`), and
/// also asks whether the account holds a seat, which the screen offers to resume.
///
/// Owned by the matchmaking screen, over elements of its tree that the screen looked up; main
/// thread. What it needs of the rest of the screen comes in `Hooks`. Its coroutines end with it.
class DuelRecord {
 public:
  static constexpr std::string_view RowTemplate = "components/MatchHistoryRow.xml";
  static constexpr std::string_view WatchName = "watch-replay";

  /// The screen's elements this shows in: the badge "rank" with its labels "rank", "elo", "next"
  /// and "ratio" and its elements "progress" and "fill"; the count blocks "wins", "losses" and
  /// "draws", each holding a label "value" and a label "word"; and the list "history".
  struct Parts {
    std::shared_ptr<ui::Element> Badge;
    std::shared_ptr<ui::Label> BadgeRank;
    std::shared_ptr<ui::Label> BadgeElo;
    std::shared_ptr<ui::Label> BadgeNext;
    std::shared_ptr<ui::Label> BadgeRatio;
    std::shared_ptr<ui::Element> BadgeProgress;
    std::shared_ptr<ui::Element> BadgeFill;
    std::shared_ptr<ui::Element> WinsStat;
    std::shared_ptr<ui::Element> LossesStat;
    std::shared_ptr<ui::Element> DrawsStat;
    std::shared_ptr<ui::Element> History;
  };

  /// What the record asks of the screen around it. Every one is required.
  struct Hooks {
    /// The session's current account link; none while signed out. Asked at every call.
    std::function<std::optional<web::AccountLink>()> Account;
    /// The session's player; none before it has been read.
    std::function<std::optional<web::PlayerView>()> Player;
    /// The message line's sentence for a failure, with the out-of-date offer it may call for.
    std::function<void(std::exception_ptr)> Failed;
    /// Shows or hides the "resume" button.
    std::function<void(bool)> ShowResume;
    /// Reads the ranked lockout, the last step of a refresh.
    std::function<Task<>()> ReadLockout;
    /// Redraws the lower pane's count after the tally changed.
    std::function<void()> ShowCount;
    /// The watch button of row `at` was pressed.
    std::function<void(int)> Watch;
  };

  /// One history row's parts, for the replay opener.
  struct Row {
    std::shared_ptr<ui::Element> Instance;
    std::shared_ptr<ui::Element> Body;
    std::shared_ptr<ui::Element> Foot;
    std::shared_ptr<ui::Button> Watch;
    std::shared_ptr<ui::Label> State;
  };

  /// Throws `ArgumentError` naming the first missing part, hook or "historyRow".
  DuelRecord(Parts parts, Hooks hooks, std::shared_ptr<const ui::LayoutDocument> historyRow);
  DuelRecord(const DuelRecord&) = delete;
  DuelRecord& operator=(const DuelRecord&) = delete;
  ~DuelRecord();

  /// The current instant, read whenever "how long ago" is worded. The system's UTC time unless
  /// replaced.
  void SetClock(std::function<UtcTime()> clock);
  const std::function<UtcTime()>& Clock() const { return clock_; }

  /// The record, then the history, the seat and the lockout, each after the one before. Nothing
  /// while signed out.
  Task<> RefreshAsync();
  /// Fills the badge and the counts from the session's player; nothing without one.
  void ShowRecord();
  Task<> ShowHistoryAsync();
  Task<> ShowSeatAsync();
  /// Replaces every row with one for each duel, in the order given.
  void ShowHistory(const wire::List<web::DuelView>& duels);
  /// Empties the rows and the tally, as before the first history: for a change of account.
  void Forget();

  const std::vector<web::DuelView>& Listed() const { return listed_; }
  /// The row at `at`; none outside the rows.
  std::optional<Row> RowAt(int at) const;
  /// The Recent tab's count: empty before the first history, else "{0} W · {1} L".
  std::string Tally() const;

  // Opening rows. Only a replayable row opens, and one at a time.
  int OpenRow() const { return openRow_; }
  bool ShowDetails(int at);
  void HideDetails();
  void ToggleDetails(int at);

  /// "How long ago" of the duel's end, on this record's clock.
  std::string When(const web::DuelView& duel) const;

  // Words and verdicts, shared with the match-found panel and the replay opener.

  /// The seat whose account is `username`, ignoring case; none without a name or a match.
  static std::optional<web::DuelSeat> Sat(const web::DuelView& duel,
                                          const std::optional<std::string>& username);
  /// +1 won, -1 lost, 0 for a draw, an undecided duel or an unknown seat.
  static int Decided(const web::DuelView& duel, std::optional<web::DuelSeat> mine);
  /// The first seat that is not `mine` (the first of all when `mine` is unknown); null for none.
  static const web::DuelSeatView* Theirs(const web::DuelView& duel,
                                         std::optional<web::DuelSeat> mine);
  /// The opponent's display name or account, or "UNKNOWN".
  static std::string Whom(const web::DuelView& duel, std::optional<web::DuelSeat> mine);
  static std::string_view Result(const web::DuelView& duel, int verdict);
  static std::string Ago(Seconds span);
  /// "+12", "-12" or "±0".
  static std::string Shift(std::int64_t change);
  static std::string Elo(std::int64_t rating);
  /// "—" for none.
  static std::string Elo(std::optional<std::int64_t> rating);
  static std::string Rating(const web::PlayerView& player);
  static std::string Record(const web::PlayerView& player);
  /// Whole minutes, a colon and two-digit seconds: 0:00, 1:05, 75:00.
  static std::string Elapsed(Seconds span);

  /// Coroutines of the record end with it.
  TaskScope& Scope() { return scope_; }

 private:
  void ShowProgress(const web::PlayerView& player);
  static void Stat(ui::Element& block, std::int32_t count, std::string_view one,
                   std::string_view many);
  std::shared_ptr<ui::Element> MakeRow(const web::DuelView& duel, std::optional<web::DuelSeat> mine,
                                       int verdict, int at);
  static void Figures(ui::Element& row, const web::DuelView& duel,
                      std::optional<web::DuelSeat> mine);
  void Listen(ui::Element& body, const std::shared_ptr<ui::Button>& watch, int at);
  void ShowOpen(const Row& row, bool open);
  std::optional<std::string> Username() const;

  Parts parts_;
  Hooks hooks_;
  std::shared_ptr<const ui::LayoutDocument> historyRow_;
  std::function<UtcTime()> clock_;
  std::vector<web::DuelView> listed_;
  std::vector<Row> rows_;
  int openRow_ = -1;
  std::optional<std::int32_t> duelWins_;
  std::optional<std::int32_t> duelLosses_;
  /// The player whose history the rows show, so that another account's rows go at once.
  std::optional<std::string> shownFor_;
  /// The rows' handlers, which call back into the record: they end before it does.
  Connections connections_;
  TaskScope scope_;
};

}  // namespace quennath::menus
