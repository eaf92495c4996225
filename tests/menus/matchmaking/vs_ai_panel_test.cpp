/*
 * Exercises the panel for duels against the computer inside a whole matchmaking screen: stepping
 * through tiers and decks, what the screen hides around it, and the start. A start draws its seeds
 * and picks the computer's deck, and the screen's own StartVsAi leaves the duel in DuelHandoff and
 * enters the duel scene through the crossing. DuelHandoff and DuelStakes are static state that
 * outlasts a test, so the fixture empties the handoff when it ends. Tests that store account decks
 * sign in and store them before Build.
 */
#include "menus/matchmaking/vs_ai_panel.h"

#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "decks/starter_decks.h"
#include "hosting/duel_handoff.h"
#include "platform/ui/button.h"
#include "platform/ui/text_element.h"
#include "presentation/services/duel_stakes.h"
#include "presentation/services/scene_crossing.h"
#include "rules/cards/card_set.h"
#include "screen_fixture.h"
#include "session/native/shared_library.h"
#include "support/log_capture.h"
#include "wire/protocol_json.h"

namespace quennath::menus {
namespace {

using session::BotDeck;
using session::BotTier;
using testing::ElementsAre;

// These ids have to match the ones StarterDecks reads, since Copy looks its starter up by them.
constexpr std::string_view Mercenaries = "starter-mercenaries";
constexpr std::string_view Phoenix = "starter-rise-of-the-phoenix";

/// The crossing the duel step goes through, as a list of what it was asked.
class NotedCrossing final : public presentation::ISceneCrossing {
 public:
  void Preload(std::string_view scene) override {
    Asked.push_back("preload " + std::string(scene));
  }
  void Abandon() override { Asked.push_back("abandon"); }
  void Enter(std::string_view scene, std::optional<presentation::CrossingSide> left,
             std::optional<presentation::CrossingSide> right) override {
    // Sides are noted by their presence alone, so a plain "enter Staged" proves that neither was
    // given.
    Asked.push_back("enter " + std::string(scene) + (left || right ? " with sides" : ""));
  }
  void Return(std::string_view scene) override { Asked.push_back("return " + std::string(scene)); }

  // One list for every kind of call, so a test that matches it whole also proves that nothing else
  // was asked, such as a preload or an abandon.
  std::vector<std::string> Asked;
};

// The card lists hold one made-up card each, as the tests compare only ids, names and archetypes.
BotDeck Bot(std::string id, std::string name, std::string archetype) {
  return {.Id = std::move(id),
          .Name = std::move(name),
          .Archetype = std::move(archetype),
          .Main = {"m"},
          .Nexus = {"n"}};
}

/// The screen over the stand-in card set, so that the starter decks read, with three computer
/// decks and a crossing that only notes what it was asked.
class VsAi : public ScreenTest {
 protected:
  // Takes away a duel that a test started and left, so the next test finds the handoff empty.
  ~VsAi() override { (void)hosting::DuelHandoff::TakeVsAi(); }

  // Kept apart from the constructor so that a test can sign in, store decks or change the
  // computer's decks before the screen first reads them. Nothing that goes through ai() or screen
  // works before this call.
  void Build() {
    screen = std::make_unique<MatchmakingScreen>(
        tree.get(), &placeholders, &session, &decks, &settingsStore,
        [] { return std::string("fingerprint"); }, [] { return rules::Catalogue(); }, rowTemplate,
        rowTemplate, [] {}, [](std::string) { return true; }, [] { return true; });
    panel.Update();
    screen->ToTheDuel().SetCrossing(crossing);
    // Gives a copy of the list as it stands at the time of the call, and counts the calls so that
    // tests can see how often the panel asks.
    ai().SetBotDecks([this] {
      ++listings;
      return bots;
    });
  }

  // Hand leaves the session and TakeBack picks it up, as on a return to the menus; the deck store
  // is then opened for the same account. The display name and avatar are there to be found again
  // in the duel handed over.
  void SignInWithAnAvatar() {
    MenuSession::Hand(
        {.Web = LongSession("token-of-ada"),
         .Player = web::PlayerView{.Username = "ada", .DisplayName = "Ada", .Avatar = "owl"},
         .Inventory = std::nullopt});
    ASSERT_TRUE(session.TakeBack(true));
    decks.Open("ada", nullptr);
  }

