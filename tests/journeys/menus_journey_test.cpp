// The menus' journeys through the whole program against a sandbox web API of the test's own, by
// the keyboard wherever a screen takes it: Tab and Shift+Tab through a form's own order, typing,
// Space and Return to act, Escape to go back, and the pointer for the buttons that lie outside
// every order (the ways on from the sign-in screen, the documents, another code); and one
// registration on a phone, by touch alone. Every refusal is read off the screen in
// the words the player sees.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/composition.h"
#include "platform/audio/mixer.h"
#include "platform/host/browser.h"
#include "platform/host/deep_links.h"
#include "platform/host/input_event.h"
#include "platform/host/simulation.h"
#include "platform/host/text_entry.h"
#include "platform/host/window.h"
#include "platform/render/device.h"
#include "platform/render/image.h"
#include "platform/ui/panel.h"
#include "platform/ui/text_element.h"
#include "platform/ui/text_field.h"
#include "platform/ui/toggle.h"
#include "support/driver/driver.h"
#include "support/exposure.h"
#include "support/temporary_folder.h"
#include "web_api_fixture.h"

namespace quennath {
namespace {

using host::Key;

constexpr std::string_view kPassword = "correct horse battery";

host::DeviceProfile StoredIn(const TemporaryFolder& folder) {
  host::DeviceProfile device;
  device.Storage = folder.Path();
  return device;
}

/// The whole program, pointed at the sandbox by the settings file in its data folder, and at the
/// sandbox's news through the environment, as a developer points it.
class MenuJourneys : public sandbox::WebApiTest {
 protected:
  void SetUp() override {
    Start();
    Serve(web_->Url());
  }
  void TearDown() override {
    game.Quit();
    unsetenv("QUENNATH_WEB");
  }

  void Serve(const std::string& address) {
    setenv("QUENNATH_WEB", address.c_str(), 1);
    unsetenv("QUENNATH_WEBSITE");
    const std::filesystem::path data = device_.Path() / "data";
    std::filesystem::create_directories(data);
    // A player who has been through the first-run setup and every screen's guide.
    std::ofstream(data / "settings.json")
        << R"({"webServer":")" << address << R"(","setupDone":true,"placeholderArtNoticed":true,)"
        << R"("guidesSeen":"Dashboard,Matchmaking,DeckManager,DeckBuilder,Settings,Rulebook,Collection"})";
  }

  /// Starts the program with the system browser replaced by a list of the pages it was asked to
  /// open, and waits for the sign-in screen.
  void Launch() {
    game.Launch([this] {
      app::Start();
      host::Browser::Replace([this](const std::string& page) { opened.push_back(page); });
    });
    game.WaitUntilShown("Login/username");
    // Keys reach the menus once the start-up warm-up has closed over them.
    game.WaitUntilHidden("WarmupLoading");
  }

  /// Tab, or Shift+Tab, until `path` holds the focus, as a player who has no mouse looks for it.
  void TabTo(std::string_view path, bool backwards = false) {
    const ui::Ref<> wanted = game.Find(path);
    for (int presses = 0; presses < 30 && !wanted->HasFocus(); ++presses)
      game.PressKey(Key::Tab, {.Shift = backwards});
    if (!wanted->HasFocus()) throw DriverError("Tab never reached \"" + std::string(path) + "\"");
  }

  /// Tabs to a field and types over what it holds.
  void Fill(std::string_view path, std::string_view text) {
    TabTo(path);
    game.PressKey(Key::A, {.Control = true});
    game.Type(std::string(text));
    EXPECT_EQ(game.Find<ui::TextField>(path)->Value(), text) << path;
  }

  void Press(std::string_view path) {
    TabTo(path);
    game.PressKey(Key::Return);
  }

  /// A button that no form's focus order holds, where Return is the form's own action.
  void Click(std::string_view path) {
    game.WaitUntilShown(path);
    game.Click(std::string(path));
  }

