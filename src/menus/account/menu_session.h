#pragma once

#include <chrono>
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>

#include "core/http.h"
#include "core/task.h"
#include "decks/deck_store.h"
#include "hosting/seated_play.h"
#include "menus/account/provider_outcomes.h"
#include "menus/account/session_outcomes.h"
#include "menus/account/session_settings.h"
#include "menus/account/session_vault.h"
#include "web/account_link.h"
#include "web/player_answers.h"
#include "web/web_link.h"
#include "web/web_session.h"

namespace quennath::menus {

/// The menus' signed-in session over the web API: the web session, the signed-in player, the
/// inventory and the account link that makes every signed-in call. It is the only place where the
/// menus sign in, resume a remembered session, register, verify, reset a password, sign out and
/// change the avatar. Every operation answers an outcome and lets no web failure escape; only the
/// seat-ticket source's calls fail as the web client does.
///
/// One per load of the menu scene, made by the menu shell over its settings store and deck store,
/// which outlive it. Main thread: operations start there and resume there after each web call. The
/// screens keep one request at a time, but nothing stops two operations from overlapping, so a
/// resume or re-read that a newer sign-in, sign-out or take-back overtook is dropped when its
/// answer comes: it changes nothing, forgets nothing and answers `NothingRemembered`.
///
/// The signed-in state crosses the duel scene in memory: `CarryAcrossTheDuel` puts it in a
/// process-wide hand-over, and the next menu scene's `TakeBack` reads it once.
class MenuSession {
 public:
  /// What the hand-over across the duel scene holds.
  struct Held {
    web::WebSession Web;
    web::PlayerView Player;
    std::optional<web::InventoryView> Inventory;
  };

  /// Without a `web` transport every link makes its own.
  MenuSession(SessionSettings& settings, SessionVault vault, std::shared_ptr<HttpTransport> web,
              decks::DeckStore& decks);
  ~MenuSession();
  MenuSession(const MenuSession&) = delete;
  MenuSession& operator=(const MenuSession&) = delete;

  /// Exactly while `Web` is set.
  bool SignedIn() const { return web_.has_value(); }
  const std::optional<web::WebSession>& Web() const { return web_; }
  const std::optional<web::PlayerView>& Player() const { return player_; }
  /// None too when reading it failed.
  const std::optional<web::InventoryView>& Inventory() const { return inventory_; }
  const std::optional<web::AccountLink>& Account() const { return account_; }
  /// The "webServer" setting as it stands.
  std::string WebServer() const;

  // Signing in and out.

  /// Seals the session into "sessionToken" once the decks have begun when `remember` is set; a
  /// session remembered earlier stays otherwise. The texts go as they are. A stop before the
  /// player has been read gives up the sign-in, signing nobody in; after it, the sign-in holds.
  Task<SignInOutcome> SignInAsync(std::string username, std::string password, bool remember,
                                  std::stop_token cancel = {});
  /// Confirms the remembered session with the web API. A text that does not open here is
  /// forgotten; so is a session the web API ended. Without an answer the text stays for a retry.
  Task<ResumeOutcome> ResumeAsync();
  /// Confirms the held session again after a duel, with a fresh account link; `Ended` signs out.
  Task<ResumeOutcome> RereadAsync();
  /// Tells the web API, then signs out here and forgets the remembered session whatever it said.
  Task<> SignOutAsync();
  /// False when signed out, or when the web API did not take the change.
  Task<bool> WearAvatarAsync(std::string avatar);

  // Signing in through an outside provider: begun here, completed by the player in the system
  // browser, and polled here at the web API's pace. One such sign-in is awaited at a time.

  static constexpr std::chrono::milliseconds ResumedPollAfter{2000};
  /// Consecutive polls without an answer that are tried again; the next one ends the polling.
  static constexpr int ProviderTransportRetries = 2;

  Task<ProviderAnswer> BeginProviderAsync(web::SignInProvider provider);
  /// Saves the begun attempt as pending, sealed, before the browser opens. Throws
  /// `ArgumentError` on "begun" for none.
  PendingProviderSignIn Pend(web::SignInProvider provider,
                             const std::optional<web::ProviderSignIn>& begun, bool remember);
  /// The pending attempt an earlier run or scene saved; none, forgetting it, when it does not
  /// open here, names no provider or has lapsed.
  std::optional<PendingProviderSignIn> FindPending();
  /// Polls until the attempt is decided, lapses, is cancelled or cannot be reached, and then
  /// forgets it, unless a newer one was pended meanwhile or the session was disposed. An answer
  /// that a newer sign-in or sign-out overtook adopts nothing and is `Cancelled`. The task fails
  /// with `ArgumentError` on "pending" for none.
  Task<ProviderOutcome> AwaitProviderAsync(std::optional<PendingProviderSignIn> pending,
                                           std::stop_token cancellation);
  /// Cuts the running wait short, or else skips the next one.
  void PollProviderNow();
  /// Names the new account of an attempt that answered `NeedsUsername`, and signs it in.
  Task<ProviderOutcome> ChooseProviderUsernameAsync(std::string attempt, std::string username,
                                                    bool remember);

