/*
 * Writes the web API's answers as JSON: accounts, decks, searches for an opponent and finished
 * duels. Some functions return a whole document as text; the others write into a writer that the
 * caller holds, so that one value can stand alone, in a list or inside a larger object. Bots pass
 * through the same player writer as people, from an account made up on the spot. Nothing is kept
 * between calls, and members appear in the order in which they are written.
 */
#include "sandbox/web/answers.h"

#include <chrono>

#include <fmt/core.h>

#include "core/json.h"
#include "sandbox/web/matchmaker.h"

namespace quennath::sandbox::answers {
namespace {

// Adds a member to an object that is already open. Where the standing has no next rank or no upper
// bound, the member is written as null, not left out.
void Progress(json::Writer& writer, const ladder::Standing& standing) {
  writer.Name("progress").BeginObject();
  writer.Name("next");
  if (standing.Next)
    Rank(writer, *standing.Next);
  else
    writer.Null();
  writer.Name("from").Int(standing.From);
  writer.Name("to");
  if (standing.To)
    writer.Int(*standing.To);
  else
    writer.Null();
  writer.EndObject();
}

void OptionalString(json::Writer& writer, std::string_view name,
                    const std::optional<std::string>& value) {
  writer.Name(name);
  if (value)
    writer.String(*value);
  else
    writer.Null();
}

// Any number but 0 gives "Two", so callers must pass 0 or 1.
std::string_view SeatName(int seat) { return seat == 0 ? "One" : "Two"; }

}  // namespace

// Cuts the time to milliseconds, then splits it into a day and the rest. Flooring, not rounding,
// keeps the rest from being negative even before 1970. A time of 07:08:09.0456 on 5 March 2024
// gives "2024-03-05T07:08:09.045Z".
std::string Instant(UtcTime time) {
  using namespace std::chrono;
  const auto millis = floor<milliseconds>(time);
  const auto day = floor<days>(millis);
  const year_month_day date(day);
  const hh_mm_ss clock(millis - day);
  return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}Z", static_cast<int>(date.year()),
                     static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                     clock.hours().count(), clock.minutes().count(), clock.seconds().count(),
                     clock.subseconds().count());
}

std::string Refusal(std::string_view code) {
  return json::Writer().BeginObject().Name("error").String(code).EndObject().Take();
}

std::string Session(std::string_view token, UtcTime expiresAt) {
  return json::Writer()
      .BeginObject()
      .Name("token")
      .String(token)
      .Name("expiresAt")
      .String(Instant(expiresAt))
      .EndObject()
      .Take();
}

// Writes a value without a name, so inside an object the caller must write the member's name
// first.
void Rank(json::Writer& writer, const ladder::Rank& rank) {
  writer.BeginObject().Name("tier").String(rank.Tier).Name("division").Int(rank.Division);
  writer.EndObject();
}

void Player(json::Writer& writer, const Account& account) {
  // Rank and progress are worked out from the rating at each answer, so they cannot disagree with
  // it.
  const ladder::Standing standing = ladder::StandingAt(account.Rating);
  writer.BeginObject();
  writer.Name("username").String(account.Username);
  writer.Name("displayName").String(account.DisplayName);
  writer.Name("rating").Int(account.Rating);
  writer.Name("rank");
  Rank(writer, standing.Now);
  Progress(writer, standing);
  writer.Name("ratedDuels").Int(account.RatedDuels);
  writer.Name("wins").Int(account.Wins);
  writer.Name("losses").Int(account.Losses);
  writer.Name("draws").Int(account.Draws);
  OptionalString(writer, "avatar", account.Avatar);
  writer.EndObject();
}

bool IsBot(std::string_view username) {
  return username == Matchmaker::kBot || username == Matchmaker::kSecondBot;
}

// Any name but the first bot's gives the second's, so ask IsBot first when the name may be a
// person's.
std::string_view BotDisplayName(std::string_view bot) {
  // As the table and the log name it: a bot's seat is its account.
  return bot == Matchmaker::kBot ? Matchmaker::kBot : Matchmaker::kSecondBot;
}

void BotPlayer(json::Writer& writer, std::string_view bot) {
  Player(writer, Account{.Username = std::string(bot),
                         .DisplayName = std::string(BotDisplayName(bot)),
                         .Verified = true,
                         .Rating = ladder::kBotRating});
}

// Copies the stored deck's members as they are, then adds the legality, which is held beside the
// stored text.
void Deck(json::Writer& writer, const StoredDeck& deck) {
  const json::Document stored = json::Document::Parse(deck.Json);
  writer.BeginObject();
  for (const json::Value& member : stored.Root().Children()) {
    writer.Name(member.Name()).Copy(member);
  }
  writer.Name("legal").Bool(deck.Legal);
  writer.EndObject();
}

// Needs an open object, and leaves it open for the caller to add more.
void SeatMembers(json::Writer& writer, const SeatPlace& place, std::string_view server) {
  writer.Name("server").String(server);
  writer.Name("matchId").Int(place.Match);
  writer.Name("seat").String(place.Seat == wire::PlayerId::One ? "One" : "Two");
  writer.Name("ticket").String(place.Ticket);
}