  /// Opens a document from its read button and agrees to it in the dialog, by keyboard.
  void ReadAndAgree(std::string_view read) {
    Click(read);
    game.WaitUntilShown("dialog/agree");
    Press("dialog/agree");
    game.WaitUntilHidden("dialog");
  }

  /// Presses Return, as a player does to send a form, and waits until `path` shows `sentence`.
  testing::AssertionResult SubmitSays(std::string_view path, std::string_view sentence) {
    game.PressKey(Key::Return);
    return Says(path, sentence);
  }

  /// Waits until `path` shows `sentence`; fails with what it showed instead.
  testing::AssertionResult Says(std::string_view path, std::string_view sentence) {
    const auto text = [&] { return game.Find<ui::TextElement>(path)->Text(); };
    for (int frame = 0; frame < 600 && !(game.IsShown(path) && text() == sentence); ++frame)
      game.Step();
    if (game.IsShown(path) && text() == sentence) return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << path << (game.IsShown(path) ? " says \"" : " is hidden, holding \"") << text()
           << "\"";
  }

  /// The dashboard, for `who`. The website's latest post opens over it when it is new on this
  /// device (the website's link is the process's, so only a process's first sandbox serves it),
  /// and Return closes it.
  void Home(std::string_view who) {
    game.WaitUntilShown("Dashboard/player");
    EXPECT_TRUE(Says("Dashboard/player", who));
    for (int frame = 0; frame < 120 && !game.IsShown("dialog/close"); ++frame) game.Step();
    if (!game.IsShown("dialog/close")) return;
    EXPECT_TRUE(Says("dialog/title", "Welcome to the sandbox"));
    game.PressKey(Key::Return);
    game.WaitUntilHidden("dialog");
  }

  void SignOut() {
    Press("Dashboard/sign-out");
    game.WaitUntilShown("Login/username");
    EXPECT_TRUE(game.Find("Login/username")->HasFocus()) << "the sign-in screen takes the keys";
  }

  /// The most that a channel of the screen's picture strays from `stops` of exposure over the
  /// menus as drawn, over a grid across the window. Fails when too few of those pixels would
  /// change, as on a screen that is all black.
  int ShownOffBy(float stops) {
    const render::Image shown = game.Picture();
    const render::Image drawn = render::Device::WindowTarget()->ReadBack();
    int worst = 0;
    int changing = 0;
    int looked = 0;
    for (int y = 3; y < drawn.Size.y; y += 29) {
      for (int x = 5; x < drawn.Size.x; x += 31) {
        const Rgba8 from = drawn.At(x, y);
        const Rgba8 to = shown.At(x, y);
        ++looked;
        if (std::abs(Exposed(from.R, stops) - from.R) > 4) ++changing;
        const std::pair<int, int> channels[] = {{from.R, to.R}, {from.G, to.G}, {from.B, to.B}};
        for (const auto& [was, is] : channels)
          worst = std::max(worst, std::abs(Exposed(was, stops) - is));
      }
    }
    if (stops != 0) EXPECT_GT(changing, looked / 4) << "too little of the menus to see it in";
    return worst;
  }

  void Fault(const std::string& fault) {
    const sandbox::Answered added = Send("POST", "/sandbox/faults", fault);
    ASSERT_LT(added.Status, 300) << added.Body;
  }

