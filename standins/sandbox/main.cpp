// quennath-sandbox --data DIR [--web-port N] [--game-port N] [--art DIR]
//
// The web API, the game server and the website on loopback, for development and tests. Once both
// answer it prints one line, {"web":…,"game":…,"username":…,"password":…}, naming an account that
// signs in with that password; then the letters it would send, one JSON line each. The password is
// made once for DIR and kept there, readable by its owner only, so that it holds from run to run.

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include <fmt/core.h>

#include "core/errors.h"
#include "core/files.h"
#include "core/json_writer.h"
#include "core/log.h"
#include "core/strings.h"
#include "core/unicode.h"
#include "sandbox/arena.h"
#include "sandbox/faults.h"
#include "sandbox/game/game_server.h"
#include "sandbox/web/secrets.h"
#include "sandbox/web/web_api.h"

namespace quennath::sandbox {
namespace {

constexpr std::string_view kUsage =
    "quennath-sandbox --data DIR [--web-port N] [--game-port N] [--art DIR]\n"
    "  Serves the web API (default port 9000) and the game server (default 9001) on loopback,\n"
    "  keeping accounts and decks in DIR. A port of 0 picks a free one. The card art it\n"
    "  publishes comes from --art's low, medium and high folders (the build's by default).\n";

constexpr std::string_view kPlayer = "duelist";
constexpr int kPasswordLength = 20;
constexpr std::string_view kPasswordFile = "duelist-password";

struct CommandLine {
  std::filesystem::path Data;
  int WebPort = 9000;
  int GamePort = 9001;
  std::filesystem::path Art;
};

std::optional<int> Port(std::string_view text) {
  const auto port = ParseInt32(text);
  if (!port || *port < 0 || *port > 65535) return std::nullopt;
  return port;
}

std::optional<CommandLine> Read(int count, char** arguments) {
  CommandLine line;
  bool hasData = false;
  for (int at = 1; at < count; ++at) {
    const std::string_view name = arguments[at];
    if (at + 1 >= count) return std::nullopt;
    const std::string_view value = arguments[++at];
    if (name == "--data") {
      line.Data = std::filesystem::path(value);
      hasData = !value.empty();
    } else if (name == "--web-port" && Port(value)) {
      line.WebPort = *Port(value);
    } else if (name == "--art" && !value.empty()) {
      line.Art = std::filesystem::path(value);
    } else if (name == "--game-port" && Port(value)) {
      line.GamePort = *Port(value);
    } else {
      return std::nullopt;
    }
  }
  if (!hasData) return std::nullopt;
  return line;
}

/// Lines on standard output, whole, from any thread.
void Print(std::string_view line) {
  static std::mutex lock;
  const std::lock_guard hold(lock);
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

/// The provided account's password: the one kept in `data`, or a new one kept there.
std::string KeptPassword(const std::filesystem::path& data) {
  const std::filesystem::path file = data / kPasswordFile;
  if (const auto kept = files::ReadIfPresent(file)) {
    const std::string_view password = unicode::Trim(*kept);
    if (password.size() == kPasswordLength) return std::string(password);
  }
  std::string password = secrets::NewToken().substr(0, kPasswordLength);
  files::Replace(file, password, files::Access::OwnerOnly);
  return password;
}

/// Starts the game server over `arena` on loopback `port` (0 for any free one). It listens before
/// the web API is made, so that its port is known when the web API names it.
std::unique_ptr<GameServer> StartGameServer(Arena& arena, int port,
                                            std::shared_ptr<FaultPlan> faults) {
  // Only the web API's tickets seat a player: a seat taken by account trusts whatever account
  // the request names.
  return std::make_unique<GameServer>(
      arena,
      GameServer::Options{.Port = port, .SeatsByAccount = false, .Faults = std::move(faults)});
}

int Run(const CommandLine& line) {
  std::filesystem::create_directories(line.Data);
  // Blocked before any thread starts, so that every thread leaves them to the wait below.
  sigset_t stopping;
  sigemptyset(&stopping);
  sigaddset(&stopping, SIGINT);
  sigaddset(&stopping, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopping, nullptr);

  Arena arena;
  // One plan for both servers, so that "/sandbox/faults" breaks the game server too.
  const auto faults = std::make_shared<FaultPlan>();
  auto game = StartGameServer(arena, line.GamePort, faults);
  const std::string gameAddress = fmt::format("127.0.0.1:{}", game->Port());
  WebApi web(arena, {.Data = line.Data,
                     .Port = line.WebPort,
                     .GameAddress = gameAddress,
                     .Post = [](const Mail& mail) { Print(Printed(mail)); },
                     .Faults = faults,
                     .Art = line.Art});
  const std::string password = KeptPassword(line.Data);
  web.Provide(kPlayer, password);
  web.Start();

  Print(json::Writer({.EscapeForHtml = false})
            .BeginObject()
            .Name("web")
            .String(web.Url())
            .Name("game")
            .String(gameAddress)
            .Name("username")
            .String(kPlayer)
            .Name("password")
            .String(password)
            .EndObject()
            .Take());

  int signal = 0;
  sigwait(&stopping, &signal);
  log::Info("Quennath sandbox: stopping.");
  // The game server ends first: the duels it finishes on its way out still reach the history.
  game.reset();
  return 0;
}

}  // namespace
}  // namespace quennath::sandbox

int main(int count, char** arguments) {
  using namespace quennath;
  const auto line = sandbox::Read(count, arguments);
  if (!line) {
    std::fputs(sandbox::kUsage.data(), stderr);
    return 2;
  }
  try {
    return sandbox::Run(*line);
  } catch (...) {
    log::Error("Quennath sandbox could not run: {}", Describe(std::current_exception()));
    return 1;
  }
}
