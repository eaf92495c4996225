#include "session/runner/split_mix64.h"

#include <string>

#include "core/errors.h"

namespace quennath::session {

SplitMix64::Draw SplitMix64::NextInt(int boundExclusive) const {
  if (boundExclusive < 1) {
    throw ArgumentOutOfRangeError("boundExclusive", std::to_string(boundExclusive),
                                  "a draw needs at least one candidate");
  }
  const std::uint64_t state = state_ + GoldenGamma;
  std::uint64_t mixed = (state ^ (state >> 30)) * MixMultiplier1;
  mixed = (mixed ^ (mixed >> 27)) * MixMultiplier2;
  mixed ^= mixed >> 31;

  // The remainder is the signed one. The unsigned one differs, and would change every seeded duel.
  const auto remainder = static_cast<int>(static_cast<std::int64_t>(mixed) % boundExclusive);
  return {.Next = SplitMix64(static_cast<std::int64_t>(state)),
          .Value = remainder < 0 ? remainder + boundExclusive : remainder};
}

}  // namespace quennath::session
