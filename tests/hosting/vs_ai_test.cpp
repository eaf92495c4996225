/*
 * Checks a duel against the computer at three levels: the held record of such a duel, the chooser
 * that answers for both seats, and the scene behaviour that plays it out. The record tests compare
 * the printed line and the JSON opening as exact text. The chooser tests run bot decisions on a
 * second thread while the test thread interrupts, disposes or moves a driven clock, and both sides
 * share one locked script. The scene tests step the whole duel under a driver and answer for the
 * person through the overlay. Throughout, the bot has to be used by one thread and closed once the
 * duel stops.
 */
#include "hosting/vs_ai_behaviour.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "staged_duel.h"

#include "core/clock.h"
#include "core/errors.h"
#include "core/process_state.h"
#include "hosting/duel_behaviour.h"
#include "hosting/duel_handoff.h"
#include "hosting/held_vs_ai.h"
#include "hosting/staged_base_set.h"
#include "hosting/staged_document.h"
#include "hosting/vs_ai_choices.h"
#include "platform/scene/scene.h"
#include "presentation/board/duel_presenter.h"
#include "presentation/motion/chair_names.h"
#include "presentation/scene/duel_scene.h"
#include "presentation/scene/duel_ui.h"
#include "presentation/screen/duel_screen.h"
#include "presentation/screen/link_panel.h"
#include "presentation/services/duel_return.h"
#include "presentation/services/duel_stakes.h"
#include "presentation/table/staged_table.h"
#include "session/native/in_process_bot.h"
#include "session/native/in_process_duel_session.h"
#include "session/runner/seeded_duel_choices.h"
#include "support/driver/driver.h"
#include "support/log_capture.h"
#include "wire/actions.h"
#include "wire/questions.h"

namespace quennath::hosting {
namespace {

using namespace std::chrono_literals;
using session::ActionOffer;
using session::BotDeck;
using session::BotMove;
using session::BotTier;
using session::OfferedAction;
using session::OfferedAnswer;
using session::QuestionOffer;
using testing::ElementsAre;
using wire::DuelAction;
using wire::PlayerId;

// Both lists are assigned even when empty, so `Deck({}, {})` counts as a whole deck. A document
// with an unassigned list does not, and the refusal test builds those by hand.
wire::DecklistDocument Deck(std::vector<std::string> main, std::vector<std::string> nexus) {
  wire::DecklistDocument deck;
  deck.MainDeck = std::move(main);
  deck.NexusDeck = std::move(nexus);
  return deck;
}

// The id is the part that the printed line shows; the name and archetype do not appear in it.
BotDeck Bot(std::vector<std::string> main, std::vector<std::string> nexus) {
  return {.Id = "bot-embers",
          .Name = "Embers",
          .Archetype = "aggro",
          .Main = std::move(main),
          .Nexus = std::move(nexus)};
}

// The duel's seed 5 and the bot's seed 9 differ, as do the card names of the two sides, so that
// swapped arguments show up in the compared text.
HeldVsAi Held(std::optional<std::string> personDeck = "Golden Host") {
  return HeldVsAi(BotTier::Medium, Deck({"a", "b"}, {"n"}), std::move(personDeck),
                  Bot({"c"}, {"m"}), 5, 9, "Ada", "fox", "Medium AI");
}

TEST(HeldVsAi, PrintsItselfForTheLog) {
  EXPECT_EQ(Held().Printed(),
            "a duel against the Medium AI: Golden Host against bot-embers, seed 5, bot seed 9");
  // Without a deck name the line falls back on "the person's deck".
  EXPECT_EQ(Held(std::nullopt).Printed(),
            "a duel against the Medium AI: the person's deck against bot-embers, seed 5, bot seed "
            "9");
  // Both seeds lie outside the 32-bit range, so narrowing either one between the constructor and
  // the text would change its digits. Empty decks are accepted here because both lists are
  // present.
  const HeldVsAi large(BotTier::Hard, Deck({}, {}), std::nullopt, Bot({}, {}), -9'000'000'000'000,
                       12'345'678'901, std::nullopt, std::nullopt, std::nullopt);
  EXPECT_EQ(large.Printed(),
            "a duel against the Hard AI: the person's deck against bot-embers, seed "
            "-9000000000000, bot seed 12345678901");
}

TEST(HeldVsAi, RefusesAPersonWithoutBothDecksAndAMissingBot) {
  wire::DecklistDocument noNexus;
  noNexus.MainDeck = std::vector<std::string>{"a"};
  wire::DecklistDocument noMain;
  noMain.NexusDeck = std::vector<std::string>{"n"};
  // No document, no nexus list and no main list are all refused under the same parameter name,
  // "person".
  for (const std::optional<wire::DecklistDocument>& person :
       {std::optional<wire::DecklistDocument>(), std::optional(noNexus), std::optional(noMain)}) {
    try {
      HeldVsAi(BotTier::Easy, person, std::nullopt, Bot({"c"}, {}), 1, 2, std::nullopt,
               std::nullopt, std::nullopt);
      // This failure does not end the test, so the remaining cases still run.
      ADD_FAILURE() << "a person without a whole deck was held";
    } catch (const ArgumentError& error) {
      EXPECT_EQ(error.Parameter(), "person");
      EXPECT_THAT(error.what(), testing::HasSubstr("a duel against the AI is played with a deck"));
    }
  }
  try {
    // The empty nexus list is present, so the person passes and the missing bot is what gets
    // refused.
    HeldVsAi(BotTier::Easy, Deck({"a"}, {}), std::nullopt, std::nullopt, 1, 2, std::nullopt,
             std::nullopt, std::nullopt);
    ADD_FAILURE() << "a duel without a bot deck was held";
  } catch (const ArgumentError& error) {
    EXPECT_EQ(error.Parameter(), "bot");
  }
}

TEST(HeldVsAi, WritesTheEnginesOpeningDocument) {
  // The person is written as playerOne and the bot as playerTwo. Only the duel's seed 5 is in the
  // document; the bot's seed 9 stays out of it.
  EXPECT_EQ(Held().Opening("baseset"),
            R"({"cards":[],"cardSet":"baseset","playerOne":{"mainDeck":["a","b"],)"
            R"("nexusDeck":["n"]},"playerTwo":{"mainDeck":["c"],"nexusDeck":["m"]},)"
            R"("seed":5,"untimed":true})");
  // Covers the text's edge cases: an empty list is written as [], the quote in c"d is escaped, the
  // é of the set name passes through unescaped, and a negative seed keeps its sign.
  const HeldVsAi emptyNexus(BotTier::Easy, Deck({"a"}, {}), std::nullopt, Bot({"c\"d"}, {}), -3, 0,
                            std::nullopt, std::nullopt, std::nullopt);
  EXPECT_EQ(emptyNexus.Opening("set é"),
            R"({"cards":[],"cardSet":"set é","playerOne":{"mainDeck":["a"],"nexusDeck":[]},)"
            R"("playerTwo":{"mainDeck":["c\"d"],"nexusDeck":[]},"seed":-3,"untimed":true})");
  // An absent name and an empty one are refused alike.
  for (const std::optional<std::string_view> cardSet :
       {std::optional<std::string_view>(), std::optional<std::string_view>("")}) {
    try {
      Held().Opening(cardSet);
      ADD_FAILURE() << "opened over no card set";
    } catch (const ArgumentError& error) {
      EXPECT_EQ(error.Parameter(), "cardSet");
      EXPECT_THAT(error.what(),
                  testing::HasSubstr("a duel against the AI opens over a named card set"));
    }
  }
}

