/*
 * Pairs a move from a hand into a deck with one back out, and lets a blank that stays in the hand
 * act out both. `Recycle` picks the blanks and spends the moves, then builds the ways back once
 * the whole set is known, as the gathering place depends on it. `PutBackFirst` later puts these
 * legs ahead of the travel the blank has got by then.
 */
#include "presentation/motion/travel/recycling.h"

#include <algorithm>

namespace quennath::presentation {

void Recycling::Recycle(const TravelContext& at, PileMoves& piles) {
  recycling_.Clear();
  at.HearTheLog();
  MoveLog& log = at.Log;
  const std::vector<Move>& told = log.Told();
  const int count = static_cast<int>(told.size());
  for (int i = 0; i < count; ++i) {
    const Move& out = told[i];
    if (log.Spent(i) || !out.From.Known || out.From.Kind != ZoneKind::Hand || !out.To.Stacked())
      continue;
    int back = -1;
    for (int j = 0; j < count && back < 0; ++j)
      if (!log.Spent(j) && told[j].From.Same(out.To) && told[j].To.Same(out.From)) back = j;
    if (back < 0) continue;
    const std::optional<Standing> top = at.Before.TopOf(out.To);
    if (!top) continue;
    const std::optional<Standing> blank = AStayingBlankOf(at, out.From);
    if (!blank) continue;
    // Spent only after a pair, a deck top and a blank are found, so a failed match leaves both
    // moves for others.
    log.Spend(i);
    log.Spend(back);
    recycling_.Set(blank->Id(), {.Top = *top, .Back = {}, .Deck = out.To, .Bottom = out.Bottom});
  }
  if (!recycling_.Empty()) BuildTheWaysBack(at, piles);
}

void Recycling::BuildTheWaysBack(const TravelContext& at, PileMoves& piles) {
  // Several recycled blanks first gather where the one now lowest in its hand stood.
  const Standing* lowest = nullptr;
  for (const Standing& card : at.Now.Cards())
    if (recycling_.Has(card.Id()) && (!lowest || card.Zone.Slot() < lowest->Zone.Slot()))
      lowest = &card;
  const Standing* gather = lowest ? at.Before.Find(lowest->Id()) : nullptr;
  const float seconds = at.Frame.TravelSeconds;
  // A single blank skips the gathering leg, which would lead to where it already stood.
  const bool several = recycling_.Size() > 1;
  // The blanks that go under a deck are counted over all decks, in the order found.
  int under = 0;
  for (auto& [blank, entry] : recycling_) {
    entry.Back.clear();
    if (several && gather) entry.Back.push_back(Leg::ToStanding(*gather, seconds));
    if (entry.Bottom) {
      piles.UnderThePile(at, entry.Deck, under, entry.Back);
      ++under;
    } else {
      entry.Back.push_back(Leg::ToStanding(entry.Top, seconds));
    }
  }
}

// Recycled blanks are skipped, so two pairs in one hand get two different blanks.
std::optional<Standing> Recycling::AStayingBlankOf(const TravelContext& at,
                                                   const Spot& hand) const {
  const Standing* lowest = nullptr;
  for (const Standing& card : at.Now.Cards()) {
    if (!card.Blank || !hand.Is(card.Zone) || recycling_.Has(card.Id())) continue;
    const Standing* was = at.Before.Find(card.Id());
    if (!was || !hand.Is(was->Zone)) continue;
    if (!lowest || card.Zone.Slot() < lowest->Zone.Slot()) lowest = &card;
  }
  if (!lowest) return std::nullopt;
  return *lowest;
}

void Recycling::PutBackFirst(const TravelContext& at) {
  for (const auto& [blank, entry] : recycling_) {
    Travel* running = at.Flights.Travels.Find(blank);
    const Standing* was = at.Before.Find(blank);
    if (!running || !was) continue;
    route_.assign(entry.Back.begin(), entry.Back.end());
    const float back = Duration(entry.Back, running->Seconds);
    // A blank that went under the deck shows on its top the moment it is in.
    if (entry.Bottom) route_.push_back(Leg::ToStanding(entry.Top, 0));
    // The delay held as a negative `Elapsed` becomes a wait on the deck's top, less the time the
    // way back takes. With `Elapsed` at −1 and a way back of 0.6 seconds it waits 0.4; a way back
    // longer than the delay gives no wait.
    route_.push_back(Leg::ToStanding(entry.Top, std::max(0.0f, -running->Elapsed - back)));
    // The old legs are copied here because the assignment below replaces the travel that holds
    // them.
    route_.insert(route_.end(), running->Legs.begin(), running->Legs.end());
    *running = Travel::Along(running->Card, *was, route_, running->Seconds);
  }
}

}  // namespace quennath::presentation
