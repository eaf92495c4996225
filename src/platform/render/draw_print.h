#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <type_traits>

namespace quennath::render {

/// What a run of draws would read, folded into one number: every number its shaders would be
/// given, every texture and mesh with its revision, every state, clear and scissor. Two runs with
/// one print draw the same picture, so that a picture kept from the first can stand in for the
/// second. A pass made with a print draws nothing and notes its draws here instead (`PassOptions`).
class DrawPrint {
 public:
  void Add(std::span<const std::byte> bytes) {
    // FNV-1a, eight bytes at a time where it can.
    std::size_t at = 0;
    for (; at + 8 <= bytes.size(); at += 8) {
      std::uint64_t word = 0;
      std::memcpy(&word, bytes.data() + at, 8);
      Mix(word);
    }
    for (; at < bytes.size(); ++at) Mix(static_cast<std::uint64_t>(bytes[at]));
  }
  template <class T>
    requires std::is_trivially_copyable_v<T>
  void Add(const T& value) {
    Add(std::as_bytes(std::span(&value, 1)));
  }
  /// How many there are, and each.
  template <class T>
    requires std::is_trivially_copyable_v<T>
  void AddAll(std::span<const T> values) {
    Add(values.size());
    Add(std::as_bytes(values));
  }

  std::uint64_t Value() const { return value_; }
  bool operator==(const DrawPrint&) const = default;

 private:
  void Mix(std::uint64_t word) {
    value_ ^= word;
    value_ *= 0x100000001b3ULL;
    value_ ^= value_ >> 29;
  }

  std::uint64_t value_ = 0xcbf29ce484222325ULL;
};

}  // namespace quennath::render
