/*
 * Sets up the sign-in screen for the tests in a running game, with a real menu session talking to
 * a sandbox web API through a transport that counts. The outside providers are a fake whose
 * answers are promises, so a test decides when a begin or a wait ends and with what. What the
 * screen would hand to the shell lands in counters and vectors that the tests read. SetUp starts
 * the server before its address is put in the settings, then builds session, tree and screen
 * inside the launch; TearDown takes them down in the opposite order. Asynchronous work moves on as
 * the driver steps frames, which Until does until a task is done.
 */
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "core/http.h"
#include "core/task.h"
#include "decks/deck_store.h"
#include "menus/account/forgot_password.h"
#include "menus/account/login_providers.h"
#include "menus/account/login_screen.h"
#include "menus/account/menu_session.h"
#include "menus/kit/placeholder_registry.h"
#include "platform/scene/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/layout_document.h"
#include "platform/ui/panel_host.h"
#include "platform/ui/text_element.h"
#include "platform/ui/text_field.h"
#include "platform/ui/toggle.h"
#include "presentation/services/sounds.h"
#include "session_fixture.h"
#include "sound_fixtures.h"
#include "support/driver/driver.h"
#include "words/menus/menu_words.h"

namespace quennath::menus {

/// The client's transport, counting the requests it carries.
class SentCounter final : public HttpTransport {
 public:
  // Counts before passing the request on, so a request that stalls or fails is counted as well.
  // The tests prove that nothing was sent by an unchanged count.
  HttpResponse Send(const HttpRequest& request, Seconds timeout, std::stop_token stop) override {
    ++Sent;
    return inner_->Send(request, timeout, stop);
  }
  // Atomic, so the count may be read by the test while a request is being carried on another
  // thread.
  std::atomic<int> Sent{0};

 private:
  std::shared_ptr<HttpTransport> inner_ = MakeHttpTransport();
};

/// The session's provider operations as the test plays them: each begin and each wait is a promise
/// that the test keeps, and a wait ends `Cancelled` as soon as its token is stopped.
class FakeProviders final : public LoginProviders {
 public:
  struct Wait {
    Pending Kept;
    Promise<Outcome> Ends;
    // Held by pointer because a stop_callback can be neither copied nor moved, and kept with the
    // wait because destroying it would unregister the callback.
    std::shared_ptr<std::stop_callback<std::function<void()>>> OnStop;
  };

  // Leaves the returned task open until the test calls Begin or Refuse, which lets a test act
  // while an attempt is still beginning.
  Task<Answer> BeginProviderAsync(web::SignInProvider provider) override {
    Begun.push_back(provider);
    Beginnings.emplace_back();
    return Beginnings.back().GetTask();
  }
  // Keeps the latest attempt alone, replacing an earlier one; without a begun sign-in the attempt
  // is the empty text.
  Pending Pend(web::SignInProvider provider, const std::optional<web::ProviderSignIn>& begun,
               bool remember) override {
    Pending pending{.Provider = provider,
                    .Attempt = begun ? begun->Attempt : std::string(),
                    .Remember = remember};
    Kept = pending;
    ++Pended;
    return pending;
  }
  std::optional<Pending> FindPending() override { return Kept; }
  Task<Outcome> AwaitProviderAsync(std::optional<Pending> pending,
                                   std::stop_token cancellation) override {
    auto wait = std::make_shared<Wait>();
    // The argument must hold a value here; it is dereferenced unchecked.
    wait->Kept = *pending;
    const Promise<Outcome> ends = wait->Ends;
    // The callback captures a copy of the promise, which completes the same task, and not the wait
    // itself: the wait owns the callback, so capturing it would make a cycle that is never freed.
    // If the token is already stopped, the callback runs during this construction and the task is
    // returned as ended.
    wait->OnStop = std::make_shared<std::stop_callback<std::function<void()>>>(
        cancellation, std::function<void()>([ends] { ends.SetResult(Outcome::Cancelled); }));
    Waits.push_back(wait);
    return wait->Ends.GetTask();
  }
  void PollProviderNow() override { ++Polls; }

  /// Answers the latest begin with an attempt whose page is `url`.
  void Begin(std::string url = "https://sign-in.example/attempt-7",
             std::string attempt = "attempt-7") {
    // Needs a begin to answer: back() on an empty vector is undefined, so the screen must have
    // called BeginProviderAsync first. The same holds for Refuse, and for End with its wait.
    Beginnings.back().SetResult(
        Answer{.Outcome = Outcome::Begun,
               .Begun = web::ProviderSignIn{.Attempt = std::move(attempt), .Url = std::move(url)}});
  }
  void Refuse(Outcome outcome) { Beginnings.back().SetResult(Answer{.Outcome = outcome}); }
  void End(Outcome outcome) { Waits.back()->Ends.SetResult(outcome); }

