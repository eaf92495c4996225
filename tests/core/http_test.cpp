#include "core/http.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace quennath {
namespace {

using namespace std::chrono_literals;

/// A loopback port that was bound a moment ago and is free again, so a connection is refused.
int FreedPort() {
  const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  ::bind(socket, reinterpret_cast<sockaddr*>(&address), length);
  ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length);
  ::close(socket);
  return ntohs(address.sin_port);
}

/// A real HTTP server on loopback, whose handlers the test sets.
class HttpTest : public testing::Test {
 protected:
  // The socket listens from the bind on, so a request made before the loop starts waits for it.
  HttpTest() { port_ = server_.bind_to_any_port("127.0.0.1"); }

  ~HttpTest() override { Close(); }

  /// Lets every handler go and ends the server, its workers with it: a test whose handlers hold
  /// the test's own variables closes it before they go.
  void Close() {
    Release();
    server_.stop();
    if (serving_.joinable()) serving_.join();
  }

  /// The address of `path` on the server. The first starts its loop: handlers may not be added
  /// while it serves, so a test sets them all first.
  std::string Url(std::string_view path) {
    std::call_once(started_, [this] {
      serving_ = std::thread([this] { server_.listen_after_bind(); });
      // A stop before the loop has begun would be lost, and the loop would never end.
      while (!server_.is_running()) std::this_thread::yield();
    });
    return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
  }

  /// Lets go of every handler that `Stall` holds.
  void Release() {
    const std::lock_guard hold(lock_);
    released_ = true;
    wake_.notify_all();
  }

  void Stall() {
    std::unique_lock hold(lock_);
    wake_.wait(hold, [this] { return released_; });
  }

  HttpResponse Send(HttpRequest request, Seconds timeout = 30s) {
    return transport_->Send(request, timeout, {});
  }

  httplib::Server server_;
  std::shared_ptr<HttpTransport> transport_ = MakeHttpTransport(1024);

 private:
  int port_ = 0;
  std::once_flag started_;
  std::thread serving_;
  std::mutex lock_;
  std::condition_variable wake_;
  bool released_ = false;
};

TEST_F(HttpTest, SendsTheMethodHeadersAndBodyAndReadsTheAnswer) {
  httplib::Request seen;
  server_.Post("/v1/login", [&](const httplib::Request& request, httplib::Response& response) {
    seen = request;
    response.status = 201;
    response.set_header("Retry-After", "120");
    response.set_content("{\"token\":\"t\"}", "application/json");
  });
  const HttpResponse answer = Send({.Method = "POST",
                                    .Url = Url("/v1/login"),
                                    .Headers = {{"Content-Type", "application/json; charset=utf-8"},
                                                {"Authorization", "Bearer abc"}},
                                    .Body = "{\"user\":\"é\"}"});

  EXPECT_EQ(answer.Status, 201);
  EXPECT_EQ(answer.Body, "{\"token\":\"t\"}");
  EXPECT_EQ(answer.Header("retry-after"), "120");
  EXPECT_EQ(seen.method, "POST");
  EXPECT_EQ(seen.body, "{\"user\":\"é\"}");
  EXPECT_EQ(seen.get_header_value("Content-Type"), "application/json; charset=utf-8");
  EXPECT_EQ(seen.get_header_value("Authorization"), "Bearer abc");
}

TEST_F(HttpTest, ARequestWithoutABodySendsNoContent) {
  httplib::Request seen;
  server_.Put("/v1/decks/a", [&](const httplib::Request& request, httplib::Response& response) {
    seen = request;
    response.status = 204;
  });
  const HttpResponse answer = Send({.Method = "PUT", .Url = Url("/v1/decks/a")});

  EXPECT_EQ(answer.Status, 204);
  EXPECT_EQ(answer.Body, "");
  EXPECT_FALSE(seen.has_header("Content-Type"));
  EXPECT_FALSE(seen.has_header("Authorization"));
  EXPECT_EQ(seen.body, "");
}

TEST_F(HttpTest, AnswersOutsideTwoHundredAreAnswersToo) {
  server_.Get("/gone", [](const httplib::Request&, httplib::Response& response) {
    response.status = 409;
    response.set_content("{\"error\":\"username_taken\"}", "application/json");
  });
  const HttpResponse answer = Send({.Url = Url("/gone")});
  EXPECT_EQ(answer.Status, 409);
  EXPECT_EQ(answer.Body, "{\"error\":\"username_taken\"}");
}

