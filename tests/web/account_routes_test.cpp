/*
 * Checks the calls that need no session, such as registration, sign-in, legal texts and provider
 * attempts, from the request sent to the value or failure returned. The route table gives each
 * case its own server, while the other tests queue replies on the fixture's server just ahead of
 * the calls that consume them. The polling tests create a `DrivenClock` before they start to poll,
 * so that waits end when the test moves the time and not after real seconds.
 */
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "core/clock.h"
#include "web/web_errors.h"
#include "web/web_link.h"
#include "web_server.h"

namespace quennath::web {
namespace {

using namespace std::chrono_literals;

class AccountRoutes : public testing::Test {
 protected:
  // Must stay declared before `link`, whose initializer asks the server for its address.
  WebServer server;
  // The base address has a path of its own and ends in a slash; the route table builds its links
  // on `/base` without one.
  WebLink link{server.Url() + "/base/"};
};

TEST_F(AccountRoutes, SendTheirRoutesAndBodiesWithoutASession) {
  struct Case {
    std::function<AnyTask(const WebLink&)> Call;
    // An empty answer is served as status 204, any other as 200.
    std::string Answer;
    std::string Method;
    std::string Target;
    // `std::nullopt` means that neither a body nor a content type may be sent.
    std::optional<std::string> Body;
  };
  // Some answers and arguments are chosen for their edges. Resending a verification gets `not
  // json` and must still succeed, because that call reads nothing from its answer. The attempt
  // `a/1 é` becomes `a%2F1%20%C3%A9`, the last two escapes being the UTF-8 bytes of the accented
  // letter. A rulebook without a language has no query.
  const Case cases[] = {
      {[](const WebLink& l) { return l.RegisterAsync("ann", "pw", "a@b.c", "t1", "p1"); },
       R"({"username":"ann","displayName":"Ann","verificationRequired":true})", "POST",
       "/base/v1/register",
       R"({"username":"ann","password":"pw","email":"a@b.c","acceptedTerms":"t1","acceptedPrivacy":"p1"})"},
      {[](const WebLink& l) {
         // The email and the terms are not given, so their keys must be missing from the body, not
         // null.
         return l.RegisterAsync("ann", "pw", std::nullopt, std::nullopt, "p1");
       },
       R"({"username":"ann","displayName":"Ann","verificationRequired":false})", "POST",
       "/base/v1/register", R"({"username":"ann","password":"pw","acceptedPrivacy":"p1"})"},
      {[](const WebLink& l) { return l.VerifyAsync("ann", "123456"); }, "", "POST",
       "/base/v1/verify", R"({"username":"ann","code":"123456"})"},
      {[](const WebLink& l) { return l.ResendVerificationAsync("ann"); }, "not json", "POST",
       "/base/v1/verify/resend", R"({"username":"ann"})"},
      {[](const WebLink& l) { return l.LegalAsync(LegalDocumentName::Privacy); },
       R"({"document":"privacy","version":"v2","body":"b"})", "GET", "/base/v1/legal/privacy",
       std::nullopt},
      {[](const WebLink& l) { return l.RulebookAsync(std::nullopt); }, R"({"body":"# Rules"})",
       "GET", "/base/v1/rulebook", std::nullopt},
      {[](const WebLink& l) { return l.RulebookAsync("pt-BR"); }, R"({"body":"x"})", "GET",
       "/base/v1/rulebook?language=pt-BR", std::nullopt},
      {[](const WebLink& l) { return l.RulebookAsync("a b"); }, R"({"body":"x"})", "GET",
       "/base/v1/rulebook?language=a%20b", std::nullopt},
      {[](const WebLink& l) { return l.SignInAsync("ann", "pw"); },
       R"({"token":"t","expiresAt":"2026-03-01T12:00:00Z"})", "POST", "/base/v1/login",
       R"({"username":"ann","password":"pw"})"},
      {[](const WebLink& l) { return l.RequestPasswordResetAsync("a@b.c", "fr"); }, "", "POST",
       "/base/v1/password/forgot", R"({"email":"a@b.c","language":"fr"})"},
      {[](const WebLink& l) { return l.ResetPasswordAsync("a@b.c", "42", "new"); },
       R"({"username":"ann"})", "POST", "/base/v1/password/reset",
       R"({"email":"a@b.c","code":"42","password":"new"})"},
      {[](const WebLink& l) { return l.BeginProviderSignInAsync(SignInProvider::Steam); },
       R"({"attempt":"a1","url":"https://p/x","pollAfterMs":1500,"expiresAt":"2026-03-01T12:00:00Z"})",
       "POST", "/base/v1/auth/steam/begin", std::nullopt},
      {[](const WebLink& l) { return l.ProviderAttemptAsync("a/1 é"); },
       R"({"state":"Pending","pollAfterMs":1500})", "GET", "/base/v1/auth/attempts/a%2F1%20%C3%A9",
       std::nullopt},
      {[](const WebLink& l) { return l.ChooseUsernameAsync("a1", "ann"); },
       R"({"token":"t","expiresAt":"2026-03-01T12:00:00Z"})", "POST",
       "/base/v1/auth/attempts/a1/username", R"({"username":"ann"})"},
  };
  for (const Case& one : cases) {
    // A fresh server for each case lets `Only()` see just this case's request, and a case that
    // fails leaves no unused answer behind for the next.
    WebServer each;
    each.Answer(Reply{.Status = one.Answer.empty() ? 204 : 200, .Body = one.Answer});
    const WebLink eachLink(each.Url() + "/base");
    const AnyTask call = one.Call(eachLink);
    // The call must have finished before its failure and the request it sent are examined.
    call.Wait();
    EXPECT_FALSE(call.IsFailed()) << one.Target << ": " << MessageOf(call.Failure());
    const SeenRequest seen = each.Only();
    EXPECT_EQ(seen.Method, one.Method) << one.Target;
    EXPECT_EQ(seen.Target, one.Target);
    EXPECT_EQ(seen.Authorization, std::nullopt) << one.Target;
    // The content type must be present exactly when the case expects a body.
    EXPECT_EQ(seen.ContentType.has_value(), one.Body.has_value()) << one.Target;
    EXPECT_EQ(seen.Body, one.Body.value_or("")) << one.Target;
  }
}

TEST_F(AccountRoutes, ReadTheirAnswers) {
  // The fields come in another order than the record's, with an unknown `x` among them, so they
  // have to be found by name.
  server.Answer(R"({"verificationRequired":true,"displayName":"Ann","username":"ann","x":1})");
  EXPECT_EQ(
      link.RegisterAsync("ann", "pw", "e", "t", "p").Get(),
      (RegisteredAccount{.Username = "ann", .DisplayName = "Ann", .VerificationRequired = true}));

  // The terms are asked for and the privacy text is answered: the result reports the document
  // named in the answer, not the one requested.
  server.Answer(R"({"document":"privacy","version":"v2","body":"Be kind."})");
  EXPECT_EQ(
      link.LegalAsync(LegalDocumentName::Terms).Get(),
      (LegalDocument{.Document = LegalDocumentName::Privacy, .Version = "v2", .Body = "Be kind."}));

  server.Answer(R"({"body":"# Rules"})");
  EXPECT_EQ(link.RulebookAsync(std::nullopt).Get(), "# Rules");

  // The offset must survive reading: the time stays 12:00 at +01:00 and is not turned into 11:00
  // UTC.
  server.Answer(R"({"token":"tok","expiresAt":"2026-03-01T12:00:00+01:00"})");
  const WebSession session = link.SignInAsync("ann", "pw").Get();
  EXPECT_EQ(session.Token(), "tok");
  EXPECT_EQ(session.ExpiresAt().ToString(), "2026-03-01T12:00:00.0000000+01:00");

  server.Answer(R"({"username":"ann"})");
  EXPECT_EQ(link.ResetPasswordAsync("e", "c", "p").Get(), "ann");

  server.Answer(
      R"({"attempt":"a1","url":"https://p/x","pollAfterMs":1500,"expiresAt":"2026-03-01T12:00:00Z"})");
  const ProviderSignIn begun = link.BeginProviderSignInAsync(SignInProvider::Google).Get();
  EXPECT_EQ(begun, (ProviderSignIn{.Attempt = "a1",
                                   .Url = "https://p/x",
                                   .PollAfter = 1500ms,
                                   .ExpiresAt = *OffsetTime::Parse("2026-03-01T12:00:00Z")}));
}

TEST_F(AccountRoutes, AProviderAttemptCarriesASessionOnlyWithItsExpiry) {
  server.Answer(R"({"state":"Pending","pollAfterMs":1500})");
  const ProviderAttempt pending = link.ProviderAttemptAsync("a1").Get();
  EXPECT_EQ(pending.State, ProviderAttemptState::Pending);
  EXPECT_EQ(pending.PollAfter, 1500ms);
  EXPECT_EQ(pending.Session, std::nullopt);
  // An absent session prints as nothing, which leaves two spaces before the closing brace.
  EXPECT_EQ(Print(pending), "ProviderAttempt { State = Pending, PollAfter = 1500ms, Session =  }");

  server.Answer(
      R"({"token":"tok","state":"SignedIn","pollAfterMs":0,"expiresAt":"2026-03-01T12:00:00Z"})");
  const ProviderAttempt signedIn = link.ProviderAttemptAsync("a1").Get();
  ASSERT_TRUE(signedIn.Session);
  EXPECT_EQ(signedIn.Session->Token(), "tok");
  // A session prints its expiry but not its token, so `tok` does not show up in the text.
  EXPECT_EQ(Print(signedIn),
            "ProviderAttempt { State = SignedIn, PollAfter = 0ms, Session = a Quennath web session "
            "expiring at 2026-03-01T12:00:00.0000000+00:00 }");

  // Shared by the next two cases: an `expiresAt` that is missing and one that is null are refused
  // with the same sentence.
  const std::string tokenSentence =
      "the web server answered a provider attempt carrying a `token` and no `expiresAt`, which "
      "`docs/WEB_SERVER.md` §10 answers together";
  server.Answer(R"({"token":"tok","state":"SignedIn","pollAfterMs":0})");
  EXPECT_EQ(SentenceOf<WebProtocolException>(link.ProviderAttemptAsync("a1")), tokenSentence);
  server.Answer(R"({"token":"tok","state":"SignedIn","pollAfterMs":0,"expiresAt":null})");
  EXPECT_EQ(SentenceOf<WebProtocolException>(link.ProviderAttemptAsync("a1")), tokenSentence);

  // A state outside the known names is refused, and the sentence lists the names that are
  // accepted.
  server.Answer(R"({"state":"Done","pollAfterMs":0})");
  EXPECT_EQ(SentenceOf<WebProtocolException>(link.ProviderAttemptAsync("a1")),
            "the web server answered `state` as `Done`, which is not one of the "
            "ProviderAttemptState values `docs/WEB_SERVER.md` §10 documents: Pending, "
            "NeedsUsername, SignedIn, Failed");
}

// A document name that is known but was not asked for is accepted, as `ReadTheirAnswers` shows;
// one that is not known at all is refused.
TEST_F(AccountRoutes, RefuseAnUnknownDocumentName) {
  server.Answer(R"({"document":"cookies","version":"v","body":"b"})");
  EXPECT_EQ(SentenceOf<WebProtocolException>(link.LegalAsync(LegalDocumentName::Terms)),
            "the web server answered `document` as `cookies`, which is neither of the two "
            "`docs/WEB_SERVER.md` §10 documents");
}

TEST_F(AccountRoutes, ArgumentsThatWouldChangeTheRouteAreRefusedBeforeSending) {
  // An attempt id is a path segment, so an empty one or one made of dots would lead to a different
  // route. `Get()` is part of each expression, so the error may come from the call or from its
  // task.
  for (const auto* attempt : {"", ".", ".."}) {
    EXPECT_THROW(link.ProviderAttemptAsync(attempt).Get(), ArgumentError) << attempt;
    EXPECT_THROW(link.ChooseUsernameAsync(attempt, "ann").Get(), ArgumentError) << attempt;
  }
  // The casts make values that name no document and no provider, so there is no path segment to
  // send for them.
  EXPECT_THROW(link.LegalAsync(static_cast<LegalDocumentName>(7)).Get(), ArgumentOutOfRangeError);
  EXPECT_THROW(link.BeginProviderSignInAsync(static_cast<SignInProvider>(3)).Get(),
               ArgumentOutOfRangeError);
  // The loop above already requires this call to throw for an empty attempt; this block looks only
  // at what the error says.
  try {
    link.ProviderAttemptAsync("").Get();
  } catch (const ArgumentError& error) {
    EXPECT_EQ(error.Parameter(), "attempt");
    EXPECT_EQ(std::string(error.what()), "a path segment is not empty");
  }
  // The refusals must come before any traffic, so the server has seen no request.
  EXPECT_TRUE(server.Requests().empty());
}

// Traces three answers: the first asks for a wait of 1500 ms, the second for 500 ms, and the third
// brings the wanted state after 2000 ms in all, well inside the 60 s allowed.
TEST_F(AccountRoutes, PollingAnAttemptWaitsWhatEachAnswerAsks) {
  DrivenClock clock;
  server.Answer(R"({"state":"Pending","pollAfterMs":1500})");
  server.Answer(R"({"state":"Failed","pollAfterMs":500})");
  server.Answer(
      R"({"state":"SignedIn","pollAfterMs":0,"token":"t","expiresAt":"2026-03-01T12:00:00Z"})");
  const auto polling = link.PollAttemptUntilAsync("a1", ProviderAttemptState::SignedIn, 60s);

  // Blocks until the poller is waiting for exactly this long. Without it the request count could
  // be read too early, and the clock could move before there is a wait to end.
  clock.AwaitWaiter(1500ms);
  EXPECT_EQ(server.Requests().size(), 1u);
  clock.Advance(1500ms);
  // The new wait follows the second answer's 500 ms, not the earlier 1500 ms. That answer's state
  // is `Failed`, yet polling goes on, because only the state asked for ends it.
  clock.AwaitWaiter(500ms);
  EXPECT_EQ(server.Requests().size(), 2u);
  clock.Advance(500ms);
  const auto reached = polling.Get();
  ASSERT_TRUE(reached);
  EXPECT_EQ(reached->State, ProviderAttemptState::SignedIn);
  EXPECT_EQ(server.Requests().size(), 3u);
}

TEST_F(AccountRoutes, PollingAnAttemptGivesUpWhenTheNextWaitWouldOutlastItsTime) {
  DrivenClock clock;
  server.Answer(R"({"state":"Pending","pollAfterMs":1500})");
  // The answer asks for 1500 ms and only 1 s is allowed, so the call returns nothing straight away
  // instead of waiting out the second. The clock is never advanced, so a poller that did wait
  // would hang here.
  EXPECT_EQ(link.PollAttemptUntilAsync("a1", ProviderAttemptState::SignedIn, 1s).Get(),
            std::nullopt);
  EXPECT_EQ(server.Requests().size(), 1u);
}

TEST_F(AccountRoutes, PollingAnAttemptEndsAsCancelledWhenStoppedWhileWaiting) {
  DrivenClock clock;
  std::stop_source stop;
  server.Answer(R"({"state":"Pending","pollAfterMs":1500})");
  const auto polling =
      link.PollAttemptUntilAsync("a1", ProviderAttemptState::SignedIn, 60s, stop.get_token());
  // Makes sure the first answer has been read and the wait has begun, so that the stop interrupts
  // the wait and not the request.
  clock.AwaitWaiter(1500ms);
  stop.request_stop();
  // The clock stands still, so only the stop can end the wait; it must surface as
  // `CancelledError`, not as the empty result of running out of time.
  EXPECT_THROW(polling.Get(), CancelledError);
  EXPECT_EQ(server.Requests().size(), 1u);
}

}  // namespace
}  // namespace quennath::web
