#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/math/color.h"
#include "platform/math/geometry.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/texture.h"
#include "platform/scene/mesh_renderer.h"

namespace quennath::scene {
class Object;
}

namespace quennath::presentation::detail {

// What the marks drawn over a card share: flat plates facing the viewer, pictures painted texel by
// texel, and materials on the card shaders. Main thread.

inline constexpr float kSourceAlpha = 5;
inline constexpr float kOne = 1;
inline constexpr float kOneMinusSourceAlpha = 10;
inline constexpr float kAlways = 8;

/// Each channel lifted `amount` of the way toward white; alpha kept.
Color Whitened(Color colour, float amount);

/// A `width` by `height` rectangle around the origin facing −z, texture coordinates 0 to 1.
render::MeshData PlateData(float width, float height);
std::shared_ptr<render::Mesh> Plate(std::string name, float width, float height);
/// Signed distance from the rounded rectangle round the origin of those half extents, positive
/// outside.
float FromTheEdge(float x, float y, float halfWidth, float halfHeight, float corner);

/// A picture of `size` texels whose texel at column `j`, row `i` (row 0 at the bottom) `at` gives.
/// With `mips` it is filtered trilinearly through every level; otherwise bilinearly.
std::shared_ptr<render::Texture> Painted(std::string name, Int2 size, bool mips,
                                         const std::function<Color(int j, int i)>& at);

/// "Quennath/Card Unlit" over `picture`, blended by `destination` over what lies behind, without
/// writing depth. Throws `InvalidOperationError` when the shader is missing.
std::shared_ptr<render::Material> Unlit(std::string name, std::shared_ptr<render::Texture> picture,
                                        Color tint, int queue, float destination);

/// A resource picture that the build bakes into the duel's table marks. Throws
/// `InvalidOperationError` naming `path` and `why` when it is missing.
std::shared_ptr<render::Texture> Baked(std::string_view path, std::string_view why);

/// A child of `parent` on its layer, with a renderer of `mesh` and `material`.
scene::MeshRenderer& AddPlate(scene::Object& parent, std::string name, Vec3 at,
                              std::shared_ptr<render::Mesh> mesh,
                              std::shared_ptr<render::Material> material);
scene::Object& AddPart(scene::Object& parent, std::string name);

/// Sets the object's active flag only when it differs.
void Activate(scene::Object& object, bool active);
/// Uniform in x and y, 1 in z.
void ScaleAcross(scene::Object& object, float scale);

}  // namespace quennath::presentation::detail
