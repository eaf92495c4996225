#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/signal.h"
#include "core/task.h"
#include "menus/account/menu_session.h"
#include "menus/kit/form_keys.h"
#include "menus/kit/menu_dialog.h"
#include "platform/ui/element.h"
#include "web/account_answers.h"

namespace quennath::ui {
class Button;
class Label;
class TextField;
struct KeyDownEvent;
}  // namespace quennath::ui

namespace quennath::menus {

enum class RegisterStage : std::int32_t {
  /// The form: name, password twice, e-mail and the two agreements.
  Form = 0,
  /// The code mailed to the account's address.
  Verify = 1,
  /// The user name of an account begun through an outside provider.
  Username = 2,
};

/// The registration screen: a player creates an account by choosing a user name and a password,
/// giving an e-mail address and agreeing to the Terms of Service and the Privacy Policy, each read
/// to its end in the menu dialog; then types the code mailed to that address and is signed in. An
/// account begun through an outside provider chooses its user name here instead.
///
/// Main thread. The menu shell makes it once per load of the menu scene over the tree it made
/// from "screens/Register.xml", and keeps it as long as the scene; the screen reaches the shell
/// only through the callbacks it was given, and the web API only through the menu session. It
/// runs its own keyboard: Tab and Shift+Tab go round the stage's focus order, and Return acts.
/// Leaving it keeps its stage, what was typed and the agreements; a sign-in it completes resets
/// it, so that the next account begins at an empty form.
class RegisterScreen {
 public:
  static constexpr std::string_view Document = "screens/Register.xml";

  /// Opens the menu dialog agreeing: the title, the body, and what AGREE does.
  using ShowDialog =
      std::function<void(std::string_view title, std::string_view body, std::function<void()>)>;
  /// Starts an operation again and gives its task.
  using Retry = std::function<AnyTask()>;
  /// Opens the offline notice, whose RETRY runs the retry.
  using ShowOffline = std::function<void(Retry)>;

  static constexpr std::string_view KeyArtResource = "Menus/splash/zuded";
  static constexpr std::string_view LogoResource = BrandMarks::LogoResource;
  static constexpr std::string_view AgreedLabel = "AGREED";
  static constexpr std::size_t UsernameShortest = 3;
  static constexpr std::size_t UsernameLongest = 24;
  static constexpr std::size_t PasswordShortest = 12;
  static constexpr std::size_t PasswordLongestBytes = 72;

  static constexpr std::string_view MissingFieldsSentence =
      "Fill in a username, a password, the same password again, and an email address.";
  static constexpr std::string_view PasswordsDontMatchSentence =
      "The two passwords don't match. Type the same one twice.";
  static constexpr std::string_view UsernameNotPermittedSentence =
      "A username is 3 to 24 characters of letters, digits, underscores and hyphens.";
  static constexpr std::string_view PasswordTooShortSentence =
      "A password is at least 12 characters.";
  static constexpr std::string_view PasswordTooLongSentence =
      "That password is too long. It has to fit in 72 bytes, which is fewer than 72 characters "
      "once they are not all plain letters.";
  static constexpr std::string_view EmailNotPermittedSentence =
      "That isn't an email address the server will accept.";
  static constexpr std::string_view UsernameTakenSentence =
      "Somebody already has that username. Try another.";
  static constexpr std::string_view EmailTakenSentence =
      "There is already an account on that email address.";
  static constexpr std::string_view LegalNotPublishedSentence =
      "Registration isn't open yet: the terms of service haven't been published.";
  static constexpr std::string_view AgreementOutOfDateSentence =
      "The Terms of Service or the Privacy Policy changed while you were reading. Open them again "
      "and agree to the new ones.";
  static constexpr std::string_view TermsNotAgreedSentence =
      "Read the Terms of Service and agree to them before you register.";
  static constexpr std::string_view PrivacyNotAgreedSentence =
      "Read the Privacy Policy and agree to it before you register.";
  static constexpr std::string_view UnreachableSentence = MenuDialog::UnreachableSentence;
  static constexpr std::string_view UnreadableSentence = MenuDialog::UnreadableSentence;

