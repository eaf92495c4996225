/*
 * Finds, for cards that are new in the current drawing, a place that something left in the last
 * one, so that they can start from there. `Inherit` gathers the newcomers, lists the places given
 * up and lets the log's moves claim some of them. It then guesses for the rest: first the last
 * free place of the newcomer's own zone, then the places of the one group that lost cards.
 * `vacated_` and `taken_` run in parallel, and an index into them is what the steps pass on and
 * what `inherited_` stores.
 */
#include "presentation/motion/travel/inherited_places.h"

#include <algorithm>

#include "presentation/motion/travel/travel_routes.h"

namespace quennath::presentation {

void InheritedPlaces::Inherit(const TravelContext& at) {
  inherited_.Clear();
  vacated_.clear();
  taken_.clear();
  newcomers_.clear();
  tookMove_.Clear();
  for (const Standing& now : at.Now.Cards()) {
    // A card shown in a Revealed zone is only a glimpse of one going elsewhere, and a piece that
    // hung before is the equipment step's.
    if (at.Before.Has(now.Id()) || now.Zone.Kind() == ZoneKind::Revealed ||
        at.Before.HungAt(now.Id()))
      continue;
    newcomers_.push_back(now);
  }
  if (newcomers_.empty()) return;
  theirs_.clear();
  // `theirs_` has to be complete before `Vacancies` runs, which asks it which readable cards may
  // give up their place.
  for (const Standing& newcomer : newcomers_)
    if (!Theirs(newcomer.Zone)) theirs_.push_back(newcomer.Zone);
  Vacancies(at);
  FromTheLog(at);
  // The log step can add places itself, so only now does an empty list mean that there is nothing
  // to guess from.
  if (vacated_.empty()) return;
  // Unmarked on purpose: newcomers of one zone may all guess one place, which `Settle` undoes.
  for (const Standing& newcomer : newcomers_) {
    if (inherited_.Has(newcomer.Id())) continue;
    const int place = LastOf(newcomer.Zone);
    if (place >= 0) inherited_.Set(newcomer.Id(), place);
  }
  // The places guessed above are not marked as taken, but they lie in the newcomers' own zones,
  // which this step leaves out, so it cannot give them out again.
  GiveOutWhatTheOneGroupGaveUp();
  Settle();
}

std::optional<int> InheritedPlaces::InheritedBy(scene::Identity newcomer) const {
  const int* place = inherited_.Find(newcomer);
  return place ? std::optional<int>(*place) : std::nullopt;
}

std::optional<int> InheritedPlaces::TookMove(scene::Identity newcomer) const {
  const int* move = tookMove_.Find(newcomer);
  return move ? std::optional<int>(*move) : std::nullopt;
}

// The result is not marked, so a caller that uses it has to call `Take`. The fallback adds the
// spot's top card even if that card is still there: two cards drawn from one pile thus get an
// entry each, both at the pile's top.
int InheritedPlaces::PlaceIn(const TravelContext& at, const Spot& group) {
  if (!group.Known) return -1;
  int best = -1;
  for (int place = 0; place < static_cast<int>(vacated_.size()); ++place) {
    if (Taken(place) || !group.Is(vacated_[place].Zone)) continue;
    if (best < 0 || presentation::Later(vacated_[place], vacated_[best])) best = place;
  }
  if (best >= 0) return best;
  const std::optional<Standing> last = at.Before.TopOf(group);
  return last ? Vacate(*last) : -1;
}

// An index out of range is ignored, so the −1 of a failed search can be passed in.
void InheritedPlaces::Take(int place) {
  if (place >= 0 && place < static_cast<int>(taken_.size())) taken_[place] = true;
}

// Blanks cannot be told apart, so they are compared by number for each zone. With 5 blanks before
// and 3 now, the first three see counts of 0, 1 and 2 and stay, while the fourth and fifth see 3
// and 4 and are vacated.
void InheritedPlaces::Vacancies(const TravelContext& at) {
  kept_.clear();
  for (const Standing& now : at.Now.Cards())
    if (now.Blank) Count(kept_, now.Zone);
  // The first blanks of a zone, as many as it still holds, stay: a hand that shrinks loses its
  // last ones.
  counted_.clear();
  for (const Standing& before : at.Before.Cards()) {
    if (!before.Blank) continue;
    const int seen = Held(counted_, before.Zone);
    Count(counted_, before.Zone);
    if (seen >= Held(kept_, before.Zone)) Vacate(before);
  }
  WhatWasReadableAndIsGone(at);
}

int InheritedPlaces::Held(const std::vector<std::pair<ZoneAddress, int>>& counts,
                          const ZoneAddress& zone) {
  for (const auto& [counted, count] : counts)
    if (counted == zone) return count;
  return 0;
}

void InheritedPlaces::Count(std::vector<std::pair<ZoneAddress, int>>& counts,
                            const ZoneAddress& zone) {
  for (auto& [counted, count] : counts)
    if (counted == zone) {
      ++count;
      return;
    }
  counts.emplace_back(zone, 1);
}

// A readable card counts here only if its entity is gone and a newcomer stands in the zone it had,
// as when a card is turned face down and drawn as a new entity. Those gone from other zones are
// added by `WhereItStood`, once a move names them.
void InheritedPlaces::WhatWasReadableAndIsGone(const TravelContext& at) {
  for (const Standing& before : at.Before.Cards())
    if (!before.Blank && Theirs(before.Zone) && !at.Now.Has(before.Id())) Vacate(before);
}

void InheritedPlaces::FromTheLog(const TravelContext& at) {
  fromTheLog_.Clear();
  std::fill(taken_.begin(), taken_.end(), false);
  at.HearTheLog();
  if (at.Log.Told().empty()) return;
  // Newcomers that the log names choose first; otherwise the looser match by zone below could
  // spend a move that belongs to one of them.
  for (const Standing& newcomer : newcomers_)
    TakeTheMove(at, newcomer, at.Log.NamedMoveFor(newcomer));
  for (const Standing& newcomer : newcomers_) {
    if (inherited_.Has(newcomer.Id())) continue;
    // A card turned face down where it stood takes its own zone's named place later, by `LastOf`.
    if (TurnedDownWhereItStood(at, newcomer)) continue;
    TakeTheMove(at, newcomer, MoveEndingAt(at, newcomer.Zone));
  }
}

// Nothing changes unless both a move and a place are found, so a move without a place stays
// unspent. On success the move is spent and the place taken together, which keeps both from the
// newcomers that follow.
void InheritedPlaces::TakeTheMove(const TravelContext& at, const Standing& card, int move) {
  if (move < 0) return;
  const Move& taken = at.Log.Told()[move];
  int place = taken.Hung ? Unhung(at, taken.Card) : WhereItStood(at, taken);
  // A card that left an equipment place starts from there or from nowhere.
  if (place < 0 && taken.Hung) return;
  if (place < 0) place = PlaceIn(at, taken.From);
  if (place < 0) return;
  at.Log.Spend(move);
  Take(place);
  inherited_.Set(card.Id(), place);
  fromTheLog_.Add(card.Id());
  tookMove_.Set(card.Id(), move);
}

// Searches the places already given up first, so that a free one from `Vacancies` is not listed
// twice. Failing that, it adds the card's old place, provided that the card stood in the zone the
// move left and its entity is gone.
int InheritedPlaces::WhereItStood(const TravelContext& at, const Move& move) {
  if (!move.Named) return -1;
  for (int place = 0; place < static_cast<int>(vacated_.size()); ++place) {
    const Standing& vacated = vacated_[place];
    if (!Taken(place) && !vacated.Blank && vacated.Known == move.Card) return place;
  }
  for (const Standing& before : at.Before.Cards())
    if (!before.Blank && before.Known == move.Card && move.From.Is(before.Zone) &&
        !at.Now.Has(before.Id()))
      return Vacate(before);
  return -1;
}

int InheritedPlaces::Unhung(const TravelContext& at, wire::CardInstanceId card) {
  for (const Standing& piece : at.Before.Pieces())
    if (!piece.Blank && piece.Known == card) return Vacate(piece);
  return -1;
}

// True for a blank whose zone has a free place of a readable card that no move names, spent or
// not. Without this test the blank could take a move that merely ends in its zone and start from
// somewhere else.
bool InheritedPlaces::TurnedDownWhereItStood(const TravelContext& at, const Standing& card) const {
  if (!card.Blank) return false;
  for (int place = 0; place < static_cast<int>(vacated_.size()); ++place) {
    const Standing& vacated = vacated_[place];
    if (!Taken(place) && !vacated.Blank && vacated.Zone == card.Zone && vacated.Known &&
        !at.Log.Named(*vacated.Known))
      return true;
  }
  return false;
}

int InheritedPlaces::MoveEndingAt(const TravelContext& at, const ZoneAddress& zone) const {
  const std::vector<Move>& told = at.Log.Told();
  for (int move = 0; move < static_cast<int>(told.size()); ++move)
    if (!at.Log.Spent(move) && told[move].To.Is(zone)) return move;
  return -1;
}

// Free places of the zone at 2, 5 and 3 give the one at 5; on a tie the one listed first wins.
int InheritedPlaces::LastOf(const ZoneAddress& zone) const {
  int last = -1;
  for (int place = 0; place < static_cast<int>(vacated_.size()); ++place) {
    if (Taken(place) || vacated_[place].Zone != zone) continue;
    if (last < 0 || vacated_[place].Place > vacated_[last].Place) last = place;
  }
  return last;
}

void InheritedPlaces::GiveOutWhatTheOneGroupGaveUp() {
  unmatched_.clear();
  sides_.clear();
  for (const Standing& newcomer : newcomers_) {
    if (inherited_.Has(newcomer.Id())) continue;
    unmatched_.push_back(newcomer);
    if (std::ranges::find(sides_, newcomer.Zone.Owner()) == sides_.end())
      sides_.push_back(newcomer.Zone.Owner());
  }
  for (const std::optional<wire::PlayerId> side : sides_) GiveOutWhatOneSideGaveUp(side);
}

// All or nothing: with fewer places than newcomers none is given out. If `gaveUp_` holds 6, 2, 9
// and there are two newcomers, `first` is 1, so they get 2 and 9 and 6 is left over.
void InheritedPlaces::GiveOutWhatOneSideGaveUp(std::optional<wire::PlayerId> side) {
  theirsAlone_.clear();
  for (const Standing& newcomer : unmatched_)
    if (newcomer.Zone.Owner() == side) theirsAlone_.push_back(newcomer);
  if (theirsAlone_.empty() || !ThePlacesTheOneGroupGaveUp(side) ||
      gaveUp_.size() < theirsAlone_.size())
    return;
  // The last places of the ordered group go to the newcomers in order.
  const int first = static_cast<int>(gaveUp_.size() - theirsAlone_.size());
  for (int member = 0; member < static_cast<int>(theirsAlone_.size()); ++member)
    inherited_.Set(theirsAlone_[member].Id(), gaveUp_[first + member]);
}

// Without a `side`, places of any owner are accepted. Comparing with the front entry is enough,
// because the entries behind it passed the same test.
bool InheritedPlaces::ThePlacesTheOneGroupGaveUp(std::optional<wire::PlayerId> side) {
  gaveUp_.clear();
  for (int place = 0; place < static_cast<int>(vacated_.size()); ++place) {
    if (Taken(place)) continue;
    const ZoneAddress& zone = vacated_[place].Zone;
    if (side && zone.Owner() != side) continue;
    if (Theirs(zone)) continue;
    if (!gaveUp_.empty()) {
      const ZoneAddress& group = vacated_[gaveUp_.front()].Zone;
      if (zone.Owner() != group.Owner() || zone.Kind() != group.Kind()) {
        // More than one group gave places up: nothing tells which the newcomers left.
        gaveUp_.clear();
        return false;
      }
    }
    Later(place);
  }
  return !gaveUp_.empty();
}

// Keeps `gaveUp_` sorted by inserting from the back; equal places stay in the order they were
// found. This name hides the free function of the same name inside the class, hence
// `presentation::Later` elsewhere.
void InheritedPlaces::Later(int place) {
  auto at = gaveUp_.end();
  while (at != gaveUp_.begin() && After(*(at - 1), place)) --at;
  gaveUp_.insert(at, place);
}

bool InheritedPlaces::After(int place, int than) const {
  return presentation::Later(vacated_[place], vacated_[than]);
}

// Counts only guesses: a place from the log is taken, so no guess can claim it. If two newcomers
// guessed place 4, its count is 2 and both lose it, while a place claimed once is kept.
void InheritedPlaces::Settle() {
  claims_.clear();
  for (const auto& [newcomer, place] : inherited_) {
    if (fromTheLog_.Has(newcomer)) continue;
    auto claim = std::ranges::find(claims_, place, &std::pair<int, int>::first);
    if (claim == claims_.end())
      claims_.emplace_back(place, 1);
    else
      ++claim->second;
  }
  dropped_.clear();
  for (const auto& [newcomer, place] : inherited_) {
    auto claim = std::ranges::find(claims_, place, &std::pair<int, int>::first);
    if (claim != claims_.end() && claim->second > 1) dropped_.push_back(newcomer);
  }
  // Removal waits until the walk is over, since erasing during it would invalidate its iterators.
  for (const scene::Identity newcomer : dropped_) inherited_.Remove(newcomer);
}

// Indices stay valid until the next `Inherit`, but a reference from `Vacated` may not outlive a
// call to `PlaceIn`, which can make the list grow here.
int InheritedPlaces::Vacate(const Standing& place) {
  vacated_.push_back(place);
  taken_.push_back(false);
  return static_cast<int>(vacated_.size()) - 1;
}

bool InheritedPlaces::Theirs(const ZoneAddress& zone) const {
  return std::ranges::find(theirs_, zone) != theirs_.end();
}

}  // namespace quennath::presentation
