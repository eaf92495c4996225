/*
 * Turns the state of a match and its two chairs into the documents a game server exchanges: seat
 * decisions, seating and toss reports, a duel's opening, a bot's submission and the reason a duel
 * ended. The functions keep no state and read no clock, so the caller passes in the current time,
 * the allowances and the seed. Match state is only read here; a granted place, for instance, is
 * returned for the caller to act on. Requests and answers cross the boundary to the duel as JSON
 * text, which is built and read through the wire types.
 */
#include "sandbox/game/match.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <utility>
#include <vector>

#include "core/json.h"
#include "core/json_writer.h"
#include "rules/cards/card_set.h"
#include "rules/cards/decks.h"
#include "wire/boundary_messages.h"
#include "wire/protocol_json.h"
#include "wire/record/operations.h"
#include "wire/session_messages.h"

namespace quennath::sandbox::game {
namespace {

using wire::PlayerId;
using wire::ServerResponse;
using wire::ServerRule;

constexpr std::string_view kBotName = "SparringBot";

// Empty for a chair that is not away. Otherwise the rest of the allowance, held at zero once it is
// overrun: with 60 s allowed and 12.5 s gone it gives 47500, and after 70 s it gives 0.
std::optional<std::int64_t> MillisLeft(const Chair& chair, Seconds now, Seconds allowance) {
  if (!chair.AwaySince) return std::nullopt;
  const Seconds left = std::max(allowance - (now - *chair.AwaySince), Seconds::zero());
  return std::chrono::duration_cast<std::chrono::milliseconds>(left).count();
}

std::optional<std::string> NameOf(const Chair& chair) {
  if (!chair.Taken()) return std::nullopt;
  // A bot seated under an account keeps that name; only a nameless one gets the stock name.
  if (chair.Who.IsBot && chair.Who.Account.empty()) return std::string(kBotName);
  return chair.Who.Account;
}

std::optional<wire::SeatRank> RankOf(const Chair& chair) {
  if (!chair.Taken() || !chair.Who.Rank) return std::nullopt;
  return wire::SeatRank{.Tier = chair.Who.Rank->Tier, .Division = chair.Who.Rank->Division};
}

std::optional<std::string> AvatarOf(const Chair& chair) {
  return chair.Taken() ? chair.Who.Avatar : std::nullopt;
}

// Casting truncates towards zero, so a fraction of a millisecond is dropped.
std::int64_t Millis(Seconds span) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(span).count();
}

// The result is already JSON, which is why OpeningOf inserts it raw rather than as a string.
std::string DecklistText(const Chair& chair, std::uint64_t seed, PlayerId seat) {
  if (chair.Deck) return wire::Write(*chair.Deck);
  const auto& decks = rules::BotDecks();
  // Dividing by 7 makes seven neighbouring seeds share a pick, and the seat index moves the two
  // seats apart. With seed 70 and four decks, index 0 takes deck 10 % 4 = 2 and index 1 takes deck
  // 3.
  const auto& deck = decks[(seed / 7 + wire::SeatIndex(seat)) % decks.size()];
  return wire::Write(wire::DecklistDocument{.MainDeck = deck.Main, .NexusDeck = deck.Nexus});
}

/// The last word on why the duel ended, among the events that everyone heard.
std::optional<std::string> EndingOfEvent(const wire::EventView& event) {
  const auto* disclosed = event.As<wire::EventView::Disclosed>();
  if (!disclosed) return std::nullopt;
  using wire::DisclosedEvent;
  const DisclosedEvent& what = disclosed->Event;
  if (what.Is<DisclosedEvent::Conceded>()) return "Concession";
  if (what.Is<DisclosedEvent::TimedOut>()) return "TimedOut";
  if (what.Is<DisclosedEvent::Abandoned>()) return "Abandoned";
  if (what.Is<DisclosedEvent::DuelResultDeclared>()) return "Declared";
  return std::nullopt;
}

}  // namespace

ServerResponse Refusal(ServerRule rule, std::string detail) {
  return ServerResponse::Refused{.Rule = rule, .Detail = std::move(detail)};
}

