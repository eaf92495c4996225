/*
 * Switches the lower pane between the history and the list of live duels, and polls that list
 * while the Live tab is on. Each finished read calls ShowWhatIsLive, which shows a failure's
 * sentence or turns the feed's matches into rows through ShowLiveMatches. An answer that arrives
 * while a pointer is down on the list is put off until LetGo. A click on a row goes through
 * WatchLive to WatchAt, which hands the duel over and then steps into its scene.
 */
#include "menus/matchmaking/live_pane.h"

#include <string>
#include <utility>

#include "core/errors.h"
#include "hosting/duel_handoff.h"
#include "menus/kit/avatar_portraits.h"
#include "menus/kit/duel_scene_step.h"
#include "menus/kit/matchmaking_ramps.h"
#include "menus/kit/rank_tiers.h"
#include "menus/kit/touch_targets.h"
#include "menus/matchmaking/duel_record.h"
#include "menus/matchmaking/matchmaking_screen.h"
#include "platform/ui/events.h"
#include "platform/ui/layout_document.h"
#include "platform/ui/style_properties.h"
#include "platform/ui/style_values.h"
#include "platform/ui/text_element.h"
#include "platform/ui/vector_picture.h"
#include "presentation/services/duel_stakes.h"
#include "session/server/server_address.h"
#include "web/web_errors.h"
#include "words/menus/menu_words.h"

