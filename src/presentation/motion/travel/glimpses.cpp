/*
 * Pairs a card shown to both players, but not named by the log, with a blank newcomer in the same
 * owner's hand, and stores the card's face under that blank. Both lists are rebuilt on each Find.
 * The first fitting newcomer wins, so the order of the span decides the pairing.
 */
#include "presentation/motion/travel/glimpses.h"

namespace quennath::presentation {

void Glimpses::Find(const TravelContext& at, const InheritedPlaces& places) {
  Find(at, places.Newcomers(),
       [&places](scene::Identity newcomer) { return places.TookMove(newcomer); });
}

void Glimpses::Find(const TravelContext& at, std::span<const Standing> newcomers,
                    const std::function<std::optional<int>(scene::Identity)>& tookMove) {
  Clear();
  at.HearTheLog();
  const MoveLog& log = at.Log;
  for (wire::CardInstanceId card : log.ShownToBoth()) {
    if (log.Named(card)) continue;
    const std::optional<Standing> seen = at.Now.InARevealedZone(card);
    if (!seen) continue;
    for (const Standing& newcomer : newcomers) {
      if (!newcomer.Blank || newcomer.Zone.Kind() != ZoneKind::Hand) continue;
      if (newcomer.Zone.Owner() != seen->Zone.Owner() || glimpses_.Has(newcomer.Id())) continue;
      // Only a hidden draw off a deck can be the revealed card's way into the hand.
      const std::optional<int> took = tookMove(newcomer.Id());
      if (!took || *took < 0 || *took >= static_cast<int>(log.Told().size())) continue;
      const Move& move = log.Told()[*took];
      if (move.Named || !move.From.Stacked()) continue;
      glimpses_.Set(newcomer.Id(), at.Board.FrontOf(seen->Card));
      glimpsed_.Add(seen->Id());
      // One blank is enough for a card. Without this, a single revealed face would be lent to all
      // the fitting blanks in that hand.
      break;
    }
  }
}

void Glimpses::Clear() {
  glimpses_.Clear();
  glimpsed_.Clear();
}

}  // namespace quennath::presentation
