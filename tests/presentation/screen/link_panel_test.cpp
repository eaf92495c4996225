/*
 * Feeds a LinkPanel with link states, absent seats, halts and leave requests, and checks which of
 * its four parts show, in what words, and what it asks of the overlay around it. The outcome
 * depends on the kind of view the board was given, so the fixture builds a new Rig of board,
 * element tree and panel for each kind. Times are passed in as plain seconds, which lets the
 * countdown tests run without waiting. A reconnecting link takes the banner ahead of absent seats,
 * and a halt holds back the proposal that a link coming up again would otherwise cause.
 */
#include "presentation/screen/link_panel.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/errors.h"

#include "board_views.h"
#include "platform/scene/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/text_element.h"
#include "presentation/board/duel_presenter.h"
#include "presentation/screen/duel_notifications.h"
#include "presentation/services/sounds.h"
#include "words/duel/narration.h"

namespace quennath::presentation {
namespace {

using wire::PlayerId;
using words::Narration;
using words::Phrase;

/// The overlay around the panels, answering as the test sets it and counting what it is asked.
class Overlay final : public LinkNeeds {
 public:
  bool Tutorial() const override { return tutorial; }
  bool Demo() const override { return demo; }
  // Seat One's name carries markup on purpose, so a test can tell whether the banner prints a
  // player's name literally or interprets it.
  std::string Named(PlayerId seat) const override {
    return seat == PlayerId::One ? "<b>Ann</b>" : "Bo";
  }
  void Proposal() override { ++proposed; }
  void Flagged() override { ++flagged; }

  bool tutorial = false;
  bool demo = false;
  int proposed = 0;
  int flagged = 0;
};

class CuesHeard final : public ISoundOutput {
 public:
  void Play(SoundCue cue, float, float) override { cues.push_back(cue); }
  std::vector<SoundCue> cues;
};

// The words of a button live in a child label found by its class, not on the button. The panel
// writes its button texts there, so a button without this label would have no place for them.
ui::Ref<ui::Button> LabelledButton(std::string name) {
  auto button = ui::Make<ui::Button>();
  button->SetName(std::move(name));
  auto label = ui::Make<ui::Label>();
  label->AddClass("btn__label");
  button->Add(label);
  return button;
}

template <class T = ui::Element>
ui::Ref<T> Named(std::string name) {
  auto made = ui::Make<T>();
  made->SetName(std::move(name));
  return made;
}

/// The question, the banner, the pill and the lost-link panel, as the duel document lays them.
ui::Ref<> LinkTree() {
  // The panel finds its parts by these names when it is built and throws if one is missing, so a
  // name changed here breaks the construction of each panel in these tests.
  auto root = ui::Make();
  auto leave = Named("leave");
  leave->Add(Named<ui::Label>("leave-title"));
  leave->Add(LabelledButton("leave-stay"));
  leave->Add(LabelledButton("leave-go"));
  auto connection = Named("connection");
  connection->Add(Named("connection-mark"));
  connection->Add(Named<ui::Label>("connection-line"));
  auto slow = Named("slow");
  slow->Add(Named("slow-mark"));
  slow->Add(Named<ui::Label>("slow-line"));
  auto link = Named("link");
  link->Add(Named("link-mark"));
  link->Add(Named<ui::Label>("link-title"));
  link->Add(Named<ui::Label>("link-body"));
  link->Add(LabelledButton("link-leave"));
  link->Add(LabelledButton("link-retry"));
  for (auto& part : {leave, connection, slow, link}) root->Add(part);
  return root;
}

/// One board with its panels; a board takes one kind of view for good, so each kind gets its own.
struct Rig {
  Rig() {
    notifications.Leaving.connect([this] { ++leaving; });
    notifications.Reconnecting.connect([this] { ++reconnecting; });
  }

