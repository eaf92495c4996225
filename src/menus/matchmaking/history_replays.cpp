/*
 * Carries a press of a history row's watch button through reading the duel, opening its record in
 * the background, and either entering the duel scene or wording the row's foot. `WatchReplayAsync`
 * is the spine, and a shared `ReplayWait` stands for its load: `loading_` holds it from the press,
 * `shown_` only while the panel shows it. Giving up marks that object and tidies the screen at
 * once; the coroutine sees the mark when it resumes and leaves button, panel and step alone. A new
 * load may therefore start while an old one is still finishing, which is why clean-up compares
 * pointers before it clears anything.
 */
#include "menus/matchmaking/history_replays.h"

#include <algorithm>
#include <utility>

#include <fmt/format.h>

#include "core/errors.h"
#include "core/log.h"
#include "hosting/duel_handoff.h"
#include "hosting/held_replay.h"
#include "hosting/staged_base_set.h"
#include "hosting/staged_document.h"
#include "menus/kit/avatar_portraits.h"
#include "menus/kit/duel_scene_step.h"
#include "menus/kit/rank_tiers.h"
#include "menus/matchmaking/duel_record.h"
#include "platform/ui/button.h"
#include "platform/ui/text_element.h"
#include "web/web_errors.h"
#include "wire/record/operations.h"
#include "words/menus/menu_words.h"