  /// A starter deck under another id and name, legal as the starter is.
  decks::DeckDocument Copy(std::string_view starter, std::string id, std::string name) {
    for (const decks::DeckDocument& deck :
         decks::StarterDecks::Read(decks::DeckGuidance(rules::Catalogue())))
      if (deck.Id() == starter) return deck.CopyAs(std::move(id), std::move(name));
    // A function that returns a value cannot use FAIL, so the failure is recorded and an empty
    // deck is returned to let the test run on.
    ADD_FAILURE() << "no starter deck " << starter;
    return decks::DeckDocument("", "");
  }

  std::vector<std::string> ListedIds() {
    std::vector<std::string> ids;
    for (const decks::DeckDocument& deck : ai().VsAiDecks()) ids.push_back(deck.Id());
    return ids;
  }

  // Reads the label inside the named row. The finds are not checked, so the row must be in the
  // layout.
  std::string Value(std::string_view row) {
    return tree->Find(row)->Find<ui::Label>("choice")->Text();
  }
  std::string Detail(std::string_view row) {
    return tree->Find(row)->Find<ui::Label>("choice-detail")->Text();
  }
  void Press(std::string_view row, std::string_view step) {
    tree->Find(row)->Find<ui::Button>(step)->Clicked().emit();
  }

  VsAiPanel& ai() { return screen->VsAi(); }

