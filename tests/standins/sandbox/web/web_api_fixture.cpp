/*
 * Runs a real web API inside the test process and talks to it over HTTP, so that a test sees the
 * statuses and JSON bodies a client would. Requests go through `Send`, which needs a served API,
 * and the account and deck helpers build on it. Letters the API posts land in a list under a lock,
 * where `CodeMailedTo` finds the code that verification needs. A test signs up first, stores a
 * deck with the token it got, and then queues with a body naming the same deck id.
 */
#include "web_api_fixture.h"

#include <chrono>

#include "core/json_writer.h"
#include "rules/cards/card_set.h"
#include "rules/cards/decks.h"

namespace quennath::sandbox {

using namespace std::chrono_literals;

// A body that does not parse, a missing member and a member that is no string all give the empty
// text.
std::string Answered::Error() const {
  const auto document = json::Document::TryParse(Body);
  if (!document) return {};
  const json::Value* error = document->Root().Find("error");
  return error && error->String() ? std::string(*error->String()) : std::string();
}

std::string Answered::Text(std::string_view name) const {
  // `member` points into this document, so it stays in a local until the string has been copied
  // out.
  const json::Document document = Json();
  const json::Value* member = document.Root().Find(name);
  return member && member->String() ? std::string(*member->String()) : std::string();
}

// The API must end before the members do: its letter callback uses `lock_` and `mail_`, which are
// declared after `web_` and would be destroyed ahead of it.
WebApiTest::~WebApiTest() { web_.reset(); }

void WebApiTest::Start(MatchmakingTimes times, std::string gameAddress) {
  // Kept so that `Restart` can serve again with the same arguments.
  times_ = times;
  gameAddress_ = std::move(gameAddress);
  web_ = std::make_unique<WebApi>(arena_, WebApiOptions{.Data = data_.Path(),
                                                        .Port = 0,
                                                        .GameAddress = gameAddress_,
                                                        .Times = times_,
                                                        .Post =
                                                            [this](const Mail& mail) {
                                                              // The lock keeps the list whole if a letter is
                                                              // posted on another thread while the test reads.
                                                              const std::lock_guard hold(lock_);
                                                              mail_.push_back(mail);
                                                            },
                                                        .Exhibition = false,
                                                        .Faults = faults_,
                                                        .Art = art_});
  web_->Start();
}

void WebApiTest::Restart() {
  // The old API goes first, since `Start` builds the new one before it lets go of what `web_`
  // holds, and two would then share the folder. Letters already received stay, as they belong to
  // the fixture.
  web_.reset();
  Start(times_, gameAddress_);
}

void WebApiTest::Stop() { web_.reset(); }

Answered WebApiTest::Send(std::string_view method, std::string_view path,
                          std::optional<std::string> body, std::string_view token) {
  HttpRequest request{.Method = std::string(method), .Url = web_->Url() + std::string(path)};
  if (body) request.Headers.push_back({"Content-Type", "application/json; charset=utf-8"});
  if (!token.empty()) request.Headers.push_back({"Authorization", "Bearer " + std::string(token)});
  // Moved only now, after the header check above has looked at it.
  request.Body = std::move(body);
  const HttpResponse response = http_->Send(request, 60s, {});
  Answered answered{.Status = response.Status, .Body = response.Body};
  if (const auto retry = response.Header("Retry-After")) answered.RetryAfter = std::string(*retry);
  return answered;
}

std::string WebApiTest::RegisterBody(std::string_view username, std::string_view password,
                                     std::string_view email) {
  return json::Writer()
      .BeginObject()
      .Name("username")
      .String(username)
      .Name("password")
      .String(password)
      .Name("email")
      .String(email)
      .Name("acceptedTerms")
      .String("2025-06-01")
      .Name("acceptedPrivacy")
      .String("2025-06-01")
      .EndObject()
      .Take();
}

std::string WebApiTest::SignUp(const std::string& username, const std::string& password) {
  const std::string email = username + "@example.com";
  const Answered registered = Send("POST", "/v1/register", RegisterBody(username, password, email));
  EXPECT_EQ(registered.Status, 201) << registered.Body;
  // The name goes into the JSON as it is, so it must hold no quote or backslash.
  const Answered verified =
      Send("POST", "/v1/verify",
           R"({"username":")" + username + R"(","code":")" + CodeMailedTo(email) + R"("})");
  EXPECT_EQ(verified.Status, 204) << verified.Body;
  return SignIn(username, password);
}

std::string WebApiTest::SignIn(const std::string& username, const std::string& password) {
  const Answered signedIn = Send("POST", "/v1/login",
                                 json::Writer()
                                     .BeginObject()
                                     .Name("username")
                                     .String(username)
                                     .Name("password")
                                     .String(password)
                                     .EndObject()
                                     .Take());
  EXPECT_EQ(signedIn.Status, 200) << signedIn.Body;
  // After a refused sign-in the token is empty, and `Send` then leaves out the Authorization
  // header.
  return signedIn.Status == 200 ? signedIn.Text("token") : std::string();
}

std::string WebApiTest::CodeMailedTo(const std::string& to) const {
  const std::lock_guard hold(lock_);
  // Newest first, passing over letters without a code: after two coded letters to one address, the
  // later code is given.
  for (auto mail = mail_.rbegin(); mail != mail_.rend(); ++mail) {
    if (mail->To == to && mail->Code) return *mail->Code;
  }
  ADD_FAILURE() << "No letter went to " << to;
  return {};
}

// Cards keep their order and duplicates, and an empty list is written as an empty array.
std::string WebApiTest::DeckBody(std::string_view id, const std::vector<std::string>& main,
                                 const std::vector<std::string>& nexus) {
  json::Writer writer;
  writer.BeginObject().Name("id").String(id).Name("name").String("A deck");
  writer.Name("mainDeck").BeginArray();
  for (const std::string& card : main) writer.String(card);
  writer.EndArray().Name("nexusDeck").BeginArray();
  for (const std::string& card : nexus) writer.String(card);
  writer.EndArray().EndObject();
  return writer.Take();
}

void WebApiTest::StoreLegalDeck(const std::string& token, const std::string& id) {
  const wire::BotDeckDocument& starter = *rules::BotDecks().begin();
  const std::vector<std::string> main(starter.Main.begin(), starter.Main.end());
  const std::vector<std::string> nexus(starter.Nexus.begin(), starter.Nexus.end());
  const Answered stored = Send("PUT", "/v1/me/decks/" + id, DeckBody(id, main, nexus), token);
  // A failed ASSERT leaves only this helper; the calling test goes on unless it checks for fatal
  // failures.
  ASSERT_EQ(stored.Status, 200) << stored.Body;
  ASSERT_EQ(Send("PUT", "/v1/me/active-deck", R"({"deck":")" + id + R"("})", token).Status, 204);
}

std::string WebApiTest::QueueBody(std::optional<std::string_view> deck) {
  json::Writer writer;
  writer.BeginObject().Name("cardSetFingerprint").String(rules::Fingerprint());
  // An empty deck name is still written; only an absent one leaves the member out.
  if (deck) writer.Name("deck").String(*deck);
  return writer.Name("acceptsMatchOffers").Bool(true).EndObject().Take();
}

std::string WebApiTest::RedeemBody(std::string_view code, std::string_view deck) {
  return json::Writer()
      .BeginObject()
      .Name("code")
      .String(code)
      .Name("cardSetFingerprint")
      .String(rules::Fingerprint())
      .Name("deck")
      .String(deck)
      .EndObject()
      .Take();
}

}  // namespace quennath::sandbox
