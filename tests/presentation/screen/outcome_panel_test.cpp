// The outcome panel over a real board shown from decided views: its title, reason, plates and
// rating lines, its entrance and sounds once for each decision, and looking at the board and back.

#include "presentation/screen/outcome_panel.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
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
#include "platform/ui/text_element.h"
#include "presentation/board/duel_presenter.h"
#include "presentation/screen/duel_notifications.h"
#include "presentation/services/duel_stakes.h"
#include "presentation/services/sounds.h"

namespace quennath::presentation {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using wire::EventView;
using wire::PlayerId;
using D = wire::DisclosedEvent;
using P = OutcomePanel;

// Shows decided views on a real board and checks what the outcome panel says, sounds and hides.
// Decide puts a result, hit points and events into seat One's view, shows it and calls Concluded,
// which is when the panel redraws itself. A decision lasts until an ongoing result is shown, so a
// test that wants a second entrance or sound goes through Ongoing first. The rating's sound comes
// later, on a timer, and Wait moves the clock to it. The sound output and the stakes are shared by
// the whole process, so they are reset around each test.
EventView Told(wire::DisclosedEvent event) {
  return EventView::Disclosed{.Event = std::move(event)};
}

class Heard : public ISoundOutput {
 public:
  void Play(SoundCue cue, float, float) override { cues.push_back(cue); }
  std::vector<SoundCue> cues;
};

// The default argument is evaluated at each call, so every call that leaves it out gets a new
// element.
ui::Ref<> Named(std::string name, ui::Ref<> element = ui::Make()) {
  element->SetName(std::move(name));
  return element;
}

ui::Ref<> Labelled(std::string name) {
  auto label = ui::Make<ui::Label>();
  label->SetName(std::move(name));
  return label;
}

// The words belong to a label inside the button, which starts without text: the texts the tests
// find there were put in by the panel.
ui::Ref<> Worded(std::string name) {
  auto button = Named(std::move(name), ui::Make<ui::Button>());
  auto words = ui::Make<ui::Label>();
  words->AddClass("btn__label");
  button->Add(words);
  return button;
}

// Both plates use the same names for their parts, so a part has to be looked up within its plate
// and not from the root.
ui::Ref<> Plate(std::string name) {
  auto plate = Named(std::move(name));
  for (const char* part : {"name", "elo", "shift", "verdict"}) plate->Add(Labelled(part));
  plate->Add(Named("face"));
  plate->Add(Named("ring"));
  return plate;
}

/// The outcome's part of the overlay, as the layout names it, with the log's corner.
ui::Ref<> OutcomeTree() {
  auto root = ui::Make();
  auto outcome = Named("outcome");
  outcome->Add(Named("outcome-sparks"));
  outcome->Add(Labelled("outcome-title"));
  outcome->Add(Labelled("outcome-reason"));
  outcome->Add(Plate("outcome-near"));
  outcome->Add(Plate("outcome-far"));
  auto buttons = Named("outcome-buttons");
  for (const char* button : {"outcome-return", "outcome-menu", "outcome-board", "outcome-exit"})
    buttons->Add(Worded(button));
  outcome->Add(buttons);
  root->Add(outcome);
  // The reopen button and the chronicle stand beside the outcome and not inside it, so they can be
  // seen while the outcome is hidden.
  root->Add(Named("outcome-reopen", ui::Make<ui::Button>()));
  root->Add(Named("chronicle"));
  return root;
}

class Needs final : public OutcomeNeeds {
 public:
  std::string Named(PlayerId seat) const override {
    return seat == PlayerId::One ? "Ashwalker" : "<i>Mirelle</i>";
  }
  // Differs from Named by its prefix, so an expected text shows which of the two names the panel
  // asked for: a plate uses Named, the line about an absent seat uses Account.
  std::string Account(PlayerId seat) const override { return "account " + Named(seat); }
  // Keyed by the element's address. A redraw overwrites the seat held for that face, so the map
  // shows who was drawn there last.
  void Faced(ui::Element& face, PlayerId seat) override { faces[&face] = seat; }
  bool Tutorial() const override { return tutorial; }
  void Cogged() override { ++cogged; }

