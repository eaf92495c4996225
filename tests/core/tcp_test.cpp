/*
 * Runs both ends of a TCP connection in one process, with a thread of its own for a call that is
 * meant to block. The fixture connects a client and accepts its server end, so its tests start
 * with an open pair. Limits are measured on a DrivenClock: a test waits until a call is known to
 * be waiting with a given limit, then moves the clock or ends the wait in another way. A
 * std::jthread requests a stop and joins in its destructor, which some tests use as their last
 * step.
 */
#include "core/tcp.h"

#include <array>
#include <optional>
#include <span>
#include <string>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/errors.h"
#include "support/deaf_port.h"

namespace quennath {
namespace {

using namespace std::chrono_literals;

class TcpTest : public testing::Test {
 protected:
  /// More than the system buffers between the two ends.
  static std::string Flood() { return std::string(32 << 20, 'x'); }

  // Members are built in this order: the clock ahead of the timed calls, the listener ahead of the
  // connect. Connect succeeds before Accept is called because the system completes the handshake
  // for a listening socket.
  DrivenClock clock;
  TcpListener listener;
  TcpStream client = TcpStream::Connect("localhost", listener.Port(), 10s);
  std::optional<TcpStream> server = listener.Accept({});
  std::array<char, 64 * 1024> buffer;
};

TEST_F(TcpTest, CarriesEverythingAndThenTheClose) {
  // The flood does not fit into the buffers, so sending it on the reading thread would wait for a
  // reader that never comes.
  const std::jthread sender([&] {
    server->Send(Flood(), 20s);
    server.reset();
  });
  std::size_t received = 0;
  while (const std::size_t count = client.Receive(buffer, 20s)) received += count;
  EXPECT_EQ(received, 32u << 20);
  // The system may still take the first bytes sent after the peer has closed; a flood outlasts
  // that, so the failure shows.
  EXPECT_THROW(client.Send(Flood(), 20s), IoError);
}

TEST_F(TcpTest, ATimeOutOrAStopEndsAReadAndLeavesTheStreamUsable) {
  std::jthread reader([&](std::stop_token stop) {
    EXPECT_THROW(client.Receive(buffer, 20s), TimeoutError);
    // The limits differ so that AwaitWaiter can tell which read the thread has reached. Only this
    // one is given the token, so the stop does not touch the third.
    EXPECT_THROW(client.Receive(buffer, 30s, stop), CancelledError);
    EXPECT_EQ(client.Receive(buffer, 40s), 2u);
  });
  clock.AwaitWaiter(20s);
  clock.Advance(20s);
  clock.AwaitWaiter(30s);
  reader.request_stop();
  clock.AwaitWaiter(40s);
  server->Send("hi", 1s);
}

TEST_F(TcpTest, WhatHasArrivedIsTakenWithoutWaiting) {
  EXPECT_EQ(client.ReceiveArrived(buffer), 0u) << "nothing has come";
  server->Send("hi", 1s);
  // Once a wait says a byte is there, the rest of what came is there without one.
  ASSERT_EQ(client.Receive(std::span(buffer).first(1), 1s), 1u);
  EXPECT_EQ(client.ReceiveArrived(buffer), 1u);
  EXPECT_EQ(buffer[0], 'i');
  server.reset();
  // Zero stands for the close as well as for nothing yet, so this holds whether or not the close
  // has arrived.
  EXPECT_EQ(client.ReceiveArrived(buffer), 0u) << "the close";
  client.Shutdown();
  EXPECT_THROW(client.ReceiveArrived(buffer), IoError);
}

TEST_F(TcpTest, ShutdownFailsBlockedAndLaterCalls) {
  const std::jthread reader([&] {
    EXPECT_THROW(client.Receive(buffer, 20s), IoError);
    EXPECT_THROW(client.Send("x", 20s), IoError);
  });
  clock.AwaitWaiter(20s);
  client.Shutdown();
}

TEST_F(TcpTest, ShutdownFailsABlockedSend) {
  const std::jthread sender([&] { EXPECT_THROW(client.Send(Flood(), 20s), IoError); });
  clock.AwaitWaiter(20s);
  client.Shutdown();
}

TEST(Tcp, AConnectThatNobodyAnswersEndsAtItsTimeOutOrAStop) {
  DrivenClock clock;
  const DeafPort port;
  std::jthread connector([&](std::stop_token stop) {
    EXPECT_THROW(TcpStream::Connect("127.0.0.1", port.Port(), 10s, stop), TimeoutError);
    EXPECT_THROW(TcpStream::Connect("127.0.0.1", port.Port(), 30s, stop), CancelledError);
  });
  clock.AwaitWaiter(10s);
  clock.Advance(9s);
  // AwaitWaiter goes by the time left: after 9 of 10 seconds the same connect waits for 1 more.
  clock.AwaitWaiter(1s);
  clock.Advance(1s);
  clock.AwaitWaiter(30s);
  connector.request_stop();
}

TEST(Tcp, ConnectingAndAcceptingFailInTheirOwnWays) {
  // The temporary listener is gone at the end of this line, which leaves a port where nobody
  // listens.
  const int closedPort = TcpListener().Port();
  EXPECT_THAT([&] { TcpStream::Connect("127.0.0.1", closedPort, 10s); },
              testing::ThrowsMessage<IoError>("Connection refused"));

  TcpListener listener;
  EXPECT_THROW(TcpListener{listener.Port()}, IoError);
  const std::jthread acceptor([&](std::stop_token stop) {
    EXPECT_THROW(listener.Accept(stop), CancelledError);
    // The token that ended Accept is already stopped here, so Connect is cancelled although the
    // listener is there.
    EXPECT_THROW(TcpStream::Connect("localhost", listener.Port(), 10s, stop), CancelledError);
  });
}

TEST(Tcp, ABracketedIPv6AddressIsConnectedToAsTheAddressWithin) {
  // A listener of the test's own: the platform's listens on IPv4 only.
  const int listening = socket(AF_INET6, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in6 local{};
  local.sin6_family = AF_INET6;
  local.sin6_addr = in6addr_loopback;
  socklen_t size = sizeof local;
  // The port was left at zero, so bind lets the system choose one and getsockname reads it back.
  if (listening < 0 || bind(listening, reinterpret_cast<sockaddr*>(&local), size) != 0 ||
      listen(listening, 1) != 0 ||
      getsockname(listening, reinterpret_cast<sockaddr*>(&local), &size) != 0) {
    if (listening >= 0) close(listening);
    GTEST_SKIP() << "this machine has no IPv6 loopback";
  }
  const int port = ntohs(local.sin6_port);
  EXPECT_NO_THROW(TcpStream::Connect("[::1]", port, 10s));
  EXPECT_THROW(TcpStream::Connect("[not-an-address]", port, 10s), IoError);
  close(listening);
}

}  // namespace
}  // namespace quennath
