/*
 * Scores each disclosed event of a step and keeps the highest score. `Of` first gathers the
 * countered cards, then goes over the events again, with `Moved` judging zone changes and
 * sacrifices scored in place.
 */
#include "presentation/board/replay_moves.h"

#include <algorithm>
#include <unordered_set>

namespace quennath::presentation {
namespace {

using wire::ZoneRef;

// Null for an event that is not disclosed; both passes skip those.
const wire::DisclosedEvent* DisclosedIn(const wire::EventView& event) {
  const auto* disclosed = event.As<wire::EventView::Disclosed>();
  return disclosed ? &disclosed->Event : nullptr;
}

}  // namespace

ReplayMove ReplayMoves::Of(std::span<const wire::EventView> events) {
  // A card countered in the same step was never played nor killed, whatever moved it after.
  std::unordered_set<wire::CardInstanceId> countered;
  // A separate pass, because a card's counter may stand after its move in the list.
  for (const wire::EventView& event : events) {
    const wire::DisclosedEvent* disclosed = DisclosedIn(event);
    if (!disclosed) continue;
    if (const auto* counter = disclosed->As<wire::DisclosedEvent::ActionCountered>())
      countered.insert(counter->Card);
  }
  ReplayMove best = ReplayMove::None;
  for (const wire::EventView& event : events) {
    const wire::DisclosedEvent* disclosed = DisclosedIn(event);
    if (!disclosed) continue;
    ReplayMove scored = ReplayMove::None;
    if (const auto* move = disclosed->As<wire::DisclosedEvent::CardMoved>())
      scored = Moved(*move, countered.contains(move->Card));
    else if (const auto* sacrifice = disclosed->As<wire::DisclosedEvent::CreatureSacrificed>())
      scored = countered.contains(sacrifice->Card) ? ReplayMove::None : ReplayMove::CreatureKill;
    // Relies on the enumeration rising in weight: a creature played (1) and one killed (3) leave
    // `CreatureKill`.
    best = std::max(best, scored);
  }
  return best;
}

ReplayMove ReplayMoves::Moved(const wire::DisclosedEvent::CardMoved& move, bool countered) {
  const ZoneRef& from = move.From;
  const ZoneRef& to = move.To;
  if (!to) return ReplayMove::None;
  // Only a discard from the army or the legend zone is a kill; a card discarded from the hand
  // falls through to `None`.
  if (to.Is<ZoneRef::Discard>() && !countered) {
    if (from.Is<ZoneRef::Legend>()) return ReplayMove::LegendKill;
    if (from.Is<ZoneRef::Army>()) return ReplayMove::CreatureKill;
  }
  if (to.Is<ZoneRef::Legend>() && from.Is<ZoneRef::NexusDeck>()) return ReplayMove::LegendPlay;
  if (to.Is<ZoneRef::Army>() && (from.Is<ZoneRef::Hand>() || from.Is<ZoneRef::Reserve>()))
    return ReplayMove::CreaturePlay;
  return ReplayMove::None;
}

}  // namespace quennath::presentation