  TemporaryFolder device_;
  Driver game{StoredIn(device_)};
  std::vector<std::string> opened;
};

// A player who signs in asking to be remembered comes back to the dashboard after a restart, until
// signing out.
TEST_F(MenuJourneys, SignsInRememberedAcrossARestartUntilSigningOut) {
  SignUp("ashwalker", std::string(kPassword));
  Launch();
  Fill("Login/username", "ashwalker");
  Fill("Login/password", kPassword);
  TabTo("Login/remember");
  game.PressKey(Key::Space);
  EXPECT_TRUE(game.Find<ui::Toggle>("Login/remember")->Value());
  game.PressKey(Key::Return);
  Home("ashwalker");

  game.Restart();
  Home("ashwalker");
  SignOut();

  // Signed out, nothing is remembered: the next start stays on the sign-in screen.
  game.Restart();
  game.WaitUntilShown("Login/username");
  game.Advance(Seconds(2));
  EXPECT_TRUE(game.IsShown("Login/username"));
  EXPECT_FALSE(game.IsShown("Dashboard"));
}

// A new player creates an account from the sign-in screen: each thing the form lacks is said in
// its words, both documents are read and agreed to in the dialog, a wrong code is refused, and the
// mailed code signs the player in.
TEST_F(MenuJourneys, RegistersWithTheMailedCodeAfterMeetingEachRefusalOfTheForm) {
  SignUp("ashwalker", std::string(kPassword));
  Launch();
  Click("Login/create");
  game.WaitUntilShown("Register/state-form/username");
  EXPECT_TRUE(game.Find("Register/state-form/username")->HasFocus());
  const std::string_view message = "Register/state-form/message";

  EXPECT_TRUE(SubmitSays(message,
                         "Fill in a username, a password, the same password again, and an email "
                         "address."));
  Fill("Register/state-form/username", "ci");
  Fill("Register/state-form/password", kPassword);
  Fill("Register/state-form/confirm", "correct horse battery!");
  Fill("Register/state-form/email", "cinder.example.com");
  EXPECT_TRUE(SubmitSays(
      message, "A username is 3 to 24 characters of letters, digits, underscores and hyphens."));
  Fill("Register/state-form/username", "ashwalker");
  EXPECT_TRUE(SubmitSays(message, "The two passwords don't match. Type the same one twice."));
  Fill("Register/state-form/confirm", "short");
  Fill("Register/state-form/password", "short");
  EXPECT_TRUE(SubmitSays(message, "A password is at least 12 characters."));
  Fill("Register/state-form/password", kPassword);
  Fill("Register/state-form/confirm", kPassword);
  EXPECT_TRUE(SubmitSays(message, "That isn't an email address the server will accept."));
  Fill("Register/state-form/email", "cinder@example.com");
  EXPECT_TRUE(
      SubmitSays(message, "Read the Terms of Service and agree to them before you register."));

  // Each document opens in the dialog, which takes the keys until AGREE closes it.
  ReadAndAgree("Register/terms/read");
  Press("Register/state-form/submit");
  EXPECT_TRUE(Says(message, "Read the Privacy Policy and agree to it before you register."));
  ReadAndAgree("Register/privacy/read");

  // The server judges the rest.
  Press("Register/state-form/submit");
  EXPECT_TRUE(Says(message, "Somebody already has that username. Try another."));
  Fill("Register/state-form/username", "cinder");
  Fill("Register/state-form/email", "ashwalker@example.com");
  EXPECT_TRUE(SubmitSays(message, "There is already an account on that email address."));
  Fill("Register/state-form/email", "cinder@example.com");
  game.PressKey(Key::Return);

  game.WaitUntilShown("Register/state-verify/code");
  EXPECT_TRUE(Says("Register/state-verify/sent-to",
                   "Enter the six-digit code we sent to cinder@example.com."));
  TabTo("Register/state-verify/code");
  EXPECT_TRUE(SubmitSays("Register/state-verify/message",
                         "Enter the six-digit code that was sent to you."));
  const std::string code = CodeMailedTo("cinder@example.com");
  game.Type(code == "000000" ? "111111" : "000000");
  EXPECT_TRUE(SubmitSays("Register/state-verify/message",
                         "That code didn't work. Check it, or send another."));
  Click("Register/state-verify/resend");
  EXPECT_TRUE(
      Says("Register/state-verify/message", "Another code is on its way to cinder@example.com."));
  Fill("Register/state-verify/code", CodeMailedTo("cinder@example.com"));
  game.PressKey(Key::Return);
  Home("cinder");
  SignOut();

  // The screen starts afresh for the next account.
  Click("Login/create");
  game.WaitUntilShown("Register/state-form/username");
  EXPECT_EQ(game.Find<ui::TextField>("Register/state-form/username")->Value(), "");
  game.PressKey(Key::Escape);
  game.WaitUntilShown("Login/username");
}

// The same road on a phone, by finger alone: each field is focused by a tap or by the Done key
// (the simulated phone's Return) of the one before, and stands clear of the on-screen keyboard
// once the screen has risen for it; the documents are agreed to in the dialog by tapping, and
// nothing tapped lies under the cut-out's side of the safe area.
TEST_F(MenuJourneys, OnAPhoneAnAccountIsRegisteredByTouchAlone) {
  host::DeviceProfile phone = Driver::Phone();
  phone.Storage = device_.Path();
  game.ChangeDevice(phone);
  Launch();

  const float safeLeft = phone.Insets.Left;
  const auto tap = [&](const std::string& path) {
    game.WaitUntilShown(path);
    const ui::Ref<> element = game.Find(path);
    const Vec2 left = element->Panel()->ToScreen(element->WorldRect().Min());
    EXPECT_GE(left.x, safeLeft - 0.5f) << path << " reaches under the safe area";
    game.Tap(path);
  };
  // Once the lift has had its time, the element's box lies between the keyboard's top and the
  // screen's, in screen pixels from the bottom.
  const auto clearOfTheKeyboard = [&](const std::string& path) {
    game.Advance(Seconds(0.5));
    const float keyboard = host::TextEntry::KeyboardArea().Height;
    ASSERT_GT(keyboard, 0) << "no keyboard for " << path;
    const ui::Ref<> element = game.Find(path);
    const Rect box = element->WorldRect();
    const float bottom = element->Panel()->ToScreen({box.X, box.Y + box.Height}).y;
    const float top = element->Panel()->ToScreen({box.X, box.Y}).y;
    EXPECT_GT(bottom, keyboard) << path << " is under the keyboard";
    EXPECT_LE(top, host::Window::PixelSize().y) << path << " has risen off the screen";
  };
  // Types into the focused field and presses Done, which hands the focus on to `next`.
  const auto typeAndGoOn = [&](const std::string& text, const std::string& next) {
    game.Type(text);
    game.PressKey(Key::Return);
    game.WaitUntil(next + " to take the focus", [&] { return game.Find(next)->HasFocus(); });
    clearOfTheKeyboard(next);
  };

  tap("Login/create");
  game.WaitUntilShown("Register/state-form/username");
  game.Advance(Seconds(0.5));
  tap("Register/state-form/username");
  ASSERT_TRUE(host::TextEntry::IsActive()) << "a tap focuses the field";
  clearOfTheKeyboard("Register/state-form/username");
  typeAndGoOn("cinder", "Register/state-form/password");
  typeAndGoOn(std::string(kPassword), "Register/state-form/confirm");
  typeAndGoOn(std::string(kPassword), "Register/state-form/email");
  // The form's button, which Done presses from the last field, is kept in sight with it.
  clearOfTheKeyboard("Register/state-form/submit");
  game.Type("cinder@example.com");
  game.PressKey(Key::Return);
  EXPECT_TRUE(Says("Register/state-form/message",
                   "Read the Terms of Service and agree to them before you register."));

  game.Advance(Seconds(0.5));
  for (const std::string document : {"Register/terms/read", "Register/privacy/read"}) {
    tap(document);
    game.WaitUntilShown("dialog/agree");
    // AGREE waits for the document to be read to its end: the finger swipes it up.
    const ui::Ref<> agree = game.Find("dialog/agree");
    for (int swipe = 0; swipe < 40 && !agree->IsEnabled(); ++swipe) {
      const Vec2 middle = game.PointOn("dialog/body");
      game.Touch(host::PointerPhase::Down, middle);
      for (int step = 1; step <= 4; ++step)
        game.Touch(host::PointerPhase::Move, middle + Vec2(0, 50.f * step));
      game.Touch(host::PointerPhase::Up, middle + Vec2(0, 200));
    }
    ASSERT_TRUE(agree->IsEnabled()) << document << " was never read to its end";
    tap("dialog/agree");
    game.WaitUntilHidden("dialog");
  }
  tap("Register/state-form/submit");

  game.WaitUntilShown("Register/state-verify/code");
  game.Advance(Seconds(0.5));
  tap("Register/state-verify/code");
  clearOfTheKeyboard("Register/state-verify/code");
  game.Type(CodeMailedTo("cinder@example.com"));
  game.PressKey(Key::Return);
  game.WaitUntilShown("Dashboard/player");
  EXPECT_TRUE(Says("Dashboard/player", "cinder"));
}

// Each refusal of the sign-in is said in its words, and an account whose address is not verified
// yet goes on to its code, which signs it in.
TEST_F(MenuJourneys, MeetsEachRefusalOfTheSignInAndVerifiesAnAccountFromIt) {
  SignUp("ashwalker", std::string(kPassword));
  ASSERT_EQ(Send("POST", "/v1/register",
                 RegisterBody("emberly", std::string(kPassword), "emberly@example.com"))
                .Status,
            201);
  Launch();
  const std::string_view message = "Login/state-creds/message";
  TabTo("Login/username");
  EXPECT_TRUE(SubmitSays(message, "Enter your username and password."));
  Fill("Login/username", "   ");
  Fill("Login/password", kPassword);
  EXPECT_TRUE(SubmitSays(message, "Enter your username and password."));
  Fill("Login/username", "ashwalker");
  Fill("Login/password", "not the password");
  EXPECT_TRUE(
      SubmitSays(message, "That username and password don't match. Check both and try again."));
  Fault(R"({"kind":"refuse","path":"/v1/login","status":429,"code":"too_many_attempts",)"
        R"("times":1})");
  Fill("Login/password", kPassword);
  EXPECT_TRUE(SubmitSays(message, "Too many attempts. Wait fifteen minutes, then try again."));
  Fault(R"({"kind":"malformed","path":"/v1/login","times":1,"body":"[]"})");
  Fill("Login/password", kPassword);
  EXPECT_TRUE(SubmitSays(message,
                         "The web server answered something this client can't read. Try again, or "
                         "check the address under Settings."));

  Fill("Login/username", "emberly");
  Fill("Login/password", kPassword);
  game.PressKey(Key::Return);
  game.WaitUntilShown("Register/state-verify/code");
  EXPECT_TRUE(Says("Register/state-verify/sent-to",
                   "This account's email address hasn't been verified yet. Enter the six-digit "
                   "code that was sent to it, or send another."));
  Click("Register/state-verify/resend");
  EXPECT_TRUE(Says("Register/state-verify/message",
                   "Another code is on its way to the address on your account."));
  Fill("Register/state-verify/code", CodeMailedTo("emberly@example.com"));
  game.PressKey(Key::Return);
  Home("emberly");
}

// A player who forgot the password asks for a code, meets each refusal of the reset, goes back a
// stage with Escape, and signs in with the new password.
TEST_F(MenuJourneys, ResetsAForgottenPasswordWithTheMailedCodeAndSignsInWithTheNewOne) {
  SignUp("ashwalker", std::string(kPassword));
  Launch();
  Click("Login/forgot");
  game.WaitUntilShown("Login/state-forgot/email");
  EXPECT_TRUE(game.Find("Login/state-forgot/email")->HasFocus());
  const std::string_view forgot = "Login/state-forgot/message";
  EXPECT_TRUE(SubmitSays(forgot, "Enter the email address on your account."));
  game.Type("ashwalker");
  EXPECT_TRUE(SubmitSays(forgot, "That isn't an email address the server will accept."));
  Fill("Login/state-forgot/email", "ashwalker@example.com");
  game.PressKey(Key::Return);

  game.WaitUntilShown("Login/state-reset/code");
  EXPECT_TRUE(Says("Login/state-reset/sent",
                   "If an account uses that address, a code is on its way to it. The code lasts "
                   "fifteen minutes."));
  EXPECT_TRUE(game.Find("Login/state-reset/code")->HasFocus());
  const std::string_view reset = "Login/state-reset/message";
  EXPECT_TRUE(SubmitSays(reset, "Enter the code, then your new password twice."));
  const std::string code = CodeMailedTo("ashwalker@example.com");
  Fill("Login/state-reset/code", code == "000000" ? "111111" : "000000");
  Fill("Login/state-reset/new-password", "a new ember password");
  Fill("Login/state-reset/repeat-password", "a new ember passwork");
  EXPECT_TRUE(SubmitSays(reset, "The two passwords don't match. Type the same one twice."));
  Fill("Login/state-reset/new-password", "short");
  Fill("Login/state-reset/repeat-password", "short");
  EXPECT_TRUE(SubmitSays(reset, "A password is at least 12 characters."));
  Fill("Login/state-reset/new-password", "a new ember password");
  Fill("Login/state-reset/repeat-password", "a new ember password");
  EXPECT_TRUE(SubmitSays(reset, "That code isn't right. Check the email and try again."));

  // Escape goes back a stage, keeping the address; Return sends a fresh code to it.
  game.PressKey(Key::Escape);
  game.WaitUntilShown("Login/state-forgot/email");
  EXPECT_EQ(game.Find<ui::TextField>("Login/state-forgot/email")->Value(), "ashwalker@example.com");
  game.PressKey(Key::Return);
  game.WaitUntilShown("Login/state-reset/code");
  Fill("Login/state-reset/code", CodeMailedTo("ashwalker@example.com"));
  Fill("Login/state-reset/new-password", "a new ember password");
  Fill("Login/state-reset/repeat-password", "a new ember password");
  game.PressKey(Key::Return);

  EXPECT_TRUE(Says("Login/state-creds/message",
                   "Your password has been reset. Log in with your new password."));
  EXPECT_EQ(game.Find<ui::TextField>("Login/username")->Value(), "ashwalker");
  EXPECT_TRUE(game.Find("Login/password")->HasFocus());
  game.Type("a new ember password");
  game.PressKey(Key::Return);
  Home("ashwalker");
}

// A provider's page opens in the browser; finished there, the return link brings the player back:
// a refusal there is said, a new account chooses its name, and a known one is signed in at once.
TEST_F(MenuJourneys, SignsInThroughAProviderChoosingANameForTheNewAccount) {
  SignUp("ashwalker", std::string(kPassword));
  Launch();
  const std::string_view message = "Login/state-creds/message";
  const auto answer = [&](std::string_view choice, std::string_view who) {
    ASSERT_FALSE(opened.empty()) << "no page opened";
    const std::string attempt = opened.back().substr(opened.back().rfind('/') + 1);
    ASSERT_EQ(Send("POST", "/sandbox/provider/" + attempt + "?choice=" + std::string(choice) +
                               "&who=" + std::string(who))
                  .Status,
              200);
    host::DeepLinks::Inject("quennathtcg://signed-in");
  };

  Click("Login/google");
  EXPECT_TRUE(Says(message, "Finish signing in with Google in your browser, then come back here."));
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].rfind(web_->Url() + "/sandbox/provider/", 0), 0u) << opened[0];
  answer("deny", "ada");
  EXPECT_TRUE(Says(message, "That Google sign-in didn't work. Try again."));