namespace quennath::menus {
namespace {

using words::MenuWords;

// Said for a duel the server no longer knows, a duel without a record, and a duel in which the
// signed-in player has no seat.
constexpr std::string_view Gone = "REPLAY NO LONGER AVAILABLE";
constexpr std::string_view Stale = "REPLAY OUT OF DATE";
constexpr std::string_view Unreadable = "REPLAY COULD NOT BE OPENED";

// Tests by truthiness, so one template serves both the shared pointers of `Parts` and the
// functions of `Hooks`.
template <class Part>
void Require(const Part& part, std::string_view name) {
  if (!part)
    throw ArgumentError(std::string(name), fmt::format("The replay opener needs its {}.", name));
}

session::ReplayOpening OpenInTheLibrary(std::string cardSet, std::string record,
                                        wire::PlayerId watcher) {
  return session::InProcessReplay::Open(cardSet, record, watcher);
}

Task<session::ReplayOpening> OnThePool(HistoryReplays::Work work) {
  return RunOnPool(std::move(work));
}

std::string StagedCardSet() {
  return hosting::StagedBaseSet::CardSet(hosting::BaseSetOpening::Document());
}

// Points into `duel.Seats`, so the result is good only while that duel lives unchanged; null when
// the seat is absent.
const web::DuelSeatView* SeatOf(const web::DuelView& duel, web::DuelSeat seat) {
  for (const web::DuelSeatView& each : duel.Seats)
    if (each.Seat == seat) return &each;
  return nullptr;
}

web::DuelSeat Other(web::DuelSeat seat) {
  return seat == web::DuelSeat::One ? web::DuelSeat::Two : web::DuelSeat::One;
}

}  // namespace

HistoryReplays::HistoryReplays(Parts parts, Hooks hooks, DuelRecord& record, DuelSceneStep& step)
    : parts_(std::move(parts)),
      hooks_(std::move(hooks)),
      record_(record),
      step_(step),
      open_(&OpenInTheLibrary),
      background_(&OnThePool),
      progress_(&session::InProcessReplay::Progress),
      cardSet_(&StagedCardSet) {
  // The checks read the members, because the parameters have been moved from by now. They come
  // before the connection and the hiding, so a missing part throws with the panel untouched.
  Require(parts_.Panel, "replayLoading");
  Require(parts_.Fill, "replayLoadingFill");
  Require(parts_.Opponent, "replayLoadingOpponent");
  Require(parts_.When, "replayLoadingWhen");
  Require(parts_.Count, "replayLoadingCount");
  Require(parts_.Cancel, "replayLoadingCancel");
  Require(hooks_.Account, "account");
  Require(hooks_.Username, "username");
  Require(hooks_.Catalogue, "catalogue");
  Require(hooks_.Failed, "failed");
  Require(hooks_.Quiet, "quiet");
  connections_ += parts_.Cancel->Clicked().connect([this] { GiveUpReplay(); });
  parts_.Panel->SetShown(false);
}

// The timer's callback captures `this`, so it must not tick once destruction has begun.
HistoryReplays::~HistoryReplays() { replayPolling_.Pause(); }

void HistoryReplays::SetOpenReplay(Opener open) {
  // A load whose work has already been made keeps its own copy of the earlier function.
  open_ = open ? std::move(open) : Opener(&OpenInTheLibrary);
}
void HistoryReplays::SetInBackground(Background background) {
  background_ = background ? std::move(background) : Background(&OnThePool);
}
void HistoryReplays::SetReplayProgress(Progress progress) {
  progress_ = progress ? std::move(progress) : Progress(&session::InProcessReplay::Progress);
}
void HistoryReplays::SetCardSet(CardSet cardSet) {
  cardSet_ = cardSet ? std::move(cardSet) : CardSet(&StagedCardSet);
}

// Watching.

Task<> HistoryReplays::WatchReplayAsync(int at) {
  // One load at a time: the panel shows a load only once its duel is read, so another row's button
  // could start a second one meanwhile, and both would hand a replay to the duel scene and step
  // into it, the later hand-over dropping the earlier one's replay under the scene that opens it.
  if (loading_ && !loading_->GivenUp) co_return;
  // Both checks throw before `loading_` is set or the button disabled, so a bad index leaves
  // nothing to undo.
  if (at < 0 || at >= static_cast<int>(record_.Listed().size()))
    throw ArgumentOutOfRangeError("at", std::to_string(at), "The history lists no duel there.");
  // Copies, since the history may be refreshed while the coroutine is suspended. The row's shared
  // pointers likewise keep its elements alive after a rebuild.
  const web::DuelView listed = record_.Listed()[static_cast<std::size_t>(at)];
  const std::optional<DuelRecord::Row> row = record_.RowAt(at);
  if (!row) throw InvalidOperationError(fmt::format("The history shows no row {}.", at));

  const auto wait = std::make_shared<ReplayWait>(ReplayWait{.Watch = row->Watch});
  loading_ = wait;
  // Whatever ends this load, a newer one keeps its own.
  const auto ended = [this, wait] {
    // If load A was given up and load B has started, `loading_` holds B, and A's late end must not
    // clear it.
    if (loading_ == wait) loading_.reset();
  };
  hooks_.Quiet();
  record_.ShowDetails(at);
  wait->Watch->SetEnabled(false);

  // The history lists duels without their records: the record comes with the duel itself.
  std::optional<web::DuelView> duel;
  bool gone = false;
  std::exception_ptr failure;
  try {
    const std::optional<web::AccountLink> account = hooks_.Account();
    if (!account) throw InvalidOperationError("Nobody is signed in to read the duel's replay.");
    duel = co_await account->DuelAsync(listed.Duel, scope_.Token());
  } catch (const web::WebRefusedException& refused) {
    // Only this refusal means the replay is gone. Other refusals and errors are kept for the
    // message line, with the button given back so that the player can try again.
    if (refused.Code() == "no_such_duel")
      gone = true;
    else
      failure = std::current_exception();
  } catch (...) {
    failure = std::current_exception();
  }
  // Checked before the failure, so a load given up during the read ends silently. `Left` has
  // already given the button back.
  if (wait->GivenUp) {
    ended();
    co_return;
  }
  if (failure) {
    wait->Watch->SetEnabled(true);
    ended();
    hooks_.Failed(failure);
    co_return;
  }
  const std::optional<web::DuelSeat> mine =
      gone ? std::nullopt : DuelRecord::Sat(*duel, hooks_.Username());
  // `gone` is tested first because `duel` is empty then. The button stays disabled on this path,
  // as `ReplayState` hides it.
  if (gone || !duel->Replay || !mine) {
    ReplayState(row->Instance, Gone);
    ended();
    co_return;
  }

  const wire::PlayerId watcher =
      *mine == web::DuelSeat::One ? wire::PlayerId::One : wire::PlayerId::Two;
  std::string cardSet;
  try {
    // Asked before the panel shows and the step preloads, so a failure here has only the button
    // and `loading_` to restore.
    cardSet = cardSet_();
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    // The task ends with the failure; the row's button is given back, or the row could never be
    // watched again while the screen lives.
    wait->Watch->SetEnabled(true);
    ended();
    std::rethrow_exception(failure);
  }

  ShowReplayLoading(wait, *duel, mine);
  bool entered = false;
  try {
    // The work owns copies of everything it uses, so the background thread touches neither this
    // object nor the coroutine's locals.
    Work work = [open = open_, cardSet, record = *duel->Replay, watcher] {
      return open(cardSet, record, watcher);
    };
    session::ReplayOpening opening = co_await background_(std::move(work));
    const auto* opened = opening.As<session::ReplayOpening::Opened>();
    if (wait->GivenUp) {
      // Giving up does not stop the opening, so a replay may still arrive with nobody to take it;
      // it is closed here.
      if (opened && opened->Replay) opened->Replay->Dispose();
    } else if (const auto* stale = opening.As<session::ReplayOpening::OutOfDate>()) {
      HideReplayLoading(wait);
      log::Info("the replay of duel {} is out of date ({}): {}", duel->Duel,
                wire::Name(stale->Reason), stale->Detail);
      ReplayState(row->Instance, Stale);
    } else if (opened) {
      HideReplayLoading(wait);
      Enter(*duel, *mine, opened->Replay);
      entered = true;
    } else {
      HideReplayLoading(wait);
      const auto* unread = opening.As<session::ReplayOpening::Failed>();
      log::Warning("the replay of duel {} could not be opened: {}", duel->Duel,
                   unread ? unread->Detail : std::string());
      ReplayState(row->Instance, Unreadable);
    }
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    // Hiding does nothing for a load given up, because `shown_` no longer points to it.
    const bool givenUp = wait->GivenUp;
    HideReplayLoading(wait);
    // A load given up gave its button back already, and a newer load may hold it now.
    if (!givenUp) {
      wait->Watch->SetEnabled(true);
      hooks_.Failed(failure);
    }
  }
  // Undoes the step's preload for a load that ended without entering the scene. One given up was
  // abandoned already, and a second call could hit the preload of a newer load.
  if (!entered && !wait->GivenUp) step_.Abandon();
  ended();
}

void HistoryReplays::Enter(const web::DuelView& duel, web::DuelSeat mine,
                           std::shared_ptr<session::InProcessReplay> replay) {
  // The replay is handed over before the step is taken, so it is in place when the scene opens.
  // The chairs go in seat order, One then Two, whoever watches, while the plates go with the
  // player's own first: for a player in seat Two, `Take` gets Two, then One.
  hosting::DuelHandoff::HandOver(std::optional<hosting::HeldReplay>(hosting::HeldReplay(
      std::move(replay), hooks_.Catalogue(),
      mine == web::DuelSeat::One ? wire::PlayerId::One : wire::PlayerId::Two,
      Chair(duel, web::DuelSeat::One).value_or(hosting::ReplayChair{}),
      Chair(duel, web::DuelSeat::Two).value_or(hosting::ReplayChair{}), duel.Rated)));
  step_.Take(Plated(duel, mine), Plated(duel, Other(mine)));
}

void HistoryReplays::GiveUpReplay() {
  if (!shown_) return;
  // A copy of its own keeps the load alive after `HideReplayLoading` resets `shown_`; the button
  // is still needed below.
  const std::shared_ptr<ReplayWait> wait = shown_;
  wait->GivenUp = true;
  HideReplayLoading(wait);
  wait->Watch->SetEnabled(true);
  step_.Abandon();
}

void HistoryReplays::Left() {
  if (shown_) {
    // A shown load needs its panel hidden and its step abandoned. One still reading its duel has
    // neither, so the mark and the button are enough.
    GiveUpReplay();
  } else if (loading_ && !loading_->GivenUp) {
    loading_->GivenUp = true;
    loading_->Watch->SetEnabled(true);
  }
}

// The loading panel.

void HistoryReplays::ShowReplayLoading(const std::shared_ptr<ReplayWait>& wait,
                                       const web::DuelView& duel,
                                       std::optional<web::DuelSeat> mine) {
  shown_ = wait;
  const web::DuelSeatView* their = DuelRecord::Theirs(duel, mine);
  const std::optional<web::Rank> rank = their ? their->Rank : std::nullopt;
  RankTiers::Dress(parts_.Panel.get(), rank);
  if (const auto pips = parts_.Panel->Find(RankTiers::PipsElement))
    pips->SetShown(rank.has_value());
  Avatars::Wear(*parts_.Panel, their && their->Avatar ? *their->Avatar : std::string());
  parts_.Opponent->SetText(DuelRecord::Whom(duel, mine));
  // Captures the clock and the end time by value, so the wording does not depend on the `duel`
  // reference, which belongs to the coroutine's frame.
  MenuWords::Put(*parts_.When, [clock = record_.Clock(), ended = duel.EndedAt.Utc] {
    return DuelRecord::Ago(clock() - ended);
  });

  // Drawn before the panel is shown, so that it appears with counters read just now.
  ShowReplayProgress();
  parts_.Panel->SetShown(true);
  parts_.Cancel->Focus();
  replayPolling_.Pause();
  replayPolling_ = ui::Every(*parts_.Panel, std::chrono::milliseconds(ReplayProgressMilliseconds),
                             [this] { ShowReplayProgress(); });
  step_.Preload();
}

void HistoryReplays::ShowReplayProgress() {
  const session::ReplayProgress read = progress_();
  // A total below 1 gives an empty bar and avoids dividing by zero. The cast makes the division
  // fractional: 30 of 120 gives 0.25, a width of 25 percent. The clamp holds a count beyond the
  // total at 100.
  const double fraction =
      read.Total < 1 ? 0.0 : std::clamp(static_cast<double>(read.Played) / read.Total, 0.0, 1.0);
  parts_.Fill->Style().Set(ui::style::Width,
                           ui::Length::Percent(static_cast<float>(fraction * 100.0)));
  const int played = read.Played;
  const int total = read.Total;
  MenuWords::Put(*parts_.Count, [played, total] {
    // No count is shown until the total is known; after that 1234 of 5000 reads "MOVE 1,234 OF
    // 5,000".
    if (total < 1) return std::string();
    // Digits grouped by commas in every language, as the library counts them.
    return MenuWords::Format("MOVE {0} OF {1}",
                             MenuWords::Number(words::GameLanguage::English, played),
                             MenuWords::Number(words::GameLanguage::English, total));
  });
}

void HistoryReplays::HideReplayLoading(const std::shared_ptr<ReplayWait>& wait) {
  // Only the load that the panel shows may hide it, so an older load ending late leaves a newer
  // one's panel up.
  if (!shown_ || shown_ != wait) return;
  shown_.reset();
  replayPolling_.Pause();
  replayPolling_ = {};
  parts_.Panel->SetShown(false);
}

void HistoryReplays::ReplayState(const std::shared_ptr<ui::Element>& row,
                                 std::string_view english) {
  const auto state = row->Require<ui::Label>("replay-state", DuelRecord::RowTemplate);
  MenuWords::Put(*state, english);
  state->SetShown(true);
  row->Require<ui::Button>(DuelRecord::WatchName, DuelRecord::RowTemplate)->SetShown(false);
  std::optional<int> at;
  // Looks the row up by its element, as the index from the press may belong to another duel after
  // a rebuild. The loop ends at the first index without a row.
  for (int index = 0; const auto& listed = record_.RowAt(index); ++index)
    if (listed->Instance == row) at = index;
  // Opening through the record keeps its one-open-row rule. If the row is no longer listed or the
  // record declines to open it, the foot is shown directly so that the message can still be seen.
  if (!at || !record_.ShowDetails(*at))
    row->Require(std::string_view("foot"), DuelRecord::RowTemplate)->SetShown(true);
}

// Name plates.

std::optional<hosting::ReplayChair> HistoryReplays::Chair(const web::DuelView& duel,
                                                          web::DuelSeat seat) {
  const web::DuelSeatView* sat = SeatOf(duel, seat);
  if (!sat) return std::nullopt;
  hosting::ReplayChair chair{.Name = sat->DisplayName.value_or(sat->Account),
                             .Tier = sat->Rank ? sat->Rank->Tier : std::string(),
                             .Division = sat->Rank ? sat->Rank->Division : 0,
                             .RatingBefore = sat->RatingBefore};
  // The change needs both ratings: 1500 before and 1512 after give 12. With either missing, the
  // field keeps its default.
  if (sat->RatingBefore && sat->RatingAfter)
    chair.RatingChange = *sat->RatingAfter - *sat->RatingBefore;
  return chair;
}

std::optional<presentation::CrossingSide> HistoryReplays::Plated(const web::DuelView& duel,
                                                                 web::DuelSeat seat) {
  const web::DuelSeatView* sat = SeatOf(duel, seat);
  if (!sat) return std::nullopt;
  // The name falls back to the account, as in `Chair`, but a seat without a rank passes no tier
  // here instead of an empty one.
  return presentation::CrossingSide{
      .Name = sat->DisplayName.value_or(sat->Account),
      .Badge =
          wire::SeatBadge(sat->Rank ? std::optional<std::string>(sat->Rank->Tier) : std::nullopt,
                          sat->Rank ? sat->Rank->Division : 0, sat->Avatar)};
}

}  // namespace quennath::menus
