/*
 * Checks signing in through an outside provider: beginning an attempt, opening its page, waiting
 * for its end and routing the outcome. Most tests play the provider through the fixture's fake, in
 * a fixed rhythm: start the sign-in, answer the begin, step a frame so that the screen keeps the
 * attempt and waits, then end the wait. The last two run the session's own provider operations
 * against the sandbox's provider pages instead. Throughout, at most one wait is current, and
 * ending an older one must not disturb the newer.
 */
#include <string>

#include <gtest/gtest.h>

#include "login_fixture.h"

namespace quennath::menus {
namespace {

using Outcome = LoginProviders::Outcome;
using web::SignInProvider;

class ProviderButtons : public LoginTest {
 protected:
  // Builds the expected waiting sentence by putting the provider's name in its place, as in
  // Waiting("Steam").
  std::string Waiting(std::string_view provider) const {
    return words::MenuWords::Format(LoginScreen::ProviderWaitingSentence, provider);
  }
};

TEST_F(ProviderButtons, BeginsKeepsTheAttemptOpensItsPageAndSignsIn) {
  screen->Remember().SetValue(true);
  // Said as a refusal, which sounds once. That gives the click a message to clear and accounts for
  // the one error counted at the end.
  screen->Say(std::string("old news"));
  game.Click("google");
  EXPECT_EQ(Shown(), "") << "the message clears as the attempt begins";
  ASSERT_EQ(providers.Begun, std::vector{SignInProvider::Google});
  EXPECT_TRUE(screen->Waiting());
  providers.Begin();
  // Answering the promise is not enough: a frame has to pass before the screen takes the answer
  // up, keeps the attempt and opens the page.
  game.Step();
  EXPECT_EQ(providers.Pended, 1);
  EXPECT_TRUE(providers.Kept->Remember);
  EXPECT_EQ(opened, std::vector<std::string>{"https://sign-in.example/attempt-7"});
  EXPECT_EQ(Shown(), Waiting("Google"));
  ASSERT_EQ(providers.Waits.size(), 1u);

  providers.End(Outcome::SignedIn);
  game.WaitUntil("the sign-in", [&] { return signIns == 1; });
  EXPECT_EQ(Shown(), "");
  EXPECT_FALSE(screen->Waiting());
  EXPECT_EQ(Errors(), 1) << "only the old news sounded";
}

TEST_F(ProviderButtons, OnlyAWebAddressIsOpenedAndAnythingElseKeepsNothing) {
  // The rows are a script, a local file, a bare path, the game's own scheme, nothing, and a web
  // scheme with no host. Each is refused before the attempt is kept, which is why Pended stays 0
  // after the loop.
  for (const std::string url : {"javascript:alert(1)", "file:///etc/passwd", "/v1/auth/page",
                                "quennathtcg://done", "", "https://"}) {
    const Task<std::optional<Outcome>> signing = screen->SignInWithAsync(SignInProvider::Steam);
    providers.Begin(url);
    EXPECT_EQ(Until(signing), Outcome::Unreadable) << url;
    EXPECT_EQ(Shown(), Said(LoginScreen::UnreadableSentence));
  }
  EXPECT_TRUE(opened.empty());
  EXPECT_EQ(providers.Pended, 0);
  EXPECT_TRUE(providers.Waits.empty());
  EXPECT_FALSE(screen->Waiting());

  const Task<std::optional<Outcome>> answered = screen->SignInWithAsync(SignInProvider::Steam);
  providers.Begin("http://127.0.0.1:9000/v1/auth/steam/page?attempt=a");
  game.Step();
  EXPECT_EQ(opened.size(), 1u) << "a plain http address is a web address too";
}

TEST_F(ProviderButtons, ASecondProviderOvertakesTheFirstWhichChangesNothing) {
  const Task<std::optional<Outcome>> first = screen->SignInWithAsync(SignInProvider::Steam);
  providers.Begin("https://sign-in.example/steam");
  game.Step();
  ASSERT_EQ(Shown(), Waiting("Steam"));

  // The second start stops the first one's token, and the fake turns that into Cancelled. The
  // first then finishes after the second has begun, so its clean-up may touch neither the message
  // nor the waiting state.
  const Task<std::optional<Outcome>> second = screen->SignInWithAsync(SignInProvider::Discord);
  EXPECT_EQ(Until(first), Outcome::Cancelled);
  EXPECT_EQ(Shown(), "") << "the second cleared it, and the first's end left it";
  EXPECT_TRUE(screen->Waiting()) << "the first's end let go no wait but its own";
  providers.Begin("https://sign-in.example/discord");
  game.Step();
  EXPECT_EQ(opened, (std::vector<std::string>{"https://sign-in.example/steam",
                                              "https://sign-in.example/discord"}));
  EXPECT_EQ(Shown(), Waiting("Discord"));
  // Ends the latest wait, which is Discord's; the cancelled Steam wait stays in the vector before
  // it.
  providers.End(Outcome::Failed);
  EXPECT_EQ(Until(second), Outcome::Failed);
  EXPECT_EQ(Shown(), "That Discord sign-in didn't work. Try again.");
}

TEST_F(ProviderButtons, ACancellationWhileBeginningOpensAndKeepsNothing) {
  const Task<std::optional<Outcome>> signing = screen->SignInWithAsync(SignInProvider::Google);
  screen->StopWaiting();
  EXPECT_FALSE(screen->Waiting());
  // The begin takes no stop token, so its answer still arrives after the player has given up. The
  // screen must look at the cancellation again before it keeps the attempt or opens the page.
  providers.Begin();
  EXPECT_EQ(Until(signing), Outcome::Cancelled);
  EXPECT_TRUE(opened.empty());
  EXPECT_EQ(providers.Pended, 0);
  EXPECT_EQ(Shown(), "");
}

TEST_F(ProviderButtons, AnOtherWayOutEndsTheWait) {
  bool played = false;
  screen->PlayVsAi = [&] { played = true; };
  // Brings a new sign-in as far as its wait, performs one way out and expects the wait to be
  // cancelled by it. It needs the credentials stage at the start of each call.
  const auto waitThen = [&](const std::function<void()>& act) {
    const Task<std::optional<Outcome>> signing = screen->SignInWithAsync(SignInProvider::Google);
    providers.Begin();
    game.Step();
    act();
    EXPECT_EQ(Until(signing), Outcome::Cancelled);
    EXPECT_FALSE(screen->Waiting());
  };
  waitThen([&] { screen->OpenForgot(); });
  // OpenForgot left the screen at the Forgot stage, so the credentials are put back before the
  // next sign-in.
  screen->Show(LoginStage::Credentials);
  waitThen([&] { screen->PlayVsAiPressed(); });
  EXPECT_TRUE(played);
  waitThen([&] {
    // Both fields are filled so that the submission gets past the check for missing fields. Its
    // own result does not matter here, so the task is not awaited.
    screen->Username().SetValue("ada");
    screen->Password().SetValue("a pass phrase");
    screen->SubmitAsync();
  });
}

TEST_F(ProviderButtons, EachEndingIsRoutedAndWorded) {
  struct Case {
    Outcome Ending;
    std::string Sentence;
    bool Refused;
  };
  // The first four endings show a sentence with the error sound. The two about the user name end
  // silently, with no sign-in and no choice of a name, as the last checks show.
  const Case cases[] = {
      {Outcome::Failed, "That Steam sign-in didn't work. Try again.", true},
      {Outcome::Expired, "That Steam sign-in timed out. Try again.", true},
      {Outcome::NotConfigured, "Signing in with Steam isn't set up on this server yet.", true},
      {Outcome::Unreadable, Said(LoginScreen::UnreadableSentence), true},
      {Outcome::UsernameTaken, "", false},
      {Outcome::UsernameNotPermitted, "", false},
  };
  for (const Case& each : cases) {
    const Task<std::optional<Outcome>> signing = screen->SignInWithAsync(SignInProvider::Steam);
    providers.Begin();
    game.Step();
    const int errors = Errors();
    providers.End(each.Ending);
    EXPECT_EQ(Until(signing), each.Ending);
    EXPECT_EQ(Shown(), each.Sentence);
    EXPECT_EQ(Errors(), errors + (each.Refused ? 1 : 0));
  }
  // Refused at the beginning: no page, no wait.
  const Task<std::optional<Outcome>> refused = screen->SignInWithAsync(SignInProvider::Google);
  providers.Refuse(Outcome::NotConfigured);
  EXPECT_EQ(Until(refused), Outcome::NotConfigured);
  EXPECT_EQ(Shown(), "Signing in with Google isn't set up on this server yet.");
  // The loop kept one attempt per row, six in all, and the refused begin must not add a seventh.
  EXPECT_EQ(providers.Pended, static_cast<int>(std::size(cases)));
  EXPECT_EQ(signIns, 0);
  EXPECT_TRUE(names.empty());
}

TEST_F(ProviderButtons, ANewAccountChoosesItsNameWithTheFlagKeptWithItsAttempt) {
  screen->Remember().SetValue(true);
  const Task<std::optional<Outcome>> signing = screen->SignInWithAsync(SignInProvider::Discord);
  providers.Begin("https://sign-in.example/x", "attempt-new");
  game.Step();
  // Changing the toggle during the wait must have no effect: the flag was stored with the attempt
  // when it began, so the shell still gets true.
  screen->Remember().SetValue(false);
  providers.End(Outcome::NeedsUsername);
  EXPECT_EQ(Until(signing), Outcome::NeedsUsername);
  EXPECT_EQ(names, (std::vector<std::pair<std::string, bool>>{{"attempt-new", true}}));
  EXPECT_EQ(Shown(), "");
}

TEST_F(ProviderButtons, OfflineRetriesWithAFreshAttemptOfTheSameProvider) {
  const Task<std::optional<Outcome>> signing = screen->SignInWithAsync(SignInProvider::Steam);
  providers.Begin();
  game.Step();
  providers.End(Outcome::Unreachable);
  EXPECT_EQ(Until(signing), Outcome::Unreachable);
  EXPECT_EQ(Shown(), "");
  ASSERT_EQ(retries.size(), 1u);
  // The retry does not resume the old attempt but begins another, so Begun holds Steam twice and a
  // new answer is needed before a page opens.
  retries[0]();
  EXPECT_EQ(providers.Begun, (std::vector{SignInProvider::Steam, SignInProvider::Steam}));
  providers.Begin("https://sign-in.example/again");
  game.Step();
  EXPECT_EQ(opened.back(), "https://sign-in.example/again");
}

TEST_F(ProviderButtons, AReturnLinkPollsAWaitOrTakesUpAKeptAttempt) {
  EXPECT_EQ(Until(screen->ResumePendingAsync()), std::nullopt) << "nothing kept";
  screen->PollNow();
  EXPECT_EQ(providers.Polls, 0) << "no wait to cut short";

  // Set directly, without Pend, as if an attempt had been kept before this screen was shown.
  providers.Kept = LoginProviders::Pending{
      .Provider = SignInProvider::Discord, .Attempt = "kept", .Remember = true};
  const Task<std::optional<Outcome>> resumed = screen->ResumePendingAsync();
  game.Step();
  EXPECT_TRUE(screen->Waiting());
  EXPECT_EQ(Shown(), Waiting("Discord"));
  EXPECT_TRUE(opened.empty()) << "the page is open already";
  EXPECT_EQ(Errors(), 0);
  // The first resume is still waiting, so this one ends at once with nullopt and adds no second
  // wait.
  EXPECT_EQ(Until(screen->ResumePendingAsync()), std::nullopt) << "one wait at a time";
  screen->PollNow();
  EXPECT_EQ(providers.Polls, 1);
  EXPECT_EQ(providers.Waits.size(), 1u);

  providers.End(Outcome::NeedsUsername);
  EXPECT_EQ(Until(resumed), Outcome::NeedsUsername);
  // The true comes from the kept attempt, since the toggle was not touched in this test.
  EXPECT_EQ(names, (std::vector<std::pair<std::string, bool>>{{"kept", true}}));
}

TEST_F(ProviderButtons, AReturnLinkIsTheSchemeAndAColonInAnyCase) {
  const std::pair<std::string_view, bool> cases[] = {
      {"quennathtcg://signed-in", true},
      {"QUENNATHTCG:done", true},
      {"QuennathTcg:", true},
      {"", false},
      {"quennathtcg", false},
      {"quennath://x", false},
      {"https://quennathtcg:x", false},
      {"quennathtcgx:y", false},
  };
  for (const auto& [link, is] : cases) EXPECT_EQ(LoginScreen::IsReturnLink(link), is) << link;
}

TEST_F(ProviderButtons, WithoutTheSessionsProvidersTheButtonsDoNothing) {
  // Having no providers is a valid state: both operations must test the pointer and end with
  // nullopt.
  screen->Providers = nullptr;
  EXPECT_EQ(Until(screen->SignInWithAsync(SignInProvider::Google)), std::nullopt);
  EXPECT_EQ(Until(screen->ResumePendingAsync()), std::nullopt);
  EXPECT_FALSE(screen->Waiting());
}

/// The screen over the session's own provider operations, against the sandbox's provider pages.
class SandboxProviders : public LoginTest {
 protected:
  void SetUp() override {
    LoginTest::SetUp();
    // Built on the session that the base SetUp has just made, then put in place of the fake.
    real.emplace(*session);
    screen->Providers = &*real;
  }
  void TearDown() override {
    // The screen points at the provider operations and these refer to the session, so they go in
    // that order. The base TearDown resets the screen again, which does nothing to an empty
    // optional.
    screen.reset();
    real.reset();
    LoginTest::TearDown();
  }
  std::optional<SessionProviders> real;
};

TEST_F(SandboxProviders, TheReturnLinkBringsANewAccountToItsName) {
  screen->Remember().SetValue(true);
  game.Click("discord");
  // The begin is now a real request that takes an unknown number of frames, so the test waits for
  // the page where the fake needed one step.
  game.WaitUntil("the provider's page", [&] { return !opened.empty(); });
  const std::optional<PendingProviderSignIn> pending = session->FindPending();
  ASSERT_TRUE(pending);
  EXPECT_TRUE(pending->Remember);
  EXPECT_EQ(Shown(), words::MenuWords::Format(LoginScreen::ProviderWaitingSentence, "Discord"));

  // Plays the player's decision on the provider's page, which happens outside the game. The
  // attempt's identifier ties it to the sign-in that is waiting.
  ASSERT_EQ(Send("POST", "/sandbox/provider/" + pending->Attempt + "?choice=allow&who=gale").Status,
            200);
  ASSERT_TRUE(LoginScreen::IsReturnLink("quennathtcg://signed-in"));
  screen->PollNow();
  game.WaitUntil("the choice of a name", [&] { return !names.empty(); });
  EXPECT_EQ(names[0], std::make_pair(pending->Attempt, true));
  EXPECT_FALSE(screen->Waiting());
  EXPECT_EQ(Shown(), "");
}

TEST_F(SandboxProviders, ARefusalAtTheProvidersPageIsWorded) {
  game.Click("steam");
  game.WaitUntil("the provider's page", [&] { return !opened.empty(); });
  const std::optional<PendingProviderSignIn> pending = session->FindPending();
  ASSERT_TRUE(pending);
  ASSERT_EQ(Send("POST", "/sandbox/provider/" + pending->Attempt + "?choice=deny&who=gale").Status,
            200);
  screen->PollNow();
  // A refusal calls none of the shell's callbacks, so the end of the wait is the sign to look for.
  game.WaitUntil("the refusal", [&] { return !screen->Waiting(); });
  EXPECT_EQ(Shown(), "That Steam sign-in didn't work. Try again.");
  EXPECT_EQ(Errors(), 1);
  EXPECT_EQ(session->FindPending(), std::nullopt) << "a decided attempt is kept no longer";
}

}  // namespace
}  // namespace quennath::menus
