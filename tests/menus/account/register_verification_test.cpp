/*
 * Tests what follows the form: entering the mailed code, and choosing a user name for a provider
 * sign-in. Verifying registers an account directly at the web API, so Unverified can open the code
 * stage with its name and password. An accepted code is followed by a separate sign-in, so after
 * Verified the tests still wait for signIns, a message or a retry. ChoosingAName takes a provider
 * sign-in through the session until a name is needed, then gives its attempt to ChoosingName.
 * Mailed codes are read back with CodeMailedTo.
 */
#include <string>

#include <gtest/gtest.h>

#include "core/errors.h"
#include "register_fixture.h"

namespace quennath::menus {
namespace {

using host::Key;

/// An account registered at the web API and not verified, as the sign-in screen meets it.
class Verifying : public RegisterTest {
 protected:
  // The base SetUp comes first because it starts the web API that Send talks to. The 201 is
  // asserted, since a failure here keeps the test body from running without its account.
  void SetUp() override {
    RegisterTest::SetUp();
    ASSERT_EQ(
        Send("POST", "/v1/register", RegisterBody("dee", std::string(Password), "dee@example.com"))
            .Status,
        201);
  }
};

TEST_F(Verifying, AnAccountFromTheSignInScreenAsksForTheCodeAndMaySendAnother) {
  // Only a name and a password are handed over, so the screen has no address to name and uses the
  // sentence about "your address".
  screen->Unverified("dee", std::string(Password));
  EXPECT_EQ(screen->Stage(), RegisterStage::Verify);
  EXPECT_EQ(screen->SentTo().Text(), RegisterScreen::SentToYourAddressSentence);

  // Kept to show further down that asking again really produced a different code.
  const std::string first = CodeMailedTo("dee@example.com");
  EXPECT_EQ(Until(screen->ResendAsync()), ResendOutcome::Sent);
  EXPECT_EQ(Shown(), RegisterScreen::CodeSentToYourAddressSentence);
  EXPECT_EQ(Errors(), 0) << "good news sounds no error";
  EXPECT_TRUE(screen->Resend().IsEnabled());

  screen->Code().SetValue("   ");
  // A blank code is refused on the device and gives an empty optional. The text tried next is sent
  // although it cannot be a code, and it is the server that refuses it.
  EXPECT_FALSE(Until(screen->VerifyAsync()));
  EXPECT_EQ(Shown(), RegisterScreen::MissingCodeSentence);
  screen->Code().SetValue("not a code at all");
  EXPECT_EQ(Until(screen->VerifyAsync()), VerifyOutcome::Refused);
  EXPECT_EQ(Shown(), RegisterScreen::VerificationRefusedSentence);
  EXPECT_EQ(Errors(), 2);
  EXPECT_EQ(screen->Code().Value(), "not a code at all") << "the code stays in its field";

  // CodeMailedTo now gives the newer code. The blank and the tab round it are dropped before
  // sending.
  screen->Code().SetValue(" " + CodeMailedTo("dee@example.com") + "\t");
  EXPECT_NE(CodeMailedTo("dee@example.com"), first);
  EXPECT_EQ(Until(screen->VerifyAsync()), VerifyOutcome::Verified);
  game.WaitUntil("the sign-in", [&] { return signIns == 1; });
  EXPECT_EQ(session->Player()->Username, "dee");
  EXPECT_FALSE(settings.Has(SessionSettings::SessionToken));
  EXPECT_EQ(screen->Stage(), RegisterStage::Form) << "the next account begins at the form";
}

// Return sends the code whichever control holds the focus; only the button asks for another.
TEST_F(Verifying, ReturnSendsTheCodeEvenOnResend) {
  screen->Unverified("dee", std::string(Password));
  screen->Shown();
  const std::string first = CodeMailedTo("dee@example.com");
  game.PressKey(Key::Tab);
  game.PressKey(Key::Tab);
  ASSERT_TRUE(Focused(screen->Resend()));
  game.PressKey(Key::Return);
  // The code field is empty, so this sentence can only come from trying to verify; asking for
  // another code would have shown a different one.
  game.WaitUntil("the refusal", [&] { return Shown() == RegisterScreen::MissingCodeSentence; });
  EXPECT_EQ(CodeMailedTo("dee@example.com"), first) << "no other code was asked for";

  game.Click(screen->Resend().shared_from_this());
  game.WaitUntil("another code",
                 [&] { return Shown() == RegisterScreen::CodeSentToYourAddressSentence; });
  EXPECT_NE(CodeMailedTo("dee@example.com"), first);
}

// Verified speaks of the code alone. When the sign-in after it is refused, the stage stays at the
// code and the shell is not told of a sign-in.
TEST_F(Verifying, ACodeAcceptedButASignInRefusedStaysForTheCode) {
  screen->Unverified("dee", "not the password at all");
  screen->Code().SetValue(CodeMailedTo("dee@example.com"));
  EXPECT_EQ(Until(screen->VerifyAsync()), VerifyOutcome::Verified);
  // The refusal comes from the sign-in that follows, so it may arrive after the verify task has
  // ended.
  game.WaitUntil("the refusal", [&] { return !Shown().empty(); });
  EXPECT_EQ(Shown(), RegisterScreen::InvalidCredentialsSentence);
  EXPECT_EQ(screen->Stage(), RegisterStage::Verify);
  EXPECT_EQ(signIns, 0);

  // Reached again, an unverified sign-in is told as a code that did not work.
  screen->Unverified("dee", std::string(Password));
  Fault(R"({"kind":"refuse","path":"/v1/verify","status":429,"code":"too_many_attempts",)"
        R"("times":1})");
  // This need not be a mailed code, as the planted refusal answers the request.
  screen->Code().SetValue("123456");
  EXPECT_EQ(Until(screen->VerifyAsync()), VerifyOutcome::TooManyAttempts);
  EXPECT_EQ(Shown(), RegisterScreen::TooManyAttemptsSentence);
  // A second account is needed because the first has had its code accepted above.
  ASSERT_EQ(
      Send("POST", "/v1/register", RegisterBody("dan", std::string(Password), "dan@example.com"))
          .Status,
      201);
  screen->Unverified("dan", std::string(Password));
  screen->Code().SetValue(CodeMailedTo("dan@example.com"));
  // Only the login is refused, and only once; the code itself goes to the server and is accepted.
  Fault(R"({"kind":"refuse","path":"/v1/login","status":403,"code":"email_not_verified",)"
        R"("times":1})");
  EXPECT_EQ(Until(screen->VerifyAsync()), VerifyOutcome::Verified);
  game.WaitUntil("the refusal", [&] { return !Shown().empty(); });
  EXPECT_EQ(Shown(), RegisterScreen::VerificationRefusedSentence);
  EXPECT_EQ(screen->Stage(), RegisterStage::Verify);
}

TEST_F(Verifying, NoAnswerHandsTheShellARetryOfTheSameStep) {
  screen->Unverified("dee", std::string(Password));
  screen->Code().SetValue(CodeMailedTo("dee@example.com"));
  // Strikes the login and leaves the verify request alone, so the code is accepted before the
  // connection fails. What remains for the retry is the sign-in.
  Fault(R"({"kind":"outage","path":"/v1/login"})");
  EXPECT_EQ(Until(screen->VerifyAsync()), VerifyOutcome::Verified);
  // The retry is handed over by the sign-in after the code, so it is waited for and not expected
  // as soon as VerifyAsync ends.
  game.WaitUntil("the offline notice", [&] { return retries.size() == 1; });
  EXPECT_FALSE(screen->VerifyMessage().IsShown());
  EXPECT_EQ(screen->Stage(), RegisterStage::Verify);

  // The outage has no number of times and would catch the retry as well, so it is cleared first.
  Send("DELETE", "/sandbox/faults");
  const AnyTask retried = retries.front()();
  game.WaitUntil("the retried sign-in", [&] { return signIns == 1; });
  EXPECT_TRUE(retried.IsDone());
  EXPECT_EQ(session->Player()->Username, "dee");

  Fault(R"({"kind":"outage","path":"/v1/verify/resend"})");
  // The account is verified by now, which does not matter here: the outage leaves the request for
  // another code unanswered.
  screen->Unverified("dee", std::string(Password));
  EXPECT_EQ(Until(screen->ResendAsync()), ResendOutcome::Unreachable);
  EXPECT_FALSE(screen->VerifyMessage().IsShown());
  // The first retry is still in the list, so the failed resend makes two.
  EXPECT_EQ(retries.size(), 2u);
}

// The address contains tags on purpose. Both lines that repeat it have markup switched off, so the
// tags appear as typed and do not format the text.
TEST_F(Verifying, AfterARegistrationTheCodeLineNamesTheAddressTypedLiterally) {
  // Real versions are needed, because this submit has to be accepted by the server and not just
  // pass the checks on the device.
  screen->Agreed(web::LegalDocumentName::Terms, Send("GET", "/v1/legal/terms").Text("version"));
  screen->Agreed(web::LegalDocumentName::Privacy, Send("GET", "/v1/legal/privacy").Text("version"));
  Fill("eve", std::string(Password), std::string(Password), "<b>eve</b>@example.com");
  ASSERT_EQ(Until(screen->SubmitAsync()), RegisterOutcome::Registered);
  EXPECT_FALSE(screen->SentTo().Markup());
  EXPECT_EQ(screen->SentTo().Text(), "Enter the six-digit code we sent to <b>eve</b>@example.com.");
  EXPECT_EQ(Until(screen->ResendAsync()), ResendOutcome::Sent);
  EXPECT_EQ(Shown(), "Another code is on its way to <b>eve</b>@example.com.");
  EXPECT_FALSE(screen->VerifyMessage().Markup());
}

/// A provider sign-in that began on the sign-in screen and needs a user name.
class ChoosingAName : public RegisterTest {
 protected:
  // Takes a provider sign-in as far as needing a name and returns its attempt. The sandbox is told
  // to allow the sign-in for who before the session waits for the outcome, so the wait has an
  // answer to find. The checks are EXPECT because ASSERT cannot be used in a function that returns
  // a value.
  std::string Attempt(std::string_view who) {
    const ProviderAnswer begun = Await(session->BeginProviderAsync(web::SignInProvider::Google));
    EXPECT_EQ(begun.Outcome, ProviderOutcome::Begun);
    const PendingProviderSignIn pending =
        session->Pend(web::SignInProvider::Google, begun.Begun, true);
    EXPECT_EQ(Send("POST",
                   "/sandbox/provider/" + pending.Attempt + "?choice=allow&who=" + std::string(who))
                  .Status,
              200);
    const Task<ProviderOutcome> awaited = session->AwaitProviderAsync(pending, {});
    EXPECT_EQ(Until(awaited), ProviderOutcome::NeedsUsername);
    return pending.Attempt;
  }
};

TEST_F(ChoosingAName, TheNameIsCheckedHereThenByTheServerAndSignsInRemembered) {
  // An empty attempt is rejected by throwing, before any stage is shown for it.
  EXPECT_THROW(screen->ChoosingName("", true), ArgumentError);
  // Takes the name fay, so that the server has a reason to refuse it further down.
  ASSERT_EQ(
      Send("POST", "/v1/register", RegisterBody("fay", std::string(Password), "f@x.org")).Status,
      201);
  // The second argument decides whether the session token is stored in settings: true keeps it
  // here, and false in the next test leaves none.
  screen->ChoosingName(Attempt("fay-at-google"), true);
  EXPECT_EQ(screen->Stage(), RegisterStage::Username);
  game.Step();
  screen->Chosen().Focus();

  // The name is trimmed before it is measured: " fy " counts as 2 characters and is too short,
  // while 25 is one more than the longest name allowed.
  const std::pair<std::string, std::string_view> local[] = {
      {"   ", RegisterScreen::MissingNameSentence},
      {" fy ", RegisterScreen::UsernameNotPermittedSentence},
      {std::string(25, 'f'), RegisterScreen::UsernameNotPermittedSentence},
  };
  for (const auto& [name, sentence] : local) {
    screen->Chosen().SetValue(name);
    game.PressKey(Key::Return);
    EXPECT_FALSE(screen->Busy()) << "nothing sent for " << name;
    EXPECT_EQ(Shown(), sentence) << name;
  }

  screen->Chosen().SetValue("fay");
  // Three letters satisfy the device's rule, so only the server can tell that the name is taken.
  // The refusal does not use up the attempt, and the next name completes it.
  EXPECT_EQ(Until(screen->ChooseAsync()), ProviderOutcome::UsernameTaken);
  EXPECT_EQ(Shown(), RegisterScreen::UsernameTakenSentence);
  screen->Chosen().SetValue(" fay_g ");
  EXPECT_EQ(Until(screen->ChooseAsync()), ProviderOutcome::SignedIn) << "the attempt stayed held";
  EXPECT_EQ(signIns, 1);
  EXPECT_EQ(session->Player()->Username, "fay_g");
  EXPECT_TRUE(settings.Has(SessionSettings::SessionToken)) << "remembered as asked";
  EXPECT_EQ(screen->Stage(), RegisterStage::Form);
  EXPECT_EQ(screen->Chosen().Value(), "");
}

TEST_F(ChoosingAName, AnExpiredSignInIsToldAndThenChoosingDoesNothing) {
  screen->ChoosingName("an attempt the web api never began", false);
  screen->Chosen().SetValue("gil");
  // The server does not know this attempt and answers that it has expired. The screen then lets go
  // of it, so choosing again starts nothing.
  EXPECT_EQ(Until(screen->ChooseAsync()), ProviderOutcome::Expired);
  EXPECT_EQ(Shown(), RegisterScreen::SignInExpiredSentence);
  EXPECT_EQ(Errors(), 1);
  const Task<std::optional<ProviderOutcome>> again = screen->ChooseAsync();
  ASSERT_TRUE(again.IsDone());
  EXPECT_FALSE(again.Get());

  // A new attempt from the shell makes it work again; tabbing goes round the stage's three.
  screen->ChoosingName(Attempt("gil-at-google"), false);
  game.Step();
  // Nothing on this stage was focused by the test, so Tab goes to its first control. Two more
  // reach the back button, and a further one wraps round to the name.
  game.PressKey(Key::Tab);
  EXPECT_TRUE(Focused(screen->Chosen()));
  game.Type("gil");
  game.PressKey(Key::Tab);
  game.PressKey(Key::Tab);
  EXPECT_TRUE(Focused(screen->NameBack()));
  game.PressKey(Key::Tab);
  EXPECT_TRUE(Focused(screen->Chosen()));
  game.PressKey(Key::Return);
  game.WaitUntil("the sign-in", [&] { return signIns == 1; });
  EXPECT_EQ(session->Player()->Username, "gil");
  EXPECT_FALSE(settings.Has(SessionSettings::SessionToken));
}

}  // namespace
}  // namespace quennath::menus
