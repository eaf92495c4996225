/*
 * Checks the exchange beneath the typed calls: which base URLs are kept, what is sent, and how an
 * answer or its absence becomes a result. `SendAsync` gives back the body of a success, while
 * `ExchangeAsync` hands over the status as it came. Failures divide into a refusal with a code, an
 * answer that breaks the contract, a server that did not answer, and a cancelled call. The timing
 * tests stall the server and move a `DrivenClock`, so the 100 s limit costs no real time.
 */
#include <future>
#include <string>

#include <gtest/gtest.h>

#include "core/clock.h"
#include "core/http.h"
#include "core/process_state.h"
#include "web/account_link.h"
#include "web/web_errors.h"
#include "web/web_link.h"
#include "web_server.h"

namespace quennath::web {
namespace {

using namespace std::chrono_literals;

OffsetTime Noon() { return *OffsetTime::Parse("2026-03-01T12:00:00Z"); }

class WebExchange : public testing::Test {
 protected:
  // Declared before `link`, whose initialiser needs the server's URL.
  WebServer server;
  WebLink link{server.Url()};
};

TEST(WebLinkAddress, KeepsAnAbsoluteAddressAsAParserPrintsIt) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"http://127.0.0.1:9000", "http://127.0.0.1:9000"},
      {"http://127.0.0.1:9000///", "http://127.0.0.1:9000"},
      {"HTTPS://Api.Example.COM:443/", "https://api.example.com"},
      {"http://example.com:80/game/api/", "http://example.com/game/api"},
      {"https://example.com:8443/Api", "https://example.com:8443/Api"},
  };
  for (const auto& [given, kept] : cases) EXPECT_EQ(WebLink(given).BaseUrl(), kept) << given;
}

TEST(WebLinkAddress, RefusesWhatIsNotAnAbsoluteWebAddress) {
  // Two sentences are told apart: text that is no absolute URL, and an absolute URL whose scheme
  // is neither http nor https.
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"api.example.com",
       "a web server's base URL is an absolute URL, and `api.example.com` is not one"},
      {"/v1", "a web server's base URL is an absolute URL, and `/v1` is not one"},
      {"", "a web server's base URL is an absolute URL, and `` is not one"},
      {"ftp://example.com",
       "a web server's base URL is an absolute http or https URL, and `ftp://example.com` is not "
       "one"},
      {"file:///etc/passwd",
       "a web server's base URL is an absolute http or https URL, and `file:///etc/passwd` is not "
       "one"},
  };
  for (const auto& [given, sentence] : cases) {
    try {
      WebLink{given};
      // Reached only when the constructor accepts the address, which would otherwise pass without
      // a check.
      ADD_FAILURE() << given;
    } catch (const ArgumentError& error) {
      EXPECT_EQ(error.Parameter(), "baseUrl");
      EXPECT_EQ(std::string(error.what()), sentence);
    }
  }
}

TEST_F(WebExchange, SendsNoContentWithoutABodyAndUtf8JsonWithOne) {
  // No answer is scripted, yet `Get` returns, so these tests rely on the server giving a success
  // by default.
  link.SendAsync("GET", "/v1/me", std::nullopt, std::nullopt, {}).Get();
  link.SendAsync("POST", "/v1/logout", std::nullopt, std::nullopt, {}).Get();
  link.SendAsync("PUT", "/v1/x?y=1", "{\"name\":\"Zoë\"}", std::nullopt, {}).Get();

  const auto seen = server.Requests();
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0].Method, "GET");
  EXPECT_EQ(seen[0].Target, "/v1/me");
  EXPECT_EQ(seen[0].ContentType, std::nullopt);
  EXPECT_EQ(seen[1].Method, "POST");
  // A POST without a body has no content type either, so the method does not decide this.
  EXPECT_EQ(seen[1].ContentType, std::nullopt);
  EXPECT_EQ(seen[1].Body, "");
  EXPECT_EQ(seen[2].Method, "PUT");
  EXPECT_EQ(seen[2].Target, "/v1/x?y=1");
  EXPECT_EQ(seen[2].ContentType, "application/json; charset=utf-8");
  // The expected bytes are spelled out: `ë` must travel as the two UTF-8 bytes C3 AB.
  EXPECT_EQ(seen[2].Body, "{\"name\":\"Zo\xC3\xAB\"}");
}

TEST_F(WebExchange, SendsTheBearerTokenOnlyWithASession) {
  link.SendAsync("GET", "/v1/legal/terms", std::nullopt, std::nullopt, {}).Get();
  link.SendAsync("GET", "/v1/me", std::nullopt, WebSession("tok-123", Noon()), {}).Get();
  const auto seen = server.Requests();
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].Authorization, std::nullopt);
  EXPECT_EQ(seen[1].Authorization, "Bearer tok-123");
}