  std::map<const ui::Element*, PlayerId> faces;
  bool tutorial = false;
  int cogged = 0;
};

class OutcomePanelTest : public testing::Test {
 protected:
  OutcomePanelTest() {
    Sounds::SetOutput(heard);
    // Ratings held by an earlier test would otherwise show on these plates and add a rating sound.
    DuelStakes::Clear();
    screen.Root().Add(root);
    screen.Update();
  }
  ~OutcomePanelTest() override {
    Sounds::SetOutput(nullptr);
    DuelStakes::Clear();
  }

  /// Seat One's view of a duel with that result and those hit points, and the events with it.
  void Decide(wire::GameResult result, int ownHp = 10, int theirHp = 10,
              wire::List<EventView> events = {}, bool told = true) {
    // The hit points matter as much as the result: with no event to explain the end, the reason is
    // worked out from whether the loser stands at 0.
    wire::PlayerView view = SeatView(PlayerId::One);
    view.Result = std::move(result);
    view.Own.Board.Hp = ownHp;
    view.Opponent.Board.Hp = theirHp;
    board.Show(view, std::nullopt, SmallCatalogue(), events);
    // With `told` false the decision still enters and shows, but without its sound.
    panel.Concluded(told);
  }
  // The order matters: the clock moves first so that timers become due, they run, and then the
  // screen takes up what they changed.
  void Wait(double seconds) {
    clock.Advance(Seconds{seconds});
    ui::RunDueTimers();
    screen.Update();
  }

  // Finds the plate first and the part within it. Both must be in the tree, as the results are
  // dereferenced unchecked.
  ui::Label& PlateLabel(const char* plate, const char* part) const {
    return *root->Find(plate)->Find<ui::Label>(part);
  }
  // Empties the list as it returns it, so a later check does not see the same cues again.
  std::vector<SoundCue> TakeCues() { return std::exchange(heard->cues, {}); }

