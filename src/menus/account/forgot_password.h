#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/signal.h"
#include "core/task.h"
#include "menus/account/menu_session.h"
#include "menus/account/session_outcomes.h"
#include "platform/ui/element.h"

namespace quennath::ui {
class Button;
class Label;
class TextField;
}  // namespace quennath::ui

namespace quennath::menus {

class LoginScreen;

/// The password reset inside the sign-in screen's tree: the forgot stage asks for a code to the
/// account's e-mail address, and the reset stage takes that code and the new password twice, or
/// sends another code. A successful reset hands the account's user name back to the sign-in screen.
///
/// The sign-in screen owns it, and its stage is this object's state; that screen's keys serve both
/// stages, walking `FocusOrder` and submitting the stage that shows. Main thread.
class ForgotPassword {
 public:
  static constexpr std::string_view ForgotCopy =
      "Enter the email address on your account and we'll send it a code to reset your password.";
  static constexpr std::string_view SentSentence =
      "If an account uses that address, a code is on its way to it. The code lasts fifteen "
      "minutes.";
  static constexpr std::string_view MissingEmailSentence =
      "Enter the email address on your account.";
  static constexpr std::string_view NotAnAddressSentence =
      "That isn't an email address the server will accept.";
  static constexpr std::string_view MissingResetFieldsSentence =
      "Enter the code, then your new password twice.";
  static constexpr std::string_view CodeWrongSentence =
      "That code isn't right. Check the email and try again.";
  static constexpr std::string_view CodeExpiredSentence =
      "That code has expired. Send another code.";
  static constexpr std::string_view CodeUsedSentence =
      "That code has already been used. Send another code.";
  static constexpr std::string_view CodeLockedSentence =
      "That code was entered wrongly too many times and no longer works. Send another code.";
  static constexpr std::string_view PasswordTooShortSentence =
      "A password is at least 12 characters.";
  static constexpr std::string_view PasswordTooLongSentence =
      "That password is too long. It has to fit in 72 bytes, which is fewer than 72 characters "
      "once they are not all plain letters.";

  /// Throws `ArgumentError` on the first of login, session and root missing, and the sign-in
  /// screen's `InvalidOperationError` for a missing element.
  ForgotPassword(LoginScreen* login, ui::Element* root, MenuSession* session);
  ~ForgotPassword();
  ForgotPassword(const ForgotPassword&) = delete;
  ForgotPassword& operator=(const ForgotPassword&) = delete;

  /// The forgot stage, emptied.
  void Open();
  /// One stage back: from the reset to the forgot stage keeping the address, from there to the
  /// credentials. Nothing while an exchange runs.
  void GoBack();
  /// None when nothing was sent.
  Task<std::optional<ResetRequestOutcome>> RequestAsync();
  /// Another code to the address the last one went to; the new passwords stay typed.
  Task<std::optional<ResetRequestOutcome>> ResendAsync();
  Task<std::optional<PasswordResetOutcome>> ResetAsync();

  /// One sentence in the shown stage's message line; none hides both lines.
  void Say(std::optional<std::string> sentence, bool refusal = true);
  std::string Sentence(ResetRequestOutcome outcome) const;
  std::string Sentence(PasswordResetOutcome outcome) const;

  const std::vector<ui::Ref<>>& FocusOrder() const;
  bool Busy() const { return busy_; }
  /// Where the last code went; none before one was sent and after a reset.
  const std::optional<std::string>& HeldEmail() const { return heldEmail_; }

  ui::Element& ForgotState() const { return *forgotState_; }
  ui::Element& ResetState() const { return *resetState_; }
  ui::TextField& Email() const { return *email_; }
  ui::Button& Send() const { return *send_; }
  ui::Button& ForgotBack() const { return *forgotBack_; }
  ui::Label& ForgotMessage() const { return *forgotMessage_; }
  ui::Label& Sent() const { return *sent_; }
  ui::TextField& Code() const { return *code_; }
  ui::TextField& NewPassword() const { return *newPassword_; }
  ui::TextField& Repeat() const { return *repeat_; }
  ui::Button& Reset() const { return *reset_; }
  ui::Button& Resend() const { return *resend_; }
  ui::Button& ResetBack() const { return *resetBack_; }
  ui::Label& ResetMessage() const { return *resetMessage_; }

  TaskScope& Scope() { return scope_; }

 private:
  Task<ResetRequestOutcome> Ask(std::string email, std::vector<ui::Element*> buttons);
  void Clear();
  void Caret();
  static void Enable(bool enabled, const std::vector<ui::Element*>& buttons);

  LoginScreen& login_;
  MenuSession& session_;
  std::vector<ui::Ref<>> forgotOrder_;
  std::vector<ui::Ref<>> resetOrder_;
  std::optional<std::string> heldEmail_;

  ui::Ref<> forgotState_;
  ui::Ref<> resetState_;
  ui::Ref<ui::Button> forgotBack_;
  ui::Ref<ui::TextField> email_;
  ui::Ref<ui::Label> forgotMessage_;
  ui::Ref<ui::Button> send_;
  ui::Ref<ui::Button> resetBack_;
  ui::Ref<ui::Label> sent_;
  ui::Ref<ui::TextField> code_;
  ui::Ref<ui::TextField> newPassword_;
  ui::Ref<ui::TextField> repeat_;
  ui::Ref<ui::Label> resetMessage_;
  ui::Ref<ui::Button> reset_;
  ui::Ref<ui::Button> resend_;
  bool busy_ = false;
  Connections connections_;
  /// Last, so that its coroutines end before anything they use.
  TaskScope scope_;
};

}  // namespace quennath::menus
