/*
 * Finds where rays meet boxes and meshes. Cast takes the ray into the object's space, lets the
 * shape's CastLocally find the distance there, and adds the object and the point in the world.
 * Colliders are in a shared roster while they run, and CastAll and CastNearest walk it, taking at
 * most one hit from each.
 */
#include "platform/scene/collider.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>

#include "platform/scene/detail/roster.h"

namespace quennath::scene {
namespace {

// Only a strictly nearer hit replaces the one that is held, so of two at the same distance the
// first stays.
void KeepNearer(std::optional<RayHit>& nearest, const std::optional<RayHit>& hit) {
  if (hit && (!nearest || hit->Distance < nearest->Distance)) nearest = hit;
}

// The layer is tested first, so a collider that is not asked for costs no matrix inverse.
std::optional<RayHit> CastWithin(LayerMask layers, const Collider& collider, const Ray& ray) {
  return layers & MaskOf(collider.Owner().Layer()) ? collider.Cast(ray) : std::nullopt;
}

std::optional<RayHit> CastAtTriangle(const Ray& ray, const render::MeshData& mesh,
                                     std::span<const std::uint32_t> corners) {
  const auto& points = mesh.Positions;
  const auto hit =
      Intersect(ray, {points.at(corners[0]), points.at(corners[1]), points.at(corners[2])});
  if (!hit) return std::nullopt;
  Vec2 uv{0};
  // Blends the corners' coordinates by the hit's weights: 0.5, 0.5 and 0 over a u of 0, 1 and 1
  // give 0.5. Without uvs the result stays zero.
  for (int corner = 0; corner < 3 && !mesh.Uvs.empty(); ++corner)
    uv += Vec2{mesh.Uvs.at(corners[corner])} * hit->Weights[corner];
  return RayHit{.Distance = hit->Distance, .Uv = uv};
}

}  // namespace

std::optional<RayHit> Collider::Cast(const Ray& ray) const {
  const Mat4& toWorld = Owner().LocalToWorld();
  // A matrix that flattens its object has no inverse to take the ray through.
  if (glm::determinant(toWorld) == 0) return std::nullopt;
  // The direction keeps its new length, so that distances mean the same in both spaces.
  const Mat4 toLocal = glm::inverse(toWorld);
  // On an object scaled by 2, a direction of length 1 becomes 0.5 long. A surface 4 away in the
  // world is 2 away here, which is again 4 such steps.
  auto hit =
      CastLocally({TransformPoint(toLocal, ray.Origin), TransformVector(toLocal, ray.Direction)});
  if (hit) {
    hit->Object = Owner();
    hit->Point = ray.At(hit->Distance);
  }
  return hit;
}

void Collider::OnEnable() { Roster<Collider>::Join(*this); }
void Collider::OnDisable() { Roster<Collider>::Leave(*this); }

std::optional<RayHit> BoxCollider::CastLocally(const Ray& ray) const {
  const std::optional<float> distance = Intersect(ray, Box);
  return distance ? std::optional(RayHit{.Distance = *distance}) : std::nullopt;
}

void BoxCollider::CopyTo(Object& clone) const { clone.Add<BoxCollider>(*this); }

MeshCollider::MeshCollider(std::shared_ptr<render::Mesh> mesh) : Mesh(std::move(mesh)) {}

std::optional<RayHit> MeshCollider::CastLocally(const Ray& ray) const {
  if (!Mesh) return std::nullopt;
  std::optional<RayHit> nearest;
  for (const std::span<const std::uint32_t> indices : Mesh->Data().SubMeshes) {
    // Leftover indices that make no whole triangle are ignored: 7 of them give two triangles.
    for (std::size_t first = 0; first + 3 <= indices.size(); first += 3)
      KeepNearer(nearest, CastAtTriangle(ray, Mesh->Data(), indices.subspan(first, 3)));
  }
  return nearest;
}

void MeshCollider::CopyTo(Object& clone) const { clone.Add<MeshCollider>(*this); }

std::vector<RayHit> CastAll(const Ray& ray, LayerMask layers) {
  std::vector<RayHit> hits;
  for (const Collider* collider : Roster<Collider>::All()) {
    // Inserting behind equal distances keeps the hits sorted at every step, and ties in the
    // roster's order.
    if (const auto hit = CastWithin(layers, *collider, ray))
      hits.insert(std::ranges::upper_bound(hits, hit->Distance, {}, &RayHit::Distance), *hit);
  }
  return hits;
}

std::optional<RayHit> CastNearest(const Ray& ray, LayerMask layers) {
  std::optional<RayHit> nearest;
  for (const Collider* collider : Roster<Collider>::All())
    KeepNearer(nearest, CastWithin(layers, *collider, ray));
  return nearest;
}

}  // namespace quennath::scene
