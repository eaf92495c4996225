#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/math/geometry.h"
#include "platform/render/mesh.h"

namespace quennath::presentation {

/// The solid of one card: a rounded rectangle with a thickness, in its local x-y plane with the
/// front facing -z, as one mesh of three parts (front, back, rim). Pure but for the shared meshes,
/// which are main thread.
class CardMesh {
 public:
  static constexpr int FrontSubMesh = 0;
  static constexpr int BackSubMesh = 1;
  static constexpr int SidesSubMesh = 2;
  static constexpr int SubMeshes = 3;
  static constexpr int CornerSegments = 8;
  /// The part of the back's picture kept clear at each edge where the rim samples it.
  static constexpr float EdgeInsetAcross = 0.02F;
  static constexpr float EdgeInsetAlong = 0.015F;

  /// A new mesh called "Card". Throws `ArgumentOutOfRangeError` for a width, height or thickness
  /// that is not above zero; the corner radius is clamped to half the shorter side.
  static std::shared_ptr<render::Mesh> Of(float cardWidth, float cardHeight, float thickness,
                                          float cornerRadius);
  /// The same, shared by every card of those dimensions while any of them holds it: a full table
  /// keeps one mesh rather than one for each of its cards.
  static std::shared_ptr<render::Mesh> Shared(float cardWidth, float cardHeight, float thickness,
                                              float cornerRadius);
  /// The vertices and triangles of `Of`, for whoever merges cards into one mesh.
  static render::MeshData Build(float cardWidth, float cardHeight, float thickness,
                                float cornerRadius);

 private:
  CardMesh(float width, float height, float thickness, float radius);

  void Outline(float radius);
  void AddFront();
  void AddBack();
  void AddSides();
  Vec2 Mapped(Vec2 point) const;

  std::vector<Vec3> vertices_;
  std::vector<Vec3> normals_;
  std::vector<Vec2> uvs_;
  std::vector<std::uint32_t> front_;
  std::vector<std::uint32_t> back_;
  std::vector<std::uint32_t> sides_;
  std::vector<Vec2> outline_;
  float width_;
  float height_;
  float halfThickness_;
};

}  // namespace quennath::presentation
