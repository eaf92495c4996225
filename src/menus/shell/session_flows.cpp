/*
 * Carries the player between the login screen and the dashboard by awaiting the session, then
 * passing the outcome to the screens, the dialog and the navigator. Resuming and signing in end
 * alike: the dashboard gets the player, `importDue` is raised, the dashboard shows and the import
 * is offered. Work that nobody awaits, a provider sign-in or an offline retry, is kept in a field
 * of its own.
 */
#include "menus/shell/session_flows.h"

#include <optional>
#include <utility>

#include "core/errors.h"
#include "decks/deck_store.h"
#include "menus/account/login_screen.h"
#include "menus/account/menu_session.h"
#include "menus/account/register_screen.h"
#include "menus/kit/menu_dialog.h"
#include "menus/matchmaking/matchmaking_screen.h"
#include "menus/settings/settings_store.h"
#include "menus/shell/dashboard.h"
#include "menus/shell/shell_navigator.h"
#include "platform/text/text_layout.h"
#include "words/menus/menu_words.h"

namespace quennath::menus {

using words::MenuWords;

SessionFlows::SessionFlows(ShellParts& parts, ShellNavigator& navigator)
    : parts_(parts), navigator_(navigator) {}

Task<> SessionFlows::ResumeAsync() {
  const bool resumed = co_await ResumeSessionAsync();
  // Kept rather than awaited, so ResumeAsync ends while the provider sign-in may still be pending.
  if (!resumed && parts_.Login) ProviderResume = parts_.Login->ResumePendingAsync();
}

Task<bool> SessionFlows::ResumeSessionAsync() {
  const ResumeOutcome outcome = co_await parts_.Session->ResumeAsync();
  if (outcome == ResumeOutcome::Resumed) {
    if (parts_.Dashboard && parts_.Session->Player())
      parts_.Dashboard->Show(*parts_.Session->Player());
    // Raised before the dashboard shows: the news checks this flag, so a post cannot open in the
    // moment before the import is offered.
    importDue = true;
    navigator_.Show(MenuScreen::Dashboard);
    OfferImport();
    co_return true;
  }
  if (parts_.Login) parts_.Login->Resumed(outcome);
  // RETRY runs this same method, so a server still out of reach opens the dialog again. Away from
  // the login screen the outcome raises no dialog.
  if (outcome == ResumeOutcome::Unreachable && navigator_.Showing() == MenuScreen::Login)
    Offline([this] { return AnyTask(ResumeSessionAsync()); });
  co_return false;
}

Task<> SessionFlows::RereadAsync() {
  const ResumeOutcome outcome = co_await parts_.Session->RereadAsync();
  // Outcomes other than Resumed and Ended, such as Unreachable, leave the screens as they are.
  if (outcome == ResumeOutcome::Resumed) {
    if (parts_.Dashboard && parts_.Session->Player())
      parts_.Dashboard->Show(*parts_.Session->Player());
    if (parts_.Matchmaking && navigator_.Showing() == MenuScreen::Matchmaking)
      parts_.Matchmaking->ShowRecord();
  } else if (outcome == ResumeOutcome::Ended) {
    if (parts_.Dashboard) parts_.Dashboard->Clear();
    navigator_.Display(MenuScreen::Login);
    if (parts_.Login) parts_.Login->Resumed(ResumeOutcome::Ended);
  }
}

void SessionFlows::SignedIn() {
  if (parts_.Dashboard && parts_.Session->Player())
    parts_.Dashboard->Show(*parts_.Session->Player());
  importDue = true;
  navigator_.Show(MenuScreen::Dashboard);
  OfferImport();
}

void SessionFlows::OfferImport() {
  // Lowered before the early return; otherwise the flag would stay up when there is no dialog to
  // open.
  importDue = false;
  if (!parts_.Decks || !parts_.Dialog || !parts_.Decks->ImportWaiting()) return;
  decks::DeckStore& decks = *parts_.Decks;
  parts_.Dialog->Offering(
      MenuWords::Say(ImportTitle), MenuWords::Say(ImportSentence), ImportWord, NotNowWord,
      [this] { Import(); }, [&decks] { decks.DeclineImport(); }, DialogSize::Document);
}

void SessionFlows::Import() {
  std::optional<std::string> active;
  if (parts_.Settings) active = parts_.Settings->Profile().Text("activeDeck");
  parts_.Decks->Import(active);
  if (parts_.Matchmaking && navigator_.Showing() == MenuScreen::Matchmaking)
    parts_.Matchmaking->ShowDeck();
}

void SessionFlows::Offline(Retry retry) {
  // Tested before the dialog, so a missing retry throws even where no dialog exists.
  if (!retry) throw ArgumentError("retry", "the offline dialog needs something to retry");
  if (!parts_.Dialog) return;
  parts_.Dialog->Offering(
      MenuWords::Say(OfflineTitle), MenuWords::Say(OfflineSentence), RetryWord, CloseWord,
      [this, retry = std::move(retry)] { Retrying = retry(); }, [] {}, DialogSize::Brief);
}

Task<> SessionFlows::ReadLegalAsync(web::LegalDocumentName document) {
  const LegalAnswer answer = co_await parts_.Session->LegalAsync(document);
  // Published without a document takes the other branch too, and Sentence answers it with its
  // default, the unreadable sentence.
  const std::string body = answer.Outcome == LegalOutcome::Published && answer.Document
                               ? answer.Document->Body
                               : Sentence(answer.Outcome);
  if (parts_.Dialog) parts_.Dialog->Reading(MenuDialog::TitleOf(document), body);
}

std::string SessionFlows::Sentence(LegalOutcome outcome) const {
  switch (outcome) {
    case LegalOutcome::NotPublished:
      return std::string(MenuWords::Say(MenuDialog::NotPublishedSentence));
    case LegalOutcome::Unreachable:
      // The address is the player's own setting, and the dialog reads markup.
      return MenuWords::Format(MenuDialog::UnreachableSentence,
                               text::Literal(parts_.Session->WebServer()));
    default: return std::string(MenuWords::Say(MenuDialog::UnreadableSentence));
  }
}

void SessionFlows::Unverified(std::string username, std::string password) {
  // The registration screen gets its state first, so it is ready when it shows.
  if (parts_.Register) parts_.Register->Unverified(std::move(username), std::move(password));
  navigator_.Show(MenuScreen::Register);
}

void SessionFlows::ChoosingName(std::string attempt, bool remember) {
  if (parts_.Register) parts_.Register->ChoosingName(std::move(attempt), remember);
  navigator_.Show(MenuScreen::Register);
}

Task<> SessionFlows::SignOutAsync() {
  // Matchmaking is left while the session is still signed in; the sign-out starts once that wait
  // is over.
  if (parts_.Matchmaking) co_await parts_.Matchmaking->LeaveAsync();
  co_await parts_.Session->SignOutAsync();
  if (parts_.Dashboard) parts_.Dashboard->Clear();
  navigator_.Display(MenuScreen::Login);
}

void SessionFlows::DeepLinked(std::string_view link) {
  if (takenDown || !parts_.Login) return;
  if (!parts_.Session || parts_.Session->SignedIn() || !LoginScreen::IsReturnLink(link)) return;
  // A login screen already waiting is only told to poll now. Otherwise the pending sign-in is
  // taken up as ResumeAsync does, in the same field.
  if (parts_.Login->Waiting())
    parts_.Login->PollNow();
  else
    ProviderResume = parts_.Login->ResumePendingAsync();
}

}  // namespace quennath::menus