  static constexpr std::string_view MissingCodeSentence =
      "Enter the six-digit code that was sent to you.";
  static constexpr std::string_view VerificationRefusedSentence =
      "That code didn't work. Check it, or send another.";
  static constexpr std::string_view TooManyAttemptsSentence =
      "Too many attempts. Wait a while, then try again.";
  static constexpr std::string_view SentToSentence = "Enter the six-digit code we sent to {0}.";
  static constexpr std::string_view SentToYourAddressSentence =
      "This account's email address hasn't been verified yet. Enter the six-digit code that was "
      "sent to it, or send another.";
  static constexpr std::string_view CodeSentSentence = "Another code is on its way to {0}.";
  static constexpr std::string_view CodeSentToYourAddressSentence =
      "Another code is on its way to the address on your account.";
  static constexpr std::string_view MissingNameSentence = "Enter the name other duelists will see.";
  static constexpr std::string_view SignInExpiredSentence =
      "That sign-in has expired. Go back to Log In and sign in again.";
  static constexpr std::string_view InvalidCredentialsSentence =
      "That username and password don't match. Check both and try again.";
  static constexpr std::string_view SignInTooManyAttemptsSentence =
      "Too many attempts. Wait fifteen minutes, then try again.";

  /// Throws `ArgumentError` naming the first missing argument, and `InvalidOperationError`
  /// naming the kind and name of an element the document lacks.
  RegisterScreen(ui::Element* root, MenuSession* session, ShowDialog dialog,
                 std::function<void()> back, std::function<void()> signedIn, ShowOffline offline);
  RegisterScreen(const RegisterScreen&) = delete;
  RegisterScreen& operator=(const RegisterScreen&) = delete;
  ~RegisterScreen();

  /// Each time the shell displays the screen: the stage's first control takes the focus, except
  /// on a touch layout, where the on-screen keyboard is not raised unasked.
  void Shown();

  // The form.

  /// Fetches a document and offers it for agreement; none while another operation runs.
  Task<std::optional<LegalOutcome>> ReadAsync(web::LegalDocumentName document);
  /// The player agreed to `version` of `document`.
  void Agreed(web::LegalDocumentName document, std::string version);
  /// Checks the form and registers; none when nothing was sent.
  Task<std::optional<RegisterOutcome>> SubmitAsync();
  /// Back to the sign-in screen; from the user-name stage, to the form first.
  void GoBack();

  // The later stages.

  /// The sign-in screen met an account whose address is not verified yet.
  void Unverified(std::string username, std::string password);
  /// A provider sign-in needs a user name. Throws `ArgumentError` on "attempt" for an empty one.
  void ChoosingName(std::string attempt, bool remember);
  Task<std::optional<VerifyOutcome>> VerifyAsync();
  Task<std::optional<ResendOutcome>> ResendAsync();
  Task<std::optional<ProviderOutcome>> ChooseAsync();

  // Showing.

  void Show(RegisterStage stage);
  /// One message in the stage's line, shown literally; none clears every line. A refusal sounds.
  void Say(std::optional<std::string> sentence, bool refusal);
  /// The words of an outcome in the interface language; empty where none are shown.
  std::string Sentence(RegisterOutcome outcome) const;
  std::string Sentence(LegalOutcome outcome) const;
  std::string Sentence(VerifyOutcome outcome) const;
  std::string Sentence(ResendOutcome outcome) const;
  std::string Sentence(ProviderOutcome outcome) const;
  std::string Sentence(SignInOutcome outcome) const;

  /// Along the stage's focus order, +1 forward and -1 back, round the ends.
  void Move(int step);
  /// The stage's main action, as Return runs it.
  void SubmitShown();

  /// The menus' one password rule, which the password reset shares: the English sentence, or
  /// none when the pair passes.
  static std::optional<std::string_view> PasswordRefusal(std::string_view password,
                                                         std::string_view repeated);

  RegisterStage Stage() const { return stage_; }
  bool Busy() const { return busy_; }
  const std::optional<std::string>& AcceptedTerms() const { return acceptedTerms_; }
  const std::optional<std::string>& AcceptedPrivacy() const { return acceptedPrivacy_; }
  ui::Label& Message() const;
  const std::vector<ui::Ref<>>& FocusOrder() const;

