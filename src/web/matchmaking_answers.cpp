/*
 * Reads the answers about matchmaking, private codes and held seats into their records.
 * ReadMatchmakingAnswer covers every state with a single reader by leaving the state's own fields
 * optional, while ReadSeat and ReadPrivateCode require what their records can't do without.
 */
#include "web/matchmaking_answers.h"

#include "web/web_json.h"

namespace quennath::web {

PrivateCode ReadPrivateCode(const json::Value& element) {
  return {.Code = WebJson::Text(element, "code"),
          .ExpiresAt = WebJson::Instant(element, "expiresAt")};
}

// State decides nothing here: the same keys are looked for whatever it says, and the caller picks
// by state. Accepted keeps a missing flag apart from false, whereas a missing "opponentDeclined"
// becomes false.
MatchmakingAnswer ReadMatchmakingAnswer(const json::Value& element) {
  return {
      .State = WebJson::Named<MatchmakingState>(element, "state"),
      .PollAfter = WebJson::Milliseconds(element, "pollAfterMs"),
      .Code = WebJson::OptionalText(element, "code"),
      .Opponent = WebJson::OptionalText(element, "opponent"),
      .Server = WebJson::OptionalText(element, "server"),
      .MatchId = WebJson::OptionalLong(element, "matchId"),
      .Seat = WebJson::OptionalNamed<DuelSeat>(element, "seat"),
      .Ticket = WebJson::OptionalText(element, "ticket"),
      .TicketExpiresAt = WebJson::OptionalInstant(element, "expiresAt"),
      .PlayersInQueue = WebJson::OptionalNumber(element, "playersInQueue"),
      .EstimatedWait = WebJson::OptionalMilliseconds(element, "estimatedWaitMs"),
      .AcceptWithin = WebJson::OptionalMilliseconds(element, "acceptWithinMs"),
      .Accepted = WebJson::OptionalFlag(element, "accepted"),
      .LockedFor = WebJson::OptionalMilliseconds(element, "lockedForMs"),
      .OpponentDeclined = WebJson::OptionalFlag(element, "opponentDeclined").value_or(false),
  };
}

// Ticket and expiry are required here, though the same two keys are optional in
// ReadMatchmakingAnswer.
SeatAnswer ReadSeat(const json::Value& element) {
  return {.Server = WebJson::Text(element, "server"),
          .MatchId = WebJson::OptionalLong(element, "matchId"),
          .Seat = WebJson::OptionalNamed<DuelSeat>(element, "seat"),
          .Ticket = WebJson::Text(element, "ticket"),
          .ExpiresAt = WebJson::Instant(element, "expiresAt")};
}

}  // namespace quennath::web
