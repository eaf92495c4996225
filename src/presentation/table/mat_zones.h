#pragma once

#include <array>
#include <span>

#include "platform/math/geometry.h"
#include "platform/render/material.h"
#include "platform/render/properties.h"
#include "presentation/board/table_side.h"
#include "presentation/board/zone_address.h"

namespace quennath::presentation {

class CardZoneGroup;
class DuelPresenter;

/// Which zones of one side of the board hold cards, as a playmat shows them: for each of sixteen
/// places its occupancy, when that last changed and how full it is. Main thread; owned by a
/// playmat's controller.
class MatZones {
 public:
  static constexpr int Count = 16;
  static constexpr render::PropertyId ReactiveProperty{"_ZoneReactive"};
  static constexpr render::PropertyId StateProperty{"_ZoneState"};
  /// This side's reserve, and the other side's, which a playmat shows mirrored.
  static constexpr int ReserveFull = 10;
  static constexpr int MirroredReserve = 11;
  /// The change time of the first reading: long enough ago that nothing fades in.
  static constexpr float LongAgo = -1000;
  /// Cards at which a reserve counts as full.
  static constexpr int ReserveCapacity = 10;

  /// The place of a zone slot: the army's 0 to 4, the traps' 5 to 7, the decks 8 and 9, the
  /// reserve 10, the legend 12, the arena 13, exile 14 and discard 15; -1 for anything else, the
  /// hand and revealed cards among them.
  static int IndexOf(ZoneKind kind, int slot);
  /// The material has the property "_ZoneReactive".
  static bool Reacts(const render::Material& material);

  /// Reads the groups for `side`: the other side's groups count only for its reserve and the arena.
  void Read(std::span<CardZoneGroup* const> groups, TableSide side, float now);
  /// The groups below `board`'s object; nothing is occupied without a board.
  void Read(DuelPresenter* board, TableSide side, float now);
  /// Writes the sixteen places to "_ZoneState".
  void Apply(render::Material& material) const;

  /// Per place: (occupied 1 or 0, changed at, fill, 0).
  std::span<const Vec4, Count> State() const { return state_; }
  /// The latest change of any place; `LongAgo` when none was seen.
  float LastChange() const { return lastChange_; }

 private:
  std::array<Vec4, Count> state_{};
  std::array<float, Count> full_{};
  bool read_ = false;
  float lastChange_ = LongAgo;
};

}  // namespace quennath::presentation
