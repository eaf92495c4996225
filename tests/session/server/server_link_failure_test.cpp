/*
 * Tests how a link fails: on connecting, on time running out, on being disposed, and when the
 * connection ends or an answer is too long. The blocking call runs on a second thread while the
 * test plays the server and moves the clock, so no real time has to pass. A test waits until the
 * link is known to be waiting before it advances the clock or hangs up, as otherwise the call
 * might start its time only afterwards.
 */
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <stop_token>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/clock.h"
#include "core/errors.h"
#include "core/tcp.h"
#include "session/scripted_server.h"
#include "session/server/server_link.h"
#include "session/throws.h"
#include "support/deaf_port.h"

namespace quennath::session {
namespace {

using namespace std::chrono_literals;

constexpr auto kClosed = "this connection to the server has been closed";

ServerAddress AddressOf(const DeafPort& port) { return {.Host = "127.0.0.1", .Port = port.Port()}; }

/// Runs `call` on a thread of its own, and gives the sentence with which it finds the server gone.
std::future<std::string> Unreachable(std::function<void()> call) {
  return std::async(std::launch::async, [call = std::move(call)]() -> std::string {
    try {
      call();
      return "(no failure)";
    } catch (const ServerUnreachableException& failure) {
      return failure.what();
    }
  });
}

TEST(ServerLinkConnect, SaysWhereNothingAnswered) {
  // The listener lives only to the end of this statement, which leaves a port that was just free
  // and has nobody listening.
  const ServerAddress nobody{.Host = "127.0.0.1", .Port = TcpListener().Port()};

  EXPECT_FAILS(ServerLink::Connect(nobody), ServerUnreachableException,
               "nothing answered at " + nobody.ToString() + ": Connection refused");
}

TEST(ServerLinkConnect, GivesUpAfterTenSeconds) {
  DrivenClock clock;
  const DeafPort port;

  auto failure = Unreachable([&] { ServerLink::Connect(AddressOf(port)); });
  clock.AwaitWaiter(10s);
  clock.Advance(10s);

  EXPECT_EQ(failure.get(),
            "nothing at " + AddressOf(port).ToString() + " accepted a connection within 10 s");
}

TEST(ServerLinkConnect, CanBeCancelled) {
  DrivenClock clock;
  const DeafPort port;
  std::stop_source leaving;

  // A future from std::async waits for its thread when destroyed, so the test cannot finish before
  // Connect has thrown. Being declared last, it is destroyed while the port and clock still exist.
  const auto connecting = std::async(std::launch::async, [&] {
    EXPECT_THROW(ServerLink::Connect(AddressOf(port), leaving.get_token()), CancelledError);
  });
  clock.AwaitWaiter(10s);
  leaving.request_stop();
}

class ServerLinkFailure : public testing::Test {
 protected:
  /// Starts an exchange, and returns once the server has its request.
  std::future<std::string> BeginToss() {
    auto failure = Unreachable([this] { link->Toss(); });
    // Reading the request also lets the server send one answer, or makes a later hang-up look like
    // a plain end instead of a reset.
    server.NextRequest();
    return failure;
  }

