// Any bytes, as what a game server sends back over a real connection, answer each of a link's
// operations or fail it with one of the link's own errors. The server here answers each request
// with the next line of the input, the last one without its line feed if the input ends so, and
// then hangs up.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "core/errors.h"
#include "core/tcp.h"
#include "session/server/line_reader.h"
#include "session/server/server_address.h"
#include "session/server/server_errors.h"
#include "session/server/server_json.h"
#include "session/server/server_link.h"

namespace quennath::session {
namespace {

constexpr Seconds kPatience{5};

std::vector<std::string> AnswerLines(std::string_view bytes) {
  std::vector<std::string> lines;
  while (!bytes.empty()) {
    const std::size_t end = bytes.find('\n');
    const std::size_t length = end == std::string_view::npos ? bytes.size() : end + 1;
    lines.emplace_back(bytes.substr(0, length));
    bytes.remove_prefix(length);
  }
  return lines;
}

void Serve(TcpListener& listener, std::vector<std::string> answers) {
  try {
    TcpStream connection = listener.Accept({});
    LineReader requests(connection);
    for (const std::string& answer : answers) {
      if (!requests.Read(kPatience)) return;
      connection.Send(answer, kPatience);
    }
  } catch (const Error&) {
    // The client hung up first.
  }
}

template <class Call>
void Try(Call&& call) {
  try {
    call();
  } catch (const ServerProtocolException&) {
  } catch (const ServerRefusedException&) {
  } catch (const ServerUnreachableException&) {
  } catch (const NotSupportedError&) {
  }
}

void Converse(const ServerAddress& address) {
  const auto link = ServerLink::Connect(address);
  const wire::DecklistDocument decklist{.MainDeck = wire::List<std::string>({"baseset-blacksmith"}),
                                        .NexusDeck = {}};
  Try([&] { static_cast<void>(link->Watch(1)); });
  Try([&] { static_cast<void>(link->Seats()); });
  Try([&] { static_cast<void>(link->Play(R"({"version":19,"call":{"type":"ToAct"}})")); });
  Try([&] { static_cast<void>(link->Toss()); });
  Try([&] { static_cast<void>(link->CallCoin(wire::CoinFace::Heads)); });
  Try([&] { static_cast<void>(link->Spectate(wire::EmbeddedJson::Parse("{}"))); });
  Try([&] {
    static_cast<void>(link->Seat(std::nullopt, {.Account = "duelist", .Decklist = decklist}));
  });
  Try([&] { static_cast<void>(link->RedeemSeat("ticket", decklist, std::nullopt, std::nullopt)); });
  Try([&] { static_cast<void>(link->Catalogue()); });
  link->Dispose();
}

}  // namespace
}  // namespace quennath::session

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace quennath;
  using namespace quennath::session;
  static TcpListener listener;
  const ServerAddress address{.Host = "127.0.0.1", .Port = listener.Port()};
  std::thread server(&Serve, std::ref(listener),
                     AnswerLines(std::string_view(reinterpret_cast<const char*>(data), size)));
  Converse(address);
  server.join();
  return 0;
}
