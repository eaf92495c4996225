/*
 * Holds the web API's routes as compile-time constants, each a single text of method, space and
 * path. A part in braces is a placeholder for a value that differs from call to call, such as a
 * deck's id. Several paths occur under two methods, so a route is told apart by method and path
 * together. The news request is not among them, since NewsLink sends its own path to another
 * origin.
 */
#pragma once

#include "web/web_route.h"

/// Every route of the web API that the client calls, one for each operation of `WebLink` and
/// `AccountLink` that sends; each takes its method and path from here.
namespace quennath::web::routes {

// Without a session.
inline constexpr WebRouteAttribute Register{"POST /v1/register"};
inline constexpr WebRouteAttribute Verify{"POST /v1/verify"};
inline constexpr WebRouteAttribute ResendVerification{"POST /v1/verify/resend"};
inline constexpr WebRouteAttribute Legal{"GET /v1/legal/{document}"};
inline constexpr WebRouteAttribute Rulebook{"GET /v1/rulebook"};
inline constexpr WebRouteAttribute SignIn{"POST /v1/login"};
inline constexpr WebRouteAttribute RequestPasswordReset{"POST /v1/password/forgot"};
inline constexpr WebRouteAttribute ResetPassword{"POST /v1/password/reset"};
inline constexpr WebRouteAttribute BeginProviderSignIn{"POST /v1/auth/{provider}/begin"};
// From here on the sign-in is addressed by its attempt and no longer by its provider, as the next
// route is too.
inline constexpr WebRouteAttribute ProviderAttempt{"GET /v1/auth/attempts/{attempt}"};
inline constexpr WebRouteAttribute ChooseUsername{"POST /v1/auth/attempts/{attempt}/username"};

// The signed-in account, its decks and the server directory.
inline constexpr WebRouteAttribute SignOut{"POST /v1/logout"};
inline constexpr WebRouteAttribute Me{"GET /v1/me"};
inline constexpr WebRouteAttribute Inventory{"GET /v1/me/inventory"};
inline constexpr WebRouteAttribute WearAvatar{"PUT /v1/me/avatar"};
inline constexpr WebRouteAttribute Decks{"GET /v1/me/decks"};
inline constexpr WebRouteAttribute StoreDeck{"PUT /v1/me/decks/{id}"};
// Shares its path with StoreDeck; the method alone decides between storing and deleting.
inline constexpr WebRouteAttribute DeleteDeck{"DELETE /v1/me/decks/{id}"};
// Kept outside "/v1/me/decks/", where its last segment could be taken for a deck id.
inline constexpr WebRouteAttribute ChooseActiveDeck{"PUT /v1/me/active-deck"};
inline constexpr WebRouteAttribute Servers{"GET /v1/servers"};
inline constexpr WebRouteAttribute Population{"GET /v1/population"};
inline constexpr WebRouteAttribute Player{"GET /v1/players/{username}"};
inline constexpr WebRouteAttribute Leaderboard{"GET /v1/leaderboard"};

// Matchmaking and the seat.
inline constexpr WebRouteAttribute EnterRankedQueue{"POST /v1/matchmaking/ranked"};
// Same path as EnterRankedQueue, with DELETE to undo the POST; the private-code pair below works
// alike.
inline constexpr WebRouteAttribute LeaveRankedQueue{"DELETE /v1/matchmaking/ranked"};
inline constexpr WebRouteAttribute AcceptMatchOffer{"POST /v1/matchmaking/ranked/accept"};
inline constexpr WebRouteAttribute OpenPrivateCode{"POST /v1/matchmaking/private"};
inline constexpr WebRouteAttribute CancelPrivateCode{"DELETE /v1/matchmaking/private"};
inline constexpr WebRouteAttribute RedeemPrivateCode{"POST /v1/matchmaking/private/redeem"};
// Shares its name with the enum in the enclosing namespace. Inside `routes` the plain name means
// this constant, so the enum has to be qualified there.
inline constexpr WebRouteAttribute MatchmakingState{"GET /v1/matchmaking/state"};
inline constexpr WebRouteAttribute Seat{"GET /v1/me/seat"};

// Live matches and duel history.
inline constexpr WebRouteAttribute Matches{"GET /v1/matches"};
inline constexpr WebRouteAttribute Duels{"GET /v1/me/duels"};
// Takes the duel's id in the path and is not under "/v1/me", unlike the list above.
inline constexpr WebRouteAttribute Duel{"GET /v1/duels/{duel}"};

}  // namespace quennath::web::routes
