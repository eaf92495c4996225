#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/math/color.h"
#include "platform/math/geometry.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"

/// What the stage is built from. Everything lies in its parent's x-y plane and rises towards -z, on
/// its parent's layer.
namespace quennath::gallery {

inline constexpr Color kGold = Color::FromHex(0xFFD166);
inline constexpr Color kBrass = Color::FromHex(0x9A7433);

scene::Object& AddPart(scene::Object& parent, std::string name, Vec3 position);

/// A rounded rectangle that darkens from its middle, with a rim and a halo.
struct Plate {
  Vec2 Size{1};
  float Radius = 0.12f;
  Color Middle = Color::Black();
  Color Edge = Color::Black();
  Color Rim = kBrass;
  float RimWidth = 0.03f;
  Color Halo = Color::Transparent();
  float HaloReach = 0;
  float Rays = 0;
  float Rings = 0;
  /// Added to the transparent queue.
  int Queue = 0;
};
scene::Object& AddPlate(scene::Object& parent, Vec3 position, const Plate& plate);

/// A lit, faceted solid of revolution.
struct Solid {
  /// Radius and height, from the bottom up.
  std::vector<Vec2> Outline;
  int Sides = 8;
  Color Surface = Color::White();
  Color Glow = Color::Black();
  float Smoothness = 0.5f;
};
scene::Object& AddSolid(scene::Object& parent, Vec3 position, const Solid& solid);

struct Lettering {
  std::string Family = "Cinzel";
  float Size = 1;
  float Spacing = 0;
  Color Fill = Color::White();
  float OutlineWidth = 0;
  int Queue = 0;
};
scene::Object& AddLettering(scene::Object& parent, Vec3 position, std::string_view words,
                            const Lettering& lettering);

/// A sun from above and behind the viewer and a cool sky light, as the pictures of the board's
/// cards are lit.
void AddStudioLight(scene::Scene& stage);
/// The studio's light and an object "board" lying flat on the ground before it, as a board's own
/// frame stands on a table.
scene::Object& AddLyingBoard(scene::Scene& stage);

}  // namespace quennath::gallery
