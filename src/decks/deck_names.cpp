/*
 * Makes random deck ids and decides which strings may stand as a single path component; the ids it
 * makes pass that check.
 */
#include "decks/deck_names.h"

#include <array>
#include <cstdint>
#include <random>

namespace quennath::decks {

std::string NewId() {
  static constexpr std::string_view kHex = "0123456789abcdef";
  std::random_device random;
  std::array<std::uint8_t, 16> bytes{};
  for (auto& byte : bytes) byte = static_cast<std::uint8_t>(random());
  // A version 4, variant 1 identifier, like any other random one.
  bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);
  // Keeps six random bits and sets the top two to 10, so 0xFF becomes 0xBF and 0x00 becomes 0x80.
  bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);

  std::string id;
  id.reserve(36);
  for (std::size_t index = 0; index < bytes.size(); ++index) {
    if (index == 4 || index == 6 || index == 8 || index == 10) id += '-';
    id += kHex[bytes[index] >> 4];
    id += kHex[bytes[index] & 0x0F];
  }
  return id;
}

bool IsPlainName(std::string_view name) {
  if (name.empty() || name.size() > MostPlainNameBytes || name == "." || name == "..") return false;
  // The length 3 keeps the NUL in the set; a view made from the bare literal would end before it.
  return name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

}  // namespace quennath::decks
