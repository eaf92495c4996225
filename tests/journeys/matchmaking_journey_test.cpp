// The main road through the whole program against a sandbox of the test's own: from the sign-in
// screen or the dashboard to the matchmaking screen, a duel found and entered, played to its end by
// pointer on the seat the program holds, and back on the matchmaking screen; and the roads beside
// it: the replay from the history, a seat resumed after the client was ended in mid-duel, a private
// code, and a duel of two other players watched from the Live tab. The player uses the pointer on
// named elements and on what the duel scene draws, as a mouse does; the clock is the driver's, so
// the sandbox's waits pass as fast as the test asks.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "app/composition.h"
#include "hosting/duel_behaviour.h"
#include "hosting/spectator_behaviour.h"
#include "menu_journey.h"
#include "platform/host/text_entry.h"
#include "platform/host/window.h"
#include "platform/scene/camera.h"
#include "platform/scene/scene.h"
#include "platform/ui/panel.h"
#include "platform/ui/text_element.h"
#include "pointer_player.h"
#include "presentation/board/duel_presenter.h"
#include "presentation/scene/duel_ui.h"
#include "presentation/screen/duel_screen.h"
#include "presentation/screen/outcome_panel.h"
#include "presentation/services/scene_crossing.h"
#include "program_seat.h"
#include "rules/cards/card_set.h"
#include "rules/cards/decks.h"
#include "sandbox/faults.h"
#include "session/remote_duel_session.h"
#include "session/runner/duel_runner.h"
#include "session/runner/seeded_duel_choices.h"
#include "session/server/seated_duel_channel.h"
#include "session/server/server_address.h"
#include "session/server/server_errors.h"
#include "session/server/server_link.h"
#include "support/driver/driver.h"
#include "wire/seat_badge.h"

namespace quennath {
namespace {

using presentation::OutcomePanel;

/// A player on a client of the test's own: redeems a web ticket for a seat on the game server,
/// keeps asking who is to act until `go`, then plays its own moves with seeded choices to the end,
/// calling heads when the call is its own; `stop` ends it early. On a thread of its own; `End` is
/// how the duel ended.
struct HeadlessSeat {
  void Play(const session::ServerAddress& server, const std::string& ticket, std::int64_t seed,
            const std::atomic<bool>& go, const std::atomic<bool>& stop) {
    const wire::BotDeckDocument& starter = *rules::BotDecks().begin();
    const auto link = session::ServerLink::Connect(server);
    const auto channel = session::SeatedDuelChannel::Redeem(
        link, ticket,
        {.MainDeck = std::vector<std::string>(starter.Main.begin(), starter.Main.end()),
         .NexusDeck = std::vector<std::string>(starter.Nexus.begin(), starter.Nexus.end())},
        rules::Fingerprint(), std::nullopt);
    Seat = channel->Seat();
    const auto duel = session::RemoteDuelSession::Open(channel, channel->SeatDocument());
    std::optional<session::Acting> acting;
    // Asking keeps the link from falling silent while the duel is held back.
    while (!go) {
      try {
        acting = duel->ToAct();
      } catch (const session::ServerRefusedException& refused) {
        if (refused.Rule() != wire::ServerRule::MatchNotStarted) throw;
      }
      Seated = acting.has_value();
      std::this_thread::yield();
    }
    if (!acting) acting = duel->ToAct();
    session::SeededDuelChoices choices(seed, seed);
    bool called = false;
    while (session::IsOngoing(*acting)) {
      if (stop) return;
      if (!called) {
        const auto toss = link->Toss();
        if (toss.Call)
          called = true;
        else if (toss.Caller == Seat)
          link->CallCoin(wire::CoinFace::Heads);
      }
      if (!session::DuelRunner::Advance(*duel, choices, {}, Seat, *acting))
        std::this_thread::yield();
      acting = duel->ToAct();
    }
    End = acting->Result;
    duel->Dispose();
  }

