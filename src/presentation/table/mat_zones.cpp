/*
 * Turns the cards lying in the board's zone groups into sixteen vectors for a playmat's material.
 * Read works out how full each place is, then compares that with the previous reading to time
 * changes; Apply uploads the result.
 */
#include "presentation/table/mat_zones.h"

#include <algorithm>
#include <vector>

#include "platform/scene/object.h"
#include "presentation/board/card_zone.h"
#include "presentation/board/duel_presenter.h"

namespace quennath::presentation {

// The slot counts for the army and the traps alone. Trap slot 2 gives 5 + 2 = 7, while slot 3
// gives -1 instead of running into the main deck's 8.
int MatZones::IndexOf(ZoneKind kind, int slot) {
  switch (kind) {
    case ZoneKind::Army: return slot >= 0 && slot <= 4 ? slot : -1;
    case ZoneKind::TrapZone: return slot >= 0 && slot <= 2 ? 5 + slot : -1;
    case ZoneKind::MainDeck: return 8;
    case ZoneKind::NexusDeck: return 9;
    case ZoneKind::Reserve: return ReserveFull;
    case ZoneKind::Legend: return 12;
    case ZoneKind::Arena: return 13;
    case ZoneKind::Exile: return 14;
    case ZoneKind::Discard: return 15;
    default: return -1;
  }
}

bool MatZones::Reacts(const render::Material& material) { return material.Has(ReactiveProperty); }

void MatZones::Read(std::span<CardZoneGroup* const> groups, TableSide side, float now) {
  full_.fill(0);
  for (const CardZoneGroup* group : groups) {
    if (!group) continue;
    const bool own = group->Side() == side;
    // The arena is let through because its group may belong to neither side, as on the staged
    // table.
    if (!own && group->Kind() != ZoneKind::Reserve && group->Kind() != ZoneKind::Arena) continue;
    if (group->Kind() == ZoneKind::Reserve) {
      std::size_t cards = 0;
      for (const auto& zone : group->Members())
        if (zone) cards += zone->Cards().size();
      // Seven cards give 0.7, ten or more give 1. A later reserve group of the same side replaces
      // this value rather than adding to it.
      full_[own ? ReserveFull : MirroredReserve] =
          std::clamp(static_cast<float>(cards) / ReserveCapacity, 0.f, 1.f);
      continue;
    }
    for (const auto& zone : group->Members()) {
      if (!zone || !zone->HasAddress() || zone->Cards().empty()) continue;
      const int index = IndexOf(group->Kind(), zone->Address().Slot());
      if (index >= 0) full_[static_cast<std::size_t>(index)] = 1;
    }
  }
  for (std::size_t i = 0; i < Count; ++i) {
    const float occupied = full_[i] > 0 ? 1.f : 0.f;
    float changedAt = LongAgo;
    // Only a switch between empty and occupied counts as a change: a reserve going from 3 cards to
    // 4 gets a new fill but keeps its time. The first reading has nothing to compare with.
    if (read_ && state_[i].x != occupied) {
      changedAt = now;
      lastChange_ = now;
    } else if (read_) {
      changedAt = state_[i].y;
    }
    state_[i] = Vec4{occupied, changedAt, full_[i], 0};
  }
  read_ = true;
}

void MatZones::Read(DuelPresenter* board, TableSide side, float now) {
  std::vector<CardZoneGroup*> groups;
  // Without a board the empty list is still read, so places that were occupied become empty and
  // are timed as changed now.
  if (board) groups = board->Owner().FindAllBelow<CardZoneGroup>();
  Read(groups, side, now);
}

void MatZones::Apply(render::Material& material) const {
  material.Set(StateProperty, std::span<const Vec4>(state_));
}

}  // namespace quennath::presentation