TEST_F(HttpTest, ARedirectIsNotFollowed) {
  bool followed = false;
  server_.Get("/there", [&](const httplib::Request&, httplib::Response&) { followed = true; });
  server_.Get("/here", [&](const httplib::Request&, httplib::Response& response) {
    response.set_redirect(Url("/there"));
  });
  EXPECT_EQ(Send({.Url = Url("/here"), .Headers = {{"Authorization", "Bearer abc"}}}).Status, 302);
  EXPECT_FALSE(followed);
}

TEST_F(HttpTest, ABodyPastTheLimitIsNoAnswer) {
  server_.Get("/big", [](const httplib::Request&, httplib::Response& response) {
    response.set_content(std::string(1025, 'x'), "text/plain");
  });
  server_.Get("/full", [](const httplib::Request&, httplib::Response& response) {
    response.set_content(std::string(1024, 'x'), "text/plain");
  });
  EXPECT_THROW(Send({.Url = Url("/big")}), HttpUnreachableError);
  EXPECT_EQ(Send({.Url = Url("/full")}).Body.size(), 1024u);
}

TEST_F(HttpTest, RefusesWhatMayNotBeSentBeforeSendingIt) {
  int requests = 0;
  server_.Get("/", [&](const httplib::Request&, httplib::Response&) { ++requests; });
  const HttpRequest unsendable[] = {
      {.Url = "file:///etc/passwd"},
      {.Url = "ftp://127.0.0.1/"},
      {.Url = "http://"},
      {.Url = "/relative"},
      {.Url = Url("/ bad")},
      {.Url = Url("/"), .Headers = {{"X-Split", "a\r\nX-Injected: b"}}},
      {.Url = Url("/"), .Headers = {{"X\nY", "a"}}},
      {.Method = "GET /x", .Url = Url("/")},
  };
  for (const HttpRequest& request : unsendable) {
    EXPECT_THROW(Send(request), ArgumentError) << request.Url;
  }
  EXPECT_EQ(requests, 0);
}

TEST(IsWebUrl, AcceptsOnlyHttpAddressesWithAHostAndAPortThatCanBeReached) {
  const std::pair<const char*, bool> cases[] = {
      {"https://api.example.org/v1", true},
      {"HTTP://Example.org", true},
      {"http://host:8080/", true},
      {"http://host:65535", true},
      {"http://host:0065535", true},
      {"http://host:/", true},
      {"http://user:secret@host:443/x", true},
      {"http://[::1]:9000/", true},
      {"http://[::1]", true},
      {"http://host:65536", false},
      {"http://host:99999", false},
      {"https://host:123456789012345678901234/", false},
      {"http://host:80x", false},
      {"http://host:-1", false},
      {"http://[::1]:70000", false},
      {"http://user@:80/", false},
      {"http://:80", false},
      {"http://", false},
      {"ftp://host", false},
      {"host:80", false},
      {"http://ho st", false},
  };
  for (const auto& [url, accepted] : cases) EXPECT_EQ(IsWebUrl(url), accepted) << url;
}

TEST_F(HttpTest, NobodyListeningIsUnreachable) {
  const int port = FreedPort();
  EXPECT_THROW(Send({.Url = "http://127.0.0.1:" + std::to_string(port) + "/"}),
               HttpUnreachableError);
}

TEST_F(HttpTest, AStalledAnswerEndsAtItsTimeOutOnTheClock) {
  server_.Get("/slow", [this](const httplib::Request&, httplib::Response&) { Stall(); });
  DrivenClock clock;
  auto sending = std::async(std::launch::async, [&] { return Send({.Url = Url("/slow")}, 100s); });
  clock.AwaitWaiter(100s);
  clock.Advance(100s);
  EXPECT_THROW(sending.get(), TimeoutError);
}