  std::vector<web::SignInProvider> Begun;
  std::vector<Promise<Answer>> Beginnings;
  std::vector<std::shared_ptr<Wait>> Waits;
  std::optional<Pending> Kept;
  // Counts calls of Pend, which tells an attempt the screen kept from one a test put into Kept
  // itself.
  int Pended = 0;
  // A poll is merely counted and ends no wait; the test does that with End.
  int Polls = 0;
};

/// The sign-in screen as the shell places it, over a menu session on a sandbox web API of the
/// test's own, with the outside providers played by the test, the browser replaced and the shell's
/// callbacks recorded.
class LoginTest : public sandbox::WebApiTest {
 protected:
  static constexpr std::string_view Device = "device-of-the-test";
  static constexpr std::string_view Password = "correct horse battery";

  void SetUp() override {
    Start();
    settings.Set(SessionSettings::WebServer, web_->Url());
    game.Launch([this] {
      // Listening starts before the screen exists, so that an error sound made while it is built
      // or first shown is counted too.
      heard = presentation::ListenToSounds();
      session = std::make_unique<MenuSession>(settings, SessionVault(std::string(Device)),
                                              transport, decks);
      ui::Element& root = scene::Scenes::Add("menus").Add<ui::PanelHost>().Root();
      tree = ui::Instantiate(LoginScreen::Document);
      tree->AddClass("menus");
      words::MenuWords::Translate(*tree);
      root.Add(tree);
      screen.emplace(
          tree.get(), &placeholders, session.get(), [this] { ++signIns; }, [this] { ++creates; },
          [this](web::LegalDocumentName document) {
            reads.push_back(document);
            return AnyTask();
          },
          [this](std::string username, std::string password) {
            unverified.emplace_back(std::move(username), std::move(password));
          },
          [this](std::string attempt, bool remember) {
            names.emplace_back(std::move(attempt), remember);
          },
          [this](LoginScreen::Retry retry) { retries.push_back(std::move(retry)); });
      // The replacements go in after construction and before Shown, so the screen is never shown
      // to a test with the real providers or browser behind it.
      screen->Providers = &providers;
      screen->Browser = [this](const std::string& link) { opened.push_back(link); };
      screen->Shown();
    });
    game.Step();
  }

  void TearDown() override {
    // The screen holds pointers to the session and the tree, so it goes first, and the game quits
    // last.
    screen.reset();
    session.reset();
    game.Quit();
  }

  // Steps the game until the task is done and then gives its result, so the task must be able to
  // finish: a stalled request has to be released with ClearFaults first.
  template <class T>
  T Until(const Task<T>& task) {
    game.WaitUntil("the screen's operation to end", [&] { return task.IsDone(); });
    return task.Get();
  }

  /// The message line's text while it shows, else the empty text.
  static std::string Shown(const ui::Label& line) {
    // A hidden line may still hold its old text, so visibility is asked first; an empty result
    // means that the player sees nothing.
    return line.IsShown() ? line.Text() : std::string();
  }
  std::string Shown() const { return Shown(screen->Message()); }
  // Recounts the cues heard since the launch, so a test with several steps compares against a
  // count it took before the step.
  int Errors() const {
    int errors = 0;
    for (const presentation::SoundCue cue : heard->Cues())
      errors += cue == presentation::SoundCue::Error ? 1 : 0;
    return errors;
  }

  /// Plans a fault of the web API, as JSON.
  void Fault(const std::string& fault) {
    const sandbox::Answered added = Send("POST", "/sandbox/faults", fault);
    ASSERT_LT(added.Status, 300) << added.Body;
  }
  void ClearFaults() { Send("DELETE", "/sandbox/faults"); }

  /// A new account whose e-mail address is verified, signed in nowhere.
  void Verified(const std::string& username) {
    const std::string email = username + "@example.com";
    ASSERT_EQ(
        Send("POST", "/v1/register", RegisterBody(username, std::string(Password), email)).Status,
        201);
    ASSERT_EQ(Send("POST", "/v1/verify",
                   R"({"username":")" + username + R"(","code":")" + CodeMailedTo(email) + R"("})")
                  .Status,
              204);
  }

  // Passes the English sentence through the same words the screen shows, so an expectation holds
  // in whichever language is set.
  static std::string Said(std::string_view english) {
    return std::string(words::MenuWords::Say(english));
  }

  Driver game;
  HeldSessionSettings settings{std::map<std::string, std::string>{}};
  TemporaryFolder deckFolder;
  decks::DeckStore decks{deckFolder.Path()};
  // Shared with the session, so the test can read the count while the session uses the transport.
  std::shared_ptr<SentCounter> transport = std::make_shared<SentCounter>();
  std::unique_ptr<MenuSession> session;
  std::shared_ptr<presentation::HeardSounds> heard;
  PlaceholderRegistry placeholders;
  FakeProviders providers;
  ui::Ref<> tree;
  // Optional, so that it can be built inside the launch and destroyed before the session in
  // TearDown.
  std::optional<LoginScreen> screen;
  int signIns = 0;
  int creates = 0;
  std::vector<web::LegalDocumentName> reads;
  std::vector<std::pair<std::string, std::string>> unverified;
  std::vector<std::pair<std::string, bool>> names;
  // Retries are stored and not run; a test calls one to play the shell's part.
  std::vector<LoginScreen::Retry> retries;
  std::vector<std::string> opened;
};

}  // namespace quennath::menus
