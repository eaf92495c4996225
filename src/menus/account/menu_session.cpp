/*
 * Keeps the menus' session state in step with the web API, the settings and the deck store. A
 * sign-in or a resume first obtains a web session, then reads the player over an account link, and
 * only then lets `Take` switch the state over; the inventory and the decks follow. `Take` and
 * `Clear` move `generation_` on, and a coroutine compares the number it noted earlier to learn
 * whether its answer is stale. Sealing and opening the remembered session run on the pool. Around
 * a duel the state passes through a process-wide slot behind a mutex.
 */
#include "menus/account/menu_session.h"

#include <array>
#include <mutex>
#include <utility>

#include "core/errors.h"
#include "core/log.h"
#include "core/process_state.h"
#include "decks/web_deck_server.h"
#include "menus/account/detail/web_failures.h"
#include "web/web_errors.h"
#include "web/web_refusal.h"

namespace quennath::menus {
namespace {

using web::WebRefusal;

/// The process-wide hand-over across the duel scene. The duel scene's settings panel reads it
/// while the menu scene is gone.
struct Carried {
  // Guards `Held`: each function that touches the slot locks this first. Two of them are static,
  // so no session object could guard it.
  std::mutex Lock;
  std::optional<MenuSession::Held> Held;
};

Carried& HandOver() { return ProcessState::Get<Carried>(); }

// The row count is part of the type: a fourth row does not compile until the 3 is raised, and a
// count above the rows adds blank entries.
constexpr std::array<std::pair<std::string_view, SignInOutcome>, 3> kSignInCodes{{
    {WebRefusal::InvalidCredentials, SignInOutcome::InvalidCredentials},
    {WebRefusal::TooManyAttempts, SignInOutcome::TooManyAttempts},
    {WebRefusal::EmailNotVerified, SignInOutcome::EmailNotVerified},
}};
constexpr detail::FailureMap<SignInOutcome> kSignIn{
    kSignInCodes, "the web server refused the sign-in with ", SignInOutcome::Unreachable,
    SignInOutcome::Unreadable};

// `Ended` makes `ConfirmAsync` forget the remembered session and `RereadAsync` sign out, so
// another code mapped to it here would do both as well.
constexpr std::array<std::pair<std::string_view, ResumeOutcome>, 1> kResumeCodes{{
    {WebRefusal::Unauthenticated, ResumeOutcome::Ended},
}};
constexpr detail::FailureMap<ResumeOutcome> kResume{
    kResumeCodes, "the web server refused the remembered session with ", ResumeOutcome::Unreachable,
    ResumeOutcome::Unreadable};

}  // namespace

// The vault is held by a shared pointer to const because pool jobs take their own share of it and
// may still be running when this session is gone.
MenuSession::MenuSession(SessionSettings& settings, SessionVault vault,
                         std::shared_ptr<HttpTransport> web, decks::DeckStore& decks)
    : settings_(settings),
      vault_(std::make_shared<const SessionVault>(std::move(vault))),
      transport_(std::move(web)),
      decks_(decks) {}

MenuSession::~MenuSession() { Dispose(); }

std::string MenuSession::WebServer() const { return settings_.Text(SessionSettings::WebServer); }

const web::WebLink& MenuSession::Link() {
  std::string address = WebServer();
  if (link_ && linkedTo_ == address) return *link_;
  // Made before `link_` is touched: if the address is unusable this throws, and the old link and
  // `linkedTo_` stay a matching pair.
  web::WebLink made(address, transport_);
  // Account links share their link's transport, so one made over the old link stays usable.
  link_ = std::move(made);
  linkedTo_ = std::move(address);
  return *link_;
}

// Answers a copy, so a coroutine can keep it across an await while `Link` replaces the kept link
// or `Dispose` drops it.
std::optional<web::WebLink> MenuSession::TryLink() {
  try {
    return Link();
  } catch (const ArgumentError&) {
    return std::nullopt;
  }
}

// Web session, player and account link are set together here and dropped together in `Clear`.
// `CarryAcrossTheDuel` relies on it when it tests `web_` alone and then reads `*player_`.
std::uint64_t MenuSession::Take(web::WebSession issued, web::PlayerView me,
                                web::AccountLink account) {
  web_ = std::move(issued);
  player_ = std::move(me);
  account_ = std::move(account);
  // The old inventory may be another player's, so there is none until the new one has been read.
  inventory_.reset();
  return ++generation_;
}

void MenuSession::Clear() {
  // Makes reads still under way stale, so that none of them fills in an inventory after the
  // sign-out.
  ++generation_;
  web_.reset();
  player_.reset();
  inventory_.reset();
  account_.reset();
  decks_.Close();
}

void MenuSession::Forget() {
  if (!settings_.Has(SessionSettings::SessionToken)) return;
  settings_.Remove(SessionSettings::SessionToken);
  settings_.Save();
}

Task<SignInOutcome> MenuSession::SignInAsync(std::string username, std::string password,
                                             bool remember, std::stop_token cancel) {
  const std::optional<web::WebLink> link = TryLink();
  if (!link) co_return SignInOutcome::Unreachable;
  std::exception_ptr failure;
  try {
    const web::WebSession issued =
        co_await link->SignInAsync(std::move(username), std::move(password), cancel);
    co_await AdoptAsync(*link, issued, remember, cancel);
    co_return SignInOutcome::SignedIn;
  } catch (...) {
    failure = std::current_exception();
  }
  co_return detail::OutcomeOf(failure, kSignIn);
}

Task<> MenuSession::AdoptAsync(web::WebLink link, web::WebSession issued, bool remember,
                               std::stop_token cancel) {
  // Nothing in the session changes before `MeAsync` has answered, so a failure there leaves the
  // earlier state whole.
  const web::AccountLink account = link.SignedIn(issued);
  web::PlayerView me = co_await account.MeAsync(cancel);
  // Given up while the player was read: nobody is signed in.
  if (cancel.stop_requested()) throw CancelledError();
  const std::string username = me.Username;
  const std::uint64_t mine = Take(issued, std::move(me), account);
  co_await TakeInventoryAsync(account, mine);
  co_await BeginDecksAsync(account, username, mine);
  if (remember) co_await RememberAsync(issued, mine);
}

Task<> MenuSession::TakeInventoryAsync(web::AccountLink account, std::uint64_t generation) {
  std::optional<web::InventoryView> read;
  try {
    read = co_await account.InventoryAsync();
  } catch (const web::WebRefusedException& refused) {
    log::Warning("the web server refused the holdings with {}", refused.Code());
  } catch (const web::WebUnreachableException& unreachable) {
    log::Warning("{}; this session holds no inventory until the next one", unreachable.what());
  } catch (const web::WebProtocolException& unreadable) {
    log::Warning("{}", unreadable.what());
  }
  // Runs after a failed read too and then stores none: a missing inventory does not undo the
  // sign-in.
  if (Current(generation)) inventory_ = std::move(read);
}

Task<> MenuSession::BeginDecksAsync(web::AccountLink account, std::string username,
                                    std::uint64_t generation) {
  // A sign-out during the inventory read has closed the decks; beginning them now would open them
  // for a player who has left.
  if (!Current(generation)) co_return;
  co_await decks_.BeginAsync(std::move(username),
                             std::make_shared<decks::WebDeckServer>(std::move(account)));
}

Task<> MenuSession::RememberAsync(web::WebSession session, std::uint64_t generation) {
  // The key derivation takes a good part of a second on a slow device: not on the main thread.
  std::shared_ptr<const SessionVault> vault = vault_;
  // The job captures copies and not `this`, so it does not depend on the session staying alive.
  std::string sealed = co_await RunOnPool([vault, session] { return vault->Seal(session); });
  // Without this check, a sign-out during the sealing would have its removed token written back.
  if (!Current(generation)) co_return;
  settings_.Set(SessionSettings::SessionToken, std::move(sealed));
  settings_.Save();
}

Task<ResumeOutcome> MenuSession::ResumeAsync() {
  // Noted before the first await. If it is 4 and a sign-in during the unsealing makes it 5,
  // `Current(4)` is false and the resume stops.
  const std::uint64_t since = generation_;
  std::string remembered = settings_.Text(SessionSettings::SessionToken);
  if (remembered.empty()) co_return ResumeOutcome::NothingRemembered;
  std::shared_ptr<const SessionVault> vault = vault_;
  const std::optional<web::WebSession> session = co_await RunOnPool(
      [vault, remembered = std::move(remembered)] { return vault->Open(remembered); });
  if (!Current(since)) co_return ResumeOutcome::NothingRemembered;
  if (!session) {
    Forget();
    co_return ResumeOutcome::NotThisDevice;
  }
  co_return co_await ConfirmAsync(*session, since);
}

Task<ResumeOutcome> MenuSession::ConfirmAsync(web::WebSession session, std::uint64_t since) {
  const std::optional<web::WebLink> link = TryLink();
  if (!link) co_return ResumeOutcome::Unreachable;
  const web::AccountLink account = link->SignedIn(session);
  std::exception_ptr failure;
  bool took = false;
  try {
    web::PlayerView me = co_await account.MeAsync();
    if (!Current(since)) co_return ResumeOutcome::NothingRemembered;
    const std::string username = me.Username;
    const std::uint64_t mine = Take(session, std::move(me), account);
    took = true;
    co_await TakeInventoryAsync(account, mine);
    co_await BeginDecksAsync(account, username, mine);
    co_return ResumeOutcome::Resumed;
  } catch (...) {
    failure = std::current_exception();
  }
  // Once the session was taken, only the deck store can fail, and that is not the web's doing.
  if (took) std::rethrow_exception(failure);
  // Comes before the outcome is acted on: a late `Ended` for the old session would otherwise
  // delete the token that a newer sign-in saved.
  if (!Current(since)) co_return ResumeOutcome::NothingRemembered;
  const ResumeOutcome outcome = detail::OutcomeOf(failure, kResume);
  if (outcome == ResumeOutcome::Ended) Forget();
  co_return outcome;
}

Task<ResumeOutcome> MenuSession::RereadAsync() {
  if (!web_) co_return ResumeOutcome::NothingRemembered;
  const std::uint64_t since = generation_;
  // On success `ConfirmAsync` takes the session anew, which starts a new generation, reads the
  // inventory again and begins the decks again.
  const ResumeOutcome outcome = co_await ConfirmAsync(*web_, since);
  if (outcome == ResumeOutcome::Ended) {
    if (!Current(since)) co_return ResumeOutcome::NothingRemembered;
    Clear();
  }
  co_return outcome;
}

Task<> MenuSession::SignOutAsync() {
  if (!account_) co_return;
  const web::AccountLink account = *account_;
  // From here an answer to any earlier resume, re-read or inventory read is stale.
  const std::uint64_t mine = ++generation_;
  try {
    co_await account.SignOutAsync();
  } catch (const web::WebRefusedException& refused) {
    if (refused.Code() != WebRefusal::Unauthenticated) {
      log::Warning("the web server refused the sign-out with {}", refused.Code());
    }
  } catch (const web::WebUnreachableException& unreachable) {
    log::Warning("{}; the session is cleared here and stays live at the server until it expires",
                 unreachable.what());
  } catch (const web::WebProtocolException& unreadable) {
    log::Warning("{}", unreadable.what());
  }
  // A sign-in that came while the web API answered is newer, and stays.
  if (!Current(mine)) co_return;
  // Signed in at generation 3, the sign-out moves to 4 and `Clear` to 5. `web_` is still set until
  // here, so `SignedIn` stays true while the server is asked.
  Clear();
  Forget();
}

Task<bool> MenuSession::WearAvatarAsync(std::string avatar) {
  if (!account_) co_return false;
  const web::AccountLink account = *account_;
  const std::uint64_t since = generation_;
  std::optional<web::PlayerView> changed;
  try {
    // `avatar` is not moved, because the log line for a refusal still needs it.
    changed = co_await account.WearAvatarAsync(avatar);
  } catch (const web::WebRefusedException& refused) {
    log::Warning("the web server refused the avatar {} with {}", avatar, refused.Code());
  } catch (const web::WebUnreachableException& unreachable) {
    log::Warning("{}; the avatar was not changed", unreachable.what());
  } catch (const web::WebProtocolException& unreadable) {
    log::Warning("{}", unreadable.what());
  }
  if (!changed || !Current(since)) co_return false;
  // The generation stays as it is: the session is the same, so other reads under way remain valid.
  player_ = std::move(changed);
  co_return true;
}

void MenuSession::CarryAcrossTheDuel() const {
  Carried& carried = HandOver();
  const std::lock_guard hold(carried.Lock);
  // Emptied first, so that carrying while signed out also removes an older hand-over.
  carried.Held.reset();
  if (web_) carried.Held.emplace(Held{*web_, *player_, inventory_});
}

void MenuSession::Hand(Held held) {
  Carried& carried = HandOver();
  const std::lock_guard hold(carried.Lock);
  carried.Held = std::move(held);
}

std::optional<std::string> MenuSession::CarriedAccount() {
  Carried& carried = HandOver();
  const std::lock_guard hold(carried.Lock);
  if (!carried.Held) return std::nullopt;
  return carried.Held->Player.Username;
}

bool MenuSession::TakeBack(bool backFromADuel) {
  std::optional<Held> held;
  {
    Carried& carried = HandOver();
    const std::lock_guard hold(carried.Lock);
    // Exchanged rather than moved from, since a moved-from optional still counts as filled. It
    // happens before `backFromADuel` is looked at, so an unused hand-over cannot turn up after a
    // later duel.
    held = std::exchange(carried.Held, std::nullopt);
  }
  if (!backFromADuel || !held) return false;
  const std::optional<web::WebLink> link = TryLink();
  if (!link) return false;
  const web::AccountLink account = link->SignedIn(held->Web);
  const std::string username = held->Player.Username;
  Take(held->Web, std::move(held->Player), account);
  // Must follow `Take`, which resets the inventory.
  inventory_ = std::move(held->Inventory);
  decks_.Open(username, std::make_shared<decks::WebDeckServer>(account));
  return true;
}

void MenuSession::Dispose() {
  // Tells `AwaitProviderAsync` to leave the pending attempt in the settings. The destructor comes
  // through here again, which changes nothing more.
  closed_ = true;
  link_.reset();
  linkedTo_.clear();
}

}  // namespace quennath::menus