// An empty result means the deck is accepted. The first failing check decides the refusal.
std::optional<ServerResponse> DeckRefusal(const wire::DecklistDocument& deck,
                                          const std::optional<std::string>& fingerprint) {
  // Checked first, because the later legality check is made against this server's own cards. A
  // seat that brings no fingerprint skips the comparison.
  if (fingerprint && *fingerprint != rules::Fingerprint()) {
    return Refusal(ServerRule::CardSetMismatch,
                   fmt::format("this server plays the card set '{}' with the fingerprint {}, and "
                               "the seat came with the fingerprint {}",
                               rules::kCardSetName, rules::Fingerprint(), *fingerprint));
  }
  // Finishes are matched to cards by position, so a list that is present must be as long as its
  // deck; an absent list passes.
  const auto parallel = [](const std::optional<wire::List<wire::Finish>>& finishes,
                           const wire::List<std::string>& cards) {
    return !finishes || finishes->size() == cards.size();
  };
  if (!parallel(deck.MainFinishes, deck.MainDeck) || !parallel(deck.NexusFinishes, deck.NexusDeck))
    return Refusal(ServerRule::DecklistRefused, "a list of finishes names one for each card");
  const std::vector<std::string> main = deck.MainDeck.ToVector();
  const std::vector<std::string> nexus = deck.NexusDeck.ToVector();
  if (const auto problem = rules::DeckProblem(main, nexus))
    return Refusal(ServerRule::NoLegalDeck, *problem);
  return std::nullopt;
}

// Looks for the account's own seat before any free one, so that a returning player gets the old
// chair back and one account cannot take both seats. Bot chairs are passed over even if their
// account name matches.
Place PlaceFor(const Match& match, const std::string& account) {
  for (const PlayerId seat : {PlayerId::One, PlayerId::Two}) {
    const Chair& chair = match[seat];
    if (!chair.Taken() || chair.Who.IsBot || chair.Who.Account != account) continue;
    // Tested before presence, so an abandoned seat is refused as gone whether or not a connection
    // is still counted on it.
    if (chair.Abandoned) {
      return {.Refused = Refusal(ServerRule::SeatAbandoned,
                                 "that seat's player did not come back in time, and it is gone")};
    }
    if (chair.Present != 0) {
      return {.Refused = Refusal(ServerRule::AccountAlreadySeated,
                                 "that account's seat is still held by its earlier connection")};
    }
    return {.Seat = seat};
  }
  for (const PlayerId seat : {PlayerId::One, PlayerId::Two}) {
    if (!match[seat].Taken()) return {.Seat = seat};
  }
  // Both chairs are taken by now, neither by this account. One that is away but not abandoned may
  // yet be reclaimed, which earns a different refusal from a match that is simply full.
  const bool held = std::ranges::any_of(match.Chairs, [](const Chair& chair) {
    return chair.AwaySince.has_value() && !chair.Abandoned;
  });
  if (held) {
    return {.Refused = Refusal(ServerRule::SeatHeldForAnother,
                               "the free seat is kept for the player who left it")};
  }
  return {.Refused = Refusal(ServerRule::MatchFull,
                             fmt::format("both seats of match {} are taken", match.Number))};
}

// Name, rank and avatar pass through helpers that leave them empty for an untaken chair; sleeve,
// playmat and arena are copied as the chair holds them.
ServerResponse::Seating SeatingOf(const Match& match, Seconds now, Seconds allowance) {
  const Chair& one = match[PlayerId::One];
  const Chair& two = match[PlayerId::Two];
  return {.Match = match.Number,
          .One = NameOf(one),
          .Two = NameOf(two),
          .OneSleeve = one.Sleeve,
          .TwoSleeve = two.Sleeve,
          .OnePlaymat = one.Playmat,
          .TwoPlaymat = two.Playmat,
          .OneArena = one.Arena,
          .TwoArena = two.Arena,
          .OneRank = RankOf(one),
          .TwoRank = RankOf(two),
          .OneAvatar = AvatarOf(one),
          .TwoAvatar = AvatarOf(two),
          .OneReconnectMillis = MillisLeft(one, now, allowance),
          .TwoReconnectMillis = MillisLeft(two, now, allowance)};
}

// The match must have a toss, since it is dereferenced unchecked. Just one of the two times is
// filled in: time since the call once it is made, or time left to make it. With a 10 s window
// opened 4 s ago, MillisToCall is 6000.
ServerResponse::Tossed TossedOf(const Match& match, Seconds now, Seconds window) {
  const CoinToss& toss = *match.Toss;
  ServerResponse::Tossed tossed{
      .Match = match.Number, .Caller = toss.Caller, .Chooser = toss.Chooser, .Call = toss.Call};
  if (toss.Call) {
    tossed.MillisSinceCall = Millis(now - toss.CalledAt);
  } else {
    tossed.MillisToCall = Millis(std::max(window - (now - toss.OpenedAt), Seconds::zero()));
  }
  return tossed;
}

