// The registration screen's later stages: the code mailed to a new or unverified account, and the
// user name of an account begun through an outside provider.

#include <utility>

#include "core/errors.h"
#include "core/unicode.h"
#include "menus/account/register_screen.h"
#include "platform/ui/button.h"
#include "platform/ui/text_element.h"
#include "platform/ui/text_field.h"
#include "words/menus/menu_words.h"

namespace quennath::menus {

using words::MenuWords;

// With no address known, the nullopt picks the wording without one, both here and after a resend.
void RegisterScreen::Unverified(std::string username, std::string password) {
  Verifying(std::move(username), std::move(password), std::nullopt);
}

// Keeps the credentials past the form: verifying and resending need the user name, and the sign-in
// that follows needs the password. The visible fields are emptied, so from here on the held copies
// are the ones used.
void RegisterScreen::Verifying(std::string username, std::string password,
                               std::optional<std::string> email) {
  heldUsername_ = std::move(username);
  heldPassword_ = std::move(password);
  heldEmail_ = std::move(email);
  password_->SetValue("");
  confirm_->SetValue("");
  code_->SetValue("");
  // The callback owns a copy of the address, so it can still word the sentence after Reset clears
  // heldEmail_. It copies from the member because the email parameter has already been moved from.
  MenuWords::Put(*sentTo_, [email = heldEmail_] {
    return email ? MenuWords::Format(SentToSentence, *email)
                 : std::string(MenuWords::Say(SentToYourAddressSentence));
  });
  Show(RegisterStage::Verify);
  Say(std::nullopt, false);
}

// Sends the typed code and, once it is accepted, goes straight on to sign in. Returns nullopt when
// nothing was sent: another call is running, the stage is wrong, or the code is blank after
// trimming. Otherwise it returns the verification's outcome, even when the sign-in after it fails.
Task<std::optional<VerifyOutcome>> RegisterScreen::VerifyAsync() {
  if (busy_ || stage_ != RegisterStage::Verify) co_return std::nullopt;
  const std::string code(unicode::Trim(code_->Value()));
  if (code.empty()) {
    Refuse(std::string(MenuWords::Say(MissingCodeSentence)));
    co_return std::nullopt;
  }
  busy_ = true;
  verify_->SetEnabled(false);
  Say(std::nullopt, false);
  VerifyOutcome outcome;
  {
    // The guard's block closes before the outcome is handled, because a retry handed to offline_
    // enters at the busy_ check and would return nullopt if the flag were still set.
    const Idle idle{busy_, verify_.get()};
    outcome = co_await session_.VerifyAsync(heldUsername_, code);
  }
  switch (outcome) {
    case VerifyOutcome::Verified: co_await SignInAsync(); break;
    case VerifyOutcome::Unreachable:
      Say(std::nullopt, false);
      // The retry is the whole method again, so it reads the code field afresh.
      offline_([this] { return AnyTask(VerifyAsync()); });
      break;
    default: Refuse(Sentence(outcome));
  }
  co_return outcome;
}

Task<> RegisterScreen::SignInAsync() {
  // A session begun this way is never remembered on the device.
  const SignInOutcome outcome =
      co_await session_.SignInAsync(heldUsername_, heldPassword_.value_or(""), false);
  // No answer came, so the held password stays for the retry, which signs in without verifying the
  // code a second time. Any other outcome drops it below.
  if (outcome == SignInOutcome::Unreachable) {
    Say(std::nullopt, false);
    offline_([this] { return AnyTask(SignInAsync()); });
    co_return;
  }
  heldPassword_.reset();
  if (outcome == SignInOutcome::SignedIn)
    Completed();
  else
    Refuse(Sentence(outcome));
}

// Shares busy_ with VerifyAsync, so a resend does not start while a code is being checked. The
// request needs only the held user name.
Task<std::optional<ResendOutcome>> RegisterScreen::ResendAsync() {
  if (busy_ || stage_ != RegisterStage::Verify) co_return std::nullopt;
  busy_ = true;
  resend_->SetEnabled(false);
  Say(std::nullopt, false);
  ResendOutcome outcome;
  {
    const Idle idle{busy_, resend_.get()};
    outcome = co_await session_.ResendVerificationAsync(heldUsername_);
  }
  switch (outcome) {
    case ResendOutcome::Sent: Say(Sentence(outcome), false); break;
    case ResendOutcome::Unreachable:
      Say(std::nullopt, false);
      offline_([this] { return AnyTask(ResendAsync()); });
      break;
    default: Refuse(Sentence(outcome));
  }
  co_return outcome;
}

// An empty attempt throws before anything changes, so the screen keeps its stage. The attempt and
// the remember choice are held until ChooseAsync sends them with the name.
void RegisterScreen::ChoosingName(std::string attempt, bool remember) {
  if (attempt.empty())
    throw ArgumentError("attempt", "Only a provider sign-in under way can be given a name.");
  heldAttempt_ = std::move(attempt);
  heldRemember_ = remember;
  chosen_->SetValue("");
  Show(RegisterStage::Username);
  Say(std::nullopt, false);
}

Task<std::optional<ProviderOutcome>> RegisterScreen::ChooseAsync() {
  if (busy_ || stage_ != RegisterStage::Username || !heldAttempt_) co_return std::nullopt;
  const std::string name(unicode::Trim(chosen_->Value()));
  // Length is counted in UTF-16 code units, not bytes or characters: a character outside the basic
  // plane takes four bytes in UTF-8 and counts as two here.
  const std::size_t length = unicode::Utf16Length(name);
  if (name.empty() || length < UsernameShortest || length > UsernameLongest) {
    Refuse(std::string(
        MenuWords::Say(name.empty() ? MissingNameSentence : UsernameNotPermittedSentence)));
    co_return std::nullopt;
  }
  busy_ = true;
  choose_->SetEnabled(false);
  Say(std::nullopt, false);
  ProviderOutcome outcome;
  {
    const Idle idle{busy_, choose_.get()};
    outcome = co_await session_.ChooseProviderUsernameAsync(*heldAttempt_, name, heldRemember_);
  }
  switch (outcome) {
    case ProviderOutcome::SignedIn: Completed(); break;
    case ProviderOutcome::Expired:
      // An expired attempt is dropped, so later calls return nullopt until ChoosingName supplies
      // another. A refusal such as a taken name keeps it, and the user can try a different name.
      heldAttempt_.reset();
      Refuse(Sentence(outcome));
      break;
    case ProviderOutcome::Unreachable:
      Say(std::nullopt, false);
      offline_([this] { return AnyTask(ChooseAsync()); });
      break;
    default: Refuse(Sentence(outcome));
  }
  co_return outcome;
}

// The reset comes first, so the held password and attempt are gone and the form stage is back
// before signedIn_ runs.
void RegisterScreen::Completed() {
  Reset();
  signedIn_();
}

void RegisterScreen::Reset() {
  for (ui::TextField* field :
       {username_.get(), password_.get(), confirm_.get(), email_.get(), code_.get(), chosen_.get()})
    field->SetValue("");
  heldUsername_.clear();
  heldPassword_.reset();
  heldEmail_.reset();
  heldAttempt_.reset();
  heldRemember_ = false;
  acceptedTerms_.reset();
  acceptedPrivacy_.reset();
  Mark(*terms_, false);
  Mark(*privacy_, false);
  Show(RegisterStage::Form);
  Say(std::nullopt, false);
}

std::string RegisterScreen::Sentence(VerifyOutcome outcome) const {
  switch (outcome) {
    case VerifyOutcome::Verified:
    case VerifyOutcome::Unreachable: return {};
    case VerifyOutcome::Refused: return std::string(MenuWords::Say(VerificationRefusedSentence));
    case VerifyOutcome::TooManyAttempts:
      return std::string(MenuWords::Say(TooManyAttemptsSentence));
    case VerifyOutcome::Unreadable: break;
  }
  return std::string(MenuWords::Say(UnreadableSentence));
}

std::string RegisterScreen::Sentence(ResendOutcome outcome) const {
  switch (outcome) {
    case ResendOutcome::Sent:
      return heldEmail_ ? MenuWords::Format(CodeSentSentence, *heldEmail_)
                        : std::string(MenuWords::Say(CodeSentToYourAddressSentence));
    case ResendOutcome::TooManyAttempts:
      return std::string(MenuWords::Say(TooManyAttemptsSentence));
    case ResendOutcome::Unreachable: return {};
    case ResendOutcome::Unreadable: break;
  }
  return std::string(MenuWords::Say(UnreadableSentence));
}

// The empty text for SignedIn and Unreachable is not shown by ChooseAsync, which handles both
// itself. Outcomes without a case of their own get the unreadable sentence.
std::string RegisterScreen::Sentence(ProviderOutcome outcome) const {
  switch (outcome) {
    case ProviderOutcome::SignedIn:
    case ProviderOutcome::Unreachable: return {};
    case ProviderOutcome::Expired: return std::string(MenuWords::Say(SignInExpiredSentence));
    case ProviderOutcome::UsernameTaken: return std::string(MenuWords::Say(UsernameTakenSentence));
    case ProviderOutcome::UsernameNotPermitted:
      return std::string(MenuWords::Say(UsernameNotPermittedSentence));
    default: break;
  }
  return std::string(MenuWords::Say(UnreadableSentence));
}

std::string RegisterScreen::Sentence(SignInOutcome outcome) const {
  switch (outcome) {
    case SignInOutcome::SignedIn:
    case SignInOutcome::Unreachable: return {};
    case SignInOutcome::InvalidCredentials:
      return std::string(MenuWords::Say(InvalidCredentialsSentence));
    case SignInOutcome::TooManyAttempts:
      return std::string(MenuWords::Say(SignInTooManyAttemptsSentence));
    case SignInOutcome::EmailNotVerified:
      return std::string(MenuWords::Say(VerificationRefusedSentence));
    case SignInOutcome::Unreadable: break;
  }
  return std::string(MenuWords::Say(UnreadableSentence));
}

}  // namespace quennath::menus
