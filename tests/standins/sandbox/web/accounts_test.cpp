/*
 * Drives the web API through its HTTP routes to check the life of an account: registration, mailed
 * codes, sign-in, password reset, sign-out, avatars and lookups, along with the published texts.
 * Each test sends JSON and compares the status, the body or the error code. A session token from
 * signing up or signing in is passed along with requests that need an account. Tests that depend
 * on elapsed time hold a driven clock and advance it, so they needn't wait.
 */
#include <chrono>
#include <string>

#include <gtest/gtest.h>

#include "core/clock.h"
#include "web_api_fixture.h"

namespace quennath::sandbox {
namespace {

using namespace std::chrono_literals;

class Accounts : public WebApiTest {
 protected:
  // gtest runs this before each test body, so the tests can send requests at once.
  void SetUp() override { Start(); }
};

TEST_F(Accounts, ARegistrationIsVerifiedByItsMailedCodeBeforeItSignsIn) {
  const Answered registered = Send(
      "POST", "/v1/register", RegisterBody("Ada_Lovelace", "correct horse battery", "ada@x.org"));
  EXPECT_EQ(registered.Status, 201);
  EXPECT_EQ(
      registered.Body,
      R"({"username":"Ada_Lovelace","displayName":"Ada_Lovelace","verificationRequired":true})");

  // The name is in lower case here but was registered with capitals, so sign-in must ignore case.
  // The same body is sent before and after verification, which leaves verification as the only
  // difference between refusal and success.
  const std::string login = R"({"username":"ada_lovelace","password":"correct horse battery"})";
  EXPECT_EQ(Send("POST", "/v1/login", login).Error(), "email_not_verified");
  const std::string code = CodeMailedTo("ada@x.org");
  ASSERT_EQ(code.size(), 6u);
  // The guess is chosen to differ from the mailed code: for a code of 000000 it is 111111, and for
  // any other code it is 000000. A random match therefore cannot make the refusal fail.
  const std::string wrong = code == "000000" ? "111111" : "000000";
  EXPECT_EQ(Send("POST", "/v1/verify", R"({"username":"Ada_Lovelace","code":")" + wrong + R"("})")
                .Error(),
            "verification_refused");
  // The wrong guess before this has not used up the code, which still verifies the account.
  EXPECT_EQ(
      Send("POST", "/v1/verify", R"({"username":"Ada_Lovelace","code":")" + code + R"("})").Status,
      204);

  const Answered session = Send("POST", "/v1/login", login);
  ASSERT_EQ(session.Status, 200) << session.Body;
  EXPECT_EQ(session.Text("token").size(), 43u);
  // A closing Z marks UTC in an ISO 8601 time.
  EXPECT_TRUE(session.Text("expiresAt").ends_with("Z"));
  const Answered me = Send("GET", "/v1/me", std::nullopt, session.Text("token"));
  // The whole body is compared, so the order of the fields counts as well as their values. A new
  // account starts at 1000, which lies inside the band from 967 to 1034, and its duel counts are
  // all zero.
  EXPECT_EQ(me.Body,
            R"({"username":"Ada_Lovelace","displayName":"Ada_Lovelace","rating":1000,)"
            R"("rank":{"tier":"Bronze","division":2},"progress":{"next":{"tier":"Bronze",)"
            R"("division":1},"from":967,"to":1034},"ratedDuels":0,"wins":0,"losses":0,"draws":0,)"
            R"("avatar":null})");
}

TEST_F(Accounts, ARegistrationItCannotTakeIsRefusedWithItsCode) {
  // This account must exist first, because the two cases of a taken name and a taken address
  // collide with it. Both differ from it in letter case alone.
  ASSERT_FALSE(SignUp("taken").empty());
  struct Case {
    std::string Body;
    int Status;
    std::string Code;
  };
  const std::string good = "correct horse battery";
  // Each row breaks one rule and keeps the others, so the expected code can have only one cause.
  // The lengths sit close to their bounds: a name of 2 or 25 characters, a password of 11
  // characters or of 73 bytes. The row written out as raw JSON is there for its older date of
  // accepted terms.
  const Case cases[] = {
      {RegisterBody("ab", good, "a@x.org"), 422, "username_not_permitted"},
      {RegisterBody("twenty-five-characters-xx", good, "a@x.org"), 422, "username_not_permitted"},
      {RegisterBody("with space", good, "a@x.org"), 422, "username_not_permitted"},
      {RegisterBody("sparringbot", good, "a@x.org"), 422, "username_not_permitted"},
      {RegisterBody("newcomer", "eleven char", "a@x.org"), 422, "password_too_short"},
      {RegisterBody("newcomer", std::string(73, 'p'), "a@x.org"), 422, "password_too_long"},
      {RegisterBody("newcomer", good, "no-at-sign"), 422, "email_not_permitted"},
      {RegisterBody("newcomer", good, "two@at@x.org"), 422, "email_not_permitted"},
      {R"({"username":"newcomer","password":"correct horse battery","email":"a@x.org",)"
       R"("acceptedTerms":"2024-01-01","acceptedPrivacy":"2025-06-01"})",
       409, "agreement_out_of_date"},
      {RegisterBody("TAKEN", good, "b@x.org"), 409, "username_taken"},
      {RegisterBody("newcomer", good, "Taken@Example.com"), 409, "email_taken"},
      {"not json", 400, "malformed_request"},
  };
  for (const Case& refused : cases) {
    const Answered answer = Send("POST", "/v1/register", refused.Body);
    EXPECT_EQ(answer.Status, refused.Status) << refused.Body;
    EXPECT_EQ(answer.Error(), refused.Code) << refused.Body;
  }
  // 72 bytes of three-byte characters fit.
  std::string wide;
  // 24 characters of 3 bytes make 72 bytes, one fewer than the 73 that were refused above.
  for (int i = 0; i < 24; ++i) wide += "€";
  EXPECT_EQ(Send("POST", "/v1/register", RegisterBody("wide", wide, "w@x.org")).Status, 201);
}

TEST_F(Accounts, RepeatedWrongPasswordsAreStoppedForAWhile) {
  // The clock is in place before the first request, so the attempts and the later wait are
  // measured on the same driven time.
  DrivenClock clock;
  ASSERT_FALSE(SignUp("mallory").empty());
  const std::string wrong = R"({"username":"mallory","password":"not the password"})";
  // All ten wrong attempts get the ordinary answer; the stop shows from the eleventh on.
  for (int attempt = 0; attempt < 10; ++attempt) {
    EXPECT_EQ(Send("POST", "/v1/login", wrong).Error(), "invalid_credentials") << attempt;
  }
  // The password is right this time, which shows that the stop holds whatever password is sent.
  const Answered stopped =
      Send("POST", "/v1/login", R"({"username":"mallory","password":"correct horse battery"})");
  EXPECT_EQ(stopped.Status, 429);
  EXPECT_EQ(stopped.Error(), "too_many_attempts");
  EXPECT_EQ(stopped.RetryAfter, "900");
  // The answer asked for a wait of 900 seconds, so 901 puts the clock one second past it.
  clock.Advance(901s);
  EXPECT_FALSE(SignIn("mallory", "correct horse battery").empty());
  // An unknown name gets the same code as a wrong password, so this answer does not tell which
  // names exist.
  EXPECT_EQ(
      Send("POST", "/v1/login", R"({"username":"nobody","password":"whatever it is"})").Error(),
      "invalid_credentials");
}

TEST_F(Accounts, AMailedResetCodeChangesThePasswordOnce) {
  DrivenClock clock;
  ASSERT_FALSE(SignUp("forgetful").empty());
  EXPECT_EQ(
      Send("POST", "/v1/password/forgot", R"({"email":"forgetful@example.com","language":"en"})")
          .Status,
      204);
  // An address with no account is answered alike, and gets no letter.
  EXPECT_EQ(Send("POST", "/v1/password/forgot", R"({"email":"stranger@example.com"})").Status, 204);
  // Text that is no address at all is refused, unlike a well-formed address without an account.
  EXPECT_EQ(Send("POST", "/v1/password/forgot", R"({"email":"nonsense"})").Error(),
            "email_not_permitted");

  const std::string code = CodeMailedTo("forgetful@example.com");
  // Keeps the address fixed and varies only the code and the new password, so each call below
  // differs in just what it tests.
  const auto reset = [&](std::string_view withCode, std::string_view password) {
    return Send("POST", "/v1/password/reset",
                R"({"email":"forgetful@example.com","code":")" + std::string(withCode) +
                    R"(","password":")" + std::string(password) + R"("})");
  };
  // As with verification, the guess is picked so that it cannot equal the mailed code.
  const std::string wrong = code == "000000" ? "111111" : "000000";
  EXPECT_EQ(reset(wrong, "a brand new password").Error(), "reset_code_wrong");
  // The code is right but the password is too short. This refusal must not spend the code, because
  // the next call succeeds with it.
  EXPECT_EQ(reset(code, "too short").Error(), "password_too_short");
  const Answered done = reset(code, "a brand new password");
  EXPECT_EQ(done.Body, R"({"username":"forgetful"})");
  // A code works once. The second password is not taken: below, the password from the first reset
  // signs in, and the original one no longer does.
  EXPECT_EQ(reset(code, "another new password").Error(), "reset_code_used");
  EXPECT_EQ(
      Send("POST", "/v1/login", R"({"username":"forgetful","password":"correct horse battery"})")
          .Error(),
      "invalid_credentials");
  EXPECT_FALSE(SignIn("forgetful", "a brand new password").empty());

