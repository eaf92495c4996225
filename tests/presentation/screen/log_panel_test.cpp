// The log panel over a real board shown from views with event histories: its rows and chains, the
// notices it raises and ages, the sounds, the cards looked at, and a replay's seeks.

#include "presentation/screen/log_panel.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "board_views.h"
#include "core/clock.h"
#include "core/errors.h"
#include "platform/scene/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/panel.h"
#include "platform/ui/scheduler.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/text_element.h"
#include "presentation/board/duel_presenter.h"
#include "presentation/services/duel_preferences.h"
#include "presentation/services/sounds.h"

namespace quennath::presentation {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using wire::CardInstanceId;
using wire::EventView;
using wire::PlayerId;
using wire::ZoneRef;
using D = wire::DisclosedEvent;

// Feeds made-up views and events to a real board and reads what the log panel makes of them: rows,
// notices, sounds and the cards it asks to have looked at. Small builders make the events, and
// Arrive or Step shows them and then calls Chronicled, the point at which the panel reads the
// board. Time for notices and spaced sounds is passed in by hand through Aged and Sounded. The
// sound output and the notice seconds are shared by the whole process, so the fixture sets them
// before a test and resets them after it.
EventView Told(wire::DisclosedEvent event) {
  return EventView::Disclosed{.Event = std::move(event)};
}
EventView Turn(PlayerId player) { return Told(D::TurnAdvanced{.ActivePlayer = player}); }
EventView Phase(wire::TurnPhase phase) { return Told(D::PhaseChanged{.Phase = phase}); }
EventView Push(int card) {
  return Told(D::StackPushed{.Entry = wire::Resolvable::PendingEffect{.Card = {card}}});
}
EventView Pop() { return Told(D::StackPopped{}); }
EventView Hurt(PlayerId seat, int delta) {
  return Told(
      D::PlayerHpChanged{.Player = seat, .Delta = delta, .Cause = wire::HpChangeCause::Damage});
}
// Carries a count and no ids, so its line can say "looked at 2 cards" but has no card to name.
EventView Peek(PlayerId seat, int count) {
  return EventView::HiddenCardsLookedAt{.Player = seat, .Count = count};
}
// Carries ids. A card the board shows is named in the line and another is "a card": with #1 in the
// archive, {7, 1} reads "looked at a card, Card".
EventView LookedAt(PlayerId seat, std::vector<int> cards) {
  std::vector<CardInstanceId> ids;
  for (int card : cards) ids.push_back(CardInstanceId{card});
  return EventView::ShownCardsLookedAt{.Player = seat, .Cards = wire::List<CardInstanceId>(ids)};
}

// Keeps the cues in the order they were played and ignores the two numbers that come with them.
class Heard : public ISoundOutput {
 public:
  void Play(SoundCue cue, float, float) override { cues.push_back(cue); }
  std::vector<SoundCue> cues;
};

/// The log's part of the overlay, as the layout names it.
ui::Ref<> LogTree() {
  // T is deduced from the second argument. When that is left out, T falls back to its default, a
  // plain Element.
  auto named = []<class T = ui::Element>(std::string name, std::type_identity<T> = {}) {
    auto element = ui::Make<T>();
    element->SetName(std::move(name));
    return element;
  };
  auto root = ui::Make();
  auto chronicle = named("chronicle");
  auto notices = named("notices");
  auto button = named("log-button", std::type_identity<ui::Button>{});
  button->Add(named("mark"));
  auto log = named("log");
  auto panel = named("log-panel");
  auto entries = named("log-entries", std::type_identity<ui::ScrollView>{});
  // The rows sit inside the scroll view, so a long log overflows it and can be scrolled to its
  // end.
  entries->Add(named("log-rows"));
  panel->Add(named("log-title", std::type_identity<ui::Label>{}));
  panel->Add(named("log-close", std::type_identity<ui::Button>{}));
  panel->Add(entries);
  log->Add(panel);
  chronicle->Add(notices);
  chronicle->Add(button);
  chronicle->Add(log);
  root->Add(chronicle);
  return root;
}

// Answers the panel from plain flags that a test sets. The panel keeps asking through the
// interface, so a changed flag takes effect at its next reading.
class Needs final : public LogNeeds {
 public:
  std::string Account(PlayerId seat) const override {
    // The tags in seat Two's name come back unchanged in the expected rows and notices, so a panel
    // that stripped or interpreted them would fail.
    return seat == PlayerId::One ? "Ashwalker" : "<b>Mirelle</b>";
  }
  bool InspectOpen() const override { return inspecting; }
  bool Demo() const override { return demo; }
  bool ViewerOpen() const override { return viewerOpen; }
  // Records one list for each call and marks the viewer as open. Nothing here closes it again, so
  // a second look in the same test finds it open and has no opening sound.
  void LookAt(std::vector<CardInstanceId> cards) override {
    std::vector<int> ids;
    for (CardInstanceId card : cards) ids.push_back(card.Value);
    lookedAt.push_back(ids);
    viewerOpen = true;
  }