/// A bot whose moves the test writes. `Move` can be held until it is cancelled.
class ScriptedBot final : public VsAiBot {
 public:
  // Shared by the test and the bot, so the test can still read the flags after the chooser has let
  // its bot go. While a decision is running, the flags are read and written under `lock`.
  struct Script {
    std::mutex lock;
    std::condition_variable woken;
    std::vector<BotMove> moves;
    // Counts the moves handed out. The index is taken modulo the list's size, so the list must not
    // be empty, and with two moves the third call starts again at the first.
    std::size_t next = 0;
    /// The move waits for a cancel.
    bool holds = false;
    /// The move waits, cancelled or not, until the test opens the gate.
    bool gated = false;
    // True from the entry of `Move` until its wait is over, which is what `AwaitMoving` looks for.
    bool moving = false;
    // Never cleared, so after one cancel `holds` no longer stops later moves of the same script.
    bool cancelled = false;
    bool disposed = false;
    int deadlineStops = 0;
    /// Run inside each move, as the engine's thinking time.
    std::function<void()> thinking;
  };

  explicit ScriptedBot(std::shared_ptr<Script> script) : script_(std::move(script)) {}

  BotMove Move() override {
    std::unique_lock lock(script_->lock);
    // Using a closed bot is an error rather than a silent answer; one test sets the flag
    // beforehand to make the first move throw.
    if (script_->disposed) throw ObjectDisposedError("ScriptedBot");
    script_->moving = true;
    script_->woken.notify_all();
    // A cancel releases a held move but not a gated one. With `holds`, `cancelled` and `gated` all
    // true the move still waits, and it leaves only when the test clears `gated` and notifies.
    script_->woken.wait(lock,
                        [&] { return (!script_->holds || script_->cancelled) && !script_->gated; });
    script_->moving = false;
    // Runs with the script's lock still held, so the callback must not take that lock itself.
    if (script_->thinking) script_->thinking();
    const BotMove move = script_->moves.at(script_->next++ % script_->moves.size());
    return move;
  }
  // Called from another thread than the one inside `Move`. The flag is set under the lock before
  // the notification, so a waiting move cannot miss it.
  void Cancel() override {
    const std::lock_guard lock(script_->lock);
    script_->cancelled = true;
    script_->woken.notify_all();
  }
  // Wakes nobody: a move that is already waiting is ended by `Cancel`, not by this.
  void Dispose() override {
    const std::lock_guard lock(script_->lock);
    script_->disposed = true;
  }
  int DeadlineStops() const override {
    const std::lock_guard lock(script_->lock);
    return script_->deadlineStops;
  }