  ui::Element* Art() const { return art_.get(); }
  ui::Element* Logo() const { return logo_.get(); }
  ui::Element& FormState() const { return *formState_; }
  ui::Element& VerifyState() const { return *verifyState_; }
  ui::Element& UsernameState() const { return *usernameState_; }
  ui::TextField& Chosen() const { return *chosen_; }
  ui::Button& Choose() const { return *choose_; }
  ui::Button& NameBack() const { return *nameBack_; }
  ui::Label& NameMessage() const { return *nameMessage_; }
  ui::TextField& Username() const { return *username_; }
  ui::TextField& Password() const { return *password_; }
  ui::TextField& Confirm() const { return *confirm_; }
  ui::TextField& Email() const { return *email_; }
  ui::Element& Terms() const { return *terms_; }
  ui::Element& Privacy() const { return *privacy_; }
  ui::Button& ReadTerms() const { return *readTerms_; }
  ui::Button& ReadPrivacy() const { return *readPrivacy_; }
  ui::Button& Submit() const { return *submit_; }
  ui::Button& Back() const { return *back_; }
  ui::TextField& Code() const { return *code_; }
  ui::Button& Verify() const { return *verify_; }
  ui::Button& Resend() const { return *resend_; }
  ui::Label& SentTo() const { return *sentTo_; }
  ui::Label& FormMessage() const { return *formMessage_; }
  ui::Label& VerifyMessage() const { return *verifyMessage_; }

  TaskScope& Scope() { return scope_; }

 private:
  /// Ends an operation, however it ends: not busy, and its button enabled again.
  struct Idle {
    ~Idle();
    bool& busy;
    ui::Button* button;
  };

  void Find(ui::Element& root);
  void PrepareTyping();
  void Listen(ui::Element& root);
  /// Hears the keys that reach the panel's root while nothing holds the focus.
  void HearThePanel();
  void Paint();
  /// The form's first failing rule, in English.
  std::optional<std::string_view> Refusal(std::string_view username, std::string_view password,
                                          std::string_view confirm, std::string_view email) const;
  void Mark(ui::Element& row, bool agreed);
  void Verifying(std::string username, std::string password, std::optional<std::string> email);
  Task<> SignInAsync();
  /// After a sign-in here: the empty form, nothing held or agreed.
  void Reset();
  /// Runs the signed-in callback once the screen is reset.
  void Completed();
  /// `Say` of an outcome's words as a refusal, unless they are empty.
  void Refuse(std::string sentence);
  void Typed(ui::KeyDownEvent& key);
  int Holding() const;

  MenuSession& session_;
  ShowDialog dialog_;
  std::function<void()> goBack_;
  std::function<void()> signedIn_;
  ShowOffline offline_;
  std::vector<ui::Ref<>> formOrder_;
  std::vector<ui::Ref<>> verifyOrder_;
  std::vector<ui::Ref<>> nameOrder_;

  std::string heldUsername_;
  std::optional<std::string> heldAttempt_;
  bool heldRemember_ = false;
  std::optional<std::string> heldPassword_;
  std::optional<std::string> heldEmail_;

  ui::Ref<> art_;
  ui::Ref<> logo_;
  ui::Ref<> formState_;
  ui::Ref<> verifyState_;
  ui::Ref<> usernameState_;
  ui::Ref<ui::TextField> chosen_;
  ui::Ref<ui::Button> choose_;
  ui::Ref<ui::Button> nameBack_;
  ui::Ref<ui::Label> nameMessage_;
  ui::Ref<ui::TextField> username_;
  ui::Ref<ui::TextField> password_;
  ui::Ref<ui::TextField> confirm_;
  ui::Ref<ui::TextField> email_;
  ui::Ref<> terms_;
  ui::Ref<> privacy_;
  ui::Ref<ui::Button> readTerms_;
  ui::Ref<ui::Button> readPrivacy_;
  ui::Ref<ui::Button> submit_;
  ui::Ref<ui::Button> back_;
  ui::Ref<ui::TextField> code_;
  ui::Ref<ui::Button> verify_;
  ui::Ref<ui::Button> resend_;
  ui::Ref<ui::Label> sentTo_;
  ui::Ref<ui::Label> formMessage_;
  ui::Ref<ui::Label> verifyMessage_;
  ui::Ref<> root_;
  const ui::Element* heardPanel_ = nullptr;

  RegisterStage stage_ = RegisterStage::Form;
  bool busy_ = false;
  std::optional<std::string> acceptedTerms_;
  std::optional<std::string> acceptedPrivacy_;

  Connections connections_;
  /// Last, so that its coroutines end before anything they use.
  TaskScope scope_;
};

}  // namespace quennath::menus
