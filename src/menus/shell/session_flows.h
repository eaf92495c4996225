#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "core/task.h"
#include "menus/account/session_outcomes.h"
#include "menus/shell/shell_parts.h"
#include "web/account_answers.h"

namespace quennath::menus {

class ShellNavigator;

/// How the menus bring a player into the signed-in state and out of it: resuming the remembered
/// session on a fresh start, re-reading the session carried across a duel, going home after a
/// sign-in with the offer to import the device's decks, the offline dialog and its retry, the two
/// legal documents, the hand-offs to registration and signing out. The session does the web work;
/// these decide which screen shows and which dialog opens.
///
/// Main thread; every wait resumes there. Its coroutines end with it.
class SessionFlows {
 public:
  static constexpr std::string_view ImportTitle = "IMPORT YOUR DECKS";
  static constexpr std::string_view ImportSentence =
      "This device holds decks made before decks were kept with your account. Import them into "
      "this account, or leave them on this device for another account.";
  static constexpr std::string_view ImportWord = "IMPORT";
  static constexpr std::string_view NotNowWord = "NOT NOW";
  static constexpr std::string_view OfflineTitle = "YOU'RE OFFLINE";
  static constexpr std::string_view OfflineSentence =
      "Quennath can't reach its servers. Check your internet connection, then try again.";
  static constexpr std::string_view RetryWord = "RETRY";
  static constexpr std::string_view CloseWord = "CLOSE";

  /// A function that starts a task, which the offline dialog's RETRY runs.
  using Retry = std::function<AnyTask()>;

  SessionFlows(ShellParts& parts, ShellNavigator& navigator);
  SessionFlows(const SessionFlows&) = delete;
  SessionFlows& operator=(const SessionFlows&) = delete;

  /// The remembered session, then a provider sign-in left pending when none resumed.
  Task<> ResumeAsync();
  /// Whether the remembered session resumed.
  Task<bool> ResumeSessionAsync();
  /// Confirms the session carried across a duel.
  Task<> RereadAsync();
  void SignedIn();
  void OfferImport();
  void Import();
  /// Throws `ArgumentError` on "retry" without one.
  void Offline(Retry retry);
  Task<> ReadLegalAsync(web::LegalDocumentName document);
  /// The reason a legal document cannot be shown, in the interface language.
  std::string Sentence(LegalOutcome outcome) const;
  void Unverified(std::string username, std::string password);
  void ChoosingName(std::string attempt, bool remember);
  Task<> SignOutAsync();
  /// A provider's return link: poll the waiting sign-in at once, or take up a pending one.
  void DeepLinked(std::string_view link);

  /// The start-up task of the landing step.
  AnyTask Startup;
  /// The sign-in screen's resumption of a pending provider sign-in.
  AnyTask ProviderResume = CompletedTask();
  /// The task that the offline dialog's RETRY started.
  AnyTask Retrying = CompletedTask();
  /// Set just before a signed-in arrival offers the import; the news waits while it is set.
  bool importDue = false;
  /// Set by the teardown: links are ignored from then on.
  bool takenDown = false;

  TaskScope& Scope() { return scope_; }

 private:
  ShellParts& parts_;
  ShellNavigator& navigator_;
  TaskScope scope_;
};

}  // namespace quennath::menus
