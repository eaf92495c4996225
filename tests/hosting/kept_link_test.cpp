/*
 * Tests KeptLink, which holds one server link at a time, keeps a pulse of seat questions going on
 * it, and runs timed rounds of tries to replace it once it fails. Time comes from a clock the test
 * advances, and the server answers only what the test scripts, while the rounds run on a thread of
 * their own. A test therefore waits until that thread is seen waiting before it moves the clock.
 * The ResumeRule tests check what a pause of a given length does to a link in each state of
 * health.
 */
#include "hosting/kept_link.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/clock.h"
#include "core/errors.h"
#include "hosting/seat_ended.h"
#include "session/scripted_server.h"
#include "session/server/server_errors.h"

namespace quennath::hosting {
namespace {

using namespace std::chrono_literals;
using session::ScriptedServer;
using session::ServerLink;
using testing::Contains;
using testing::ElementsAre;
using testing::Not;

// The pulse's request is compared as exact text, so a change in key order or version number shows
// up here.
constexpr auto kAskedSeats = R"({"version":19,"request":{"type":"MatchSeats"}})";
constexpr auto kSeating = R"({"type":"Seating","match":3,"one":"ada","two":"bo",)"
                          R"("oneSleeve":null,"twoSleeve":null})";

/// Waits in real time for what another thread does without a timed wait of its own to be seen.
template <class Condition>
bool Settles(Condition holds) {
  // The deadline uses the steady clock because the driven clock stands still unless a test moves
  // it. It only limits how long a failure takes; a condition that holds returns at once.
  const auto giveUp = std::chrono::steady_clock::now() + 20s;
  while (!holds()) {
    if (std::chrono::steady_clock::now() > giveUp) return false;
    std::this_thread::yield();
  }
  return true;
}

class KeptLinkTest : public testing::Test {
 protected:
  ~KeptLinkTest() override {
    // Disposing comes first because it ends the rounds. Waiting first could block for good, since
    // nobody advances the clock any more. The wait then keeps the thread from touching members
    // that are about to be destroyed. The future is not valid if no rounds were started or their
    // result was already taken.
    kept->Dispose();
    if (reconnecting.valid()) reconnecting.wait();
  }

  /// Holds a new link to `at` and waits for its pulse's first question.
  std::shared_ptr<ServerLink> HoldOn(ScriptedServer& at) {
    auto link = at.Connect();
    EXPECT_TRUE(kept->Hold(link));
    // Once this question has been read the pulse is waiting for its reply, so the next
    // server.Answer belongs to that exchange.
    EXPECT_EQ(at.NextRequest(), kAskedSeats);
    return link;
  }

  void AwaitDowns(int count) {
    std::unique_lock lock(heard);
    // The predicate also accepts a loss reported before the wait began, so an early notification
    // is not missed.
    EXPECT_TRUE(downed.wait_for(lock, 20s, [&] { return downs >= count; })) << downs;
  }

  int Downs() {
    const std::lock_guard lock(heard);
    return downs;
  }

  /// Starts the rounds on a thread of their own; every try is timed from now and fails, except
  /// the one numbered `succeeding` (from 1), which holds a new link on `server`.
  void StartReconnecting(int succeeding = 0) {
    // Taken before the thread starts, so that the immediate first try is recorded as 0.
    const Seconds start = Clock::Now();
    // The async policy is needed: a deferred call would not run until someone asked for its
    // result.
    reconnecting = std::async(std::launch::async, [this, start, succeeding] {
      return kept->Reconnect([this, start, succeeding] {
        const std::lock_guard lock(heard);
        tries.push_back((Clock::Now() - start).count());
        if (static_cast<int>(tries.size()) != succeeding) return false;
        return kept->Hold(server.Connect());
      });
    });
  }

  std::vector<double> Tries() {
    const std::lock_guard lock(heard);
    return tries;
  }

  /// Lets the round's remaining waits pass, then waits for the kept link to call itself lost.
  void DriveRound(std::vector<Seconds> waits) {
    for (const Seconds wait : waits) {
      // Advancing before the other thread waits would make it count from the later time and shift
      // all the tries after it.
      clock.AwaitWaiter(wait);
      clock.Advance(wait);
    }
    ASSERT_TRUE(Settles([&] { return kept->Health() == LinkHealth::Lost; }));
  }

