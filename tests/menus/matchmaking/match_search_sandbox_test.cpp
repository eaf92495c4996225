#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/http.h"
#include "flow_fixture.h"
#include "hosting/duel_handoff.h"
#include "menus/matchmaking/match_search.h"
#include "presentation/services/duel_stakes.h"
#include "presentation/services/sounds.h"
#include "rules/cards/card_set.h"
#include "rules/cards/decks.h"
#include "sandbox/game/game_server.h"
#include "search_fixture.h"
#include "web_api_fixture.h"

namespace quennath::menus {
namespace {

using std::chrono::milliseconds;

/// Players searching on a sandbox web API of the test's own, whose matches are played on a
/// sandbox game server over the same arena. Time is real and short: the sparring bot comes after
/// a tenth of a second, and every rest of the search ends at the next frame.
class SandboxSearch : public sandbox::WebApiTest {
 protected:
  void SetUp() override {
    sandbox::GameServer::Options options;
    options.BotPause = std::chrono::seconds(0);
    options.Seed = 7;
    game = std::make_unique<sandbox::GameServer>(arena_, options);
    sandbox::MatchmakingTimes times;
    times.BotAfter = milliseconds(100);
    times.Settle = milliseconds(50);
    Start(times, "127.0.0.1:" + std::to_string(game->Port()));
  }
  void TearDown() override {
    for (auto& rig : rigs) rig->search->TakeDown();
    hosting::DuelHandoff::Drop();
    rigs.clear();
    game.reset();
  }

  /// A signed-up player with the first bot deck stored as "main" and chosen, who speaks to the web
  /// API over `transport` (the client's own when none).
  SearchRig& Player(const std::string& name, std::shared_ptr<HttpTransport> transport = nullptr) {
    const std::string token = SignUp(name);
    StoreLegalDeck(token, "main");
    auto link = std::make_shared<std::optional<web::AccountLink>>(
        web::WebLink(web_->Url(), std::move(transport)).SignedIn(LongSession(token)));
    auto& rig = *rigs.emplace_back(
        std::make_unique<SearchRig>([link] { return *link; }, [this] { return fingerprint; }));
    rig.flow.SetWait(SearchRig::NextFrameWait);
    rig.standing.SetTickWait(ticks.Function());
    decks::DeckDocument deck("main", "Mercenaries");
    const wire::BotDeckDocument& starter = *rules::BotDecks().begin();
    for (const std::string& card : starter.Main) deck.MainDeck().Add(card);
    for (const std::string& card : starter.Nexus) deck.NexusDeck().Add(card);
    rig.deck = deck;
    rig.player = web::PlayerView{.Username = name,
                                 .DisplayName = name,
                                 .Rating = 1200,
                                 .Rank = web::Rank{.Tier = "Gold", .Division = 2},
                                 .RatedDuels = 30,
                                 .Wins = 20,
                                 .Losses = 10};
    rig.search->OutOfDate = [this] { ++outOfDate; };
    return rig;
  }