  Click("Login/google");
  EXPECT_TRUE(Says(message, "Finish signing in with Google in your browser, then come back here."));
  EXPECT_EQ(opened.size(), 2u);
  answer("allow", "ada");
  game.WaitUntilShown("Register/state-username/chosen");
  TabTo("Register/state-username/chosen");
  const std::string_view naming = "Register/state-username/message";
  EXPECT_TRUE(SubmitSays(naming, "Enter the name other duelists will see."));
  game.Type("ad");
  EXPECT_TRUE(SubmitSays(
      naming, "A username is 3 to 24 characters of letters, digits, underscores and hyphens."));
  Fill("Register/state-username/chosen", "ashwalker");
  EXPECT_TRUE(SubmitSays(naming, "Somebody already has that username. Try another."));
  Fill("Register/state-username/chosen", "ada_g");
  game.PressKey(Key::Return);
  ASSERT_NO_THROW(Home("ada_g")) << "the chosen name signs in";
  SignOut();

  Click("Login/google");
  EXPECT_TRUE(Says(message, "Finish signing in with Google in your browser, then come back here."));
  EXPECT_EQ(opened.size(), 3u);
  answer("allow", "ada");
  ASSERT_NO_THROW(Home("ada_g")) << "the same identity signs straight in";
}

// A sign-in that hears no answer opens the offline dialog, whose RETRY signs in once the server
// answers again.
TEST_F(MenuJourneys, GoesOfflineAndSignsInOnRetryOnceTheServerAnswersAgain) {
  SignUp("ashwalker", std::string(kPassword));
  Launch();
  Fault(R"({"kind":"outage","path":"/v1/login"})");
  Fill("Login/username", "ashwalker");
  Fill("Login/password", kPassword);
  game.PressKey(Key::Return);
  game.WaitUntilShown("dialog/agree");
  EXPECT_TRUE(Says("dialog/title", "YOU'RE OFFLINE"));
  EXPECT_TRUE(Says("dialog/text",
                   "Quennath can't reach its servers. Check your internet connection, then try "
                   "again."));
  EXPECT_EQ(game.Find("dialog/agree")->FindByClass<ui::TextElement>("btn__label")->Text(), "RETRY");
  EXPECT_EQ(game.Find("dialog/cancel")->FindByClass<ui::TextElement>("btn__label")->Text(),
            "CLOSE");
  EXPECT_FALSE(game.IsShown("Login/state-creds/message")) << "the dialog says it, not the screen";

  ASSERT_EQ(Send("DELETE", "/sandbox/faults").Status / 100, 2);
  TabTo("dialog/agree");
  game.PressKey(Key::Return);
  Home("ashwalker");
}