  DuelPresenter& board = scene::Scenes::Add("board").Add<DuelPresenter>();
  ui::Ref<> root = LinkTree();
  Overlay overlay;
  DuelNotifications notifications;
  // Initialised from the members above it, so it has to stay below them. Members are built in the
  // order they are declared, whatever the order in the constructor.
  LinkPanel panel{*root, &board, overlay, notifications};
  int leaving = 0;
  int reconnecting = 0;
};

class LinkPanels : public testing::Test {
 protected:
  LinkPanels() { Sounds::SetOutput(heard); }
  // The sound output is shared by the whole process, so it is reset here and no later test plays
  // into this fixture's list.
  ~LinkPanels() override { Sounds::SetOutput(nullptr); }

  /// A fresh board and panels, shown a seat's view with this result.
  void Seated(wire::GameResult result = wire::GameResult::Ongoing{}) {
    // Replaces the whole Rig, so the counters start at zero again and references obtained earlier
    // from panel(), board() or overlay() no longer point at anything. Tests therefore call those
    // accessors afresh.
    rig = std::make_unique<Rig>();
    wire::PlayerView view = SeatView(PlayerId::One);
    view.Result = std::move(result);
    board().Show(view, std::nullopt, SmallCatalogue());
  }
  void Spectating() {
    rig = std::make_unique<Rig>();
    board().Show(SpectatorOf(PlayerId::One), SmallCatalogue());
  }
  void Replaying() {
    rig = std::make_unique<Rig>();
    board().Show(ReplayOf(PlayerId::One), SmallCatalogue(), {});
  }

  DuelPresenter& board() { return rig->board; }
  LinkPanel& panel() { return rig->panel; }
  Overlay& overlay() { return rig->overlay; }

  // Reads the text only while the banner is shown, so words left in a hidden banner are not taken
  // for visible ones.
  std::string Banner() {
    return panel().Connection().IsShown() ? panel().ConnectionLine().Text() : "(none)";
  }

  // Emits the signal directly, with no pointer event, picking or visibility check in between. A
  // button can thus be clicked here even while the panel around it is hidden.
  static void Click(ui::Button& button) { button.Clicked().emit(); }

