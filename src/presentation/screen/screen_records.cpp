/*
 * Dresses and counts the markers of zone groups, and works out where on the table declarations are
 * offered. A marker is built from a group and its element tree, after which Held and Recount
 * update those same elements in place. For declarations, Gathered walks the board's zones, cards
 * and plays, keeps the plays whose trigger passes PendingOf and Declarable, and groups them into
 * one site per pile or per card. Stand then gives a site its heights from the outline seen on
 * screen. Cards, zones and groups are held through handles, so code here tests what Get returns
 * before using it.
 */
#include "presentation/screen/screen_records.h"

#include "presentation/screen/trigger_sorts.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/unicode.h"
#include "platform/scene/object.h"
#include "platform/ui/events.h"
#include "presentation/board/card_entity.h"
#include "presentation/board/card_zone.h"
#include "presentation/board/duel_presenter.h"
#include "presentation/screen/screen_elements.h"
#include "presentation/services/duel_preferences.h"
#include "presentation/table/duel_labels.h"
#include "words/duel/narration.h"

namespace quennath::presentation {

// Zone markers.

ZoneMarker::ZoneMarker(CardZoneGroup* group, ui::Ref<> element, ui::Ref<> circle,
                       ui::Ref<ui::Label> number, ui::Ref<ui::Label> word)
    : group_(group),
      element_(std::move(element)),
      circle_(std::move(circle)),
      number_(std::move(number)),
      word_(std::move(word)) {}

std::optional<std::string> ZoneMarker::WordFor(ZoneKind kind) {
  if (kind == ZoneKind::Discard) return words::Narration::Say(words::Phrase::PileArchive);
  if (kind == ZoneKind::Exile) return words::Narration::Say(words::Phrase::PileExile);
  return std::nullopt;
}

std::optional<ZoneMarker> ZoneMarker::From(const DuelZoneLabel* label, bool counting) {
  if (!label) return std::nullopt;
  return From(label->Zone(), label->Root(), counting);
}

std::optional<ZoneMarker> ZoneMarker::From(CardZoneGroup* group, ui::Element* root, bool counting) {
  if (!group || !root) return std::nullopt;
  ui::Element& tree = *root;
  ui::Ref<> element = tree.Find(MarkerName);
  ui::Ref<> circle = tree.Find(CircleName);
  ui::Ref<ui::Label> number = tree.Find<ui::Label>(CountName);
  // The marker, circle and number are required because the accessors dereference them unchecked.
  // The pill and the word may be absent, so they are looked up after this test.
  if (!element || !circle || !number) return std::nullopt;
  ui::Ref<> pill = tree.Find(PillName);
  ui::Ref<ui::Label> word = tree.Find<ui::Label>(WordName);

  const std::optional<std::string> said = WordFor(group->Kind());
  circle->SetClass(UnheldClass, !counting);
  // A kind without a pile word gets the bare class, has its pill hidden and ends up with a null
  // Word(), so the three agree.
  element->SetClass(BareClass, !said);
  if (pill && word) {
    word->SetText(said.value_or(""));
    if (!said) pill->SetShown(false);
  }
  return ZoneMarker(group, std::move(element), std::move(circle), std::move(number),
                    said ? std::move(word) : nullptr);
}

void ZoneMarker::Held(bool counting) const { circle_->SetClass(UnheldClass, !counting); }

void ZoneMarker::Recount() const {
  const CardZoneGroup* group = Group();
  // Just the first member is counted, however many zones the group has. A group that has gone or
  // has no members blanks the number instead of showing 0.
  const CardZone* first = group && !group->Members().empty() ? group->Members()[0].Get() : nullptr;
  if (!first) {
    number_->SetText("");
    return;
  }
  // The stated count wins over the card list: a zone stating 30 with no cards listed shows 30, and
  // one stating nothing with 4 cards listed shows 4.
  const int count = first->Count().value_or(static_cast<int>(first->Cards().size()));
  number_->SetText(std::to_string(count));
}

// Declaration sites.

bool DeclareSite::Same(const DeclareSite* other) const {
  // Both handles must agree. Two card sites both have an empty Zone, so the card decides between
  // them, and for two pile sites the zone does.
  return other && other->Card.Get() == Card.Get() && other->Zone.Get() == Zone.Get();
}

bool DeclareSite::Declarable(wire::Trigger trigger) { return TriggerSorts::ActivatedSort(trigger); }

bool DeclareSite::Piled(ZoneKind kind) {
  return kind == ZoneKind::Discard || kind == ZoneKind::Exile || kind == ZoneKind::MainDeck ||
         kind == ZoneKind::NexusDeck;
}

std::optional<wire::Trigger> DeclareSite::PendingOf(const wire::DuelAction& action) {
  const wire::PendingTrigger* waiting = TriggerSorts::Waiting(action);
  return waiting ? std::optional(waiting->Trigger) : std::nullopt;
}

std::vector<DeclareSite> DeclareSite::Gathered(const DuelPresenter& board) {
  std::vector<DeclareSite> sites;
  for (const scene::Handle<CardZone>& held : board.Zones()) {
    CardZone* zone = held.Get();
    if (!zone) continue;
    // The address is read only after HasAddress; a zone without one is treated card by card.
    const bool piled = zone->HasAddress() && Piled(zone->Address().Kind());
    std::optional<std::size_t> pile;
    for (const scene::Handle<CardEntity>& entry : zone->Cards()) {
      CardEntity* card = entry.Get();
      if (!card || !card->Owner().IsActive()) continue;
      std::optional<std::size_t> own;
      for (const std::shared_ptr<const PlayAffordance>& play : card->Plays()) {
        const std::optional<wire::Trigger> trigger =
            play ? PendingOf(play->Action()) : std::nullopt;
        if (!trigger || !Declarable(*trigger)) continue;
        // The index outlives the card loop for a pile but restarts with each card otherwise. Two
        // cards with one offer each give one site with two entries in an exile zone, and two sites
        // with one entry each in an army zone.
        std::optional<std::size_t>& at = piled ? pile : own;
        if (!at) {
          // An index is remembered, not a pointer, because a later emplace_back may reallocate the
          // vector and move the sites.
          at = sites.size();
          DeclareSite& made = sites.emplace_back();
          if (piled)
            made.Zone = zone;
          else
            made.Card = card;
        }
        sites[*at].Entries.push_back({card, play, *trigger});
      }
    }
  }
  return sites;
}

// Zone must already be set, since it picks the pile or card formula. With seen.Y 100, an icon 34
// wide and a badge 20 high, a card gets centre 113, Top 103 and ButtonTop 96; a pile gets centre
// 95, Top 85 and ButtonTop 78. With neither size laid out, both count as 34.
float DeclareSite::Stand(const Rect& seen, float iconWidth, float badgeHeight) {
  Seen = seen;
  const float width = std::isnan(iconWidth) ? UnlaidIconWidth : iconWidth;
  const float badge = std::isnan(badgeHeight) ? width : badgeHeight;
  // A pile's icon rides over its top edge; a card's sits just inside its own.
  const float centre = Zone ? seen.Y - badge / 4 : seen.Y + badge / 2 + BadgeGap;
  Top = centre - badge / 2;
  ButtonTop = centre - width / 2;
  return centre;
}

// Status chips.

}  // namespace quennath::presentation