  wire::PlayerId Seat{};
  std::atomic<bool> Seated = false;
  std::optional<wire::GameResult> End;
  std::exception_ptr Failed;
  /// Set last, once `End` or `Failed` is.
  std::atomic<bool> Done = false;
};

/// The program's seat in the duel scene now active, with the pointer that plays it.
struct Seated {
  static presentation::DuelUi& Overlay(scene::Scene& duel) {
    auto* host = duel.Find<presentation::DuelUi>();
    if (!host || !host->Screen()) throw DriverError("the duel scene has no overlay");
    return *host;
  }
  template <class T>
  static T& Found(scene::Scene& duel) {
    T* found = duel.Find<T>();
    if (!found) throw DriverError("the duel scene lacks a part the pointer plays with");
    return *found;
  }

  Seated(Driver& game, std::uint32_t seed, std::map<std::string, presentation::KindTally>& met)
      : Duel(scene::Scenes::Active()),
        Board(Found<presentation::DuelPresenter>(Duel)),
        Screen(*Overlay(Duel).Screen()),
        Followed(presentation::ProgramSeat::Of(Duel)),
        Seat(game, Followed, Board, Screen),
        Player(game, Board, Screen, Found<scene::Camera>(Duel), Seat, seed, met) {}

  /// Until the duel is decided, or until `enough` holds when the player is asked something.
  void Play(const std::function<bool()>& enough = {}) {
    for (int step = 0; step < 3000 && !Seat.Over(); ++step) {
      Seat.Pump();
      if (Seat.Over() || (enough && enough())) break;
      Player.Decide();
    }
    EXPECT_THAT(Player.Unreached(), testing::IsEmpty());
    EXPECT_EQ(Seat.Refusals(), 0);
  }

  scene::Scene& Duel;
  presentation::DuelPresenter& Board;
  presentation::DuelScreen& Screen;
  hosting::QuennathDuelBehaviour& Followed;
  presentation::ProgramSeat Seat;
  presentation::PointerPlayer Player;
};

/// The whole program, pointed at a sandbox web API and game server over one arena.
class MatchmakingJourneys : public MenuJourney {
 protected:
  void SetUp() override { ServeWithAGameServer(); }

  void Launch() {
    game.Launch(app::Start);
    AwaitTheSignInScreen();
  }

  /// Signs in by pointer and keys from the sign-in screen of a program already launched, and
  /// closes the website's latest post when it opens over the dashboard.
  void SignIn(std::string_view who) {
    Submit(who);
    EXPECT_TRUE(Says("Dashboard/player", who));
    CloseTheWelcome();
  }

  /// The ranked road, from the sign-in screen to the matchmaking screen after the duel: the second
  /// of two decks chosen, the sparring bot's offer accepted, the duel entered and played to its
  /// end. Gives how it ended for the player: "win", "loss" or "draw".
  std::string PlayARankedDuel() {
    EnterARankedDuel();
    const std::string ended = PlayItOut(11);
    Return();
    game.WaitUntilShown("Matchmaking/duel-0");
    return ended;
  }

