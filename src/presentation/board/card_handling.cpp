/*
 * Keeps handles to the cards the player's pointer hovers, raises, keeps turned up or drags, and
 * filters them through the rules its caller passes in. Hover and ReadTurnedUp rebuild the
 * turned-up set, whereas Keep, Unkeep and LetKeptGo alter the kept cards alone and leave that set
 * as it was until ReadTurnedUp runs. Hold and LetGo move a dragged card along to LetGoFrom.
 */
#include "presentation/board/card_handling.h"

#include <algorithm>

#include "platform/scene/object.h"
#include "presentation/board/card_entity.h"

namespace quennath::presentation {

bool CardHandling::Hover(CardEntity* card, const Rules& rules) {
  const scene::Handle<CardEntity> up(card && rules.Raisable(*card) ? card : nullptr);
  const scene::Handle<CardEntity> turned(card && rules.Turnable(*card) ? card : nullptr);
  if (turned == hovered_ && up == uppermost_) return false;
  hovered_ = turned;
  uppermost_ = up;
  ReadTurnedUp(rules);
  return true;
}

bool CardHandling::Keep(CardEntity& card, const Rules& rules) {
  return rules.Turnable(card) && kept_.insert(scene::Handle<CardEntity>(card)).second;
}

bool CardHandling::Unkeep(CardEntity& card) {
  return kept_.erase(scene::Handle<CardEntity>(card)) > 0;
}

bool CardHandling::LetKeptGo() {
  if (kept_.empty()) return false;
  kept_.clear();
  return true;
}

bool CardHandling::ReadTurnedUp(const Rules& rules) {
  const CardEntity* hovered = hovered_.Get();
  if (!hovered || !rules.Turnable(*hovered)) hovered_ = {};
  std::erase_if(kept_, [&](const auto& card) { return !card || !rules.Turnable(*card); });

  // Has to be worked out before the set is overwritten. Additions show here and removals in the
  // size: going from {A, B} to {A} adds nothing, yet 2 became 1.
  const bool unchanged =
      (!hovered_ || turnedUp_.contains(hovered_)) &&
      std::ranges::all_of(kept_, [&](const auto& card) { return turnedUp_.contains(card); });
  const std::size_t oldSize = turnedUp_.size();
  turnedUp_ = kept_;
  if (hovered_) turnedUp_.insert(hovered_);
  return !unchanged || turnedUp_.size() != oldSize;
}

void CardHandling::ReadUppermost(const Rules& rules) {
  const CardEntity* up = uppermost_.Get();
  if (!up || !rules.Raisable(*up)) uppermost_ = {};
}

void CardHandling::Hold(CardEntity& card) { held_ = card; }

CardEntity* CardHandling::LetGo() {
  // Empties the hold first, so a second call returns null. A held card that is gone leaves the
  // pose recorded earlier untouched.
  CardEntity* card = std::exchange(held_, {}).Get();
  if (!card) return nullptr;
  letGo_ = *card;
  const scene::Object& object = card->Owner();
  letGoAt_ = object.Position();
  letGoTurned_ = object.Rotation();
  letGoSize_ = object.WorldScale();
  return card;
}

std::optional<LetGoPose> CardHandling::LetGoFrom() const {
  CardEntity* card = letGo_.Get();
  if (!card) return std::nullopt;
  return LetGoPose{card, letGoAt_, letGoTurned_, letGoSize_};
}

}  // namespace quennath::presentation