  bool inspecting = false;
  bool demo = false;
  bool viewerOpen = false;
  std::vector<std::vector<int>> lookedAt;
};

class LogPanelTest : public testing::Test {
 protected:
  // The members, the panel among them, are built before this body runs, so the panel is made from
  // a tree that is not on the screen yet.
  LogPanelTest() {
    Sounds::SetOutput(heard);
    DuelPreferences::SetNoticeSeconds(5);
    screen.Root().Add(root);
    screen.Update();
  }
  ~LogPanelTest() override {
    Sounds::SetOutput(nullptr);
    // Some tests change the seconds, and the value outlives the fixture, so the default used here
    // is put back.
    DuelPreferences::SetNoticeSeconds(5);
  }

  /// Seat One's view with #1 in its archive, and the events that came with it; then a reading.
  void Arrive(wire::List<EventView> events) {
    wire::PlayerView view = SeatView(PlayerId::One);
    // With #1 face up in the archive, a look at it can be named. The view is the same at every
    // call, so two arrivals differ by their events alone.
    view.Own.Board.Discard = {Card(1)};
    board.Show(view, std::nullopt, SmallCatalogue(), events);
    // Showing the board does not bring the log up to date in these tests: the rows, notices and
    // sounds they check come from this call.
    log.Chronicled();
  }
  /// A replay step, or a jump when `seek` is set.
  void Step(const wire::List<EventView>& events, bool seek = false) {
    // A step is given the new events, while a jump is given the whole history up to the place it
    // lands on.
    if (seek) {
      board.Seek(ReplayOf(PlayerId::One), SmallCatalogue(), events);
      // Makes the next reading count as a first one, so that the events a jump passes over raise
      // no notices.
      log.Unread();
    } else {
      board.Show(ReplayOf(PlayerId::One), SmallCatalogue(), events);
    }
    log.Chronicled();
  }

  // Gives one string for each row, its labels joined by "|", so a heading made of two parts reads
  // "TURN 1 ·|Ashwalker". The label that numbers a chain's link is left out, which keeps the
  // expected texts the same inside and outside a chain.
  std::vector<std::string> Rows() const {
    std::vector<std::string> rows;
    for (const ui::Ref<>& row : log.LogRows().Children()) {
      std::string text;
      for (const auto& label : row->FindAll<ui::Label>())
        if (!label->HasClass(LogPanel::LinkClass))
          text += (text.empty() ? "" : "|") + label->Text();
      rows.push_back(text);
    }
    return rows;
  }
  // The texts come in the panel's own order, newest first.
  std::vector<std::string> Notices() const {
    std::vector<std::string> texts;
    for (const auto& label : log.NoticeLabels()) texts.push_back(label->Text());
    return texts;
  }
  // The index must be below the number of rows. Take the element anew after a reading, since a
  // rebuilt log has other rows.
  ui::Element& RowAt(std::size_t index) const { return *log.LogRows().Children()[index]; }
  // Hands over the cues heard so far and leaves the list empty, so each check sees what was played
  // since the one before.
  std::vector<SoundCue> TakeCues() { return std::exchange(heard->cues, {}); }