 private:
  std::shared_ptr<Script> script_;
};

// Builds the entries through a real offer for seat Two, which is the bot's seat in the fixture
// below.
std::shared_ptr<const ActionOffer> Offer(wire::List<DuelAction> actions) {
  return ActionOffer::Make(7, PlayerId::Two, std::move(actions));
}

// Indices 0 and 1 are concessions, 2 ends the phase and 3 passes. The first entry that is not a
// concession is therefore 2, so a played 3 can only be the bot's own choice.
std::vector<OfferedAction> Offered() {
  return Offer({DuelAction::Concede{}, DuelAction::Concede{}, DuelAction::EndPhase{},
                DuelAction::Pass{}})
      ->Actions();
}

// The options carry the values 1 to `count`, but answers are indices from 0. With three options
// the valid answers are 0, 1 and 2, and an answer of 3 is out of range.
std::vector<OfferedAnswer> Options(int count) {
  std::vector<wire::OfferedOption> options;
  for (int value = 1; value <= count; ++value)
    options.push_back(wire::OfferedOption::Counted{.Value = value});
  return QuestionOffer::Make(8, {.Asks = wire::Asking::ArmySlot{}, .Options = options},
                             {7, PlayerId::Two, 2, {}})
      ->Options();
}

// Each inner list answers one later question, in order: {{1}, {0, 2}} answers the first question
// with index 1 and the second with indices 0 and 2.
BotMove Moving(int ordinal, std::vector<std::vector<int>> answers = {}, bool fallback = false) {
  std::vector<wire::List<int>> lists;
  for (std::vector<int>& list : answers) lists.emplace_back(std::move(list));
  return {.Ordinal = ordinal, .Answers = std::move(lists), .Fallback = fallback};
}

/// A chooser over a real in-process duel, whose bot is scripted, with seat One the person's.
class Chooser : public testing::Test {
 protected:
  void Make(Seconds pace, std::vector<BotMove> moves) {
    script->moves = std::move(moves);
    // The opener runs on whichever thread makes the bot's first decision, and it reads `script` at
    // that moment. A test that replaces the script has to do so before that decision.
    choices = std::make_shared<VsAiChoices>(duel, person, PlayerId::One, BotTier::Easy, 11, pace,
                                            [this](BotTier tier, PlayerId seat, std::int64_t seed) {
                                              EXPECT_EQ(tier, BotTier::Easy);
                                              EXPECT_EQ(seat, PlayerId::Two);
                                              EXPECT_EQ(seed, 11);
                                              ++opened;
                                              return std::make_unique<ScriptedBot>(script);
                                            });
  }

  // Plays the part of the seat thread. The offer is copied into the task because the parameter is
  // gone once this returns. The future's destructor waits for the task, so a decision that never
  // ends would hang the test on its way out.
  std::future<int> BotActsOn(std::vector<OfferedAction> offered) {
    return std::async(std::launch::async, [this, offered] {
      seatThread = std::this_thread::get_id();
      return choices->ChooseAction(PlayerId::Two, offered);
    });
  }

  // Works only with a script that holds or is gated. Otherwise `Move` raises and lowers `moving`
  // without ever releasing the lock, and this would wait for good.
  void AwaitMoving() {
    std::unique_lock lock(script->lock);
    script->woken.wait(lock, [&] { return script->moving; });
  }

  std::shared_ptr<session::InProcessDuelSession> duel =
      session::InProcessDuelSession::Open(DuelOpening::Document());
  std::shared_ptr<HandedChoices> person = std::make_shared<HandedChoices>();
  std::shared_ptr<ScriptedBot::Script> script = std::make_shared<ScriptedBot::Script>();
  std::shared_ptr<VsAiChoices> choices;
  // Atomic because the opener counts on the deciding thread while the test thread reads.
  std::atomic<int> opened = 0;
  // Written by the decision's thread, so it may be read only after that decision's future has been
  // collected. Each new call of `BotActsOn` overwrites it.
  std::thread::id seatThread;
};

TEST_F(Chooser, RefusesANegativePaceAndAMissingDuelOrPerson) {
  try {
    VsAiChoices(duel, person, PlayerId::One, BotTier::Easy, 1, Seconds(-0.001));
    ADD_FAILURE() << "took a negative pace";
  } catch (const ArgumentOutOfRangeError& error) {
    EXPECT_EQ(error.Parameter(), "pace");
    EXPECT_THAT(error.what(), testing::HasSubstr("a pace is no time or some"));
  }
  try {
    VsAiChoices(nullptr, person, PlayerId::One, BotTier::Easy, 1);
    ADD_FAILURE() << "took no duel";
  } catch (const ArgumentError& error) {
    EXPECT_EQ(error.Parameter(), "duel");
  }
  try {
    VsAiChoices(duel, nullptr, PlayerId::One, BotTier::Easy, 1);
    ADD_FAILURE() << "took no person";
  } catch (const ArgumentError& error) {
    EXPECT_EQ(error.Parameter(), "person");
  }
  // A person in seat Two leaves seat One to the bot. A pace of zero is allowed, as only negative
  // ones are refused.
  const VsAiChoices seatedTwo(duel, person, PlayerId::Two, BotTier::Hard, 1, Seconds(0));
  EXPECT_EQ(seatedTwo.BotSeat(), PlayerId::One);
  EXPECT_EQ(seatedTwo.Tier(), BotTier::Hard);
  EXPECT_EQ(seatedTwo.Person(), person);
}