  /// From the sign-in screen into the ranked duel against the sparring bot.
  void EnterARankedDuel() {
    const std::string token = SignUp("ashwalker", std::string(kPassword));
    StoreLegalDeck(token, "second");
    StoreLegalDeck(token, "main");
    Launch();
    SignIn("ashwalker");
    game.Click("Dashboard/nav-play");
    game.WaitUntilShown("Matchmaking/queue-deck-second");
    EXPECT_TRUE(game.Find("Matchmaking/format-ranked")->HasClass("mm-seg--on"));
    game.Click("Matchmaking/queue-deck-second");
    EXPECT_TRUE(game.Find("Matchmaking/queue-deck-second")->HasClass("mm-deck--selected"));
    EXPECT_FALSE(game.Find("Matchmaking/queue-deck-main")->HasClass("mm-deck--selected"));

    game.Click("Matchmaking/find");
    game.WaitUntilShown("Matchmaking/state-searching");
    // The list is frozen while the search holds it.
    game.Click("Matchmaking/queue-deck-main");
    EXPECT_TRUE(game.Find("Matchmaking/queue-deck-second")->HasClass("mm-deck--selected"));
    EXPECT_FALSE(game.IsShown("Matchmaking/accept")) << "the bot comes after its wait";
    game.Advance(Seconds(6));
    game.WaitUntilShown("Matchmaking/accept");
    game.Click("Matchmaking/accept");
    game.WaitUntilShown("Matchmaking/state-found");
    // The hand-over to the duel may follow within a few frames: what the found panel said is
    // read while the menus still stand.
    // The opponent is named by account until its profile, with its display name, arrives.
    std::string them;
    for (int frame = 0; frame < 600 && scene::Scenes::Active().Name() == "Menus"; ++frame) {
      them = game.Find<ui::TextElement>("Matchmaking/them/name")->Text();
      if (them == "SparringBot") break;
      game.Step();
    }
    EXPECT_EQ(them, "SparringBot");
    InTheDuel();
    EXPECT_TRUE(Says("far-name", "SparringBot"));
    // Both seats wear the rank the web API gives them: a new account's rating and the bot's, 1000,
    // stand in Bronze.
    game.WaitUntil("the seats badged", [&] {
      return game.Find("near-avatar")->HasClass("rank-ring--bronze") &&
             game.Find("far-avatar")->HasClass("rank-ring--bronze");
    });
  }

  /// The word on a button.
  std::string Word(std::string_view button) const {
    return game.Find(button)->FindByClass<ui::TextElement>("btn__label")->Text();
  }

  /// Waits for the duel scene, with the crossing's plate lowered.
  void InTheDuel() {
    game.WaitUntil("the duel scene", [] { return scene::Scenes::Active().Name() == "Staged"; });
    game.WaitUntil("the plate to lower", [] { return !presentation::SceneCrossing::Blocking(); });
  }

  /// Plays the program's seat in the duel scene by pointer alone until the duel is decided, and
  /// checks that the outcome panel tells it as it ended. Gives how it ended for the player: "win",
  /// "loss" or "draw". A duel played from its start takes more than a handful of decisions.
  std::string PlayItOut(std::uint32_t seed, int atLeast = 10) {
    Seated seated(game, seed, met_);
    seated.Play();
    EXPECT_TRUE(seated.Seat.Over())
        << "the duel is not decided after " << seated.Player.Decisions() << " decisions";
    EXPECT_GT(seated.Player.Decisions(), atLeast);
    std::cout << seated.Seat.Outcome() << " after " << seated.Player.Decisions()
              << " decisions by pointer\n";
    decidedOnTurn_ = seated.Board.TurnNumber();

    const std::optional<wire::PlayerId> at = seated.Followed.Seat();
    EXPECT_TRUE(at.has_value()) << "the program held no seat";
    const std::string mine = at == wire::PlayerId::One ? "Won One" : "Won Two";
    const std::string ended = seated.Seat.Outcome() == mine     ? "win"
                              : seated.Seat.Outcome() == "Draw" ? "draw"
                                                                : "loss";
    game.WaitUntilShown(OutcomePanel::OutcomeReturnName);
    foretold_ = game.Find<ui::TextElement>("outcome-near/shift")->Text();
    const auto title = game.Find(OutcomePanel::OutcomeTitleName);
    if (ended != "draw") {
      EXPECT_EQ(title->HasClass(OutcomePanel::VictoryTitleClass), ended == "win") << ended;
      EXPECT_EQ(title->HasClass(OutcomePanel::DefeatTitleClass), ended == "loss") << ended;
    }
    return ended;
  }

  /// Leaves the outcome for the menus.
  void Return() {
    game.Click(std::string(OutcomePanel::OutcomeReturnName));
    game.WaitUntil("the menus", [] { return scene::Scenes::Active().Name() == "Menus"; });
    game.WaitUntil("the plate to lift", [] { return !presentation::SceneCrossing::Blocking(); });
  }