  // Declared first and so destroyed last, after the members that may still be waiting on it.
  DrivenClock clock;
  ScriptedServer server;
  std::mutex heard;
  std::condition_variable downed;
  int downs = 0;
  std::vector<double> tries;
  // Declared after the mutex, condition and counter its callback uses, so the link is destroyed
  // before they are.
  std::shared_ptr<KeptLink> kept = KeptLink::Make([this] {
    const std::lock_guard lock(heard);
    ++downs;
    downed.notify_all();
  });
  std::future<bool> reconnecting;
};

// The gaps between the six tries of one round. Added up they put the tries at 0, 1, 3, 7, 15 and
// 23 seconds.
const std::vector<Seconds> kWholeRound = {1s, 2s, 4s, 8s, 8s};

TEST_F(KeptLinkTest, IsHealthyBeforeItHoldsALinkAndSlowOnceAnExchangeLagsPastTwoSeconds) {
  EXPECT_EQ(kept->Health(), LinkHealth::Healthy);
  EXPECT_FALSE(kept->Seating());
  EXPECT_FALSE(kept->Link());

  const auto link = HoldOn(server);
  EXPECT_EQ(kept->Link(), link);
  clock.Advance(2s);
  EXPECT_EQ(kept->Health(), LinkHealth::Healthy) << "two seconds is not yet slow";
  clock.Advance(0.5s);
  EXPECT_EQ(kept->Health(), LinkHealth::Slow);

  server.Answer(kSeating);
  // The pulse goes into its two-second wait only after an exchange, so seeing that waiter means
  // the answer has been taken in.
  clock.AwaitWaiter(2s);
  EXPECT_EQ(kept->Health(), LinkHealth::Healthy);
  ASSERT_TRUE(kept->Seating());
  EXPECT_EQ(kept->Seating()->Two, "bo");
  EXPECT_EQ(kept->Exchanges(), 1);
}

TEST_F(KeptLinkTest, APulseThatFailsOnASoundSocketClosesTheLinkAndWakesTheOwnerOnce) {
  const auto link = HoldOn(server);
  // A well-formed reply of the wrong type: the socket stays open, yet the pulse's question has
  // failed.
  server.Answer(R"({"type":"Left"})");
  AwaitDowns(1);

  EXPECT_TRUE(kept->Failing());
  EXPECT_EQ(kept->Health(), LinkHealth::Reconnecting);
  EXPECT_THROW(link->Seats(), session::ServerUnreachableException)
      << "the owner's next request must fail, or it would never reconnect";

  kept->DropNow();
  EXPECT_EQ(Downs(), 1) << "a link is reported lost once";
}

TEST_F(KeptLinkTest, TheFailureOfALinkAlreadyReplacedWakesNobody) {
  ScriptedServer earlier;
  const auto first = HoldOn(earlier);
  HoldOn(server);
  // The replaced link fails after its successor is in place, so its failure must not be taken for
  // the successor's.
  earlier.HangUp();
  first->Dispose();

  // A full exchange on the new link shows that it kept working after the old one died.
  server.Answer(kSeating);
  clock.AwaitWaiter(2s);
  EXPECT_EQ(Downs(), 0);
  EXPECT_FALSE(kept->Failing());
  EXPECT_EQ(kept->Health(), LinkHealth::Healthy);
}

TEST_F(KeptLinkTest, TriesSixTimesInThirtySecondsThenWaitsLostForARetry) {
  HoldOn(server);
  kept->DropNow();
  // Six tries fail in the first round, so the seventh can only come from a retry.
  StartReconnecting(7);
  clock.AwaitWaiter(1s);
  EXPECT_EQ(kept->Health(), LinkHealth::Reconnecting);
  EXPECT_FALSE(kept->Link()) << "the old link is let go when the rounds begin";
  // Asked for while a round is still running, this must be forgotten. Were it remembered, a
  // seventh try would follow the sixth without the later Retry.
  kept->Retry();

  DriveRound(kWholeRound);
  EXPECT_THAT(Tries(), ElementsAre(0, 1, 3, 7, 15, 23))
      << "and a retry asked for before the round was lost was not kept";
  clock.Advance(60s);
  EXPECT_EQ(Tries().size(), 6u);
  EXPECT_EQ(kept->Health(), LinkHealth::Lost);

  kept->Retry();
  ASSERT_EQ(reconnecting.wait_for(20s), std::future_status::ready);
  EXPECT_TRUE(reconnecting.get());
  // The last entry is 23 + 60: the retry was made a minute after the sixth try and did not wait
  // first.
  EXPECT_THAT(Tries(), ElementsAre(0, 1, 3, 7, 15, 23, 83)) << "a fresh round tries at once";
  EXPECT_EQ(kept->Health(), LinkHealth::Healthy);
  EXPECT_TRUE(kept->Link());
  EXPECT_EQ(server.NextRequest(), kAskedSeats) << "the new link has a pulse";
}

TEST_F(KeptLinkTest, ATryThatOutlastsTheNextOffsetIsFollowedAtOnce) {
  HoldOn(server);
  kept->DropNow();
  std::promise<void> inTry;
  std::promise<void> release;
  auto released = release.get_future().share();
  const Seconds start = Clock::Now();
  reconnecting = std::async(std::launch::async, [&, released] {
    return kept->Reconnect([&, released] {
      const std::lock_guard lock(heard);
      tries.push_back((Clock::Now() - start).count());
      if (tries.size() == 1) {
        inTry.set_value();
        // The mutex is released while the try stalls and taken again before the guard unlocks it
        // at the end of the scope.
        heard.unlock();
        released.wait();
        heard.lock();
      }
      return tries.size() == 3;
    });
  });
  inTry.get_future().wait();
  // The clock jumps to 5 s while the first try is still stuck, past the offsets 1 and 3. The
  // second and third tries then follow without a wait, and the third succeeds before the one due
  // at 7 s.
  clock.Advance(5s);
  release.set_value();
  ASSERT_EQ(reconnecting.wait_for(20s), std::future_status::ready);
  EXPECT_TRUE(reconnecting.get());
  EXPECT_THAT(Tries(), ElementsAre(0, 5, 5)) << "the tries due at 1 and 3 s both came late";
}

TEST_F(KeptLinkTest, DisposingEndsTheRoundsAtOnceAndRefusesLaterLinks) {
  for (const bool whileLost : {false, true}) {
    SCOPED_TRACE(whileLost ? "lost" : "between tries");
    // Each pass needs a new link because a disposed one takes no more. The empty callback means
    // that nobody is told of a loss.
    kept = KeptLink::Make({});
    tries.clear();
    StartReconnecting();
    if (whileLost)
      DriveRound(kWholeRound);
    else
      clock.AwaitWaiter(1s);

    kept->Dispose();
    ASSERT_EQ(reconnecting.wait_for(20s), std::future_status::ready);
    EXPECT_FALSE(reconnecting.get());
    EXPECT_EQ(kept->Health(), LinkHealth::Healthy);

    const auto offered = server.Connect();
    EXPECT_FALSE(kept->Hold(offered));
    // A refused link is closed as well, so the caller is not left with an open connection that
    // nobody keeps.
    EXPECT_THROW(offered->Seats(), session::ServerUnreachableException);
    EXPECT_THAT(KeptLink::Live(), Not(Contains(kept)));
  }
}

TEST_F(KeptLinkTest, ATryThatThrowsEndsTheRoundsWithItsFailure) {
  reconnecting = std::async(std::launch::async, [this] {
    // A try that returns false leads to the next try, whereas one that throws leaves Reconnect,
    // and the future rethrows the exception from get.
    return kept->Reconnect([]() -> bool { throw SeatEndedException(SeatEnd::DidNotReturnInTime); });
  });
  try {
    reconnecting.get();
    ADD_FAILURE() << "the failure was swallowed";
  } catch (const SeatEndedException& ended) {
    EXPECT_EQ(ended.Reason(), SeatEnd::DidNotReturnInTime);
    EXPECT_STREQ(ended.what(),
                 "this seat did not come back within its reconnect allowance and has abandoned "
                 "the duel, so it cannot be taken back");
  }
  EXPECT_EQ(kept->Health(), LinkHealth::Healthy);
}

TEST_F(KeptLinkTest, CountsTheExchangesOfEveryLinkItHeld) {
  ScriptedServer earlier;
  const auto first = HoldOn(earlier);
  earlier.Answer(kSeating);
  clock.AwaitWaiter(2s);
  first->Dispose();
  // The first try succeeds at once, so the clock need not move and the new link's exchange is the
  // only one to add.
  StartReconnecting(1);
  ASSERT_EQ(reconnecting.wait_for(20s), std::future_status::ready);
  ASSERT_TRUE(reconnecting.get());
  EXPECT_EQ(server.NextRequest(), kAskedSeats);
  server.Answer(kSeating);
  // The first link's pulse may still be leaving its wait, so a waiter is no sign that the second
  // exchange was counted.
  EXPECT_TRUE(Settles([&] { return kept->Exchanges() == 2; })) << kept->Exchanges();
}

TEST(ResumeRule, RetakesAfterTheServerWouldHaveGivenUpAndGivesALostLinkAFreshRound) {
  // Lost is decided before the pause is looked at, so 0 and 600 seconds give the same step.
  // Otherwise 15 seconds is the first length that retakes, and 14.9 still probes.
  const std::tuple<LinkHealth, double, ResumeStep> cases[] = {
      {LinkHealth::Lost, 0, ResumeStep::FreshRound},
      {LinkHealth::Lost, 600, ResumeStep::FreshRound},
      {LinkHealth::Healthy, 14.9, ResumeStep::Probe},
      {LinkHealth::Healthy, 15, ResumeStep::Retake},
      {LinkHealth::Slow, 15, ResumeStep::Retake},
      {LinkHealth::Reconnecting, 40, ResumeStep::Retake},
      {LinkHealth::Reconnecting, 2, ResumeStep::Probe},
  };
  for (const auto& [health, paused, step] : cases)
    EXPECT_EQ(ResumeRule::For(health, Seconds(paused)), step)
        << static_cast<int>(health) << " after " << paused << " s";
}

TEST_F(KeptLinkTest, AResumeProbesAfterAShortPauseAndDropsTheLinkAfterALongOne) {
  const auto link = HoldOn(server);
  server.Answer(kSeating);
  clock.AwaitWaiter(2s);

  // The length is passed in and the clock stays put, so the second question cannot come from the
  // pulse's own two-second interval.
  ResumeRule::Resumed(14s);
  EXPECT_EQ(server.NextRequest(), kAskedSeats) << "asked again without waiting out the interval";
  EXPECT_EQ(Downs(), 0);

  ResumeRule::Resumed(15s);
  AwaitDowns(1);
  EXPECT_TRUE(kept->Failing());
  EXPECT_THROW(link->Seats(), session::ServerUnreachableException);
}

TEST_F(KeptLinkTest, AResumeGivesALostLinkAFreshRoundWhateverThePause) {
  StartReconnecting();
  DriveRound(kWholeRound);

  ResumeRule::Resumed(1s);
  clock.AwaitWaiter(1s);
  // Six tries from the lost round and one made at once by the new round. The waiter at one second
  // shows that this seventh try is already over.
  EXPECT_EQ(Tries().size(), 7u);
  EXPECT_EQ(kept->Health(), LinkHealth::Reconnecting);
}

TEST_F(KeptLinkTest, IsLiveUntilDisposedOrDestroyed) {
  auto other = KeptLink::Make({});
  EXPECT_THAT(KeptLink::Live(), ElementsAre(kept, other));
  // Letting go of the last pointer is enough to leave the list, so the list must not keep links
  // alive itself.
  other.reset();
  EXPECT_THAT(KeptLink::Live(), ElementsAre(kept));
  kept->Dispose();
  // A second call has to be harmless, since the fixture's destructor disposes the link again.
  kept->Dispose();
  EXPECT_THAT(KeptLink::Live(), testing::IsEmpty());
}

}  // namespace
}  // namespace quennath::hosting