  std::unique_ptr<sandbox::GameServer> game;
  std::vector<std::unique_ptr<SearchRig>> rigs;
  std::string fingerprint = rules::Fingerprint();
  PlayedWaits ticks;
  int outOfDate = 0;
};

TEST_F(SandboxSearch, ARankedSearchIsOfferedTakesItsSeatCountsDownAndHandsTheDuelOver) {
  SearchRig& ada = Player("ada");
  const Task<> finding = ada.search->FindAsync();
  EXPECT_EQ(ada.standing.Standing(), MatchmakingStanding::Searching);
  EXPECT_TRUE(ada.locked);
  // The format chips still work during a search; whether the duel is rated was settled when it
  // began.
  ada.format = MatchFormat::Private;

  ASSERT_TRUE(Until([&] { return ada.standing.Standing() == MatchmakingStanding::Offered; }));
  EXPECT_EQ(ada.flow.Opponent(), "SparringBot");
  Await(ada.standing.AcceptAsync());
  Await(finding);

  EXPECT_EQ(ada.crossing.asked, (std::vector<std::string>{"preload Staged", "enter Staged"}));
  EXPECT_EQ(ada.carried, 1);
  ASSERT_TRUE(ada.crossing.left && ada.crossing.right);
  EXPECT_EQ(ada.crossing.left->Name, ada.search->YouSaid());
  EXPECT_EQ(ada.crossing.left->Badge, wire::SeatBadge("Gold", 2, std::nullopt));
  EXPECT_EQ(ada.crossing.right->Name, ada.search->ThemSaid());
  EXPECT_EQ(ada.tree.found.Countdown->Text(), "0");
  EXPECT_TRUE(ada.tree.standing.Centre->HasClass("mm--found"));
  EXPECT_TRUE(hosting::DuelHandoff::Holding());
  EXPECT_TRUE(presentation::DuelStakes::Rated());
  EXPECT_FALSE(ada.search->Seat()) << "the seat belongs to the duel scene now";
  EXPECT_EQ(ada.flow.Route(), QueueRoute::None);
  EXPECT_FALSE(ada.flow.Ticket());
  EXPECT_TRUE(ada.search->RedeemedTicket());
  EXPECT_FALSE(ada.locked);
  EXPECT_FALSE(ada.tree.found.Message->IsShown());
}

TEST_F(SandboxSearch, APrivateCodeOpenedByOneIsRedeemedByTheOtherAndBothAreSeatedUnrated) {
  SearchRig& ada = Player("ada");
  SearchRig& bob = Player("bob");
  ada.format = bob.format = MatchFormat::Private;
  const Task<> opening = ada.search->FindAsync();
  ASSERT_TRUE(Until([&] { return ada.standing.ShownCode().has_value(); }));
  bob.tree.standing.Code->SetValue(" " + *ada.standing.ShownCode() + " ");
  const Task<> redeeming = bob.search->FindAsync();
  Await(redeeming);
  Await(opening);

  for (SearchRig* rig : {&ada, &bob}) {
    EXPECT_EQ(rig->crossing.asked, (std::vector<std::string>{"preload Staged", "enter Staged"}));
    EXPECT_FALSE(rig->tree.found.Message->IsShown()) << rig->tree.found.Message->Text();
  }
  EXPECT_EQ(ada.search->YouSaid(), "ada");
  EXPECT_EQ(ada.search->ThemSaid(), "bob");
  EXPECT_EQ(bob.search->YouSaid(), "bob");
  EXPECT_EQ(bob.search->ThemSaid(), "ada");
  EXPECT_EQ(bob.tree.found.TheirDeck->Text(), "Deck unknown · 0 W / 0 L")
      << "the opponent's player view was read";
  EXPECT_FALSE(presentation::DuelStakes::Rated());
}

TEST_F(SandboxSearch, ThePlayersOwnCardSetAndDeckAreRefusedInTheirSentences) {
  SearchRig& ada = Player("ada");
  fingerprint = "not-the-served-set";
  Await(ada.search->FindAsync());
  EXPECT_EQ(ada.tree.found.Message->Text(), "Your game is out of date and needs updating.");
  EXPECT_EQ(outOfDate, 1);

  fingerprint = rules::Fingerprint();
  ada.deck.emplace("never-stored", "Lost");
  Await(ada.search->FindAsync());
  EXPECT_EQ(ada.tree.found.Message->Text(),
            "The deck you chose to queue with isn't legal. Choose a legal deck here, or build one "
            "in the Deck Manager.");
  EXPECT_EQ(ada.standing.Standing(), MatchmakingStanding::Idle);
  EXPECT_EQ(outOfDate, 1);
}

TEST_F(SandboxSearch, CancellingDuringTheCountdownLetsTheSeatGoAndHandsNothingOver) {
  SearchRig& ada = Player("ada");
  // Once the match is found the countdown's seconds wait for the test; every rest before ends at
  // the next frame.
  PlayedWaits countdown;
  const auto seconds = countdown.Function();
  ada.flow.SetWait([&](milliseconds span, std::stop_token token) {
    return ada.standing.Standing() == MatchmakingStanding::Found
               ? seconds(span, token)
               : SearchRig::NextFrameWait(span, token);
  });
  const Task<> finding = ada.search->FindAsync();
  ASSERT_TRUE(Until([&] { return ada.standing.Standing() == MatchmakingStanding::Offered; }));
  Await(ada.standing.AcceptAsync());
  ASSERT_TRUE(Until([&] { return !countdown.All().empty(); }));
  EXPECT_EQ(ada.standing.Standing(), MatchmakingStanding::Found);
  EXPECT_EQ(ada.tree.found.Countdown->Text(), "3");
  ASSERT_TRUE(ada.search->Seat());

  Await(ada.search->CancelAsync());
  Await(finding);
  EXPECT_EQ(ada.crossing.asked, (std::vector<std::string>{"preload Staged", "abandon"}));
  EXPECT_FALSE(hosting::DuelHandoff::Holding());
  EXPECT_FALSE(ada.search->Seat());
  EXPECT_EQ(ada.standing.Standing(), MatchmakingStanding::Idle);
}

/// The client's HTTP transport, but a read of a player's record waits until the test lets it go.
class HeldPlayerReads final : public HttpTransport {
 public:
  HttpResponse Send(const HttpRequest& request, Seconds timeout, std::stop_token stop) override {
    if (request.Url.find("/v1/players/") != std::string::npos) {
      std::unique_lock hold(lock_);
      ++held_;
      changed_.notify_all();
      // Bounded, so that a test that fails before letting it go still ends.
      changed_.wait_for(hold, std::chrono::seconds(10), [this] { return let_; });
    }
    return http_->Send(request, timeout, stop);
  }
  /// At least `reads` reads have been held.
  bool Holding(int reads = 1) const {
    const std::lock_guard hold(lock_);
    return held_ >= reads;
  }
  void Let() {
    const std::lock_guard hold(lock_);
    let_ = true;
    changed_.notify_all();
  }

