/*
 * Drives the registration form from its first showing to a signed-in player, with the refusals on
 * the way. Some steps go through game as keys and clicks, which exercises the focus and Return;
 * others call SubmitAsync, ReadAsync or ChooseAsync directly, where a task that is done at once
 * with an empty optional means the screen declined to start. Refusals by the server mostly come
 * from faults planted in the sandbox web API, and what the player is told is read through Shown
 * and Errors. The last test builds screens of its own to check the constructor.
 */
#include <string>
#include <tuple>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/errors.h"
#include "register_fixture.h"

namespace quennath::menus {
namespace {

using host::Key;
using testing::HasSubstr;
using testing::ThrowsMessage;
using web::LegalDocumentName;

using RegisterForm = RegisterTest;

// Repeats a whole piece, so count is in characters and not in bytes: 25 euro signs give 75 bytes.
// A count of zero gives an empty string.
std::string Times(int count, std::string_view piece) {
  std::string text;
  for (int i = 0; i < count; ++i) text += piece;
  return text;
}

TEST_F(RegisterForm, StartsAtAnEmptyFormWithNothingAgreedAndTheFocusOnTheUserName) {
  EXPECT_EQ(screen->Stage(), RegisterStage::Form);
  EXPECT_TRUE(screen->FormState().IsDisplayed());
  EXPECT_FALSE(screen->VerifyState().IsDisplayed());
  EXPECT_FALSE(screen->UsernameState().IsDisplayed());
  EXPECT_FALSE(screen->AcceptedTerms());
  EXPECT_FALSE(screen->FormMessage().IsShown());
  // The focus comes from the fixture's call of Shown, on a tree that lacks the touch class.
  EXPECT_TRUE(Focused(screen->Username()));
  EXPECT_TRUE(screen->Password().IsMasked());
  EXPECT_TRUE(screen->Confirm().IsMasked());
  EXPECT_FALSE(screen->Username().IsMasked());
  EXPECT_EQ(screen->Email().Placeholder(), "Email address");
  EXPECT_EQ(screen->Code().Placeholder(), "000000");
  EXPECT_EQ(screen->Email().Keyboard().Keyboard, host::KeyboardKind::EmailAddress);
  EXPECT_EQ(screen->Code().Keyboard().Keyboard, host::KeyboardKind::NumberPad);
  // The label has no text until a version is recorded; then it reads AGREED, as later tests check.
  EXPECT_EQ(game.Find<ui::Label>("terms/agreed")->Text(), "");
}

// Where an input breaks two rules, the sentence of the earlier one is expected: unlike passwords
// together with an address lacking its at sign are told as unlike passwords. The address is
// therefore left wrong in the rows that must pass the name and password rules, and its own
// sentence proves that they passed.
TEST_F(RegisterForm, RefusesOnTheDeviceByTheFirstRuleThatFailsAndSendsNothing) {
  const std::string pw = "a long pass phrase";
  const std::string euro = "\xE2\x82\xAC";      // three bytes, one unit
  const std::string clef = "\xF0\x9D\x84\x9E";  // four bytes, two units
  const auto refused = [&](const std::string& username, const std::string& password,
                           const std::string& confirm, const std::string& email) {
    Fill(username, password, confirm, email);
    const Task<std::optional<RegisterOutcome>> submitted = screen->SubmitAsync();
    // Get is reached only when the task is already done, so a submit that did start shows as a
    // failed check here instead of a read of an unfinished task.
    EXPECT_TRUE(submitted.IsDone() && !submitted.Get()) << "nothing was sent";
    EXPECT_FALSE(screen->Busy());
    return Shown();
  };
  // No agreement yet, then the terms alone.
  EXPECT_EQ(refused("ada", pw, pw, "a@"), RegisterScreen::TermsNotAgreedSentence);
  // The device only looks for a recorded version: "t1" was not fetched from the server and still
  // satisfies the terms rule, which moves the refusal on to the privacy policy.
  screen->Agreed(LegalDocumentName::Terms, "t1");
  EXPECT_EQ(refused("ada", pw, pw, "a@"), RegisterScreen::PrivacyNotAgreedSentence);
  screen->Agreed(LegalDocumentName::Privacy, "p1");

  // The limits are tried from both sides. Names of 2 and 25 characters fail, while "ada" inside
  // blanks and 24 letters pass. The upper limit of a password is in UTF-8 bytes: 72 letters or 24
  // euro signs (72 bytes) pass, 25 euro signs (75 bytes) fail. The lower limit is not in code
  // points: six clefs are only 6 of those but 12 units, and pass, while 11 letters fail. Twelve
  // blanks pass too, so a password is not trimmed, though a name of blanks counts as missing.
  const std::tuple<std::string, std::string, std::string, std::string, std::string_view> cases[] = {
      {"", pw, pw, "a@b", RegisterScreen::MissingFieldsSentence},
      {"ada", pw, "", "a@b", RegisterScreen::MissingFieldsSentence},
      {"   ", pw, pw, "a@b", RegisterScreen::MissingFieldsSentence},
      {"ada", pw, pw, " ", RegisterScreen::MissingFieldsSentence},
      {"ab", pw, pw, "a@b", RegisterScreen::UsernameNotPermittedSentence},
      {Times(25, "a"), pw, pw, "a@b", RegisterScreen::UsernameNotPermittedSentence},
      {"ada", pw, pw + "!", "no at sign", RegisterScreen::PasswordsDontMatchSentence},
      {"ada", Times(11, "x"), Times(11, "x"), "a@b", RegisterScreen::PasswordTooShortSentence},
      {"ada", Times(25, euro), Times(25, euro), "a@b", RegisterScreen::PasswordTooLongSentence},
      // Each of these passes the name and the password, and so the address is judged next.
      {" ada ", Times(12, " "), Times(12, " "), "no at sign",
       RegisterScreen::EmailNotPermittedSentence},
      {Times(24, "a"), Times(72, "p"), Times(72, "p"), "no at sign",
       RegisterScreen::EmailNotPermittedSentence},
      {"ada", Times(24, euro), Times(24, euro), "no at sign",
       RegisterScreen::EmailNotPermittedSentence},
      {"ada", Times(6, clef), Times(6, clef), "no at sign",
       RegisterScreen::EmailNotPermittedSentence},
  };
  // Each row overwrites all four fields, so nothing is inherited from the row before; the two
  // agreements recorded above stay in force.
  for (const auto& [username, password, confirm, email, sentence] : cases)
    EXPECT_EQ(refused(username, password, confirm, email), sentence)
        << username << " / " << password;
  // One error sound for each refusal: the two about agreements and the 13 rows make 15.
  EXPECT_EQ(Errors(), 2 + static_cast<int>(std::size(cases)));
}

// Walks the whole path with keys and clicks. The blanks typed round the name, the address and the
// code are dropped from what is used, yet the name field itself still shows them at the code
// stage.
TEST_F(RegisterForm, ARegistrationTypedAndReturnedVerifiesWithTheMailedCodeAndSignsIn) {
  // No click is needed first, since the screen opened with the focus on the user name.
  game.Type("  cyd  ");
  game.PressKey(Key::Tab);
  game.Type(std::string(Password));
  game.PressKey(Key::Tab);
  game.Type(std::string(Password));
  game.PressKey(Key::Tab);
  game.Type(" cyd@example.com");
  // A document is read by pressing its button: Return on it is the form's.
  game.PressKey(Key::Tab);
  ASSERT_TRUE(Focused(screen->ReadTerms()));
  // The fields are complete by now, so the submit gets as far as the missing agreement. This is
  // the single error sound counted at the end.
  game.PressKey(Key::Return);
  EXPECT_EQ(Shown(), RegisterScreen::TermsNotAgreedSentence);
  EXPECT_FALSE(dialog->Showing());
  for (ui::Button* read : {&screen->ReadTerms(), &screen->ReadPrivacy()}) {
    game.Click(read->shared_from_this());
    // The dialog opens only once the document has been fetched, so the click alone does not show
    // it.
    game.WaitUntil("the document", [&] { return dialog->Showing(); });
    game.Step();
    // Scrolls the text, then moves the focus with Tab and presses Return. That this agrees and
    // does not merely close the dialog is proved after the loop, where the recorded versions equal
    // the server's.
    game.Wheel("body", {0, 400});
    game.Step();
    game.PressKey(Key::Tab);
    game.PressKey(Key::Return);
    ASSERT_FALSE(dialog->Showing());
    EXPECT_TRUE(Focused(*read)) << "the focus comes back from the dialog";
  }
  ASSERT_TRUE(Focused(screen->ReadPrivacy()));
  const std::string terms = Send("GET", "/v1/legal/terms").Text("version");
  EXPECT_EQ(screen->AcceptedTerms(), terms);
  EXPECT_EQ(screen->AcceptedPrivacy(), Send("GET", "/v1/legal/privacy").Text("version"));
  EXPECT_EQ(game.Find<ui::Label>("terms/agreed")->Text(), "AGREED");
  EXPECT_TRUE(game.Find("terms/check")->HasClass("dropdown__check--on"));
  EXPECT_TRUE(game.Find<ui::Label>("privacy/agreed")->HasClass("t-gold"));

  game.PressKey(Key::Tab);
  ASSERT_TRUE(Focused(screen->Submit()));
  game.PressKey(Key::Return);
  game.WaitUntil("the code stage", [&] { return screen->Stage() == RegisterStage::Verify; });
  EXPECT_FALSE(screen->Busy());
  EXPECT_TRUE(screen->Submit().IsEnabled());
  EXPECT_EQ(screen->SentTo().Text(), "Enter the six-digit code we sent to cyd@example.com.");
  // The password leaves its field once the account is registered, yet the sign-in after the code
  // succeeds without asking for it again.
  EXPECT_EQ(screen->Password().Value(), "");
  EXPECT_EQ(screen->Username().Value(), "  cyd  ");

  game.PressKey(Key::Tab);
  ASSERT_TRUE(Focused(screen->Code()));
  game.Type(" " + CodeMailedTo("cyd@example.com") + " ");
  game.PressKey(Key::Return);
  // The code is sent first and the sign-in follows as a request of its own, hence the wait for the
  // callback.
  game.WaitUntil("the sign-in", [&] { return signIns == 1; });
  EXPECT_EQ(session->Player()->Username, "cyd");
  EXPECT_FALSE(settings.Has(SessionSettings::SessionToken)) << "never remembered";
  EXPECT_EQ(Errors(), 1) << "only the Return on READ was refused";

  // The next account begins afresh.
  EXPECT_EQ(screen->Stage(), RegisterStage::Form);
  EXPECT_EQ(screen->Username().Value(), "");
  EXPECT_EQ(screen->Email().Value(), "");
  EXPECT_FALSE(screen->AcceptedTerms());
  EXPECT_EQ(game.Find<ui::Label>("terms/agreed")->Text(), "");
}

// The stalled request keeps the screen busy for as long as the test likes. Meanwhile another read
// or a submit ends at once with an empty optional, even with the form filled in.
TEST_F(RegisterForm, WhileADocumentIsFetchedNothingElseStartsAndACancelledOneKeepsItsMark) {
  screen->Agreed(LegalDocumentName::Terms, "earlier");
  Fault(R"({"kind":"stall","path":"/v1/legal/terms","times":1})");
  const Task<std::optional<LegalOutcome>> reading = screen->ReadAsync(LegalDocumentName::Terms);
  EXPECT_TRUE(screen->Busy());
  EXPECT_TRUE(screen->ReadPrivacy().IsEnabled()) << "reading disables no button";
  const Task<std::optional<LegalOutcome>> second = screen->ReadAsync(LegalDocumentName::Privacy);
  ASSERT_TRUE(second.IsDone());
  EXPECT_FALSE(second.Get());
  Fill("ada", std::string(Password), std::string(Password), "ada@example.com");
  const Task<std::optional<RegisterOutcome>> submitted = screen->SubmitAsync();
  ASSERT_TRUE(submitted.IsDone());
  EXPECT_FALSE(submitted.Get());

  // Clearing the faults lets the stalled read come to its end.
  Send("DELETE", "/sandbox/faults");
  // Published says that the document arrived and is on show, not that it was agreed to: cancelling
  // the dialog leaves the earlier version recorded.
  EXPECT_EQ(Until(reading), LegalOutcome::Published);
  EXPECT_FALSE(screen->Busy());
  ASSERT_TRUE(dialog->Showing());
  EXPECT_EQ(dialog->Title().Text(), "TERMS OF SERVICE");
  dialog->Cancel();
  EXPECT_EQ(screen->AcceptedTerms(), "earlier");
  EXPECT_EQ(game.Find<ui::Label>("terms/agreed")->Text(), "AGREED");
}

TEST_F(RegisterForm, ADocumentThatCannotBeReadIsToldOnTheForm) {
  // Three ways to fail: a refusal with a known code, a body that is valid JSON but holds no
  // document, and a connection that is dropped. Each is planted for one request, so it cannot
  // spill over into the next round.
  const std::pair<std::string, std::string> faults[] = {
      {R"({"kind":"refuse","path":"/v1/legal/privacy","status":404,"code":"legal_not_published",)"
       R"("times":1})",
       std::string(RegisterScreen::LegalNotPublishedSentence)},
      {R"({"kind":"malformed","path":"/v1/legal/privacy","body":"{}","times":1})",
       std::string(RegisterScreen::UnreadableSentence)},
      {R"({"kind":"drop","path":"/v1/legal/privacy","times":1})",
       "The web server at " + web_->Url() +
           " didn't answer. Check that it is running, and the address under Settings."},
  };
  for (const auto& [fault, sentence] : faults) {
    Fault(fault);
    Until(screen->ReadAsync(LegalDocumentName::Privacy));
    EXPECT_FALSE(dialog->Showing());
    EXPECT_EQ(Shown(), sentence);
  }
  EXPECT_EQ(Errors(), 3);
  // Unlike a submit that gets no answer, a read that gets none is told on the form's own line and
  // hands over no retry.
  EXPECT_TRUE(retries.empty()) << "not the offline notice";
}

TEST_F(RegisterForm, TheServersRefusalsAreToldAndNoAnswerOpensTheOfflineNotice) {
  screen->Agreed(LegalDocumentName::Terms, Send("GET", "/v1/legal/terms").Text("version"));
  // Any recorded text passes the check on the device, so it is the server that finds this version
  // out of date.
  screen->Agreed(LegalDocumentName::Privacy, "out of date");
  Fill("ada", std::string(Password), std::string(Password), "ada@example.com");
  EXPECT_EQ(Until(screen->SubmitAsync()), RegisterOutcome::AgreementOutOfDate);
  EXPECT_EQ(Shown(), RegisterScreen::AgreementOutOfDateSentence);
  EXPECT_EQ(screen->AcceptedPrivacy(), "out of date") << "both rows stay marked";
  // The current version must be recorded before the retry at the end, which really registers the
  // account.
  screen->Agreed(LegalDocumentName::Privacy, Send("GET", "/v1/legal/privacy").Text("version"));

  // The last code is one the screen does not know, which falls back to the sentence for an
  // unreadable answer.
  const std::pair<std::string, std::string_view> refusals[] = {
      {"email_taken", RegisterScreen::EmailTakenSentence},
      {"username_taken", RegisterScreen::UsernameTakenSentence},
      {"email_not_permitted", RegisterScreen::EmailNotPermittedSentence},
      {"no_such_thing", RegisterScreen::UnreadableSentence},
  };
  for (const auto& [code, sentence] : refusals) {
    // The status is 409 in every round, so the sentence can only follow from the code.
    Fault(R"({"kind":"refuse","path":"/v1/register","status":409,"code":")" + code +
          R"(","times":1})");
    Until(screen->SubmitAsync());
    EXPECT_EQ(Shown(), sentence) << code;
    EXPECT_EQ(screen->Stage(), RegisterStage::Form);
    EXPECT_EQ(screen->Email().Value(), "ada@example.com") << "the fields keep their values";
  }