  std::map<std::string, presentation::KindTally> met_;
  /// The turn on which the last duel played was decided.
  int decidedOnTurn_ = 0;
  /// The change of the player's rating that the outcome of the last duel played foretold.
  std::string foretold_;
};

TEST_F(MatchmakingJourneys, PlaysTheComputerSignedOutToTheEndAndComesBackToTheSignIn) {
  Launch();
  game.Click("Login/vs-ai");
  game.WaitUntilShown("Matchmaking/vsai-panel");
  EXPECT_EQ(Word("Matchmaking/find"), "START");
  PinTheDuelSeeds();
  game.Click("Matchmaking/find");
  InTheDuel();
  EXPECT_TRUE(Says("far-name", "EASY AI"));
  PlayItOut(5);
  Return();

  // Nobody carried a session across the duel, so the menus land where a signed-out player starts.
  game.WaitUntilShown("Login/vs-ai");
  EXPECT_FALSE(game.IsShown("Matchmaking/vsai-panel"));
}

// A signed-in player picks a deck, searches the ranked queue, is offered the sandbox's sparring bot
// after the wait, accepts, counts down into the seat, plays the duel to its end by pointer and
// finds it among the recent duels, with its outcome.
TEST_F(MatchmakingJourneys, FindsARankedDuelPlaysItOutAndFindsItAmongTheRecentDuels) {
  const std::string ended = PlayARankedDuel();
  EXPECT_TRUE(Says("Matchmaking/duel-0/opponent", "SparringBot"));
  const auto row = game.Find("Matchmaking/duel-0/history-row");
  EXPECT_EQ(row->HasClass("history-row--win"), ended == "win") << ended;
  EXPECT_EQ(row->HasClass("history-row--loss"), ended == "loss") << ended;
  // The rating moved as the outcome said it would; even ratings move by 20 in a first duel.
  if (ended != "draw") {
    EXPECT_EQ(foretold_, ended == "win" ? "+20" : "-20");
    EXPECT_TRUE(Says("Matchmaking/duel-0/shift", foretold_));
  }
  EXPECT_FALSE(game.IsShown("Matchmaking/duel-1")) << "one duel was played";
  EXPECT_TRUE(game.IsShown("Matchmaking/state-idle"));
}

// The same road on a phone, by finger alone: every press is a tap, text goes in through the
// on-screen keyboard, whose Done key (the simulated phone's Return) moves on to the password and
// signs in; the focused field stands above the keyboard, and nothing tapped lies under the
// cut-out's side of the safe area.
TEST_F(MatchmakingJourneys, OnAPhoneTheMainRoadIsCompletedByTouchAlone) {
  host::DeviceProfile phone = Driver::Phone();
  phone.Storage = device_.Path();
  game.ChangeDevice(phone);
  const std::string token = SignUp("ashwalker", std::string(kPassword));
  StoreLegalDeck(token, "main");
  Launch();

  const float safeLeft = host::DeviceProfile::Of(host::Platform::Android).Insets.Left;
  // Taps `path` after checking that it lies clear of the safe area's left inset.
  const auto tap = [&](const std::string& path) {
    game.WaitUntilShown(path);
    const ui::Ref<> element = game.Find(path);
    const Vec2 left = element->Panel()->ToScreen(element->WorldRect().Min());
    EXPECT_GE(left.x, safeLeft - 0.5f) << path << " reaches under the safe area";
    game.Tap(path);
  };
  // The focused field's bottom edge in screen pixels stands above the keyboard's top, once the
  // lift has had its time.
  const auto clearOfTheKeyboard = [&](const std::string& path) {
    game.Advance(Seconds(0.5));
    ASSERT_GT(host::TextEntry::KeyboardArea().Height, 0) << "no keyboard for " << path;
    const ui::Ref<> field = game.Find(path);
    const Rect box = field->WorldRect();
    const float bottom = field->Panel()->ToScreen({box.X, box.Y + box.Height}).y;
    EXPECT_GT(bottom, host::TextEntry::KeyboardArea().Height) << path << " is under the keyboard";
  };

  tap("Login/username");
  ASSERT_TRUE(host::TextEntry::IsActive()) << "a tap focuses the field";
  clearOfTheKeyboard("Login/username");
  game.Type("ashwalker");
  game.PressKey(host::Key::Return);
  game.WaitUntil("the password to take the focus",
                 [&] { return game.Find("Login/password")->HasFocus(); });
  clearOfTheKeyboard("Login/password");
  // The form's button, which Done presses from the password, is kept in sight above the keyboard.
  clearOfTheKeyboard("Login/submit");
  game.Type(std::string(kPassword));
  game.PressKey(host::Key::Return);
  game.WaitUntilShown("Dashboard/player");
  EXPECT_TRUE(Says("Dashboard/player", "ashwalker"));
  for (int frame = 0; frame < 120 && !game.IsShown("dialog/close"); ++frame) game.Step();
  if (game.IsShown("dialog/close")) {
    tap("dialog/close");
    game.WaitUntilHidden("dialog");
  }

  tap("Dashboard/nav-play");
  game.WaitUntilShown("Matchmaking/queue-deck-main");
  tap("Matchmaking/find");
  game.WaitUntilShown("Matchmaking/state-searching");
  game.Advance(Seconds(6));
  tap("Matchmaking/accept");
  game.WaitUntilShown("Matchmaking/state-found");
  InTheDuel();
  EXPECT_TRUE(Says("far-name", "SparringBot"));
  PlayItOut(11);
  Return();
  game.WaitUntilShown("Matchmaking/duel-0");
  EXPECT_TRUE(game.IsShown("Matchmaking/state-idle"));
}

// The ranked duel just played opens from its row in the history as a replay in the duel scene.
TEST_F(MatchmakingJourneys, OpensTheReplayOfADuelFromItsRowInTheHistory) {
  PlayARankedDuel();
  game.Click("Matchmaking/duel-0/history-row");
  game.WaitUntilShown("Matchmaking/duel-0/watch-replay");
  game.Click("Matchmaking/duel-0/watch-replay");
  InTheDuel();
  EXPECT_TRUE(Says("far-name", "SparringBot"));
  EXPECT_FALSE(game.IsShown("surface-concede")) << "a replay is watched, not played";
  // The strip keeps out of the way while the replay plays, and comes up to the pointer.
  game.Hover(Vec2(host::Window::PixelSize().x / 2.0f, 4));
  game.WaitUntilShown("transport");
  // At four times the pace it plays through the whole duel and stops on its last frame, the
  // turn on which the duel was decided.
  game.Click("pace-four");
  auto& board = *scene::Scenes::Active().Find<presentation::DuelPresenter>();
  game.WaitUntil(
      "the replay to reach the turn the duel was decided on",
      [&] { return board.HasView() && board.TurnNumber() == decidedOnTurn_; }, Seconds(600));
  game.Hover(Vec2(host::Window::PixelSize().x / 2.0f, 4));
  game.WaitUntilShown("transport");
}

// The client is ended in the middle of a ranked duel, as a kill ends it, and launched again on the
// same device. Signed in, the matchmaking screen offers RESUME, which seats the player again in
// the same match, and the duel goes on from where it stood to its end.
/// The same road, with a game server whose faults the test plans.
class StuckLinkJourneys : public MatchmakingJourneys {
 protected:
  void SetUp() override { ServeWithAGameServer(faults); }
  void TearDown() override {
    faults->Clear();
    MatchmakingJourneys::TearDown();
  }