  DrivenClock clock;
  ScriptedServer server;
  std::shared_ptr<ServerLink> link = server.Connect();
};

TEST_F(ServerLinkFailure, ASilentServerFailsTheLinkForGood) {
  auto failure = BeginToss();
  clock.AwaitWaiter(20s);
  clock.Advance(3s);
  EXPECT_NEAR(link->Outstanding().count(), 3.0, 1e-6);
  // Together with the 3 seconds before, this makes 20.001, just past the limit.
  clock.Advance(17.001s);

  EXPECT_EQ(failure.get(), "the server did not answer within 20 s");
  EXPECT_EQ(link->Outstanding(), 0s);
  EXPECT_EQ(server.NextRequest(), std::nullopt);
  link->Dispose();
  // Disposing a link that has already failed does not replace the first reason.
  EXPECT_FAILS(link->Seats(), ServerUnreachableException, "the server did not answer within 20 s");
}

// The time is the whole answer's: a server that sends a byte now and then is given up at it.
TEST_F(ServerLinkFailure, AnAnswerThatTricklesFailsAtTheExchangesTime) {
  auto failure = BeginToss();
  clock.AwaitWaiter(20s);
  server.Send("{");
  clock.AwaitWaiter(20s);
  clock.Advance(15s);
  server.Send("\"");
  clock.AwaitWaiter(5s);
  clock.Advance(5.001s);
  EXPECT_EQ(failure.get(), "the server did not answer within 20 s");
}

TEST_F(ServerLinkFailure, TakingASeatIsGivenThirtySeconds) {
  // Creating, joining and redeeming in turn. The lambdas read the `link` member when they run, so
  // they use the connection made in the loop.
  const std::function<void()> calls[] = {[&] { link->Seat(std::nullopt, {}); },
                                         [&] { link->Seat(3, {}); },
                                         [&] { link->RedeemSeat("ticket", {}, {}, {}); }};
  for (const auto& call : calls) {
    // The previous link has failed for good, so the next call needs a new one.
    link = server.Connect();
    auto failure = Unreachable(call);
    clock.AwaitWaiter(30s);
    clock.Advance(30s);
    EXPECT_EQ(failure.get(), "the server did not answer within 30 s");
  }
}

TEST_F(ServerLinkFailure, DisposingEndsTheExchangeInFlightAndTheOneBehindIt) {
  auto inFlight = BeginToss();
  // Waits for its turn behind the toss, or starts only after the disposal; it ends with the same
  // sentence either way.
  auto behind = Unreachable([&] { link->Seats(); });
  clock.AwaitWaiter(20s);

  link->Dispose();

  EXPECT_EQ(inFlight.get(), kClosed);
  EXPECT_EQ(behind.get(), kClosed);
  // Had the second request been sent, it would be returned here.
  EXPECT_EQ(server.NextRequest(), std::nullopt);
}

TEST_F(ServerLinkFailure, AServerThatClosesWithoutAnsweringIsUnreachable) {
  auto failure = BeginToss();
  server.HangUp();

  EXPECT_EQ(failure.get(), "the server closed the connection without answering");
}

TEST_F(ServerLinkFailure, AResetConnectionIsUnreachable) {
  auto failure = Unreachable([&] { link->Toss(); });
  // The request is deliberately left unread in the server's socket, because closing a socket with
  // unread data is what resets the connection.
  clock.AwaitWaiter(20s);
  server.HangUp();

  EXPECT_EQ(failure.get(), "the connection to the server failed: Connection reset by peer");
}

// Half a JSON text could also be taken for a malformed answer; the end of the connection has to
// win, as Unreachable catches nothing else.
TEST_F(ServerLinkFailure, AnAnswerCutShortIsALostConnectionNotADisagreement) {
  auto failure = BeginToss();
  server.Send(R"({"type":"Tossed","match":3,)");
  server.HangUp();

  EXPECT_EQ(failure.get(),
            "the connection to the server failed: it ended in the middle of an answer");
}

TEST_F(ServerLinkFailure, AWholeAnswerCountsWithoutItsLineFeed) {
  auto watching = std::async(std::launch::async, [&] { return link->Watch(3); });
  server.NextRequest();
  // No line feed is sent, so the end of the connection is what completes the line.
  server.Send(R"({"type":"Watching","match":3})");
  server.HangUp();

  EXPECT_EQ(watching.get().Match, 3);
}

// A failure's message, which the log keeps, quotes an unreadable answer only in part.
TEST_F(ServerLinkFailure, AnUnreadableAnswerIsQuotedOnlyInPart) {
  auto tossing = std::async(std::launch::async, [&]() -> std::string {
    try {
      link->Toss();
    } catch (const ServerProtocolException& failure) {
      return failure.what();
    }
    return "no failure";
  });
  server.NextRequest();
  server.Answer(std::string(1'000'000, 'x'));
  const std::string said = tossing.get();
  // On failure only the first 300 characters are printed, not a message that may run to a million.
  EXPECT_LT(said.size(), 1'000U) << said.substr(0, 300);
  EXPECT_THAT(said, testing::HasSubstr("xxxx\u2026 (1000000 bytes in all)"));
}

TEST_F(ServerLinkFailure, AnAnswerMayBeSixteenMebibytesLongAndNoLonger) {
  std::string longest = R"({"type":"Watching","match":3})";
  // Padded with trailing blanks, which JSON allows, to exactly 16,777,216 bytes. Answer adds a
  // line feed, which does not count towards the limit.
  longest.resize(16 * 1024 * 1024, ' ');

  auto watching = std::async(std::launch::async, [&] { return link->Watch(3); });
  server.NextRequest();
  server.Answer(longest);
  EXPECT_EQ(watching.get().Match, 3);

  auto failure = BeginToss();
  // One byte over and without a line feed, so the link must give up on the length alone instead of
  // waiting for the line to end.
  server.Send(longest + ' ');
  EXPECT_EQ(failure.get(), "the connection to the server failed: an answer is longer than 16 MiB");
}

}  // namespace
}  // namespace quennath::session
