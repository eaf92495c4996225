/*
 * Carries typed requests to a game server over one socket and turns each answer line back into a
 * typed value. The named operations build a request and go through `AskFor`, which sorts the
 * decoded answer into the expected kind, a refusal or a protocol error. Below it, `Ask` encodes
 * and decodes while `Exchange` sends and receives under a lock. `Fail` stores the first transport
 * failure for later calls to throw again. `Dispose` and the counters use atomics, so they do not
 * wait for that lock.
 */
#include "session/server/server_link.h"

#include <utility>

#include <fmt/format.h>

#include "core/errors.h"
#include "session/require_given.h"
#include "session/server/server_json.h"

namespace quennath::session {
namespace {

using wire::ServerRequest;
using wire::ServerResponse;

/// At most one decimal, none when it is whole: "10 s", "2.3 s".
std::string InWords(Seconds span) {
  // Rounding comes before the trim, so 9.96 becomes "10.0" and then "10 s", while 2.34 stays "2.3
  // s".
  std::string text = fmt::format("{:.1f}", span.count());
  if (text.ends_with(".0")) text.resize(text.size() - 2);
  return text + " s";
}

bool TakesASeat(const ServerRequest& request) {
  return request
      .Is<ServerRequest::CreateMatch, ServerRequest::JoinMatch, ServerRequest::RedeemSeat>();
}

ServerProtocolException WrongAnswer(std::string_view askedFor, const ServerResponse& answer) {
  return ServerProtocolException(
      fmt::format("this program asked for {} and the server answered {}", askedFor, answer));
}

std::string ReasonFor(const IoError& error, Seconds timeout) {
  // The handler in `Exchange` catches every `IoError` by reference, so the dynamic type is still
  // there to tell a timeout from a broken connection.
  if (dynamic_cast<const TimeoutError*>(&error))
    return fmt::format("the server did not answer within {}", InWords(timeout));
  return fmt::format("the connection to the server failed: {}", error.what());
}

}  // namespace

std::shared_ptr<ServerLink> ServerLink::Connect(const ServerAddress& address,
                                                std::stop_token stop) {
  try {
    auto socket = TcpStream::Connect(address.Host, address.Port, ConnectTimeout, std::move(stop));
    // `std::make_shared` cannot reach the private constructor, hence the plain `new`.
    return std::shared_ptr<ServerLink>(new ServerLink(std::move(socket)));
  } catch (const TimeoutError&) {
    // This handler has to stand before the one for `IoError`, the base class, which would
    // otherwise take timeouts too.
    throw ServerUnreachableException(fmt::format("nothing at {} accepted a connection within {}",
                                                 address.ToString(), InWords(ConnectTimeout)));
  } catch (const IoError& error) {
    throw ServerUnreachableException(
        fmt::format("nothing answered at {}: {}", address.ToString(), error.what()),
        std::current_exception());
  }
}

// `socket_` is declared before `input_`, so it is already constructed when the reader is built on
// it. The parameter has been moved from by then.
ServerLink::ServerLink(TcpStream socket) : socket_(std::move(socket)), input_(socket_) {}

ServerResponse ServerLink::Ask(const ServerRequest& request) {
  // The chosen span is passed to the send and again to the receive: a `JoinMatch` has 30 s for
  // each, a `CoinToss` 20 s.
  const Seconds timeout = TakesASeat(request) ? SeatTakingTimeout : ExchangeTimeout;
  // Decoding runs after `Exchange` has released its lock, and an answer that fails to decode does
  // not set `failed_`.
  return ServerJson::Decode(Exchange(ServerJson::Encode(request) + '\n', timeout));
}

template <class Expected>
Expected ServerLink::AskFor(std::string_view words, const ServerRequest& request) {
  const ServerResponse answer = Ask(request);
  if (const auto* expected = answer.As<Expected>()) return *expected;
  if (const auto* refused = answer.As<ServerResponse::Refused>())
    throw ServerRefusedException(refused->Rule, refused->Detail);
  // The exchange itself was completed, so neither a refusal nor a wrong kind of answer marks the
  // link as failed.
  throw WrongAnswer(words, answer);
}

wire::CardCatalogue ServerLink::Catalogue() {
  return AskFor<ServerResponse::Catalogued>("a catalogue", ServerRequest::Catalogue{}).Catalogue;
}

ServerResponse::Seated ServerLink::Seat(std::optional<std::int64_t> match, wire::SeatRequest seat) {
  // Presence decides, not the number: a `match` of 0 is still a join. Only one arm runs, so `seat`
  // is moved once.
  const ServerRequest request =
      match ? ServerRequest(ServerRequest::JoinMatch{.Match = *match, .Seat = std::move(seat)})
            : ServerRequest(ServerRequest::CreateMatch{.Seat = std::move(seat)});
  return AskFor<ServerResponse::Seated>("a seat", request);
}

ServerResponse::Seated ServerLink::RedeemSeat(std::string ticket, wire::DecklistDocument decklist,
                                              std::optional<std::string> cardSetFingerprint,
                                              std::optional<std::string> sleeve) {
  return AskFor<ServerResponse::Seated>(
      "a seat", ServerRequest::RedeemSeat{.Ticket = std::move(ticket),
                                          .Decklist = std::move(decklist),
                                          .CardSetFingerprint = std::move(cardSetFingerprint),
                                          .Sleeve = std::move(sleeve)});
}

ServerResponse::Watching ServerLink::Watch(std::int64_t match) {
  return AskFor<ServerResponse::Watching>("a watch", ServerRequest::WatchMatch{.Match = match});
}

ServerResponse::Seating ServerLink::Seats() {
  return AskFor<ServerResponse::Seating>("who is sitting at this match",
                                         ServerRequest::MatchSeats{});
}

ServerResponse::Tossed ServerLink::Toss() {
  return AskFor<ServerResponse::Tossed>("the coin toss", ServerRequest::CoinToss{});
}

ServerResponse::Tossed ServerLink::CallCoin(wire::CoinFace face) {
  return AskFor<ServerResponse::Tossed>("the coin toss", ServerRequest::CallCoin{.Face = face});
}

std::string ServerLink::Play(std::string_view request) {
  auto value = wire::EmbeddedJson::Parse(request);
  // Rejected before anything is sent, so a bad request costs no exchange and leaves the link
  // usable.
  if (value.IsNull()) {
    throw ServerProtocolException(fmt::format(
        "a request put to a duel is a JSON document, and this one is not: {}", request));
  }
  return Carry("a duel's answer", std::move(value)).Text();
}

wire::EmbeddedJson ServerLink::Spectate(wire::EmbeddedJson request) {
  RequireGiven(!request.IsNull(), "request");
  return Carry("a spectator view", std::move(request));
}

wire::EmbeddedJson ServerLink::Carry(std::string_view words, wire::EmbeddedJson request) {
  auto played = AskFor<ServerResponse::Played>(words, ServerRequest::Play{std::move(request)});
  // A `Played` without a response counts as a wrong answer, so `Play` and `Spectate` never hand on
  // a null value.
  if (played.Response.IsNull()) throw WrongAnswer(words, played);
  return std::move(played.Response);
}

void ServerLink::Dispose() noexcept {
  // Set before the shutdown, so that an exchange broken by it finds the flag and reports `Closed`
  // instead of a connection failure. `failed_` is left alone because `exchange_` guards it; the
  // next `Exchange` fills it in.
  closed_ = true;
  socket_.Shutdown();
}

Seconds ServerLink::Outstanding() const {
  // Loaded once. With a second load, the exchange could end in between and `kNotAsking` would be
  // subtracted from the clock.
  const Seconds askedAt = askedAt_;
  return askedAt == kNotAsking ? Seconds::zero() : Clock::Now() - askedAt;
}

std::string ServerLink::Exchange(const std::string& line, Seconds timeout) {
  const std::lock_guard lock(exchange_);
  // Tested before `closed_`, so the first reason stays: a link that timed out and was then
  // disposed still reports the timeout.
  if (failed_) throw ServerUnreachableException(*failed_);
  if (closed_) Fail(Closed);

  std::optional<std::string> answer;
  bool outOfStep = false;
  try {
    // Nothing can answer a request before it is sent: what has come already came unasked.
    outOfStep = input_.HasUnread();
    if (!outOfStep) answer = SendAndReceive(line, timeout);
  } catch (const IoError& error) {
    Fail(closed_ ? std::string(Closed) : ReasonFor(error, timeout), std::current_exception());
  }
  if (outOfStep) Fail(OutOfStep);
  // No exception and no line means that the stream ended, either by `Dispose` or from the server's
  // side.
  if (!answer) Fail(closed_ ? Closed : "the server closed the connection without answering");

  // `line` already holds its newline and the answer has lost its own, hence the extra one below:
  // "{}" counts 3 bytes in either direction.
  bytesOut_ += std::ssize(line);
  bytesIn_ += std::ssize(*answer) + 1;
  ++exchanges_;
  return std::move(*answer);
}

std::optional<std::string> ServerLink::SendAndReceive(const std::string& line, Seconds timeout) {
  // The destructor resets the time on every way out, also when the send or the read throws.
  struct InFlight {
    std::atomic<Seconds>& AskedAt;
    ~InFlight() { AskedAt = kNotAsking; }
  };
  askedAt_ = Clock::Now();
  const InFlight inFlight{askedAt_};

  socket_.Send(line, timeout);
  return input_.Read(timeout);
}

void ServerLink::Fail(std::string_view reason, std::exception_ptr cause) {
  // Copies the text, because `reason` may view a string that lives only for this call.
  failed_ = reason;
  // After a timeout the answer may still arrive. With the socket shut down and `failed_` set, no
  // later request can take it for its own.
  socket_.Shutdown();
  throw ServerUnreachableException(*failed_, std::move(cause));
}

}  // namespace quennath::session