TEST_F(WebExchange, ATokenWithALineBreakIsNeverSent) {
  // A line break would end the `Authorization` header and begin another. The error comes out of
  // the task at `Get`, not out of the call itself, and the server must have seen no request.
  const auto sending =
      link.SendAsync("GET", "/v1/me", std::nullopt, WebSession("a\r\nX-Evil: 1", Noon()), {});
  EXPECT_THROW(sending.Get(), ArgumentError);
  EXPECT_TRUE(server.Requests().empty());
}

TEST_F(WebExchange, ASuccessGivesTheBodyWhateverItHolds) {
  server.Answer(Reply{.Status = 204, .Body = ""});
  // The body of a success is not parsed at this level, so text that is not JSON passes through
  // unchanged.
  server.Answer(Reply{.Status = 201, .Body = "not json"});
  EXPECT_EQ(link.SendAsync("DELETE", "/v1/a", std::nullopt, std::nullopt, {}).Get(), "");
  EXPECT_EQ(link.SendAsync("POST", "/v1/b", std::nullopt, std::nullopt, {}).Get(), "not json");
}

TEST_F(WebExchange, ARefusalCarriesItsStatusCodeAndRetryDelay) {
  struct Case {
    Reply Answer;
    std::string Code;
    std::optional<std::chrono::milliseconds> RetryAfter;
    std::string Sentence;
  };
  // An empty code is still a code, and other members beside `error` do no harm. `Retry-After` is
  // read as seconds, so 120 gives two minutes; its date form gives no delay, and the refusal
  // stands without one.
  const Case cases[] = {
      {{.Status = 409, .Body = R"({"error":"username_taken"})"},
       "username_taken",
       std::nullopt,
       "the web server refused with `username_taken` (409)"},
      {{.Status = 400, .Body = R"({"error":""})"},
       "",
       std::nullopt,
       "the web server refused with `` (400)"},
      {{.Status = 429,
        .Body = R"({"detail":"slow down","error":"too_many_attempts"})",
        .Headers = {{"Retry-After", "120"}}},
       "too_many_attempts",
       2min,
       "the web server refused with `too_many_attempts` (429)"},
      {{.Status = 503,
        .Body = R"({"error":"x"})",
        .Headers = {{"Retry-After", "Wed, 21 Oct 2026 07:28:00 GMT"}}},
       "x",
       std::nullopt,
       "the web server refused with `x` (503)"},
  };
  for (const Case& one : cases) {
    server.Answer(one.Answer);
    const auto refused = FailureOf<WebRefusedException>(
        link.SendAsync("GET", "/v1/me", std::nullopt, std::nullopt, {}));
    // Stops the test here when the failure is of another type, before the pointer is followed.
    ASSERT_TRUE(refused) << one.Sentence;
    EXPECT_EQ(refused->Status(), one.Answer.Status);
    EXPECT_EQ(refused->Code(), one.Code);
    EXPECT_EQ(refused->RetryAfter(), one.RetryAfter);
    EXPECT_EQ(std::string(refused->what()), one.Sentence);
  }
}

TEST_F(WebExchange, AFailureWithoutACodeIsADisagreementAboutTheContract) {
  const std::string tail =
      " and a body that is not `docs/WEB_SERVER.md` §10's `{\"error\":\"<code>\"}`, so there is "
      "no code to report";
  // An `error` that is an array element or a number does not count as a code. The 302 is reported
  // itself, so its `Location` is not followed. A status without a known name, such as 418, repeats
  // its number in the brackets.
  const std::pair<Reply, std::string> cases[] = {
      {{.Status = 500, .Body = "<html>oops</html>"}, "500 (InternalServerError)"},
      {{.Status = 500, .Body = R"(["error"])"}, "500 (InternalServerError)"},
      {{.Status = 500, .Body = R"({"message":"x"})"}, "500 (InternalServerError)"},
      {{.Status = 500, .Body = R"({"error":5})"}, "500 (InternalServerError)"},
      {{.Status = 404, .Body = ""}, "404 (NotFound)"},
      {{.Status = 302, .Body = "", .Headers = {{"Location", "http://elsewhere.example/"}}},
       "302 (Found)"},
      {{.Status = 418, .Body = ""}, "418 (418)"},
  };
  for (const auto& [answer, status] : cases) {
    server.Answer(answer);
    EXPECT_EQ(SentenceOf<WebProtocolException>(
                  link.SendAsync("GET", "/v1/me", std::nullopt, std::nullopt, {})),
              "the web server answered " + status + tail);
  }
}

