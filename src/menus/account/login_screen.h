#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

#include "core/signal.h"
#include "core/task.h"
#include "menus/account/login_providers.h"
#include "menus/account/menu_session.h"
#include "menus/account/session_outcomes.h"
#include "menus/kit/form_keys.h"
#include "menus/kit/menu_dialog.h"
#include "platform/ui/element.h"
#include "web/account_answers.h"

namespace quennath::ui {
class Button;
class Label;
class ScrollView;
class TextField;
class Toggle;
struct KeyDownEvent;
}  // namespace quennath::ui

namespace quennath::menus {

class ForgotPassword;
class PlaceholderRegistry;

/// Which of the sign-in screen's stages shows. Two-factor sign-in is no stage: its container is
/// held back.
enum class LoginStage { Credentials = 0, Forgot = 1, Reset = 2 };

/// The sign-in screen, over "screens/Login.xml": a user name and password with remember-me, the
/// password reset (`ForgotPassword`, which lives in the same tree), the way to registration, the
/// legal documents, the outside providers and a duel against the computer without an account.
///
/// Every exchange goes through the menu session, and each outcome becomes one sentence in the
/// screen's message line; an unreachable server hands the shell a retry for its offline dialog
/// instead. Everything that leaves the screen goes through the callbacks the shell hands in.
///
/// The screen runs its own keyboard focus: Tab and Shift+Tab walk the shown stage's focus order
/// round, Return or Enter submits the stage, Space flips remember-me, and the toolkit's own
/// navigation and submit never act here.
///
/// Main thread. The shell makes one per load of the menu scene and keeps it until its teardown,
/// which ends an outside-provider wait through `StopWaiting`.
class LoginScreen {
 public:
  static constexpr std::string_view Document = "screens/Login.xml";

  using Read = std::function<AnyTask(web::LegalDocumentName)>;
  using Unverified = std::function<void(std::string username, std::string password)>;
  using ChooseName = std::function<void(std::string attempt, bool remember)>;
  using Retry = std::function<AnyTask()>;
  using Offline = std::function<void(Retry)>;

  static constexpr std::string_view KeyArtResource = "Menus/splash/zuded";
  static constexpr std::string_view LogoResource = BrandMarks::LogoResource;
  static constexpr std::string_view SteamMarkResource = "Menus/brands/steam";
  static constexpr std::string_view GoogleMarkResource = "Menus/brands/google";
  static constexpr std::string_view DiscordMarkResource = "Menus/brands/discord";

  static constexpr std::string_view Tagline =
      "Step into the Colosseum. Call your elementals, equip your dragonsteel, and burn brighter "
      "than the last challenger.";
  static constexpr std::string_view MissingFieldsSentence = "Enter your username and password.";
  static constexpr std::string_view InvalidCredentialsSentence =
      "That username and password don't match. Check both and try again.";
  static constexpr std::string_view TooManyAttemptsSentence =
      "Too many attempts. Wait fifteen minutes, then try again.";
  static constexpr std::string_view EmailNotVerifiedSentence =
      "This account's email address hasn't been verified yet. Enter the code that was sent to it.";
  static constexpr std::string_view UnreachableSentence = MenuDialog::UnreachableSentence;
  static constexpr std::string_view UnreadableSentence = MenuDialog::UnreadableSentence;
  static constexpr std::string_view SessionEndedSentence =
      "Your saved session has ended. Sign in again.";
  static constexpr std::string_view NotThisDeviceSentence =
      "Your saved sign-in belongs to another device. Sign in again.";
  static constexpr std::string_view PasswordResetSentence =
      "Your password has been reset. Log in with your new password.";
  static constexpr std::string_view NotPublishedSentence =
      "Registration isn't open yet: the terms of service haven't been published.";

  /// A return link from the browser begins with this and a colon.
  static constexpr std::string_view ReturnScheme = "quennathtcg";
  static constexpr std::string_view ProviderWaitingSentence =
      "Finish signing in with {0} in your browser, then come back here.";
  static constexpr std::string_view ProviderNotConfiguredSentence =
      "Signing in with {0} isn't set up on this server yet.";
  static constexpr std::string_view ProviderFailedSentence =
      "That {0} sign-in didn't work. Try again.";
  static constexpr std::string_view ProviderExpiredSentence =
      "That {0} sign-in timed out. Try again.";

  /// Throws `ArgumentError` on the first argument missing, in this order, and
  /// `InvalidOperationError` for a required element that the tree lacks.
  LoginScreen(ui::Element* root, PlaceholderRegistry* placeholders, MenuSession* session,
              std::function<void()> signedIn, std::function<void()> createAccount, Read read,
              Unverified unverified, ChooseName chooseName, Offline offline);
  ~LoginScreen();
  LoginScreen(const LoginScreen&) = delete;
  LoginScreen& operator=(const LoginScreen&) = delete;

  /// Starts a duel against the computer; the button does nothing while it is not set.
  std::function<void()> PlayVsAi;
  /// Opens a link; the system browser unless replaced. Only an absolute http or https address
  /// reaches it.
  std::function<void(const std::string&)> Browser;
  /// The session's side of the outside providers, the session's own unless replaced; their
  /// buttons do nothing while it is none.
  LoginProviders* Providers = nullptr;

  /// One sentence, already in the interface language, in the message line; none or an empty one
  /// hides the line. `refusal` sounds the error cue with a sentence.
  void Say(std::optional<std::string> sentence, bool refusal = true);
  void Show(LoginStage stage);
  /// Each time the screen came into view: the focus goes to the start of the stage's order.
  void Shown();
  /// Escape: one stage of the password reset back; at the credentials, gives up a sign-in on its
  /// way.
  void GoBack();
  /// Return: whatever the shown stage does.
  void SubmitShown();