  std::shared_ptr<CuesHeard> heard = std::make_shared<CuesHeard>();
  // Built without a view, which is the state the first checks of several tests rely on.
  std::unique_ptr<Rig> rig = std::make_unique<Rig>();
};

TEST_F(LinkPanels, StartsHealthyWithEverythingHiddenAndTheWordsWritten) {
  EXPECT_EQ(panel().Link(), DuelLink::Healthy);
  EXPECT_FALSE(panel().LeaveQuestion().IsShown());
  EXPECT_FALSE(panel().Connection().IsShown());
  EXPECT_FALSE(panel().Slow().IsShown());
  EXPECT_FALSE(panel().Lost().IsShown());
  // The words are there as soon as the panel is built, before a link state or a view arrives.
  // Titled() then only switches this title between its tutorial wording and the ordinary one.
  EXPECT_EQ(panel().LeaveTitle().Text(), "STOP WATCHING?");
  EXPECT_EQ(panel().SlowLine().Text(), Narration::Say(Phrase::LineSlowConnection));
  EXPECT_EQ(panel().LinkRetry().FindByClass<ui::Label>("btn__label")->Text(),
            Narration::Say(Phrase::ButtonReconnect));
  panel().Titled(true);
  EXPECT_EQ(panel().LeaveTitle().Text(), "LEAVE THE TUTORIAL?");
  panel().Titled(false);
  EXPECT_EQ(panel().LeaveTitle().Text(), Narration::Say(Phrase::LeaveQuestion));
}

TEST_F(LinkPanels, TheSlowPillShowsOnlyWhileADuelGoesOn) {
  panel().Linked(DuelLink::Slow);
  // A slow link is worth a pill only during a running duel. With no view there is none yet, and
  // with a result of Won it is over, so both leave the pill hidden.
  EXPECT_FALSE(panel().Slow().IsShown()) << "no view yet";
  Seated();
  panel().Linked(DuelLink::Slow);
  EXPECT_TRUE(panel().Slow().IsShown());
  EXPECT_EQ(Banner(), "(none)");
  panel().Linked(DuelLink::Healthy);
  EXPECT_FALSE(panel().Slow().IsShown());
  Seated(wire::GameResult::Won{PlayerId::Two});
  panel().Linked(DuelLink::Slow);
  EXPECT_FALSE(panel().Slow().IsShown());
}

TEST_F(LinkPanels, EachStateShowsItsPanelOrBannerBySeat) {
  struct Case {
    bool watching;
    DuelLink link;
    bool lostPanel;
    bool retry;
    std::optional<Phrase> title;
    std::optional<Phrase> body;
    std::optional<Phrase> banner;
  };
  // A lost link gives a seated player the panel with a retry button, but a spectator only the
  // banner. The two states in which the duel is past returning to show the panel without retry.
  // Reconnecting is a banner for both, and a slow link sets no banner at all.
  const Case cases[] = {
      {false, DuelLink::Lost, true, true, Phrase::LinkLostTitle, Phrase::LinkLostBody, {}},
      {true, DuelLink::Lost, false, true, {}, {}, Phrase::LineConnectionLost},
      {false,
       DuelLink::DidNotReturnInTime,
       true,
       false,
       Phrase::LinkAbandonedTitle,
       Phrase::LinkAbandonedBody,
       {}},
      {false,
       DuelLink::EndedWhileAway,
       true,
       false,
       Phrase::LinkEndedTitle,
       Phrase::LinkEndedBody,
       {}},
      {false, DuelLink::Reconnecting, false, false, {}, {}, Phrase::LineReconnecting},
      {true, DuelLink::Reconnecting, false, false, {}, {}, Phrase::LineReconnecting},
      {true, DuelLink::Slow, false, false, {}, {}, {}},
  };
  for (const Case& one : cases) {
    // Gives each case its own number in a failure message: the link's value doubled, plus one when
    // watching. A link value of 2 reads 4 for a seat and 5 for a spectator.
    SCOPED_TRACE(static_cast<int>(one.link) * 2 + (one.watching ? 1 : 0));
    if (one.watching)
      Spectating();
    else
      Seated();
    panel().Linked(DuelLink::Healthy);
    panel().Linked(one.link);
    EXPECT_EQ(panel().Lost().IsShown(), one.lostPanel);
    // Retry is compared only when the lost panel is up, so the value in the spectator's Lost row
    // is never looked at.
    if (one.lostPanel) EXPECT_EQ(panel().LinkRetry().IsShown(), one.retry);
    if (one.title) EXPECT_EQ(panel().LinkTitle().Text(), Narration::Say(*one.title));
    if (one.body) EXPECT_EQ(panel().LinkBody().Text(), Narration::Say(*one.body));
    EXPECT_EQ(Banner(), one.banner ? Narration::Say(*one.banner) : "(none)");
  }
}

// Healthy and slow count as up, the others here as down, and only a crossing between the two
// proposes again. Each real change of state flags once: Slow, Reconnecting, Lost and the final
// Healthy make 4, while the repeated Reconnecting adds nothing, and neither does the halt.
TEST_F(LinkPanels, CrossingBetweenUpAndDownProposesAgainUnlessHalted) {
  Seated();
  panel().Linked(DuelLink::Slow);
  EXPECT_EQ(overlay().proposed, 0) << "slow is still up";
  EXPECT_EQ(overlay().flagged, 1);
  panel().Linked(DuelLink::Reconnecting);
  EXPECT_EQ(overlay().proposed, 1);
  panel().Linked(DuelLink::Reconnecting);
  EXPECT_EQ(overlay().flagged, 2) << "an unchanged state redraws nothing";
  panel().Linked(DuelLink::Lost);
  EXPECT_EQ(overlay().proposed, 1) << "both down";
  panel().Halt(Narration::Say(Phrase::LineSeatStopped));
  // Halt() proposes by itself, so the count is taken after it; the check below then measures only
  // what the recovered link adds.
  const int proposed = overlay().proposed;
  panel().Linked(DuelLink::Healthy);
  EXPECT_EQ(overlay().proposed, proposed) << "the halt words stay";
  EXPECT_EQ(overlay().flagged, 4);
}

// The arguments are the seat, the milliseconds it has left to return, and the time now in seconds.
// 65000 at 100 runs out at 165, so 110 shows 55 seconds. Repeating 65000 at 110.5 does not restart
// it: 54.5 seconds remain, rounded up to 0:55. At 200 it stays at zero, and the new value 30000
// starts a fresh countdown.
TEST_F(LinkPanels, AnAwayOpponentsCountdownRunsBetweenReports) {
  Seated();
  auto line = [](const char* time) {
    return std::string("OPPONENT DISCONNECTED — RECONNECTING… ") + time;
  };
  panel().Away(PlayerId::Two, 65000, 100);
  EXPECT_EQ(Banner(), line("1:05"));
  panel().Timed(110);
  EXPECT_EQ(Banner(), line("0:55"));
  panel().Away(PlayerId::Two, 65000, 110.5);
  EXPECT_EQ(Banner(), line("0:55")) << "the same value is no new report";
  panel().Timed(200);
  EXPECT_EQ(Banner(), line("0:00"));
  panel().Away(PlayerId::Two, 30000, 200);
  EXPECT_EQ(Banner(), line("0:30"));
  // A seated player hears only of the opponent.
  panel().Away(PlayerId::One, 5000, 200);
  EXPECT_EQ(Banner(), line("0:30"));
  // No value means that the seat is back. Seat One is cleared too, because it counted as away even
  // though its own player was never shown it.
  panel().Away(PlayerId::Two, std::nullopt, 201);
  panel().Away(PlayerId::One, std::nullopt, 201);
  EXPECT_EQ(Banner(), "(none)");
  EXPECT_FALSE(panel().AnyAway());
}

TEST_F(LinkPanels, ASpectatorSeesBothSeatsByNameShownAsTheyStand) {
  Spectating();
  panel().Away(PlayerId::Two, 9000, 0);
  panel().Away(PlayerId::One, 61000, 0);
  // Seat One comes first although seat Two was reported first, so the order follows the seats and
  // not the reports. The plain text would hold the tags either way; only the laid-out text checked
  // next shows whether they were read as markup.
  EXPECT_EQ(Banner(),
            "<b>Ann</b> DISCONNECTED — RECONNECTING… 1:01\n"
            "Bo DISCONNECTED — RECONNECTING… 0:09");
  // The banner shows the name literally: markup from a player's name is not read.
  EXPECT_NE(panel().ConnectionLine().LaidText().ShownText().find("<b>Ann</b>"), std::string::npos);
  panel().Linked(DuelLink::Reconnecting);
  EXPECT_EQ(Banner(), Narration::Say(Phrase::LineReconnecting)) << "the link comes first";
}

// The clock handed over at 100 gives seat Two 20 seconds. It leaves at 104 with 16 left and
// returns at 130, by which time an uncorrected clock would have run out. The panel has to remember
// when the seat left, and a later report with a new value must not move that moment.
TEST_F(LinkPanels, AReturningSeatsClockIsPutBackWhereItStood) {
  Seated();
  board().Clocked({.PlayerOneMillis = 40000, .PlayerTwoMillis = 20000, .Running = PlayerId::Two},
                  100);
  panel().Away(PlayerId::Two, 60000, 104);
  EXPECT_EQ(panel().AwaySince(PlayerId::Two), 104);
  panel().Away(PlayerId::Two, 50000, 114);
  EXPECT_EQ(panel().AwaySince(PlayerId::Two), 104) << "still the moment it left";
  panel().Away(PlayerId::Two, std::nullopt, 130);
  EXPECT_FALSE(panel().AwaySince(PlayerId::Two));
  // It had 16 s when it went at 104, and its time starts again from there at 130.
  ASSERT_TRUE(board().Clock());
  EXPECT_EQ(board().Clock()->PlayerTwoMillis, 16000);
  EXPECT_EQ(board().Clock()->PlayerOneMillis, 40000);
  EXPECT_EQ(board().Clock()->Running, PlayerId::Two);
  EXPECT_DOUBLE_EQ(*board().SecondsLeft(PlayerId::Two, 131), 15);

  // While the other seat's clock runs, the return leaves the clock alone.
  board().Clocked({.PlayerOneMillis = 40000, .PlayerTwoMillis = 9000, .Running = PlayerId::One},
                  140);
  panel().Away(PlayerId::Two, 60000, 141);
  panel().Away(PlayerId::Two, std::nullopt, 150);
  EXPECT_EQ(board().Clock()->PlayerTwoMillis, 9000);
  EXPECT_EQ(board().Clock()->PlayerOneMillis, 40000);
}

// Rounding up keeps 0:00 for when no time is left: 1 ms still reads 0:01, and 59001 ms becomes 60
// seconds and carries over to 1:00. Negative values read 0:00, down to the smallest 64-bit number,
// so the clamp must come before arithmetic that could overflow.
TEST(LinkCountdown, ReadsMinutesAndSecondsRoundedUp) {
  const std::pair<std::int64_t, const char*> cases[] = {
      {0, "0:00"},       {-5, "0:00"},    {1, "0:01"},        {999, "0:01"},
      {1000, "0:01"},    {1001, "0:02"},  {65000, "1:05"},    {90000, "1:30"},
      {720000, "12:00"}, {59001, "1:00"}, {INT64_MIN, "0:00"}};
  for (const auto& [millis, words] : cases)
    EXPECT_EQ(LinkPanel::Countdown(millis), words) << millis;
}

// The cue belongs to entering a halt, so new words for a standing halt replace the old ones in
// silence. Every call here proposes, including the one that lifts the halt, which brings the count
// to 3. After lifting, the next halt is a new one and sounds again.
TEST_F(LinkPanels, AHaltSoundsOnceAndItsLiftingProposesAgain) {
  Seated();
  panel().Halt(Narration::Say(Phrase::LineConnectionLost));
  panel().Halt(Narration::Say(Phrase::LineSeatStopped));
  EXPECT_EQ(heard->cues, std::vector<SoundCue>{SoundCue::ConnectionLost});
  EXPECT_EQ(panel().Halting(), Narration::Say(Phrase::LineSeatStopped));
  EXPECT_EQ(overlay().proposed, 2);
  panel().Halt(std::nullopt);
  EXPECT_FALSE(panel().Halting());
  EXPECT_EQ(overlay().proposed, 3);
  panel().Halt(Narration::Say(Phrase::LineConnectionLost));
  EXPECT_EQ(heard->cues.size(), 2u) << "a new halt after a lifted one sounds again";
}

// Replays, spectators and tutorial seats are asked first. A spectator in a demo leaves at once,
// without the question, which is the one case here where `left` is 1. An ordinary or demo seat
// gets neither the question nor the exit.
TEST_F(LinkPanels, TheLeaveQuestionIsAskedByKindOfDuel) {
  struct Case {
    const char* kind;
    bool tutorial;
    bool demo;
    bool asked;
    int left;
  };
  const Case cases[] = {{"seat", false, false, false, 0},  {"seat", true, false, true, 0},
                        {"replay", false, false, true, 0}, {"watch", false, false, true, 0},
                        {"watch", false, true, false, 1},  {"seat", false, true, false, 0}};
  for (const Case& one : cases) {
    SCOPED_TRACE(std::string(one.kind) + (one.tutorial ? " tutorial" : "") +
                 (one.demo ? " demo" : ""));
    // Made a std::string so that the comparisons below look at the characters; comparing two char
    // pointers would compare addresses.
    const std::string kind = one.kind;
    if (kind == "seat") Seated();
    if (kind == "replay") Replaying();
    if (kind == "watch") Spectating();
    overlay().tutorial = one.tutorial;
    overlay().demo = one.demo;
    rig->leaving = 0;
    panel().AskToLeave();
    EXPECT_EQ(panel().AskingToLeave(), one.asked);
    EXPECT_EQ(panel().LeaveQuestion().IsShown(), one.asked);
    EXPECT_EQ(rig->leaving, one.left);
    panel().StayWatching();
  }
}

// "THIS DUEL CAN NO LONGER BE PLAYED FROM HERE" leaves the seated player a way out, and a lifted
// halt takes it away again.
TEST_F(LinkPanels, ASeatThatStoppedIsAskedToLeave) {
  Seated();
  panel().Halt(Narration::Say(Phrase::LineSeatStopped));
  panel().AskToLeave();
  EXPECT_TRUE(panel().LeaveQuestion().IsShown());
  Click(panel().LeaveGo());
  EXPECT_EQ(rig->leaving, 1);
  panel().Halt(std::nullopt);
  // With the halt gone this is an ordinary seat again, for which the request does nothing.
  panel().AskToLeave();
  EXPECT_FALSE(panel().AskingToLeave());
}

TEST_F(LinkPanels, TheButtonsStayLeaveAndRetry) {
  Replaying();
  panel().AskToLeave();
  Click(panel().LeaveStay());
  EXPECT_FALSE(panel().AskingToLeave());
  EXPECT_FALSE(panel().LeaveQuestion().IsShown());
  EXPECT_EQ(rig->leaving, 0);
  panel().AskToLeave();
  Click(panel().LeaveGo());
  EXPECT_FALSE(panel().LeaveQuestion().IsShown());
  EXPECT_EQ(rig->leaving, 1);
  // The lost panel's leave button goes straight out without the question, so it adds the second
  // count of `leaving`. Retry only raises Reconnecting, and what follows is up to whoever listens.
  Click(panel().LinkLeave());
  Click(panel().LinkRetry());
  EXPECT_EQ(rig->leaving, 2);
  EXPECT_EQ(rig->reconnecting, 1);
}

// Without a board the panel cannot tell what kind of duel it is in, so leaving is not asked even
// with the tutorial flag set, and an absent seat shows no banner. A lost link is shown as it is to
// a seated player, but the drop from healthy proposes nothing.
TEST(LinkPanelWithoutABoard, AsksNothingAndShowsALostSeat) {
  auto root = LinkTree();
  Overlay overlay;
  overlay.tutorial = true;
  DuelNotifications notifications;
  LinkPanel panel{*root, nullptr, overlay, notifications};
  panel.AskToLeave();
  EXPECT_FALSE(panel.AskingToLeave());
  panel.Linked(DuelLink::Lost);
  EXPECT_TRUE(panel.Lost().IsShown());
  EXPECT_EQ(overlay.proposed, 0);
  panel.Away(PlayerId::Two, 1000, 0);
  EXPECT_FALSE(panel.Connection().IsShown());
}

TEST(LinkPanelTree, AMissingElementIsNamed) {
  auto root = LinkTree();
  root->Find("slow-line")->RemoveFromParent();
  Overlay overlay;
  DuelNotifications notifications;
  try {
    LinkPanel panel{*root, nullptr, overlay, notifications};
    // Reached only if the constructor did not throw. It records the failure and lets the test run
    // on, since without it a panel built over the broken tree would pass unnoticed.
    ADD_FAILURE() << "built over a tree without slow-line";
  } catch (const InvalidOperationError& error) {
    EXPECT_NE(std::string(error.what()).find("has no Label named slow-line"), std::string::npos);
  }
}

}  // namespace
}  // namespace quennath::presentation