TEST_F(WebExchange, ExchangeGivesEveryStatusAsAnswered) {
  server.Answer(Reply{.Status = 503, .Body = "busy", .Headers = {{"Retry-After", "7"}}});
  // The same kind of 503 that fails a `SendAsync` is an ordinary result here, with its body and
  // delay left for the caller to judge.
  const auto exchange = link.ExchangeAsync("GET", "/x", std::nullopt, std::nullopt, {}).Get();
  EXPECT_EQ(exchange.Status, 503);
  EXPECT_EQ(exchange.Answered, "busy");
  EXPECT_EQ(exchange.RetryAfter, 7s);
}

TEST(WebUnreachable, NobodyListeningIsNoAnswer) {
  std::string url;
  {
    // The server lives only in this block. Its URL outlives it, which leaves an address where
    // nobody listens.
    const WebServer gone;
    url = gone.Url();
  }
  const WebLink link(url);
  const std::string sentence =
      SentenceOf<WebUnreachableException>(link.SignInAsync("ann", "secret"));
  // Just the beginning is compared, because the reason after the colon is not fixed by this test.
  EXPECT_TRUE(sentence.starts_with("the web server at " + url + " did not answer: ")) << sentence;
}

TEST(WebUnreachable, AnAnswerPastTheTransportsLimitIsNoAnswer) {
  WebServer server;
  // 2048 spaces and `{}` make 2050 bytes, over the limit of 1024. Leading spaces are valid JSON,
  // so size is the one thing wrong with the answer.
  server.Answer(std::string(2048, ' ') + "{}");
  const WebLink link(server.Url(), MakeHttpTransport(1024));
  const std::string sentence = SentenceOf<WebUnreachableException>(
      link.SendAsync("GET", "/v1/me", std::nullopt, std::nullopt, {}));
  EXPECT_TRUE(sentence.starts_with("the web server at " + server.Url() + " did not answer: "))
      << sentence;
}

TEST_F(WebExchange, AServerSilentForAHundredSecondsDidNotAnswerInTime) {
  server.Stall();
  DrivenClock clock;
  const auto signingIn = link.SignInAsync("ann", "secret");
  // The send's time limit is itself a wait on the driven clock, and must be in place before time
  // moves.
  clock.AwaitWaiter(100s);
  // At 99 s the call must still be open; the one further second reaches the limit exactly and ends
  // it.
  clock.Advance(99s);
  EXPECT_FALSE(signingIn.IsDone());
  clock.Advance(1s);
  EXPECT_EQ(SentenceOf<WebUnreachableException>(signingIn),
            "the web server at " + server.Url() + " did not answer in time");
}

TEST_F(WebExchange, TheCallersStopEndsASendAsCancelled) {
  server.Stall();
  DrivenClock clock;
  std::stop_source stop;
  const auto signingIn = link.SignInAsync("ann", "secret", stop.get_token());
  // Ensures that the stop arrives while the send is under way, not before it starts.
  clock.AwaitWaiter(100s);
  stop.request_stop();
  // The caller's own stop is kept apart from a silent server, which would give
  // `WebUnreachableException`.
  EXPECT_THROW(signingIn.Get(), CancelledError);
}

// Quitting while a web server holds a request: the teardown joins the pool the send waits on.
TEST_F(WebExchange, TheProcessEndingEndsASendAsCancelled) {
  server.Stall();
  DrivenClock clock;
  const auto signingIn = link.SignInAsync("ann", "secret");
  clock.AwaitWaiter(100s);
  // The clock stays at zero and no stop is requested, so this reset alone has to release the send.
  // If it did not, `Get` would wait on the stalled server.
  ProcessState::Reset();
  EXPECT_THROW(signingIn.Get(), CancelledError);
}

TEST(WebSessionForm, PrintsTheExpiryAndNeverTheToken) {
  // A quarter of a second is printed with seven decimals, `.2500000`, and the offset of +01:30 is
  // kept, not turned into UTC.
  const WebSession session("tok-secret", *OffsetTime::Parse("2026-03-01T13:30:00.25+01:30"));
  EXPECT_EQ(session.ToString(),
            "a Quennath web session expiring at 2026-03-01T13:30:00.2500000+01:30");
  // Formatting through fmt is checked as well as `ToString`, since either could end up in a log.
  EXPECT_EQ(fmt::format("{}", session).find("tok-secret"), std::string::npos);
  EXPECT_EQ(session, session);
  // Another session with the same token and expiry is not equal, so equality does not mean equal
  // contents.
  EXPECT_NE(session, WebSession("tok-secret", session.ExpiresAt()));
}

}  // namespace
}  // namespace quennath::web
