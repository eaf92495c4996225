#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "wire/enumerations.h"

namespace quennath::presentation {

/// The kinds of zone slot on the table. The numbers are fixed: layouts and masks test them.
enum class ZoneKind : std::int32_t {
  Hand = 0,  // one zone per card, the slot its place in the hand
  Army = 1,
  TrapZone = 2,
  Legend = 3,
  Discard = 4,  // a pile: every card in one zone
  Exile = 5,
  Reserve = 6,  // one zone per card, like a hand
  MainDeck = 7,
  NexusDeck = 8,
  Arena = 9,     // shared by both seats
  Revealed = 10  // what the engine showed this viewer out of somewhere the view names no place for
};

inline constexpr int kZoneKinds = 11;

/// The kinds that get a zone group on the table, in the order the groups are made: every kind but
/// `Revealed`.
inline constexpr std::array<ZoneKind, 10> kGroupedKinds{
    ZoneKind::Hand,  ZoneKind::Army,     ZoneKind::TrapZone,  ZoneKind::Reserve, ZoneKind::Legend,
    ZoneKind::Arena, ZoneKind::MainDeck, ZoneKind::NexusDeck, ZoneKind::Discard, ZoneKind::Exile};

/// The member's name, or the number for one outside the enumeration.
std::string NameOf(ZoneKind kind);

/// One zone slot of the board: an owner (none for the shared arena), a kind and a slot counted
/// from 0 within that owner's zones of that kind. An immutable value.
class ZoneAddress {
 public:
  /// Throws `ArgumentOutOfRangeError` on "slot" for a negative slot.
  ZoneAddress(std::optional<wire::PlayerId> owner, ZoneKind kind, int slot);

  std::optional<wire::PlayerId> Owner() const { return owner_; }
  ZoneKind Kind() const { return kind_; }
  int Slot() const { return slot_; }

  /// ((owner + 1, or 0 when shared) × 31 + kind) × 31 + slot, in 32 bits.
  std::int32_t Hash() const;
  /// "One Hand 0", "shared Arena 0": also the name of the zone's scene object.
  std::string Print() const;

  bool operator==(const ZoneAddress&) const = default;

 private:
  std::optional<wire::PlayerId> owner_;
  ZoneKind kind_;
  int slot_;
};

}  // namespace quennath::presentation

template <>
struct std::hash<quennath::presentation::ZoneAddress> {
  std::size_t operator()(const quennath::presentation::ZoneAddress& address) const noexcept {
    return static_cast<std::size_t>(static_cast<std::uint32_t>(address.Hash()));
  }
};