  DrivenClock clock;
  std::shared_ptr<Heard> heard = std::make_shared<Heard>();
  ui::Panel screen{{.Mode = ui::ScaleMode::ConstantPixels}};
  ui::Ref<> root = OutcomeTree();
  DuelPresenter& board = scene::Scenes::Add("board").Add<DuelPresenter>();
  DuelNotifications notifications;
  Needs needs;
  // Declared last, since it is built from the tree, the board, the notifications and the needs
  // above.
  OutcomePanel panel{*root, &board, notifications, needs};
};

TEST_F(OutcomePanelTest, AWinByHitPointsIsAVictoryThatEntersAndSoundsOnce) {
  // An undecided duel leaves the panel hidden and its sparks still.
  Decide(wire::GameResult::Ongoing{});
  EXPECT_FALSE(panel.Outcome().IsShown());
  EXPECT_FALSE(panel.Sparks().Playing());

  Decide(wire::GameResult::Won{.Player = PlayerId::One}, 10, 0);
  EXPECT_TRUE(panel.OutcomeShown());
  EXPECT_TRUE(panel.Outcome().IsShown());
  EXPECT_FALSE(panel.OutcomeReopen().IsShown());
  EXPECT_EQ(panel.OutcomeTitle().Text(), "VICTORY");
  EXPECT_TRUE(panel.OutcomeTitle().HasClass(P::VictoryTitleClass));
  EXPECT_FALSE(panel.OutcomeTitle().HasClass(P::DefeatTitleClass));
  EXPECT_EQ(panel.OutcomeReason().Text(), "Reduced your opponent's HP to 0.");
  EXPECT_EQ(PlateLabel("outcome-near", "verdict").Text(), "WINNER");
  EXPECT_TRUE(PlateLabel("outcome-near", "verdict").HasClass(P::WinnerClass));
  EXPECT_EQ(PlateLabel("outcome-far", "verdict").Text(), "LOSER");
  EXPECT_TRUE(PlateLabel("outcome-far", "verdict").HasClass(P::LoserClass));
  EXPECT_EQ(PlateLabel("outcome-far", "name").Text(), "<i>Mirelle</i>");
  // The faces are dressed through the needs, by seat: near is the seat the view belongs to, far is
  // the other one.
  EXPECT_EQ(needs.faces.at(root->Find("outcome-near")->Find("face").get()), PlayerId::One);
  EXPECT_EQ(needs.faces.at(root->Find("outcome-far")->Find("face").get()), PlayerId::Two);
  EXPECT_GT(needs.cogged, 0);
  EXPECT_TRUE(panel.Sparks().Playing());
  EXPECT_THAT(TakeCues(), ElementsAre(SoundCue::Victory));

  // The class is put on as the panel is raised and comes off at the next update of the screen.
  EXPECT_TRUE(panel.Outcome().HasClass(P::EnteringClass));
  screen.Update();
  EXPECT_FALSE(panel.Outcome().HasClass(P::EnteringClass));

  // Neither a second reading nor the same result shown again is a new decision, so there is no
  // second sound and no second entrance.
  panel.Concluded(true);
  Decide(wire::GameResult::Won{.Player = PlayerId::One}, 10, 0);
  EXPECT_THAT(TakeCues(), IsEmpty());
  EXPECT_FALSE(panel.Outcome().HasClass(P::EnteringClass));
}

TEST_F(OutcomePanelTest, ADefeatAndADrawAreTitledAndTheirPlatesSaySo) {
  Decide(wire::GameResult::Won{.Player = PlayerId::Two}, 0, 4);
  EXPECT_EQ(panel.OutcomeTitle().Text(), "DEFEAT");
  EXPECT_TRUE(panel.OutcomeTitle().HasClass(P::DefeatTitleClass));
  EXPECT_EQ(panel.OutcomeReason().Text(), "Your HP was reduced to 0.");
  EXPECT_THAT(TakeCues(), ElementsAre(SoundCue::Defeat));

  // Makes the panel forget the defeat, so that the draw is a decision of its own with its own
  // sound.
  Decide(wire::GameResult::Ongoing{});
  Decide(wire::GameResult::Draw{}, 0, 0);
  EXPECT_EQ(panel.OutcomeTitle().Text(), "DRAW");
  // The title is the same label that just said DEFEAT, so a draw has to take the old class off and
  // not merely add none.
  EXPECT_FALSE(panel.OutcomeTitle().HasClass(P::DefeatTitleClass));
  EXPECT_FALSE(panel.OutcomeTitle().HasClass(P::VictoryTitleClass));
  EXPECT_EQ(panel.OutcomeReason().Text(), "Both players' HP was reduced to 0.");
  for (const char* plate : {"outcome-near", "outcome-far"}) {
    EXPECT_EQ(PlateLabel(plate, "verdict").Text(), "DRAW");
    EXPECT_FALSE(PlateLabel(plate, "verdict").HasClass(P::WinnerClass));
    EXPECT_FALSE(PlateLabel(plate, "verdict").HasClass(P::LoserClass));
  }
  EXPECT_THAT(TakeCues(), ElementsAre(SoundCue::Draw));
}

TEST_F(OutcomePanelTest, TheNewestEventOfTheLoserSaysWhyTheDuelEnded) {
  struct Case {
    PlayerId winner;
    int ownHp;
    int theirHp;
    wire::List<EventView> events;
    std::string reason;
  };
  // The first case has two events of the loser, and the later one, the concession, gives the
  // reason. In the second the winner's concession is passed over, and the time-out is told
  // although the loser also stands at 0 hit points. The last has no event and a loser with 3 hit
  // points left, which leaves a card's effect.
  const std::vector<Case> cases{
      {PlayerId::One,
       10,
       10,
       {Told(D::TimedOut{.Player = PlayerId::Two}), Told(D::Conceded{.Player = PlayerId::Two})},
       "Your opponent conceded."},
      {PlayerId::One,
       10,
       0,
       {Told(D::Conceded{.Player = PlayerId::One}), Told(D::TimedOut{.Player = PlayerId::Two})},
       "Your opponent ran out of time."},
      {PlayerId::Two, 10, 10, {Told(D::TimedOut{.Player = PlayerId::One})}, "You ran out of time."},
      {PlayerId::Two, 10, 10, {Told(D::Conceded{.Player = PlayerId::One})}, "You conceded."},
      {PlayerId::Two,
       10,
       10,
       {Told(D::Abandoned{.Player = PlayerId::One})},
       "You did not return in time."},
      {PlayerId::One,
       10,
       10,
       {Told(D::Abandoned{.Player = PlayerId::Two})},
       "Your opponent did not return."},
      {PlayerId::One, 10, 3, {}, "A card's effect decided the duel."},
  };
  for (const Case& row : cases) {
    // A new board and panel for each case keep the events of one from explaining the next.
    DuelPresenter& fresh = scene::Scenes::Add("board").Add<DuelPresenter>();
    const ui::Ref<> tree = OutcomeTree();
    OutcomePanel told(*tree, &fresh, notifications, needs);
    wire::PlayerView view = SeatView(PlayerId::One);
    view.Result = wire::GameResult::Won{.Player = row.winner};
    view.Own.Board.Hp = row.ownHp;
    view.Opponent.Board.Hp = row.theirHp;
    fresh.Show(view, std::nullopt, SmallCatalogue(), row.events);
    told.Concluded(true);
    EXPECT_EQ(told.OutcomeReason().Text(), row.reason);
  }
  // One seat at 0 is not enough for the reason that names both players' hit points, so the plain
  // sentence is used.
  Decide(wire::GameResult::Draw{}, 3, 0);
  EXPECT_EQ(panel.OutcomeReason().Text(), "The duel ended in a draw.");
}

TEST_F(OutcomePanelTest, AWatcherIsToldWhichSeatAbandonedByName) {
  wire::SpectatorView view = SpectatorOf(PlayerId::One);
  view.Result = wire::GameResult::Won{.Player = PlayerId::One};
  // The view is shown without events here, so the board is given them beforehand.
  board.Remember({Told(D::Abandoned{.Player = PlayerId::Two})});
  board.Show(view, SmallCatalogue());
  panel.Concluded(true);
  // A watcher reads the seat's account name, where the player in the duel would read "Your
  // opponent".
  EXPECT_EQ(panel.OutcomeReason().Text(), "account <i>Mirelle</i> did not return in time.");
}

// A watcher has no side of their own: the panel speaks for the seat the duel is watched from,
// "you" included, as a replay speaks for the player's seat.
TEST_F(OutcomePanelTest, AWatcherSeesTheOutcomeOfTheSeatWatchedFrom) {
  // Watched from seat Two, so Two is the near seat, and One's win is told as a defeat.
  wire::SpectatorView view = SpectatorOf(PlayerId::Two);
  view.Result = wire::GameResult::Won{.Player = PlayerId::One};
  view.Near.Board.Hp = 0;
  view.Far.Board.Hp = 7;
  board.Show(view, SmallCatalogue());
  panel.Concluded(true);
  EXPECT_EQ(panel.OutcomeTitle().Text(), "DEFEAT");
  EXPECT_TRUE(panel.OutcomeTitle().HasClass(P::DefeatTitleClass));
  EXPECT_EQ(panel.OutcomeReason().Text(), "Your HP was reduced to 0.");
  EXPECT_EQ(PlateLabel("outcome-near", "name").Text(), "<i>Mirelle</i>");
  EXPECT_EQ(PlateLabel("outcome-near", "verdict").Text(), "LOSER");
}

TEST_F(OutcomePanelTest, ARatedDuelShowsTheKnownChangeAndItsSoundFollowsTheOutcomes) {
  // The near duelist comes with a known change of -12, which is shown as it is. The far one has
  // none, so the panel works it out.
  DuelStakes::Hold(Duelist(1234, 40, nullptr, -12), Duelist(1500, 40, nullptr), true);
  Decide(wire::GameResult::Won{.Player = PlayerId::Two}, 0, 10);
  ui::Label& shift = PlateLabel("outcome-near", "shift");
  EXPECT_EQ(PlateLabel("outcome-near", "elo").Text(), "1,234");
  EXPECT_EQ(shift.Text(), "-12");
  EXPECT_TRUE(shift.IsShown());
  EXPECT_TRUE(shift.HasClass(P::ShiftDownClass));
  EXPECT_FALSE(shift.HasClass(P::ShiftUpClass));
  // The far seat's change is worked out from the ratings: expected 0.82 at K 20.
  EXPECT_EQ(PlateLabel("outcome-far", "shift").Text(), "+4");
  EXPECT_TRUE(PlateLabel("outcome-far", "shift").HasClass(P::ShiftUpClass));

  EXPECT_THAT(TakeCues(), ElementsAre(SoundCue::Defeat));
  // The rating's sound waits for the outcome's: after 1.1 seconds it has not come yet, and after
  // 1.25 in all it has.
  Wait(1.1);
  EXPECT_THAT(TakeCues(), IsEmpty());
  Wait(0.15);
  EXPECT_THAT(TakeCues(), ElementsAre(SoundCue::RatingDown));
}

TEST_F(OutcomePanelTest, EvenRatingsWorkOutTheChangeAndAnUnratedDuelShowsNone) {
  // Equal ratings expect 0.5 from either side, so at K 20 the winner gains 20 × (1 - 0.5) = 10 and
  // the loser drops the same.
  DuelStakes::Hold(Duelist(1500, 30, nullptr), Duelist(1500, 30, nullptr), true);
  Decide(wire::GameResult::Won{.Player = PlayerId::One}, 10, 0);
  EXPECT_EQ(PlateLabel("outcome-near", "shift").Text(), "+10");
  EXPECT_EQ(PlateLabel("outcome-far", "shift").Text(), "-10");
  Wait(1.3);
  EXPECT_THAT(TakeCues(), ElementsAre(SoundCue::Victory, SoundCue::RatingUp));

  Decide(wire::GameResult::Ongoing{});
  // The ratings are still held and still shown. The changes of the first decision have to be
  // cleared away, text and class included, and no longer be shown.
  DuelStakes::SetRated(false);
  Decide(wire::GameResult::Won{.Player = PlayerId::One}, 10, 0);
  for (const char* plate : {"outcome-near", "outcome-far"}) {
    EXPECT_FALSE(PlateLabel(plate, "shift").IsShown());
    EXPECT_EQ(PlateLabel(plate, "shift").Text(), "");
    EXPECT_FALSE(PlateLabel(plate, "shift").HasClass(P::ShiftUpClass));
  }
  EXPECT_EQ(PlateLabel("outcome-near", "elo").Text(), "1,500");
  // As long a wait as before, so a rating sound would have been heard by now.
  Wait(1.3);
  EXPECT_THAT(TakeCues(), ElementsAre(SoundCue::Victory));
}

TEST_F(OutcomePanelTest, ABadgeDressesThePlateAndOtherwiseTheDuelistDoes) {
  int dressed = 0;
  // Both duelists bring the same counting function, so the count tells how many plates were
  // dressed by it. A duelist without a rating leaves that label empty.
  DuelStakes::Hold(Duelist(std::nullopt, 0, [&](ui::Element&) { ++dressed; }),
                   Duelist(std::nullopt, 0, [&](ui::Element&) { ++dressed; }), false);
  // The near seat alone has a badge. Its name, in small letters, becomes the end of the ring's
  // class: "Gold" gives "rank-ring--gold".
  board.SetBadges(wire::SeatBadge("Gold", 2, std::nullopt), std::nullopt);
  Decide(wire::GameResult::Won{.Player = PlayerId::One}, 10, 0);
  EXPECT_TRUE(root->Find("outcome-near")->Find("ring")->HasClass("rank-ring--gold"));
  EXPECT_EQ(dressed, 1) << "only the seat without a badge";
  EXPECT_EQ(PlateLabel("outcome-near", "elo").Text(), "");
}

TEST_F(OutcomePanelTest, LookingAtTheBoardAndBackIsStillTheSameDecision) {
  Decide(wire::GameResult::Won{.Player = PlayerId::One}, 10, 0);
  // Lets the entering class of the first showing come off, and the line below drops the victory
  // sound, so that either one found later would come from reopening.
  screen.Update();
  TakeCues();
  ui::Send(panel.OutcomeBoard(), ui::ClickEvent{});
  EXPECT_TRUE(panel.LookingAtTheBoard());
  EXPECT_FALSE(panel.OutcomeShown());
  EXPECT_FALSE(panel.Outcome().IsShown());
  EXPECT_TRUE(panel.OutcomeReopen().IsShown());
  // The chronicle is marked while the board is being looked at and unmarked when the panel
  // returns.
  EXPECT_TRUE(root->Find("chronicle")->HasClass(P::DecidedClass));
  EXPECT_FALSE(panel.Sparks().Playing());

  ui::Send(panel.OutcomeReopen(), ui::ClickEvent{});
  EXPECT_TRUE(panel.Outcome().IsShown());
  EXPECT_FALSE(panel.OutcomeReopen().IsShown());
  EXPECT_FALSE(root->Find("chronicle")->HasClass(P::DecidedClass));
  // Coming back shows the panel as it stood: it does not enter or sound again, as the decision has
  // not changed.
  EXPECT_FALSE(panel.Outcome().HasClass(P::EnteringClass));
  EXPECT_THAT(TakeCues(), IsEmpty());
}

TEST_F(OutcomePanelTest, GoingBackToAnOngoingDuelForgetsTheDecisionAndAJumpRaisesItSilently) {
  Decide(wire::GameResult::Won{.Player = PlayerId::One}, 10, 0);
  // The board is being looked at when the duel goes back to ongoing, so that state has to be
  // forgotten too, along with its reopen button.
  panel.ViewBoard();
  Decide(wire::GameResult::Ongoing{});
  EXPECT_FALSE(panel.LookingAtTheBoard());
  EXPECT_FALSE(panel.OutcomeReopen().IsShown());
  EXPECT_FALSE(panel.Outcome().IsShown());
  // Drops the sound of the first win, so that the check for silence below covers the jump alone.
  TakeCues();

  // The last argument is `told`. The win after Ongoing is a new decision, so the panel enters and
  // the sparks play, but nothing is heard.
  Decide(wire::GameResult::Won{.Player = PlayerId::One}, 10, 0, {}, false);
  EXPECT_TRUE(panel.Outcome().IsShown());
  EXPECT_TRUE(panel.Outcome().HasClass(P::EnteringClass));
  EXPECT_TRUE(panel.Sparks().Playing());
  EXPECT_THAT(TakeCues(), IsEmpty());
}

TEST_F(OutcomePanelTest, TheButtonsAreWordedAndRaiseTheWaysOut) {
  // The buttons are worded when the panel is built: no result has been shown at this point.
  EXPECT_EQ(panel.OutcomeReturn().Find<ui::Label>()->Text(), "RETURN TO MATCHMAKING");
  EXPECT_EQ(panel.OutcomeMenu().Find<ui::Label>()->Text(), "RETURN TO MAIN MENU");
  EXPECT_EQ(panel.OutcomeBoard().Find<ui::Label>()->Text(), "VIEW BOARD");
  EXPECT_EQ(panel.OutcomeExit().Find<ui::Label>()->Text(), "EXIT");
  std::vector<std::string> raised;
  notifications.ReturningToMatchmaking.connect([&] { raised.push_back("matchmaking"); });
  notifications.ReturningToMainMenu.connect([&] { raised.push_back("menu"); });
  notifications.Exiting.connect([&] { raised.push_back("exit"); });
  // The list holds pointers because an initializer list cannot hold references.
  for (ui::Button* button : {&panel.OutcomeReturn(), &panel.OutcomeMenu(), &panel.OutcomeExit()})
    ui::Send(*button, ui::ClickEvent{});
  EXPECT_THAT(raised, ElementsAre("matchmaking", "menu", "exit"));

  // A tutorial has no way back to matchmaking. The panel asks at each reading, so clearing the
  // flag and reading again brings the button back.
  needs.tutorial = true;
  Decide(wire::GameResult::Won{.Player = PlayerId::One}, 10, 0);
  EXPECT_FALSE(panel.OutcomeReturn().IsShown());
  needs.tutorial = false;
  panel.Concluded(true);
  // The button comes back by having its own display value removed, which leaves the choice to the
  // style sheet.
  EXPECT_FALSE(panel.OutcomeReturn().Style().Get(ui::style::Display));
}

TEST_F(OutcomePanelTest, APlateWithoutItsVerdictIsASetUpError) {
  // Taken out after the panel was built, so the constructor did not miss it: the parts of a plate
  // are looked up when it is drawn, and that is where the error comes.
  root->Find("outcome-far")->Find("verdict")->RemoveFromParent();
  try {
    Decide(wire::GameResult::Won{.Player = PlayerId::One}, 10, 0);
    ADD_FAILURE() << "drawn without the far verdict";
  } catch (const InvalidOperationError& error) {
    // The message names the kind of element as well as its name.
    EXPECT_THAT(error.what(), testing::HasSubstr("no Label named verdict"));
  }
}

TEST(OutcomeRating, GroupsThousandsWithCommasAndSignsEveryChange) {
  EXPECT_EQ(P::Rating(0), "0");
  EXPECT_EQ(P::Rating(999), "999");
  EXPECT_EQ(P::Rating(1000), "1,000");
  EXPECT_EQ(P::Rating(1234567), "1,234,567");
  // The minus sign is not counted among the digits: -1234 is grouped as 1,234 with the sign in
  // front, not as five characters.
  EXPECT_EQ(P::Rating(-1234), "-1,234");
  // Zero is written with a plus, so that every change carries a sign.
  EXPECT_EQ(P::Signed(0), "+0");
  EXPECT_EQ(P::Signed(7), "+7");
  EXPECT_EQ(P::Signed(-7), "-7");
}

}  // namespace
}  // namespace quennath::presentation
