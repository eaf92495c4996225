#pragma once

#include <cstdint>

namespace quennath::menus {

/// The format chips of the matchmaking screen. Only `Ranked`, `Private` and `VsAi` can be chosen;
/// `Standard` and `Draft` stand for formats not offered yet. `Ranked` is the first choice.
enum class MatchFormat : std::int32_t {
  Standard = 0,
  Ranked = 1,
  Private = 2,
  Draft = 3,
  VsAi = 4,
};

}  // namespace quennath::menus
