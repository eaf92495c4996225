#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

#include "core/clock.h"
#include "core/signal.h"
#include "core/task.h"
#include "menus/matchmaking/live_match_feed.h"
#include "menus/matchmaking/search_sentences.h"
#include "menus/matchmaking/started_word.h"
#include "platform/ui/element.h"
#include "presentation/services/scene_crossing.h"
#include "session/server/server_address.h"

namespace quennath::ui {
class Label;
class LayoutDocument;
}  // namespace quennath::ui

namespace quennath::menus {

class DuelSceneStep;

/// The lower pane's two tabs.
enum class RecentTab : std::int32_t {
  Recent = 0,
  Live = 1,
};

/// The elements of the matchmaking screen that the live pane fills, looked up by the screen.
struct LivePaneElements {
  /// "recent-pane", classed "mm--live" while the Live tab is on.
  ui::Ref<> RecentPane;
  /// "history", shown only on the Recent tab.
  ui::Ref<> History;
  /// "live-matches", shown only on the Live tab; holds the rows and then "live-empty".
  ui::Ref<> LiveList;
  ui::Ref<ui::Label> LiveEmpty;
  /// The "count" label of "recent-header".
  ui::Ref<ui::Label> RecentCount;
  /// "live-count", the pill on the Live tab.
  ui::Ref<ui::Label> LiveCount;
  /// "tab-recent" and "tab-live".
  ui::Ref<> RecentTab;
  ui::Ref<> LiveTab;
};

/// What the live pane asks of the rest of the screen.
struct LivePaneNeeds {
  /// The session's account link, or none while nobody is signed in.
  LiveMatchFeed::Account Account;
  /// The Recent tab's count, the history's tally; empty before the first history.
  std::function<std::string()> Tally;
  /// Puts a sentence on the screen's message line; the empty text clears it.
  std::function<void(std::string)> Say;
  /// The web API's base address, for the sentence of an unreachable server.
  std::function<std::string()> WebServer;
  /// Reads a game server's "host:port" as the search does (`MatchSearch::ParseAddress`), which
  /// notes it as the address dialled and says on the message line when it is none.
  std::function<std::optional<session::ServerAddress>(const std::string&)> ParseAddress;
  /// The step into the duel scene, which outlives the pane.
  DuelSceneStep* ToTheDuel = nullptr;
  /// "components/LiveMatchRow.xml".
  std::shared_ptr<const ui::LayoutDocument> Row;
};

/// The Recent and Live tabs of the matchmaking screen's lower pane, and the Live tab's list of
/// duels being played now: polled while the tab is on and someone is signed in, one row per duel,
/// and a press on a row hands a watch of that duel to the duel scene and steps into it.
///
/// The matchmaking screen makes one over its elements and owns it for its life. Main thread; the
/// polling is a task of the pane's scope, so it ends with the pane.
class LivePane {
 public:
  static constexpr std::string_view LiveClass = "mm--live";
  static constexpr std::string_view TabOnClass = "mm-tab--on";
  static constexpr std::string_view MatchShape = "MATCH {0}";
  static constexpr std::string_view OneMatch = "{0} MATCH";
  static constexpr std::string_view ManyMatches = "{0} MATCHES";
  static constexpr std::string_view NoLiveMatchesSentence =
      "No duels are being played right now. This list fills itself as soon as one starts.";
  static constexpr std::string_view LiveMatchesRefusedSentence =
      "The list of live duels could not be read just now. It will fill itself as soon as the "
      "server answers again.";
  static constexpr std::string_view SessionEndedSentence = "Your session has ended. Sign in again.";
  /// The search's own sentence for a server that did not answer.
  static constexpr std::string_view UnreachableSentence = SearchSentences::NotAnswering;
  /// Milliseconds between a spectator's reads.
  static constexpr std::int32_t WatchPoll = 250;

  /// Wires the tabs, and chooses neither: the screen chooses the first. Throws `ArgumentError` on
  /// the name of a missing element or need.
  LivePane(LivePaneElements elements, LivePaneNeeds needs);
  LivePane(const LivePane&) = delete;
  LivePane& operator=(const LivePane&) = delete;
  ~LivePane();

  /// Lights the tab, shows its list and count, and starts or stops the polling.
  void ShowTab(RecentTab tab);
  RecentTab Tab() const { return tab_; }
  /// The header's count and the Live tab's pill.
  void ShowCount();

  /// Starts polling unless it runs already or nobody is signed in; the first read is at once.
  void WatchLiveMatches();
  void StopWatchingLiveMatches();
  /// True while a polling is held, even one that ended with a failure.
  bool WatchingLive() const { return liveToken_.has_value(); }
  const Task<>& Watching() const { return watching_; }
  /// Stops polling and forgets the list and its rows, as for another account.
  void Forget();

  /// Called after each read: the rows of an answer, or the failure's sentence while no rows show.
  void ShowWhatIsLive();
  /// The sentence for a failed read, in the current language.
  std::string LiveSentence(const std::exception_ptr& failure) const;
  /// Rebuilds the rows, then the empty sentence after them when there are none.
  void ShowLiveMatches(std::vector<LiveMatch> matches);
  const std::vector<LiveMatch>& Live() const { return live_; }

  /// Clears the message line and watches the duel.
  void WatchLive(const std::string& server, std::int64_t match);
  /// Hands a watch from seat One over and steps into the duel scene, naming both seats when the
  /// duel is listed. A server that `ParseAddress` cannot read hands nothing over.
  void WatchAt(const std::string& server, std::int64_t match);
  /// The listed match of that server and id.
  std::optional<LiveMatch> Listed(const std::string& server, std::int64_t match) const;
  static presentation::CrossingSide Plated(const LiveSeat& seat);

  LiveMatchFeed& Feed() { return feed_; }
  /// What "now" is for the rows' start times; `Clock::UtcNow` unless replaced.
  void SetClock(std::function<UtcTime()> clock) { clock_ = std::move(clock); }
  void SetZone(TimeZone zone) { zone_ = std::move(zone); }
  const TimeZone& Zone() const { return zone_; }

  TaskScope& Scope() { return scope_; }

 private:
  Task<> WatchLiveMatchesAsync(std::stop_token stop);
  ui::Ref<> LiveRow(const LiveMatch& match, std::size_t at);
  static void Side(ui::Element& side, const LiveSeat& seat);
  static void Heart(ui::Element& icon);
  static std::string Sentence(const std::exception_ptr& failure,
                              const std::function<std::string()>& webServer);
  /// The end of a press on the list: an answer that came during it is shown now.
  void LetGo();

  LivePaneElements elements_;
  LivePaneNeeds needs_;
  LiveMatchFeed feed_;
  RecentTab tab_ = RecentTab::Recent;
  std::vector<LiveMatch> live_;
  std::optional<std::stop_source> liveToken_;
  Task<> watching_ = CompletedTask();
  std::function<UtcTime()> clock_ = &Clock::UtcNow;
  TimeZone zone_ = LocalZone();
  Connections connections_;
  /// The presses of the rows shown, ended when they are rebuilt.
  Connections rows_;
  /// A pointer is pressed on the list, and an answer is waiting for it to let go.
  bool held_ = false;
  bool behind_ = false;
  TaskScope scope_;
};

}  // namespace quennath::menus