  ASSERT_EQ(Send("POST", "/v1/password/forgot", R"({"email":"forgetful@example.com"})").Status,
            204);
  const std::string second = CodeMailedTo("forgetful@example.com");
  // One second beyond fifteen minutes is enough for the code to have expired.
  clock.Advance(15min + 1s);
  EXPECT_EQ(reset(second, "a third new password").Error(), "reset_code_expired");

  ASSERT_EQ(Send("POST", "/v1/password/forgot", R"({"email":"forgetful@example.com"})").Status,
            204);
  const std::string third = CodeMailedTo("forgetful@example.com");
  const std::string miss = third == "000000" ? "111111" : "000000";
  // Four misses are answered as wrong, and the fifth locks the code. After that even the right
  // code is refused as locked, so guessing cannot go on. The earlier miss in this test does not
  // count here, since it was made against another code.
  for (int attempt = 0; attempt < 4; ++attempt) {
    EXPECT_EQ(reset(miss, "a third new password").Error(), "reset_code_wrong") << attempt;
  }
  EXPECT_EQ(reset(miss, "a third new password").Error(), "reset_code_locked");
  EXPECT_EQ(reset(third, "a third new password").Error(), "reset_code_locked");
}

TEST_F(Accounts, SignedInRoutesRefuseAMissingOrEndedSession) {
  // Signing up gives a token that is already signed in; the logout below ends that session.
  const std::string token = SignUp("leaver");
  EXPECT_EQ(Send("POST", "/v1/logout", std::nullopt, token).Status, 204);
  // An ended token, a made-up one and an empty one must all get the same answer on every listed
  // route, so the body does not reveal what was wrong with the session.
  for (const std::string_view held :
       {std::string_view(token), std::string_view("made-up"), std::string_view()}) {
    for (const char* path : {"/v1/me", "/v1/me/decks", "/v1/matchmaking/state", "/v1/me/duels"}) {
      const Answered answer = Send("GET", path, std::nullopt, held);
      EXPECT_EQ(answer.Status, 401) << path;
      EXPECT_EQ(answer.Body, R"({"error":"unauthenticated"})") << path;
    }
  }
}

