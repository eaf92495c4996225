#pragma once

#include "platform/math/color.h"
#include "presentation/board/zone_layouts.h"

namespace quennath::presentation {

/// What the duel scene authors on the board: card colours and dimensions in table units, and the
/// layouts its cards stand by.
struct BoardLook {
  Color SideColour = Color::FromHex(0xE8791A);
  Color UnknownFrontColour = Color::FromHex(0x2B2B33);
  Color OfferedColour = Color::FromHex(0xFFD166);
  Color TargetColour = Color::FromHex(0xFF1A14);
  Color MarkColour = Color::FromHex(0xFFF6E4);
  Color PlayerColour = Color::FromHex(0x4DA0FF);
  float CardWidth = 2.5f;
  float CardHeight = 3.5f;
  float CardThickness = 0.02f;
  float CornerRadius = 0.1f;
  BoardLayouts Layouts;
};

}  // namespace quennath::presentation
