#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/math/color.h"
#include "platform/math/geometry.h"
#include "platform/render/texture.h"
#include "platform/scene/object.h"

namespace quennath::gallery {

inline constexpr Vec2 kCardSize{2.5f, 3.5f};
/// Drawn after the post-processing, so that cards keep their colours.
inline constexpr int kCardLayer = 6;
/// Seen only by the cameras that film faces.
inline constexpr int kStudioLayer = 8;

struct CardDesign {
  std::string Name;
  std::string Rules;
  int Cost = 1;
  Color Hue;
  /// Of the jewel that is its picture.
  int Sides = 6;
};

/// Builds the face under `studio` and films it into a texture: every frame if `live`, else once.
std::shared_ptr<render::Texture> FilmFace(scene::Object& studio, const CardDesign& design,
                                          bool live);

/// Later cards of a fan or a pile need a higher `order`.
scene::Object& AddCard(scene::Object& parent, Vec3 position, std::shared_ptr<render::Texture> face,
                       Color halo, int order = 0);
/// The plain card back, or the sleeve of that key, as the duel shows them.
scene::Object& AddCardBack(scene::Object& parent, Vec3 position, int order = 0,
                           std::string_view sleeve = {});
void AddStats(scene::Object& card, int attack, int health);

}  // namespace quennath::gallery
