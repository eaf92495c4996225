/*
 * Turns the health of a link, or the failure that ended a seat, into the state the duel screen
 * shows. Seat and Watch report a link in use, Stopped reports its end, and Seat leaves alone the
 * final states that Stopped can set.
 */
#include "hosting/link_shown.h"

#include "hosting/seat_ended.h"
#include "presentation/screen/duel_screen.h"

namespace quennath::hosting {

using presentation::DuelLink;
using wire::PlayerId;

DuelLink LinkShown::Said(LinkHealth health) {
  switch (health) {
    case LinkHealth::Slow: return DuelLink::Slow;
    case LinkHealth::Reconnecting: return DuelLink::Reconnecting;
    case LinkHealth::Lost: return DuelLink::Lost;
    case LinkHealth::Healthy: break;
  }
  return DuelLink::Healthy;
}

bool LinkShown::Final(DuelLink link) {
  return link == DuelLink::EndedWhileAway || link == DuelLink::DidNotReturnInTime;
}

// Rethrowing is how the type behind an exception_ptr is reached. Anything but a SeatEndedException
// with one of the two reasons gives none.
std::optional<DuelLink> LinkShown::Ended(const std::exception_ptr& failure) {
  if (!failure) return std::nullopt;
  try {
    std::rethrow_exception(failure);
  } catch (const SeatEndedException& ended) {
    switch (ended.Reason()) {
      case SeatEnd::DuelEndedWhileAway: return DuelLink::EndedWhileAway;
      case SeatEnd::DidNotReturnInTime: return DuelLink::DidNotReturnInTime;
    }
  } catch (...) {
  }
  return std::nullopt;
}

bool LinkShown::Stopped(presentation::DuelScreen* screen, const std::exception_ptr& failure,
                        double now) {
  if (!screen) return false;
  // Both countdowns go before the failure is looked at, so a stop without a failure clears them
  // too.
  screen->Away(PlayerId::One, std::nullopt, now);
  screen->Away(PlayerId::Two, std::nullopt, now);
  const auto ended = Ended(failure);
  screen->Linked(ended.value_or(DuelLink::Healthy));
  return ended.has_value();
}

void LinkShown::Seat(presentation::DuelScreen* screen, LinkHealth health,
                     std::optional<std::int64_t> opponentAway, std::optional<PlayerId> seat,
                     double now) {
  // Without the second test, the next frame's health would overwrite how the seat ended.
  if (!screen || Final(screen->Link())) return;
  screen->Linked(Said(health));
  if (!seat) return;
  // The countdown belongs to the other chair: a player in seat One sees it on Two.
  screen->Away(*seat == PlayerId::One ? PlayerId::Two : PlayerId::One, opponentAway, now);
}

void LinkShown::Watch(presentation::DuelScreen* screen, LinkHealth health,
                      std::optional<std::int64_t> oneAway, std::optional<std::int64_t> twoAway,
                      double now) {
  if (!screen) return;
  screen->Linked(Said(health));
  screen->Away(PlayerId::One, oneAway, now);
  screen->Away(PlayerId::Two, twoAway, now);
}

}  // namespace quennath::hosting