  NotedCrossing crossing;
  std::vector<BotDeck> bots{Bot("b-iron", "Ironclad", "Aggro"), Bot("b-moss", "Mossback", "Ramp"),
                            Bot("b-veil", "Veilwright", "Control")};
  int listings = 0;
  // Declared last and so destroyed first, while the crossing and the deck list it refers to still
  // exist.
  std::unique_ptr<MatchmakingScreen> screen;
};

TEST_F(VsAi, TheTierStepsRoundBothWays) {
  Build();
  screen->ChooseFormat(MatchFormat::VsAi);
  EXPECT_EQ(Value("vsai-tier"), "EASY");
  Press("vsai-tier", "step-back");
  EXPECT_EQ(ai().VsAiTier(), BotTier::Hard);
  EXPECT_EQ(Value("vsai-tier"), "HARD");
  Press("vsai-tier", "step-on");
  EXPECT_EQ(ai().VsAiTier(), BotTier::Easy);
  ai().ChooseVsAiTier(BotTier::Medium);
  EXPECT_EQ(Value("vsai-tier"), "MEDIUM");
  // The index wraps into 0 to count - 1 from either side: 7 in 3 is 1, and -4 in 3 is 2. A plain
  // remainder would give -1 for -4, which is why Around is needed for stepping back.
  for (const auto& [index, count, around] :
       {std::tuple{-1, 3, 2}, std::tuple{3, 3, 0}, std::tuple{7, 3, 1}, std::tuple{-4, 3, 2},
        std::tuple{0, 1, 0}})
    EXPECT_EQ(VsAiPanel::Around(index, count), around) << index << " in " << count;
}

TEST_F(VsAi, TheComputersDeckStepsFromRandomThroughTheListAndBack) {
  // Two decks and RANDOM make a round of three, so the third press is back at the start, with no
  // archetype beside it.
  bots.resize(2);
  Build();
  screen->ChooseFormat(MatchFormat::VsAi);
  EXPECT_EQ(Value("vsai-bot"), "RANDOM");
  std::vector<std::string> seen;
  for (int press = 0; press < 3; ++press) {
    Press("vsai-bot", "step-on");
    seen.push_back(Value("vsai-bot") + "/" + Detail("vsai-bot"));
  }
  EXPECT_THAT(seen, ElementsAre("Ironclad/Aggro", "Mossback/Ramp", "RANDOM/"));
  Press("vsai-bot", "step-back");
  EXPECT_EQ(ai().VsAiBot()->Id, "b-moss");
  // The list was fetched once for all four presses; the panel keeps it.
  EXPECT_EQ(listings, 1);

  // An unknown id is refused and the earlier choice stays, whereas nullopt is a valid choice and
  // means a random deck.
  EXPECT_FALSE(ai().ChooseVsAiBot("b-none"));
  EXPECT_EQ(ai().VsAiBot()->Id, "b-moss");
  EXPECT_TRUE(ai().ChooseVsAiBot("b-iron"));
  EXPECT_EQ(Value("vsai-bot"), "Ironclad");
  EXPECT_TRUE(ai().ChooseVsAiBot(std::nullopt));
  EXPECT_FALSE(ai().VsAiBot());
}

TEST_F(VsAi, SignedOutOnlyTheStartersAndTheComputersChipShow) {
  Build();
  screen->Pick(MatchFormat::VsAi);
  EXPECT_THAT(ListedIds(), ElementsAre(Mercenaries, Phoenix));
  EXPECT_EQ(Value("vsai-deck"), "SD: Mercenaries");
  // The person's own deck has no random entry: with two starters, the second press is already back
  // at the first.
  Press("vsai-deck", "step-on");
  EXPECT_EQ(Value("vsai-deck"), "SD: Rise of the Phoenix");
  Press("vsai-deck", "step-on");
  EXPECT_EQ(Value("vsai-deck"), "SD: Mercenaries");
  Press("vsai-deck", "step-back");
  EXPECT_EQ(ai().VsAiDeck()->Id(), Phoenix);

  for (std::string_view part : {"deck-pane", "rank-panel", "recent-pane", "format-standard",
                                "format-ranked", "format-private", "format-draft"})
    EXPECT_FALSE(tree->Find(part)->IsDisplayed()) << part;
  // The same chip is checked again after signing in, so the screen changes the display of its
  // elements and does not build new ones.
  ui::Element& chip = *tree->Find("format-vs-ai");
  EXPECT_TRUE(chip.IsDisplayed());
  EXPECT_FALSE(chip.Find("divider")->IsDisplayed());
  EXPECT_TRUE(ai().VsAiPanelElement().IsDisplayed());
  ui::Element& centre = *screen->Elements().Centre;
  EXPECT_TRUE(centre.HasClass("mm--vsai"));
  EXPECT_TRUE(centre.HasClass("mm--signed-out"));
  EXPECT_EQ(screen->Elements().Status->Text(), "READY");
  EXPECT_FALSE(screen->Elements().NoDeck->IsDisplayed());
  EXPECT_EQ(screen->Elements().DuelName->Text(), "SD: Rise of the Phoenix");

  // Signed in, each part takes the display its style sheet gives again.
  SignInWithAnAvatar();
  // Choosing a format after the sign-in is what makes the screen show its parts for the account.
  screen->ChooseFormat(MatchFormat::Ranked);
  for (std::string_view part : {"deck-pane", "rank-panel", "recent-pane", "format-ranked"})
    EXPECT_TRUE(tree->Find(part)->IsDisplayed()) << part;
  EXPECT_TRUE(chip.Find("divider")->IsDisplayed());
  EXPECT_FALSE(ai().VsAiPanelElement().IsDisplayed());
  EXPECT_FALSE(centre.HasClass("mm--vsai"));
  EXPECT_FALSE(centre.HasClass("mm--signed-out"));
}

TEST_F(VsAi, AnAccountDeckWithAStartersIdIsListedOnceInTheAccountsPlace) {
  SignInWithAnAvatar();
  Store(Copy(Mercenaries, std::string(Mercenaries), "Sellswords"));
  Store(Copy(Phoenix, "d-ash", "Ashen Wing"));
  // By its name this deck would come first, so its absence from the list shows that illegal decks
  // are left out.
  Store(Illegal("d-bad", "Aardvark"));
  Build();
  std::vector<std::string> names;
  for (const decks::DeckDocument& deck : ai().VsAiDecks()) names.push_back(deck.Name);
  // The account's decks come first and by name, not in the order they were stored, and the
  // starters follow. The Mercenaries starter is missing there because an account deck already has
  // its id.
  EXPECT_THAT(names, ElementsAre("Ashen Wing", "Sellswords", "SD: Rise of the Phoenix"));
  EXPECT_THAT(ListedIds(), ElementsAre("d-ash", Mercenaries, Phoenix));
}

TEST_F(VsAi, TheMatchmakingDeckIsThePanelsUntilItsOwnIsChosen) {
  SignInWithAnAvatar();
  Store(Copy(Mercenaries, "d-alpha", "Alpha"));
  Store(Copy(Phoenix, "d-beta", "Beta"));
  Build();
  // Only the matchmaking list has a choice so far, and the panel follows it.
  ASSERT_TRUE(screen->Decks().Choose("d-beta"));
  screen->ChooseFormat(MatchFormat::VsAi);
  EXPECT_EQ(Value("vsai-deck"), "Beta");
  EXPECT_EQ(screen->Elements().DuelName->Text(), "Beta");

  EXPECT_FALSE(ai().ChooseVsAiDeck("d-none"));
  EXPECT_FALSE(ai().ChooseVsAiDeck(""));
  EXPECT_TRUE(ai().ChooseVsAiDeck(Phoenix));
  // Once the panel has a deck of its own, a change in the matchmaking list no longer moves it.
  ASSERT_TRUE(screen->Decks().Choose("d-alpha"));
  screen->Refresh();
  EXPECT_EQ(ai().VsAiDeck()->Id(), Phoenix);
  EXPECT_EQ(Value("vsai-deck"), "SD: Rise of the Phoenix");

  // The panel's own deck gone, the matchmaking deck stands in again.
  ASSERT_TRUE(ai().ChooseVsAiDeck("d-beta"));
  // Falls back to d-alpha, the deck chosen in the matchmaking list by then, and not to the Phoenix
  // starter the panel had before.
  decks.Delete("d-beta");
  screen->Refresh();
  EXPECT_EQ(ai().VsAiDeck()->Id(), "d-alpha");
}

TEST_F(VsAi, AStartEntersTheDuelSceneWithTheDuelItHandedOver) {
  SignInWithAnAvatar();
  Store(Copy(Phoenix, "d-ash", "Ashen Wing"));
  Build();
  screen->ChooseFormat(MatchFormat::VsAi);
  ai().ChooseVsAiTier(BotTier::Hard);
  ASSERT_TRUE(ai().ChooseVsAiBot("b-moss"));
  // Counts up from 40 so that the order of the draws can be read off: the duel's seed comes first,
  // the computer's second.
  ai().SetSeeds([next = std::int64_t{40}]() mutable { return next++; });
  // Stakes from an earlier rated duel are held on purpose, so the checks below show that the start
  // clears them.
  presentation::DuelStakes::Hold(presentation::Duelist(1500, 30, {}), std::nullopt, true);

  const std::optional<hosting::HeldVsAi> started = screen->StartVsAi();
  ASSERT_TRUE(started);
  EXPECT_THAT(crossing.Asked, ElementsAre("enter Staged"));
  EXPECT_EQ(screen->ToTheDuel().SceneLoaded(), "Staged");
  EXPECT_FALSE(presentation::DuelStakes::In(wire::PlayerId::One));
  EXPECT_FALSE(presentation::DuelStakes::Rated());

  // Read from the handoff rather than from the returned value, because that is where the duel
  // scene finds it.
  const std::optional<hosting::HeldVsAi> held = hosting::DuelHandoff::TakeVsAi();
  ASSERT_TRUE(held);
  EXPECT_EQ(held->Tier(), BotTier::Hard);
  EXPECT_EQ(held->Bot().Id, "b-moss");
  EXPECT_EQ(held->Seed(), 40);
  EXPECT_EQ(held->BotSeed(), 41);
  EXPECT_EQ(held->PersonDeck(), "Ashen Wing");
  EXPECT_EQ(held->Name(), "Ada");
  EXPECT_EQ(held->Avatar(), "owl");
  EXPECT_EQ(held->Opponent(), "HARD AI");
  // The handed decks are compared with the stored document by their sizes and by the first main
  // card.
  const decks::DeckDocument ash = *decks.Get("d-ash");
  EXPECT_EQ(held->Person().MainDeck.size(), ash.MainDeck().Count());
  EXPECT_EQ(held->Person().MainDeck[0], ash.MainDeck()[0]);
  EXPECT_EQ(held->Person().NexusDeck.size(), ash.NexusDeck().Count());
  EXPECT_FALSE(held->Person().MainFinishes);
  EXPECT_FALSE(held->Person().NexusFinishes);
}

TEST_F(VsAi, ARandomOpponentTakesTheThirdSeedModuloTheDecks) {
  Build();
  screen->ChooseFormat(MatchFormat::VsAi);
  // The third seed picks the deck: 7 modulo 3 is 1, which is b-moss in a list counted from 0. A
  // fourth draw would throw from at().
  std::vector<std::int64_t> seeds{5, 6, 7};
  ai().SetSeeds([&seeds, at = std::size_t{0}]() mutable { return seeds.at(at++); });
  const std::optional<hosting::HeldVsAi> held = ai().StartVsAi();
  ASSERT_TRUE(held);
  EXPECT_EQ(held->Seed(), 5);
  EXPECT_EQ(held->BotSeed(), 6);
  EXPECT_EQ(held->Bot().Id, "b-moss");
  // Nobody is signed in, so there is no name to hand over, and the first starter stands as the
  // deck.
  EXPECT_EQ(held->Name(), std::nullopt);
  EXPECT_EQ(held->Opponent(), "EASY AI");
  EXPECT_EQ(held->PersonDeck(), "SD: Mercenaries");
}

/// The panel over a listing of the computer's decks that fails with `failure`, saying `words`.
class VsAiUnlisted : public VsAi,
                     public testing::WithParamInterface<std::pair<const char*, void (*)()>> {};

TEST_P(VsAiUnlisted, WithoutTheComputersDecksAStartDoesNothing) {
  const auto [words, fail] = GetParam();
  const LogCapture log;
  Build();
  screen->ChooseFormat(MatchFormat::VsAi);
  // Replaces the listing that Build set, before anything has asked for it.
  ai().SetBotDecks([this, fail]() -> std::vector<BotDeck> {
    ++listings;
    fail();
    // Never reached, since fail throws; it is there for the return type.
    return bots;
  });
  EXPECT_FALSE(ai().StartVsAi());
  Press("vsai-bot", "step-on");
  EXPECT_EQ(Value("vsai-bot"), "RANDOM");
  EXPECT_FALSE(ai().StartVsAi());
  // Two starts and a press ask only once, so a failed listing is remembered and not tried again.
  // The count also covers the function from Build, which shows that choosing the format alone
  // lists nothing.
  EXPECT_EQ(listings, 1);
  EXPECT_TRUE(crossing.Asked.empty());
  EXPECT_TRUE(log.Contains(std::string("Quennath: the AI's decks could not be listed — ") + words));
}

// The two kinds of exception the listing may throw: one from the library's boundary and one from
// loading the library. Either way the log has to carry the exception's own message.
INSTANTIATE_TEST_SUITE_P(
    Failures, VsAiUnlisted,
    testing::Values(
        std::pair<const char*, void (*)()>{
            "the library said nothing",
            [] { throw wire::QuennathBoundaryException("the library said nothing"); }},
        std::pair<const char*, void (*)()>{"libquennath.so: cannot open shared object file", [] {
                                             throw session::LibraryLoadError(
                                                 "libquennath.so: cannot open shared object file");
                                           }}));

TEST_F(VsAi, WithAnEmptyListOfTheComputersDecksARandomStartDoesNothing) {
  // An empty list is no failure, but a random pick has nothing to take a remainder by, so the
  // start must stop before it hands over a duel or enters a scene.
  bots.clear();
  Build();
  screen->ChooseFormat(MatchFormat::VsAi);
  EXPECT_FALSE(ai().StartVsAi());
  EXPECT_TRUE(crossing.Asked.empty());
  EXPECT_FALSE(hosting::DuelHandoff::Holding());
  EXPECT_EQ(screen->ToTheDuel().SceneLoaded(), std::nullopt);
}

TEST_F(VsAi, TheSeedsOfItsOwnAreNonNegativeAndVary) {
  Build();
  // SetSeeds is not called, so these come from the panel's own source. Eight draws need only two
  // different values, which leaves room for a chance repeat.
  std::set<std::int64_t> drawn;
  for (int draw = 0; draw < 8; ++draw) {
    const std::int64_t seed = ai().Seed();
    EXPECT_GE(seed, 0);
    EXPECT_LT(seed, std::int64_t{1} << 62);
    drawn.insert(seed);
  }
  EXPECT_GT(drawn.size(), 1U);
}

}  // namespace
}  // namespace quennath::menus
