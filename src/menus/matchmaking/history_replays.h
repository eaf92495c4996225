#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/signal.h"
#include "core/task.h"
#include "platform/ui/scheduler.h"
#include "presentation/services/scene_crossing.h"
#include "session/native/in_process_replay.h"
#include "web/account_link.h"
#include "web/duel_answers.h"
#include "wire/catalogue.h"

namespace quennath::ui {
class Button;
class Element;
class Label;
}  // namespace quennath::ui

namespace quennath::hosting {
struct ReplayChair;
}

namespace quennath::menus {

class DuelRecord;
class DuelSceneStep;

/// Replays from the duel history: the watch button of a row reads the duel again with its
/// record, the rules library opens the record on the pool while a loading panel shows the
/// opponent and the moves read so far, and the opened replay is handed to the duel scene, which
/// the step then enters. A record that is gone, out of date or unreadable is said in the row's
/// foot instead.
///
/// Owned by the matchmaking screen, beside the `DuelRecord` whose rows it opens, over the loading
/// panel of the screen's tree; main thread, but for the opening itself. One replay loads at a
/// time: a watch pressed meanwhile is ignored. Giving up, or leaving the screen, drops the load,
/// and an opening that ends after that is closed unseen. Its coroutines end with it.
class HistoryReplays {
 public:
  static constexpr int ReplayProgressMilliseconds = 50;

  /// The loading panel "replay-loading" (which holds "pips" and "avatar"), its fill
  /// "replay-loading-fill", its labels "replay-loading-opponent", "replay-loading-when" and
  /// "replay-loading-count" and its button "replay-loading-cancel", which gives the load up.
  struct Parts {
    std::shared_ptr<ui::Element> Panel;
    std::shared_ptr<ui::Element> Fill;
    std::shared_ptr<ui::Label> Opponent;
    std::shared_ptr<ui::Label> When;
    std::shared_ptr<ui::Label> Count;
    std::shared_ptr<ui::Button> Cancel;
  };

  /// What the opener asks of the screen around it. Every one is required.
  struct Hooks {
    /// The session's current account link; none while signed out.
    std::function<std::optional<web::AccountLink>()> Account;
    /// The signed-in player's user name; none when unknown.
    std::function<std::optional<std::string>()> Username;
    /// The card catalogue that the duel scene prints the replay's cards from.
    std::function<wire::CardCatalogue()> Catalogue;
    /// The message line: the failure's sentence, and emptying the line.
    std::function<void(std::exception_ptr)> Failed;
    std::function<void()> Quiet;
  };

  using Opener = std::function<session::ReplayOpening(std::string cardSet, std::string record,
                                                      wire::PlayerId watcher)>;
  using Work = std::function<session::ReplayOpening()>;
  using Background = std::function<Task<session::ReplayOpening>(Work)>;
  using Progress = std::function<session::ReplayProgress()>;
  /// The name of the card set the staged base-set opening plays.
  using CardSet = std::function<std::string()>;

  /// Wires the panel's cancel button and hides the panel. Throws `ArgumentError` naming the first
  /// missing part or hook. `record` and `step` outlive the opener.
  HistoryReplays(Parts parts, Hooks hooks, DuelRecord& record, DuelSceneStep& step);
  HistoryReplays(const HistoryReplays&) = delete;
  HistoryReplays& operator=(const HistoryReplays&) = delete;
  ~HistoryReplays();

  // The seams, each with a working default: the rules library's own opening and progress, a pool
  // task, and the card set of the build's staged base-set opening. An empty function puts the
  // default back.
  void SetOpenReplay(Opener open);
  const Background& InBackground() const { return background_; }
  void SetInBackground(Background background);
  void SetReplayProgress(Progress progress);
  void SetCardSet(CardSet cardSet);

  /// Opens the replay of history row `at` and steps into the duel scene with it. Fails only with
  /// what is wrong outside the web and the opening: a row without its parts, a build without its
  /// staged opening.
  Task<> WatchReplayAsync(int at);
  /// Gives up the load the panel shows; nothing when none shows.
  void GiveUpReplay();
  /// Whether the panel shows a load.
  bool LoadingReplay() const { return shown_ != nullptr; }
  /// Gives up whatever load is under way, also one still reading the duel: the screen is left.
  /// Giving up only a load the panel shows would let one still reading its duel go on to show
  /// its panel on a screen that is gone and step into the duel scene from it.
  void Left();

  /// Redraws the fill and the move count from the library's counters.
  void ShowReplayProgress();

  /// One seat's name plate in the replay; none for a seat the duel lacks.
  static std::optional<hosting::ReplayChair> Chair(const web::DuelView& duel, web::DuelSeat seat);
  /// One seat's side of the crossing plate; none for a seat the duel lacks.
  static std::optional<presentation::CrossingSide> Plated(const web::DuelView& duel,
                                                          web::DuelSeat seat);

  /// Coroutines of the opener end with it.
  TaskScope& Scope() { return scope_; }

 private:
  /// One load, from the press of its watch button to its end.
  struct ReplayWait {
    std::shared_ptr<ui::Button> Watch;
    bool GivenUp = false;
  };

  void ShowReplayLoading(const std::shared_ptr<ReplayWait>& wait, const web::DuelView& duel,
                         std::optional<web::DuelSeat> mine);
  void HideReplayLoading(const std::shared_ptr<ReplayWait>& wait);
  /// The word in the row's foot in place of its watch button. The row may have been rebuilt since
  /// the load began; then it is no longer among the rows and only its own elements change.
  void ReplayState(const std::shared_ptr<ui::Element>& row, std::string_view english);
  void Enter(const web::DuelView& duel, web::DuelSeat mine,
             std::shared_ptr<session::InProcessReplay> replay);

  Parts parts_;
  Hooks hooks_;
  DuelRecord& record_;
  DuelSceneStep& step_;
  Opener open_;
  Background background_;
  Progress progress_;
  CardSet cardSet_;
  /// The load under way, from the press to its end; none between loads.
  std::shared_ptr<ReplayWait> loading_;
  /// The load the panel shows.
  std::shared_ptr<ReplayWait> shown_;
  /// The panel's progress redraw while it shows.
  ui::Timer replayPolling_;
  Connections connections_;
  TaskScope scope_;
};

}  // namespace quennath::menus
