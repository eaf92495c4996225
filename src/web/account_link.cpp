// The signed-in calls: the account, its decks, the server directory, matchmaking, the seat, live
// matches and duel history.

#include "web/account_link.h"

#include <utility>

#include <fmt/format.h>

#include "web/detail/pace.h"
#include "web/routes.h"
#include "web/web_json.h"

namespace quennath::web {
namespace {

// Gives an owning string, for the coroutines here that call `SendAsync` themselves.
std::string Method(const WebRouteAttribute& route) { return std::string(route.Method); }

std::string Path(const WebRouteAttribute& route) { return std::string(route.Path); }

}  // namespace

// The common way of the calls that only read: a GET without a body, whose answer text goes through
// `read`. The path comes by value, so the coroutine keeps its own copy while it is suspended.
template <class Reader>
Task<std::invoke_result_t<Reader&, const json::Value&>> AccountLink::Answered(
    std::string path, Reader read, std::stop_token cancel) const {
  // Copied before the first suspension, since the caller may destroy its `AccountLink` while the
  // task is still running. The code after it uses `self` and never `this`.
  const AccountLink self = *this;
  co_await ResumeOnPool();
  const std::string answer =
      co_await self.link_.SendAsync("GET", std::move(path), std::nullopt, self.session_, cancel);
  co_return WebJson::Read(answer, read);
}

// The common way of the calls that want no value back. The answer's text is dropped, so only a
// failure of `SendAsync` reaches the caller.
Task<> AccountLink::Nothing(std::string_view method, std::string path,
                            std::optional<std::string> body, std::stop_token cancel) const {
  const AccountLink self = *this;
  // `method` is only a view, so its text is copied before the coroutine suspends.
  std::string verb(method);
  co_await ResumeOnPool();
  co_await self.link_.SendAsync(std::move(verb), std::move(path), std::move(body), self.session_,
                                cancel);
}

Task<> AccountLink::SignOutAsync(std::stop_token cancel) const {
  return Nothing(routes::SignOut.Method, Path(routes::SignOut), std::nullopt, cancel);
}

// Like the other calls that just return a task from `Answered` or `Nothing`, this is no coroutine:
// its path is built on the caller's thread, before there is a task.
Task<PlayerView> AccountLink::MeAsync(std::stop_token cancel) const {
  return Answered(Path(routes::Me), &ReadPlayer, cancel);
}

Task<InventoryView> AccountLink::InventoryAsync(std::stop_token cancel) const {
  return Answered(Path(routes::Inventory), &ReadInventory, cancel);
}

// A coroutine of its own, because it sends a body and also reads the answer. `Answered` sends no
// body, and `Nothing` drops the answer.
Task<PlayerView> AccountLink::WearAvatarAsync(std::optional<std::string> avatar,
                                              std::stop_token cancel) const {
  const AccountLink self = *this;
  co_await ResumeOnPool();
  const std::string body = WebJson::Body({{"avatar", std::move(avatar)}});
  const std::string answer = co_await self.link_.SendAsync(
      Method(routes::WearAvatar), Path(routes::WearAvatar), body, self.session_, cancel);
  co_return WebJson::Read(answer, &ReadPlayer);
}

Task<DecksView> AccountLink::DecksAsync(std::stop_token cancel) const {
  return Answered(Path(routes::Decks), &ReadDecks, cancel);
}

Task<DeckView> AccountLink::StoreDeckAsync(Deck deck, std::stop_token cancel) const {
  const AccountLink self = *this;
  co_await ResumeOnPool();
  // This runs inside the coroutine, so an `Id` that `Segment` rejects fails the task. In
  // `DeleteDeckAsync` the same check runs before any task is made, and the call itself throws.
  const std::string path = Filled(routes::StoreDeck, Segment(deck.Id, "deck"));
  const std::string answer = co_await self.link_.SendAsync(
      Method(routes::StoreDeck), path, WebJson::Body(deck), self.session_, cancel);
  co_return WebJson::Read(answer, &ReadDeck);
}

Task<> AccountLink::DeleteDeckAsync(std::string id, std::stop_token cancel) const {
  return Nothing(routes::DeleteDeck.Method, Filled(routes::DeleteDeck, Segment(id, "id")),
                 std::nullopt, cancel);
}

Task<> AccountLink::ChooseActiveDeckAsync(std::optional<std::string> deck,
                                          std::stop_token cancel) const {
  return Nothing(routes::ChooseActiveDeck.Method, Path(routes::ChooseActiveDeck),
                 WebJson::Body({{"deck", std::move(deck)}}), cancel);
}

Task<GameServersView> AccountLink::ServersAsync(std::stop_token cancel) const {
  return Answered(Path(routes::Servers), &ReadServers, cancel);
}

Task<PopulationView> AccountLink::PopulationAsync(std::stop_token cancel) const {
  return Answered(Path(routes::Population), &ReadPopulation, cancel);
}

Task<PlayerView> AccountLink::PlayerAsync(std::string username, std::stop_token cancel) const {
  // The second argument of `Segment` is the name that the error gives: a username of ".." throws
  // an `ArgumentError` about "username".
  return Answered(Filled(routes::Player, Segment(username, "username")), &ReadPlayer, cancel);
}

Task<wire::List<PlayerView>> AccountLink::LeaderboardAsync(std::optional<std::int32_t> limit,
                                                           std::stop_token cancel) const {
  std::string path = Path(routes::Leaderboard);
  // A limit of 10 appends "?limit=10", and 0 or -1 is written just the same. Without a limit the
  // path has no query, and the web server chooses the length.
  if (limit) path += fmt::format("?limit={}", *limit);
  return Answered(std::move(path), &ReadPlayers, cancel);
}

// `cancel` stands before the optional `deck` and `notify`, so a caller that names a deck has to
// pass a token first, if only an empty one.
Task<> AccountLink::EnterRankedQueueAsync(std::optional<std::string> cardSetFingerprint,
                                          std::stop_token cancel, std::optional<std::string> deck,
                                          std::optional<MatchNotify> notify) const {
  return Nothing(routes::EnterRankedQueue.Method, Path(routes::EnterRankedQueue),
                 WebJson::RankedEntry(std::move(cardSetFingerprint), std::move(deck), notify),
                 cancel);
}

Task<> AccountLink::LeaveRankedQueueAsync(std::stop_token cancel) const {
  return Nothing(routes::LeaveRankedQueue.Method, Path(routes::LeaveRankedQueue), std::nullopt,
                 cancel);
}

Task<> AccountLink::AcceptMatchOfferAsync(std::stop_token cancel) const {
  return Nothing(routes::AcceptMatchOffer.Method, Path(routes::AcceptMatchOffer), std::nullopt,
                 cancel);
}

Task<PrivateCode> AccountLink::OpenPrivateCodeAsync(std::optional<std::string> cardSetFingerprint,
                                                    std::stop_token cancel,
                                                    std::optional<std::string> deck) const {
  const AccountLink self = *this;
  co_await ResumeOnPool();
  // `acceptsMatchOffers` is fixed at true, and no parameter changes it. The two optional values go
  // through the same list form as the avatar in `WearAvatarAsync`.
  const std::string body = WebJson::Body(
      {"acceptsMatchOffers", true},
      {{"cardSetFingerprint", std::move(cardSetFingerprint)}, {"deck", std::move(deck)}});
  const std::string answer = co_await self.link_.SendAsync(
      Method(routes::OpenPrivateCode), Path(routes::OpenPrivateCode), body, self.session_, cancel);
  co_return WebJson::Read(answer, &ReadPrivateCode);
}

Task<> AccountLink::CancelPrivateCodeAsync(std::stop_token cancel) const {
  return Nothing(routes::CancelPrivateCode.Method, Path(routes::CancelPrivateCode), std::nullopt,
                 cancel);
}

Task<> AccountLink::RedeemPrivateCodeAsync(std::optional<std::string> code,
                                           std::optional<std::string> cardSetFingerprint,
                                           std::stop_token cancel,
                                           std::optional<std::string> deck) const {
  // `code` is optional like the rest and is not checked here, so a call without one is still sent
  // and the web server answers it.
  return Nothing(routes::RedeemPrivateCode.Method, Path(routes::RedeemPrivateCode),
                 WebJson::Body({{"code", std::move(code)},
                                {"cardSetFingerprint", std::move(cardSetFingerprint)},
                                {"deck", std::move(deck)}}),
                 cancel);
}

Task<MatchmakingAnswer> AccountLink::MatchmakingStateAsync(std::stop_token cancel) const {
  return Answered(Path(routes::MatchmakingState), &ReadMatchmakingAnswer, cancel);
}

Task<SeatAnswer> AccountLink::SeatAsync(std::stop_token cancel) const {
  return Answered(Path(routes::Seat), &ReadSeat, cancel);
}

Task<std::optional<MatchmakingAnswer>> AccountLink::PollUntilAsync(MatchmakingState reached,
                                                                   Seconds within,
                                                                   std::stop_token cancel) const {
  const AccountLink self = *this;
  co_await ResumeOnPool();
  // Taken after the move to the pool, so time spent queueing for a thread does not count against
  // `within`, while the first read does.
  const Seconds began = Clock::Now();
  for (;;) {
    MatchmakingAnswer answer = co_await self.MatchmakingStateAsync(cancel);
    // Tested before the clock, so a state reached in a read that ended after `within` is still
    // returned. `within` does not cut a read short.
    if (answer.State == reached) co_return answer;
    const Seconds wait = detail::Pace(answer.PollAfter);
    // Gives up at once when the next wait would use up what is left. With `within` at 10 s and 7 s
    // gone, a wait of 3 s ends the loop, while a wait of 2 s is slept and followed by another
    // read.
    if (within - (Clock::Now() - began) <= wait) co_return std::nullopt;
    // A zero wait goes straight to the next read, and the loop then ends when `within` has run
    // out. `cancel` goes to the reads and to the delay alike.
    if (wait > Seconds(0)) co_await Delay(wait, cancel);
  }
}

Task<LiveMatchesView> AccountLink::MatchesAsync(std::stop_token cancel) const {
  return Answered(Path(routes::Matches), &ReadLiveMatches, cancel);
}

Task<wire::List<DuelView>> AccountLink::DuelsAsync(std::stop_token cancel) const {
  return Answered(Path(routes::Duels), &ReadDuels, cancel);
}

Task<DuelView> AccountLink::DuelAsync(std::string duel, std::stop_token cancel) const {
  // `Segment` and `Filled` run before `Answered` is called, so an empty `duel` throws here and no
  // request is started.
  return Answered(Filled(routes::Duel, Segment(duel, "duel")), &ReadDuel, cancel);
}

}  // namespace quennath::web
