#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/math/geometry.h"
#include "platform/math/space.h"
#include "platform/render/mesh.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"

namespace quennath::scene {

/// Rays pass through this layer unless they are asked not to.
inline constexpr int kIgnoreRaysLayer = 2;
inline constexpr LayerMask kRayLayers = ~MaskOf(kIgnoreRaysLayer);

struct RayHit {
  Handle<scene::Object> Object;
  float Distance = 0;
  Vec3 Point{0};
  /// The texture coordinates there; zero on a box.
  Vec2 Uv{0};
};

/// A shape that rays can hit, always where its object stands just now. One that is scaled to
/// nothing along any axis is never hit.
class Collider : public Component {
 public:
  /// Against this collider alone, running or not.
  std::optional<RayHit> Cast(const Ray& ray) const;

 private:
  /// In its object's space; fills in the distance and the texture coordinates.
  virtual std::optional<RayHit> CastLocally(const Ray& ray) const = 0;

  void OnEnable() final;
  void OnDisable() final;
};

/// A ray that starts inside it does not hit it.
class BoxCollider final : public Collider {
 public:
  /// In its object's space.
  Bounds Box{.Extents = Vec3{0.5f}};

 private:
  std::optional<RayHit> CastLocally(const Ray& ray) const override;
  void CopyTo(Object& clone) const override;
};

/// The front faces of a mesh.
class MeshCollider final : public Collider {
 public:
  explicit MeshCollider(std::shared_ptr<render::Mesh> mesh = nullptr);

  std::shared_ptr<render::Mesh> Mesh;

 private:
  std::optional<RayHit> CastLocally(const Ray& ray) const override;
  void CopyTo(Object& clone) const override;
};

/// One hit for each running collider that the ray meets, the nearest first.
std::vector<RayHit> CastAll(const Ray& ray, LayerMask layers = kRayLayers);
std::optional<RayHit> CastNearest(const Ray& ray, LayerMask layers = kRayLayers);

}  // namespace quennath::scene