namespace quennath::menus {
namespace {

using words::MenuWords;

template <class T>
ui::Ref<T> Needed(ui::Ref<T> element, const char* name) {
  // Every element is tested once at construction, so the other methods dereference them without a
  // check.
  if (!element) throw ArgumentError(name, "The live pane is given every element it fills.");
  return element;
}

template <class T>
ui::Ref<T> Part(ui::Element& row, std::string_view name) {
  return row.Require<T>(name, "components/LiveMatchRow.xml");
}

void Pressable(ui::Element& element) { TouchTargets::Pressable(element); }

}  // namespace

// The parameters are moved from here, so the checks below read the members. feed_ is built from
// needs_.Account and must stay declared after needs_; a missing Account is reported by the feed's
// own constructor, before any of these checks.
LivePane::LivePane(LivePaneElements elements, LivePaneNeeds needs)
    : elements_(std::move(elements)), needs_(std::move(needs)), feed_(needs_.Account) {
  Needed(elements_.RecentPane, "recentPane");
  Needed(elements_.History, "history");
  Needed(elements_.LiveList, "liveList");
  Needed(elements_.LiveEmpty, "liveEmpty");
  Needed(elements_.RecentCount, "recentCount");
  Needed(elements_.LiveCount, "liveCount");
  Needed(elements_.RecentTab, "tabRecent");
  Needed(elements_.LiveTab, "tabLive");
  if (!needs_.Tally) throw ArgumentError("tally", "The Recent tab's count comes from the history.");
  if (!needs_.Say) throw ArgumentError("say", "The live pane speaks on the screen's message line.");
  if (!needs_.WebServer) throw ArgumentError("webServer", "The live pane names the web server.");
  if (!needs_.ParseAddress)
    throw ArgumentError("parseAddress", "A watch reads its game server as the search does.");
  if (!needs_.ToTheDuel) throw ArgumentError("toTheDuel", "A watch steps into the duel scene.");
  if (!needs_.Row) throw ArgumentError("liveRow", "The live rows are made from their template.");
  for (const auto& [tab, element] : {std::pair(RecentTab::Recent, elements_.RecentTab),
                                     std::pair(RecentTab::Live, elements_.LiveTab)}) {
    Pressable(*element);
    MatchmakingRamps::Wear(*element, MatchmakingRamps::Light());
    connections_ += element->On<ui::ClickEvent>([this, tab] { ShowTab(tab); });
  }
  ui::Element& list = *elements_.LiveList;
  // Up, cancel and leave each end the press. If one of them were not handled, held_ could stay
  // true and ShowWhatIsLive would keep putting answers off.
  connections_ += list.On<ui::PointerDownEvent>([this] { held_ = true; });
  connections_ += list.On<ui::PointerUpEvent>([this] { LetGo(); });
  connections_ += list.On<ui::PointerCancelEvent>([this] { LetGo(); });
  connections_ += list.On<ui::PointerLeaveEvent>([this] { LetGo(); });
}

// The polling's callback captures `this`, so the stop is requested before any member is destroyed.
LivePane::~LivePane() { StopWatchingLiveMatches(); }

// The tabs and counts.

void LivePane::ShowTab(RecentTab tab) {
  // Set first because ShowCount reads it. Choosing Live again while a token is held starts no
  // second polling; after a polling that failed, going to Recent and back starts a new one.
  tab_ = tab;
  const bool live = tab == RecentTab::Live;
  MatchmakingScreen::Light(*elements_.RecentTab, TabOnClass, !live);
  MatchmakingScreen::Light(*elements_.LiveTab, TabOnClass, live);
  elements_.History->SetShown(!live);
  elements_.LiveList->SetShown(live);
  elements_.RecentPane->SetClass(LiveClass, live);
  ShowCount();
  if (live)
    WatchLiveMatches();
  else
    StopWatchingLiveMatches();
}

void LivePane::ShowCount() {
  // The bindings capture the number, not live_, so this must run again whenever the rows change.
  // With three duels on the Recent tab, the header shows the tally and the pill shows 3; with
  // none, the pill is hidden.
  const auto listed = static_cast<std::int64_t>(live_.size());
  if (tab_ == RecentTab::Live)
    MenuWords::Put(*elements_.RecentCount,
                   [listed] { return MenuWords::Counted(listed, OneMatch, ManyMatches); });
  else
    MenuWords::Put(*elements_.RecentCount, needs_.Tally);
  MenuWords::Put(*elements_.LiveCount, [listed] { return MenuWords::Number(listed); });
  elements_.LiveCount->SetShown(listed >= 1);
}

// Polling.

void LivePane::WatchLiveMatches() {
  // The token, not the task, marks a polling as held, which keeps two loops from filling the same
  // list.
  if (liveToken_ || !needs_.Account()) return;
  liveToken_.emplace();
  watching_ = WatchLiveMatchesAsync(liveToken_->get_token());
}

void LivePane::StopWatchingLiveMatches() {
  // The member is emptied before the stop is requested, because request_stop runs stop callbacks
  // at once on this thread, and whatever they reach should already see no polling held.
  std::optional<std::stop_source> token = std::exchange(liveToken_, std::nullopt);
  if (token) token->request_stop();
}

Task<> LivePane::WatchLiveMatchesAsync(std::stop_token stop) {
  // A stop ends the polling quietly; anything else ends it with its failure, and the token stays
  // held until the pane is told to stop.
  try {
    // With no `within`, the loop runs until it is cancelled or something throws.
    co_await feed_.PollAsync([this] { ShowWhatIsLive(); }, std::nullopt, stop);
  } catch (const CancelledError&) {
  }
}

void LivePane::Forget() {
  // The order matters: polling stops before the feed is emptied, and the empty list then removes
  // the rows and refreshes both counts.
  StopWatchingLiveMatches();
  feed_.Forget();
  ShowLiveMatches({});
}

// The rows.

void LivePane::ShowWhatIsLive() {
  // Tested before held_, since a failure rebuilds no rows and can be shown during a press.
  if (const std::exception_ptr failure = feed_.Failure()) {
    // The binding is said again on a change of language, so it holds what it needs itself.
    MenuWords::Put(*elements_.LiveEmpty, [failure, webServer = needs_.WebServer] {
      return Sentence(failure, webServer);
    });
    // Rows from the last good answer stay up, and the sentence appears only when there are none.
    elements_.LiveEmpty->SetShown(live_.empty());
    return;
  }
  // Rows rebuilt under a press would move another duel beneath it: the answer waits for the
  // press to end, and the click opens the duel that was pressed.
  if (held_) {
    // Only a flag is kept. The matches are read from the feed later, so several answers during one
    // press end in a single rebuild with the newest.
    behind_ = true;
    return;
  }
  MenuWords::Put(*elements_.LiveEmpty, NoLiveMatchesSentence);
  std::vector<LiveMatch> matches;
  for (const web::LiveMatchView& view : feed_.Matches()) matches.push_back(LiveMatch::From(view));
  ShowLiveMatches(std::move(matches));
}

void LivePane::LetGo() {
  held_ = false;
  // One release can raise more than one event, such as up and then leave. The exchange lets only
  // the first of them schedule a rebuild.
  if (!std::exchange(behind_, false)) return;
  // In the next frame: the click of this release comes after it and still finds the pressed row.
  (void)scope_.Run([this]() -> Task<> {
    co_await NextFrame();
    // A new press may have begun during that frame; the answer then waits for its release too.
    if (held_)
      behind_ = true;
    else
      ShowWhatIsLive();
  });
}

std::string LivePane::LiveSentence(const std::exception_ptr& failure) const {
  return Sentence(failure, needs_.WebServer);
}

std::string LivePane::Sentence(const std::exception_ptr& failure,
                               const std::function<std::string()>& webServer) {
  // Rethrowing lets the handlers choose by type. The failure must not be null, which
  // ShowWhatIsLive tests first. A refusal with a code other than "unauthenticated", like any
  // unlisted exception, falls through to the general sentence at the end.
  try {
    std::rethrow_exception(failure);
  } catch (const web::WebRefusedException& refused) {
    if (refused.Code() == "unauthenticated")
      return std::string(MenuWords::Say(SessionEndedSentence));
  } catch (const web::WebUnreachableException&) {
    return MenuWords::Format(UnreachableSentence, webServer());
  } catch (...) {
  }
  return std::string(MenuWords::Say(LiveMatchesRefusedSentence));
}

void LivePane::ShowLiveMatches(std::vector<LiveMatch> matches) {
  live_.clear();
  ui::Element& list = *elements_.LiveList;
  list.Clear();
  rows_.Clear();
  for (LiveMatch& match : matches) {
    // live_ may move its elements as it grows, so LiveRow uses the reference only during its call
    // and its bindings capture copies.
    live_.push_back(std::move(match));
    list.Add(LiveRow(live_.back(), live_.size() - 1));
  }
  elements_.LiveEmpty->SetShown(live_.empty());
  // The empty label lives in the list that was cleared above, so it is put back after the rows.
  list.Add(elements_.LiveEmpty);
  ShowCount();
}

ui::Ref<> LivePane::LiveRow(const LiveMatch& match, std::size_t at) {
  ui::Ref<> row = needs_.Row->Instantiate();
  MenuWords::Translate(*row);
  // Named by position, not by match: the first row is "live-0" whichever duel it shows.
  row->SetName("live-" + std::to_string(at));
  MatchmakingRamps::Wear(*Part<ui::Element>(*row, "live-row"), MatchmakingRamps::Wash());
  const std::string id = std::to_string(match.Match);
  MenuWords::Put(*Part<ui::Label>(*row, "match-id"),
                 [id] { return MenuWords::Format(MatchShape, id); });
  // Read once per row and captured, so saying the text again in another language keeps the same
  // "now"; a rebuild brings it up to date.
  const UtcTime now = clock_();
  MenuWords::Put(
      *Part<ui::Label>(*row, "elapsed"),
      [start = match.StartedAt.Utc, zone = zone_, now] { return StartedWord(start, zone, now); });
  Side(*Part<ui::Element>(*row, "one"), match.One);
  Side(*Part<ui::Element>(*row, "two"), match.Two);
  Pressable(*row);
  rows_ += row->On<ui::ClickEvent>(
      [this, server = match.Server, id = match.Match] { WatchLive(server, id); });
  return row;
}

void LivePane::Side(ui::Element& side, const LiveSeat& seat) {
  Part<ui::Label>(side, "hp-value")->SetText(std::to_string(seat.HitPoints));
  MenuWords::Put(*Part<ui::Label>(side, "elo"), [rating = seat.Rating] {
    return DuelRecord::Elo(rating ? std::optional<std::int64_t>(*rating) : std::nullopt);
  });
  Part<ui::Label>(side, "account")->SetText(seat.Account);
  Heart(*Part<ui::Element>(side, "hp-icon"));
  RankTiers::Dress(&side, seat.Rank);
  // The pips are optional in the layout, and hidden for a seat without a rank.
  if (auto pips = side.Find("pips")) pips->SetShown(seat.Rank.has_value());
  Avatars::Wear(side, seat.Avatar.value_or(""));
}

void LivePane::Heart(ui::Element& icon) {
  // When the picture cannot be loaded, the icon's style is left alone.
  if (auto picture = ui::VectorPicture::Load("Menus/icons/hp"))
    icon.Style().Set(ui::style::BackgroundImage, ui::Picture{std::move(picture)});
}

// Watching.

void LivePane::WatchLive(const std::string& server, std::int64_t match) {
  // Cleared before WatchAt, because ParseAddress may put its own sentence on the same line, and
  // clearing afterwards would wipe it.
  needs_.Say({});
  WatchAt(server, match);
}

void LivePane::WatchAt(const std::string& server, std::int64_t match) {
  const std::optional<session::ServerAddress> address = needs_.ParseAddress(server);
  if (!address) return;
  presentation::DuelStakes::Clear();
  // The handoff is made before either Take below, so the duel is already set when the step into
  // the scene begins.
  hosting::DuelHandoff::HandOver(address->ToString(), match, wire::PlayerId::One, WatchPoll);
  if (const std::optional<LiveMatch> listed = Listed(server, match))
    needs_.ToTheDuel->Take(Plated(listed->One), Plated(listed->Two));
  else
    needs_.ToTheDuel->Take();
}

std::optional<LiveMatch> LivePane::Listed(const std::string& server, std::int64_t match) const {
  for (const LiveMatch& live : live_)
    if (live.Match == match && live.Server == server) return live;
  return std::nullopt;
}

presentation::CrossingSide LivePane::Plated(const LiveSeat& seat) {
  // A seat without a rank gets no tier and division 0.
  return presentation::CrossingSide{
      .Name = seat.Account,
      .Badge = wire::SeatBadge(seat.Rank ? std::optional(seat.Rank->Tier) : std::nullopt,
                               seat.Rank ? seat.Rank->Division : 0, seat.Avatar)};
}

}  // namespace quennath::menus
