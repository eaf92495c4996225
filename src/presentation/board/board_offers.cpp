/*
 * Holds the viewer's current choices and filters them through an optional narrowing. Offers,
 * questions and redirections come and go through the small state changes at the top, which leave
 * the narrowing alone, so it outlasts a new offer until `Widen`. `Admits`, `AdmitsAny`, `Lands`
 * and `Conceding` read both and change nothing.
 */
#include "presentation/board/board_offers.h"

#include <algorithm>
#include <utility>

#include "presentation/board/card_zone.h"

namespace quennath::presentation {

void BoardOffers::Open(std::shared_ptr<const session::ActionOffer> offer) {
  offer_ = std::move(offer);
  question_.reset();
  redirecting_.reset();
}

void BoardOffers::Settle() {
  offer_.reset();
  question_.reset();
  redirecting_.reset();
}

// Unlike `Settle`, this keeps `redirecting_`, so a redraw alone does not lose the stack entry.
void BoardOffers::DropForDrawing() {
  offer_.reset();
  question_.reset();
}

void BoardOffers::Answering(const session::OfferedAnswer& answer) {
  const auto* named = answer.Option().As<wire::OfferedOption::NamedAction>();
  // An answer that names no action, or an action other than a pending effect, leaves the
  // remembered entry as it was.
  if (!named) return;
  if (const auto* effect = named->Action.As<wire::PendingAction::Effect>())
    redirecting_ = effect->Entry;
}

void BoardOffers::Cancelled() {
  question_.reset();
  redirecting_.reset();
  verdict_.reset();
}

bool BoardOffers::Narrow(std::span<const session::OfferedAction> actions,
                         std::span<const session::OfferedAnswer> answers,
                         std::optional<int> placing) {
  narrowedPlace_ = placing;
  // Actions come before answers, and the comparison below heeds order, so the same entries in
  // another order count as a change. Two empty spans still make a narrowing, one that admits
  // nothing.
  std::vector<Entry> entries;
  entries.reserve(actions.size() + answers.size());
  entries.insert(entries.end(), actions.begin(), actions.end());
  entries.insert(entries.end(), answers.begin(), answers.end());
  // Entries compare as the same entry of the very same offer, so an equal list is the same set.
  if (narrowedTo_ && *narrowedTo_ == entries) return false;
  narrowedTo_ = std::move(entries);
  return true;
}

bool BoardOffers::Widen() {
  if (!narrowedTo_) return false;
  narrowedTo_.reset();
  narrowedPlace_.reset();
  return true;
}

bool BoardOffers::Admits(const session::OfferedAction& entry) const {
  return !narrowedTo_ || std::ranges::find(*narrowedTo_, Entry(entry)) != narrowedTo_->end();
}

bool BoardOffers::Admits(const session::OfferedAnswer& entry) const {
  return !narrowedTo_ || std::ranges::find(*narrowedTo_, Entry(entry)) != narrowedTo_->end();
}

bool BoardOffers::AdmitsAny(const session::QuestionOffer& asking) const {
  if (!narrowedTo_) return true;
  // Under a narrowing, a question without options gives false.
  return std::ranges::any_of(asking.Options(),
                             [&](const session::OfferedAnswer& option) { return Admits(option); });
}

bool BoardOffers::Lands(const CardZone* zone) const {
  if (!narrowedTo_ || !zone || !zone->HasAddress()) return true;
  const ZoneAddress& address = zone->Address();
  if (address.Kind() != ZoneKind::Army && address.Kind() != ZoneKind::TrapZone) return true;
  // An open slot question outranks the narrowed place: the zone must then hold an answer, and its
  // slot number is not looked at.
  if (question_ &&
      question_->Question().Asks.Is<wire::Asking::ArmySlot, wire::Asking::TrapZone>()) {
    return !zone->Answers().empty();
  }
  // With a place of 2, slot 2 of the army or trap zone takes the drop and slot 3 does not.
  if (narrowedPlace_) return address.Slot() == *narrowedPlace_;
  return true;
}

std::optional<session::OfferedAction> BoardOffers::Conceding() const {
  if (!offer_) return std::nullopt;
  for (const session::OfferedAction& entry : offer_->Actions()) {
    if (entry.Action().Is<wire::DuelAction::Concede>()) {
      // The search ends at the first concession, admitted or not.
      if (Admits(entry)) return entry;
      return std::nullopt;
    }
  }
  return std::nullopt;
}

}  // namespace quennath::presentation
