#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>

#include "core/clock.h"
#include "core/tcp.h"
#include "session/server/line_reader.h"
#include "session/server/server_address.h"
#include "session/server/server_errors.h"
#include "wire/catalogue.h"
#include "wire/enumerations.h"
#include "wire/record/embedded_json.h"
#include "wire/server_messages.h"

namespace quennath::session {

/// One connection to a game server: a request line, then its answer line, one exchange at a time.
/// Shared by the threads that use it; every operation may be called from any of them.
///
/// A link never reconnects. After its first transport failure (a line that the server sent unasked
/// is one), every call throws the same `ServerUnreachableException` at once, and whoever holds the
/// link makes a new one.
class ServerLink {
 public:
  static constexpr std::chrono::seconds ConnectTimeout{10};
  /// Each bounds one send or one receive, not the whole exchange.
  static constexpr std::chrono::seconds ExchangeTimeout{20};
  static constexpr std::chrono::seconds SeatTakingTimeout{30};
  static constexpr std::string_view Closed = "this connection to the server has been closed";
  /// An answer belongs to the request before it by order alone, so a line that came unasked would
  /// be taken for the answer to the next request, and every answer after it for the one before.
  static constexpr std::string_view OutOfStep =
      "the server sent a line that answered no request, so its answers no longer follow the "
      "requests";

  /// Throws `ServerUnreachableException`, or `CancelledError` once `stop` is requested. The token
  /// covers connecting only; an exchange is ended by `Dispose`.
  static std::shared_ptr<ServerLink> Connect(const ServerAddress& address,
                                             std::stop_token stop = {});

  /// The answer, of whatever kind. The operations below throw `ServerRefusedException` for a
  /// refusal instead, and `ServerProtocolException` for any other kind but their own.
  wire::ServerResponse Ask(const wire::ServerRequest& request);

  wire::CardCatalogue Catalogue();
  /// Joins `match`, or creates a match when there is none.
  wire::ServerResponse::Seated Seat(std::optional<std::int64_t> match, wire::SeatRequest seat);
  wire::ServerResponse::Seated RedeemSeat(std::string ticket, wire::DecklistDocument decklist,
                                          std::optional<std::string> cardSetFingerprint,
                                          std::optional<std::string> sleeve);
  wire::ServerResponse::Watching Watch(std::int64_t match);
  wire::ServerResponse::Seating Seats();
  wire::ServerResponse::Tossed Toss();
  wire::ServerResponse::Tossed CallCoin(wire::CoinFace face);
  /// Carries the text of one engine request to the duel, and gives the text of the engine's answer.
  std::string Play(std::string_view request);
  /// The same between JSON values.
  wire::EmbeddedJson Spectate(wire::EmbeddedJson request);

  /// Closes the link without waiting, and ends an exchange that is in flight on another thread.
  void Dispose() noexcept;

  /// How long the exchange in flight has taken so far; zero without one. Never waits.
  Seconds Outstanding() const;
  /// These count completed exchanges only, with one byte for each line's end. They never wait.
  std::int64_t BytesIn() const { return bytesIn_; }
  std::int64_t BytesOut() const { return bytesOut_; }
  int Exchanges() const { return exchanges_; }

 private:
  /// Zero cannot stand for this: it is a moment like any other on a driven clock.
  static constexpr Seconds kNotAsking = Seconds::max();

  explicit ServerLink(TcpStream socket);

  template <class Expected>
  Expected AskFor(std::string_view words, const wire::ServerRequest& request);
  wire::EmbeddedJson Carry(std::string_view words, wire::EmbeddedJson request);
  std::string Exchange(const std::string& line, Seconds timeout);
  std::optional<std::string> SendAndReceive(const std::string& line, Seconds timeout);
  [[noreturn]] void Fail(std::string_view reason, std::exception_ptr cause = nullptr);

  TcpStream socket_;

  /// Held for one whole exchange. Guards the two members below it.
  std::mutex exchange_;
  LineReader input_;
  std::optional<std::string> failed_;

  std::atomic<bool> closed_ = false;
  std::atomic<Seconds> askedAt_ = kNotAsking;
  std::atomic<std::int64_t> bytesIn_ = 0;
  std::atomic<std::int64_t> bytesOut_ = 0;
  std::atomic<int> exchanges_ = 0;
};

}  // namespace quennath::session