// A web server that is not there is named by the screens, and the offline dialog closes with
// Escape, leaving the form as it was.
TEST_F(MenuJourneys, AServerThatIsNotThereIsNamedAndItsDialogClosesWithEscape) {
  Serve("http://127.0.0.1:1");
  Launch();
  Click("Login/create");
  EXPECT_TRUE(Says("Login/state-creds/message",
                   "The web server at http://127.0.0.1:1 didn't answer. Check that it is running, "
                   "and the address under Settings."));
  Fill("Login/username", "ashwalker");
  Fill("Login/password", kPassword);
  game.PressKey(Key::Return);
  game.WaitUntilShown("dialog/agree");
  EXPECT_TRUE(Says("dialog/title", "YOU'RE OFFLINE"));
  game.PressKey(Key::Escape);
  game.WaitUntilHidden("dialog");
  EXPECT_TRUE(game.IsShown("Login/username"));
  EXPECT_EQ(game.Find<ui::TextField>("Login/password")->Value(), kPassword);
}

// Once the opening screen has gone, the sign-in screen has the keyboard: what is typed first goes
// into the user name.
TEST_F(MenuJourneys, TheUserNameFieldHasTheKeyboardOnceTheMenusAreUp) {
  Launch();
  game.Advance(Seconds(1));
  EXPECT_TRUE(game.Find("Login/username")->HasFocus());
  game.Type("ashwalker");
  EXPECT_EQ(game.Find<ui::TextField>("Login/username")->Value(), "ashwalker");
}