TEST_F(Chooser, ABotDecisionTakesAtLeastThePaceAndASlowerOneNoLonger) {
  DrivenClock clock;
  Make(1s, {Moving(3, {{1}}), Moving(2)});
  std::future<int> quick = BotActsOn(Offered());
  // The clock may be moved only once the decision is waiting on it; an earlier advance would pass
  // before the pace had begun.
  clock.AwaitWaiter(1s);
  clock.Advance(0.6s);
  // These 50 ms are real time, while the driven clock stands at 0.6 s of the 1 s pace. The next
  // 0.4 s completes it.
  EXPECT_EQ(quick.wait_for(50ms), std::future_status::timeout) << "returned before its pace";
  clock.Advance(0.4s);
  EXPECT_EQ(quick.get(), 3);
  EXPECT_EQ(opened, 1) << "the bot is opened on its first decision";

  // The engine's thinking outlasts the pace: nothing is added to it.
  script->thinking = [&clock] { clock.Advance(1.5s); };
  std::future<int> slow = BotActsOn(Offered());
  // Thinking moved the clock by 1.5 s, past the 1 s pace, and nothing moves it afterwards. Any
  // further wait would never end, hence the limit in real time.
  const bool prompt = slow.wait_for(30s) == std::future_status::ready;
  EXPECT_TRUE(prompt) << "a slow move was held back further";
  // Disposal ends a decision that is stuck, so the `get` below returns -1 and the test fails
  // instead of hanging.
  if (!prompt) choices->Dispose();
  EXPECT_EQ(slow.get(), prompt ? 2 : -1);
  EXPECT_EQ(opened, 1) << "one bot serves the whole duel";
  EXPECT_EQ(choices->Moves(), 2);
  EXPECT_EQ(choices->Mismatches(), 0);
  EXPECT_FALSE(choices->Deciding());
  choices->Dispose();
}

TEST_F(Chooser, AMoveThatNamesNoOfferedActionPlaysTheFirstThatIsNotAConcession) {
  struct Case {
    int ordinal;
    wire::List<DuelAction> offered;
    int played;
  };
  // In turn: -1 names nothing and 2 is the first entry that is no concession; 3 is one past the
  // end of three entries, so 1 is played; 1 does not fit a single entry, and with nothing but a
  // concession on offer 0 is played; the last 1 fits, so the concession the bot chose itself
  // stands.
  const std::vector<Case> cases = {
      {-1, {DuelAction::Concede{}, DuelAction::Concede{}, DuelAction::EndPhase{}}, 2},
      {3, {DuelAction::Concede{}, DuelAction::Pass{}, DuelAction::EndPhase{}}, 1},
      {1, {DuelAction::Concede{}}, 0},
      {1, {DuelAction::Pass{}, DuelAction::Concede{}}, 1},
  };
  std::vector<BotMove> moves;
  // The script hands the moves out in the order of the cases. Only the case with ordinal -1 is
  // marked as a fallback, which gives the single one counted at the end.
  for (const Case& each : cases) moves.push_back(Moving(each.ordinal, {{0}}, each.ordinal < 0));
  Make(Seconds(0), moves);
  int mismatches = 0;
  for (const Case& each : cases) {
    const bool fits =
        each.ordinal >= 0 && static_cast<std::size_t>(each.ordinal) < each.offered.size();
    EXPECT_EQ(BotActsOn(Offer(each.offered)->Actions()).get(), each.played) << each.ordinal;
    // A case that does not fit raises the count twice, once for the action and once for the
    // question left without an answer. Three such cases bring it to 6, and the fitting one adds
    // nothing.
    if (!fits) ++mismatches;
    EXPECT_EQ(choices->Mismatches(), mismatches) << each.ordinal;
    if (!fits) {
      // The answers of a move that did not fit are dropped with it.
      EXPECT_EQ(choices->Choose(PlayerId::Two, Options(2)), 0);
      ++mismatches;
      EXPECT_EQ(choices->Mismatches(), mismatches) << "no answer was prepared";
    }
  }
  EXPECT_EQ(choices->Moves(), 4);
  EXPECT_EQ(choices->Fallbacks(), 1);
  choices->Dispose();
}

