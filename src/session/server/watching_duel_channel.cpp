/*
 * Takes a spectator's place at a match and offers it as a duel channel whose opening document is
 * written here. `Take` asks for the watch before it builds the channel, so a refusal leaves no
 * channel behind.
 */
#include "session/server/watching_duel_channel.h"

#include <string_view>
#include <utility>

#include <fmt/format.h>

#include "session/require_given.h"

namespace quennath::session {
namespace {

constexpr std::string_view kWrongOpening =
    "the first message over a watching carrier is its own WatchDocument, because the server opened "
    "this duel and there is no opening document to send. This one was: ";

}  // namespace

std::shared_ptr<WatchingDuelChannel> WatchingDuelChannel::Take(std::shared_ptr<ServerLink> link,
                                                               std::int64_t match) {
  RequireGiven(link != nullptr, "link");
  // The channel uses the match number that the server answered, not the one asked for.
  const std::int64_t watched = link->Watch(match).Match;
  return std::shared_ptr<WatchingDuelChannel>(new WatchingDuelChannel(std::move(link), watched));
}

// Doubled braces print as single ones: match 7 gives {"match":7}.
WatchingDuelChannel::WatchingDuelChannel(std::shared_ptr<ServerLink> link, std::int64_t match)
    : ServerDuelChannel(
          std::move(link), match,
          {.Text = fmt::format(R"({{"match":{}}})", match), .Refusal = kWrongOpening}) {}

std::string WatchingDuelChannel::Play(const std::string& message) {
  // When the base call throws, the previous answer stays.
  answered_ = ServerDuelChannel::Play(message);
  return *answered_;
}

}  // namespace quennath::session