// A remembered player opens the settings from home and, by the pointer alone, drags the music
// down and turns reduced motion on: the music falls as the knob moves, the menus stop moving at
// once, and both still hold after a restart.
TEST_F(MenuJourneys, ChangesSettingsThatActAtOnceAndAgainAfterARestart) {
  SignUp("ashwalker", std::string(kPassword));
  Launch();
  Fill("Login/username", "ashwalker");
  Fill("Login/password", kPassword);
  TabTo("Login/remember");
  game.PressKey(Key::Space);
  game.PressKey(Key::Return);
  Home("ashwalker");

  game.Click("Dashboard/nav-settings");
  game.WaitUntilShown("Settings/tab-strip");
  game.Advance(Seconds(1));
  // The default brightness shows the menus as drawn; the slider's top lays two stops of light
  // over them at once, while the knob is held, and its foot takes two away.
  EXPECT_EQ(ShownOffBy(0), 0);
  game.Click("Settings/chip-Video");
  const Vec2 brightness = game.PointOn("Settings/control-brightness/track-hit");
  game.Press("Settings/control-brightness/track-hit");
  game.MoveTo(brightness + Vec2(2000, 0));
  EXPECT_LE(ShownOffBy(2), 3);
  game.MoveTo(brightness - Vec2(2000, 0));
  game.Release();
  EXPECT_LE(ShownOffBy(-2), 3);

  game.Click("Settings/chip-Audio");
  const std::optional<float> loud = audio::Mixer::Get("MusicVol");
  ASSERT_TRUE(loud);
  const Vec2 knob = game.PointOn("Settings/control-music/track-hit");
  game.Press("Settings/control-music/track-hit");
  game.MoveTo(knob - Vec2(40, 0));
  const float halfway = audio::Mixer::Get("MusicVol").value_or(0);
  EXPECT_LT(halfway, *loud) << "the music falls while the knob is still held";
  game.MoveTo(knob - Vec2(80, 0));
  game.Release();
  const float quiet = audio::Mixer::Get("MusicVol").value_or(0);
  EXPECT_LT(quiet, halfway);

  game.Click("Settings/chip-Accessibility");
  // The menus' root, that every screen stands in, tells the style sheets to hold still.
  ui::Element& menus = *game.Find("Settings")->Parent();
  EXPECT_FALSE(menus.HasClass("reduce-motion"));
  game.Click("Settings/control-reduceMotion");
  EXPECT_TRUE(menus.HasClass("reduce-motion"));

  game.Restart();
  Home("ashwalker");
  EXPECT_LE(ShownOffBy(-2), 3) << "the stored brightness dims the dashboard of the next launch";
  EXPECT_NEAR(audio::Mixer::Get("MusicVol").value_or(0), quiet, 1e-3);
  EXPECT_TRUE(game.Find("Dashboard")->Parent()->HasClass("reduce-motion"));
}

