/*
 * Checks, hashes and prints the address of a zone slot. The constructor rejects a negative slot,
 * so `Hash` and `Print` read the fields without testing them again.
 */
#include "presentation/board/zone_address.h"

#include <array>
#include <string_view>

#include "core/errors.h"

namespace quennath::presentation {
namespace {

// Indexed by the number of the kind, so the order must follow `ZoneKind`.
constexpr std::array<std::string_view, kZoneKinds> kKindNames{
    "Hand",    "Army",     "TrapZone",  "Legend", "Discard", "Exile",
    "Reserve", "MainDeck", "NexusDeck", "Arena",  "Revealed"};

}  // namespace

std::string NameOf(ZoneKind kind) {
  const auto number = static_cast<std::int32_t>(kind);
  if (number < 0 || number >= kZoneKinds) return std::to_string(number);
  return std::string(kKindNames[static_cast<std::size_t>(number)]);
}

ZoneAddress::ZoneAddress(std::optional<wire::PlayerId> owner, ZoneKind kind, int slot)
    : owner_(owner), kind_(kind), slot_(slot) {
  if (slot < 0) {
    throw ArgumentOutOfRangeError("slot", std::to_string(slot),
                                  "a zone stands at a slot of its own kind, counted from 0");
  }
}

std::int32_t ZoneAddress::Hash() const {
  // Unsigned, so that the wrap-around is defined.
  const std::uint32_t owner = owner_ ? static_cast<std::uint32_t>(*owner_) + 1 : 0;
  // Shared Arena 0 gives (0 × 31 + 9) × 31 + 0 = 279. Hand 31 and Army 0 of one owner collide, so
  // equality must still decide.
  const std::uint32_t hash =
      (owner * 31 + static_cast<std::uint32_t>(kind_)) * 31 + static_cast<std::uint32_t>(slot_);
  return static_cast<std::int32_t>(hash);
}

std::string ZoneAddress::Print() const {
  std::string printed = owner_ ? wire::Name(*owner_) : "shared";
  printed += ' ';
  printed += NameOf(kind_);
  printed += ' ';
  printed += std::to_string(slot_);
  return printed;
}

}  // namespace quennath::presentation
