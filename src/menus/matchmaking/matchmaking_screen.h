#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "core/signal.h"
#include "core/task.h"
#include "menus/kit/duel_scene_step.h"
#include "menus/kit/top_bar.h"
#include "menus/matchmaking/deck_choice.h"
#include "menus/matchmaking/duel_record.h"
#include "menus/matchmaking/history_replays.h"
#include "menus/matchmaking/live_pane.h"
#include "menus/matchmaking/match_search.h"
#include "menus/matchmaking/matchmaking_elements.h"
#include "menus/matchmaking/matchmaking_flow.h"
#include "menus/matchmaking/search_notices.h"
#include "menus/matchmaking/search_standing.h"
#include "menus/matchmaking/server_ping.h"
#include "menus/matchmaking/vs_ai_panel.h"
#include "wire/catalogue.h"

namespace quennath::ui {
class LayoutDocument;
}

namespace quennath::decks {
class DeckStore;
}

namespace quennath::menus {

class MenuSession;
class PlaceholderRegistry;
class SettingsStore;

/// The menu screen from which a player finds a duel: it chooses a format and a deck, queues for a
/// ranked match or opens or redeems a private code, and shows the player's rank, record and recent
/// and live duels. It is a thin owner: the deck choice, the search, the computer's panel, the
/// record, the replays, the live pane and the ping are parts of their own that it makes over the
/// elements it looked up, and it calls them from its wiring and its lifecycle.
///
/// Main thread. The menu shell builds one per load of the menu scene over the tree of
/// "screens/Matchmaking.xml", calls `Refresh` each time it shows the screen, `Left` when another
/// replaces it, awaits `LeaveAsync` at a sign-out and calls `Closed` at its take-down. The session,
/// the deck store and the settings outlive it. What it starts is scoped to it, except the one
/// leave of an open queue at the take-down, which runs on a worker for at most two seconds.
class MatchmakingScreen {
 public:
  static constexpr std::string_view Document = "screens/Matchmaking.xml";
  static constexpr std::string_view HistoryRowDocument = "components/MatchHistoryRow.xml";
  static constexpr std::string_view LiveRowDocument = "components/LiveMatchRow.xml";
  static constexpr std::string_view Title = "MATCHMAKING";
  /// The scene that a found match, a duel against the computer, a watched duel and a replay open.
  static constexpr std::string_view DuelSceneName = DuelSceneStep::SceneName;
  static constexpr std::string_view MissingHeader =
      "screens/Matchmaking.xml is missing the PanelHeader this screen fills";

  static constexpr std::string_view TabOnClass = LivePane::TabOnClass;
  static constexpr std::string_view SegmentOnClass = DeckChoice::SegmentOnClass;
  static constexpr std::string_view ChipHoverClass = "chip--hover";
  static constexpr std::string_view TabHoverClass = "mm-tab--hover";
  static constexpr std::string_view SegmentHoverClass = "mm-seg--hover";
  /// The rank panel's leading children that stay behind the rank light.
  static constexpr std::size_t PanelPlates = 3;
  static constexpr int ClosingWaitMilliseconds = 2000;
  static constexpr Seconds PingTimeout{2};

  using Fingerprint = std::function<std::string()>;
  using Catalogue = std::function<wire::CardCatalogue()>;
  using Template = std::shared_ptr<const ui::LayoutDocument>;

  /// Checks every argument but `back` in order and throws `ArgumentError` naming the first that
  /// is missing; throws `InvalidOperationError` for an element the tree lacks, naming its kind and
  /// name.
  MatchmakingScreen(ui::Element* root, PlaceholderRegistry* placeholders, MenuSession* session,
                    decks::DeckStore* decks, SettingsStore* settings, Fingerprint fingerprint,
                    Catalogue catalogue, Template historyRow, Template liveRow,
                    std::function<void()> deckManager, DeckChoice::EditDeckHook editDeck,
                    TopBarScreen::BackFunction back);
  MatchmakingScreen(const MatchmakingScreen&) = delete;
  MatchmakingScreen& operator=(const MatchmakingScreen&) = delete;
  ~MatchmakingScreen();

  // The shell's calls.

  /// The screen shows.
  void Refresh();
  /// Another screen replaces it; starts `LeaveAsync` without waiting.
  void Left();
  /// Ends whatever the screen has open with the servers; a completed task when nothing is.
  Task<> LeaveAsync();
  /// The take-down: stops every clock and the search, and leaves an open queue, waiting at most
  /// `ClosingWaitMilliseconds` for it.
  void Closed();
  void StopLockTicking();

  // Formats and decks.

  /// A chip was pressed: VS AI always, the others only while someone is signed in.
  void Pick(MatchFormat format);
  void ChooseFormat(MatchFormat format);
  void ShowDeck() { deckChoice_->ShowDeck(); }
  MatchFormat Format() const { return deckChoice_->Format(); }
  DeckChoice& Decks() { return *deckChoice_; }

  // The duel against the computer.

  VsAiPanel& VsAi() { return *vsAi_; }
  /// What the search calls on find while the format is VS AI.
  std::optional<hosting::HeldVsAi> StartVsAi() { return vsAi_->StartVsAi(); }

