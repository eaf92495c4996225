#pragma once

// The web API's insides, shared by the files that add its routes. Only they include this.

#include <httplib.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "core/clock.h"
#include "core/json.h"
#include "sandbox/faults.h"
#include "sandbox/web/art_store.h"
#include "sandbox/web/matchmaker.h"
#include "sandbox/web/store.h"
#include "sandbox/web/web_api.h"

namespace quennath::sandbox {

struct Call;

/// One route: a method and a path whose "{}" segments take any value, handed to the handler.
struct Route {
  std::string Method;
  std::vector<std::string> Segments;
  std::function<void(Call&)> Handle;
};

/// Counts events by key over a sliding window, for "too_many_attempts". Under the service's lock.
class Throttle {
 public:
  /// How many events `key` had within `window` before now.
  int Count(const std::string& key, Seconds window);
  void Note(const std::string& key);
  void Forget(const std::string& key);

 private:
  std::map<std::string, std::vector<Seconds>> events_;
};

/// A sign-in through an outside provider, decided on the sandbox's own page.
struct ProviderAttempt {
  std::string Provider;
  Seconds Ends{};
  UtcTime ExpiresAt;
  /// "Pending", "NeedsUsername", "SignedIn" or "Failed".
  std::string State = "Pending";
  /// "<provider>:<name typed on the page>", once the page was answered.
  std::optional<std::string> Subject;
  /// The session of a signed-in attempt, handed out once by the next poll.
  std::optional<std::string> Token;
  UtcTime TokenExpiresAt;
};

struct IssuedSession {
  std::string Token;
  UtcTime ExpiresAt;
};

/// The state behind the routes. Owned by `WebApi`; any thread, as each member says.
class WebService {
 public:
  WebService(Arena& arena, WebApiOptions options);

  void Dispatch(const httplib::Request& request, httplib::Response& response);
  void Finished(const FinishedDuel& duel);
  std::string Url() const;
  IssuedSession Issue(std::int64_t account);
  void Send(const Mail& mail) const;
  void Add(std::string method, std::string_view path, std::function<void(Call&)> handle);

  Arena& Games;
  WebApiOptions Options;
  Store Records;
  Matchmaker Queue;
  /// Shared with the game server when the program hands both the same plan.
  std::shared_ptr<FaultPlan> Faults;
  /// Whether "/v1/rulebook" serves the rulebook, as "/sandbox/rulebook" last set it; any thread.
  std::atomic<bool> RulebookPublished = true;

  /// The card-art delivery front's files.
  ArtStore Art;

  /// Guards what follows.
  std::mutex Lock;
  std::map<std::string, ProviderAttempt, std::less<>> Attempts;
  Throttle Throttles;
  std::map<std::int64_t, Seconds> Seen;

  httplib::Server Server;
  int Port = 0;
  std::thread Serving;
  std::vector<Route> Routes;

 private:
  bool Faulted(const std::string& method, const std::string& path, httplib::Response& response,
               bool& corrupt);
  void ControlFaults(Call& call);
  void ControlSparring(Call& call);
  void ControlRulebook(Call& call);
};

/// One request being answered.
struct Call {
  WebService& Service;
  const httplib::Request& Request;
  httplib::Response& Response;
  /// The values of the route's "{}" segments, decoded.
  std::vector<std::string> Args;

  void Answer(std::string json, int status = 200);
  void NoContent();
  void Refuse(int status, std::string_view code, std::optional<Seconds> retryAfter = {});
  /// The body as a JSON object; none, with a refusal sent, for anything else.
  std::optional<json::Document> Body();
  /// The account of the bearer session; none, with "unauthenticated" sent, without one.
  std::optional<Account> SignedIn();
};

/// A string member of a body, or none when it is absent, null or of another kind.
std::optional<std::string> TextOf(const json::Document& body, std::string_view name);

void AddAccountRoutes(WebService& service);
void AddProviderRoutes(WebService& service);
void AddDeckRoutes(WebService& service);
void AddPlayRoutes(WebService& service);
void AddSiteRoutes(WebService& service);
void AddArtRoutes(WebService& service);
void AddReleaseRoutes(WebService& service);

}  // namespace quennath::sandbox
