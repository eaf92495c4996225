// The routes of accounts: registration and its letter, signing in and out, password resets, the
// player, the inventory, other players and the legal documents.

#include <array>

#include <fmt/core.h>

#include "core/strings.h"
#include "rules/cards/card_set.h"
#include "sandbox/web/answers.h"
#include "sandbox/web/detail/service.h"
#include "sandbox/web/documents.h"
#include "sandbox/web/names.h"
#include "sandbox/web/secrets.h"
#include "wire/dress_keys.h"

namespace quennath::sandbox {
namespace {

using namespace std::chrono_literals;

// Both kinds of mailed code, verification and reset, have this length.
constexpr int kCodeDigits = 6;
// The verification letter says in words that its code lasts a day, so a change here needs a change
// of that text too.
constexpr auto kVerificationLife = std::chrono::hours(24);
// The reset letter names fifteen minutes in its text; keep the two in step.
constexpr auto kResetLife = std::chrono::minutes(15);
// Fifteen minutes, shared by every throttle here. It also goes along with each 429 answer as its
// third argument, whatever part of the window has already passed.
constexpr Seconds kThrottleWindow{15 * 60};
// Counts failures alone: a sign-in that succeeds forgets them, so ten misses spread between
// successes do not lock anyone out.
constexpr int kMostSignInFailures = 10;
// Counts every request to verify or to reset, right or wrong, unlike the sign-in limit. The
// eleventh within the window is refused.
constexpr int kMostCodeTries = 10;
// Limits requests for a letter, whether or not one was sent. Registration's own letter is not
// counted.
constexpr int kMostLetters = 5;
/// Wrong tries after which a reset code no longer works.
constexpr int kMostWrongResetCodes = 5;
// Used when the request names no limit; it must stay within 1 and the longest list below.
constexpr int kDefaultLeaderboard = 25;
constexpr int kLongestLeaderboard = 100;

// The dress that the client ships.
constexpr auto kSleeves = wire::DressKeys::Sleeves;
constexpr auto kPlaymats = wire::DressKeys::Playmats;
constexpr auto kArenas = wire::DressKeys::Arenas;
// Serves both as the inventory's list and as the check in WearAvatar, so an id added here can be
// seen and worn at once.
constexpr std::array<std::string_view, 2> kAvatars{"p1-avatar", "p2-avatar"};
constexpr int kRunestones = 500;
constexpr int kCopiesOwned = 3;

/// The hash under which a mailed code is kept: bound to its account, so one table serves all.
std::string CodeHash(std::int64_t account, std::string_view code) {
  // For account 7 and code 482913 the hashed text is "7:482913". The same digits mailed to account
  // 8 give another hash, so a code cannot be used across accounts. Keeping and checking must both
  // go through here.
  return secrets::HashToken(fmt::format("{}:{}", account, code));
}

// Folds ASCII letters only, whatever the locale, and leaves other bytes as they are. It makes
// throttle keys, so that "Anna" and "anna" share one count instead of having a fresh allowance for
// each spelling.
std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

void AnswerPlayer(Call& call, const Account& account) {
  json::Writer writer;
  answers::Player(writer, account);
  call.Answer(writer.Take());
}

/// Counts one event under `key`, and refuses once there were `most` within the window.
bool Throttled(Call& call, const std::string& key, int most) {
  // Held over both the count and the note, so that two requests at once cannot both take the last
  // free place. A refused request returns before the note, so asking again while refused does not
  // prolong the wait.
  const std::lock_guard hold(call.Service.Lock);
  if (call.Service.Throttles.Count(key, kThrottleWindow) >= most) {
    call.Refuse(429, "too_many_attempts", kThrottleWindow);
    return true;
  }
  call.Service.Throttles.Note(key);
  return false;
}

// Keeps only the hash of the code; the code itself leaves in the letter. The hash is stored before
// the letter is sent, so a player who answers at once finds it there.
void MailVerification(WebService& service, const Account& account) {
  const std::string code = secrets::NewCode(kCodeDigits);
  service.Records.KeepCode(account.Id, CodePurpose::Verification, CodeHash(account.Id, code),
                           Clock::UtcNow() + kVerificationLife);
  service.Send({.To = account.Email.value_or(""),
                .Subject = "Your Quennath verification code",
                .Body = fmt::format("Welcome, {}. Enter {} in Quennath to verify this address. "
                                    "The code lasts a day.",
                                    account.Username, code),
                .Code = code});
}

// Checks what needs no store first, and hashes the password only once name, password, address and
// agreements have passed. The account starts with its address unproven, so the answer asks for
// verification and opens no session.
void Register(Call& call) {
  const auto body = call.Body();
  if (!body) return;
  const std::string username = TextOf(*body, "username").value_or("");
  const std::string password = TextOf(*body, "password").value_or("");
  const std::string email = TextOf(*body, "email").value_or("");
  if (!names::UsernamePermitted(username)) return call.Refuse(422, "username_not_permitted");
  if (const auto refusal = names::PasswordRefusal(password)) return call.Refuse(422, *refusal);
  if (!names::EmailPermitted(email)) return call.Refuse(422, "email_not_permitted");
  // A version that is missing compares unequal, as an old one does, so leaving the member out
  // cannot pass for consent.
  if (TextOf(*body, "acceptedTerms") != documents::kTermsVersion ||
      TextOf(*body, "acceptedPrivacy") != documents::kPrivacyVersion) {
    return call.Refuse(409, "agreement_out_of_date");
  }
  const auto created = call.Service.Records.CreateAccount(
      {.Username = username,
       .Email = email,
       .PasswordHash = secrets::HashPassword(password),
       .AcceptedTerms = std::string(documents::kTermsVersion),
       .AcceptedPrivacy = std::string(documents::kPrivacyVersion)},
      Clock::UtcNow());
  // Whether a name or address is free is decided by the creation itself, not by a look beforehand,
  // which another registration could outdate.
  if (created == Store::Created::UsernameTaken) return call.Refuse(409, "username_taken");
  if (created == Store::Created::EmailTaken) return call.Refuse(409, "email_taken");
  // Read back because the letter needs the new account's id, and the answer its stored username
  // and display name.
  const auto account = call.Service.Records.FindAccount(username);
  MailVerification(call.Service, *account);
  call.Answer(json::Writer()
                  .BeginObject()
                  .Name("username")
                  .String(account->Username)
                  .Name("displayName")
                  .String(account->DisplayName)
                  .Name("verificationRequired")
                  .Bool(true)
                  .EndObject()
                  .Take(),
              201);
}

void Verify(Call& call) {
  const auto body = call.Body();
  if (!body) return;
  const std::string username = TextOf(*body, "username").value_or("");
  // Counted before the account is looked up, so that names without an account use up tries in the
  // same way as real ones.
  if (Throttled(call, "verify:" + Lower(username), kMostCodeTries)) return;
  const auto account = call.Service.Records.FindAccount(username);
  if (!account) return call.Refuse(422, "verification_refused");
  // Verifying twice does no harm: a repeated request succeeds without a look at its code.
  if (account->Verified) return call.NoContent();
  const auto kept = call.Service.Records.CodeOf(account->Id, CodePurpose::Verification);
  const std::string code = TextOf(*body, "code").value_or("");
  // No code kept, a used one, an expired one and a wrong one all get the same refusal. The moment
  // of expiry itself already counts as too late.
  if (!kept || kept->Used || Clock::UtcNow() >= kept->ExpiresAt ||
      kept->Hash != CodeHash(account->Id, code)) {
    return call.Refuse(422, "verification_refused");
  }
  call.Service.Records.MarkVerified(account->Id);
  call.Service.Records.UseCode(account->Id, CodePurpose::Verification);
  call.NoContent();
}

void ResendVerification(Call& call) {
  const auto body = call.Body();
  if (!body) return;
  const std::string username = TextOf(*body, "username").value_or("");
  if (Throttled(call, "resend:" + Lower(username), kMostLetters)) return;
  // Whether the account exists is not said.
  const auto account = call.Service.Records.FindAccount(username);
  // A verified account gets no letter, and the answer below is the same in every case.
  if (account && !account->Verified) MailVerification(call.Service, *account);
  call.NoContent();
}

// Three steps: refuse if the name has too many recent failures, compare the password, then issue a
// session. The lock is taken for the throttle alone and let go before the password is hashed and
// compared, so that other requests need not wait for that work.
void SignIn(Call& call) {
  const auto body = call.Body();
  if (!body) return;
  const std::string username = TextOf(*body, "username").value_or("");
  const std::string password = TextOf(*body, "password").value_or("");
  const std::string key = "login:" + Lower(username);
  {
    const std::lock_guard hold(call.Service.Lock);
    if (call.Service.Throttles.Count(key, kThrottleWindow) >= kMostSignInFailures) {
      return call.Refuse(429, "too_many_attempts", kThrottleWindow);
    }
  }
  const auto account = call.Service.Records.FindAccount(username);
  // A hash here implies an account, which is why the code after the check below may use the
  // account without testing it again.
  const auto hash = account ? call.Service.Records.PasswordHashOf(account->Id) : std::nullopt;
  // An unknown name and a wrong password give the same refusal and both count as failures, so the
  // answer does not tell which names exist.
  if (!hash || !secrets::PasswordMatches(password, *hash)) {
    const std::lock_guard hold(call.Service.Lock);
    call.Service.Throttles.Note(key);
    return call.Refuse(401, "invalid_credentials");
  }
  // Told only after the password has matched, so a stranger cannot learn it. Such an attempt
  // neither adds to the failures nor clears them.
  if (!account->Verified) return call.Refuse(403, "email_not_verified");
  {
    const std::lock_guard hold(call.Service.Lock);
    call.Service.Throttles.Forget(key);
  }
  const IssuedSession session = call.Service.Issue(account->Id);
  call.Answer(answers::Session(session.Token, session.ExpiresAt));
}

void SignOut(Call& call) {
  const auto account = call.SignedIn();
  if (!account) return;
  const std::string header = call.Request.get_header_value("Authorization");
  // Sessions are ended by the hash of their token, so the token is cut from the header after its
  // first space: "Bearer abc" gives "abc". Only this session is named; others of the account are
  // not touched here.
  call.Service.Records.EndSession(secrets::HashToken(header.substr(header.find(' ') + 1)));
  {
    // Signed out is no longer online; another device of the account counts again at its next call.
    const std::lock_guard hold(call.Service.Lock);
    call.Service.Seen.erase(account->Id);
  }
  call.NoContent();
}

// Answers alike whether or not the address has an account. The throttle goes by address and is
// counted before the lookup, so its refusal gives nothing away either.
void ForgotPassword(Call& call) {
  const auto body = call.Body();
  if (!body) return;
  const std::string email = TextOf(*body, "email").value_or("");
  if (!names::EmailPermitted(email)) return call.Refuse(422, "email_not_permitted");
  if (Throttled(call, "forgot:" + Lower(email), kMostLetters)) return;
  const auto account = call.Service.Records.FindAccountByEmail(email);
  if (account) {
    const std::string code = secrets::NewCode(kCodeDigits);
    call.Service.Records.KeepCode(account->Id, CodePurpose::Reset, CodeHash(account->Id, code),
                                  Clock::UtcNow() + kResetLife);
    call.Service.Send({.To = *account->Email,
                       .Subject = "Reset your Quennath password",
                       .Body = fmt::format("Enter {} in Quennath to choose a new password for {}. "
                                           "The code lasts fifteen minutes.",
                                           code, account->Username),
                       .Code = code});
  }
  call.NoContent();
}

// Sets a new password in exchange for a mailed code. Two limits apply: the throttle counts every
// request for the address within the window, while the code's own count of wrong tries stays with
// the code.
void ResetPassword(Call& call) {
  const auto body = call.Body();
  if (!body) return;
  const std::string email = TextOf(*body, "email").value_or("");
  const std::string password = TextOf(*body, "password").value_or("");
  if (!names::EmailPermitted(email)) return call.Refuse(422, "email_not_permitted");
  if (Throttled(call, "reset:" + Lower(email), kMostCodeTries)) return;
  // Checked before the code, so a password that is not permitted does not count as a wrong code
  // and leaves the right one usable.
  if (const auto refusal = names::PasswordRefusal(password)) return call.Refuse(422, *refusal);
  Store& records = call.Service.Records;
  const auto account = records.FindAccountByEmail(email);
  const auto kept = account ? records.CodeOf(account->Id, CodePurpose::Reset) : std::nullopt;
  if (!kept) return call.Refuse(422, "reset_code_wrong");
  // The order decides which reason the player sees: a used code is reported as used even if it has
  // also expired, and a locked one as locked.
  if (kept->Used) return call.Refuse(422, "reset_code_used");
  if (kept->Wrong >= kMostWrongResetCodes) return call.Refuse(422, "reset_code_locked");
  if (Clock::UtcNow() >= kept->ExpiresAt) return call.Refuse(422, "reset_code_expired");
  if (kept->Hash != CodeHash(account->Id, TextOf(*body, "code").value_or(""))) {
    records.CountWrongCode(account->Id, CodePurpose::Reset);
    // The count was read before this miss was added, hence the 1. With 4 wrong tries kept, this is
    // the fifth and the answer already says locked; with 3 it says wrong.
    return call.Refuse(
        422, kept->Wrong + 1 >= kMostWrongResetCodes ? "reset_code_locked" : "reset_code_wrong");
  }
  records.SetPassword(account->Id, secrets::HashPassword(password));
  // Marks the code as spent, so a second request with it gets "reset_code_used" instead of
  // changing the password again.
  records.UseCode(account->Id, CodePurpose::Reset);
  // The code came to this address, so the address is proven.
  records.MarkVerified(account->Id);
  call.Answer(
      json::Writer().BeginObject().Name("username").String(account->Username).EndObject().Take());
}

void Me(Call& call) {
  if (const auto account = call.SignedIn()) AnswerPlayer(call, *account);
}

// Everyone owns the same things, so the account is needed only to show that the caller is signed
// in.
void Inventory(Call& call) {
  if (!call.SignedIn()) return;
  json::Writer writer;
  writer.BeginObject().Name("runestones").Int(kRunestones);
  const auto list = [&](std::string_view name, std::span<const std::string_view> ids) {
    writer.Name(name).BeginArray();
    for (const std::string_view id : ids) writer.String(id);
    writer.EndArray();
  };
  list("sleeves", kSleeves);
  list("playmats", kPlaymats);
  list("arenas", kArenas);
  list("avatars", kAvatars);
  writer.Name("collection").BeginObject();
  for (const rules::CardDefinition& card : rules::AllCards()) {
    writer.Name(card.Id).Int(kCopiesOwned);
  }
  writer.EndObject().EndObject();
  call.Answer(writer.Take());
}

void WearAvatar(Call& call) {
  const auto account = call.SignedIn();
  if (!account) return;
  const auto body = call.Body();
  if (!body) return;
  const auto avatar = TextOf(*body, "avatar");
  // A request without an avatar passes this check, and the store is then given none. Only a named
  // avatar must be one of those owned.
  if (avatar && std::ranges::find(kAvatars, *avatar) == kAvatars.end()) {
    return call.Refuse(403, "avatar_not_owned");
  }
  call.Service.Records.SetAvatar(account->Id, avatar);
  // Read again, because the account fetched above still holds the avatar from before the change.
  AnswerPlayer(call, *call.Service.Records.AccountById(account->Id));
}

void Player(Call& call) {
  if (!call.SignedIn()) return;
  const std::string& username = call.Args[0];
  json::Writer writer;
  // Bots are answered from their name alone and come before the lookup, which would otherwise
  // decide whether they exist.
  if (answers::IsBot(username)) {
    answers::BotPlayer(writer, username);
    return call.Answer(writer.Take());
  }
  const auto account = call.Service.Records.FindAccount(username);
  if (!account) return call.Refuse(404, "no_such_player");
  AnswerPlayer(call, *account);
}

void Leaderboard(Call& call) {
  if (!call.SignedIn()) return;
  int limit = kDefaultLeaderboard;
  if (call.Request.has_param("limit")) {
    const auto asked = ParseInt32(call.Request.get_param_value("limit"));
    // Out of range is refused, not clamped: 0, 101 and "ten" all get a 400, while 1 and 100 are
    // allowed.
    if (!asked || *asked < 1 || *asked > kLongestLeaderboard) {
      return call.Refuse(400, "limit_not_permitted");
    }
    limit = *asked;
  }
  json::Writer writer;
  writer.BeginArray();
  for (const Account& account : call.Service.Records.Leaderboard(limit)) {
    answers::Player(writer, account);
  }
  writer.EndArray();
  call.Answer(writer.Take());
}

void LegalDocument(Call& call) {
  const documents::Legal* legal = documents::LegalNamed(call.Args[0]);
  if (!legal) return call.Refuse(404, "legal_not_published");
  call.Answer(json::Writer()
                  .BeginObject()
                  .Name("document")
                  .String(legal->Name)
                  .Name("version")
                  .String(legal->Version)
                  .Name("body")
                  .String(legal->Body)
                  .EndObject()
                  .Take());
}

void Rulebook(Call& call) {
  if (!call.Service.RulebookPublished) return call.Refuse(404, "rulebook_not_published");
  // Written in English only, which it gives in every language.
  call.Answer(
      json::Writer().BeginObject().Name("body").String(documents::Rulebook()).EndObject().Take());
}

}  // namespace

// The {} in a path reaches its handler as Args[0]. Player and LegalDocument read that without a
// check, so their patterns must keep the placeholder.
void AddAccountRoutes(WebService& service) {
  service.Add("POST", "/v1/register", Register);
  service.Add("POST", "/v1/verify", Verify);
  service.Add("POST", "/v1/verify/resend", ResendVerification);
  service.Add("POST", "/v1/login", SignIn);
  service.Add("POST", "/v1/logout", SignOut);
  service.Add("POST", "/v1/password/forgot", ForgotPassword);
  service.Add("POST", "/v1/password/reset", ResetPassword);
  service.Add("GET", "/v1/me", Me);
  service.Add("GET", "/v1/me/inventory", Inventory);
  service.Add("PUT", "/v1/me/avatar", WearAvatar);
  service.Add("GET", "/v1/players/{}", Player);
  service.Add("GET", "/v1/leaderboard", Leaderboard);
  service.Add("GET", "/v1/legal/{}", LegalDocument);
  service.Add("GET", "/v1/rulebook", Rulebook);
}

}  // namespace quennath::sandbox
