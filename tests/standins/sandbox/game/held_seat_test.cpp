#include <chrono>

#include "core/clock.h"
#include "game_server_fixture.h"
#include "rules/replay/replay.h"

namespace quennath::sandbox {
namespace {

using namespace std::chrono_literals;
using wire::PlayerId;
using wire::ServerResponse;
using wire::ServerRule;

class HeldSeatTest : public GameServerTest {
 protected:
  HeldSeatTest() { Start(); }
  ~HeldSeatTest() override { server.reset(); }

  /// Asks until the server has noticed that seat One's link is gone.
  static ServerResponse::Seating AwaitAway(session::ServerLink& asker) {
    for (;;) {
      auto seating = asker.Seats();
      if (seating.OneReconnectMillis) return seating;
    }
  }

  DrivenClock clock;
};

TEST_F(HeldSeatTest, ADroppedSeatIsHeldAndRetakenWithAFreshTicket) {
  const std::int64_t match = AgainstTheBot("ada");
  const std::string first = TicketOf(match, "ada");
  Seat ada = Redeem(first);
  CallIfAsked(*ada.Link, PlayerId::One);
  const auto watcher = Connect();
  watcher->Watch(match);
  EXPECT_EQ(watcher->Seats().OneReconnectMillis, std::nullopt);

  ada.Duel->Dispose();
  EXPECT_EQ(AwaitAway(*watcher).OneReconnectMillis, 60000);
  clock.Advance(10s);
  EXPECT_EQ(watcher->Seats().OneReconnectMillis, 50000);
  EXPECT_EQ(watcher->Seats().TwoReconnectMillis, std::nullopt);

  EXPECT_EQ(RefusalOf([&] { Redeem(first); }), ServerRule::TicketRefused);
  const Seat back = Redeem(TicketOf(match, "ada"));
  EXPECT_EQ(back.Match(), match);
  EXPECT_EQ(back.Chair(), PlayerId::One);
  EXPECT_EQ(watcher->Seats().OneReconnectMillis, std::nullopt);
  EXPECT_EQ(back.Duel->View(PlayerId::One).Viewer, PlayerId::One);
  EXPECT_EQ(FinishedSoFar(), std::nullopt);
}

TEST_F(HeldSeatTest, AfterFifteenSilentSecondsTheServerEndsTheLinkAndHoldsTheSeat) {
  const Seat ada = SitAs("ada");
  const Seat bo = SitAs("bo", ada.Match());
  CallIfAsked(*ada.Link, PlayerId::One);
  CallIfAsked(*bo.Link, PlayerId::Two);

  clock.AwaitWaiter(15s);
  clock.Advance(14s);
  EXPECT_EQ(ada.Link->Seats().Match, ada.Match());
  clock.AwaitWaiter(15s);
  clock.Advance(15s);
  // The server's side notices the silence on its own thread: a word from ada before it has would
  // still be read, so a watcher waits until the seat is held before ada speaks again. Under load
  // the server may have begun its wait for ada's next word only after the clock moved (the wait
  // awaited above can be the client's own): then a moment more lets that wait end too.
  const auto watcher = Connect();
  watcher->Watch(ada.Match());
  for (int asked = 1; !watcher->Seats().OneReconnectMillis; ++asked)
    if (asked % 50 == 0) clock.Advance(1s);
  EXPECT_THROW(ada.Link->Seats(), session::ServerUnreachableException);

  const Seat back = SitAs("ada", ada.Match());
  EXPECT_EQ(back.Chair(), PlayerId::One);
  EXPECT_EQ(back.Link->Seats().OneReconnectMillis, std::nullopt);
}

TEST_F(HeldSeatTest, ASeatNotTakenBackInTimeIsAbandonedAndLoses) {
  const Seat ada = SitAs("ada");
  const Seat bo = SitAs("bo", ada.Match());
  CallIfAsked(*ada.Link, PlayerId::One);
  CallIfAsked(*bo.Link, PlayerId::Two);

  ada.Duel->Dispose();
  AwaitAway(*bo.Link);
  // In steps, each with a word from bo, whose own link would fall silent otherwise.
  for (int step = 0; step < 6; ++step) {
    clock.Advance(step < 5 ? 10s : 9s);
    bo.Link->Seats();
  }
  EXPECT_EQ(bo.Link->Seats().OneReconnectMillis, 1000);
  clock.Advance(1s);

  const FinishedDuel finished = AwaitFinished();
  EXPECT_EQ(finished.Match, ada.Match());
  EXPECT_EQ(finished.Winner, PlayerId::Two);
  EXPECT_EQ(finished.Ending, "Abandoned");
  EXPECT_EQ(RefusalOf([&] { SitAs("ada", ada.Match()); }), ServerRule::SeatAbandoned);
  EXPECT_EQ(bo.Duel->ToAct().Result, (wire::GameResult::Won{.Player = PlayerId::Two}));

  auto replay = rules::Replay::Open("baseset", finished.Record, PlayerId::Two);
  ASSERT_TRUE(std::holds_alternative<rules::Replay>(replay));
}

}  // namespace
}  // namespace quennath::sandbox