  // Planted without a number of times, this fault lasts until it is deleted; without the DELETE
  // below the retry would meet it again.
  Fault(R"({"kind":"outage","path":"/v1/register"})");
  EXPECT_EQ(Until(screen->SubmitAsync()), RegisterOutcome::Unreachable);
  EXPECT_FALSE(screen->FormMessage().IsShown());
  ASSERT_EQ(retries.size(), 1u);
  EXPECT_TRUE(screen->Submit().IsEnabled());
  Send("DELETE", "/sandbox/faults");
  // Changed after the failed submit to show that the retry reads the fields afresh: the code line
  // then names ada2 and not ada.
  screen->Email().SetValue("ada2@example.com");
  // The first call operator belongs to front; the second runs the stored retry and yields its
  // task.
  const AnyTask retried = retries.front()();
  game.WaitUntil("the retry", [&] { return retried.IsDone(); });
  EXPECT_EQ(screen->Stage(), RegisterStage::Verify);
  EXPECT_EQ(screen->SentTo().Text(), "Enter the six-digit code we sent to ada2@example.com.");
}

TEST_F(RegisterForm, TabGoesRoundTheFormAndReturnAlwaysSubmits) {
  game.PressKey(Key::Tab, {.Shift = true});
  EXPECT_TRUE(Focused(screen->Back())) << "Shift+Tab from the first wraps to the last";
  game.PressKey(Key::Tab);
  EXPECT_TRUE(Focused(screen->Username()));
  // Six steps from the user name: password, confirmation, address, the two documents, then the
  // submit button. A seventh reaches BACK, the last stop.
  for (int i = 0; i < 6; ++i) game.PressKey(Key::Tab);
  EXPECT_TRUE(Focused(screen->Submit()));
  game.PressKey(Key::Tab);
  ASSERT_TRUE(Focused(screen->Back()));
  // The keypad's Enter counts as Return. Nothing has been agreed to either, so the sentence
  // expected below also shows that missing fields are told before missing agreements.
  game.PressKey(Key::KeypadEnter);
  EXPECT_EQ(Shown(), RegisterScreen::MissingFieldsSentence);
  EXPECT_EQ(backs, 0) << "Return on BACK submits";

  screen->Back().Blur();
  game.PressKey(Key::Tab);
  EXPECT_TRUE(Focused(screen->Username())) << "from nowhere, Tab goes to the first";
}