// Members that do not apply to the current state are left out, not written as null; state,
// pollAfterMs and opponentDeclined are there in every answer.
std::string Search(const SearchAnswer& answer, std::string_view server) {
  json::Writer writer;
  writer.BeginObject();
  writer.Name("state").String(NameOf(answer.State));
  writer.Name("pollAfterMs").Int(answer.PollAfter.count());
  if (answer.Code) writer.Name("code").String(*answer.Code);
  if (answer.Opponent) writer.Name("opponent").String(*answer.Opponent);
  if (answer.Place) {
    SeatMembers(writer, *answer.Place, server);
    writer.Name("expiresAt").String(Instant(answer.Place->TicketExpiresAt));
  }
  if (answer.PlayersInQueue) writer.Name("playersInQueue").Int(*answer.PlayersInQueue);
  if (answer.EstimatedWait) writer.Name("estimatedWaitMs").Int(answer.EstimatedWait->count());
  if (answer.AcceptWithin) writer.Name("acceptWithinMs").Int(answer.AcceptWithin->count());
  if (answer.Accepted) writer.Name("accepted").Bool(*answer.Accepted);
  if (answer.LockedFor) writer.Name("lockedForMs").Int(answer.LockedFor->count());
  writer.Name("opponentDeclined").Bool(answer.OpponentDeclined);
  writer.EndObject();
  return writer.Take();
}

// Mixes two times: ratings, ending and outcome are those recorded with the duel, while a person's
// display name and avatar are looked up now.
void Duel(json::Writer& writer, const DuelRecord& duel, std::string_view viewer, bool withReplay,
          const Store& store) {
  writer.BeginObject();
  writer.Name("duel").String(duel.Id);
  writer.Name("serverId").String("sandbox");
  writer.Name("matchId").Int(duel.Match);
  writer.Name("seats").BeginArray();
  bool yours = false;
  for (int seat = 0; seat < 2; ++seat) {
    const DuelSeatRecord& sitter = duel.Seats[seat];
    const auto account = sitter.Bot ? std::nullopt : store.FindAccount(sitter.Account);
    // Becomes true if either seat's account is the viewer's, and stays so for the rest of the
    // loop.
    yours = yours || (account && account->Username == viewer);
    // When one side abandoned, the one that left is the one that did not win: "AbandonedByOne"
    // with "WonByTwo" marks seat 0 as gone and seat 1 as connected.
    const bool left =
        duel.Ending == "AbandonedByBoth" ||
        (duel.Ending == "AbandonedByOne" && duel.Outcome == (seat == 0 ? "WonByTwo" : "WonByOne"));
    writer.BeginObject();
    writer.Name("seat").String(SeatName(seat));
    writer.Name("account").String(sitter.Account);
    writer.Name("connected").Bool(!left);
    // A person whose account is not found is shown by the name in the record.
    writer.Name("displayName")
        .String(account      ? std::string_view(account->DisplayName)
                : sitter.Bot ? BotDisplayName(sitter.Account)
                             : std::string_view(sitter.Account));
    writer.Name("avatar");
    if (account && account->Avatar)
      writer.String(*account->Avatar);
    else
      writer.Null();
    writer.Name("ratingBefore");
    if (sitter.RatingBefore)
      writer.Int(*sitter.RatingBefore);
    else
      writer.Null();
    writer.Name("ratingAfter");
    if (sitter.RatingAfter)
      writer.Int(*sitter.RatingAfter);
    else
      writer.Null();
    // The rank shown follows the rating after this duel if one was recorded, else the account's
    // present rating. The bot rating serves a seat with neither, be it a bot or a person whose
    // account is not found.
    const int rating = sitter.RatingAfter ? *sitter.RatingAfter
                       : account          ? account->Rating
                                          : ladder::kBotRating;
    writer.Name("rank");
    Rank(writer, ladder::StandingAt(rating).Now);
    writer.EndObject();
  }
  writer.EndArray();
  writer.Name("ending").String(duel.Ending);
  writer.Name("outcome").String(duel.Outcome);
  writer.Name("rated").Bool(duel.Rated);
  writer.Name("startedAt").String(Instant(duel.StartedAt));
  writer.Name("endedAt").String(Instant(duel.EndedAt));
  writer.Name("yours").Bool(yours);
  const bool kept = duel.Record == "Kept";
  writer.Name("record").String(duel.Record);
  writer.Name("replayable").Bool(kept);
  // The replay goes in only when asked for and kept; "replayable" above lets a caller who did not
  // ask know that there is one.
  if (withReplay && kept) {
    writer.Name("replay");
    // A record that is itself JSON goes in as it is; any other text travels as a string.
    if (json::Document::TryParse(duel.Replay))
      writer.Raw(duel.Replay);
    else
      writer.String(duel.Replay);
  }
  writer.EndObject();
}

}  // namespace quennath::sandbox::answers
