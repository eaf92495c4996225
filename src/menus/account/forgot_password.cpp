/*
 * Runs password recovery inside the sign-in screen in two stages: an email address is sent to ask
 * for a code, then the code and a new password are sent together. The login screen holds the
 * current stage, which decides the focus order, the message line in use and which handlers act. A
 * successful request stores its address in heldEmail_, and both the resend and the reset work from
 * that. busy_ is shared by the three exchanges, so a second one cannot start while one is running,
 * and going back is ignored meanwhile. A completed reset hands the user name to the login screen.
 */
#include "menus/account/forgot_password.h"

#include <utility>

#include "core/errors.h"
#include "core/unicode.h"
#include "menus/account/login_screen.h"
#include "menus/account/password_rule.h"
#include "menus/kit/phone_typing.h"
#include "platform/host/text_entry.h"
#include "platform/ui/button.h"
#include "platform/ui/text_element.h"
#include "platform/ui/text_field.h"
#include "presentation/services/sounds.h"
#include "words/menus/menu_words.h"

namespace quennath::menus {
namespace {

using presentation::SoundCue;
using presentation::Sounds;
using words::MenuWords;

template <class T = ui::Element>
ui::Ref<T> Required(ui::Element& under, std::string_view name) {
  return under.Require<T>(name, LoginScreen::Document);
}

// Called while login_ is being initialised, so all three pointers are checked before the
// constructor's body uses root. They are tested in order: if all are null, the error names
// "login".
LoginScreen& Checked(LoginScreen* login, MenuSession* session, ui::Element* root) {
  if (!login) throw ArgumentError("login", "The password reset needs its sign-in screen.");
  if (!session) throw ArgumentError("session", "The password reset needs the menu session.");
  if (!root) throw ArgumentError("root", "The password reset needs the tree it stands in.");
  return *login;
}

std::string Said(std::string_view english) { return std::string(MenuWords::Say(english)); }

}  // namespace

ForgotPassword::ForgotPassword(LoginScreen* login, ui::Element* root, MenuSession* session)
    : login_(Checked(login, session, root)), session_(*session) {
  forgotState_ = Required(*root, "state-forgot");
  resetState_ = Required(*root, "state-reset");
  // Both stages contain elements called "back" and "message", so each is looked up under its own
  // state element rather than under root.
  forgotBack_ = Required<ui::Button>(*forgotState_, "back");
  email_ = Required<ui::TextField>(*forgotState_, "email");
  forgotMessage_ = Required<ui::Label>(*forgotState_, "message");
  send_ = Required<ui::Button>(*forgotState_, "send");
  resetBack_ = Required<ui::Button>(*resetState_, "back");
  sent_ = Required<ui::Label>(*resetState_, "sent");
  code_ = Required<ui::TextField>(*resetState_, "code");
  newPassword_ = Required<ui::TextField>(*resetState_, "new-password");
  repeat_ = Required<ui::TextField>(*resetState_, "repeat-password");
  resetMessage_ = Required<ui::Label>(*resetState_, "message");
  reset_ = Required<ui::Button>(*resetState_, "reset");
  resend_ = Required<ui::Button>(*resetState_, "resend");

  MenuWords::Placeholder(*email_, "Email address");
  MenuWords::Placeholder(*newPassword_, "New password");
  MenuWords::Placeholder(*repeat_, "Repeat new password");
  // Set directly and not through MenuWords, since digits read the same in every language.
  code_->SetPlaceholder("000000");
  newPassword_->SetMasked(true);
  repeat_->SetMasked(true);
  // The keyboards a phone raises; the Done key moves on through the reset and submits it from
  // the last field.
  PhoneTyping::Field(
      email_.get(), host::KeyboardKind::EmailAddress, [this] { RequestAsync(); }, send_.get());
  // The fields are listed in the order in which Done walks them, the same order as in resetOrder_.
  PhoneTyping::Form([this] { ResetAsync(); }, reset_.get(),
                    {{code_.get(), host::KeyboardKind::NumberPad},
                     {newPassword_.get(), host::KeyboardKind::Default},
                     {repeat_.get(), host::KeyboardKind::Default}});
  // The sentences may carry the server's address, which shows as it is.
  forgotMessage_->SetMarkup(false);
  resetMessage_->SetMarkup(false);

  connections_.Add(send_->Clicked(), [this] { RequestAsync(); });
  connections_.Add(reset_->Clicked(), [this] { ResetAsync(); });
  connections_.Add(resend_->Clicked(), [this] { ResendAsync(); });
  connections_.Add(forgotBack_->Clicked(), [this] { GoBack(); });
  connections_.Add(resetBack_->Clicked(), [this] { GoBack(); });

  // Caret focuses the first entry, so each list has to be non-empty and begin with the field to
  // type in first.
  forgotOrder_ = {email_, send_, forgotBack_};
  resetOrder_ = {code_, newPassword_, repeat_, reset_, resend_, resetBack_};
  // Hides both message lines. It needs the elements found above, and with no sentence it returns
  // before asking the login screen for its stage.
  Say(std::nullopt);
}

ForgotPassword::~ForgotPassword() { scope_.End(); }

// Any stage but Reset gives the order of the first form, Credentials included.
const std::vector<ui::Ref<>>& ForgotPassword::FocusOrder() const {
  return login_.Stage() == LoginStage::Reset ? resetOrder_ : forgotOrder_;
}

// Both lines are emptied first, so a sentence from one stage cannot linger in the other. The line
// is then picked by the current stage, so a caller that changes stage must do so before it passes
// a sentence. An empty sentence counts as none: nothing is shown and no sound plays.
void ForgotPassword::Say(std::optional<std::string> sentence, bool refusal) {
  for (ui::Label* line : {forgotMessage_.get(), resetMessage_.get()}) {
    MenuWords::Put(*line, [] { return std::string(); });
    line->SetShown(false);
  }
  if (!sentence || sentence->empty()) return;
  ui::Label& line = login_.Stage() == LoginStage::Reset ? *resetMessage_ : *forgotMessage_;
  MenuWords::Put(line, [given = std::move(*sentence)] { return given; });
  line.SetShown(true);
  if (refusal) Sounds::Play(SoundCue::Error);
}

// Starts afresh, dropping an address held from an earlier request. Caret reads the stage through
// FocusOrder, so it has to come after Show.
void ForgotPassword::Open() {
  heldEmail_.reset();
  email_->SetValue("");
  Clear();
  login_.Show(LoginStage::Forgot);
  Say(std::nullopt);
  Caret();
}

// Leaves the email field alone, so going back from the reset stage still shows the address typed
// before. Open and a completed reset empty that field themselves.
void ForgotPassword::Clear() {
  code_->SetValue("");
  newPassword_->SetValue("");
  repeat_->SetValue("");
}

// Where the tree is marked "touch", the focus is left as it is.
void ForgotPassword::Caret() {
  const ui::Ref<>& first = FocusOrder().front();
  if (!first->IsUnderClass("touch")) first->Focus();
}

void ForgotPassword::Enable(bool enabled, const std::vector<ui::Element*>& buttons) {
  for (ui::Element* button : buttons) button->SetEnabled(enabled);
}

// From the reset stage this goes back one step, and the code and passwords are wiped on the way.
// heldEmail_ stays, but resending and resetting also check the stage, so it has no effect until
// the next successful request replaces it.
void ForgotPassword::GoBack() {
  if (busy_) return;
  switch (login_.Stage()) {
    case LoginStage::Forgot:
      Say(std::nullopt);
      login_.Show(LoginStage::Credentials);
      login_.Shown();
      return;
    case LoginStage::Reset:
      Clear();
      login_.Show(LoginStage::Forgot);
      Say(std::nullopt);
      Caret();
      return;
    case LoginStage::Credentials: return;
  }
}

namespace {

/// Gives the buttons and the busy flag back however the exchange ends.
struct Released {
  // Runs on a normal return and when an exception leaves the scope. The members are references, so
  // the flag and the list must outlive this object; users declare the list before it.
  ~Released() {
    busy = false;
    for (ui::Element* button : buttons) button->SetEnabled(true);
  }
  bool& busy;
  const std::vector<ui::Element*>& buttons;
};

}  // namespace

// Shared by the first request and the resend, which differ in the buttons they block. The guard is
// destroyed as this coroutine finishes, so the caller goes on with busy_ false and the buttons
// enabled.
Task<ResetRequestOutcome> ForgotPassword::Ask(std::string email,
                                              std::vector<ui::Element*> buttons) {
  busy_ = true;
  Enable(false, buttons);
  Say(std::nullopt);
  const Released released{busy_, buttons};
  co_return co_await session_.RequestPasswordResetAsync(std::move(email));
}

// Returns nullopt when nothing was sent, and otherwise the outcome of the request. The local test
// is just for an '@': " anna@home " is trimmed and sent as "anna@home", "anna" is refused here,
// and "anna@" is left for the server to judge.
Task<std::optional<ResetRequestOutcome>> ForgotPassword::RequestAsync() {
  if (busy_ || login_.Stage() != LoginStage::Forgot) co_return std::nullopt;
  std::string email(unicode::Trim(email_->Value()));
  if (email.empty()) {
    Say(Said(MissingEmailSentence));
    co_return std::nullopt;
  }
  if (email.find('@') == std::string::npos) {
    Say(Said(NotAnAddressSentence));
    co_return std::nullopt;
  }
  // The address is copied into Ask, because it is still needed below for heldEmail_.
  const ResetRequestOutcome outcome = co_await Ask(email, {send_.get(), forgotBack_.get()});
  if (outcome != ResetRequestOutcome::Sent) {
    Say(Sentence(outcome));
    co_return outcome;
  }
  // From here on the resend and the reset use this address, not whatever the email field holds. It
  // is stored after success alone, so a failed request leaves the earlier value.
  heldEmail_ = std::move(email);
  Clear();
  MenuWords::Put(*sent_, SentSentence);
  login_.Show(LoginStage::Reset);
  Say(std::nullopt);
  Caret();
  co_return outcome;
}

Task<std::optional<ResetRequestOutcome>> ForgotPassword::ResendAsync() {
  if (busy_ || login_.Stage() != LoginStage::Reset || !heldEmail_) co_return std::nullopt;
  const ResetRequestOutcome outcome =
      co_await Ask(*heldEmail_, {reset_.get(), resend_.get(), resetBack_.get()});
  if (outcome != ResetRequestOutcome::Sent) {
    Say(Sentence(outcome));
    co_return outcome;
  }
  // Only the code is emptied. The passwords already typed stay, so the player just has to enter
  // the code.
  code_->SetValue("");
  MenuWords::Put(*sent_, SentSentence);
  Say(std::nullopt);
  co_return outcome;
}

// Like RequestAsync, gives nullopt when the input was turned down before anything was sent.
Task<std::optional<PasswordResetOutcome>> ForgotPassword::ResetAsync() {
  if (busy_ || login_.Stage() != LoginStage::Reset || !heldEmail_) co_return std::nullopt;
  std::string code(unicode::Trim(code_->Value()));
  // The passwords are taken exactly as typed, while the code is trimmed: a space around the code
  // is dropped, but one in a password counts.
  std::string password = newPassword_->Value();
  const std::string repeated = repeat_->Value();
  if (code.empty() || password.empty() || repeated.empty()) {
    Say(Said(MissingResetFieldsSentence));
    co_return std::nullopt;
  }
  if (const auto refused = PasswordRefusal(password, repeated)) {
    Say(Said(*refused));
    co_return std::nullopt;
  }
  const std::vector<ui::Element*> buttons{reset_.get(), resend_.get(), resetBack_.get()};
  busy_ = true;
  Enable(false, buttons);
  Say(std::nullopt);
  // Declared outside the block so that it survives the guard. The block ends the guard before the
  // answer is handled, so the form is usable again when a refusal is shown or the login screen
  // takes over.
  PasswordResetAnswer answer;
  {
    const Released released{busy_, buttons};
    // heldEmail_ is copied, not moved, so after a refusal the player can try again or ask for
    // another code.
    answer =
        co_await session_.ResetPasswordAsync(*heldEmail_, std::move(code), std::move(password));
  }
  if (answer.Outcome != PasswordResetOutcome::Reset) {
    Say(Sentence(answer.Outcome));
    co_return answer.Outcome;
  }
  // Without a held address, further resends and resets do nothing until a new request succeeds.
  // The form is wiped before the login screen takes over with the user name.
  heldEmail_.reset();
  email_->SetValue("");
  Clear();
  Say(std::nullopt);
  login_.Recovered(std::move(answer.Username));
  co_return answer.Outcome;
}

// There is no default case: Unreadable breaks out to the sentence after the switch, as would a
// value outside the enumeration. Unreachable puts the server's address into its sentence, which is
// why the message lines have markup turned off.
std::string ForgotPassword::Sentence(ResetRequestOutcome outcome) const {
  switch (outcome) {
    case ResetRequestOutcome::Sent: return Said(SentSentence);
    case ResetRequestOutcome::EmailNotPermitted: return Said(NotAnAddressSentence);
    case ResetRequestOutcome::TooManyAttempts: return Said(LoginScreen::TooManyAttemptsSentence);
    case ResetRequestOutcome::Unreachable:
      return MenuWords::Format(LoginScreen::UnreachableSentence, session_.WebServer());
    case ResetRequestOutcome::Unreadable: break;
  }
  return Said(LoginScreen::UnreadableSentence);
}

std::string ForgotPassword::Sentence(PasswordResetOutcome outcome) const {
  switch (outcome) {
    case PasswordResetOutcome::Reset: return Said(LoginScreen::PasswordResetSentence);
    case PasswordResetOutcome::EmailNotPermitted: return Said(NotAnAddressSentence);
    case PasswordResetOutcome::TooManyAttempts: return Said(LoginScreen::TooManyAttemptsSentence);
    case PasswordResetOutcome::PasswordTooShort: return Said(PasswordTooShortSentence);
    case PasswordResetOutcome::PasswordTooLong: return Said(PasswordTooLongSentence);
    case PasswordResetOutcome::CodeWrong: return Said(CodeWrongSentence);
    case PasswordResetOutcome::CodeExpired: return Said(CodeExpiredSentence);
    case PasswordResetOutcome::CodeUsed: return Said(CodeUsedSentence);
    case PasswordResetOutcome::CodeLocked: return Said(CodeLockedSentence);
    case PasswordResetOutcome::Unreachable:
      return MenuWords::Format(LoginScreen::UnreachableSentence, session_.WebServer());
    case PasswordResetOutcome::Unreadable: break;
  }
  return Said(LoginScreen::UnreadableSentence);
}

}  // namespace quennath::menus
