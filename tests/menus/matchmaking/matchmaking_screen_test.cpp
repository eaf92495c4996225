/*
 * Tests the matchmaking screen as a whole: what its constructor refuses, where it puts its parts,
 * how chips and the ping signal are styled, and what leaving or closing does to a queue or an
 * opening replay. The tests run on ScreenTest, whose Make builds the screen over the member tree,
 * so a test that wants a broken layout changes or replaces that tree first. Web requests go to a
 * server the test plays, and the closing tests put time under a driven clock.
 */
#include "menus/matchmaking/matchmaking_screen.h"

#include <functional>
#include <string>
#include <thread>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/clock.h"
#include "core/errors.h"
#include "hosting/duel_handoff.h"
#include "menus/matchmaking/duel_art.h"
#include "menus/matchmaking/history_replays.h"
#include "menus/matchmaking/rank_light.h"
#include "platform/ui/button.h"
#include "platform/ui/text_element.h"
#include "screen_fixture.h"

namespace quennath::menus {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

using MatchmakingScreenMade = ScreenTest;

TEST_F(MatchmakingScreenMade, NamesTheFirstArgumentThatIsMissing) {
  // Each row leaves out one argument, after all those before it were given.
  const MatchmakingScreen::Template row = rowTemplate;
  // The call is kept as a function so that it throws inside the try below rather than while the
  // table is being built.
  struct Case {
    const char* name;
    std::function<void()> make;
  };
  const auto fingerprint = [] { return std::string("f"); };
  const auto cards = [] { return Cards(); };
  const auto manager = [] {};
  const auto edit = [](std::string) { return true; };
  const auto back = [] { return true; };
  const Case cases[] = {
      {"root",
       [&] {
         // Eleven of the twelve arguments are missing here and the error must still name root, so
         // root has to be checked ahead of the others.
         MatchmakingScreen(nullptr, nullptr, nullptr, nullptr, nullptr, {}, {}, {}, {}, {}, {},
                           back);
       }},
      {"placeholders",
       [&] {
         MatchmakingScreen(tree.get(), nullptr, &session, &decks, &settingsStore, fingerprint,
                           cards, row, row, manager, edit, back);
       }},
      {"session",
       [&] {
         MatchmakingScreen(tree.get(), &placeholders, nullptr, &decks, &settingsStore, fingerprint,
                           cards, row, row, manager, edit, back);
       }},
      {"decks",
       [&] {
         MatchmakingScreen(tree.get(), &placeholders, &session, nullptr, &settingsStore,
                           fingerprint, cards, row, row, manager, edit, back);
       }},
      {"settings",
       [&] {
         MatchmakingScreen(tree.get(), &placeholders, &session, &decks, nullptr, fingerprint, cards,
                           row, row, manager, edit, back);
       }},
      {"fingerprint",
       [&] {
         MatchmakingScreen(tree.get(), &placeholders, &session, &decks, &settingsStore, {}, cards,
                           row, row, manager, edit, back);
       }},
      {"catalogue",
       [&] {
         MatchmakingScreen(tree.get(), &placeholders, &session, &decks, &settingsStore, fingerprint,
                           {}, row, row, manager, edit, back);
       }},
      {"historyRow",
       [&] {
         MatchmakingScreen(tree.get(), &placeholders, &session, &decks, &settingsStore, fingerprint,
                           cards, nullptr, row, manager, edit, back);
       }},
      {"liveRow",
       [&] {
         MatchmakingScreen(tree.get(), &placeholders, &session, &decks, &settingsStore, fingerprint,
                           cards, row, nullptr, manager, edit, back);
       }},
      {"deckManager",
       [&] {
         MatchmakingScreen(tree.get(), &placeholders, &session, &decks, &settingsStore, fingerprint,
                           cards, row, row, {}, edit, back);
       }},
      {"editDeck",
       [&] {
         MatchmakingScreen(tree.get(), &placeholders, &session, &decks, &settingsStore, fingerprint,
                           cards, row, row, manager, {}, back);
       }},
      {"back",
       [&] {
         MatchmakingScreen(tree.get(), &placeholders, &session, &decks, &settingsStore, fingerprint,
                           cards, row, row, manager, edit, {});
       }},
  };
  for (const Case& c : cases) {
    try {
      c.make();
      // Not fatal, so the loop goes on and one run reports each argument that was wrongly
      // accepted.
      ADD_FAILURE() << c.name << " was not missed";
    } catch (const ArgumentError& error) {
      EXPECT_EQ(error.Parameter(), c.name);
    }
  }
}

TEST_F(MatchmakingScreenMade, AMissingElementNamesItsKindAndName) {
  struct Case {
    const char* removed;
    const char* message;
  };
  // Begins with the quote that closes the name in each row, so the two join to "has no Label named
  // 'timer'; the handoff's name= is the contract" and so on.
  const char* contract =
      "'; the handoff's name= is the contract between the layout and this screen";
  const Case cases[] = {
      {"queue-decks", "the Match Making tree has no Element named 'queue-decks"},
      {"timer", "the Match Making tree has no Label named 'timer"},
      {"copy-code", "the Match Making tree has no Button named 'copy-code"},
      {"code-field", "the Match Making tree has no TextField named 'code-field"},
      {"bar-parts", "the Match Making tree has no Element named 'bar-parts"},
  };
  for (const Case& c : cases) {
    // The row before took an element out, and making a screen rearranges its tree, so each row
    // starts from a new copy of the layout. Make reads the member tree, which is why that is
    // reassigned.
    tree->RemoveFromParent();
    tree = ui::Instantiate(MatchmakingScreen::Document);
    panel.Root().Add(tree);
    if (std::string_view(c.removed) == "bar-parts") {
      // Its parts must still be found, so they stay behind in the tree.
      ui::Element& parts = Named("bar-parts");
      // The children are copied to a vector of Refs first, because adding one to the tree takes it
      // out of parts and would change the list being walked.
      for (const auto& child :
           std::vector<ui::Ref<>>(parts.Children().begin(), parts.Children().end()))
        tree->Add(child);
    }
    Named(c.removed).RemoveFromParent();
    try {
      Make();
      ADD_FAILURE() << c.removed << " was not missed";
    } catch (const InvalidOperationError& error) {
      EXPECT_EQ(error.what(), std::string(c.message) + contract);
    }
  }
}

TEST_F(MatchmakingScreenMade, AnElementOfTheNameButAnotherKindIsNotPassedOver) {
  // The first element of the name is the one the screen asks for: one of another kind ahead of
  // the layout's own is the same error as a missing one.
  const char* contract =
      "'; the handoff's name= is the contract between the layout and this screen";
  // The impostor is a plain element, so only names the screen asks for as a narrower kind can
  // stand here; a lookup of queue-decks as an Element would accept it.
  const std::pair<const char*, const char*> cases[] = {
      {"timer", "the Match Making tree has no Label named 'timer"},
      {"copy-code", "the Match Making tree has no Button named 'copy-code"},
      {"code-field", "the Match Making tree has no TextField named 'code-field"},
  };
  for (const auto& [name, message] : cases) {
    tree->RemoveFromParent();
    tree = ui::Instantiate(MatchmakingScreen::Document);
    panel.Root().Add(tree);
    ui::Ref<> impostor = ui::Make();
    impostor->SetName(name);
    // At index 0 it comes before the layout's own element, which stays in the tree. A lookup that
    // skipped the wrong kind would go on to find that one, and Make would succeed.
    tree->Insert(0, impostor);
    try {
      Make();
      ADD_FAILURE() << name << " of another kind was passed over";
    } catch (const InvalidOperationError& error) {
      EXPECT_EQ(error.what(), std::string(message) + contract);
    }
  }
}

TEST_F(MatchmakingScreenMade, ATreeWithoutItsPanelHeaderSaysSo) {
  Named("recent-header").RemoveFromParent();
  try {
    Make();
    ADD_FAILURE();
  } catch (const InvalidOperationError& error) {
    EXPECT_STREQ(error.what(),
                 "screens/Matchmaking.xml is missing the PanelHeader this screen fills");
  }
}

TEST_F(MatchmakingScreenMade, PutsItsPartsInPlace) {
  const auto screen = Make();
  const MatchmakingElements& e = screen->Elements();
  EXPECT_EQ(screen->Chrome().Title().Text(), "MATCHMAKING");
  EXPECT_FALSE(e.Subject->IsShown());
  EXPECT_FALSE(e.Divider->IsShown());
  EXPECT_FALSE(e.ReplayLoading->IsShown());
  EXPECT_EQ(e.DuelDeck->Children()[0], e.Art);
  EXPECT_EQ(e.RankPanel->IndexOf(*e.Light), 3U);
  EXPECT_EQ(e.CountRow->Children()[0], e.TabRow);
  EXPECT_EQ(e.Resume->Parent()->Name(), "actions");
  EXPECT_EQ(e.Resume->Parent()->Children().back(), e.Resume);
  // The layout must have bar-parts when the screen is made, as the test of missing elements shows,
  // yet it is gone from the finished tree.
  EXPECT_FALSE(tree->Find("bar-parts"));
  EXPECT_FALSE(e.CountHeader->Find("title")->IsShown());
  EXPECT_EQ(e.RecentCount->Text(), "");
  // ElementsAre checks order and length too, so a further placeholder on this screen fails here
  // until it is listed.
  EXPECT_THAT(placeholders.NamesOn(MenuScreen::Matchmaking),
              ElementsAre("regions", "format-standard", "format-draft"));
  for (auto chip : {"format-ranked", "format-private", "format-vs-ai"})
    EXPECT_TRUE(tree->Find(chip)->HasClass("pressable")) << chip;
  EXPECT_EQ(e.Segments.size(), 8U);
  EXPECT_TRUE(tree->Find("format-ranked")->HasClass("mm-seg--on"));

  screen->DeckManagerLink().Clicked().emit();
  EXPECT_EQ(deckManagerShown, 1);
}

// The ranked element is both a chip and a segment, so two hover classes, each with its own rule,
// are set on the same element.
TEST_F(MatchmakingScreenMade, AChipHoversForEveryPointerAndASegmentOnlyForOnesThatHover) {
  const auto screen = Make();
  ui::Element& ranked = *tree->Find("format-ranked");
  ui::PointerEnterEvent touch;
  touch.Type = host::PointerType::Touch;
  ui::Send(ranked, touch);
  EXPECT_TRUE(ranked.HasClass("chip--hover"));
  EXPECT_FALSE(ranked.HasClass("mm-seg--hover"));
  ui::Send(ranked, ui::PointerLeaveEvent{});
  ui::Send(ranked, ui::PointerEnterEvent{});
  EXPECT_TRUE(ranked.HasClass("mm-seg--hover"));
  ui::Send(ranked, ui::PointerLeaveEvent{});
  EXPECT_FALSE(ranked.HasClass("chip--hover"));
  EXPECT_FALSE(ranked.HasClass("mm-seg--hover"));

  // The regions are a placeholder, and this segment does not take the hover class even from the
  // kind of pointer that gave it to ranked.
  ui::Element& region = *tree->Find("regions")->FindByClass("mm-seg");
  ui::Send(region, ui::PointerEnterEvent{});
  EXPECT_FALSE(region.HasClass("mm-seg--hover"));
}

TEST_F(MatchmakingScreenMade, TheDuelArtsCaptionLineIsTheCaptionsTopInTheArt) {
  const auto screen = Make();
  const MatchmakingElements& e = screen->Elements();
  panel.Update();
  // The toolkit lays an absolutely placed child out from its parent's border box, so the art
  // covers the card's border too, and the caption's top within the card is its top in the art.
  ASSERT_GT(e.DuelDeck->Resolved().BorderTopWidth, 0);
  // Art laid out inside the border would be shorter than the card by the top and bottom border
  // widths. Without a border the two cases would look the same, hence the assertion on its width.
  EXPECT_EQ(e.Art->Layout().Height, e.DuelDeck->Layout().Height);
  EXPECT_FLOAT_EQ(e.Art->CaptionTop(), e.DuelCaption->WorldRect().Y - e.Art->WorldRect().Y);
}

TEST_F(MatchmakingScreenMade, ThePingSignalHasThreeBarsLitByItsClass) {
  const auto screen = Make();
  const ui::Element& signal = *screen->Elements().Signal;
  ASSERT_EQ(signal.Children().size(), 3U);
  const auto colours = [&] {
    panel.Update();
    std::vector<Color> shown;
    for (const ui::Ref<>& bar : signal.Children()) shown.push_back(bar->Resolved().BackgroundColor);
    return shown;
  };
  const Color unlit = colours()[0];
  EXPECT_THAT(colours(), ElementsAre(unlit, unlit, unlit));

  screen->Ping().ShowPing(PingTime(40));
  // Each level takes its reference colour from the first bar, which is lit at all three, so the
  // test fixes the pattern and not the palette: 40 lights three bars, 120 two and 400 one.
  const Color good = colours()[0];
  EXPECT_THAT(colours(), ElementsAre(good, good, good));
  screen->Ping().ShowPing(PingTime(120));
  const Color fair = colours()[0];
  EXPECT_THAT(colours(), ElementsAre(fair, fair, unlit));
  screen->Ping().ShowPing(PingTime(400));
  const Color poor = colours()[0];
  EXPECT_THAT(colours(), ElementsAre(poor, unlit, unlit));
  // The patterns alone are not enough: if good equalled unlit, the three-bar check would pass with
  // nothing lit.
  EXPECT_NE(good, unlit);
  EXPECT_NE(fair, unlit);
  EXPECT_NE(poor, unlit);
  EXPECT_NE(good, fair);
  EXPECT_NE(fair, poor);
  EXPECT_NE(good, poor);
}

using MatchmakingLifecycle = ScreenTest;

TEST_F(MatchmakingLifecycle, LeavingWhileIdleAsksNothing) {
  SignIn();
  const auto screen = Make();
  const Task<> left = screen->LeaveAsync();
  EXPECT_TRUE(left.IsDone());
  EXPECT_FALSE(left.IsFailed());
  screen->Left();
  // Runs whatever Left may have posted to the main queue, so that a request made late would still
  // be counted.
  MainQueue::Drain();
  EXPECT_EQ(web->Count(), 0U);
}

TEST_F(MatchmakingLifecycle, ClosingGivesALeaveThatNeverAnswersTwoSeconds) {
  SignIn();
  const auto screen = Make();
  // This one answer is for entering the queue. None is set up for the leave, so that request stays
  // open.
  web->Answer(204);
  Await(screen->Flow().EnterRankedAsync("main"));
  ASSERT_EQ(screen->Flow().Route(), QueueRoute::Ranked);

  // From here the time moves only when Advance is called, so the elapsed seconds can be compared
  // exactly.
  DrivenClock clock;
  const Seconds before = Clock::Now();
  // The leave is sent from the web client's own thread: the two seconds pass once it has gone.
  std::thread time([&clock, this] {
    // Closed blocks the test's own thread, so a second one has to move the time. The count of 2 is
    // the enter request plus the leave.
    web->AwaitCount(2);
    // Advancing before the waiter is there would spend the two seconds on nobody, and Closed would
    // then wait on a clock that no longer moves.
    clock.AwaitWaiter(Seconds{2});
    clock.Advance(Seconds{2});
  });
  screen->Closed();
  // Joined before the checks, as the thread uses clock by reference and a std::thread destroyed
  // while still joinable ends the program.
  time.join();
  EXPECT_EQ(Clock::Now() - before, Seconds{2});
  ASSERT_EQ(web->Count(), 2U);
  EXPECT_EQ(web->Seen()[1].Method, "DELETE");
  EXPECT_EQ(screen->Flow().Route(), QueueRoute::None);
}

// Nothing advances the clock here, so a wait on it would hang the test instead of passing slowly.
TEST_F(MatchmakingLifecycle, ClosingWithNothingOpenDoesNotWait) {
  SignIn();
  const auto screen = Make();
  DrivenClock clock;
  const Seconds before = Clock::Now();
  screen->Closed();
  EXPECT_EQ(Clock::Now(), before);
  EXPECT_EQ(web->Count(), 0U);
}

/// What the screen's step asked of the crossing into the duel scene.
class NotedCrossing final : public presentation::ISceneCrossing {
 public:
  void Preload(std::string_view scene) override {
    Asked.push_back("preload " + std::string(scene));
  }
  void Abandon() override { Asked.push_back("abandon"); }
  void Enter(std::string_view scene, std::optional<presentation::CrossingSide>,
             std::optional<presentation::CrossingSide>) override {
    Asked.push_back("enter " + std::string(scene));
  }
  void Return(std::string_view scene) override { Asked.push_back("return " + std::string(scene)); }