// The shift drops the lowest bit so that any 64-bit seed fits a non-negative signed integer; seeds
// 6 and 7 are both written as 3. Decks are still picked from the full seed.
std::string OpeningOf(const Match& match, std::uint64_t seed) {
  json::Writer writer;
  writer.BeginObject()
      .Name("cardSet")
      .String(rules::kCardSetName)
      .Name("seed")
      .Int(static_cast<std::int64_t>(seed >> 1))
      .Name("playerOne")
      .Raw(DecklistText(match[PlayerId::One], seed, PlayerId::One))
      .Name("playerTwo")
      .Raw(DecklistText(match[PlayerId::Two], seed, PlayerId::Two))
      .EndObject();
  return writer.Take();
}

// Asks the duel for its spectator events from revision 0 and reads them backwards, so the latest
// telling event wins. If none tells, or the answer is not a recounting, the ending is "Hp".
std::string EndingOf(rules::Duel& duel) {
  const std::string asked = wire::Write(
      wire::SessionRequest{.Version = wire::ProtocolJson::Version,
                           .Call = wire::SessionCall::SpectatorEventsSince{.Revision = 0}});
  const auto answer = wire::ProtocolJson::Decode<wire::SessionResponse>(duel.Respond(asked));
  if (const auto* recounted = answer.As<wire::SessionResponse::Recounted>()) {
    const std::vector<wire::EventView> events = recounted->Events.ToVector();
    for (auto event = events.rbegin(); event != events.rend(); ++event) {
      if (auto ending = EndingOfEvent(*event)) return *ending;
    }
  }
  return "Hp";
}

// The protocol version is written twice, on the session request and on the submission inside it.
// The revision is the caller's, and should be the one the choice was made at.
std::string SubmissionOf(PlayerId seat, int revision, const rules::BotChoice& choice) {
  std::vector<wire::List<int>> answers(choice.Answers.begin(), choice.Answers.end());
  return wire::Write(wire::SessionRequest{
      .Version = wire::ProtocolJson::Version,
      .Call = wire::SessionCall::Submit{.Request = {.Version = wire::ProtocolJson::Version,
                                                    .Revision = revision,
                                                    .Player = seat,
                                                    .Action = choice.Ordinal,
                                                    .Answers = std::move(answers)}}});
}

// Empty when the text does not decode as a session request. For a call tied to a seat, the result
// names that seat so the caller can compare it with the sender's.
std::optional<Asked> AskedBy(const std::string& request) {
  wire::SessionRequest read;
  try {
    read = wire::ProtocolJson::Decode<wire::SessionRequest>(request);
  } catch (const Error&) {
    return std::nullopt;
  }
  using wire::SessionCall;
  const SessionCall& call = read.Call;
  switch (call.Kind()) {
    case SessionCall::Tag::View:
      return Asked{.Seat = call.Get<SessionCall::View>().Player, .ForSeatsOnly = true};
    case SessionCall::Tag::Revealed:
      return Asked{.Seat = call.Get<SessionCall::Revealed>().Player, .ForSeatsOnly = true};
    case SessionCall::Tag::Actions:
      return Asked{.Seat = call.Get<SessionCall::Actions>().Player, .ForSeatsOnly = true};
    case SessionCall::Tag::EventsSince:
      return Asked{.Seat = call.Get<SessionCall::EventsSince>().Player, .ForSeatsOnly = true};
    case SessionCall::Tag::Submit:
      return Asked{.Seat = call.Get<SessionCall::Submit>().Request.Player,
                   .ForSeatsOnly = true,
                   .Submits = true};
    // Calls not listed above come back with the default values, so a new call that belongs to a
    // seat needs its own case here.
    default: return Asked{};
  }
}

// Empty when the answer is not JSON, is not an object, has no revision or holds one that does not
// read as a 32-bit integer.
std::optional<int> RevisionOf(const std::string& answer) {
  const auto document = json::Document::TryParse(answer);
  if (!document || !document->Root().IsObject()) return std::nullopt;
  const json::Value* revision = document->Root().Find("revision");
  return revision ? revision->Int32() : std::nullopt;
}

}  // namespace quennath::sandbox::game
