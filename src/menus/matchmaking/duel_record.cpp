/*
 * Fills the rank badge, the win, loss and draw counts and the list of past duels from what the
 * hooks report, and opens at most one duel's row at a time. RefreshAsync drops rows that belong to
 * another username, then shows the record, the history, the seat and the lockout in turn.
 * ShowHistory builds `listed_` and `rows_` side by side, so one index names a duel in both, in the
 * click handlers and in the Watch hook. The closures given to MenuWords::Put hold copies, so they
 * do not depend on the list they were made from.
 */
#include "menus/matchmaking/duel_record.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <fmt/format.h>

#include "core/errors.h"
#include "core/unicode.h"
#include "menus/kit/avatar_portraits.h"
#include "menus/kit/matchmaking_ramps.h"
#include "menus/kit/rank_tiers.h"
#include "menus/kit/touch_targets.h"
#include "platform/ui/button.h"
#include "platform/ui/events.h"
#include "platform/ui/layout_document.h"
#include "platform/ui/text_element.h"
#include "presentation/services/interface_sounds.h"
#include "web/web_errors.h"
#include "words/menus/menu_words.h"

namespace quennath::menus {
namespace {

using words::MenuWords;

constexpr std::string_view ScreenLayout = "screens/Matchmaking.xml";

/// The player's rank, or none: the web API writes a player without one as an empty tier.
std::optional<web::Rank> RankOf(const web::PlayerView& player) {
  if (player.Rank.Tier.empty()) return std::nullopt;
  return player.Rank;
}

template <class T = ui::Element>
std::shared_ptr<T> InRow(ui::Element& row, std::string_view name) {
  return row.Require<T>(name, DuelRecord::RowTemplate);
}

/// Whether `target` is `ancestor` or lies inside it.
bool Within(const ui::Element* target, const ui::Element* ancestor) {
  // A null ancestor matches nothing, since the loop ends before `at` is null; a Watch button that
  // is already gone therefore counts as not hit.
  for (const ui::Element* at = target; at; at = at->Parent())
    if (at == ancestor) return true;
  return false;
}

// Tests with `!` alone, so it serves element references and std::function hooks alike.
template <class Part>
void Require(const Part& part, std::string_view name) {
  if (!part)
    throw ArgumentError(std::string(name), fmt::format("The duel record needs its {}.", name));
}

}  // namespace

DuelRecord::DuelRecord(Parts parts, Hooks hooks,
                       std::shared_ptr<const ui::LayoutDocument> historyRow)
    : parts_(std::move(parts)),
      hooks_(std::move(hooks)),
      historyRow_(std::move(historyRow)),
      clock_([] { return quennath::Clock::UtcNow(); }) {
  // The checks read the members because the parameters have been moved from. Later methods
  // dereference these parts and call these hooks without testing them, so a missing one has to
  // throw here.
  Require(parts_.Badge, "rank");
  Require(parts_.BadgeRank, "badgeRank");
  Require(parts_.BadgeElo, "badgeElo");
  Require(parts_.BadgeNext, "badgeNext");
  Require(parts_.BadgeRatio, "badgeRatio");
  Require(parts_.BadgeProgress, "badgeProgress");
  Require(parts_.BadgeFill, "badgeFill");
  Require(parts_.WinsStat, "winsStat");
  Require(parts_.LossesStat, "lossesStat");
  Require(parts_.DrawsStat, "drawsStat");
  Require(parts_.History, "history");
  Require(hooks_.Account, "account");
  Require(hooks_.Player, "player");
  Require(hooks_.Failed, "failed");
  Require(hooks_.ShowResume, "showResume");
  Require(hooks_.ReadLockout, "readLockout");
  Require(hooks_.ShowCount, "showCount");
  Require(hooks_.Watch, "watch");
  Require(historyRow_, "historyRow");
}

DuelRecord::~DuelRecord() = default;

// An empty function brings back the real clock. Rows already made keep the clock that MakeRow
// copied into them.
void DuelRecord::SetClock(std::function<UtcTime()> clock) {
  clock_ =
      clock ? std::move(clock) : std::function<UtcTime()>([] { return quennath::Clock::UtcNow(); });
}

// Reading.

Task<> DuelRecord::RefreshAsync() {
  if (!hooks_.Account()) co_return;
  // Done before the first await, so another account's rows do not stand while the new ones are on
  // their way. A missing player also differs from the name held and clears them.
  if (shownFor_ && Username() != shownFor_) Forget();
  ShowRecord();
  co_await ShowHistoryAsync();
  co_await ShowSeatAsync();
  co_await hooks_.ReadLockout();
}

Task<> DuelRecord::ShowHistoryAsync() {
  const std::optional<web::AccountLink> account = hooks_.Account();
  if (!account) co_return;
  // Taken before the await, to be compared with the name that holds once the answer is here.
  const std::optional<std::string> asked = Username();
  std::optional<wire::List<web::DuelView>> duels;
  std::exception_ptr failure;
  try {
    duels = co_await account->DuelsAsync(scope_.Token());
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    // A failed read leaves the rows and `shownFor_` as they were.
    hooks_.Failed(failure);
    co_return;
  }
  // Another account signed in while this one's duels were on their way: they are not its rows.
  if (Username() != asked) co_return;
  shownFor_ = asked;
  ShowHistory(*duels);
}

Task<> DuelRecord::ShowSeatAsync() {
  const std::optional<web::AccountLink> account = hooks_.Account();
  if (!account) co_return;
  // Three outcomes: true when the seat is read, false when the web API refuses, and empty for any
  // other failure.
  std::optional<bool> holds;
  try {
    co_await account->SeatAsync(scope_.Token());
    holds = true;
  } catch (const web::WebRefusedException&) {
    holds = false;
  } catch (...) {
    // Unreachable or unreadable says nothing about the seat: the offer stays as it was.
  }
  // Tests whether there is an answer, not what it says: a refusal still calls ShowResume(false).
  if (holds) hooks_.ShowResume(*holds);
}

// The badge and the counts.

void DuelRecord::ShowRecord() {
  const std::optional<web::PlayerView> player = hooks_.Player();
  // Without a player the badge and the counts keep what they last showed.
  if (!player) return;
  const std::optional<web::Rank> rank = RankOf(*player);
  RankTiers::Ink(parts_.BadgeRank.get(), [rank] { return RankTiers::Line(rank); }, rank);
  RankTiers::Dress(parts_.Badge.get(), rank);
  Avatars::Wear(*parts_.Badge, player->Avatar.value_or(""));
  MenuWords::Put(*parts_.BadgeElo, [rating = player->Rating] { return Elo(rating); });
  ShowProgress(*player);
  Stat(*parts_.WinsStat, player->Wins, "WIN", "WINS");
  Stat(*parts_.LossesStat, player->Losses, "LOSS", "LOSSES");
  Stat(*parts_.DrawsStat, player->Draws, "DRAW", "DRAWS");
}

// Shows how far the rating has come from `From` to `To`: a rating of 1240 between 1200 and 1300
// reads 40 / 100 and fills 40 percent. A rating below the range counts as 0 and one above it as
// the full span.
void DuelRecord::ShowProgress(const web::PlayerView& player) {
  const auto& progress = player.Progress;
  if (!progress || !progress->Next || !progress->To) {
    parts_.BadgeProgress->SetShown(false);
    return;
  }
  // At least 1, so equal bounds do not divide by zero; the subtraction is done in 64 bits so it
  // cannot overflow.
  const std::int64_t span = std::max<std::int64_t>(1, std::int64_t{*progress->To} - progress->From);
  const std::int64_t earned =
      std::min(span, std::max<std::int64_t>(0, std::int64_t{player.Rating} - progress->From));
  const std::optional<web::Rank> next = progress->Next;
  MenuWords::Put(*parts_.BadgeNext,
                 [next] { return MenuWords::Format("NEXT · {0}", RankTiers::Line(next)); });
  MenuWords::Put(*parts_.BadgeRatio, [earned, span] {
    return MenuWords::Number(earned) + " / " + MenuWords::Number(span);
  });
  parts_.BadgeFill->Style().Set(
      ui::style::Width, ui::Length::Percent(static_cast<float>(static_cast<double>(earned) * 100.0 /
                                                               static_cast<double>(span))));
  parts_.BadgeProgress->SetShown(true);
}

// The number and its word are separate labels, and the count picks the word's form. Both forms are
// copied into strings because the closure may outlive the views.
void DuelRecord::Stat(ui::Element& block, std::int32_t count, std::string_view one,
                      std::string_view many) {
  block.Require<ui::Label>("value", ScreenLayout)->SetText(std::to_string(count));
  MenuWords::Put(*block.Require<ui::Label>("word", ScreenLayout),
                 [count, one = std::string(one), many = std::string(many)] {
                   return std::string(MenuWords::SayCounted(count, one, many));
                 });
  block.SetShown(true);
}

// The history.

void DuelRecord::ShowHistory(const wire::List<web::DuelView>& duels) {
  // The handlers hold row indices and bare element pointers, so they are disconnected before the
  // rows go.
  connections_.Clear();
  parts_.History->Clear();
  rows_.clear();
  // Copied, so that ShowDetails can later look up by index whether a duel is replayable.
  listed_.assign(duels.begin(), duels.end());
  openRow_ = -1;
  const std::optional<std::string> username = Username();
  std::int32_t wins = 0;
  std::int32_t losses = 0;
  for (int at = 0; at < static_cast<int>(listed_.size()); ++at) {
    const web::DuelView& duel = listed_[static_cast<std::size_t>(at)];
    const std::optional<web::DuelSeat> mine = Sat(duel, username);
    const int verdict = Decided(duel, mine);
    // MakeRow appends to `rows_`, so it has to be called in index order for a row's place to equal
    // `at`.
    parts_.History->Add(MakeRow(duel, mine, verdict, at));
    // A verdict of 0 (a draw, no result or an unknown seat) goes into neither count.
    if (verdict > 0) ++wins;
    if (verdict < 0) ++losses;
  }
  duelWins_ = wins;
  duelLosses_ = losses;
  // Called last, so a hook that reads Tally finds the new counts.
  hooks_.ShowCount();
}

// Unlike showing an empty list, this resets the counts to none, so Tally gives an empty text
// instead of zeros.
void DuelRecord::Forget() {
  connections_.Clear();
  parts_.History->Clear();
  rows_.clear();
  listed_.clear();
  openRow_ = -1;
  duelWins_.reset();
  duelLosses_.reset();
  shownFor_.reset();
  hooks_.ShowCount();
}

// Builds one closed row from the template and ties it to index `at`, which stays valid until
// ShowHistory or Forget clears the connections and the rows together.
std::shared_ptr<ui::Element> DuelRecord::MakeRow(const web::DuelView& duel,
                                                 std::optional<web::DuelSeat> mine, int verdict,
                                                 int at) {
  std::shared_ptr<ui::Element> instance = historyRow_->Instantiate();
  MenuWords::Translate(*instance);
  instance->SetName(fmt::format("duel-{}", at));

  Row row{.Instance = instance,
          .Body = InRow(*instance, "history-row"),
          .Foot = InRow(*instance, "foot"),
          .Watch = InRow<ui::Button>(*instance, WatchName),
          .State = InRow<ui::Label>(*instance, "replay-state")};
  // A verdict of 0 sets neither class.
  row.Body->SetClass("history-row--win", verdict > 0);
  row.Body->SetClass("history-row--loss", verdict < 0);
  MatchmakingRamps::Wear(*row.Body, MatchmakingRamps::Wash());

  InRow<ui::Label>(*instance, "opponent")->SetText(Whom(duel, mine));
  // Holds the clock and not a finished span, so the age is worked out from the time at which the
  // closure runs.
  MenuWords::Put(*InRow<ui::Label>(*instance, "when"),
                 [clock = clock_, ended = duel.EndedAt.Utc] { return Ago(clock() - ended); });
  MenuWords::Put(*InRow<ui::Label>(*instance, "result"),
                 [duel, verdict] { return std::string(Result(duel, verdict)); });
  Figures(*instance, duel, mine);

  const bool replayable = duel.Replayable;
  row.Body->SetClass("history-row--openable", replayable);
  InRow(*instance, "disclosure")->SetShown(replayable);
  row.Foot->SetShown(false);
  row.Watch->SetShown(replayable);
  row.State->SetShown(false);

  const auto length = InRow<ui::Label>(*instance, "length");
  // A duel without a recorded start has no length to show.
  length->SetShown(duel.StartedAt.has_value());
  if (duel.StartedAt) {
    const Seconds lasted = duel.EndedAt.Utc - duel.StartedAt->Utc;
    MenuWords::Put(*length,
                   [lasted] { return MenuWords::Format("LENGTH · {0}", Elapsed(lasted)); });
  }

  connections_ += row.Watch->Clicked().connect([this, at] { hooks_.Watch(at); });
  // A row without a replay gets no click or hover handlers, so it cannot be opened by a click.
  if (replayable) Listen(*row.Body, row.Watch, at);
  rows_.push_back(std::move(row));
  return instance;
}

// Fills the opponent's rank and avatar and the player's own rating change, hiding what the duel
// does not tell.
void DuelRecord::Figures(ui::Element& row, const web::DuelView& duel,
                         std::optional<web::DuelSeat> mine) {
  const web::DuelSeatView* my = nullptr;
  const web::DuelSeatView* their = nullptr;
  // The opponent is the first seat that is not the player's, the same pick as in Theirs. With
  // `mine` unknown, `my` stays null and the first seat counts as the opponent.
  for (const web::DuelSeatView& seat : duel.Seats) {
    if (mine && seat.Seat == *mine)
      my = &seat;
    else if (!their)
      their = &seat;
  }
  // Being marked as rated is not enough: without both of the player's ratings there is no change
  // to show, and the opponent's rank is hidden too.
  const bool rated = duel.Rated && my && my->RatingBefore && my->RatingAfter;
  const std::optional<web::Rank> rank = rated && their ? their->Rank : std::optional<web::Rank>();

  InRow(row, "ring")->SetShown(their != nullptr);
  const auto rankLine = InRow<ui::Label>(row, "rank-line");
  rankLine->SetShown(rank.has_value());
  RankTiers::Dress(&row, rank);
  InRow(row, "pips")->SetShown(rank.has_value());
  Avatars::Wear(row, their && their->Avatar ? *their->Avatar : std::string());
  if (rank) RankTiers::Ink(rankLine.get(), [rank] { return RankTiers::Line(rank); }, rank);

  const auto shift = InRow<ui::Label>(row, "shift");
  const auto elo = InRow<ui::Label>(row, "elo");
  shift->SetShown(rated);
  elo->SetShown(rated);
  // Follows the duel's own mark, so a rated duel that lacks ratings shows neither a change nor the
  // unrated note.
  InRow(row, "unrated")->SetShown(!duel.Rated);
  if (!rated) return;
  const std::int64_t before = *my->RatingBefore;
  // From 1498 to 1510 the shift reads +12, while the label beside it gives the rating before the
  // duel, 1498.
  const std::int64_t change = std::int64_t{*my->RatingAfter} - before;
  shift->SetText(Shift(change));
  shift->SetClass("duel-outcome__shift--up", change > 0);
  shift->SetClass("duel-outcome__shift--down", change < 0);
  shift->SetClass("duel-outcome__shift--zero", change == 0);
  MenuWords::Put(*elo, [before] { return Elo(before); });
}

void DuelRecord::Listen(ui::Element& body, const std::shared_ptr<ui::Button>& watch, int at) {
  TouchTargets::Pressable(body);
  // Held weakly, so the handler does not keep the button alive.
  const std::weak_ptr<ui::Button> button = watch;
  connections_ += body.On<ui::ClickEvent>([this, button, at](ui::ClickEvent& click) {
    // A click on Watch also arrives here; without this test it would toggle the row as well.
    if (Within(click.Target, button.lock().get())) return;
    ToggleDetails(at);
  });
  ui::Element* const hovered = &body;
  connections_ += body.On<ui::PointerEnterEvent>([hovered](ui::PointerEnterEvent& enter) {
    // The class is added just for pointer types that Hovers accepts, while leaving removes it for
    // every type.
    if (presentation::InterfaceSounds::Hovers(enter.Type)) hovered->AddClass("history-row--hover");
  });
  connections_ +=
      body.On<ui::PointerLeaveEvent>([hovered] { hovered->RemoveClass("history-row--hover"); });
}

std::optional<DuelRecord::Row> DuelRecord::RowAt(int at) const {
  if (at < 0 || at >= static_cast<int>(rows_.size())) return std::nullopt;
  return rows_[static_cast<std::size_t>(at)];
}

std::string DuelRecord::Tally() const {
  // No counts means no history has been shown since the start or the last Forget.
  if (!duelWins_) return {};
  return MenuWords::Format("{0} W · {1} L", *duelWins_, duelLosses_.value_or(0));
}

// Opening rows.

bool DuelRecord::ShowDetails(int at) {
  // A refused index changes nothing: the row that was open stays open.
  if (at < 0 || at >= static_cast<int>(rows_.size()) || at >= static_cast<int>(listed_.size()) ||
      !listed_[static_cast<std::size_t>(at)].Replayable)
    return false;
  // The old row is closed before `openRow_` moves on, as that index is the sole record of which
  // row is open.
  if (openRow_ >= 0 && openRow_ != at && openRow_ < static_cast<int>(rows_.size()))
    ShowOpen(rows_[static_cast<std::size_t>(openRow_)], false);
  openRow_ = at;
  ShowOpen(rows_[static_cast<std::size_t>(at)], true);
  return true;
}

void DuelRecord::HideDetails() {
  if (openRow_ >= 0 && openRow_ < static_cast<int>(rows_.size()))
    ShowOpen(rows_[static_cast<std::size_t>(openRow_)], false);
  openRow_ = -1;
}

// With no row open `openRow_` is -1, which matches no row's index, so a click then opens.
void DuelRecord::ToggleDetails(int at) {
  if (at == openRow_)
    HideDetails();
  else
    ShowDetails(at);
}

void DuelRecord::ShowOpen(const Row& row, bool open) {
  row.Body->SetClass("history-row--open", open);
  row.Foot->SetShown(open);
}

// Asks the hook anew on each call, which lets ShowHistoryAsync notice a change of account across
// its await.
std::optional<std::string> DuelRecord::Username() const {
  const std::optional<web::PlayerView> player = hooks_.Player();
  if (!player) return std::nullopt;
  return player->Username;
}

// Words and verdicts.

std::string DuelRecord::When(const web::DuelView& duel) const {
  return Ago(clock_() - duel.EndedAt.Utc);
}

// Names are compared without regard to case. None comes back for a missing username or one that
// sat in neither seat.
std::optional<web::DuelSeat> DuelRecord::Sat(const web::DuelView& duel,
                                             const std::optional<std::string>& username) {
  if (!username) return std::nullopt;
  for (const web::DuelSeatView& seat : duel.Seats)
    if (unicode::EqualsIgnoringCase(seat.Account, *username)) return seat.Seat;
  return std::nullopt;
}

// Gives 1 for a win, -1 for a loss and 0 otherwise: WonByTwo is -1 for seat One. An unknown seat
// gives 0 even when somebody won.
int DuelRecord::Decided(const web::DuelView& duel, std::optional<web::DuelSeat> mine) {
  if (!mine) return 0;
  switch (duel.Outcome) {
    case web::DuelOutcome::WonByOne: return *mine == web::DuelSeat::One ? 1 : -1;
    case web::DuelOutcome::WonByTwo: return *mine == web::DuelSeat::Two ? 1 : -1;
    default: return 0;
  }
}

// Without a seat of the player's own, the first seat listed is taken.
const web::DuelSeatView* DuelRecord::Theirs(const web::DuelView& duel,
                                            std::optional<web::DuelSeat> mine) {
  for (const web::DuelSeatView& seat : duel.Seats)
    if (!mine || seat.Seat != *mine) return &seat;
  return nullptr;
}

// Falls back from the display name to the account name, and to a fixed word when the duel lists no
// other seat.
std::string DuelRecord::Whom(const web::DuelView& duel, std::optional<web::DuelSeat> mine) {
  const web::DuelSeatView* their = Theirs(duel, mine);
  if (!their) return std::string(MenuWords::Say("UNKNOWN"));
  return their->DisplayName.value_or(their->Account);
}

// Splits the verdict 0 by outcome. A duel that was won, but in which the player's seat is unknown,
// reads as NO RESULT.
std::string_view DuelRecord::Result(const web::DuelView& duel, int verdict) {
  if (verdict > 0) return MenuWords::Say("WIN");
  if (verdict < 0) return MenuWords::Say("LOSS");
  if (duel.Outcome == web::DuelOutcome::Draw) return MenuWords::Say("DRAW");
  return MenuWords::Say("NO RESULT");
}

// Units are cut off, not rounded: 90 seconds is 1 minute and 47 hours is 1 day. An end that lies
// ahead of the clock gives a negative span and reads JUST NOW.
std::string DuelRecord::Ago(Seconds span) {
  using std::chrono::duration_cast;
  if (span < std::chrono::minutes(1)) return std::string(MenuWords::Say("JUST NOW"));
  if (span < std::chrono::hours(1))
    return MenuWords::Counted(duration_cast<std::chrono::minutes>(span).count(), "{0} MINUTE AGO",
                              "{0} MINUTES AGO");
  if (span < std::chrono::hours(24))
    return MenuWords::Counted(duration_cast<std::chrono::hours>(span).count(), "{0} HOUR AGO",
                              "{0} HOURS AGO");
  return MenuWords::Counted(duration_cast<std::chrono::hours>(span).count() / 24, "{0} DAY AGO",
                            "{0} DAYS AGO");
}

// Negative numbers bring their own sign from Number; a plus has to be added by hand.
std::string DuelRecord::Shift(std::int64_t change) {
  if (change == 0) return "±0";
  if (change < 0) return MenuWords::Number(change);
  return "+" + MenuWords::Number(change);
}

std::string DuelRecord::Elo(std::int64_t rating) {
  return MenuWords::Format("{0} ELO", MenuWords::Number(rating));
}

// A missing rating shows as a dash, so it cannot be taken for a rating of 0.
std::string DuelRecord::Elo(std::optional<std::int64_t> rating) {
  return rating ? Elo(*rating) : std::string("—");
}

std::string DuelRecord::Rating(const web::PlayerView& player) { return Elo(player.Rating); }

std::string DuelRecord::Record(const web::PlayerView& player) {
  return MenuWords::Format("{0} W / {1} L", player.Wins, player.Losses);
}

// Minutes are not split into hours: 125.9 seconds gives 2:05 and 3725 gives 62:05. A negative span
// counts as 0:00.
std::string DuelRecord::Elapsed(Seconds span) {
  const auto seconds = static_cast<std::int64_t>(std::max(0.0, span.count()));
  return fmt::format("{}:{:02}", seconds / 60, seconds % 60);
}

}  // namespace quennath::menus
