#pragma once

#include <cstdint>

namespace quennath::presentation {

/// Where a seat's things stand on the table, seen by the board's viewer: the viewer's side is
/// near. What belongs to no seat, as the arena, stands on neither.
enum class TableSide : std::int32_t { Near = 0, Far = 1, Neither = 2 };

}  // namespace quennath::presentation
