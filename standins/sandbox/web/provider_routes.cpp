// Signing in through an outside provider. No provider is asked: the sandbox serves the page on
// which the player says who they are there, and sends the browser back through the deep link.

#include <array>

#include <fmt/core.h>

#include "sandbox/web/answers.h"
#include "sandbox/web/detail/service.h"
#include "sandbox/web/names.h"
#include "sandbox/web/secrets.h"

namespace quennath::sandbox {
namespace {

// One span gives both of an attempt's deadlines, so the lapse that Living applies and the time
// told to the client are both ten minutes away.
constexpr Seconds kAttemptLife{600};
constexpr int kPollAfterMs = 1000;
constexpr std::string_view kReturnLink = "quennathtcg://signed-in";

// The first word of each pair is what the begin route takes in its path and what opens a stored
// subject such as "google:ada"; the second is only shown. Renaming a first word would cut accounts
// already stored under it off from their sign-in.
constexpr std::array<std::pair<std::string_view, std::string_view>, 3> kProviders{{
    {"google", "Google"},
    {"discord", "Discord"},
    {"steam", "Steam"},
}};

std::optional<std::string_view> ProviderTitle(std::string_view provider) {
  for (const auto& [word, title] : kProviders) {
    if (word == provider) return title;
  }
  return std::nullopt;
}

// Escapes both kinds of quote as well as the markup signs, so the result fits element text and
// quoted attribute values alike. The text is walked once, character by character, so an ampersand
// that this function writes is not escaped again.
std::string Html(std::string_view text) {
  std::string escaped;
  for (const char c : text) {
    switch (c) {
      case '&': escaped += "&amp;"; break;
      case '<': escaped += "&lt;"; break;
      case '>': escaped += "&gt;"; break;
      case '"': escaped += "&quot;"; break;
      case '\'': escaped += "&#39;"; break;
      default: escaped += c;
    }
  }
  return escaped;
}

// The title is escaped here, but `content` goes in as markup, so a caller must pass any outside
// text in it through Html first. Doubled braces in the style sheet come out of fmt as single ones.
std::string Page(std::string_view title, std::string_view content) {
  return fmt::format(
      "<!doctype html><html lang=\"en\"><head><meta charset=\"utf-8\"><title>{0}</title>"
      "<meta name=\"viewport\" content=\"width=device-width\"><style>"
      "body{{font-family:sans-serif;background:#15131c;color:#eee;display:flex;"
      "justify-content:center;padding-top:10vh}}main{{max-width:26em}}"
      "input,button{{font-size:1em;padding:.4em;margin:.3em 0}}a{{color:#ffd166}}"
      "</style></head><body><main><h1>{0}</h1>{1}</main></body></html>",
      Html(title), content);
}

void AnswerPage(Call& call, std::string html, int status = 200) {
  call.Response.status = status;
  call.Response.set_content(std::move(html), "text/html; charset=utf-8");
}

// Changes ASCII letters only, whatever the locale, so the bytes of other UTF-8 characters pass
// through unharmed.
std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

/// The attempt under `id` while it lives; lapsed ones are removed. Under the service's lock.
ProviderAttempt* Living(WebService& service, const std::string& id) {
  // The pointer returned leads into the service's map, so it must not be used after the lock is
  // released or the entry erased. An attempt is already over at the very instant of Ends, and it
  // is dropped only when somebody asks for it.
  const auto attempt = service.Attempts.find(id);
  if (attempt == service.Attempts.end()) return nullptr;
  if (Clock::Now() >= attempt->second.Ends) {
    service.Attempts.erase(attempt);
    return nullptr;
  }
  return &attempt->second;
}

// Opens an attempt under a random id that serves both as the handle for Poll and as the last part
// of the page's address, so knowing the id is all it takes to use either.
void Begin(Call& call) {
  const std::string& provider = call.Args[0];
  if (!ProviderTitle(provider)) return call.Refuse(404, "no_such_provider");
  const std::string id = secrets::NewToken();
  // Ends is compared with Clock::Now() by Living, while ExpiresAt is the wall-clock time told to
  // the client.
  ProviderAttempt attempt{
      .Provider = provider,
      .Ends = Clock::Now() + kAttemptLife,
      .ExpiresAt = Clock::UtcNow() + std::chrono::duration_cast<UtcTime::duration>(kAttemptLife)};
  // Taken out first, because the attempt is moved into the map before the answer is written.
  const UtcTime expiresAt = attempt.ExpiresAt;
  {
    const std::lock_guard hold(call.Service.Lock);
    call.Service.Attempts.emplace(id, std::move(attempt));
  }
  call.Answer(json::Writer()
                  .BeginObject()
                  .Name("attempt")
                  .String(id)
                  .Name("url")
                  .String(call.Service.Url() + "/sandbox/provider/" + id)
                  .Name("pollAfterMs")
                  .Int(kPollAfterMs)
                  .Name("expiresAt")
                  .String(answers::Instant(expiresAt))
                  .EndObject()
                  .Take());
}

// Reports the state that AnswerForm has set. The poll that delivers the token also erases the
// attempt, so a further poll with the same id gets 404.
void Poll(Call& call) {
  json::Writer writer;
  {
    const std::lock_guard hold(call.Service.Lock);
    ProviderAttempt* attempt = Living(call.Service, call.Args[0]);
    if (!attempt) return call.Refuse(404, "no_such_attempt");
    writer.BeginObject().Name("state").String(attempt->State).Name("pollAfterMs").Int(kPollAfterMs);
    // AnswerForm sets the token together with the state "SignedIn", so the other states go out
    // without these two members.
    if (attempt->Token) {
      writer.Name("token").String(*attempt->Token);
      writer.Name("expiresAt").String(answers::Instant(attempt->TokenExpiresAt));
      // The token is handed out once and not kept.
      call.Service.Attempts.erase(call.Args[0]);
    }
    writer.EndObject();
  }
  call.Answer(writer.Take());
}

// Finishes an attempt whose identity has no account yet: makes the account, erases the attempt and
// answers with the session itself, so the token never passes through Poll here.
void ChooseUsername(Call& call) {
  const auto body = call.Body();
  if (!body) return;
  std::string subject;
  {
    // The lock covers only the copying of the subject; the calls on Records below run without it,
    // so other attempts are not held up by the database.
    const std::lock_guard hold(call.Service.Lock);
    ProviderAttempt* attempt = Living(call.Service, call.Args[0]);
    if (!attempt) return call.Refuse(404, "no_such_attempt");
    if (attempt->State != "NeedsUsername") return call.Refuse(409, "attempt_not_ready");
    subject = *attempt->Subject;
  }
  const std::string username = TextOf(*body, "username").value_or("");
  if (!names::UsernamePermitted(username)) return call.Refuse(422, "username_not_permitted");
  if (call.Service.Records.FindAccountByProvider(subject)) {
    // Another attempt named this provider's account first.
    return call.Refuse(409, "attempt_not_ready");
  }
  // The account gets neither an email nor a password hash, so the username is the only clash that
  // CreateAccount can report here.
  const auto created = call.Service.Records.CreateAccount(
      {.Username = username, .Verified = true, .Provider = subject}, Clock::UtcNow());
  if (created != Store::Created::Made) return call.Refuse(409, "username_taken");
  // CreateAccount returns only an outcome, so the new id has to be looked up by name.
  const auto account = call.Service.Records.FindAccount(username);
  {
    // Erased only once the account exists: a refused or taken name leaves the attempt in
    // "NeedsUsername", and the player can try another.
    const std::lock_guard hold(call.Service.Lock);
    call.Service.Attempts.erase(call.Args[0]);
  }
  const IssuedSession session = call.Service.Issue(account->Id);
  call.Answer(answers::Session(session.Token, session.ExpiresAt));
}

// Shows the form only while the attempt is "Pending". The provider is copied out, as the page is
// built after the lock is released.
void ShowPage(Call& call) {
  std::string provider;
  {
    const std::lock_guard hold(call.Service.Lock);
    const ProviderAttempt* attempt = Living(call.Service, call.Args[0]);
    if (!attempt || attempt->State != "Pending") {
      return AnswerPage(call,
                        Page("Sign-in over",
                             "<p>This sign-in has lapsed or is decided. "
                             "Start again from Quennath.</p>"),
                        404);
    }
    provider = attempt->Provider;
  }
  // Begin stores only providers that kProviders lists, so the lookup finds a title here.
  const std::string title = fmt::format("Sign in with {}", *ProviderTitle(provider));
  AnswerPage(
      call,
      Page(title, fmt::format("<p>This is the sandbox standing in for {0}. Say which {0} account "
                              "you are, and Quennath will sign it in.</p>"
                              "<form method=\"post\" action=\"/sandbox/provider/{1}\">"
                              "<label>Account <input name=\"who\" autofocus required></label><br>"
                              "<button name=\"choice\" value=\"allow\">Continue</button> "
                              "<button name=\"choice\" value=\"deny\">Refuse</button></form>",
                              Html(*ProviderTitle(provider)), Html(call.Args[0]))));
}

// Decides a pending attempt in two holds of the lock, with the database work between them. The
// outcome is "Failed" on a refusal, "SignedIn" for a known identity and "NeedsUsername" for a new
// one.
void AnswerForm(Call& call) {
  const bool allowed = call.Request.get_param_value("choice") == "allow";
  // Lower-casing makes "Ada" and "ada" the same identity, which matters because the store compares
  // subjects exactly.
  const std::string who = Lower(call.Request.get_param_value("who"));
  // A refusal needs no account name, but consent without one shows the form again and leaves the
  // attempt pending.
  if (allowed && who.empty()) return ShowPage(call);
  const auto lapsed = [&call] {
    AnswerPage(call, Page("Sign-in over", "<p>This sign-in has lapsed or is decided.</p>"), 404);
  };
  std::optional<std::string> subject;
  {
    const std::lock_guard hold(call.Service.Lock);
    const ProviderAttempt* attempt = Living(call.Service, call.Args[0]);
    if (!attempt || attempt->State != "Pending") return lapsed();
    if (allowed) subject = attempt->Provider + ":" + who;
  }
  // An identity that an account already carries signs that account in. The account is looked up
  // first, so that a poll never sees the attempt ask for a name it does not need.
  std::optional<IssuedSession> session;
  if (subject)
    if (const auto account = call.Service.Records.FindAccountByProvider(*subject))
      session = call.Service.Issue(account->Id);
  {
    // The attempt may have lapsed or been decided by another request in the meantime, so it is
    // looked up and checked again instead of reusing the earlier pointer.
    const std::lock_guard hold(call.Service.Lock);
    ProviderAttempt* attempt = Living(call.Service, call.Args[0]);
    if (!attempt || attempt->State != "Pending") return lapsed();
    if (!subject) {
      attempt->State = "Failed";
    } else {
      attempt->Subject = subject;
      // State and token change under one hold, so a poll cannot see "SignedIn" without its token.
      if (session) {
        attempt->State = "SignedIn";
        attempt->Token = session->Token;
        attempt->TokenExpiresAt = session->ExpiresAt;
      } else {
        attempt->State = "NeedsUsername";
      }
    }
  }
  const std::string back = fmt::format(
      "<p>{}</p><p><a href=\"{}\">Return to Quennath</a></p>",
      allowed ? "Done. Quennath takes it from here." : "Refused. Nothing was signed in.",
      kReturnLink);
  // The header sends the browser back at once; the link in the page serves one that does not
  // follow it.
  call.Response.set_header("Refresh", fmt::format("0; url={}", kReturnLink));
  AnswerPage(call, Page(allowed ? "Signed in" : "Refused", back));
}

}  // namespace

void AddProviderRoutes(WebService& service) {
  service.Add("POST", "/v1/auth/{}/begin", Begin);
  service.Add("GET", "/v1/auth/attempts/{}", Poll);
  service.Add("POST", "/v1/auth/attempts/{}/username", ChooseUsername);
  service.Add("GET", "/sandbox/provider/{}", ShowPage);
  service.Add("POST", "/sandbox/provider/{}", AnswerForm);
}

}  // namespace quennath::sandbox