  /// Puts `className` on the control when `on`, else takes it off: how the deck choice lights
  /// the chosen format segment and the live pane the chosen tab.
  static void Light(ui::Element& control, std::string_view className, bool on);

  TopBarScreen& Chrome() { return *chrome_; }
  const MatchmakingElements& Elements() const { return elements_; }
  MatchmakingFlow& Flow() { return flow_; }
  DuelSceneStep& ToTheDuel() { return toTheDuel_; }
  /// The last started search, cancel, accept, decline, resume or leave.
  const Task<>& Working() const { return working_; }
  // The search, its standing and its notices.

  Task<> FindAsync();
  Task<> CancelAsync();
  Task<> ResumeAsync();
  /// The code field's done key: a search starts when "find" is enabled. The desktop's Return
  /// and keypad Enter on the field call it; touch typing's done action is the same call.
  void CodeDone();
  /// The application paused (true) or resumed: the notices hear of it, and a running search
  /// polls at once on the resume.
  void Paused(bool pausing) { search_->Paused(pausing); }
  MatchmakingStanding Standing() const { return standing_->Standing(); }
  MatchSearch& Search() { return *search_; }
  SearchStanding& StandingOf() { return *standing_; }
  SearchNotices& Notices() { return *notices_; }

  // The record, the history and its replays.

  /// Redraws the player's rank, rating and record.
  void ShowRecord() { record_->ShowRecord(); }
  DuelRecord& Record() { return *record_; }
  HistoryReplays& Replays() { return *replays_; }
  bool LoadingReplay() const { return replays_->LoadingReplay(); }
  void GiveUpReplay() { replays_->GiveUpReplay(); }
  /// The last refresh of the record and history.
  const Task<>& Opened() const { return opened_; }

  // The lower pane and the ping.

  void ShowTab(RecentTab tab) { live_->ShowTab(tab); }
  RecentTab Tab() const { return live_->Tab(); }
  void StopWatchingLiveMatches() { live_->StopWatchingLiveMatches(); }
  LivePane& Live() { return *live_; }
  /// The live feed's rest between reads, which a test replaces to drive the feed.
  const LiveMatchFeed::Waiting& LiveWait() const { return live_->Feed().Wait(); }
  void SetLiveWait(LiveMatchFeed::Waiting wait) { live_->Feed().SetWait(std::move(wait)); }
  /// Where a replay's opening runs, off the main thread unless replaced.
  const HistoryReplays::Background& InBackground() const { return replays_->InBackground(); }
  void SetInBackground(HistoryReplays::Background background) {
    replays_->SetInBackground(std::move(background));
  }
  ServerPing& Ping() { return *ping_; }

  ui::Button& DeckManagerLink() const { return *elements_.DeckManagerLink; }
  ui::Element& Badge() const { return *elements_.Badge; }
  /// What a refusal that shows this client out of date calls; the menu shell sets it.
  const std::function<void()>& OutOfDate() const { return search_->OutOfDate; }
  void SetOutOfDate(std::function<void()> action) { search_->OutOfDate = std::move(action); }
  TaskScope& Scope() { return scope_; }

 private:
  void Find(ui::Element& root);
  ui::Ref<ui::Label> Header(ui::Element* header);
  void Bar(ui::Element& root);
  void Unfed(PlaceholderRegistry& placeholders);
  void FormatRow(ui::Element& root, PlaceholderRegistry& placeholders);
  void Tabs(ui::Element& root);
  void Segments(ui::Element& root);
  void Feet();
  void Hover(ui::Element& root);
  void Wire();

  void Fit();
  /// Makes the search, the record and the replay opener over the elements found.
  void Collaborators();
  /// A failure's sentence on the message line.
  void Failed(const std::exception_ptr& failure) { search_->Failed(failure); }
  void Say(std::string sentence) { search_->Say(sentence); }
  /// Starts `work` as the screen's `Working`.
  Task<> Work(std::function<Task<>()> work);
  void OnGeometry(ui::Element& element, std::function<void()> changed);

  MenuSession& session_;
  decks::DeckStore& decks_;
  SettingsStore& settings_;
  Fingerprint fingerprint_;
  Catalogue catalogue_;
  DuelSceneStep toTheDuel_;
  Template historyTemplate_;
  Template liveTemplate_;
  std::function<void()> deckManager_;
  DeckChoice::EditDeckHook editDeck_;
  MatchmakingFlow flow_;
  std::unique_ptr<TopBarScreen> chrome_;
  MatchmakingElements elements_;
  Task<> working_ = CompletedTask();
  std::unique_ptr<DeckChoice> deckChoice_;
  std::unique_ptr<VsAiPanel> vsAi_;
  std::unique_ptr<SearchNotices> notices_;
  std::unique_ptr<SearchStanding> standing_;
  std::unique_ptr<MatchSearch> search_;
  std::unique_ptr<DuelRecord> record_;
  std::unique_ptr<HistoryReplays> replays_;
  Task<> opened_ = CompletedTask();
  /// The account the screen last showed, so that another's lockout, rows and seat go.
  std::optional<std::string> shownFor_;
  std::unique_ptr<LivePane> live_;
  std::unique_ptr<ServerPing> ping_;

  Connections connections_;
  /// Last, so that nothing it ends resumes into a part already gone.
  TaskScope scope_;
};

}  // namespace quennath::menus