TEST_F(Chooser, PreparedAnswersAreUsedInOrderWhenTheyFitTheirQuestion) {
  // The first move queues five answers for the questions below, and each question uses up one list
  // whether or not it fits. {1} and {0, 2} fit. Then {0, 2} meets a single question, {3} is
  // outside three options and {} is empty, so each is replaced by index 0 and counted. The sixth
  // question finds the queue empty, which makes 4 mismatches.
  Make(Seconds(0), {Moving(2, {{1}, {0, 2}, {0, 2}, {3}, {}}), Moving(2, {{1}})});
  ASSERT_EQ(BotActsOn(Offered()).get(), 2);
  EXPECT_EQ(choices->Choose(PlayerId::Two, Options(3)), 1);
  EXPECT_THAT(choices->ChooseSeveral(PlayerId::Two, Options(3)), ElementsAre(0, 2));
  EXPECT_EQ(choices->Mismatches(), 0);
  EXPECT_EQ(choices->Choose(PlayerId::Two, Options(3)), 0) << "two answers for a single question";
  EXPECT_THAT(choices->ChooseSeveral(PlayerId::Two, Options(3)), ElementsAre(0))
      << "an index outside the options";
  EXPECT_THAT(choices->ChooseSeveral(PlayerId::Two, Options(3)), ElementsAre(0)) << "an empty list";
  EXPECT_EQ(choices->Choose(PlayerId::Two, Options(3)), 0) << "nothing left in the queue";
  EXPECT_EQ(choices->Mismatches(), 4);

  // A new move starts a fresh queue, whatever the last one left.
  script = std::make_shared<ScriptedBot::Script>();
  Make(Seconds(0), {Moving(2, {{1}, {2}}), Moving(3, {{0}})});
  ASSERT_EQ(BotActsOn(Offered()).get(), 2);
  ASSERT_EQ(BotActsOn(Offered()).get(), 3);
  // Index 0 is also what a missing answer falls back on, so it is the unchanged mismatch count
  // that proves the 0 came from the second move's queue and not from the leftover {1} and {2}.
  EXPECT_EQ(choices->Choose(PlayerId::Two, Options(3)), 0);
  EXPECT_EQ(choices->Mismatches(), 0);
  choices->Dispose();
}

TEST_F(Chooser, ThePersonsSeatIsAskedThroughTheHandedChooser) {
  Make(Seconds(0), {Moving(2)});
  const std::vector<OfferedAction> offered = Offered();
  std::future<int> asked =
      std::async(std::launch::async, [&] { return choices->ChooseAction(PlayerId::One, offered); });
  std::optional<HandedOffer> pending;
  const auto giveUp = std::chrono::steady_clock::now() + 30s;
  // The question is raised on the other thread, so the test polls for it, for at most 30 s of real
  // time.
  while (!(pending = person->Pending()) && std::chrono::steady_clock::now() < giveUp)
    std::this_thread::yield();
  ASSERT_TRUE(pending) << "the person was never asked";
  EXPECT_EQ(pending->Player(), PlayerId::One);
  // Taking the entry at index 3 is what lets the waiting `ChooseAction` return 3.
  ASSERT_TRUE(person->Take(pending->Offer()->At(3)));
  EXPECT_EQ(asked.get(), 3);
  EXPECT_EQ(opened, 0) << "the person's decision opens no bot";
  choices->Dispose();
}

TEST_F(Chooser, AnInterruptionInThePacedWaitEndsTheDecisionAtOnceAndClosesTheBotOnTheSeatThread) {
  DrivenClock clock;
  Make(1s, {Moving(2, {{0}})});
  std::future<int> acting = BotActsOn(Offered());
  // Once the decision waits on the clock, the bot has already moved. The interruption therefore
  // lands in the pace and not in the move.
  clock.AwaitWaiter(1s);
  person->Interrupt();
  // An ended decision answers -1, which is no index into any offer.
  EXPECT_EQ(acting.get(), -1);
  EXPECT_TRUE(choices->Stopped());
  EXPECT_FALSE(choices->StoppedDeciding()) << "the move was made; only its pace was waited out";
  EXPECT_TRUE(choices->BotDisposed());
  EXPECT_TRUE(script->disposed);
  // Compared before the next `BotActsOn`, which would replace `seatThread` with a new id.
  EXPECT_THAT(choices->BotThreads(), ElementsAre(seatThread));
  // The move had prepared index 0 for this question, so -1 shows that the stop comes before the
  // queue.
  EXPECT_EQ(choices->Choose(PlayerId::Two, Options(2)), -1);
  EXPECT_THAT(choices->ChooseSeveral(PlayerId::Two, Options(2)), ElementsAre(-1));
  EXPECT_EQ(BotActsOn(Offered()).get(), -1);
  EXPECT_EQ(opened, 1) << "a stopped duel opens no second bot";
}

TEST_F(Chooser, AnInterruptionWhileTheBotThinksCutsItsMoveShort) {
  // The move now ends only by a cancel, so the decision can return only if the interruption
  // reaches the bot.
  script->holds = true;
  Make(1s, {Moving(2)});
  std::future<int> acting = BotActsOn(Offered());
  AwaitMoving();
  EXPECT_TRUE(choices->Deciding());
  person->Interrupt();
  EXPECT_EQ(acting.get(), -1);
  EXPECT_TRUE(script->cancelled);
  EXPECT_TRUE(choices->StoppedDeciding());
  EXPECT_FALSE(choices->Deciding());
  EXPECT_TRUE(choices->BotDisposed());
}