  std::shared_ptr<sandbox::FaultPlan> faults = std::make_shared<sandbox::FaultPlan>();
};

TEST_F(StuckLinkJourneys, AConcessionOverAStuckLinkLeavesTheDuelAtOnce) {
  EnterARankedDuel();
  game.WaitUntilShown("surface-concede");
  // Every request is held by the server from now on, the link's pulse among them: the link turns
  // slow, and a concession would wait behind the exchange in flight.
  faults->Add(
      {.Kind = sandbox::FaultKind::Stall, .Target = sandbox::FaultTarget::Game, .Path = "*"});
  const hosting::QuennathDuelBehaviour& followed =
      presentation::ProgramSeat::Of(scene::Scenes::Active());
  game.WaitUntil("the link to turn slow",
                 [&] { return followed.Health() != hosting::LinkHealth::Healthy; });
  EXPECT_TRUE(game.IsShown("slow")) << "the slow pill";
  game.Click("surface-concede");
  game.WaitUntil("the menus", [] { return scene::Scenes::Active().Name() == "Menus"; });
}

TEST_F(MatchmakingJourneys, ResumesTheSeatOfAClientEndedInMidDuelAndPlaysItToTheEnd) {
  EnterARankedDuel();
  std::optional<std::int64_t> match;
  int turn = 0;
  {
    Seated seated(game, 11, met_);
    seated.Play([&] { return seated.Player.Decisions() >= 8; });
    ASSERT_FALSE(seated.Seat.Over()) << "the duel was decided before the client was ended";
    match = seated.Followed.Match();
    turn = seated.Board.TurnNumber();
  }
  ASSERT_TRUE(match.has_value());
  // Ended without leaving the duel, and launched again on the same storage.
  game.Restart();
  game.WaitUntilShown("Login/username");
  game.WaitUntilHidden("WarmupLoading");
  SignIn("ashwalker");
  game.Click("Dashboard/nav-play");
  game.WaitUntilShown("Matchmaking/resume");
  const auto resume = game.Find("Matchmaking/resume");
  EXPECT_TRUE(resume->IsEnabled());
  // It stands beside or beneath FIND DUEL in the search's column, clear of the recent duels.
  EXPECT_FALSE(resume->WorldRect().Overlaps(game.Find("Matchmaking/recent-pane")->WorldRect()));
  EXPECT_FALSE(resume->WorldRect().Overlaps(game.Find("Matchmaking/find")->WorldRect()));
  game.Click("Matchmaking/resume");
  InTheDuel();
  EXPECT_TRUE(Says("far-name", "SparringBot"));
  {
    Seated seated(game, 12, met_);
    game.WaitUntil("the seat taken again", [&] { return seated.Followed.Match().has_value(); });
    EXPECT_EQ(seated.Followed.Match(), match) << "resumed into another match";
    seated.Seat.Pump();
    EXPECT_GE(seated.Board.TurnNumber(), turn) << "the duel did not go on from where it stood";
  }
  const std::string ended = PlayItOut(12, 0);
  Return();
  game.WaitUntilShown("Matchmaking/duel-0");
  const auto row = game.Find("Matchmaking/duel-0/history-row");
  EXPECT_EQ(row->HasClass("history-row--win"), ended == "win") << ended;
  EXPECT_EQ(row->HasClass("history-row--loss"), ended == "loss") << ended;
  EXPECT_FALSE(game.IsShown("Matchmaking/duel-1")) << "one duel was played";
  EXPECT_FALSE(game.IsShown("Matchmaking/resume")) << "the seat is no longer held";
}

// Two players on clients of the test's own duel by private code. A third, signed in on the program,
// finds their duel in the Live tab, presses it and watches it from seat One's side: the seats'
// names, their cards on the table, and the duel going on to the end the players saw.
TEST_F(MatchmakingJourneys, WatchesFromTheLiveTabADuelThatTwoOthersPlayByPrivateCode) {
  const std::string ada = SignUp("ada", std::string(kPassword));
  const std::string bram = SignUp("bram", std::string(kPassword));
  StoreLegalDeck(ada, "main");
  StoreLegalDeck(bram, "main");
  StoreLegalDeck(SignUp("carol", std::string(kPassword)), "main");
  ASSERT_EQ(Send("PUT", "/v1/me/avatar", R"({"avatar":"p2-avatar"})", ada).Status, 200);
  const std::string code = Send("POST", "/v1/matchmaking/private", QueueBody(), ada).Text("code");
  ASSERT_EQ(Send("POST", "/v1/matchmaking/private/redeem", RedeemBody(code), bram).Status, 204);

  const auto server =
      *session::ServerAddress::Parse("127.0.0.1:" + std::to_string(gameServer_->Port()));
  std::atomic<bool> go = false;
  std::atomic<bool> stop = false;
  HeadlessSeat seats[2];
  std::vector<std::thread> playing;
  // However the journey ends, the players leave.
  struct Joined {
    std::atomic<bool>& Go;
    std::atomic<bool>& Stop;
    std::vector<std::thread>& Threads;
    ~Joined() {
      Stop = true;
      Go = true;
      for (std::thread& thread : Threads) thread.join();
    }
  } joined{go, stop, playing};
  for (int at = 0; at < 2; ++at) {
    const sandbox::Answered ready =
        Send("GET", "/v1/matchmaking/state", std::nullopt, at == 0 ? ada : bram);
    const std::string ticket = ready.Text("ticket");
    ASSERT_FALSE(ticket.empty()) << ready.Body;
    playing.emplace_back([&, at, ticket] {
      try {
        seats[at].Play(server, ticket, 600 + at, go, stop);
      } catch (...) {
        seats[at].Failed = std::current_exception();
      }
      seats[at].Done = true;
    });
  }
  game.WaitUntil("both players seated", [&] {
    return (seats[0].Seated && seats[1].Seated) || seats[0].Done || seats[1].Done;
  });
  ASSERT_FALSE(seats[0].Done || seats[1].Done) << "a player left before the duel began";
  const std::string one = seats[0].Seat == wire::PlayerId::One ? "ada" : "bram";
  const std::string two = one == "ada" ? "bram" : "ada";

  Launch();
  SignIn("carol");
  game.Click("Dashboard/nav-play");
  game.WaitUntilShown("Matchmaking/tab-live");
  game.Click("Matchmaking/tab-live");
  game.WaitUntilShown("Matchmaking/live-0");
  EXPECT_TRUE(Says("Matchmaking/live-0/one/account", one));
  EXPECT_TRUE(Says("Matchmaking/live-0/two/account", two));
  EXPECT_FALSE(game.IsShown("Matchmaking/live-1")) << "one duel is being played";
  game.Click("Matchmaking/live-0");
  InTheDuel();

  scene::Scene& duel = scene::Scenes::Active();
  auto* watching = duel.Find<hosting::QuennathSpectatorBehaviour>();
  ASSERT_TRUE(watching && watching->Following()) << "the duel is not watched";
  EXPECT_TRUE(Says("near-name", one));
  EXPECT_TRUE(Says("far-name", two));
  auto& board = *duel.Find<presentation::DuelPresenter>();
  // Each seat wears its player's badge: both new accounts stand in Bronze, and ada wears the
  // avatar she chose.
  const wire::PlayerId adaSits = seats[0].Seat;
  const wire::PlayerId bramSits =
      adaSits == wire::PlayerId::One ? wire::PlayerId::Two : wire::PlayerId::One;
  EXPECT_EQ(board.BadgeOf(adaSits), wire::SeatBadge("Bronze", 2, "p2-avatar"));
  EXPECT_EQ(board.BadgeOf(bramSits), wire::SeatBadge("Bronze", 2, std::nullopt));
  EXPECT_TRUE(game.Find("near-avatar")->HasClass("rank-ring--bronze"));
  const auto cardsOnTheTable = [&] {
    int cards = 0;
    for (const auto& zone : board.Zones())
      if (zone) cards += static_cast<int>(zone->Cards().size());
    return cards;
  };
  game.WaitUntil("the watched duel's cards", [&] { return cardsOnTheTable() > 0; });

  go = true;
  game.WaitUntil(
      "the watched duel to be decided",
      [&] {
        return watching->Showing() && !watching->Showing()->Result.Is<wire::GameResult::Ongoing>();
      },
      Seconds(600));
  for (std::thread& thread : playing) thread.join();
  playing.clear();
  for (const HeadlessSeat& seat : seats) {
    if (seat.Failed) std::rethrow_exception(seat.Failed);
    ASSERT_TRUE(seat.End);
    EXPECT_EQ(wire::Print(*seat.End), wire::Print(watching->Showing()->Result))
        << "the watcher saw another end than the players";
  }
  EXPECT_EQ(watching->PlayerOneAccount(), one);
  EXPECT_EQ(watching->PlayerTwoAccount(), two);
  EXPECT_FALSE(game.IsShown("surface-concede")) << "a watched duel is not played";
}

// One player opens a private code on the screen; a second, on the sandbox's own client, redeems
// it; both are seated in the same unranked match, and the first enters its duel.
TEST_F(MatchmakingJourneys, APrivateCodeOpenedOnTheScreenSeatsBothPlayersInOneMatch) {
  StoreLegalDeck(SignUp("ashwalker", std::string(kPassword)), "main");
  const std::string bob = SignUp("bob", std::string(kPassword));
  StoreLegalDeck(bob, "main");
  Launch();
  SignIn("ashwalker");
  game.Click("Dashboard/nav-play");
  game.WaitUntilShown("Matchmaking/format-private");
  game.Click("Matchmaking/format-private");
  game.WaitUntilShown("Matchmaking/code-field");
  game.Click("Matchmaking/find");
  game.WaitUntilShown("Matchmaking/open-code");
  // The code as the player reads it out to a friend, after its caption.
  const std::string caption = "CODE · ";
  const auto shown = [&] { return game.Find<ui::TextElement>("Matchmaking/open-code")->Text(); };
  game.WaitUntil("the code", [&] { return shown().size() > caption.size(); });
  ASSERT_EQ(shown().rfind(caption, 0), 0u) << shown();
  const std::string code = shown().substr(caption.size());

  const sandbox::Answered redeemed =
      Send("POST", "/v1/matchmaking/private/redeem", RedeemBody(code), bob);
  ASSERT_EQ(redeemed.Status, 204) << redeemed.Body;
  // Bob takes his seat on the game server with the ticket that his state now holds.
  const sandbox::Answered ready = Send("GET", "/v1/matchmaking/state", std::nullopt, bob);
  const json::Document readyAnswer = ready.Json();
  const json::Value* ticket = readyAnswer.Root().Find("ticket");
  ASSERT_TRUE(ticket && ticket->String()) << ready.Body;
  const auto link = session::ServerLink::Connect(
      *session::ServerAddress::Parse("127.0.0.1:" + std::to_string(gameServer_->Port())));
  const wire::BotDeckDocument& starter = *rules::BotDecks().begin();
  const auto bobsSeat = session::SeatedDuelChannel::Redeem(
      link, std::string(*ticket->String()),
      {.MainDeck = std::vector<std::string>(starter.Main.begin(), starter.Main.end()),
       .NexusDeck = std::vector<std::string>(starter.Nexus.begin(), starter.Nexus.end())},
      rules::Fingerprint(), std::nullopt);
  EXPECT_EQ(bobsSeat->Seat(), wire::PlayerId::Two);

  InTheDuel();
  EXPECT_TRUE(Says("far-name", "bob"));

  const sandbox::Answered seat = Send("GET", "/v1/me/seat", std::nullopt, bob);
  ASSERT_EQ(seat.Status, 200) << seat.Body;
  const json::Document answer = seat.Json();
  const json::Value* matchId = answer.Root().Find("matchId");
  ASSERT_TRUE(matchId && matchId->Int64()) << seat.Body;
  const std::optional<sandbox::PlannedMatch> match = arena_.Planned(*matchId->Int64());
  ASSERT_TRUE(match);
  EXPECT_FALSE(match->Ranked);
  std::vector<std::string> seated{match->Seats[0].Account, match->Seats[1].Account};
  std::sort(seated.begin(), seated.end());
  EXPECT_EQ(seated, (std::vector<std::string>{"ashwalker", "bob"}));
  bobsSeat->Dispose();
}

}  // namespace
}  // namespace quennath