TEST_F(RegisterForm, OnATouchLayoutShowingFocusesNothing) {
  // The fixture has already shown the screen and focused this field, so the focus is taken away
  // before showing it again as a touch layout.
  screen->Username().Blur();
  tree->AddClass("touch");
  screen->Shown();
  game.Step();
  EXPECT_FALSE(Focused(screen->Username()));
}

// Going back from the form keeps its contents. Going back from the name stage also returns to the
// form and drops the provider's attempt.
TEST_F(RegisterForm, GoingBackKeepsWhatWasTypedExceptTheNameOfAProviderAccount) {
  screen->Username().SetValue("ada");
  screen->Agreed(LegalDocumentName::Terms, "t1");
  game.Click("back");
  EXPECT_EQ(backs, 1);
  EXPECT_EQ(screen->Username().Value(), "ada");
  EXPECT_EQ(screen->AcceptedTerms(), "t1");

  screen->ChoosingName("attempt", false);
  ASSERT_EQ(screen->Stage(), RegisterStage::Username);
  game.Step();
  // The path picks the name stage's own back button, as the form has one called back too.
  game.Click("state-username/back");
  EXPECT_EQ(backs, 2);
  EXPECT_EQ(screen->Stage(), RegisterStage::Form);
  // Show is given a stage but no attempt, so ChooseAsync has nothing to complete.
  screen->Show(RegisterStage::Username);
  const Task<std::optional<ProviderOutcome>> chosen = screen->ChooseAsync();
  ASSERT_TRUE(chosen.IsDone());
  EXPECT_FALSE(chosen.Get()) << "the attempt was dropped";
}