TEST_F(Chooser, DisposalWakesTheSeatDisposesThePersonAndLeavesTheBotToTheSeatThread) {
  script->holds = true;
  // With the gate shut even a cancelled move stays inside the bot. That gives the test time to
  // look at the state between the disposal and the seat thread's own clean-up.
  script->gated = true;
  Make(1s, {Moving(2)});
  std::future<int> acting = BotActsOn(Offered());
  AwaitMoving();
  // Must return while the move is still running. If it waited for the seat thread, the test could
  // never open the gate.
  choices->Dispose();
  {
    // Held only for this block: the bot needs the same lock to wake and finish, so it must be free
    // before the future is collected.
    const std::lock_guard lock(script->lock);
    EXPECT_TRUE(script->cancelled) << "the running move is cut short";
    EXPECT_FALSE(script->disposed) << "disposal does not close the bot itself";
    script->gated = false;
    script->woken.notify_all();
  }
  EXPECT_EQ(acting.get(), -1);
  EXPECT_TRUE(choices->StoppedDeciding());
  EXPECT_TRUE(script->disposed) << "the seat thread closed it";
  EXPECT_TRUE(choices->BotDisposed());
  EXPECT_FALSE(choices->Stopped()) << "disposal is not an interruption";
  EXPECT_EQ(person->ChooseAction(PlayerId::One, Offered()), -1) << "the person's chooser is over";
  // A second disposal has to be accepted.
  choices->Dispose();
}

TEST_F(Chooser, ABotThatFailsToOpenOrMoveFailsTheDecision) {
  choices = std::make_shared<VsAiChoices>(
      duel, person, PlayerId::One, BotTier::Easy, 11, Seconds(0),
      [](BotTier, PlayerId, std::int64_t) -> std::unique_ptr<VsAiBot> {
        throw InvalidOperationError("no bot today");
      });
  // Called on the test's own thread, as nothing here waits. The error must reach the caller and
  // still leave `Deciding` false.
  EXPECT_THROW(choices->ChooseAction(PlayerId::Two, Offered()), InvalidOperationError);
  EXPECT_FALSE(choices->Deciding());

  Make(Seconds(0), {Moving(2)});
  // Set before the bot is opened, so the opening succeeds and the first move is what throws. That
  // move is not counted.
  script->disposed = true;
  EXPECT_THROW(choices->ChooseAction(PlayerId::Two, Offered()), ObjectDisposedError);
  EXPECT_FALSE(choices->Deciding());
  EXPECT_EQ(choices->Moves(), 0);
}

TEST_F(Chooser, TheEnginesBotPlaysFromItsOwnOfferOfTheDuel) {
  // Without a script, the chooser opens the rules library's bot over the duel.
  const std::optional<PlayerId> toAct = duel->ToAct().ToAct;
  ASSERT_TRUE(toAct);
  // The person takes the seat that is not to act, so the first decision belongs to the bot.
  VsAiChoices engine(duel, person, wire::Other(*toAct), BotTier::Easy, 3, Seconds(0));
  const std::vector<session::OfferedAction> offered = duel->Actions(*toAct)->Actions();
  ASSERT_FALSE(offered.empty());
  const int chosen = engine.ChooseAction(*toAct, offered);
  // Which action the engine picks is left open; the answer only has to be an index into the offer.
  EXPECT_GE(chosen, 0);
  EXPECT_LT(static_cast<std::size_t>(chosen), offered.size());
  EXPECT_EQ(engine.Moves(), 1);
  EXPECT_EQ(engine.BotThreads().size(), 1u);
  engine.Dispose();
}

/// The duel scene with its overlay host, into which the hand-off delivers a duel against the
/// computer, as the menus hand it over.
class AgainstTheAi : public testing::Test {
 protected:
  // The body runs before the members are destroyed, so the process-wide state is reset while the
  // driver still stands.
  ~AgainstTheAi() override { ProcessState::Reset(); }

  /// The person plays the staged opening's first deck against the rules library's first bot deck.
  static HeldVsAi Staged(std::optional<std::string> avatar = "fox") {
    const std::string opening = BaseSetOpening::Document();
    return HeldVsAi(BotTier::Easy, StagedBaseSet::Decklist(opening, "playerOne"), "Golden Host",
                    session::InProcessBot::Decks().front(), 21, 22, "Ada", std::move(avatar),
                    "Easy AI");
  }

  /// Loads the scene outside a crossing, so that the load itself delivers. `prepare` sets up the
  /// scene's own behaviour before the delivery finds it; without it the delivery adds one.
  void Open(std::function<void(QuennathVsAiBehaviour&)> prepare = {}) {
    const StagedDuel staged = StagedDuel::Load(game, [prepare](scene::Scene& made) {
      presentation::BuildDuel(made);
      // Without `prepare` the scene has no behaviour for the computer's duel, and `ai` stays null
      // unless a delivery adds one.
      if (!prepare) return;
      auto* madeBoard = made.Find<presentation::DuelPresenter>();
      // Added to the presenter's own object, which is also where `DuelHandoff::AiOpponent` puts
      // one when it finds none.
      prepare(madeBoard->Owner().Add<QuennathVsAiBehaviour>());
    });
    duel = staged.Scene;
    ASSERT_TRUE(duel);
    board = staged.Board;
    names = staged.Names;
    host = staged.Host;
    ai = duel->Find<QuennathVsAiBehaviour>();
  }