  /// None when nothing was sent.
  Task<std::optional<SignInOutcome>> SubmitAsync();
  /// True when the registration screen was opened, which needs published terms of service.
  Task<bool> CreateAccountAsync();
  void OpenForgot();
  /// True when `PlayVsAi` was invoked.
  bool PlayVsAiPressed();
  /// Ends an outside-provider wait, which then changes nothing on the screen.
  void StopWaiting();
  /// After a successful password reset: back to the credentials with that user name.
  void Recovered(std::optional<std::string> username);
  /// What became of the remembered session.
  void Resumed(ResumeOutcome outcome);

  // Outside providers.

  /// None when the screen was busy or has no providers.
  Task<std::optional<ProviderOutcome>> SignInWithAsync(web::SignInProvider provider);
  /// Takes up the attempt an earlier run kept, without opening the browser. None when busy,
  /// waiting already, or when there is none.
  Task<std::optional<ProviderOutcome>> ResumePendingAsync();
  /// While waiting, the session polls at once.
  void PollNow();
  /// Whether a deep link is the browser sending the player back: it begins with the return scheme
  /// and a colon, in any case.
  static bool IsReturnLink(std::string_view link);

  /// The sentence of an outcome, in the interface language, or the empty text.
  std::string Sentence(SignInOutcome outcome) const;
  std::string Sentence(LegalOutcome outcome) const;
  static std::string Sentence(ProviderOutcome outcome, web::SignInProvider provider);

  /// Along the focus order, by +1 or -1, round.
  void Move(int step);

  LoginStage Stage() const { return stage_; }
  bool Busy() const { return busy_; }
  bool Waiting() const { return waiting_ != nullptr; }
  const std::vector<ui::Ref<>>& FocusOrder() const;
  /// Stays none until touch layouts scroll their forms.
  ui::ScrollView* FormScroll() const { return formScroll_.get(); }

  ForgotPassword& Recovery() const { return *recovery_; }
  ui::Element& CredentialsState() const { return *credentialsState_; }
  ui::Element& TwoFactorState() const { return *twoFactorState_; }
  ui::TextField& Username() const { return *username_; }
  ui::TextField& Password() const { return *password_; }
  ui::Toggle& Remember() const { return *remember_; }
  ui::Button& Submit() const { return *submit_; }
  ui::Label& Message() const { return *message_; }
  ui::Button& Forgot() const { return *forgot_; }
  ui::Button& Create() const { return *create_; }
  ui::Button& Terms() const { return *terms_; }
  ui::Button& Privacy() const { return *privacy_; }
  ui::Button& Steam() const { return *steam_; }
  ui::Button& Google() const { return *google_; }
  ui::Button& Discord() const { return *discord_; }
  ui::Button& VsAi() const { return *vsAi_; }
  ui::Element* Art() const { return art_.get(); }
  ui::Element* Logo() const { return logo_.get(); }

  MenuSession& Session() const { return session_; }
  TaskScope& Scope() { return scope_; }

 private:
  /// Restores the busy flag and the button that a running exchange disabled, however it ends.
  struct Idle {
    ~Idle();
    bool& busy;
    ui::Element* button;
  };

  void Find(ui::Element& root);
  void Listen(ui::Element& root);
  void Paint();
  void Typed(ui::KeyDownEvent& key);
  /// Hears the keys that reach the panel's root because nothing has the focus.
  void HearThePanel();
  int Holding() const;
  bool Holds(const ui::Element& element) const;
  /// Route of a provider outcome.
  void Route(ProviderOutcome outcome, web::SignInProvider provider,
             const std::optional<LoginProviders::Pending>& pending);
  /// The cleanup of a provider wait: `waiting` is let go only while it is still this wait's.
  void Release(const std::shared_ptr<std::stop_source>& mine);

  MenuSession& session_;
  PlaceholderRegistry& placeholders_;
  std::function<void()> signedIn_;
  std::function<void()> createAccount_;
  Read read_;
  Unverified unverified_;
  ChooseName chooseName_;
  Offline offline_;
  std::vector<ui::Ref<>> credentialsOrder_;
  ui::Ref<ui::ScrollView> formScroll_;
  std::shared_ptr<std::stop_source> waiting_;
  /// Ends the sign-in on its way, when there is one.
  std::shared_ptr<std::stop_source> signingIn_;

  ui::Ref<> root_;
  ui::Ref<> art_;
  ui::Ref<> logo_;
  ui::Ref<ui::TextField> username_;
  ui::Ref<ui::TextField> password_;
  ui::Ref<ui::Toggle> remember_;
  ui::Ref<ui::Button> submit_;
  ui::Ref<ui::Label> message_;
  ui::Ref<ui::Button> forgot_;
  ui::Ref<ui::Button> create_;
  ui::Ref<ui::Button> terms_;
  ui::Ref<ui::Button> privacy_;
  ui::Ref<ui::Button> steam_;
  ui::Ref<ui::Button> google_;
  ui::Ref<ui::Button> discord_;
  ui::Ref<ui::Button> vsAi_;
  ui::Ref<> credentialsState_;
  ui::Ref<> twoFactorState_;
  std::unique_ptr<ForgotPassword> recovery_;
  SessionProviders sessionProviders_;
  LoginStage stage_ = LoginStage::Credentials;
  bool busy_ = false;
  /// The panel root whose keys are heard; only compared, never followed.
  const ui::Element* heardPanel_ = nullptr;
  Connections connections_;
  /// Last, so that its coroutines end before anything they use.
  TaskScope scope_;
};

}  // namespace quennath::menus
