/*
 * Drives an Arena directly, without a server, through the life of a match: it is planned, its
 * seats get tickets, the tickets are redeemed, and the finished duel leaves the live list. Time is
 * moved by hand where a ticket's end matters. The last test uses two more threads to show that
 * replacing a hook blocks while the old one is still running, which is what lets a hook's owner go
 * away afterwards.
 */
#include "sandbox/arena.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace quennath::sandbox {
namespace {

using testing::ElementsAre;
using testing::Field;
using wire::PlayerId;

TEST(Arena, ASeatKeepsOneCurrentTicketUntilItIsUsed) {
  Arena arena;
  const auto match = arena.Plan(true, {Sitter{.IsBot = true}, Sitter{.Account = "ada"}}).Match;
  // A stranger's name, a match number that was not planned, and an empty name get no ticket; the
  // empty name must not be taken for the bot, which was planned without an account.
  EXPECT_EQ(arena.TicketFor(match, "bo"), std::nullopt);
  EXPECT_EQ(arena.TicketFor(match + 1, "ada"), std::nullopt);
  EXPECT_EQ(arena.TicketFor(match, ""), std::nullopt);

  const std::string first = arena.TicketFor(match, "ada").value().Ticket;
  EXPECT_EQ(first.size(), 64U);
  EXPECT_EQ(arena.TicketFor(match, "ada").value().Ticket, first);
  const auto redeemed = arena.Redeem(first);
  ASSERT_TRUE(redeemed);
  EXPECT_EQ(redeemed->Match, match);
  EXPECT_EQ(redeemed->Seat, PlayerId::Two);
  EXPECT_EQ(redeemed->Account, "ada");
  // Redeeming spends the ticket, so the same text fails the second time and the next request has
  // to make a new one.
  EXPECT_EQ(arena.Redeem(first), std::nullopt);

  const std::string next = arena.TicketFor(match, "ada").value().Ticket;
  EXPECT_NE(next, first);
  EXPECT_TRUE(arena.Redeem(next));
}

TEST(Arena, ATicketIsRefusedOnceItsLifeIsOverAndAFreshOneTakesItsPlace) {
  DrivenClock clock;
  Arena arena;
  const auto match = arena.Plan(true, {Sitter{.Account = "ada"}, Sitter{.IsBot = true}}).Match;
  // Under the driven clock time moves by Advance alone, so the ends of tickets can be compared
  // exactly.
  const UtcTime issuedAt = Clock::UtcNow();
  const IssuedTicket first = arena.TicketFor(match, "ada", std::chrono::seconds(30)).value();
  EXPECT_EQ(first.ExpiresAt, issuedAt + std::chrono::seconds(30));
  clock.Advance(std::chrono::seconds(20));
  // Asking again within its life gives the same ticket and the same end, whatever life is asked.
  const IssuedTicket again = arena.TicketFor(match, "ada", std::chrono::seconds(30)).value();
  EXPECT_EQ(again.Ticket, first.Ticket);
  EXPECT_EQ(again.ExpiresAt, first.ExpiresAt);
  // 20 s and 10 s make exactly the 30 s of life: a ticket is already refused at its end, not just
  // after it.
  clock.Advance(std::chrono::seconds(10));
  EXPECT_EQ(arena.Redeem(first.Ticket), std::nullopt);

  const IssuedTicket fresh = arena.TicketFor(match, "ada", std::chrono::seconds(30)).value();
  EXPECT_NE(fresh.Ticket, first.Ticket);
  // Issued 30 s after the first and living 30 s itself, so it ends 60 s after issuedAt.
  EXPECT_EQ(fresh.ExpiresAt, issuedAt + std::chrono::seconds(60));
  // One millisecond before its end the ticket still redeems, the other side of the boundary tested
  // above.
  clock.Advance(std::chrono::milliseconds(29'999));
  EXPECT_TRUE(arena.Redeem(fresh.Ticket));
}

TEST(Arena, AFinishedDuelLeavesTheLiveListOnceAndEndsItsTickets) {
  Arena arena;
  std::vector<std::int64_t> told;
  arena.SetOnFinished([&](const FinishedDuel& duel) { told.push_back(duel.Match); });
  std::vector<PlannedMatch> planned;
  arena.SetOnPlanned([&](const PlannedMatch& match) { planned.push_back(match); });
  const auto first = arena.Plan(false, {Sitter{.Account = "ada"}, Sitter{.Account = "bo"}});
  const auto second = arena.Plan(false, {Sitter{.Account = "cy"}, Sitter{.IsBot = true}});
  EXPECT_THAT(planned, ElementsAre(Field(&PlannedMatch::Match, first.Match),
                                   Field(&PlannedMatch::Match, second.Match)));
  const std::string ticket = arena.TicketFor(first.Match, "bo").value().Ticket;
  // The later match reports first, yet the live list is expected in the order of planning.
  arena.Playing({.Match = second.Match, .Turn = 3});
  arena.Playing({.Match = first.Match, .Turn = 1});
  EXPECT_THAT(arena.Live(), ElementsAre(Field(&LiveDuel::Match, first.Match),
                                        Field(&LiveDuel::Match, second.Match)));

  EXPECT_FALSE(arena.IsOver(first.Match));
  arena.Finish({.Match = first.Match});
  // The repeated finish must be ignored; the list of told matches below would otherwise hold the
  // match twice.
  arena.Finish({.Match = first.Match});
  EXPECT_TRUE(arena.IsOver(first.Match));
  EXPECT_FALSE(arena.IsOver(second.Match));
  // A report that comes late must not bring a finished duel back: the list below still holds just
  // the other match, at turn 3.
  arena.Playing({.Match = first.Match, .Turn = 2});
  EXPECT_THAT(told, ElementsAre(first.Match));
  EXPECT_THAT(arena.Live(), ElementsAre(Field(&LiveDuel::Turn, 3)));
  EXPECT_EQ(arena.Redeem(ticket), std::nullopt);
  EXPECT_EQ(arena.TicketFor(first.Match, "ada"), std::nullopt);
  // The plan outlives the duel, so its seats can still be looked up after the tickets are gone.
  EXPECT_EQ(arena.Planned(first.Match)->Seats[1].Account, "bo");
}

TEST(Arena, SettingAHookWaitsForTheCallOfTheOldOneToReturn) {
  Arena arena;
  std::mutex lock;
  std::condition_variable wake;
  bool entered = false, released = false;
  std::atomic<bool> returned = false, returnedBeforeSetterDid = false;
  arena.SetOnFinished([&](const FinishedDuel&) {
    std::unique_lock hold(lock);
    entered = true;
    wake.notify_all();
    wake.wait(hold, [&] { return released; });
    hold.unlock();
    // Work that an owner going away too soon would cut short.
    for (int step = 0; step < 10'000; ++step) std::this_thread::yield();
    returned = true;
  });
  // No match was planned here, so the wait below relies on Finish calling the hook for an
  // unplanned number too. The thread is declared after the locals that the hook captures, and is
  // therefore joined before they are destroyed.
  std::jthread finishing([&] { arena.Finish({.Match = 1}); });
  {
    std::unique_lock hold(lock);
    // The hook must be inside its call before it is replaced, or the setter would have nothing to
    // wait for and the test would prove nothing.
    wake.wait(hold, [&] { return entered; });
  }
  std::jthread unhooking([&] {
    {
      const std::lock_guard hold(lock);
      // Released before the setter is called: the setter blocks until the hook returns, so the
      // other order would deadlock.
      released = true;
    }
    wake.notify_all();
    arena.SetOnFinished(nullptr);
    // Read straight after the setter comes back; it is true only if the old hook had run to its
    // last line by then.
    returnedBeforeSetterDid = returned.load();
  });
  unhooking.join();
  EXPECT_TRUE(returnedBeforeSetterDid);
}

}  // namespace
}  // namespace quennath::sandbox
