#include <string>

#include <gtest/gtest.h>

#include "session_fixture.h"
#include "support/log_capture.h"
#include "web/web_refusal.h"

namespace quennath::menus {
namespace {

using Signing = SessionTest;

TEST_F(Signing, ARememberedPlayerIsResumedAfterARestart) {
  Verified("ada");
  ASSERT_EQ(Await(session->SignInAsync("ada", std::string(Password), true)),
            SignInOutcome::SignedIn);
  EXPECT_TRUE(session->SignedIn());
  EXPECT_EQ(session->Player()->Username, "ada");
  EXPECT_TRUE(session->Inventory());
  EXPECT_EQ(decks.Account(), "ada");
  const std::string sealed = settings.Text(SessionSettings::SessionToken);
  const auto opened = SessionVault(std::string(Device)).Open(sealed);
  ASSERT_TRUE(opened);
  EXPECT_EQ(opened->Token(), session->Web()->Token());

  session = Make();
  decks.Close();
  EXPECT_EQ(Await(session->ResumeAsync()), ResumeOutcome::Resumed);
  EXPECT_EQ(session->Player()->Username, "ada");
  EXPECT_EQ(session->Web()->Token(), opened->Token());
  EXPECT_EQ(decks.Account(), "ada");
  // A resume does not seal the session again.
  EXPECT_EQ(settings.Text(SessionSettings::SessionToken), sealed);
}

TEST_F(Signing, ASignInNotRememberedLeavesTheSettingsAlone) {
  Verified("ada");
  settings.Set(SessionSettings::SessionToken, "kept from before");
  ASSERT_EQ(Await(session->SignInAsync("ada", std::string(Password), false)),
            SignInOutcome::SignedIn);
  EXPECT_EQ(settings.Text(SessionSettings::SessionToken), "kept from before");
  EXPECT_EQ(settings.Saves, 0);
}

TEST_F(Signing, RefusalsAnswerTheirOutcomesAndLeaveTheSessionSignedOut) {
  Verified("ada");
  ASSERT_EQ(
      Send("POST", "/v1/register", RegisterBody("bea", "pass word long", "bea@example.com")).Status,
      201);
  EXPECT_EQ(Await(session->SignInAsync("ada", "wrong password", true)),
            SignInOutcome::InvalidCredentials);
  EXPECT_EQ(Await(session->SignInAsync("bea", "pass word long", true)),
            SignInOutcome::EmailNotVerified);

  const std::pair<std::string, SignInOutcome> planned[] = {
      {R"({"kind":"refuse","path":"/v1/login","status":429,"code":"too_many_attempts","times":1})",
       SignInOutcome::TooManyAttempts},
      {R"({"kind":"refuse","path":"/v1/login","status":404,"code":"no_such_player","times":1})",
       SignInOutcome::Unreadable},
      // The refusal of the player's own record during adoption is the sign-in's too.
      {R"({"kind":"refuse","path":"/v1/me","status":500,"code":"broken","times":1})",
       SignInOutcome::Unreadable},
      {R"({"kind":"malformed","path":"/v1/login","body":"{}","times":1})",
       SignInOutcome::Unreadable},
      {R"({"kind":"drop","path":"/v1/login","times":1})", SignInOutcome::Unreachable},
  };
  for (const auto& [fault, outcome] : planned) {
    Fault(fault);
    EXPECT_EQ(Await(session->SignInAsync("ada", std::string(Password), true)), outcome) << fault;
  }
  EXPECT_FALSE(session->SignedIn());
  EXPECT_FALSE(settings.Has(SessionSettings::SessionToken));
  EXPECT_EQ(decks.Account(), std::nullopt);
}

TEST_F(Signing, AnUnknownRefusalIsLoggedWithItsCode) {
  LogCapture log;
  Fault(R"({"kind":"refuse","path":"/v1/login","status":404,"code":"no_such_player"})");
  EXPECT_EQ(Await(session->SignInAsync("ada", "x", false)), SignInOutcome::Unreadable);
  EXPECT_TRUE(log.Contains("the web server refused the sign-in with no_such_player"));
}

TEST_F(Signing, AnAddressThatIsNoAbsoluteUrlIsUnreachableWithoutARequest) {
  Verified("ada");
  ASSERT_EQ(Await(session->SignInAsync("ada", std::string(Password), true)),
            SignInOutcome::SignedIn);
  session = Make();
  settings.Set(SessionSettings::WebServer, "127.0.0.1:9000");
  // The remembered session is read and opened, then the address fails it; the text stays.
  EXPECT_EQ(Await(session->ResumeAsync()), ResumeOutcome::Unreachable);
  EXPECT_TRUE(settings.Has(SessionSettings::SessionToken));
  EXPECT_EQ(Await(session->SignInAsync("ada", std::string(Password), true)),
            SignInOutcome::Unreachable);
  EXPECT_FALSE(session->SignedIn());
}

TEST_F(Signing, AFailingInventoryStillSignsIn) {
  Verified("ada");
  LogCapture log;
  Fault(R"({"kind":"refuse","path":"/v1/me/inventory","status":500,"code":"vault_closed"})");
  EXPECT_EQ(Await(session->SignInAsync("ada", std::string(Password), false)),
            SignInOutcome::SignedIn);
  EXPECT_TRUE(session->SignedIn());
  EXPECT_FALSE(session->Inventory());
  EXPECT_TRUE(log.Contains("the web server refused the holdings with vault_closed"));
}

using Resuming = SessionTest;

TEST_F(Resuming, NothingRememberedAsksNothing) {
  Fault(R"({"kind":"outage"})");
  EXPECT_EQ(Await(session->ResumeAsync()), ResumeOutcome::NothingRemembered);
}

TEST_F(Resuming, ATextFromAnotherDeviceIsForgotten) {
  settings.Set(SessionSettings::SessionToken,
               SessionVault("another device")
                   .Seal(web::WebSession("tok", *web::OffsetTime::Parse("2030-01-01T00:00:00Z"))));
  EXPECT_EQ(Await(session->ResumeAsync()), ResumeOutcome::NotThisDevice);
  EXPECT_FALSE(settings.Has(SessionSettings::SessionToken));
  EXPECT_EQ(settings.Saves, 1);
}

TEST_F(Resuming, AnEndedSessionIsForgottenAndAnUnansweredOneKept) {
  Verified("ada");
  ASSERT_EQ(Await(session->SignInAsync("ada", std::string(Password), true)),
            SignInOutcome::SignedIn);
  const std::string token = session->Web()->Token();
  session = Make();

  Fault(R"({"kind":"outage"})");
  EXPECT_EQ(Await(session->ResumeAsync()), ResumeOutcome::Unreachable);
  EXPECT_TRUE(settings.Has(SessionSettings::SessionToken));
  ClearFaults();

  ASSERT_EQ(Send("POST", "/v1/logout", std::nullopt, token).Status, 204);
  EXPECT_EQ(Await(session->ResumeAsync()), ResumeOutcome::Ended);
  EXPECT_FALSE(settings.Has(SessionSettings::SessionToken));
  EXPECT_FALSE(session->SignedIn());
}

TEST_F(Resuming, ARereadThatTheWebApiEndedSignsOut) {
  Verified("ada");
  ASSERT_EQ(Await(session->SignInAsync("ada", std::string(Password), true)),
            SignInOutcome::SignedIn);
  EXPECT_EQ(Await(session->RereadAsync()), ResumeOutcome::Resumed);
  EXPECT_TRUE(session->SignedIn());

  ASSERT_EQ(Send("POST", "/v1/logout", std::nullopt, session->Web()->Token()).Status, 204);
  EXPECT_EQ(Await(session->RereadAsync()), ResumeOutcome::Ended);
  EXPECT_FALSE(session->Web());
  EXPECT_FALSE(session->Player());
  EXPECT_FALSE(session->Inventory());
  EXPECT_FALSE(session->Account());
  EXPECT_EQ(decks.Account(), std::nullopt);
  EXPECT_FALSE(settings.Has(SessionSettings::SessionToken));
  EXPECT_EQ(Await(session->RereadAsync()), ResumeOutcome::NothingRemembered);
}

// A late answer must not undo what the player did after asking.
using StaleAnswers = SessionTest;

TEST_F(StaleAnswers, ALateResumeNeitherReplacesANewerSignInNorDeletesItsToken) {
  Verified("ada");
  Verified("bea");
  ASSERT_EQ(Await(session->SignInAsync("ada", std::string(Password), true)),
            SignInOutcome::SignedIn);
  // Ada's remembered session ends at the server, so her late answer would be "ended".
  ASSERT_EQ(Send("POST", "/v1/logout", std::nullopt, session->Web()->Token()).Status, 204);
  session = Make();

  Fault(R"({"kind":"stall","path":"/v1/me","times":1})");
  const Task<ResumeOutcome> resume = session->ResumeAsync();
  UntilFaultsActed();
  ASSERT_EQ(Await(session->SignInAsync("bea", std::string(Password), true)),
            SignInOutcome::SignedIn);
  const std::string beas = settings.Text(SessionSettings::SessionToken);
  ClearFaults();

  EXPECT_EQ(Await(resume), ResumeOutcome::NothingRemembered);
  EXPECT_EQ(session->Player()->Username, "bea");
  EXPECT_EQ(decks.Account(), "bea");
  EXPECT_EQ(settings.Text(SessionSettings::SessionToken), beas);
}

TEST_F(StaleAnswers, ALateRereadDoesNotUndoASignOut) {
  Verified("ada");
  ASSERT_EQ(Await(session->SignInAsync("ada", std::string(Password), true)),
            SignInOutcome::SignedIn);
  Fault(R"({"kind":"stall","path":"/v1/me","times":1})");
  const Task<ResumeOutcome> reread = session->RereadAsync();
  UntilFaultsActed();
  Await(session->SignOutAsync());
  ClearFaults();

  EXPECT_EQ(Await(reread), ResumeOutcome::NothingRemembered);
  EXPECT_FALSE(session->SignedIn());
  EXPECT_FALSE(session->Player());
  EXPECT_EQ(decks.Account(), std::nullopt);
}

using SigningOut = SessionTest;

TEST_F(SigningOut, ClearsEverythingEvenWhenTheWebApiDoesNotAnswer) {
  Verified("ada");
  ASSERT_EQ(Await(session->SignInAsync("ada", std::string(Password), true)),
            SignInOutcome::SignedIn);
  LogCapture log;
  Fault(R"({"kind":"drop","path":"/v1/logout"})");
  Await(session->SignOutAsync());
  EXPECT_FALSE(session->SignedIn());
  EXPECT_FALSE(session->Account());
  EXPECT_EQ(decks.Account(), std::nullopt);
  EXPECT_FALSE(settings.Has(SessionSettings::SessionToken));
  EXPECT_TRUE(log.Contains("stays live at the server until it expires"));

  const int saves = settings.Saves;
  Await(session->SignOutAsync());
  EXPECT_EQ(settings.Saves, saves);
}

TEST_F(SigningOut, EndsTheSessionAtTheWebApi) {
  Verified("ada");
  ASSERT_EQ(Await(session->SignInAsync("ada", std::string(Password), false)),
            SignInOutcome::SignedIn);
  const std::string token = session->Web()->Token();
  Await(session->SignOutAsync());
  EXPECT_EQ(Send("GET", "/v1/me", std::nullopt, token).Error(), web::WebRefusal::Unauthenticated);
}

using Avatars = SessionTest;

TEST_F(Avatars, AnOwnedAvatarIsWornAndAnotherRefused) {
  EXPECT_FALSE(Await(session->WearAvatarAsync("p1-avatar")));
  Verified("ada");
  ASSERT_EQ(Await(session->SignInAsync("ada", std::string(Password), false)),
            SignInOutcome::SignedIn);
  EXPECT_TRUE(Await(session->WearAvatarAsync("p2-avatar")));
  EXPECT_EQ(session->Player()->Avatar, "p2-avatar");

  LogCapture log;
  EXPECT_FALSE(Await(session->WearAvatarAsync("dragon")));
  EXPECT_EQ(session->Player()->Avatar, "p2-avatar");
  EXPECT_TRUE(log.Contains("the web server refused the avatar dragon with avatar_not_owned"));
}

TEST_F(Avatars, ChangingTheAddressWhileSignedInKeepsTheAccountWorking) {
  Verified("ada");
  ASSERT_EQ(Await(session->SignInAsync("ada", std::string(Password), false)),
            SignInOutcome::SignedIn);
  // The same server by another name: the next operation makes a new link and drops the old.
  const std::string url = web_->Url();
  settings.Set(SessionSettings::WebServer, "http://localhost" + url.substr(url.rfind(':')));
  EXPECT_EQ(Await(session->LegalAsync(web::LegalDocumentName::Terms)).Outcome,
            LegalOutcome::Published);
  EXPECT_TRUE(Await(session->WearAvatarAsync("p1-avatar")));
  EXPECT_EQ(session->Account()->MeAsync().Get().Avatar, "p1-avatar");
}

using Carrying = SessionTest;

TEST_F(Carrying, TheSignedInStateCrossesTheDuelWithoutARequest) {
  EXPECT_EQ(MenuSession::CarriedAccount(), std::nullopt);
  Verified("ada");
  ASSERT_EQ(Await(session->SignInAsync("ada", std::string(Password), false)),
            SignInOutcome::SignedIn);
  const web::WebSession web = *session->Web();
  const auto inventory = session->Inventory();
  session->CarryAcrossTheDuel();
  EXPECT_EQ(MenuSession::CarriedAccount(), "ada");
  session = Make();
  decks.Close();

  Fault(R"({"kind":"outage"})");
  EXPECT_TRUE(session->TakeBack(true));
  EXPECT_EQ(session->Web(), web);
  EXPECT_EQ(session->Player()->Username, "ada");
  EXPECT_EQ(session->Inventory(), inventory);
  EXPECT_EQ(decks.Account(), "ada");
  EXPECT_EQ(MenuSession::CarriedAccount(), std::nullopt);
  EXPECT_FALSE(session->TakeBack(true));
}

TEST_F(Carrying, TheHandOverIsReadOnceWhateverFollows) {
  session->CarryAcrossTheDuel();
  EXPECT_FALSE(session->TakeBack(true));

  Verified("ada");
  ASSERT_EQ(Await(session->SignInAsync("ada", std::string(Password), false)),
            SignInOutcome::SignedIn);
  session->CarryAcrossTheDuel();
  EXPECT_FALSE(session->TakeBack(false));
  EXPECT_FALSE(session->TakeBack(true));

  session->CarryAcrossTheDuel();
  settings.Set(SessionSettings::WebServer, "not an address");
  EXPECT_FALSE(session->TakeBack(true));
  EXPECT_EQ(MenuSession::CarriedAccount(), std::nullopt);
}

}  // namespace
}  // namespace quennath::menus