  // The hand-over across the duel scene.

  /// Holds the signed-in state, or nothing when signed out, in place of any older hand-over.
  void CarryAcrossTheDuel() const;
  /// Puts `held` in the hand-over as a duel's carrying does, for the next `TakeBack`: how a
  /// picture or a test starts signed in without asking a web server.
  static void Hand(Held held);
  /// The carried player's user name.
  static std::optional<std::string> CarriedAccount();
  /// Takes the hand-over, which is read once whatever follows, and signs in with it when
  /// `backFromADuel`; no web request. False when nothing was taken.
  bool TakeBack(bool backFromADuel);

  // The account operations that need no session. Registration does not sign in.

  /// The versions are those of the documents that the player agreed to.
  Task<RegisterOutcome> RegisterAsync(std::string username, std::string password, std::string email,
                                      std::string acceptedTerms, std::string acceptedPrivacy);
  Task<VerifyOutcome> VerifyAsync(std::string username, std::string code);
  Task<ResendOutcome> ResendVerificationAsync(std::string username);
  /// Sends the interface language's code with the request.
  Task<ResetRequestOutcome> RequestPasswordResetAsync(std::string email);
  Task<PasswordResetAnswer> ResetPasswordAsync(std::string email, std::string code,
                                               std::string password);
  Task<LegalAnswer> LegalAsync(web::LegalDocumentName document);
  /// In the interface language, or the web API's own when that is English.
  Task<RulebookAnswer> RulebookAsync();

  /// A seat's source of fresh tickets, none while signed out. It copies the address, transport and
  /// session as they are now and shares nothing else, so it goes on working after a sign-out and
  /// after this session is gone. Each call blocks its thread for one exchange over a link of its
  /// own, answers none when the account holds no seat, and fails as the web client fails.
  std::optional<hosting::SeatedPlay::TicketSource> SeatTickets() const;

  /// Drops the kept link. It does not sign out, and leaves the session and the hand-over be.
  void Dispose();
  bool Closed() const { return closed_; }

  TaskScope& Scope() { return scope_; }

 private:
  /// The kept link for the address as it stands now; a new one when the address changed. Throws
  /// `ArgumentError` for an address that is not an absolute URL, keeping the old link.
  const web::WebLink& Link();
  /// `Link`, or none for an unusable address.
  std::optional<web::WebLink> TryLink();

  /// Becomes signed in; the answer is the new generation.
  std::uint64_t Take(web::WebSession issued, web::PlayerView me, web::AccountLink account);
  /// Becomes signed out.
  void Clear();
  bool Current(std::uint64_t generation) const { return generation_ == generation; }

  Task<> AdoptAsync(web::WebLink link, web::WebSession issued, bool remember,
                    std::stop_token cancel = {});
  Task<> TakeInventoryAsync(web::AccountLink account, std::uint64_t generation);
  Task<> BeginDecksAsync(web::AccountLink account, std::string username, std::uint64_t generation);
  /// `since` is the generation when the operation began.
  Task<ResumeOutcome> ConfirmAsync(web::WebSession session, std::uint64_t since);
  Task<> RememberAsync(web::WebSession session, std::uint64_t generation);
  void Forget();

  void ForgetPending();
  Task<ProviderOutcome> PollProviderAsync(PendingProviderSignIn pending,
                                          std::stop_token cancellation, std::uint64_t since);
  Task<> IntervalAsync(std::chrono::milliseconds length, std::stop_token cancellation);
  /// `AdoptAsync`, unless a newer sign-in or sign-out came while the player was read: false then.
  Task<bool> AdoptProviderAsync(web::WebLink link, web::WebSession issued, bool remember,
                                std::uint64_t since);

  SessionSettings& settings_;
  std::shared_ptr<const SessionVault> vault_;
  std::shared_ptr<HttpTransport> transport_;
  decks::DeckStore& decks_;
  std::optional<web::WebLink> link_;
  std::string linkedTo_;

  std::optional<web::WebSession> web_;
  std::optional<web::PlayerView> player_;
  std::optional<web::InventoryView> inventory_;
  std::optional<web::AccountLink> account_;
  /// Moves on at every sign-in, sign-out and take-back, so that an answer to a request made before
  /// can tell that it is stale.
  std::uint64_t generation_ = 0;
  bool closed_ = false;
  /// The wait between provider polls that is running now, which `PollProviderNow` cuts short.
  std::shared_ptr<std::stop_source> interval_;
  bool pollNow_ = false;
  /// Last, so that its coroutines end before anything they use.
  TaskScope scope_;
};

}  // namespace quennath::menus
