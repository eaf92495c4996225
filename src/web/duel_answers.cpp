/*
 * Turns the parsed JSON of live-match and duel answers into view records, with one reader for each
 * record. Control runs from the outside in: ReadLiveMatches hands its array's elements to
 * ReadLiveMatch, which hands its seats to ReadLiveSeat, and ReadDuels goes through ReadDuel to
 * ReadDuelSeat in the same way. The readers share no state, so they may be called in whatever
 * order suits.
 */
#include "web/duel_answers.h"

#include "web/web_json.h"

namespace quennath::web {
namespace {

// The rank is optional as a whole, but not in its parts: once "rank" is there, ReadRank asks for
// both its tier and its division.
std::optional<Rank> OptionalRank(const json::Value& element) {
  const json::Value* rank = WebJson::Optional(element, "rank");
  if (!rank) return std::nullopt;
  return ReadRank(*rank);
}

LiveSeatView ReadLiveSeat(const json::Value& element) {
  return {.Seat = WebJson::Named<DuelSeat>(element, "seat"),
          .Account = WebJson::Text(element, "account"),
          .Rating = WebJson::OptionalNumber(element, "rating"),
          .Hp = WebJson::Number(element, "hp"),
          .DisplayName = WebJson::OptionalText(element, "displayName"),
          .Rank = OptionalRank(element),
          .Avatar = WebJson::OptionalText(element, "avatar")};
}

LiveMatchView ReadLiveMatch(const json::Value& element) {
  return {.Server = WebJson::Text(element, "server"),
          .MatchId = WebJson::Long(element, "matchId"),
          .StartedAt = WebJson::Instant(element, "startedAt"),
          .Seats = WebJson::List(WebJson::Field(element, "seats"), &ReadLiveSeat)};
}

// The two ratings are read independently, so one may be present without the other, and neither is
// checked against the duel's "rated" flag.
DuelSeatView ReadDuelSeat(const json::Value& element) {
  return {.Seat = WebJson::Named<DuelSeat>(element, "seat"),
          .Account = WebJson::Text(element, "account"),
          .Connected = WebJson::Flag(element, "connected"),
          .DisplayName = WebJson::OptionalText(element, "displayName"),
          .Avatar = WebJson::OptionalText(element, "avatar"),
          .RatingBefore = WebJson::OptionalNumber(element, "ratingBefore"),
          .RatingAfter = WebJson::OptionalNumber(element, "ratingAfter"),
          .Rank = OptionalRank(element)};
}

}  // namespace

LiveMatchesView ReadLiveMatches(const json::Value& element) {
  return {.PollAfter = WebJson::Milliseconds(element, "pollAfterMs"),
          .AsOf = WebJson::Instant(element, "asOf"),
          .Matches = WebJson::List(WebJson::Field(element, "matches"), &ReadLiveMatch)};
}

// The fields are not checked against one another. Replayable is the answer's own flag, not worked
// out from Record or from the presence of Replay, so a caller that needs the replay's text must
// still test the optional.
DuelView ReadDuel(const json::Value& element) {
  return {.Duel = WebJson::Text(element, "duel"),
          .ServerId = WebJson::Text(element, "serverId"),
          .MatchId = WebJson::OptionalLong(element, "matchId"),
          .Seats = WebJson::List(WebJson::Field(element, "seats"), &ReadDuelSeat),
          .Ending = WebJson::Named<DuelEnding>(element, "ending"),
          .Outcome = WebJson::Named<DuelOutcome>(element, "outcome"),
          .Rated = WebJson::Flag(element, "rated"),
          .StartedAt = WebJson::OptionalInstant(element, "startedAt"),
          .EndedAt = WebJson::Instant(element, "endedAt"),
          .Yours = WebJson::Flag(element, "yours"),
          .Record = WebJson::Named<ReplayRecord>(element, "record"),
          .Replayable = WebJson::Flag(element, "replayable"),
          .Replay = WebJson::OpaqueText(element, "replay")};
}

// The array is the element itself, so there is no Field step as in ReadLiveMatches, whose list
// sits beside a poll wait and a time.
wire::List<DuelView> ReadDuels(const json::Value& element) {
  return WebJson::List(element, &ReadDuel);
}

}  // namespace quennath::web