// When several arguments are missing, the first one is named: root with all six null, signedIn
// with both it and offline empty.
TEST_F(RegisterForm, RefusesAMissingArgumentOrElement) {
  const RegisterScreen::ShowDialog dialog = [](auto, auto, auto) {};
  const auto nothing = [] {};
  const RegisterScreen::ShowOffline offline = [](auto) {};
  // Returns the parameter named by the error, or an empty string if the constructor accepted its
  // arguments, which then fails the comparison.
  const auto missing = [](auto make) {
    try {
      make();
    } catch (const ArgumentError& error) {
      return error.Parameter();
    }
    return std::string();
  };
  EXPECT_EQ(missing([] { RegisterScreen(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr); }),
            "root");
  EXPECT_EQ(
      missing([&] { RegisterScreen(tree.get(), nullptr, dialog, nothing, nothing, offline); }),
      "session");
  EXPECT_EQ(missing([&] { RegisterScreen(tree.get(), session.get(), dialog, nothing, {}, {}); }),
            "signedIn");
  EXPECT_EQ(
      missing([&] { RegisterScreen(tree.get(), session.get(), dialog, nothing, nothing, {}); }),
      "offline");
  // A separate tree, since removing an element from the fixture's would damage the screen already
  // built on it. A missing element is a different error from a missing argument, and its message
  // names the document, the type and the element.
  const ui::Ref<> lacking = ui::Instantiate(RegisterScreen::Document);
  lacking->Find("resend")->RemoveFromParent();
  EXPECT_THAT(
      [&] { RegisterScreen(lacking.get(), session.get(), dialog, nothing, nothing, offline); },
      ThrowsMessage<InvalidOperationError>(
          HasSubstr("screens/Register.xml has no Button named resend")));
}

}  // namespace
}  // namespace quennath::menus
