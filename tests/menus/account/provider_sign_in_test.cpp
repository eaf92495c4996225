#include <atomic>
#include <chrono>
#include <optional>
#include <stop_token>
#include <string>
#include <thread>
#include <utility>

#include <gtest/gtest.h>

#include "core/clock.h"
#include "core/errors.h"
#include "session_fixture.h"
#include "support/log_capture.h"

namespace quennath::menus {
namespace {

using std::chrono::milliseconds;
using web::SignInProvider;

constexpr std::string_view kKeys[] = {SessionSettings::PendingSignIn,
                                      SessionSettings::PendingProvider,
                                      SessionSettings::PendingRemember};

/// The session against the sandbox's provider pages, on a clock that moves only when told: a wait
/// between polls ends only through `PollProviderNow`, the caller or `Advance`.
class Providers : public SessionTest {
 protected:
  /// Begun at the sandbox and pended; `pollAfter` replaces the first wait the web API asked for.
  PendingProviderSignIn Begin(SignInProvider provider, bool remember,
                              std::optional<milliseconds> pollAfter = std::nullopt) {
    ProviderAnswer answer = Await(session->BeginProviderAsync(provider));
    EXPECT_EQ(answer.Outcome, ProviderOutcome::Begun);
    if (pollAfter) answer.Begun->PollAfter = *pollAfter;
    return session->Pend(provider, answer.Begun, remember);
  }

  /// As the player does on the provider's page in the browser.
  void Answer(const PendingProviderSignIn& pending, std::string_view who, bool allow = true) {
    const std::string query =
        std::string("?choice=") + (allow ? "allow" : "deny") + "&who=" + std::string(who);
    ASSERT_EQ(Send("POST", "/sandbox/provider/" + pending.Attempt + query).Status, 200);
  }

  bool Pending() const {
    for (const std::string_view key : kKeys)
      if (settings.Has(key)) return true;
    return false;
  }

  /// A new provider account named `username`, signed in here.
  void Registered(std::string_view who, const std::string& username) {
    const PendingProviderSignIn pending = Begin(SignInProvider::Discord, false);
    Answer(pending, who);
    ASSERT_EQ(Await(session->AwaitProviderAsync(pending, {})), ProviderOutcome::NeedsUsername);
    ASSERT_EQ(Await(session->ChooseProviderUsernameAsync(pending.Attempt, username, false)),
              ProviderOutcome::SignedIn);
  }

  /// Runs the main thread's queue until the polling waits `span`.
  void UntilWaiting(Seconds span) {
    std::atomic<bool> waiting = false;
    std::thread watch([&] {
      try {
        clock.AwaitWaiter(span);
      } catch (const TimeoutError&) {
        ADD_FAILURE() << "nothing waited " << span.count() << " s";
      }
      waiting = true;
    });
    while (!waiting) {
      MainQueue::Drain();
      std::this_thread::yield();
    }
    watch.join();
  }

