/*
 * Plans the flights of cards that join or leave a pile from the standings in `Before` and `Now`.
 * Claimed cards wait in `claimed_` until `Depart` sends them under a pile or onto its top, or
 * retires them. `route_` and `pileOf_` are scratch shared by the helpers, so a route must become a
 * travel before the next is built. `BeginDrawing` has to empty the recorded arrivals before a
 * drawing adds its own.
 */
#include "presentation/motion/travel/pile_moves.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "presentation/motion/travel/travel_routes.h"

namespace quennath::presentation {
namespace {

bool IsDeck(ZoneKind kind) { return kind == ZoneKind::MainDeck || kind == ZoneKind::NexusDeck; }

/// An insertion sort: stable, in place, and quick on the nearly ordered lists of a board.
template <class Before>
void SortPile(std::vector<Standing>& pile, Before before) {
  // `before` must be strict: the search stops at an equal card, which keeps equals in their old
  // order. Sorting 1, 3, 2 upward, the 2 passes the 3 and stops at the 1.
  for (std::size_t next = 1; next < pile.size(); ++next) {
    std::size_t at = next;
    while (at > 0 && before(pile[next], pile[at - 1])) --at;
    if (at == next) continue;
    Standing moving = std::move(pile[next]);
    for (std::size_t shift = next; shift > at; --shift) pile[shift] = std::move(pile[shift - 1]);
    pile[at] = std::move(moving);
  }
}

}  // namespace

void PileMoves::BottomFirst(std::vector<Standing>& pile) {
  SortPile(pile, [](const Standing& card, const Standing& than) { return Later(than, card); });
}

void PileMoves::TopFirst(std::vector<Standing>& pile) {
  SortPile(pile, [](const Standing& card, const Standing& than) { return Later(card, than); });
}

void PileMoves::Abandon(ITravelStage& stage) {
  for (const Leaving& leaving : claimed_)
    if (stage.Exists(leaving.Was.Card)) stage.Retire(leaving.Was.Card);
  claimed_.clear();
}

void PileMoves::BeginDrawing() {
  burials_.clear();
  stackings_.clear();
}

// The highest `Place` in the old zone wins. A card that stays in its zone, or whose zone is no
// deck, keeps its own standing.
Standing PileMoves::OffTheTopOfThePile(const DrawingSnapshot& before, const Standing& from,
                                       const Standing& to) {
  if (!IsDeck(from.Zone.Kind()) || to.Zone == from.Zone) return from;
  const Standing* best = &from;
  for (const Standing& card : before.Cards())
    if (card.Zone == from.Zone && card.Place > best->Place) best = &card;
  return *best;
}

// `from` becomes `shown` even when the answer is false. With five cards in the hand before and
// four now, it is the standing of the highest slot among the five.
bool PileMoves::OutOfTheirHand(const TravelContext& at, const Standing& shown, Standing& from) {
  from = shown;
  const std::optional<wire::PlayerId> owner = shown.Zone.Owner();
  if (!owner) return false;
  const Spot hand = Spot::Of(*owner, ZoneKind::Hand);
  int now = 0;
  for (const Standing& card : at.Now.Cards())
    if (hand.Is(card.Zone)) ++now;
  int before = 0;
  const Standing* last = nullptr;
  for (const Standing& card : at.Before.Cards()) {
    if (!hand.Is(card.Zone)) continue;
    ++before;
    if (!last || card.Zone.Slot() > last->Zone.Slot()) last = &card;
  }
  // Only a hand that shrank can have given up the shown card.
  if (last && now < before) {
    from = *last;
    return true;
  }
  return false;
}

void PileMoves::Depart(const TravelContext& at) {
  if (claimed_.empty()) return;
  const float seconds = at.Frame.TravelSeconds;
  for (int i = 0; i < static_cast<int>(claimed_.size()); ++i) {
    const Leaving& leaving = claimed_[i];
    const CardRef& card = leaving.Was.Card;
    if (!at.Stage.Exists(card)) continue;
    const std::optional<Standing> top = at.Before.TopOf(leaving.Onto);
    if (!top) {
      at.Stage.Retire(card);
      continue;
    }
    if (leaving.Bottom) {
      route_.clear();
      GatherAndTurn(at, leaving.Was);
      int under = 0;
      for (int j = 0; j < i; ++j)
        if (claimed_[j].Bottom && claimed_[j].Onto.Same(leaving.Onto)) ++under;
      UnderThePile(at, leaving.Onto, under, route_);
    } else {
      const Standing rest = NewTopOf(at, leaving.Onto, *top, OnTopBefore(i));
      // `LaidOn` also fills `route_`, from which the travel below is made, so this call is needed
      // for more than the arrival time.
      MoveLog::Buried(stackings_, leaving.Onto, Duration(LaidOn(at, leaving.Was, rest), seconds),
                      1);
    }
    at.Flights.Leaving.push_back(Travel::Along(card, leaving.Was, route_, seconds));
  }
  claimed_.clear();
}

// Expects a cleared `route_`. The turn is built on the end of the gathering leg if there is one,
// so the card doesn't swing back to its own place.
void PileMoves::GatherAndTurn(const TravelContext&, const Standing& card) {
  // Cards that leave in one drawing gather on the first of them before each goes its way.
  if (claimed_.size() > 1) route_.push_back(Leg::ToStanding(claimed_.front().Was));
  const Vec3 where = route_.empty() ? card.Position : route_.back().To;
  const Rotation turn = route_.empty() ? card.Rotation : route_.back().ToTurn;
  route_.push_back(
      {.To = where, .ToTurn = TurnedOver(turn), .ToSize = card.Size, .ToShown = card.Shown});
}

// An empty pile leaves `legs` as they are and records no burial. `bottom` refers into `pileOf_`,
// which must not be refilled before the legs are done.
void PileMoves::UnderThePile(const TravelContext& at, const Spot& deck, int under,
                             std::vector<Leg>& legs) {
  Vec3 step;
  if (!PileFor(at, deck, pileOf_, step)) return;
  const Standing& bottom = pileOf_.front();
  const float seconds = at.Frame.TravelSeconds;
  const Vec3 base = bottom.Position + step * static_cast<float>(under);
  const float aside = std::abs(bottom.Size.x) * at.Frame.CardWidth * travel::BuryAside;
  const Leg in{.To = base,
               .ToTurn = bottom.Rotation,
               .ToSize = bottom.Size,
               .ToShown = bottom.Shown,
               .Seconds = seconds};
  Leg beside = in;
  beside.To = base + (bottom.Rotation * kRight) * aside;
  legs.push_back(beside);
  // Taken before the last two legs are added, so the burial is timed at the moment the card lies
  // beside the pile.
  const float arrives = Duration(legs, seconds);
  // The first copy slides the card in; the second has the same target and holds it there as long
  // again.
  legs.push_back(in);
  legs.push_back(in);
  MoveLog::Buried(burials_, deck, arrives, 1);
}

int PileMoves::OnTopBefore(int index) const {
  int laid = 0;
  for (int j = 0; j < index; ++j)
    if (!claimed_[j].Bottom && claimed_[j].Onto.Same(claimed_[index].Onto)) ++laid;
  return laid;
}

// `laid` counts down from the topmost card the deck has gained since the last drawing. With two
// such cards, `laid` 0 and 1 take their places and 2 falls back to the old top.
Standing PileMoves::NewTopOf(const TravelContext& at, const Spot& deck, const Standing& top,
                             int laid) {
  pileOf_.clear();
  for (const Standing& card : at.Now.Cards())
    if (deck.Is(card.Zone) && !at.Before.Has(card.Id())) pileOf_.push_back(card);
  TopFirst(pileOf_);
  return laid < static_cast<int>(pileOf_.size()) ? pileOf_[laid] : top;
}

std::span<const Leg> PileMoves::LaidOn(const TravelContext& at, const Standing& card,
                                       const Standing& onto) {
  route_.clear();
  if (card.Zone.Kind() != ZoneKind::Hand) {
    // Outside a hand the card rises, crosses, turns above the pile and drops. It takes the pile
    // card's size during the rise already.
    const Vec3 up = at.Frame.Up * Lift(at.Frame, card.Size, onto.Size);
    const Leg over{.To = onto.Position + up,
                   .ToTurn = card.Rotation,
                   .ToSize = onto.Size,
                   .ToShown = onto.Shown};
    Leg rise = over;
    rise.To = card.Position + up;
    Leg turned = over;
    turned.ToTurn = onto.Rotation;
    route_.push_back(rise);
    route_.push_back(over);
    route_.push_back(turned);
    route_.push_back(Leg::ToStanding(onto));
  } else {
    GatherAndTurn(at, card);
    route_.push_back(Leg::ToStanding(onto));
  }
  return route_;
}

bool PileMoves::PileFor(const TravelContext& at, const Spot& deck, std::vector<Standing>& pile,
                        Vec3& step) const {
  pile.clear();
  for (const Standing& card : at.Before.Cards())
    if (deck.Is(card.Zone)) pile.push_back(card);
  BottomFirst(pile);
  step = Vec3{0};
  if (pile.empty()) return false;
  // A single card has no neighbour to measure to, so its thickness stands in. Five cards have four
  // gaps, hence the division by the size less one.
  if (pile.size() == 1)
    step = at.Frame.Up * (at.Frame.CardThickness * std::abs(pile.front().Size.z));
  else
    step = (pile.back().Position - pile.front().Position) / static_cast<float>(pile.size() - 1);
  return true;
}

}  // namespace quennath::presentation
