#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "sandbox/arena.h"
#include "sandbox/faults.h"
#include "sandbox/web/mail.h"
#include "sandbox/web/matchmaker.h"

namespace quennath::sandbox {

class WebService;

struct WebApiOptions {
  /// Where the database lives; made when missing.
  std::filesystem::path Data;
  /// On loopback; 0 picks a free port.
  int Port = 9000;
  /// The game server as the answers name it, "host:port".
  std::string GameAddress = "127.0.0.1:9001";
  MatchmakingTimes Times;
  /// Where the letters go; none drops them.
  Postbox Post;
  /// Whether the two bots duel for spectators from the start, and again whenever their duel ends.
  bool Exhibition = true;
  /// The faults that "/sandbox/faults" plans, shared with a game server that consults them; a
  /// plan of its own when none.
  std::shared_ptr<FaultPlan> Faults;
  /// The card-art file store's folder, with a folder of PNGs for each tier; none takes the one
  /// the build draws.
  std::filesystem::path Art;
};

/// The sandbox's web API, and the website beside it: every route the client calls, over SQLite
/// under `Data`, on loopback only. It plans matches through the `Arena` and hears through it of
/// the duels that end. Made and ended by the sandbox's main thread (or a test); it answers on a
/// pool of its own threads.
class WebApi {
 public:
  /// Opens the database and binds the port, and sets the arena's `OnFinished` hook. Throws
  /// `IoError` when either cannot be had.
  WebApi(Arena& arena, WebApiOptions options);
  /// Stops serving, lets stalled requests go, and takes its hook back from the arena.
  ~WebApi();
  WebApi(const WebApi&) = delete;
  WebApi& operator=(const WebApi&) = delete;

  int Port() const;
  /// "http://127.0.0.1:<port>".
  std::string Url() const;

  /// Serves on its own thread; returns once requests are answered.
  void Start();

  /// Makes a verified account that signs in with `password`, or gives an existing one that
  /// password.
  void Provide(std::string_view username, std::string_view password);

 private:
  std::unique_ptr<WebService> service_;
};

}  // namespace quennath::sandbox
