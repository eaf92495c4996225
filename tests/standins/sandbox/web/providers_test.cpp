/*
 * Signs players in through the sandbox's own page that stands in for an outside provider. An
 * attempt is begun over the API, decided by posting the page's form, and then polled for its
 * result, which is a token, a request for a username, or a failure. The tests follow one attempt
 * id through these steps and check when it stops being valid.
 */
#include <string>

#include <gtest/gtest.h>

#include "web_api_fixture.h"

namespace quennath::sandbox {
namespace {

class Providers : public WebApiTest {
 protected:
  void SetUp() override { Start(); }

  /// Begins a sign-in and answers the sandbox's page as the player would.
  std::string Decide(std::string_view provider, std::string_view form) {
    // Takes the attempt through begin, a first poll, the page and the posted form, checking each
    // on the way. It returns the attempt id, so the caller can poll for what the form led to.
    const Answered begun = Send("POST", "/v1/auth/" + std::string(provider) + "/begin");
    EXPECT_EQ(begun.Status, 200) << begun.Body;
    const std::string attempt = begun.Text("attempt");
    EXPECT_EQ(begun.Text("url"), web_->Url() + "/sandbox/provider/" + attempt);
    EXPECT_EQ(begun.Json().Root().Find("pollAfterMs")->Int32(), 1000);
    EXPECT_EQ(Poll(attempt).Body, R"({"state":"Pending","pollAfterMs":1000})");

    const Answered page = Send("GET", "/sandbox/provider/" + attempt);
    EXPECT_EQ(page.Status, 200);
    EXPECT_NE(page.Body.find("<form method=\"post\""), std::string::npos);
    HttpRequest posted{.Method = "POST",
                       .Url = begun.Text("url"),
                       .Headers = {{"Content-Type", "application/x-www-form-urlencoded"}},
                       .Body = std::string(form)};
    const HttpResponse answered = MakeHttpTransport()->Send(posted, Seconds(30), {});
    EXPECT_EQ(answered.Status, 200);
    // The page after the decision must hold a link with the app's own scheme, which leads the
    // player back from the browser.
    EXPECT_NE(answered.Body.find("quennathtcg://"), std::string::npos);
    return attempt;
  }

  Answered Poll(const std::string& attempt) { return Send("GET", "/v1/auth/attempts/" + attempt); }
};

TEST_F(Providers, AFirstSignInNamesItsAccountAndALaterOneSignsItIn) {
  // %40 is the encoded @, so the name posted here is Alice@Home. The later sign-in posts
  // alice@home and must reach the same account, so case does not tell names apart.
  const std::string first = Decide("discord", "who=Alice%40Home&choice=allow");
  EXPECT_EQ(Poll(first).Text("state"), "NeedsUsername");
  // A refused username does not use up the attempt: the next request names the account on the same
  // one.
  EXPECT_EQ(Send("POST", "/v1/auth/attempts/" + first + "/username", R"({"username":"x"})").Error(),
            "username_not_permitted");
  const Answered named =
      Send("POST", "/v1/auth/attempts/" + first + "/username", R"({"username":"alice"})");
  ASSERT_EQ(named.Status, 200) << named.Body;
  EXPECT_EQ(Send("GET", "/v1/me", std::nullopt, named.Text("token")).Text("username"), "alice");
  // Naming the account already handed out the token, so the attempt is over.
  EXPECT_EQ(Poll(first).Error(), "no_such_attempt");

  const std::string second = Decide("discord", "who=alice%40home&choice=allow");
  const Answered signedIn = Poll(second);
  EXPECT_EQ(signedIn.Text("state"), "SignedIn");
  EXPECT_EQ(Send("GET", "/v1/me", std::nullopt, signedIn.Text("token")).Text("username"), "alice");
  // The token is handed out once.
  EXPECT_EQ(Poll(second).Error(), "no_such_attempt");

  // The same name at another provider is another account.
  EXPECT_EQ(Poll(Decide("steam", "who=alice%40home&choice=allow")).Text("state"), "NeedsUsername");
}

TEST_F(Providers, ARefusalOnThePageFailsTheAttempt) {
  // A name is filled in as well, but the refusal decides. The failed attempt can still be polled,
  // though it can't be given a username.
  const std::string attempt = Decide("google", "who=bob&choice=deny");
  EXPECT_EQ(Poll(attempt).Body, R"({"state":"Failed","pollAfterMs":1000})");
  EXPECT_EQ(
      Send("POST", "/v1/auth/attempts/" + attempt + "/username", R"({"username":"bob"})").Error(),
      "attempt_not_ready");
}

TEST_F(Providers, AnUnknownProviderOrAttemptIsRefused) {
  EXPECT_EQ(Send("POST", "/v1/auth/myspace/begin").Error(), "no_such_provider");
  EXPECT_EQ(Poll("made-up").Error(), "no_such_attempt");
  // The page is opened in a browser, so an unknown attempt is checked by its plain 404 status here
  // and not by an error code.
  EXPECT_EQ(Send("GET", "/sandbox/provider/made-up").Status, 404);
}

TEST_F(Providers, AnEmptyNameShowsThePageAgain) {
  // Doesn't use Decide, which expects the link back to the app, whereas an empty name has to bring
  // the form again.
  const Answered begun = Send("POST", "/v1/auth/google/begin");
  const std::string attempt = begun.Text("attempt");
  HttpRequest posted{.Method = "POST",
                     .Url = begun.Text("url"),
                     .Headers = {{"Content-Type", "application/x-www-form-urlencoded"}},
                     .Body = "who=&choice=allow"};
  EXPECT_NE(MakeHttpTransport()->Send(posted, Seconds(30), {}).Body.find("<form"),
            std::string::npos);
  // The attempt stays open, so the player can still fill in the form and go on.
  EXPECT_EQ(Poll(attempt).Text("state"), "Pending");
}

}  // namespace
}  // namespace quennath::sandbox
