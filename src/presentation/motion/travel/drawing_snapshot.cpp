/*
 * Keeps one drawing's cards and equipment in two plain vectors, with keyed lists holding indices
 * into them. Lookups by entity go through those indices, while searches by pile, shown card or
 * zone kind scan the cards in drawing order. Find and HungAt return pointers into the vectors, so
 * a pointer must not be kept across a later Add, Hang or Clear.
 */
#include "presentation/motion/travel/drawing_snapshot.h"

#include "presentation/motion/travel/travel_routes.h"

namespace quennath::presentation {

void DrawingSnapshot::Clear() {
  cards_.clear();
  index_.Clear();
  pieces_.clear();
  hung_.Clear();
}

void DrawingSnapshot::Add(const Standing& standing) {
  // The index is the size before the push, which is the position the card is about to take: the
  // first card gets 0. Pushing first would leave it one too high.
  index_.Set(standing.Id(), static_cast<int>(cards_.size()));
  cards_.push_back(standing);
}

void DrawingSnapshot::Hang(const Standing& piece, scene::Identity wearer) {
  hung_.Set(piece.Id(), {static_cast<int>(pieces_.size()), wearer});
  pieces_.push_back(piece);
}

const Standing* DrawingSnapshot::Find(scene::Identity id) const {
  const int* at = index_.Find(id);
  return at ? &cards_[*at] : nullptr;
}

const Standing* DrawingSnapshot::HungAt(scene::Identity id) const {
  const auto* at = hung_.Find(id);
  return at ? &pieces_[at->first] : nullptr;
}

std::optional<scene::Identity> DrawingSnapshot::HungUnder(scene::Identity id) const {
  const auto* at = hung_.Find(id);
  if (!at) return std::nullopt;
  return at->second;
}

std::optional<Standing> DrawingSnapshot::TopOf(const Spot& pile) const {
  const Standing* top = nullptr;
  for (const Standing& card : cards_)
    if (pile.Is(card.Zone) && (!top || Later(card, *top))) top = &card;
  if (!top) return std::nullopt;
  return *top;
}

std::optional<Standing> DrawingSnapshot::StandsNamed(wire::CardInstanceId card) const {
  for (const Standing& standing : cards_)
    if (!standing.Blank && standing.Known == card) return standing;
  return std::nullopt;
}

std::optional<Standing> DrawingSnapshot::InARevealedZone(wire::CardInstanceId card) const {
  for (const Standing& standing : cards_)
    if (standing.Zone.Kind() == ZoneKind::Revealed && !standing.Blank && standing.Known == card)
      return standing;
  return std::nullopt;
}

}  // namespace quennath::presentation