 private:
  std::shared_ptr<HttpTransport> http_ = MakeHttpTransport();
  mutable std::mutex lock_;
  std::condition_variable changed_;
  int held_ = 0;
  bool let_ = false;
};

/// Hears what the sounds are asked to play.
class HeardCues final : public presentation::ISoundOutput {
 public:
  void Play(presentation::SoundCue cue, float, float) override { cues.push_back(cue); }
  std::vector<presentation::SoundCue> cues;
};

TEST_F(SandboxSearch, AnOpponentReadAnsweredAfterTheCancelNeitherCountsDownNorShows) {
  // The search reads its opponent's record over a transport that holds the read.
  auto held = std::make_shared<HeldPlayerReads>();
  SearchRig& ada = Player("ada", held);
  auto heard = std::make_shared<HeardCues>();
  presentation::Sounds::SetOutput(heard);

  const Task<> finding = ada.search->FindAsync();
  ASSERT_TRUE(Until([&] { return ada.standing.Standing() == MatchmakingStanding::Offered; }));
  Await(ada.standing.AcceptAsync());
  ASSERT_TRUE(Until([&] { return held->Holding(); }));
  EXPECT_EQ(ada.standing.Standing(), MatchmakingStanding::Found);
  Await(ada.search->CancelAsync());
  const std::string shown = ada.tree.found.TheirName->Text();
  const std::size_t heardAtCancel = heard->cues.size();

  held->Let();
  Await(finding);
  presentation::Sounds::SetOutput(nullptr);
  EXPECT_EQ(
      std::vector<presentation::SoundCue>(heard->cues.begin() + heardAtCancel, heard->cues.end()),
      std::vector<presentation::SoundCue>{})
      << "nothing is heard on the idle screen";
  EXPECT_EQ(ada.tree.found.TheirName->Text(), shown);
  EXPECT_EQ(ada.tree.found.TheirDeck->Text(), "Deck unknown");
  EXPECT_EQ(ada.tree.found.Countdown->Text(), "3");
  EXPECT_FALSE(ada.search->Opponent());
  EXPECT_EQ(ada.crossing.asked, (std::vector<std::string>{"preload Staged", "abandon"}));
  EXPECT_EQ(ada.standing.Standing(), MatchmakingStanding::Idle);
  EXPECT_FALSE(ada.tree.found.Message->IsShown()) << ada.tree.found.Message->Text();
}

TEST_F(SandboxSearch, ASeatTakenBackBeforeTheOldOpponentReadReturnsKeepsItsOwnPanel) {
  auto held = std::make_shared<HeldPlayerReads>();
  SearchRig& ada = Player("ada", held);
  const Task<> first = ada.search->FindAsync();
  ASSERT_TRUE(Until([&] { return ada.standing.Standing() == MatchmakingStanding::Offered; }));
  Await(ada.standing.AcceptAsync());
  ASSERT_TRUE(Until([&] { return held->Holding(); }));
  Await(ada.search->CancelAsync());

  // The seat the cancel let go is still the account's: taking it back reaches a found panel of
  // its own, whose read is held too.
  const Task<> second = ada.search->ResumeAsync();
  ASSERT_TRUE(Until([&] { return held->Holding(2) || second.IsDone(); }));
  ASSERT_FALSE(second.IsDone()) << ada.tree.found.Message->Text();
  EXPECT_EQ(ada.standing.Standing(), MatchmakingStanding::Found);

  held->Let();
  Await(first);
  Await(second);
  EXPECT_FALSE(ada.tree.found.Message->IsShown()) << ada.tree.found.Message->Text();
  EXPECT_EQ(ada.crossing.asked,
            (std::vector<std::string>{"preload Staged", "preload Staged", "enter Staged"}))
      << "the old panel drops no preload of the new one";
  EXPECT_TRUE(hosting::DuelHandoff::Holding());
  EXPECT_EQ(ada.crossing.right->Name, ada.search->ThemSaid());
}

TEST_F(SandboxSearch, ASeatLeftInMidDuelIsResumedFromAFreshScreen) {
  SearchRig& ada = Player("ada");
  const Task<> finding = ada.search->FindAsync();
  ASSERT_TRUE(Until([&] { return ada.standing.Standing() == MatchmakingStanding::Offered; }));
  Await(ada.standing.AcceptAsync());
  Await(finding);
  const std::optional<std::string> first = ada.search->RedeemedTicket();
  // The client goes away with its seat: the game server holds the seat for its return.
  hosting::DuelHandoff::Drop();

  SearchRig& again = *rigs.emplace_back(std::make_unique<SearchRig>(
      [&ada] { return ada.flow.Link(); }, [this] { return fingerprint; }));
  again.flow.SetWait(SearchRig::NextFrameWait);
  again.standing.SetTickWait(ticks.Function());
  again.deck = ada.deck;
  again.format = MatchFormat::Private;
  // The game server hears the old connection go a moment later, and holds the seat for it until
  // then, telling the player to press RESUME again; so does the test, for a few seconds at most.
  const auto held = [&again] {
    return again.tree.found.Message->IsShown() &&
           again.tree.found.Message->Text().find("still held") != std::string::npos;
  };
  Await(again.search->ResumeAsync());
  for (int tries = 0; held() && tries < 100; ++tries) {
    const auto later = std::chrono::steady_clock::now() + std::chrono::milliseconds(50);
    Until([&] { return std::chrono::steady_clock::now() >= later; });
    Await(again.search->ResumeAsync());
  }
  EXPECT_FALSE(again.tree.found.Message->IsShown()) << again.tree.found.Message->Text();
  EXPECT_EQ(again.crossing.asked, (std::vector<std::string>{"preload Staged", "enter Staged"}));
  ASSERT_TRUE(again.search->RedeemedTicket());
  EXPECT_NE(again.search->RedeemedTicket(), first) << "a resume takes a fresh ticket";
  EXPECT_TRUE(hosting::DuelHandoff::Holding());
  EXPECT_FALSE(presentation::DuelStakes::Rated()) << "resumed while another format is chosen";
}

}  // namespace
}  // namespace quennath::menus
