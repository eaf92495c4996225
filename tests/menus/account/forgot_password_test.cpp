/*
 * Drives the forgotten-password stages of the sign-in screen, from asking for a mailed code to the
 * reset and back to the credentials, against a sandbox web API. The helpers bring a test to the
 * reset stage and fill its three fields; the tests then act by keys and clicks or by the awaitable
 * operations, and read the stage, the message lines, the error sounds and the count of requests. A
 * code request has to succeed before a reset is tried, since its success moves the screen on. An
 * operation the client declines ends as nullopt, and one that was sent ends as an outcome.
 */
#include <string>

#include <gtest/gtest.h>

#include "login_fixture.h"
#include "platform/host/input_event.h"

namespace quennath::menus {
namespace {

using host::Key;

class PasswordReset : public LoginTest {
 protected:
  ForgotPassword& Recovery() { return screen->Recovery(); }

  /// At the reset stage with a code on its way to ada's address.
  void CodeSent() {
    Verified("ada");
    screen->OpenForgot();
    Recovery().Email().SetValue("ada@example.com");
    ASSERT_EQ(Until(Recovery().RequestAsync()), ResetRequestOutcome::Sent);
  }
  // Sets the fields directly and submits nothing, so a test decides itself when ResetAsync reads
  // them.
  void Fill(std::string_view code, std::string_view password, std::string_view repeated) {
    Recovery().Code().SetValue(code);
    Recovery().NewPassword().SetValue(password);
    Recovery().Repeat().SetValue(repeated);
  }
};

TEST_F(PasswordReset, ResetsByKeyboardAloneAndSignsInWithTheNewPassword) {
  Verified("ada");
  screen->OpenForgot();
  EXPECT_EQ(screen->Stage(), LoginStage::Forgot);
  EXPECT_TRUE(Recovery().ForgotState().IsShown());
  EXPECT_FALSE(screen->CredentialsState().IsShown());
  ASSERT_TRUE(Recovery().Email().HasFocus());
  // Of the 18 characters typed, the held address keeps 15: the two spaces before it and the one
  // after are trimmed.
  game.Type("  ada@example.com ");
  game.PressKey(Key::Return);
  game.WaitUntil("the code to be sent", [&] { return screen->Stage() == LoginStage::Reset; });
  EXPECT_EQ(Recovery().HeldEmail(), "ada@example.com");
  EXPECT_EQ(Recovery().Sent().Text(), Said(ForgotPassword::SentSentence));
  ASSERT_TRUE(Recovery().Code().HasFocus());

  // Typing goes to the focused field, so the focus asserted above is a precondition here. The
  // spaces round the code must not spoil it.
  game.Type(" " + CodeMailedTo("ada@example.com") + " ");
  game.PressKey(Key::Tab);
  game.Type("a new pass phrase");
  game.PressKey(Key::Tab);
  game.Type("a new pass phrase");
  game.PressKey(Key::Return);
  game.WaitUntil("the reset", [&] { return screen->Stage() == LoginStage::Credentials; });

  // The player gave an address and no user name, yet the name is filled in and the password has
  // the focus, so typing the password and Return is enough to sign in below.
  EXPECT_EQ(screen->Username().Value(), "ada");
  EXPECT_EQ(screen->Password().Value(), "");
  EXPECT_TRUE(screen->Password().HasFocus());
  EXPECT_EQ(Shown(), Said(LoginScreen::PasswordResetSentence));
  EXPECT_EQ(Errors(), 0) << "the confirmation is no refusal";
  for (ui::TextField* field :
       {&Recovery().Email(), &Recovery().Code(), &Recovery().NewPassword(), &Recovery().Repeat()})
    EXPECT_EQ(field->Value(), "") << field->Name();
  EXPECT_EQ(Recovery().HeldEmail(), std::nullopt);

  game.Type("a new pass phrase");
  game.PressKey(Key::Return);
  game.WaitUntil("the sign-in", [&] { return signIns == 1; });
}

TEST_F(PasswordReset, WhatTheClientRefusesIsNeverSent) {
  Verified("ada");
  screen->OpenForgot();
  const int before = transport->Sent;
  for (const auto& [email, sentence] :
       {std::pair<std::string, std::string_view>{"   ", ForgotPassword::MissingEmailSentence},
        {"ada.example.com", ForgotPassword::NotAnAddressSentence}}) {
    Recovery().Email().SetValue(email);
    EXPECT_EQ(Until(Recovery().RequestAsync()), std::nullopt);
    EXPECT_EQ(Shown(Recovery().ForgotMessage()), Said(sentence)) << email;
  }
  EXPECT_EQ(Errors(), 2);
  EXPECT_EQ(transport->Sent, before);

  Recovery().Email().SetValue("ada@example.com");
  ASSERT_EQ(Until(Recovery().RequestAsync()), ResetRequestOutcome::Sent);
  // A new baseline, because the request that just succeeded went through the counted transport.
  const int sent = transport->Sent;
  struct Case {
    std::string Code, Password, Repeated;
    std::string_view Sentence;
  };
  // The rows also fix the order of the checks. "short" and "shorter" differ and are brief as well,
  // and the mismatch is what gets told, so it is checked before the length. Eleven characters are
  // refused as too short and 73 as too long, while the 17 of "a new pass phrase" pass in the first
  // test. A code of one space counts as missing.
  const Case cases[] = {
      {" ", "a new pass phrase", "a new pass phrase", ForgotPassword::MissingResetFieldsSentence},
      {"123456", "", "a new pass phrase", ForgotPassword::MissingResetFieldsSentence},
      {"123456", "short", "shorter", "The two passwords don't match. Type the same one twice."},
      {"123456", "elevenchars", "elevenchars", ForgotPassword::PasswordTooShortSentence},
      {"123456", std::string(73, 'a'), std::string(73, 'a'),
       ForgotPassword::PasswordTooLongSentence},
  };
  for (const Case& each : cases) {
    Fill(each.Code, each.Password, each.Repeated);
    const int errors = Errors();
    EXPECT_EQ(Until(Recovery().ResetAsync()), std::nullopt);
    EXPECT_EQ(Shown(Recovery().ResetMessage()), Said(each.Sentence)) << each.Password;
    EXPECT_FALSE(Recovery().ForgotMessage().IsShown());
    EXPECT_EQ(Errors(), errors + 1);
  }
  EXPECT_EQ(transport->Sent, sent);
}

TEST_F(PasswordReset, TheServersRefusalsShowUnderTheStageThatAsked) {
  CodeSent();
  Fill("000000", "a new pass phrase", "a new pass phrase");
  EXPECT_EQ(Until(Recovery().ResetAsync()), PasswordResetOutcome::CodeWrong);
  EXPECT_EQ(Shown(Recovery().ResetMessage()), Said(ForgotPassword::CodeWrongSentence));
  EXPECT_EQ(Errors(), 1);
  EXPECT_TRUE(Recovery().Reset().IsEnabled());

  // Going back keeps the address in its field, so the requests below need no new SetValue.
  Recovery().GoBack();
  Fault(
      R"({"kind":"refuse","path":"/v1/password/forgot","status":429,"code":"too_many_attempts","times":1})");
  EXPECT_EQ(Until(Recovery().RequestAsync()), ResetRequestOutcome::TooManyAttempts);
  EXPECT_EQ(Shown(Recovery().ForgotMessage()), Said(LoginScreen::TooManyAttemptsSentence));
  EXPECT_EQ(screen->Stage(), LoginStage::Forgot);

  ClearFaults();
  Fault(R"({"kind":"outage"})");
  EXPECT_EQ(Until(Recovery().RequestAsync()), ResetRequestOutcome::Unreachable);
  // This sentence has a place for the server's address, so the expected text is built with Format
  // where the others use Said.
  EXPECT_EQ(Shown(Recovery().ForgotMessage()),
            words::MenuWords::Format(LoginScreen::UnreachableSentence, web_->Url()));
}

TEST_F(PasswordReset, ResendEmptiesOnlyTheCodeAndBackKeepsTheAddress) {
  CodeSent();
  const std::string first = CodeMailedTo("ada@example.com");
  Fill(first, "a new pass phrase", "a new pass phrase");
  EXPECT_EQ(Until(Recovery().ResendAsync()), ResetRequestOutcome::Sent);
  EXPECT_EQ(Recovery().Code().Value(), "");
  EXPECT_EQ(Recovery().NewPassword().Value(), "a new pass phrase");
  EXPECT_EQ(Recovery().Repeat().Value(), "a new pass phrase");

  // The screen's own GoBack acts by stage: from Reset it returns to Forgot, and from Credentials,
  // further down, it changes nothing.
  screen->GoBack();  // Escape
  EXPECT_EQ(screen->Stage(), LoginStage::Forgot);
  EXPECT_EQ(Recovery().Email().Value(), "ada@example.com");
  EXPECT_EQ(Recovery().HeldEmail(), "ada@example.com");
  EXPECT_EQ(Recovery().NewPassword().Value(), "");
  EXPECT_TRUE(Recovery().Email().HasFocus());

  game.Step();
  game.Click("state-forgot/back");
  EXPECT_EQ(screen->Stage(), LoginStage::Credentials);
  EXPECT_TRUE(screen->Username().HasFocus());
  screen->GoBack();
  EXPECT_EQ(screen->Stage(), LoginStage::Credentials);

  screen->OpenForgot();
  EXPECT_EQ(Recovery().Email().Value(), "") << "a new visit starts empty";
  EXPECT_EQ(Recovery().HeldEmail(), std::nullopt);
}

TEST_F(PasswordReset, NothingElseActsWhileARequestRuns) {
  Verified("ada");
  screen->OpenForgot();
  Recovery().Email().SetValue("ada@example.com");
  // Planned after Verified, because a stall without a path would hold up the registration too.
  Fault(R"({"kind":"stall"})");
  const Task<std::optional<ResetRequestOutcome>> running = Recovery().RequestAsync();
  game.Step(3);
  ASSERT_TRUE(Recovery().Busy());
  EXPECT_FALSE(Recovery().Send().IsEnabled());
  EXPECT_FALSE(Recovery().ForgotBack().IsEnabled());
  // Neither the back key nor Return gets through while the code request runs; the request is not
  // given up, and ends as Sent below.
  screen->GoBack();
  game.PressKey(Key::Return);
  EXPECT_EQ(screen->Stage(), LoginStage::Forgot);
  // The second call has to end at once with nullopt. Were it queued behind the stalled request,
  // this wait could not finish, as the fault is cleared only afterwards.
  EXPECT_EQ(Until(Recovery().RequestAsync()), std::nullopt);

  ClearFaults();
  EXPECT_EQ(Until(running), ResetRequestOutcome::Sent);
  EXPECT_EQ(screen->Stage(), LoginStage::Reset);
  EXPECT_TRUE(Recovery().Send().IsEnabled());
  EXPECT_TRUE(Recovery().ForgotBack().IsEnabled());
}

}  // namespace
}  // namespace quennath::menus