  DrivenClock clock;
  std::shared_ptr<Heard> heard = std::make_shared<Heard>();
  ui::Panel screen{{.Mode = ui::ScaleMode::ConstantPixels}};
  ui::Ref<> root = LogTree();
  DuelPresenter& board = scene::Scenes::Add("board").Add<DuelPresenter>();
  Needs needs;
  // Declared last because it is built from the root, the board and the needs above it, and members
  // are built in the order they are declared and destroyed in reverse.
  LogPanel log{*root, &board, needs};
};

TEST_F(LogPanelTest, TheEmptyLineGivesWayToTheFirstEntryAndHeadingsSpellTheSeat) {
  EXPECT_EQ(log.LogTitle().Text(), "LOG");
  // Before the first reading the log already holds one row, a placeholder that the first entry
  // replaces.
  ASSERT_THAT(Rows(), ElementsAre("Nothing has happened yet"));
  EXPECT_TRUE(RowAt(0).HasClass(LogPanel::LineClass));

  // Two turns in one batch are numbered one after the other, 1 and 2, and a change of -3 is told
  // as "3 damage", without its sign.
  Arrive({Turn(PlayerId::One), Hurt(PlayerId::Two, -3), Turn(PlayerId::Two)});
  EXPECT_THAT(Rows(), ElementsAre("TURN 1 ·|Ashwalker", "<b>Mirelle</b> took 3 damage",
                                  "TURN 2 ·|<b>Mirelle</b>"));
  EXPECT_TRUE(RowAt(0).HasClass(LogPanel::TurnClass));
  EXPECT_TRUE(RowAt(0).HasClass(LogPanel::NearClass));
  EXPECT_TRUE(RowAt(1).HasClass(LogPanel::LineClass));
  EXPECT_TRUE(RowAt(2).HasClass(LogPanel::FarClass));
  // A heading is spelt as two labels so that the seat's name can have its own face. The blank
  // between them is not in either text but is given by the spaced class.
  const auto parts = RowAt(2).FindAll<ui::Label>();
  ASSERT_EQ(parts.size(), 2u);
  EXPECT_TRUE(parts[1]->HasClass(LogPanel::NameFace));
  EXPECT_TRUE(parts[1]->HasClass("duel-log__part--spaced"));
}

TEST_F(LogPanelTest, ABoardThatSitsDownMidDuelNumbersTheTurnsAsTheDuelDoes) {
  wire::PlayerView view = SeatView(PlayerId::One);
  // The first view stands at turn 7 and brings no events. The turn that follows must read 8, where
  // a count of the turn events seen would give 1.
  view.TurnNumber = 7;
  board.Show(view, std::nullopt, SmallCatalogue());
  log.Chronicled();
  view.TurnNumber = 8;
  board.Show(view, std::nullopt, SmallCatalogue(), {Turn(PlayerId::Two)});
  log.Chronicled();
  EXPECT_THAT(Rows(), ElementsAre("TURN 8 ·|<b>Mirelle</b>"));
}

TEST_F(LogPanelTest, TheFirstReadingIsQuietAndLaterOnesSoundNotifyAndOpenTheViewer) {
  // A first reading tells what happened before the player was there: the three entries are kept,
  // but nothing is sounded, raised or opened.
  Arrive({Turn(PlayerId::One), Hurt(PlayerId::Two, -3), LookedAt(PlayerId::One, {1})});
  EXPECT_THAT(TakeCues(), IsEmpty());
  EXPECT_THAT(Notices(), IsEmpty());
  EXPECT_THAT(needs.lookedAt, IsEmpty());
  EXPECT_EQ(log.Chronicle()->Entries().size(), 3u);

  // Seat One looks twice in this batch, at {7, 1} and then at {1}. The viewer is asked once, with
  // {1}, and its opening sounds once.
  Arrive({LookedAt(PlayerId::Two, {1}), Turn(PlayerId::Two), LookedAt(PlayerId::One, {7, 1}),
          LookedAt(PlayerId::One, {1})});
  EXPECT_THAT(TakeCues(), ElementsAre(SoundCue::InspectOpen, SoundCue::TurnStartTheirs));
  // The last look of the viewer's wins; the other seat's looks are not the viewer's to see.
  EXPECT_THAT(needs.lookedAt, ElementsAre(ElementsAre(1)));
  // The notices stand in reverse order of the events: the look that came last is on top. #7 is not
  // on the board, so it is "a card".
  EXPECT_THAT(Notices(),
              ElementsAre("Ashwalker looked at Card", "Ashwalker looked at a card, Card",
                          "<b>Mirelle</b>'s turn began", "<b>Mirelle</b> looked at Card"));
  EXPECT_TRUE(log.NoticeLabels()[0]->HasClass(LogPanel::NearClass));
  EXPECT_TRUE(log.NoticeLabels()[2]->HasClass(LogPanel::FarClass));

  // Already open, the viewer takes the new cards without the opening sound.
  Arrive({LookedAt(PlayerId::One, {1})});
  EXPECT_THAT(TakeCues(), IsEmpty());
  EXPECT_EQ(needs.lookedAt.size(), 2u);
}

TEST_F(LogPanelTest, SixNoticesLeaveFiveTheNewestOnTopAndEachLeavesAfterItsTime) {
  // Uses up the quiet first reading, so that the next batch raises notices.
  Arrive({});
  // The counts 2 to 7 tell the six notices apart: the one for 2 cards, the oldest, is the one that
  // has to go.
  Arrive({Peek(PlayerId::Two, 2), Peek(PlayerId::Two, 3), Peek(PlayerId::Two, 4),
          Peek(PlayerId::Two, 5), Peek(PlayerId::Two, 6), Peek(PlayerId::Two, 7)});
  EXPECT_THAT(Notices(),
              ElementsAre("<b>Mirelle</b> looked at 7 cards", "<b>Mirelle</b> looked at 6 cards",
                          "<b>Mirelle</b> looked at 5 cards", "<b>Mirelle</b> looked at 4 cards",
                          "<b>Mirelle</b> looked at 3 cards"));
  EXPECT_EQ(log.NoticeColumn().Children().size(), 5u);
  EXPECT_EQ(log.NoticeColumn().Children().front(), log.NoticeLabels().front());
  const ui::Ref<ui::Label> newest = log.NoticeLabels().front();
  // The entering class stays until the next update of the screen, so the label is laid out once
  // without it.
  EXPECT_TRUE(newest->HasClass(LogPanel::EnteringClass));
  screen.Update();
  EXPECT_FALSE(newest->HasClass(LogPanel::EnteringClass));

  DuelPreferences::SetNoticeSeconds(2);
  // Two seconds from 10 make 12: at 11.9 the notice stands, at 12 it begins to leave, at 12.9 it
  // is still in the column, and at 13, one second after it began to leave, it is gone.
  log.Aged(10);
  log.Aged(11.9);
  EXPECT_FALSE(newest->HasClass(LogPanel::LeavingClass));
  log.Aged(12);
  EXPECT_TRUE(newest->HasClass(LogPanel::LeavingClass));
  log.Aged(12.9);
  EXPECT_EQ(Notices().size(), 5u);
  log.Aged(13);
  EXPECT_THAT(Notices(), IsEmpty());
  EXPECT_TRUE(log.NoticeColumn().Children().empty());
}

TEST_F(LogPanelTest, NoticesTurnedOffAreNeitherAddedNorKept) {
  Arrive({});
  Arrive({Peek(PlayerId::Two, 2)});
  ASSERT_EQ(Notices().size(), 1u);
  // Zero seconds turns notices off. The next arrival adds none, but the one already up stays until
  // Aged next runs, which takes it away at once instead of letting it fade.
  DuelPreferences::SetNoticeSeconds(0);
  Arrive({Peek(PlayerId::Two, 3)});
  EXPECT_EQ(Notices().size(), 1u);
  log.Aged(1);
  EXPECT_THAT(Notices(), IsEmpty());
  EXPECT_TRUE(log.NoticeColumn().Children().empty());
}

TEST_F(LogPanelTest, StatusSoundsAreSpacedOutWhileOthersPlayAtOnce) {
  // Reads a board without statuses first, so that the two below count as new.
  Arrive({});
  wire::PlayerView view = SeatView(PlayerId::One);
  view.Own.Board.Statuses = {{.Name = wire::StatusName::Poison, .Order = 0}};
  view.Opponent.Board.Statuses = {{.Name = wire::StatusName::Ignite, .Order = 0}};
  // Gives the panel the time from which the next status sound is spaced.
  log.Sounded(20);
  board.Show(view, std::nullopt, SmallCatalogue(), {Turn(PlayerId::One)});
  log.Chronicled();
  // The turn's sound and the first status play within the reading, and Ignite has to wait: 20.1 is
  // too soon after 20 and 20.2 is late enough.
  EXPECT_THAT(TakeCues(), ElementsAre(SoundCue::TurnStartMine, SoundCue::StatusPoison));
  log.Sounded(20.1);
  EXPECT_THAT(TakeCues(), IsEmpty());
  log.Sounded(20.2);
  EXPECT_THAT(TakeCues(), ElementsAre(SoundCue::StatusIgnite));

  // Statuses that already stood do not sound again.
  board.Show(view, std::nullopt, SmallCatalogue(), {});
  log.Chronicled();
  log.Sounded(30);
  EXPECT_THAT(TakeCues(), IsEmpty());

  // A new reading forgets the cues still waiting to be spaced out.
  view.Own.Board.Statuses = {{.Name = wire::StatusName::Golden, .Order = 1}};
  view.Opponent.Board.Statuses = {{.Name = wire::StatusName::Frozen, .Order = 1}};
  board.Show(view, std::nullopt, SmallCatalogue(), {});
  log.Chronicled();
  // Golden plays at once, as the last status sound was long ago, and Frozen waits. Time 31 would
  // be late enough for it, so the silence there comes from Unread having dropped it.
  EXPECT_THAT(TakeCues(), ElementsAre(SoundCue::StatusGolden));
  log.Unread();
  log.Sounded(31);
  EXPECT_THAT(TakeCues(), IsEmpty());
}

TEST_F(LogPanelTest, AChainOfSeveralLinksIsBracketedAndOneOfOneIsNot) {
  // The heading and three pushes make four rows, with the links at 1, 2 and 3. The pushes come in
  // separate readings, so rows already built have to be marked again as the chain grows.
  Arrive({Turn(PlayerId::One), Push(1)});
  Arrive({Push(1)});
  Arrive({Push(1)});
  ASSERT_EQ(Rows().size(), 4u);
  for (std::size_t at : {1u, 2u, 3u}) EXPECT_TRUE(RowAt(at).HasClass(LogPanel::ChainedClass));
  EXPECT_TRUE(RowAt(1).HasClass(LogPanel::ChainedFirstClass));
  EXPECT_FALSE(RowAt(2).HasClass(LogPanel::ChainedFirstClass));
  // The chain is still open, so no row is its last yet. That mark comes once the stack has
  // emptied.
  EXPECT_FALSE(RowAt(3).HasClass(LogPanel::ChainedLastClass));
  EXPECT_EQ(RowAt(2).Find<ui::Label>()->Text(), "2");
  EXPECT_TRUE(RowAt(2).Children()[0]->HasClass(LogPanel::RailClass));

  // Three pops empty the stack and end the first chain. The push and pop after the Cleanup phase
  // are a chain of their own, with one link.
  Arrive({Pop(), Pop(), Pop(), Phase(wire::TurnPhase::Cleanup), Push(1), Pop(),
          Phase(wire::TurnPhase::Setup)});
  EXPECT_TRUE(RowAt(3).HasClass(LogPanel::ChainedLastClass));
  EXPECT_FALSE(RowAt(2).HasClass(LogPanel::ChainedLastClass));
  ASSERT_EQ(Rows().back(), "The Setup phase began");
  // The last row is the Setup phase, so the one before it is the lone link. Its entry still has a
  // chain, which shows that the bracket is left off by the chain's length.
  const std::size_t lone = Rows().size() - 2;
  EXPECT_TRUE(log.Chronicle()->Entries()[lone].Chain());
  EXPECT_FALSE(RowAt(lone).HasClass(LogPanel::ChainedClass));
}

TEST_F(LogPanelTest, TheChronicleHidesWhileACardIsInspectedOrADemoShows) {
  Arrive({});
  EXPECT_TRUE(log.ChronicleRoot().IsShown());
  needs.inspecting = true;
  // The flag alone changes nothing: the chronicle is shown or hidden when the panel reads.
  log.Chronicled();
  EXPECT_FALSE(log.ChronicleRoot().IsShown());
  // Cleared first, so that the demo by itself has to hide the chronicle.
  needs.inspecting = false;
  needs.demo = true;
  log.Chronicled();
  EXPECT_FALSE(log.ChronicleRoot().IsShown());
}

TEST_F(LogPanelTest, TheLogStartsAwaySoThatItCoversNothingOfTheTableUntilOpened) {
  Arrive({});
  screen.Update();
  EXPECT_FALSE(log.LogOpen());
  EXPECT_FALSE(log.LogEntrance().Shown());
  EXPECT_FALSE(log.ChronicleRoot().Find("log")->IsShown());
  EXPECT_TRUE(log.NoticeColumn().IsShown());
  ui::Send(log.LogButton(), ui::ClickEvent{});
  EXPECT_TRUE(log.ChronicleRoot().Find("log")->IsShown());
}

TEST_F(LogPanelTest, OpeningFoldsThePanelInAndHidesTheNotices) {
  // It begins folded away, the notices in its place.
  EXPECT_FALSE(log.LogOpen());
  EXPECT_FALSE(log.Log().IsShown());
  EXPECT_TRUE(log.NoticeColumn().IsShown());
  ui::Send(log.LogButton(), ui::ClickEvent{});
  EXPECT_TRUE(log.LogOpen());
  EXPECT_TRUE(log.LogEntrance().Shown());
  EXPECT_FALSE(log.NoticeColumn().IsShown());
  // The class goes on the root the panel was built from, so styles outside the log can follow it
  // too.
  EXPECT_TRUE(root->HasClass(LogPanel::LogOpenClass));
  // Opening an open log does nothing: the one fold sound below is the click's. Closing a closed
  // log further down is the same.
  log.OpenLog();
  EXPECT_THAT(TakeCues(), ElementsAre(SoundCue::PanelFold));
  ui::Send(log.LogClose(), ui::ClickEvent{});
  EXPECT_FALSE(log.LogOpen());
  EXPECT_TRUE(log.NoticeColumn().IsShown());
  EXPECT_FALSE(root->HasClass(LogPanel::LogOpenClass));
  log.CloseLog();
  EXPECT_THAT(TakeCues(), ElementsAre(SoundCue::PanelFold));
}

TEST_F(LogPanelTest, AReplaysRowsWaitForTheLogToOpenAndItScrollsToTheEnd) {
  Step({Turn(PlayerId::One), Hurt(PlayerId::Two, -1)});
  Step({Turn(PlayerId::Two), Hurt(PlayerId::One, -2), Hurt(PlayerId::One, -3),
        Hurt(PlayerId::One, -4), Hurt(PlayerId::One, -5), Hurt(PlayerId::One, -6),
        Hurt(PlayerId::One, -7), Hurt(PlayerId::One, -8), Hurt(PlayerId::One, -9)});
  // A replay shows what either seat looked at in its log, not in the pile viewer.
  Step({LookedAt(PlayerId::One, {1})});
  EXPECT_THAT(needs.lookedAt, IsEmpty());
  // Three steps have been read, yet the closed log still holds its placeholder. The rows are built
  // on opening: 2 + 9 + 1 = 12.
  EXPECT_THAT(Rows(), ElementsAre("Nothing has happened yet"));
  // Low enough that twelve rows overflow it. Without an overflow the range would be 0 and there
  // would be nothing to scroll.
  log.LogEntries().Style().Set(ui::style::Height, ui::Length(60));
  log.OpenLog();
  EXPECT_EQ(Rows().size(), 12u);
  EXPECT_EQ(Rows().back(), "Ashwalker looked at a card");
  // The end can be reached only after the new rows have been laid out, so the screen is updated,
  // the due timers run, and the screen is updated again.
  screen.Update();
  ui::RunDueTimers();
  screen.Update();
  EXPECT_GT(log.LogEntries().Offset().y, 0);
  EXPECT_FLOAT_EQ(log.LogEntries().Offset().y, log.LogEntries().Range().y);
}

TEST_F(LogPanelTest, ASeekThatContinuesTheHistoryKeepsTheRowsAndOneThatGoesBackRebuildsThem) {
  log.OpenLog();
  // Kept in variables because histories are compared by their events and not by their words: a
  // copy of one of these is the same event, while a Turn made anew is another one.
  const EventView first = Turn(PlayerId::One);
  const EventView second = Peek(PlayerId::Two, 2);
  const EventView third = Peek(PlayerId::Two, 3);
  Step({first});
  Step({second});
  // The heading's element serves as a marker: the same element later means the rows were kept,
  // another one means they were built again.
  const ui::Ref<> heading = log.LogRows().Children()[0];
  ASSERT_EQ(Notices().size(), 1u);

  // The history begins with the two events already read, so just the third adds a row. The notice
  // that was up before the jump goes as well.
  Step({first, second, third}, true);
  EXPECT_THAT(Rows(), ElementsAre("TURN 1 ·|Ashwalker", "<b>Mirelle</b> looked at 2 cards",
                                  "<b>Mirelle</b> looked at 3 cards"));
  EXPECT_EQ(log.LogRows().Children()[0], heading);
  EXPECT_THAT(Notices(), IsEmpty()) << "what a jump skipped over is not news";

  // A shorter history does not continue the one read, so the rows are rebuilt, even the heading
  // whose event is in both.
  Step({first}, true);
  EXPECT_THAT(Rows(), ElementsAre("TURN 1 ·|Ashwalker"));
  EXPECT_NE(log.LogRows().Children()[0], heading);

  // The same words from new events are another history: read again from nothing.
  const ui::Ref<> rebuilt = log.LogRows().Children()[0];
  Step({Turn(PlayerId::One), second}, true);
  EXPECT_THAT(Rows(), ElementsAre("TURN 1 ·|Ashwalker", "<b>Mirelle</b> looked at 2 cards"));
  EXPECT_NE(log.LogRows().Children()[0], rebuilt);
}

TEST_F(LogPanelTest, TheCoinRowIsRewrittenOnceTheTossLands) {
  board.SetToss(wire::CoinToss(PlayerId::One, PlayerId::One, std::nullopt, 10, std::nullopt), 0);
  // The event already says Tails, but the toss on the board has no face yet, so the row does not
  // give the result away.
  Arrive({Told(D::CoinFlipped{.Result = wire::CoinFace::Tails})});
  ASSERT_THAT(Rows(), ElementsAre("THE OPENING", "The coin was tossed"));
  const ui::Ref<> heading = log.LogRows().Children()[0];
  board.SetToss(wire::CoinToss(PlayerId::One, PlayerId::One, wire::CoinFace::Tails, 10, 0), 0);
  // No new event comes with the landed toss. The reading rewrites the coin's row where it stands
  // and leaves the heading's element alone.
  log.Chronicled();
  EXPECT_THAT(Rows(), ElementsAre("THE OPENING", "The coin came up Tails"));
  EXPECT_EQ(log.LogRows().Children()[0], heading);
}

TEST_F(LogPanelTest, TheLogKnowsOnlyCardsShownFaceUp) {
  Arrive({});
  const std::optional<ChronicledCard> boar = log.Known({1});
  ASSERT_TRUE(boar);
  EXPECT_EQ(boar->PrintedName, "Wild Boar");
  EXPECT_EQ(boar->Controller, PlayerId::One);
  EXPECT_FALSE(boar->Name.empty());
  // #42 is nowhere on the board, so the answer is empty.
  EXPECT_FALSE(log.Known({42}));
}

TEST(LogPanelSpell, PicksTheLastOccurrenceOfTheNameOutOfTheLine) {
  struct Case {
    std::string said;
    std::optional<std::string> name;
    std::vector<std::string> parts;
  };
  // The name is looked for from the end: in "Ash beat Ash again" the match is at index 9, which
  // leaves "Ash beat" and "again". Blanks at a cut are trimmed and the part after one is marked as
  // spaced, shown here as "+", while "'s turn" follows the name without one. A name that is
  // absent, empty or not in the line leaves the line whole.
  const std::vector<Case> cases{
      {"Ash plays on", "Ash", {"t-name:Ash", "t-display:plays on+"}},
      {"TURN 2 · Ash", "Ash", {"t-display:TURN 2 ·", "t-name:Ash+"}},
      {"Ash beat Ash again", "Ash", {"t-display:Ash beat", "t-name:Ash+", "t-display:again+"}},
      {"Ash's turn", "Ash", {"t-name:Ash", "t-display:'s turn"}},
      {"Nobody here", "Ash", {"t-display:Nobody here"}},
      {"Nobody here", std::nullopt, {"t-display:Nobody here"}},
      {"Nobody here", "", {"t-display:Nobody here"}},
  };
  for (const Case& row : cases) {
    auto into = ui::Make();
    // An old child that must be gone afterwards: Spell replaces what the element held.
    into->Add(ui::Make<ui::Label>("stale"));
    LogPanel::Spell(*into, row.said, row.name, "part");
    EXPECT_TRUE(into->HasClass(LogPanel::SpeltClass));
    std::vector<std::string> parts;
    for (const ui::Ref<>& child : into->Children()) {
      const auto& label = dynamic_cast<const ui::Label&>(*child);
      EXPECT_TRUE(label.HasClass("part"));
      EXPECT_EQ(label.Picking(), ui::Picking::Ignore);
      // Folds a part's face, text and spacing into one string, such as "t-name:Ash+", so that a
      // whole line is compared at once.
      parts.push_back(std::string(label.HasClass("t-name") ? "t-name" : "t-display") + ":" +
                      label.Text() + (label.HasClass("part--spaced") ? "+" : ""));
    }
    EXPECT_EQ(parts, row.parts) << row.said;
  }
}

TEST(LogPanelTree, AMissingElementNamesItsKindAndName) {
  ui::Ref<> root = LogTree();
  root->Find("log-rows")->RemoveFromParent();
  scene::Scenes::Add("board");
  Needs needs;
  try {
    // The error expected is the one about the missing element, so the constructor has to get as
    // far as its look-ups with a null board.
    LogPanel log(*root, nullptr, needs);
    // Reached when the constructor does not throw, and makes the test fail instead of passing with
    // nothing checked.
    ADD_FAILURE() << "built without its rows";
  } catch (const InvalidOperationError& error) {
    EXPECT_THAT(error.what(), testing::HasSubstr("no Element named log-rows"));
    EXPECT_THAT(error.what(), testing::HasSubstr("assets/UI/screens/Duel.xml"));
  }
}

}  // namespace
}  // namespace quennath::presentation
