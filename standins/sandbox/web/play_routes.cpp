// Matchmaking, seats, live duels, the history and the game servers.

#include <chrono>

#include "rules/cards/card_set.h"
#include "sandbox/web/answers.h"
#include "sandbox/web/detail/service.h"
#include "sandbox/web/documents.h"

namespace quennath::sandbox {
namespace {

constexpr int kHistoryLength = 50;
// Only advice to the client about when to ask again; nothing here enforces it.
constexpr int kLivePollAfterMs = 5000;
constexpr int kPopulationPollAfterMs = 30000;
constexpr Seconds kOnlineWithin{300};

// 429 goes with a lockout, which ends by itself; 404 with a code that opens nothing; 409 with
// requests that clash with the account's present state.
int StatusOf(SearchRefusal refusal) {
  switch (refusal) {
    case SearchRefusal::QueueLocked: return 429;
    case SearchRefusal::CodeRefused: return 404;
    case SearchRefusal::NoMatchOffer: return 409;
    default: return 409;
  }
}

// The outcome must hold a refusal, as it is dereferenced unchecked. RetryAfter is set only for
// QueueLocked, so the other refusals pass none.
void Refuse(Call& call, const SearchOutcome& outcome) {
  call.Refuse(StatusOf(*outcome.Refused), CodeOf(*outcome.Refused), outcome.RetryAfter);
}

/// Checks the card set and the deck a queue entry names, refusing when they will not do. The
/// deck is the account's Active Deck when the entry names none.
bool Playable(Call& call, const Account& account, const json::Document& body) {
  // A body without a fingerprint is refused too, since an empty optional equals no value.
  if (TextOf(body, "cardSetFingerprint") != rules::Fingerprint()) {
    call.Refuse(409, "card_set_not_served");
    return false;
  }
  const auto named = TextOf(body, "deck");
  // A deck that is named but not found does not fall back to the Active Deck; the request is
  // refused.
  const std::optional<std::string> id = named ? named : account.ActiveDeck;
  const auto deck = id ? call.Service.Records.Deck(account.Id, *id) : std::nullopt;
  // No deck named or active, an unknown deck and an illegal one all get the same refusal.
  if (!deck || !deck->Legal) {
    call.Refuse(422, "no_legal_deck");
    return false;
  }
  return true;
}

// The card set and deck are checked before the queue is touched, so a refusal there leaves
// matchmaking as it was. Playable has already answered when it returns false. Only the user name
// goes on to the queue, not the deck.
void EnterRanked(Call& call) {
  const auto account = call.SignedIn();
  if (!account) return;
  const auto body = call.Body();
  if (!body || !Playable(call, *account, *body)) return;
  const SearchOutcome outcome = call.Service.Queue.EnterRanked(account->Username);
  if (!outcome) return Refuse(call, outcome);
  call.NoContent();
}

// Answers alike whether or not the account was queued, so a repeated request does no harm.
void LeaveRanked(Call& call) {
  const auto account = call.SignedIn();
  if (!account) return;
  call.Service.Queue.LeaveRanked(account->Username);
  call.NoContent();
}

// Success means that the acceptance was noted, not that there is a match yet; the client learns of
// that through the state route.
void Accept(Call& call) {
  const auto account = call.SignedIn();
  if (!account) return;
  const SearchOutcome outcome = call.Service.Queue.Accept(account->Username);
  if (!outcome) return Refuse(call, outcome);
  call.NoContent();
}

void OpenCode(Call& call) {
  const auto account = call.SignedIn();
  if (!account) return;
  const auto body = call.Body();
  if (!body || !Playable(call, *account, *body)) return;
  const OpenedCode opened = call.Service.Queue.OpenCode(account->Username);
  // OpenedCode is a type of its own, so its refusal is wrapped in a SearchOutcome for Refuse.
  if (opened.Refused) return Refuse(call, {.Refused = opened.Refused});
  call.Answer(json::Writer()
                  .BeginObject()
                  .Name("code")
                  .String(opened.Code)
                  .Name("expiresAt")
                  .String(answers::Instant(opened.ExpiresAt))
                  .EndObject()
                  .Take());
}

void CancelCode(Call& call) {
  const auto account = call.SignedIn();
  if (!account) return;
  call.Service.Queue.CancelCode(account->Username);
  call.NoContent();
}

// The deck is checked before the code, so a player without a legal deck hears of that even when
// the code is wrong.
void RedeemCode(Call& call) {
  const auto account = call.SignedIn();
  if (!account) return;
  const auto body = call.Body();
  if (!body || !Playable(call, *account, *body)) return;
  const SearchOutcome outcome =
      call.Service.Queue.Redeem(account->Username, TextOf(*body, "code").value_or(""));
  if (!outcome) return Refuse(call, outcome);
  call.NoContent();
}

// More than a plain read: Queue.Read first brings matchmaking up to date, so a client's polling is
// also what moves offers and pairings on.
void State(Call& call) {
  const auto account = call.SignedIn();
  if (!account) return;
  call.Answer(answers::Search(call.Service.Queue.Read(account->Username),
                              call.Service.Options.GameAddress));
}

// Also answers 404 when the account has a seat but the arena gives no ticket for it.
void Seat(Call& call) {
  const auto account = call.SignedIn();
  if (!account) return;
  const auto place = call.Service.Queue.SeatOf(account->Username);
  if (!place) return call.Refuse(404, "no_seat");
  json::Writer writer;
  writer.BeginObject();
  answers::SeatMembers(writer, *place, call.Service.Options.GameAddress);
  writer.Name("expiresAt").String(answers::Instant(place->TicketExpiresAt));
  writer.EndObject();
  call.Answer(writer.Take());
}

void Matches(Call& call) {
  if (!call.SignedIn()) return;
  // Also plans the exhibition anew in case the last could not even begin.
  if (call.Service.Options.Exhibition) call.Service.Queue.StartExhibition();
  json::Writer writer;
  writer.BeginObject().Name("pollAfterMs").Int(kLivePollAfterMs);
  writer.Name("asOf").String(answers::Instant(Clock::UtcNow()));
  writer.Name("matches").BeginArray();
  for (const LiveDuel& duel : call.Service.Games.Live()) {
    writer.BeginObject();
    writer.Name("server").String(call.Service.Options.GameAddress);
    writer.Name("matchId").Int(duel.Match);
    writer.Name("startedAt").String(answers::Instant(duel.StartedAt));
    writer.Name("seats").BeginArray();
    for (int seat = 0; seat < 2; ++seat) {
      const Sitter& sitter = duel.Seats[seat];
      // Bots are not looked up. Where no account is found, the rating falls back to kBotRating,
      // and the rank below is worked out from the same number.
      const auto account =
          sitter.IsBot ? std::nullopt : call.Service.Records.FindAccount(sitter.Account);
      const int rating = account ? account->Rating : ladder::kBotRating;
      writer.BeginObject();
      writer.Name("seat").String(seat == 0 ? "One" : "Two");
      writer.Name("account").String(sitter.Account);
      writer.Name("rating").Int(rating);
      writer.Name("hp").Int(duel.Hp[seat]);
      // The display name comes from the account, else from the bot's own name, else it is the bare
      // user name.
      writer.Name("displayName")
          .String(account        ? std::string_view(account->DisplayName)
                  : sitter.IsBot ? answers::BotDisplayName(sitter.Account)
                                 : std::string_view(sitter.Account));
      writer.Name("rank");
      answers::Rank(writer, ladder::StandingAt(rating).Now);
      writer.Name("avatar");
      // The member is always written, as null when there is no avatar, so each seat has the same
      // shape.
      if (account && account->Avatar)
        writer.String(*account->Avatar);
      else
        writer.Null();
      writer.EndObject();
    }
    writer.EndArray().EndObject();
  }
  writer.EndArray().EndObject();
  call.Answer(writer.Take());
}

// The answer is a bare array, empty for an account with no duels, and holds at most kHistoryLength
// entries.
void MyDuels(Call& call) {
  const auto account = call.SignedIn();
  if (!account) return;
  json::Writer writer;
  writer.BeginArray();
  for (const DuelRecord& duel : call.Service.Records.DuelsOf(account->Username, kHistoryLength)) {
    answers::Duel(writer, duel, account->Username, false, call.Service.Records);
  }
  writer.EndArray();
  call.Answer(writer.Take());
}

void OneDuel(Call& call) {
  const auto account = call.SignedIn();
  if (!account) return;
  // Args[0] is the part of the path that stands at {} in the route.
  const auto duel = call.Service.Records.Duel(call.Args[0]);
  if (!duel) return call.Refuse(404, "no_such_duel");
  json::Writer writer;
  answers::Duel(writer, *duel, account->Username, true, call.Service.Records);
  call.Answer(writer.Take());
}

// A list in form, but it holds just the one address that seats and live matches also give.
void Servers(Call& call) {
  if (!call.SignedIn()) return;
  call.Answer(json::Writer()
                  .BeginObject()
                  .Name("servers")
                  .BeginArray()
                  .BeginObject()
                  .Name("address")
                  .String(call.Service.Options.GameAddress)
                  .EndObject()
                  .EndArray()
                  .EndObject()
                  .Take());
}

void Population(Call& call) {
  if (!call.SignedIn()) return;
  int online = 0;
  {
    // Seen is shared between handler threads, so it is counted under the service's lock. The block
    // ends before InQueue takes the matchmaker's lock, so the two are not held together here.
    const std::lock_guard hold(call.Service.Lock);
    const Seconds since = Clock::Now() - kOnlineWithin;
    // The comparison is strict: an account last seen exactly 300 s ago no longer counts as online.
    for (const auto& [account, seen] : call.Service.Seen) online += seen > since ? 1 : 0;
  }
  call.Answer(json::Writer()
                  .BeginObject()
                  .Name("online")
                  .Int(online)
                  .Name("inQueue")
                  .Int(call.Service.Queue.InQueue())
                  .Name("pollAfterMs")
                  .Int(kPopulationPollAfterMs)
                  .EndObject()
                  .Take());
}

}  // namespace

// The handlers have no linkage outside this unit, so a new one is served only once it is added
// here. The two matchmaking paths that take both POST and DELETE use the first to begin and the
// second to withdraw.
void AddPlayRoutes(WebService& service) {
  service.Add("POST", "/v1/matchmaking/ranked", EnterRanked);
  service.Add("DELETE", "/v1/matchmaking/ranked", LeaveRanked);
  service.Add("POST", "/v1/matchmaking/ranked/accept", Accept);
  service.Add("POST", "/v1/matchmaking/private", OpenCode);
  service.Add("DELETE", "/v1/matchmaking/private", CancelCode);
  service.Add("POST", "/v1/matchmaking/private/redeem", RedeemCode);
  service.Add("GET", "/v1/matchmaking/state", State);
  service.Add("GET", "/v1/me/seat", Seat);
  service.Add("GET", "/v1/matches", Matches);
  service.Add("GET", "/v1/me/duels", MyDuels);
  service.Add("GET", "/v1/duels/{}", OneDuel);
  service.Add("GET", "/v1/servers", Servers);
  service.Add("GET", "/v1/population", Population);
}

// Unlike the play routes, this one asks for no signed-in account.
void AddSiteRoutes(WebService& service) {
  service.Add("GET", "/api/news/latest", [](Call& call) {
    // One post, in English, whatever language is asked for.
    call.Answer(std::string(documents::NewsPost()));
  });
}

}  // namespace quennath::sandbox