// A player who left during the first-run setup meets it again over the sign-in screen and walks
// through it by keyboard; signed in, the dashboard's guide shows once, and neither comes back after
// a restart.
TEST_F(MenuJourneys, TheSetupLeftUnfinishedIsWalkedThroughAndTheDashboardsGuideShowsOnce) {
  SignUp("ashwalker", std::string(kPassword));
  std::ofstream(device_.Path() / "data" / "settings.json")
      << R"({"webServer":")" << web_->Url() << R"(","setupDone":false})";
  Launch();
  game.WaitUntilShown("setup/next");
  EXPECT_TRUE(game.Find("setup/next")->HasFocus()) << "the setup takes the keys";
  for (int step = 0; step < 4; ++step) game.PressKey(Key::Return);
  game.WaitUntilHidden("setup");
  Fill("Login/username", "ashwalker");
  Fill("Login/password", kPassword);
  game.PressKey(Key::Return);
  Home("ashwalker");

  game.WaitUntilShown("guide/next");
  for (int presses = 0; presses < 8 && game.IsShown("guide"); ++presses) {
    game.WaitUntil("the guide's next step",
                   [&] { return !game.IsShown("guide") || game.Find("guide/next")->HasFocus(); });
    if (game.IsShown("guide")) game.PressKey(Key::Return);
  }
  EXPECT_FALSE(game.IsShown("guide"));

  game.Restart();
  game.WaitUntilShown("Login/username");
  game.Advance(Seconds(2));
  EXPECT_FALSE(game.IsShown("setup"));
  Fill("Login/username", "ashwalker");
  Fill("Login/password", kPassword);
  game.PressKey(Key::Return);
  Home("ashwalker");
  game.Advance(Seconds(2));
  EXPECT_FALSE(game.IsShown("guide")) << "a guide seen once stays seen";
}

}  // namespace
}  // namespace quennath