// A byte now and then is no progress: a stream that trickles is given up once too little came
// within the stall, however recently its last byte did.
TEST_F(HttpTest, AStreamThatTricklesEndsAtItsStallOnTheClock) {
  std::mutex lock;
  std::condition_variable asked;
  int allowed = 1;
  bool over = false;
  server_.Get("/trickle", [&](const httplib::Request&, httplib::Response& response) {
    response.set_chunked_content_provider(
        "application/octet-stream", [&](std::size_t sent, httplib::DataSink& sink) {
          std::unique_lock hold(lock);
          asked.wait_for(hold, 5s, [&] { return over || static_cast<int>(sent) < allowed; });
          if (over || static_cast<int>(sent) >= allowed) return false;
          return sink.write("x", 1);
        });
  });
  DrivenClock clock;
  std::atomic<int> pieces{0};
  auto streaming = std::async(std::launch::async, [&] {
    transport_->Stream(
        {.Url = Url("/trickle")}, 100s, {}, [](const HttpResponse&) { return true; },
        [&](std::string_view) {
          ++pieces;
          return true;
        });
  });
  clock.AwaitWaiter(100s);
  for (int step = 1; step <= 2; ++step) {
    while (pieces.load() < step) std::this_thread::yield();
    clock.Advance(60s);
    const std::lock_guard hold(lock);
    ++allowed;
    asked.notify_all();
  }
  EXPECT_THROW(streaming.get(), TimeoutError);
  // The server's worker may still be in the stream's provider, which holds this test's variables.
  {
    const std::lock_guard hold(lock);
    over = true;
    asked.notify_all();
  }
  Close();
}

TEST_F(HttpTest, AStopEndsAStalledAnswer) {
  server_.Get("/slow", [this](const httplib::Request&, httplib::Response&) { Stall(); });
  DrivenClock clock;
  std::stop_source stop;
  auto sending = std::async(std::launch::async, [&] {
    return transport_->Send({.Url = Url("/slow")}, 100s, stop.get_token());
  });
  clock.AwaitWaiter(100s);
  stop.request_stop();
  EXPECT_THROW(sending.get(), CancelledError);
}

TEST_F(HttpTest, RequestsPastAHostsLimitOfConnectionsWaitUntilItIsRaised) {
  std::mutex inside;
  std::condition_variable moved;
  int connected = 0;
  server_.Get("/held", [&](const httplib::Request&, httplib::Response&) {
    {
      const std::lock_guard hold(inside);
      ++connected;
    }
    moved.notify_all();
    Stall();
  });
  const auto connectedAre = [&](int count) {
    std::unique_lock hold(inside);
    return moved.wait_for(hold, 30s, [&] { return connected == count; });
  };
  const std::string url = Url("/held");
  ASSERT_EQ(HttpConnections::LimitFor(url), HttpConnections::DefaultPerHost);

  constexpr int Requests = HttpConnections::DefaultPerHost + 1;
  std::vector<std::future<HttpResponse>> sending;
  for (int i = 0; i < Requests; ++i)
    sending.push_back(std::async(std::launch::async, [&] { return Send({.Url = url}); }));
  ASSERT_TRUE(connectedAre(HttpConnections::DefaultPerHost));
  while (HttpConnections::Waiting(url) != 1) std::this_thread::yield();

  HttpConnections::AtLeast(url, Requests);
  EXPECT_TRUE(connectedAre(Requests));
  // A lower limit asked for later leaves the higher one; another host keeps its own.
  HttpConnections::AtLeast(url, 2);
  EXPECT_EQ(HttpConnections::LimitFor(url), Requests);
  EXPECT_EQ(HttpConnections::LimitFor("HTTP" + url.substr(4) + "?again"), Requests);
  EXPECT_EQ(HttpConnections::LimitFor("http://localhost:1/"), HttpConnections::DefaultPerHost);
  Release();
  for (auto& each : sending) EXPECT_EQ(each.get().Status, 200);
}

TEST_F(HttpTest, AStopEndsAWaitForAConnection) {
  server_.Get("/held", [this](const httplib::Request&, httplib::Response&) { Stall(); });
  const std::string url = Url("/held");
  std::vector<std::future<HttpResponse>> holding;
  for (int i = 0; i < HttpConnections::DefaultPerHost; ++i)
    holding.push_back(std::async(std::launch::async, [&] { return Send({.Url = url}); }));
  std::stop_source stop;
  auto waiting = std::async(std::launch::async,
                            [&] { return transport_->Send({.Url = url}, 30s, stop.get_token()); });
  while (HttpConnections::Waiting(url) != 1) std::this_thread::yield();
  stop.request_stop();
  EXPECT_THROW(waiting.get(), CancelledError);
  Release();
  for (auto& each : holding) EXPECT_EQ(each.get().Status, 200);
}

}  // namespace
}  // namespace quennath
