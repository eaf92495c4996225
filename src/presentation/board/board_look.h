/*
 * Bundles the board's colours, card dimensions and layouts, with named defaults that also serve as
 * the fields' starting values.
 */
#pragma once

#include "platform/math/color.h"
#include "presentation/board/zone_layouts.h"

namespace quennath::presentation {

/// What the duel scene authors on the board: card colours and dimensions in table units, and the
/// layouts its cards stand by.
struct BoardLook {
  static constexpr Color DefaultSideColour = Color::FromHex(0xE8791A);
  static constexpr Color DefaultUnknownFrontColour = Color::FromHex(0x2B2B33);
  static constexpr Color DefaultOfferedColour = Color::FromHex(0xFFD166);
  static constexpr Color DefaultTargetColour = Color::FromHex(0xFF1A14);
  static constexpr Color DefaultMarkColour = Color::FromHex(0xFFF6E4);
  static constexpr Color DefaultPlayerColour = Color::FromHex(0x4DA0FF);
  // Width, height, thickness and corner radius share one unit, so they must be scaled together:
  // the default corner of 0.1 is 4% of the default width, and fifty default cards stack to a
  // height of 1.
  static constexpr float DefaultCardWidth = 2.5f;
  static constexpr float DefaultCardHeight = 3.5f;
  static constexpr float DefaultCardThickness = 0.02f;
  static constexpr float DefaultCornerRadius = 0.1f;

  // A look created without any settings is complete, and changing one field leaves the other
  // defaults in force.
  Color SideColour = DefaultSideColour;
  Color UnknownFrontColour = DefaultUnknownFrontColour;
  Color OfferedColour = DefaultOfferedColour;
  Color TargetColour = DefaultTargetColour;
  Color MarkColour = DefaultMarkColour;
  Color PlayerColour = DefaultPlayerColour;
  float CardWidth = DefaultCardWidth;
  float CardHeight = DefaultCardHeight;
  float CardThickness = DefaultCardThickness;
  float CornerRadius = DefaultCornerRadius;
  BoardLayouts Layouts;
};

}  // namespace quennath::presentation