TEST_F(Accounts, ASignedOutAccountIsNoLongerCountedOnline) {
  const std::string staying = SignUp("stayer");
  const std::string leaving = SignUp("goer");
  ASSERT_EQ(Send("GET", "/v1/me", std::nullopt, leaving).Status, 200);
  // Asks with the token of the account that stays, so the question still works after the other has
  // signed out.
  const auto online = [&] {
    return Send("GET", "/v1/population", std::nullopt, staying).Body.find(R"("online":2)") !=
           std::string::npos;
  };
  ASSERT_TRUE(online());
  ASSERT_EQ(Send("POST", "/v1/logout", std::nullopt, leaving).Status, 204);
  EXPECT_FALSE(online());
  // Looks for exactly one, since the check above would also pass if the count had vanished from
  // the body.
  EXPECT_NE(Send("GET", "/v1/population", std::nullopt, staying).Body.find(R"("online":1)"),
            std::string::npos);
}

TEST_F(Accounts, AnAvatarIsWornOnlyWhenOwned) {
  const std::string token = SignUp("dresser");
  const Answered inventory = Send("GET", "/v1/me/inventory", std::nullopt, token);
  // A new account owns these two avatars, which is why the second can be worn below while the
  // crown is refused.
  EXPECT_NE(inventory.Body.find(R"("avatars":["p1-avatar","p2-avatar"])"), std::string::npos);
  EXPECT_NE(inventory.Body.find(R"("collection":{)"), std::string::npos);
  EXPECT_NE(Send("PUT", "/v1/me/avatar", R"({"avatar":"p2-avatar"})", token)
                .Body.find(R"("avatar":"p2-avatar")"),
            std::string::npos);
  EXPECT_EQ(Send("PUT", "/v1/me/avatar", R"({"avatar":"crown"})", token).Error(),
            "avatar_not_owned");
  // A body without an avatar takes the worn one off, and the profile shows null again.
  EXPECT_NE(Send("PUT", "/v1/me/avatar", "{}", token).Body.find(R"("avatar":null)"),
            std::string::npos);
}

