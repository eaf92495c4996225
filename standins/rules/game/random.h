#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <utility>

namespace quennath::rules {

/// SplitMix64. The standard library's distributions differ between implementations, and tutorials
/// and replays rely on every shuffle staying as it is.
class Random {
 public:
  explicit Random(std::uint64_t seed = 0) : state_(seed) {}

  std::uint64_t Next() {
    std::uint64_t mixed = state_ += 0x9e3779b97f4a7c15;
    mixed = (mixed ^ (mixed >> 30)) * 0xbf58476d1ce4e5b9;
    mixed = (mixed ^ (mixed >> 27)) * 0x94d049bb133111eb;
    return mixed ^ (mixed >> 31);
  }

  /// From 0 to `bound` - 1. `bound` must be positive.
  std::size_t Below(std::size_t bound) { return Next() % bound; }

  template <class Range>
  void Shuffle(Range& range) {
    for (std::size_t left = std::size(range); left > 1; --left) {
      std::swap(range[left - 1], range[Below(left)]);
    }
  }

 private:
  std::uint64_t state_;
};

}  // namespace quennath::rules
