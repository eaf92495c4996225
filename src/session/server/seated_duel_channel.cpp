/*
 * Takes a seat over a link and wraps that link in a channel for the match the server answered
 * with. Both factories send their request first and build the channel only from its answer, so a
 * request that throws leaves no channel that could dispose the caller's link. The constructor
 * gives the base class a small JSON document naming match and seat, which the session has to send
 * as its first message.
 */
#include "session/server/seated_duel_channel.h"

#include <string_view>
#include <utility>

#include <fmt/format.h>

#include "session/require_given.h"

namespace quennath::session {
namespace {

// Refusal is only a view of this text, which therefore has to live as long as any channel.
constexpr std::string_view kWrongOpening =
    "the first message over a seated carrier is its own SeatDocument, because the server opened "
    "this duel and there is no opening document to send. This one was: ";

}  // namespace

std::shared_ptr<SeatedDuelChannel> SeatedDuelChannel::Take(std::shared_ptr<ServerLink> link,
                                                           wire::SeatRequest seat,
                                                           std::optional<std::int64_t> match) {
  RequireGiven(link != nullptr, "link");
  const auto seated = link->Seat(match, std::move(seat));
  // The constructor is private, so std::make_shared could not call it.
  return std::shared_ptr<SeatedDuelChannel>(new SeatedDuelChannel(std::move(link), seated));
}

std::shared_ptr<SeatedDuelChannel> SeatedDuelChannel::Redeem(std::shared_ptr<ServerLink> link,
                                                             std::string ticket,
                                                             wire::DecklistDocument decklist,
                                                             std::optional<std::string> fingerprint,
                                                             std::optional<std::string> sleeve) {
  RequireGiven(link != nullptr, "link");
  const auto seated = link->RedeemSeat(std::move(ticket), std::move(decklist),
                                       std::move(fingerprint), std::move(sleeve));
  return std::shared_ptr<SeatedDuelChannel>(new SeatedDuelChannel(std::move(link), seated));
}

// The doubled braces are fmt's escape for single ones: match 7 gives a text that begins
// {"match":7,"seat":.
SeatedDuelChannel::SeatedDuelChannel(std::shared_ptr<ServerLink> link,
                                     const wire::ServerResponse::Seated& seated)
    : ServerDuelChannel(
          std::move(link), seated.Match,
          {.Text = fmt::format(R"({{"match":{},"seat":"{}"}})", seated.Match, seated.Seat),
           .Refusal = kWrongOpening}),
      seat_(seated.Seat) {}

std::string SeatedDuelChannel::Cost() const {
  return fmt::format("{} bytes in, {} bytes out over {} exchanges", Link().BytesIn(),
                     Link().BytesOut(), Link().Exchanges());
}

}  // namespace quennath::session