  std::vector<std::string> Asked;
};

TEST_F(MatchmakingLifecycle, AWatchedDuelsServerIsReadAsTheSearchReadsIt) {
  SignIn();
  const auto screen = Make();
  NotedCrossing crossing;
  screen->ToTheDuel().SetCrossing(crossing);
  screen->Live().WatchAt("nowhere", 3);
  EXPECT_EQ(screen->Elements().Message->Text(),
            "'nowhere' is not a game server address. It is a host and a port, as host:port.");
  EXPECT_FALSE(screen->Search().Dialled());
  EXPECT_TRUE(crossing.Asked.empty());

  // The address watched is the one a later unreachable game server is named by.
  screen->Live().WatchAt("127.0.0.1:9001", 3);
  EXPECT_EQ(screen->Search().Dialled(), "127.0.0.1:9001");
  EXPECT_THAT(crossing.Asked, ElementsAre("enter Staged"));
  // The crossing carries only a scene name, so the watch itself must be waiting in DuelHandoff for
  // the scene to take.
  EXPECT_TRUE(hosting::DuelHandoff::TakeWatch());
}

TEST_F(MatchmakingLifecycle, TakingTheScreenDownAbandonsTheReplayItWasOpening) {
  SignIn();
  // The fixture's default row is a bare element, so the real history row is loaded instead. This
  // comes before Make, which passes rowTemplate to the screen.
  rowTemplate = ui::LayoutDocument::Load(MatchmakingScreen::HistoryRowDocument);
  const auto screen = Make();
  NotedCrossing crossing;
  screen->ToTheDuel().SetCrossing(crossing);
  const auto seat = [](web::DuelSeat seat, std::string account) {
    return web::DuelSeatView{.Seat = seat, .Account = std::move(account)};
  };
  screen->Record().ShowHistory(wire::List<web::DuelView>{
      web::DuelView{.Duel = "d1",
                    .Seats = wire::List<web::DuelSeatView>{seat(web::DuelSeat::One, "ada"),
                                                           seat(web::DuelSeat::Two, "bo")},
                    .Outcome = web::DuelOutcome::WonByOne,
                    .EndedAt = *web::OffsetTime::Parse("2026-03-01T11:50:00Z"),
                    .Replayable = true}});
  HistoryReplays& replays = screen->Replays();
  replays.SetCardSet([] { return std::string("baseset"); });
  replays.SetReplayProgress([] { return session::ReplayProgress{}; });
  // The background work is captured but never run. The opening promise answers in its place, so
  // the test decides when the replay has finished opening.
  HistoryReplays::Work held;
  Promise<session::ReplayOpening> opening;
  screen->SetInBackground([&](HistoryReplays::Work work) {
    held = std::move(work);
    return opening.GetTask();
  });
  web->Answer(200, R"({"duel":"d1","serverId":"eu-1","seats":[)"
                   R"({"seat":"One","account":"ada","connected":true},)"
                   R"({"seat":"Two","account":"bo","connected":true}],)"
                   R"("ending":"Decided","outcome":"WonByOne","rated":false,)"
                   R"("endedAt":"2026-03-01T11:50:00Z","yours":true,"record":"Kept",)"
                   R"("replayable":true,"replay":{"r":1}})");
  const Task<> watching = replays.WatchReplayAsync(0);
  // The work is handed over some time after the call returns. Closing before then would not catch
  // the replay in the middle of its opening.
  ASSERT_TRUE(Until([&] { return static_cast<bool>(held); }));
  ASSERT_TRUE(screen->LoadingReplay());
  EXPECT_THAT(crossing.Asked, ElementsAre("preload Staged"));

  screen->Closed();
  EXPECT_FALSE(screen->LoadingReplay());
  EXPECT_THAT(crossing.Asked, ElementsAre("preload Staged", "abandon"));
  // The opening that ends afterwards enters nothing and abandons nothing more.
  opening.SetResult(session::ReplayOpening::Failed{"late"});
  // Lets the watch run to its end, so that a crossing asked for late would already be in the list
  // checked next.
  Await(watching);
  EXPECT_THAT(crossing.Asked, ElementsAre("preload Staged", "abandon"));
}

}  // namespace
}  // namespace quennath::menus
