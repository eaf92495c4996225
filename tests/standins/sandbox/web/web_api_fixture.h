#pragma once

#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "core/http.h"
#include "core/json.h"
#include "sandbox/arena.h"
#include "sandbox/faults.h"
#include "sandbox/web/web_api.h"
#include "support/temporary_folder.h"

namespace quennath::sandbox {

/// What came back from one request.
struct Answered {
  int Status = 0;
  std::string Body;
  std::optional<std::string> RetryAfter;

  json::Document Json() const { return json::Document::Parse(Body); }
  /// The refusal code, or the empty text when the body has none.
  std::string Error() const;
  /// A string member of the answer's object.
  std::string Text(std::string_view name) const;
};

/// A web API of its own on a free loopback port, over a fresh data folder, spoken to through the
/// client's HTTP transport. Letters are kept for the test to read.
class WebApiTest : public testing::Test {
 protected:
  WebApiTest() = default;
  ~WebApiTest() override;

  /// Serves, naming `gameAddress` as the game server; a test that drives the clock makes its
  /// `DrivenClock` first.
  void Start(MatchmakingTimes times = {}, std::string gameAddress = "127.0.0.1:9001");
  /// Ends the web API and serves a new one over the same folder.
  void Restart();
  /// Ends the web API, as a server that went down: its address stops answering, and `Send` may not
  /// be called until `Start` serves again.
  void Stop();

  Answered Send(std::string_view method, std::string_view path,
                std::optional<std::string> body = std::nullopt, std::string_view token = {});

  /// Registers, verifies and signs in `username` with `password`; gives the bearer token.
  std::string SignUp(const std::string& username,
                     const std::string& password = "correct horse battery");
  std::string SignIn(const std::string& username, const std::string& password);
  /// The code of the last letter to `to`.
  std::string CodeMailedTo(const std::string& to) const;
  /// Stores a legal deck under `id` and makes it the Active Deck.
  void StoreLegalDeck(const std::string& token, const std::string& id = "main");

  static std::string RegisterBody(std::string_view username, std::string_view password,
                                  std::string_view email);
  static std::string DeckBody(std::string_view id, const std::vector<std::string>& main,
                              const std::vector<std::string>& nexus);
  /// A queue entry with the served card set; none leaves the deck out.
  static std::string QueueBody(std::optional<std::string_view> deck = "main");
  static std::string RedeemBody(std::string_view code, std::string_view deck = "main");

  TemporaryFolder data_;
  Arena arena_;
  std::unique_ptr<WebApi> web_;
  MatchmakingTimes times_;
  std::string gameAddress_;
  /// The plan behind "/sandbox/faults", which a game server could share.
  std::shared_ptr<FaultPlan> faults_ = std::make_shared<FaultPlan>();
  /// The card-art file store's folder; none publishes what the build draws.
  std::filesystem::path art_;

 private:
  std::shared_ptr<HttpTransport> http_ = MakeHttpTransport();
  mutable std::mutex lock_;
  std::vector<Mail> mail_;
};

}  // namespace quennath::sandbox
