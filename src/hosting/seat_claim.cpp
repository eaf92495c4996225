/*
 * Takes a seat on a game server over a link that is already open, and takes the same seat back
 * after a drop. Take seats the player, by ticket or by account, and opens a duel session over the
 * seated channel. Retake runs Take once and sorts what went wrong: an empty result for a failure
 * worth another attempt, an exception for one that is not. Until a session exists the link belongs
 * to the caller of Take, so Retake closes it when Take throws.
 */
#include "hosting/seat_claim.h"

#include <string_view>

#include <fmt/format.h>

#include "core/errors.h"
#include "hosting/seat_ended.h"
#include "session/remote_duel_session.h"
#include "session/server/server_errors.h"

namespace quennath::hosting {
namespace {

std::string_view NameOf(wire::PlayerId seat) { return seat == wire::PlayerId::One ? "One" : "Two"; }

/// Refusals that end one attempt and leave the next to the kept link: the server has not let go of
/// the old link yet, or cannot check the ticket just now.
bool NotYet(wire::ServerRule rule) {
  return rule == wire::ServerRule::AccountAlreadySeated ||
         rule == wire::ServerRule::TicketRefused ||
         rule == wire::ServerRule::TicketAuthorityUnreachable;
}

}  // namespace

std::string SeatClaim::Said(std::optional<std::int64_t> match) {
  return match ? std::to_string(*match) : std::string("this seat opened");
}

SeatClaim::Taken SeatClaim::Take(const std::shared_ptr<session::ServerLink>& link,
                                 const std::optional<std::string>& ticket,
                                 std::optional<std::int64_t> match) const {
  Taken taken;
  // With a ticket, `match` is not sent. The channel tells afterwards which match and seat came of
  // it, and that is what Retake checks.
  if (ticket) {
    taken.Channel =
        session::SeatedDuelChannel::Redeem(link, *ticket, Decklist, Fingerprint, Sleeve);
  } else {
    taken.Channel = session::SeatedDuelChannel::Take(link,
                                                     {.Account = Account.value_or(""),
                                                      .Decklist = Decklist,
                                                      .CardSetFingerprint = Fingerprint,
                                                      .Sleeve = Sleeve,
                                                      .Playmat = Playmat,
                                                      .Arena = Arena},
                                                     match);
  }
  taken.Session = session::RemoteDuelSession::Open(taken.Channel, taken.Channel->SeatDocument());
  return taken;
}

std::optional<SeatClaim::Taken> SeatClaim::Retake(const std::shared_ptr<session::ServerLink>& link,
                                                  const std::optional<std::string>& ticket,
                                                  std::optional<std::int64_t> match,
                                                  std::optional<wire::PlayerId> seat) const {
  Taken taken;
  try {
    taken = Take(link, ticket, match);
  } catch (const session::ServerUnreachableException&) {
    // No session was handed back that could close the link, so it is closed here or it would stay
    // open.
    link->Dispose();
    return std::nullopt;
  } catch (const session::ServerRefusedException& refused) {
    link->Dispose();
    if (NotYet(refused.Rule())) return std::nullopt;
    if (refused.Rule() == wire::ServerRule::SeatAbandoned)
      throw SeatEndedException(SeatEnd::DidNotReturnInTime, std::current_exception());
    throw;
  } catch (...) {
    link->Dispose();
    throw;
  }
  // An empty `match` or `seat` equals nothing, so it fails here too. If seat One of match 7 comes
  // back as seat Two of match 7, the session is disposed, and its link with it, before the throw.
  if (taken.Channel->Match() != match || taken.Channel->Seat() != seat) {
    taken.Session->Dispose();
    throw InvalidOperationError(fmt::format(
        "this seat was taken back as {} in match {}, and it was {} in match {}: that is a "
        "different seat",
        NameOf(taken.Channel->Seat()), taken.Channel->Match(),
        seat ? NameOf(*seat) : std::string_view(), Said(match)));
  }
  return taken;
}

}  // namespace quennath::hosting
