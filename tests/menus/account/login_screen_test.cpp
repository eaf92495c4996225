/*
 * Covers the credentials stage of the sign-in screen and how the screen is put together:
 * submitting and its outcomes, the ways out to the shell, keyboard focus, messages, and the layout
 * on desktop and touch. Most tests use the screen the fixture built; the construction tests make
 * short-lived ones on trees of their own. Requests go to the sandbox, whose planned faults produce
 * the refusals, stalls and outages. A submission runs alone: while it is on its way the other
 * operations are declined, and going back gives it up.
 */
#include <algorithm>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "core/errors.h"
#include "login_fixture.h"
#include "menus/account/session_settings.h"
#include "menus/kit/menu_dialog.h"
#include "platform/host/input_event.h"
#include "platform/ui/layout_document.h"
#include "platform/ui/style_values.h"

namespace quennath::menus {
namespace {

using host::Key;

class Login : public LoginTest {};

TEST_F(Login, SignsInByKeyboardAloneAndRemembersWhenAsked) {
  Verified("ada");
  ASSERT_TRUE(screen->Username().HasFocus());
  // The spaces are trimmed from the name that is sent and left in the field, so the checks below
  // expect "ada" for the player and the typed text in the field.
  game.Type("  ada ");
  game.PressKey(Key::Tab);
  game.Type(std::string(Password));
  game.PressKey(Key::Tab);
  ASSERT_TRUE(screen->Remember().HasFocus());
  game.PressKey(Key::Space);
  EXPECT_TRUE(screen->Remember().Value()) << "Space flips the focused toggle exactly once";
  game.PressKey(Key::Tab);
  ASSERT_TRUE(screen->Submit().HasFocus());
  game.PressKey(Key::Return);
  game.WaitUntil("the sign-in", [&] { return signIns == 1; });

  EXPECT_TRUE(session->SignedIn());
  EXPECT_EQ(session->Player()->Username, "ada") << "the user name is trimmed";
  EXPECT_EQ(screen->Password().Value(), "");
  EXPECT_EQ(screen->Username().Value(), "  ada ");
  EXPECT_EQ(Shown(), "");
  EXPECT_EQ(Errors(), 0);
  // The token may be stored later than the sign-in callback, so it is waited for and not checked
  // at once.
  game.WaitUntil("the session to be remembered",
                 [&] { return !settings.Text(SessionSettings::SessionToken).empty(); });
}

TEST_F(Login, AnEmptyFieldIsRefusedHereAndNothingIsSent) {
  // A name of spaces counts as missing, as trimming leaves nothing. For the password only the
  // empty text does; the next test sends one made of spaces.
  const std::pair<std::string, std::string> cases[] = {
      {"   ", "whatever it is"}, {"ada", ""}, {"", ""}};
  for (const auto& [username, password] : cases) {
    screen->Username().SetValue(username);
    screen->Password().SetValue(password);
    const int errors = Errors();
    EXPECT_EQ(Until(screen->SubmitAsync()), std::nullopt);
    EXPECT_EQ(Shown(), Said(LoginScreen::MissingFieldsSentence)) << "\"" << username << "\"";
    EXPECT_EQ(Errors(), errors + 1);
  }
  // The total can be compared with zero because nothing in this test has gone through the counted
  // transport before.
  EXPECT_EQ(transport->Sent, 0);
}

TEST_F(Login, APasswordOfSpacesGoesAsTyped) {
  Verified("ada");
  screen->Username().SetValue("ada");
  screen->Password().SetValue("   ");
  EXPECT_EQ(Until(screen->SubmitAsync()), SignInOutcome::InvalidCredentials);
  // One request, and that is the sign-in: Verified registers through the fixture's own Send, which
  // this count leaves out.
  EXPECT_EQ(transport->Sent, 1);
  EXPECT_EQ(screen->Password().Value(), "   ") << "a refused password stays for correcting";
}

TEST_F(Login, EachRefusalShowsItsSentenceWithTheErrorSound) {
  Verified("ada");
  struct Case {
    std::string Fault;
    SignInOutcome Outcome;
    std::string_view Sentence;
  };
  // An empty Fault plans nothing, so the first row is the sandbox's own answer to a wrong
  // password. The faults carry a times of 1 and are not cleared between rows, so that each row
  // meets its own fault and not the one before.
  const Case cases[] = {
      {"", SignInOutcome::InvalidCredentials, LoginScreen::InvalidCredentialsSentence},
      {R"({"kind":"refuse","path":"/v1/login","status":429,"code":"too_many_attempts","times":1})",
       SignInOutcome::TooManyAttempts, LoginScreen::TooManyAttemptsSentence},
      {R"({"kind":"malformed","path":"/v1/login","body":"[]","times":1})",
       SignInOutcome::Unreadable, LoginScreen::UnreadableSentence},
  };
  for (const Case& each : cases) {
    if (!each.Fault.empty()) Fault(each.Fault);
    screen->Username().SetValue("ada");
    screen->Password().SetValue("not the password at all");
    const int errors = Errors();
    EXPECT_EQ(Until(screen->SubmitAsync()), each.Outcome);
    EXPECT_EQ(Shown(), Said(each.Sentence));
    EXPECT_EQ(Errors(), errors + 1);
    EXPECT_EQ(signIns, 0);
    // The button is disabled while a sign-in runs, and a refusal has to give it back or the player
    // could not try again.
    EXPECT_TRUE(screen->Submit().IsEnabled());
  }
}

TEST_F(Login, AnUnverifiedAccountGoesOnToItsCodeWithWhatWasSent) {
  // Registered but not verified, hence the plain Send where other tests use Verified.
  ASSERT_EQ(
      Send("POST", "/v1/register", RegisterBody("bea", std::string(Password), "bea@example.com"))
          .Status,
      201);
  screen->Username().SetValue(" bea ");
  screen->Password().SetValue(std::string(Password));
  EXPECT_EQ(Until(screen->SubmitAsync()), SignInOutcome::EmailNotVerified);
  EXPECT_EQ(Shown(), Said(LoginScreen::EmailNotVerifiedSentence));
  EXPECT_EQ(Errors(), 1);
  // The password leaves the field, but the shell receives it with the trimmed name, so
  // verification can go on without asking for it again.
  EXPECT_EQ(screen->Password().Value(), "");
  ASSERT_EQ(unverified.size(), 1u);
  EXPECT_EQ(unverified[0], std::make_pair(std::string("bea"), std::string(Password)));
}

TEST_F(Login, AnUnreachableServerHandsTheShellARetryOfTheFormAsItThenStands) {
  Verified("ada");
  Fault(R"({"kind":"outage"})");
  screen->Username().SetValue("ada");
  screen->Password().SetValue("mistyped it");
  EXPECT_EQ(Until(screen->SubmitAsync()), SignInOutcome::Unreachable);
  // For an unreachable server the screen says nothing itself and makes no error sound; the shell
  // gets the retry and does the telling.
  EXPECT_EQ(Shown(), "");
  EXPECT_EQ(Errors(), 0);
  EXPECT_EQ(screen->Password().Value(), "mistyped it");
  ASSERT_EQ(retries.size(), 1u);

  ClearFaults();
  // The correction is made after the retry was handed over. The retry signs in only if it reads
  // the form when it is called, and not a copy from the failed attempt.
  screen->Password().SetValue(std::string(Password));
  const AnyTask retried = retries[0]();
  game.WaitUntil("the retry", [&] { return retried.IsDone(); });
  EXPECT_EQ(signIns, 1);
}

TEST_F(Login, WhileASignInRunsEveryOtherWayOutIsRefused) {
  Verified("ada");
  // The stall is limited to the sign-in path, so it holds the submission and leaves the sandbox's
  // other paths alone.
  Fault(R"({"kind":"stall","path":"/v1/login"})");
  bool played = false;
  screen->PlayVsAi = [&] { played = true; };
  screen->Username().SetValue("ada");
  screen->Password().SetValue(std::string(Password));
  const Task<std::optional<SignInOutcome>> running = screen->SubmitAsync();
  // A few frames let the submission get on its way, so that the screen is busy when the other
  // actions are tried.
  game.Step(3);
  ASSERT_TRUE(screen->Busy());
  EXPECT_FALSE(screen->Submit().IsEnabled());

  EXPECT_EQ(Until(screen->SubmitAsync()), std::nullopt);
  EXPECT_FALSE(Until(screen->CreateAccountAsync()));
  // Returns nothing to check, so the refusal is read from the stage, which has to stay at
  // Credentials.
  screen->OpenForgot();
  EXPECT_EQ(screen->Stage(), LoginStage::Credentials);
  EXPECT_FALSE(screen->PlayVsAiPressed());
  EXPECT_EQ(Until(screen->SignInWithAsync(web::SignInProvider::Steam)), std::nullopt);
  game.PressKey(Key::Return);
  EXPECT_FALSE(played);
  EXPECT_TRUE(providers.Begun.empty());

  // Lifting the stall lets the held request be answered, and the first submission ends as if
  // nothing had happened meanwhile.
  ClearFaults();
  EXPECT_EQ(Until(running), SignInOutcome::SignedIn);
  EXPECT_EQ(signIns, 1) << "the Return pressed meanwhile sent nothing";
  EXPECT_FALSE(screen->Busy());
  EXPECT_TRUE(screen->Submit().IsEnabled());
}

// A sign-in may wait on a silent server for its web calls' whole time-out: the back key gives it
// up at once, saying nothing and signing nobody in, and the form is the player's again.
TEST_F(Login, TheBackKeyGivesUpASignInOnItsWay) {
  Verified("ada");
  Fault(R"({"kind":"stall","path":"/v1/login"})");
  screen->Username().SetValue("ada");
  screen->Password().SetValue(std::string(Password));
  const Task<std::optional<SignInOutcome>> running = screen->SubmitAsync();
  game.Step(3);
  ASSERT_TRUE(screen->Busy());

  screen->GoBack();  // what the shell does with the back key while this screen shows
  // Nullopt and not an outcome: giving up is the player's own doing, so there is nothing to tell.
  // The wait ends although the stall is still in force, so the screen does not wait for the
  // server.
  EXPECT_EQ(Until(running), std::nullopt);
  EXPECT_FALSE(screen->Busy());
  EXPECT_TRUE(screen->Submit().IsEnabled());
  EXPECT_EQ(signIns, 0);
  EXPECT_FALSE(session->SignedIn());
  EXPECT_FALSE(screen->Message().IsDisplayed());
  EXPECT_EQ(screen->Password().Value(), Password) << "what was typed stays";

  ClearFaults();
  EXPECT_EQ(Until(screen->SubmitAsync()), SignInOutcome::SignedIn);
  // Still one: the submission that was given up must not count as a sign-in later, after the stall
  // is lifted.
  EXPECT_EQ(signIns, 1);
}

TEST_F(Login, CreatingAnAccountNeedsPublishedTerms) {
  // The result tells whether the shell was asked to create an account; the screen first asks the
  // server for the terms.
  EXPECT_TRUE(Until(screen->CreateAccountAsync()));
  EXPECT_EQ(creates, 1);
  EXPECT_TRUE(screen->Create().IsEnabled());

  Fault(
      R"({"kind":"refuse","path":"/v1/legal/terms","status":404,"code":"legal_not_published","times":1})");
  EXPECT_FALSE(Until(screen->CreateAccountAsync()));
  EXPECT_EQ(Shown(), "Registration isn't open yet: the terms of service haven't been published.");
  EXPECT_EQ(Errors(), 1);

  // The address shows as it is, markup and all.
  settings.Set(SessionSettings::WebServer, "http://127.0.0.1:1/<b>x</b>");
  // The fault still reaches the sandbox, as the fixture sends it there itself and does not go by
  // the changed setting.
  Fault(R"({"kind":"outage"})");
  EXPECT_FALSE(Until(screen->CreateAccountAsync()));
  EXPECT_EQ(Shown(), words::MenuWords::Format(LoginScreen::UnreachableSentence,
                                              "http://127.0.0.1:1/<b>x</b>"));
  // With markup on, the tags in the address would be taken as formatting and vanish from the text
  // the player sees.
  EXPECT_FALSE(screen->Message().Markup());
  EXPECT_EQ(creates, 1);
}

TEST_F(Login, TheLegalButtonsAndTheDuelAgainstTheComputerGoToTheShell) {
  game.Click("terms");
  game.Click("privacy");
  EXPECT_EQ(reads, (std::vector{web::LegalDocumentName::Terms, web::LegalDocumentName::Privacy}));

  // The callback is still empty here, so the press must be declined and not call it.
  EXPECT_FALSE(screen->PlayVsAiPressed()) << "nothing to start yet";
  int played = 0;
  screen->PlayVsAi = [&] { ++played; };
  screen->Say(std::string("old news"));
  game.Click("vs-ai");
  EXPECT_EQ(played, 1);
  EXPECT_EQ(Shown(), "");
}

TEST_F(Login, TabWalksTheFourOfTheSignInRoundAndNothingElseMovesOrTypes) {
  std::vector<std::string> walked;
  screen->Username().Focus();
  // The focus is noted before each press, so five presses give the four stops and the return to
  // the first.
  for (int press = 0; press < 5; ++press) {
    for (const ui::Ref<>& held : screen->FocusOrder())
      if (held->HasFocus()) walked.push_back(held->Name());
    game.PressKey(Key::Tab);
  }
  EXPECT_EQ(walked,
            (std::vector<std::string>{"username", "password", "remember", "submit", "username"}));

  screen->Username().Focus();
  game.PressKey(Key::Tab, {.Shift = true});
  EXPECT_TRUE(screen->Submit().HasFocus()) << "Shift+Tab wraps from the first to the last";
  game.PressKey(Key::Tab);
  EXPECT_TRUE(screen->Username().HasFocus()) << "Tab wraps from the last to the first";

  game.PressKey(Key::Down);
  game.PressKey(Key::Right);
  EXPECT_TRUE(screen->Username().HasFocus()) << "the arrows do not navigate here";
  game.Type("ada");
  // Tab and Return can also arrive as typed text; those characters must not end up in the name.
  for (const char* control : {"\t", "\n", "\r"}) game.Type(control);
  EXPECT_EQ(screen->Username().Value(), "ada");

  // From nothing focused, or from a control outside the order that the pointer pressed.
  screen->Username().Blur();
  game.PressKey(Key::Tab, {.Shift = true});
  EXPECT_TRUE(screen->Submit().HasFocus()) << "Shift+Tab from nowhere lands on the last";
  // The create button can hold the focus but is not part of the Tab order, so Tab enters the order
  // at its first control.
  screen->Create().Focus();
  game.PressKey(Key::Tab);
  EXPECT_TRUE(screen->Username().HasFocus());
}

TEST_F(Login, ReturnSignsInWhicheverControlHoldsTheFocus) {
  int created = 0;
  // A listener of the test's own on the button, which would count a press even if the screen went
  // on to refuse it.
  screen->Create().Clicked().connect([&] { ++created; });
  screen->Create().Focus();
  game.PressKey(Key::Return);
  EXPECT_EQ(created, 0) << "Return on a way on does not press it";
  // The form is empty, so this refusal shows that Return was taken as a submission.
  EXPECT_EQ(Shown(), Said(LoginScreen::MissingFieldsSentence));
}

TEST_F(Login, SayShowsOneSentenceAndSoundsOnlyARefusal) {
  screen->Say(std::string("first"), false);
  EXPECT_EQ(Shown(), "first");
  EXPECT_EQ(Errors(), 0);
  screen->Say(std::string("second"));
  EXPECT_EQ(Shown(), "second");
  EXPECT_EQ(Errors(), 1);
  // Empty text hides the line, and although the call is marked as a refusal it makes no sound.
  // Nullopt behaves the same, so the count stays at 1.
  screen->Say(std::string(), true);
  EXPECT_FALSE(screen->Message().IsShown());
  screen->Say(std::nullopt, true);
  EXPECT_EQ(Errors(), 1);
}

TEST_F(Login, TheRememberedSessionsFateIsTold) {
  const std::pair<ResumeOutcome, std::string_view> cases[] = {
      {ResumeOutcome::NotThisDevice, LoginScreen::NotThisDeviceSentence},
      {ResumeOutcome::Ended, LoginScreen::SessionEndedSentence},
      {ResumeOutcome::Unreadable, LoginScreen::UnreadableSentence},
      {ResumeOutcome::NothingRemembered, ""},
      {ResumeOutcome::Resumed, ""},
      {ResumeOutcome::Unreachable, ""},
  };
  for (const auto& [outcome, sentence] : cases) {
    // Puts up a silent message first, so that the outcomes with nothing to tell are seen to clear
    // the line, and not just to leave it empty.
    screen->Say(std::string("before"), false);
    const int errors = Errors();
    screen->Resumed(outcome);
    EXPECT_EQ(Shown(), sentence.empty() ? std::string() : Said(sentence));
    EXPECT_EQ(Errors(), errors + (sentence.empty() ? 0 : 1));
  }
}

TEST_F(Login, TheTwoFactorStageIsHeldBack) {
  EXPECT_FALSE(screen->TwoFactorState().IsShown());
  EXPECT_FALSE(screen->TwoFactorState().IsEnabled());
  // The stage that is held back is entered in the placeholder registry under its element's name.
  EXPECT_EQ(placeholders.NamesOn(MenuScreen::Login), std::vector<std::string>{"state-2fa"});
  for (const LoginStage stage : {LoginStage::Forgot, LoginStage::Reset, LoginStage::Credentials}) {
    screen->Show(stage);
    EXPECT_FALSE(screen->TwoFactorState().IsShown());
  }
}

TEST_F(Login, TheProviderButtonsWearTheirMarks) {
  for (ui::Button* button : {&screen->Steam(), &screen->Google(), &screen->Discord()})
    EXPECT_TRUE(button->Find("mark")->Style().Get(ui::style::BackgroundImage).has_value())
        << button->Name();
}

TEST_F(Login, AMissingArgumentOrElementIsNamed) {
  // Tries the constructor with one argument at a time left out. The flag decides on the first
  // callback alone; the others are always given.
  const auto made = [&](ui::Element* root, PlaceholderRegistry* registry, MenuSession* held,
                        bool callbacks) {
    const auto none = std::function<void()>();
    const auto some = std::function<void()>([] {});
    LoginScreen made(
        root, registry, held, callbacks ? some : none, some,
        [](web::LegalDocumentName) { return AnyTask(); }, [](std::string, std::string) {},
        [](std::string, bool) {}, [](LoginScreen::Retry) {});
    EXPECT_NE(dynamic_cast<SessionProviders*>(made.Providers), nullptr)
        << "the session's own providers unless replaced";
  };
  const ui::Ref<> fresh = ui::Instantiate(LoginScreen::Document);
  // Runs the call and gives the name of the parameter it complained about, or "(none)" if it went
  // through. Another kind of exception passes on and fails the test.
  const auto parameter = [&](auto call) {
    try {
      call();
    } catch (const ArgumentError& error) {
      return error.Parameter();
    }
    return std::string("(none)");
  };
  EXPECT_EQ(parameter([&] { made(nullptr, &placeholders, session.get(), true); }), "root");
  EXPECT_EQ(parameter([&] { made(fresh.get(), nullptr, session.get(), true); }), "placeholders");
  EXPECT_EQ(parameter([&] { made(fresh.get(), &placeholders, nullptr, true); }), "session");
  EXPECT_EQ(parameter([&] { made(fresh.get(), &placeholders, session.get(), false); }), "signedIn");

  // The tree is damaged only now, since the calls above need it whole to fail on their arguments.
  // Removing one element makes the constructor's lookup fail, and the message has to name the
  // document, the kind and the name.
  fresh->Find("state-creds")->Find("submit")->RemoveFromParent();
  try {
    made(fresh.get(), &placeholders, session.get(), true);
    ADD_FAILURE() << "a tree without a submit button was taken";
  } catch (const InvalidOperationError& error) {
    EXPECT_STREQ(error.what(), "screens/Login.xml has no Button named submit");
  }
}

TEST_F(Login, OnADesktopThePlateStandsUnderTheTaglineAndLeavesTheKeyArtWhole) {
  const Rect screenRect = tree->WorldRect();
  const Rect tagline = tree->Find("tagline")->WorldRect();
  const Rect legal = tree->Find("terms")->WorldRect();
  const std::pair<LoginStage, std::string_view> stages[] = {
      {LoginStage::Credentials, "state-creds"},
      {LoginStage::Forgot, "state-forgot"},
      {LoginStage::Reset, "state-reset"}};
  for (const auto& [shown, stage] : stages) {
    screen->Show(shown);
    // The new stage needs a frame for its layout before its rectangles can be measured.
    game.Step();
    const Rect plate = tree->Find(stage)->WorldRect();
    // The right edge must stay within the left 45 percent of the screen: at a width of 1920 that
    // is short of 864.
    EXPECT_LT(plate.X + plate.Width, screenRect.X + screenRect.Width * 0.45F) << stage;
    EXPECT_GE(plate.Y, tagline.Y + tagline.Height) << stage;
    // Measured again for each stage, as it may move with the plate above it.
    const Rect below = tree->Find("new-here")->WorldRect();
    EXPECT_LE(below.Y + below.Height, legal.Y) << stage << ": clear of the legal links";
  }
}

TEST_F(Login, ATouchLayoutKeepsTheWayToRegistrationUnderTheLogoAndScrollsItsForm) {
  bool scrolls = false;
  // The screen is destroyed when this returns. What is tested is what its constructor did to the
  // tree, which outlives it, and whether it had a scrolling form, which is noted in time.
  const auto make = [&](const ui::Ref<>& tree) {
    LoginScreen made(
        tree.get(), &placeholders, session.get(), [] {}, [] {},
        [](web::LegalDocumentName) { return AnyTask(); }, [](std::string, std::string) {},
        [](std::string, bool) {}, [](LoginScreen::Retry) {});
    scrolls = made.FormScroll() != nullptr;
  };
  const ui::Ref<> touch = ui::Instantiate(LoginScreen::Document);
  // The class has to be on the tree before the screen is made, because the constructor picks the
  // layout by it.
  touch->AddClass("touch--density");
  make(touch);
  EXPECT_EQ(touch->Find("new-here")->Parent(), touch->Find("logo-col").get());
  EXPECT_TRUE(scrolls);
  // The fields must have been moved into the scroller, not merely have one beside them.
  EXPECT_TRUE(touch->Find("form-scroll")->Contains(*touch->Find("username")));

  const ui::Ref<> desk = ui::Instantiate(LoginScreen::Document);
  make(desk);
  EXPECT_NE(desk->Find("new-here")->Parent(), desk->Find("logo-col").get());
  EXPECT_FALSE(scrolls) << "a desktop form does not scroll";

  const ui::Ref<> bare = ui::Instantiate(LoginScreen::Document);
  bare->AddClass("touch--density");
  bare->Find("logo-col")->RemoveFromParent();
  EXPECT_THROW(make(bare), InvalidOperationError) << "a touch layout needs the logo's column";
}

TEST_F(Login, TheKeysOfNobodyGoToTheDialogWhileItShows) {
  const ui::Ref<> layer = ui::Instantiate(MenuDialog::Document);
  // The dialog becomes a sibling of the sign-in screen under the same root, so both could answer a
  // key that no focused control takes.
  tree->Parent()->Add(layer);
  MenuDialog dialog(layer.get());
  dialog.Reading("TERMS OF SERVICE", "Be kind.");
  game.Step();
  screen->Username().Blur();
  // With the screen's field and the dialog's elements blurred, nothing holds the focus, which is
  // the case under test.
  for (const ui::Ref<>& button : layer->FindAll()) button->Blur();
  game.PressKey(Key::Tab);
  // Tab must not reach the sign-in order under the dialog; it lands on the dialog's close button,
  // so the Return after it presses that.
  for (const ui::Ref<>& held : screen->FocusOrder()) EXPECT_FALSE(held->HasFocus()) << held->Name();
  EXPECT_TRUE(layer->Find("close")->HasFocus());
  game.PressKey(Key::Return);
  EXPECT_EQ(transport->Sent, 0) << "Return closed the dialog and sent no sign-in";
}

}  // namespace
}  // namespace quennath::menus
