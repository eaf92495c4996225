#pragma once

#include <cstdint>

namespace quennath::session {

/// The published SplitMix64 generator, as an immutable value: a draw gives the next generator.
class SplitMix64 {
 public:
  static constexpr std::uint64_t GoldenGamma = 0x9E3779B97F4A7C15;
  static constexpr std::uint64_t MixMultiplier1 = 0xBF58476D1CE4E5B9;
  static constexpr std::uint64_t MixMultiplier2 = 0x94D049BB133111EB;

  struct Draw;

  explicit SplitMix64(std::int64_t state) : state_(static_cast<std::uint64_t>(state)) {}

  /// A value from zero up to `boundExclusive`, which must be at least 1.
  [[nodiscard]] Draw NextInt(int boundExclusive) const;

 private:
  std::uint64_t state_;
};

struct SplitMix64::Draw {
  SplitMix64 Next;
  int Value;
};

}  // namespace quennath::session