  /// Answers the person's open decision through the overlay, as a seeded player would.
  void AnswerThePerson(session::SeededDuelChoices& player) {
    // Meant to be called again and again from a wait: it answers at most one decision and does
    // nothing while none is pending.
    QuennathDuelBehaviour* seat = ai->Seat();
    const std::optional<HandedOffer> pending = seat->Handed()->Pending();
    if (!pending) return;
    presentation::DuelScreen& overlay = *host->Screen();
    if (pending->Offer()) {
      const std::vector<OfferedAction> actions = pending->Offer()->Actions();
      // The answer goes out through the overlay's signal and not straight to the chooser, so the
      // link between the two is tested as well.
      overlay.Chosen.emit(actions.at(player.ChooseAction(pending->Player(), actions)));
      return;
    }
    const std::vector<OfferedAnswer> options = pending->Question()->Options();
    const OfferedAnswer picked = options.at(player.Choose(pending->Player(), options));
    // A question that takes several answers expects a list, so the single pick is wrapped in one.
    if (pending->Question()->TakesSeveral())
      overlay.AnsweredAll.emit(std::vector<OfferedAnswer>{picked});
    else
      overlay.Answered.emit(picked);
  }

  Driver game;
  LogCapture log;
  // These pointers refer into the loaded scene and own nothing. They are null until `Open` has
  // run.
  scene::Scene* duel = nullptr;
  presentation::DuelPresenter* board = nullptr;
  presentation::ChairNames* names = nullptr;
  presentation::DuelUi* host = nullptr;
  QuennathVsAiBehaviour* ai = nullptr;
};

TEST_F(AgainstTheAi, ADeliveredDuelIsPlayedThroughTheOverlayToItsDecision) {
  // Rated stakes are put in place first, so that finding none later proves that the play cleared
  // them.
  presentation::DuelStakes::Hold(presentation::Duelist(1500, 3, {}, 12), std::nullopt, true);
  // Handed over before the scene is loaded, because the load is what delivers it.
  DuelHandoff::HandOver(Staged());
  Open([](QuennathVsAiBehaviour& made) {
    // Without a pace the computer's moves add no waiting to a whole duel.
    made.Pace = Seconds(0);
    made.PollMilliseconds = 0;
  });
  ASSERT_TRUE(ai);
  EXPECT_FALSE(DuelHandoff::Holding());
  ASSERT_TRUE(ai->Playing());
  EXPECT_FALSE(ai->Stopped());
  ASSERT_TRUE(ai->Seat());
  ASSERT_TRUE(ai->Choices()) << "the seat was handed its chooser";
  EXPECT_FALSE(ai->Seat()->Stopped());
  EXPECT_EQ(ai->Choices()->Person(), ai->Seat()->Handed());
  EXPECT_EQ(ai->Choices()->BotSeat(), PlayerId::Two);
  EXPECT_TRUE(log.Contains("Quennath: opening a duel against the Easy AI: Golden Host against " +
                           session::InProcessBot::Decks().front().Id + ", seed 21, bot seed 22"));
  EXPECT_EQ(names->Name(PlayerId::One), "Ada");
  EXPECT_EQ(names->Name(PlayerId::Two), "Easy AI");
  EXPECT_EQ(board->BadgeOf(PlayerId::One), wire::SeatBadge(std::nullopt, 0, "fox"));
  EXPECT_FALSE(board->BadgeOf(PlayerId::Two));
  EXPECT_FALSE(presentation::DuelStakes::Rated()) << "nothing against the computer is rated";
  EXPECT_FALSE(presentation::DuelStakes::In(PlayerId::One));
  EXPECT_EQ(host->MatchmakingTab, presentation::DuelDestination::VsAi);

  // Fixed seeds, so that the person's picks do not vary by chance from run to run.
  session::SeededDuelChoices player(41, 42);
  game.WaitUntil(
      "the duel against the computer is decided",
      [&] {
        // Each round of the wait first answers whatever is open, since the duel cannot go on
        // without the person.
        AnswerThePerson(player);
        return ai->Seat()->Decided();
      },
      300s);
  EXPECT_FALSE(ai->Seat()->Stopped());
  ASSERT_TRUE(ai->Seat()->Showing());
  EXPECT_FALSE(ai->Seat()->Showing()->Result.Is<wire::GameResult::Ongoing>());
  // A shared copy, so the chooser can still be asked after the seat has ended.
  const std::shared_ptr<VsAiChoices> choices = ai->Choices();
  EXPECT_GT(choices->Moves(), 0) << "the computer played its seat";
  const std::set<std::thread::id> threads = choices->BotThreads();
  EXPECT_EQ(threads.size(), 1u) << "the bot is used on the seat thread alone";
  EXPECT_FALSE(threads.contains(std::this_thread::get_id()));
  EXPECT_EQ(ai->Seat()->Followed()->Standing(), SeatStanding::Stopped);
  EXPECT_FALSE(ai->Seat()->Followed()->Failure());
  // The seat's thread ends by closing the duel, and the bot with it first.
  game.WaitUntil("the bot is closed", [&] { return choices->BotDisposed(); });

  // The stakes are cleared again when the behaviour goes.
  presentation::DuelStakes::Hold(std::nullopt, std::nullopt, true);
  ai->Destroy();
  game.Step(2);
  EXPECT_FALSE(presentation::DuelStakes::Rated());
}