TEST_F(Accounts, OtherPlayersAndTheBotsCanBeLookedUp) {
  const std::string token = SignUp("looker");
  // The second account serves twice: it is looked up by name, and it gives the leaderboard more
  // than one player to cut down.
  SignUp("seen");
  EXPECT_EQ(Send("GET", "/v1/players/seen", std::nullopt, token).Text("username"), "seen");
  EXPECT_EQ(Send("GET", "/v1/players/SparringBot", std::nullopt, token).Text("displayName"),
            "SparringBot");
  // %2F is an escaped slash, so the name stays one path segment. The request reaches the player
  // lookup and fails there as an unknown name.
  EXPECT_EQ(Send("GET", "/v1/players/a%2Fb", std::nullopt, token).Error(), "no_such_player");
  EXPECT_EQ(Send("GET", "/v1/leaderboard?limit=0", std::nullopt, token).Error(),
            "limit_not_permitted");
  const json::Document board = Send("GET", "/v1/leaderboard?limit=1", std::nullopt, token).Json();
  // At least two accounts exist by now, so a single entry shows that the limit was applied.
  EXPECT_EQ(board.Root().Children().size(), 1u);
}

TEST_F(Accounts, TheRulebookIsWithdrawnAndPublishedAgainOnDemand) {
  EXPECT_EQ(Send("PUT", "/sandbox/rulebook", R"({"published":false})").Status, 204);
  const Answered withdrawn = Send("GET", "/v1/rulebook");
  EXPECT_EQ(withdrawn.Status, 404);
  EXPECT_EQ(withdrawn.Error(), "rulebook_not_published");
  // The flag must be a JSON boolean. The text "yes" is refused and changes nothing: the rulebook
  // is still withdrawn in the request that follows.
  EXPECT_EQ(Send("PUT", "/sandbox/rulebook", R"({"published":"yes"})").Error(),
            "published_required");
  EXPECT_EQ(Send("GET", "/v1/rulebook").Status, 404);

  EXPECT_EQ(Send("PUT", "/sandbox/rulebook", R"({"published":true})").Status, 204);
  const Answered published = Send("GET", "/v1/rulebook");
  EXPECT_EQ(published.Status, 200);
  EXPECT_TRUE(published.Text("body").starts_with("# How to play\n"));
}

TEST_F(Accounts, TheLegalDocumentsTheRulebookAndTheNewsArePublished) {
  const Answered terms = Send("GET", "/v1/legal/terms");
  EXPECT_EQ(terms.Text("document"), "terms");
  EXPECT_EQ(terms.Text("version"), "2025-06-01");
  // In the markup that the game's dialog shows, not markdown.
  EXPECT_TRUE(terms.Text("body").starts_with("These terms cover the Quennath sandbox"));
  EXPECT_EQ(terms.Text("body").find('#'), std::string::npos);
  EXPECT_EQ(Send("GET", "/v1/legal/privacy").Text("document"), "privacy");
  EXPECT_EQ(Send("GET", "/v1/legal/cookies").Error(), "legal_not_published");
  // A request for Brazilian Portuguese is still answered with a rulebook, under the English
  // heading.
  EXPECT_TRUE(Send("GET", "/v1/rulebook?language=pt-BR").Text("body").starts_with("# How to play"));
  const Answered news = Send("GET", "/api/news/latest?lang=en");
  EXPECT_EQ(news.Status, 200);
  EXPECT_EQ(news.Text("id"), "sandbox-welcome");
  EXPECT_EQ(news.Text("lang"), "en");
  EXPECT_TRUE(news.Json().Root().Find("sections")->IsArray());
}

}  // namespace
}  // namespace quennath::sandbox