  DrivenClock clock;
};

TEST_F(Providers, APendedSignInIsFoundAgainByALaterSession) {
  const ProviderAnswer begun = Await(session->BeginProviderAsync(SignInProvider::Steam));
  ASSERT_EQ(begun.Outcome, ProviderOutcome::Begun);
  EXPECT_EQ(begun.Begun->Url, web_->Url() + "/sandbox/provider/" + begun.Begun->Attempt);

  const PendingProviderSignIn pended = session->Pend(SignInProvider::Steam, begun.Begun, true);
  EXPECT_EQ(settings.Saves, 1);
  EXPECT_EQ(settings.Text(SessionSettings::PendingProvider), "Steam");
  EXPECT_EQ(settings.Text(SessionSettings::PendingRemember), "true");
  EXPECT_EQ(settings.Text(SessionSettings::PendingSignIn), pended.SealedAttempt);
  EXPECT_EQ(settings.Text(SessionSettings::PendingSignIn).find(pended.Attempt), std::string::npos)
      << "the attempt rests sealed";
  EXPECT_EQ(pended.PollAfter, milliseconds(1000));

  session = Make();
  const std::optional<PendingProviderSignIn> found = session->FindPending();
  ASSERT_TRUE(found);
  EXPECT_EQ(found->Provider, SignInProvider::Steam);
  EXPECT_EQ(found->Attempt, begun.Begun->Attempt);
  EXPECT_EQ(found->ExpiresAt.Utc, begun.Begun->ExpiresAt.Utc);
  EXPECT_TRUE(found->Remember);
  EXPECT_EQ(found->PollAfter, milliseconds(2000));
  EXPECT_EQ(found->SealedAttempt, pended.SealedAttempt);

  EXPECT_THROW(session->Pend(SignInProvider::Steam, std::nullopt, false), ArgumentError);
}

TEST_F(Providers, AnUnusablePendingRecordIsForgottenWhole) {
  const PendingProviderSignIn pended = Begin(SignInProvider::Google, false);
  settings.Set(SessionSettings::PendingProvider, "1");
  ASSERT_TRUE(session->FindPending());
  EXPECT_EQ(session->FindPending()->Provider, SignInProvider::Discord) << "a member number reads";

  const web::WebSession lapsed(pended.Attempt, web::OffsetTime{Clock::UtcNow(), {}});
  const std::pair<std::string, std::string> records[] = {
      {pended.SealedAttempt, "google"},
      {pended.SealedAttempt, "Twitch"},
      {pended.SealedAttempt, "3"},
      {pended.SealedAttempt, ""},
      {SessionVault("another device").Seal(web::WebSession(pended.Attempt, pended.ExpiresAt)),
       "Google"},
      {SessionVault(std::string(Device)).Seal(lapsed), "Google"},
      {"not sealed", "Google"},
  };
  for (const auto& [sealed, provider] : records) {
    settings.Set(SessionSettings::PendingSignIn, sealed);
    settings.Set(SessionSettings::PendingProvider, provider);
    settings.Set(SessionSettings::PendingRemember, "true");
    const int saves = settings.Saves;
    EXPECT_FALSE(session->FindPending()) << provider;
    EXPECT_FALSE(Pending()) << provider;
    EXPECT_EQ(settings.Saves, saves + 1) << provider;
  }
  const int saves = settings.Saves;
  EXPECT_FALSE(session->FindPending());
  EXPECT_EQ(settings.Saves, saves) << "nothing to forget, nothing saved";
}

TEST_F(Providers, BeginningAnswersItsRefusalsAsOutcomes) {
  LogCapture log;
  Fault(R"({"kind":"refuse","path":"/v1/auth/google/begin","status":503,)"
        R"("code":"provider_not_configured","times":1})");
  ProviderAnswer answer = Await(session->BeginProviderAsync(SignInProvider::Google));
  EXPECT_EQ(answer.Outcome, ProviderOutcome::NotConfigured);
  EXPECT_FALSE(answer.Begun);
  EXPECT_TRUE(log.Lines(log::Level::Warning).empty());

  Fault(R"({"kind":"refuse","path":"/v1/auth/discord/begin","status":429,)"
        R"("code":"slow_down","times":1})");
  answer = Await(session->BeginProviderAsync(SignInProvider::Discord));
  EXPECT_EQ(answer.Outcome, ProviderOutcome::Unreadable);
  EXPECT_FALSE(answer.Begun);
  EXPECT_TRUE(log.Contains("the web server refused to begin a Discord sign-in with slow_down"));

  settings.Set(SessionSettings::WebServer, "no address");
  EXPECT_EQ(Await(session->BeginProviderAsync(SignInProvider::Steam)).Outcome,
            ProviderOutcome::Unreachable);
}

TEST_F(Providers, ANewAccountChoosesItsNameAndIsSignedInAndRemembered) {
  const PendingProviderSignIn pending = Begin(SignInProvider::Google, true);
  const Task<ProviderOutcome> awaiting = session->AwaitProviderAsync(pending, {});
  UntilWaiting(Seconds(1));  // the first answer was Pending
  Answer(pending, "Ada");
  session->PollProviderNow();
  EXPECT_EQ(Await(awaiting), ProviderOutcome::NeedsUsername);
  EXPECT_FALSE(Pending());
  EXPECT_FALSE(session->SignedIn());

  const std::pair<std::string, ProviderOutcome> refused[] = {
      {"ad", ProviderOutcome::UsernameNotPermitted},
      {"has space", ProviderOutcome::UsernameNotPermitted},
  };
  for (const auto& [name, outcome] : refused)
    EXPECT_EQ(Await(session->ChooseProviderUsernameAsync(pending.Attempt, name, true)), outcome)
        << name;
  EXPECT_EQ(Await(session->ChooseProviderUsernameAsync(pending.Attempt, "ada_g", true)),
            ProviderOutcome::SignedIn);
  EXPECT_EQ(session->Player()->Username, "ada_g");
  EXPECT_EQ(decks.Account(), "ada_g");
  const auto remembered =
      SessionVault(std::string(Device)).Open(settings.Text(SessionSettings::SessionToken));
  ASSERT_TRUE(remembered);
  EXPECT_EQ(remembered->Token(), session->Web()->Token());

  // The attempt is used up.
  EXPECT_EQ(Await(session->ChooseProviderUsernameAsync(pending.Attempt, "ada_h", true)),
            ProviderOutcome::Expired);
}

TEST_F(Providers, AKnownAccountIsSignedInFromThePollAndAFailureOrTakenNameIsTold) {
  Registered("ada", "ada_d");
  Verified("bea");
  session = Make();

  PendingProviderSignIn pending = Begin(SignInProvider::Discord, false);
  Answer(pending, "ADA");
  EXPECT_EQ(Await(session->AwaitProviderAsync(pending, {})), ProviderOutcome::SignedIn);
  EXPECT_EQ(session->Player()->Username, "ada_d");
  EXPECT_FALSE(settings.Has(SessionSettings::SessionToken)) << "not asked to be remembered";

  pending = Begin(SignInProvider::Discord, false);
  Answer(pending, "somebody", false);
  EXPECT_EQ(Await(session->AwaitProviderAsync(pending, {})), ProviderOutcome::Failed);

  pending = Begin(SignInProvider::Google, false);
  Answer(pending, "cy");
  EXPECT_EQ(Await(session->AwaitProviderAsync(pending, {})), ProviderOutcome::NeedsUsername);
  EXPECT_EQ(Await(session->ChooseProviderUsernameAsync(pending.Attempt, "bea", false)),
            ProviderOutcome::UsernameTaken);
}

TEST_F(Providers, PollsWithoutAnAnswerAreTriedTwiceMore) {
  // Two drops, then Pending: the polling goes on, and waits.
  Fault(R"({"kind":"drop","path":"/v1/auth/attempts/*","times":2})");
  PendingProviderSignIn pending = Begin(SignInProvider::Google, false, milliseconds(0));
  const Task<ProviderOutcome> goingOn = session->AwaitProviderAsync(pending, {});
  UntilWaiting(Seconds(1));
  Answer(pending, "ada");
  session->PollProviderNow();
  EXPECT_EQ(Await(goingOn), ProviderOutcome::NeedsUsername);

  // Three in a row end it.
  Fault(R"({"kind":"drop","path":"/v1/auth/attempts/*","times":3})");
  pending = Begin(SignInProvider::Google, false, milliseconds(-40));
  EXPECT_EQ(Await(session->AwaitProviderAsync(pending, {})), ProviderOutcome::Unreachable);
  EXPECT_FALSE(Pending());
}

TEST_F(Providers, AWaitThatWouldOutlastTheAttemptEndsItAtOnce) {
  ProviderAnswer answer = Await(session->BeginProviderAsync(SignInProvider::Google));
  // The sandbox asks for a second between polls.
  answer.Begun->ExpiresAt.Utc = Clock::UtcNow() + milliseconds(999);
  const PendingProviderSignIn pending = session->Pend(SignInProvider::Google, answer.Begun, false);
  EXPECT_EQ(Await(session->AwaitProviderAsync(pending, {})), ProviderOutcome::Expired);
  EXPECT_FALSE(Pending());

  // So does an answer the client cannot act on, and an attempt the web API forgot.
  const std::pair<std::string, ProviderOutcome> answers[] = {
      {R"({"kind":"malformed","path":"/v1/auth/attempts/*","times":1,)"
       R"("body":"{\"state\":\"SignedIn\",\"pollAfterMs\":1000}"})",
       ProviderOutcome::Expired},
      {R"({"kind":"refuse","path":"/v1/auth/attempts/*","status":404,"code":"no_such_attempt",)"
       R"("times":1})",
       ProviderOutcome::Expired},
      {R"({"kind":"malformed","path":"/v1/auth/attempts/*","times":1,"body":"[]"})",
       ProviderOutcome::Unreadable},
  };
  for (const auto& [fault, outcome] : answers) {
    Fault(fault);
    const PendingProviderSignIn another = Begin(SignInProvider::Steam, false);
    EXPECT_EQ(Await(session->AwaitProviderAsync(another, {})), outcome) << fault;
  }
  EXPECT_FALSE(session->SignedIn());
}

TEST_F(Providers, CancellingTheWaitAnswersCancelledAndForgetsTheAttempt) {
  const PendingProviderSignIn pending = Begin(SignInProvider::Google, false);
  std::stop_source cancel;
  const Task<ProviderOutcome> awaiting = session->AwaitProviderAsync(pending, cancel.get_token());
  UntilWaiting(Seconds(1));
  cancel.request_stop();
  EXPECT_EQ(Await(awaiting), ProviderOutcome::Cancelled);
  EXPECT_FALSE(Pending());

  const Task<ProviderOutcome> none = session->AwaitProviderAsync(std::nullopt, {});
  ASSERT_TRUE(none.IsDone());
  EXPECT_THROW(none.Get(), ArgumentError);
}

TEST_F(Providers, ARecordPendedLaterOrASessionLetGoKeepsItsKeys) {
  const PendingProviderSignIn first = Begin(SignInProvider::Google, false);
  std::stop_source cancel;
  const Task<ProviderOutcome> awaiting = session->AwaitProviderAsync(first, cancel.get_token());
  UntilWaiting(Seconds(1));
  const PendingProviderSignIn second = Begin(SignInProvider::Steam, true);
  cancel.request_stop();
  EXPECT_EQ(Await(awaiting), ProviderOutcome::Cancelled);
  EXPECT_EQ(settings.Text(SessionSettings::PendingSignIn), second.SealedAttempt);

  std::stop_source again;
  const Task<ProviderOutcome> letGo = session->AwaitProviderAsync(second, again.get_token());
  UntilWaiting(Seconds(1));
  session->Dispose();
  again.request_stop();
  EXPECT_EQ(Await(letGo), ProviderOutcome::Cancelled);
  EXPECT_EQ(settings.Text(SessionSettings::PendingSignIn), second.SealedAttempt);
  EXPECT_EQ(settings.Text(SessionSettings::PendingProvider), "Steam");
}

TEST_F(Providers, AnAnswerOvertakenByAPasswordSignInAdoptsNothing) {
  Registered("ada", "ada_d");
  Verified("bea");
  session = Make();
  const PendingProviderSignIn pending = Begin(SignInProvider::Discord, true);
  const Task<ProviderOutcome> awaiting = session->AwaitProviderAsync(pending, {});
  UntilWaiting(Seconds(1));
  ASSERT_EQ(Await(session->SignInAsync("bea", std::string(Password), false)),
            SignInOutcome::SignedIn);
  Answer(pending, "ada");
  session->PollProviderNow();
  EXPECT_EQ(Await(awaiting), ProviderOutcome::Cancelled);
  EXPECT_EQ(session->Player()->Username, "bea");
  EXPECT_FALSE(settings.Has(SessionSettings::SessionToken));
}

}  // namespace
}  // namespace quennath::menus
