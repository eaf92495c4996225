#pragma once

#include <cstdint>
#include <optional>
#include <stop_token>
#include <string>

#include "core/clock.h"
#include "core/task.h"
#include "web/duel_answers.h"
#include "web/matchmaking_answers.h"
#include "web/player_answers.h"
#include "web/web_link.h"
#include "web/web_session.h"

namespace quennath::web {

/// The signed-in calls of the web API, each carrying the bearer token of one session. Made by
/// `WebLink::SignedIn`; it shares that link's transport and keeps no other state, so any number of
/// calls may run at once from any thread. Every call completes on the `ThreadPool`, never on its
/// caller's thread, and fails as `WebLink::SendAsync` and the strict readers of `WebJson` fail.
///
/// A path argument that is empty, "." or ".." is an `ArgumentError` naming it, and nothing is
/// sent: thrown by the call itself, except by `StoreDeckAsync`, whose task fails.
class AccountLink {
 public:
  const WebSession& Session() const { return session_; }

  // The account, its decks and the server directory.

  /// Only the call: the session's holder decides what follows, and this link still sends the
  /// same token.
  Task<> SignOutAsync(std::stop_token cancel = {}) const;
  Task<PlayerView> MeAsync(std::stop_token cancel = {}) const;
  Task<InventoryView> InventoryAsync(std::stop_token cancel = {}) const;
  /// The player after the change. A missing avatar sends {}.
  Task<PlayerView> WearAvatarAsync(std::optional<std::string> avatar,
                                   std::stop_token cancel = {}) const;
  Task<DecksView> DecksAsync(std::stop_token cancel = {}) const;
  /// Stores `deck` under its `Id`, and gives it as stored.
  Task<DeckView> StoreDeckAsync(Deck deck, std::stop_token cancel = {}) const;
  Task<> DeleteDeckAsync(std::string id, std::stop_token cancel = {}) const;
  /// Names the Active Deck by its id. A missing id sends {}.
  Task<> ChooseActiveDeckAsync(std::optional<std::string> deck, std::stop_token cancel = {}) const;
  Task<GameServersView> ServersAsync(std::stop_token cancel = {}) const;
  Task<PopulationView> PopulationAsync(std::stop_token cancel = {}) const;
  Task<PlayerView> PlayerAsync(std::string username, std::stop_token cancel = {}) const;
  /// The players in the order answered. The limit goes as it is; the web server judges it.
  Task<wire::List<PlayerView>> LeaderboardAsync(std::optional<std::int32_t> limit = std::nullopt,
                                                std::stop_token cancel = {}) const;

  // Matchmaking and the seat. A missing deck lets the web API play the Active Deck.

  Task<> EnterRankedQueueAsync(std::optional<std::string> cardSetFingerprint,
                               std::stop_token cancel = {},
                               std::optional<std::string> deck = std::nullopt,
                               std::optional<MatchNotify> notify = std::nullopt) const;
  Task<> LeaveRankedQueueAsync(std::stop_token cancel = {}) const;
  Task<> AcceptMatchOfferAsync(std::stop_token cancel = {}) const;
  Task<PrivateCode> OpenPrivateCodeAsync(std::optional<std::string> cardSetFingerprint,
                                         std::stop_token cancel = {},
                                         std::optional<std::string> deck = std::nullopt) const;
  Task<> CancelPrivateCodeAsync(std::stop_token cancel = {}) const;
  Task<> RedeemPrivateCodeAsync(std::optional<std::string> code,
                                std::optional<std::string> cardSetFingerprint,
                                std::stop_token cancel = {},
                                std::optional<std::string> deck = std::nullopt) const;
  Task<MatchmakingAnswer> MatchmakingStateAsync(std::stop_token cancel = {}) const;
  /// Refused with "no_seat" when the account holds none.
  Task<SeatAnswer> SeatAsync(std::stop_token cancel = {}) const;
  /// Reads the state until it is `reached`, waiting each answer's `PollAfter` in between; none
  /// once the time left within `within` is no more than that wait. The first read is made even
  /// when `within` is not positive. A negative wait is no wait.
  Task<std::optional<MatchmakingAnswer>> PollUntilAsync(MatchmakingState reached, Seconds within,
                                                        std::stop_token cancel = {}) const;

  // Live matches and duel history.

  Task<LiveMatchesView> MatchesAsync(std::stop_token cancel = {}) const;
  Task<wire::List<DuelView>> DuelsAsync(std::stop_token cancel = {}) const;
  /// Refused with "no_such_duel" when the web server knows no such duel.
  Task<DuelView> DuelAsync(std::string duel, std::stop_token cancel = {}) const;

 private:
  friend class WebLink;

  AccountLink(WebLink link, WebSession session)
      : link_(std::move(link)), session_(std::move(session)) {}

  template <class Reader>
  Task<std::invoke_result_t<Reader&, const json::Value&>> Answered(std::string path, Reader read,
                                                                   std::stop_token cancel) const;
  Task<> Nothing(std::string_view method, std::string path, std::optional<std::string> body,
                 std::stop_token cancel) const;

  WebLink link_;
  WebSession session_;
};

}  // namespace quennath::web