TEST_F(AgainstTheAi, LeavingWhileTheComputersMoveIsPacedHangsNothingAndClosesTheBot) {
  // Nothing was handed over and nothing prepared, so the load delivers no duel.
  Open();
  ASSERT_FALSE(ai) << "the scene was built without one";
  ai = &DuelHandoff::AiOpponent(*board);
  EXPECT_EQ(&ai->Owner(), &board->Owner()) << "added to the board's object";
  EXPECT_EQ(&DuelHandoff::AiOpponent(*board), ai) << "and found again";
  // So long that, once the computer has moved, its seat waits out the pace until the end.
  ai->Pace = 1h;
  ai->PollMilliseconds = 1;
  ai->Play(board, names, host, Staged(std::nullopt));
  ASSERT_TRUE(ai->Choices());
  EXPECT_FALSE(board->BadgeOf(PlayerId::One)) << "no avatar, no badge";
  const std::shared_ptr<VsAiChoices> choices = ai->Choices();
  session::SeededDuelChoices player(41, 42);
  game.WaitUntil("the computer has moved", [&] {
    AnswerThePerson(player);
    // The count has to rise as soon as the bot has answered, not when its hour of pace is over.
    return choices->Moves() > 0;
  });
  // Kept along with `choices` so that both can be read after the program has quit.
  const std::shared_ptr<SeatedPlay> seat = ai->Seat()->Followed();
  game.Quit();
  // Read straight after quitting with no further wait, so quitting must already have seen the seat
  // thread out.
  EXPECT_EQ(seat->Standing(), SeatStanding::Stopped);
  EXPECT_FALSE(seat->Failure());
  EXPECT_TRUE(choices->BotDisposed()) << "the seat thread closed the bot on its way out";
  EXPECT_EQ(choices->BotThreads().size(), 1u);
  EXPECT_FALSE(choices->BotThreads().contains(std::this_thread::get_id()));
}

TEST_F(AgainstTheAi, AnOpeningTheEngineRefusesReturnsToTheComputerDuelSetUp) {
  game.AllowError("opening the duel against the AI failed");
  Open();
  ai = &DuelHandoff::AiOpponent(*board);
  std::vector<std::string> loaded;
  // Records the name instead of loading, so the duel's scene and its `host` remain for the checks
  // below.
  ai->LoadScene = [&loaded](std::string_view scene) { loaded.emplace_back(scene); };
  // Both decks are whole as far as the record can tell, so it is built without complaint. The
  // unknown card is refused only when `Play` opens the duel.
  const HeldVsAi unknown(BotTier::Easy, Deck({"no-such-card"}, {}), std::nullopt,
                         Bot({"no-such-card"}, {}), 1, 2, std::nullopt, std::nullopt, std::nullopt);
  ai->Play(board, names, host, unknown);
  EXPECT_TRUE(ai->Stopped());
  EXPECT_FALSE(ai->Seat()) << "no seat was started";
  EXPECT_FALSE(ai->Choices());
  EXPECT_THAT(loaded, ElementsAre("Menus"));
  // The destination is left for the menus to take, and it names the set-up of a duel against the
  // computer.
  EXPECT_EQ(presentation::DuelReturn::Take(), presentation::DuelDestination::VsAi);
  EXPECT_FALSE(host->Screen()->Links().Halting()) << "the failure is not shown on the duel screen";
}

TEST_F(AgainstTheAi, PlayRefusesAMissingBoardOrRecord) {
  Open();
  ai = &DuelHandoff::AiOpponent(*board);
  try {
    ai->Play(nullptr, names, host, Staged());
    ADD_FAILURE() << "played on no board";
  } catch (const ArgumentError& error) {
    EXPECT_EQ(error.Parameter(), "board");
  }
  try {
    ai->Play(board, names, host, std::nullopt);
    ADD_FAILURE() << "played nothing";
  } catch (const ArgumentError& error) {
    EXPECT_EQ(error.Parameter(), "playing");
  }
  try {
    // An empty record is refused at the hand-over itself, under the same parameter name that
    // `Play` uses.
    DuelHandoff::HandOver(std::optional<HeldVsAi>());
    ADD_FAILURE() << "handed over nothing";
  } catch (const ArgumentError& error) {
    EXPECT_EQ(error.Parameter(), "playing");
  }
}

}  // namespace
}  // namespace quennath::hosting
