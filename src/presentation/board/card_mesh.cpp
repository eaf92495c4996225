/*
 * Turns four dimensions into the vertices, normals, texture coordinates and triangles of a rounded
 * slab. The constructor traces the outline once, then builds front, back and rim from those
 * points, appending to common vertex arrays but keeping three triangle lists. Build moves the
 * result out as data, Of wraps it in a new mesh, and Shared first looks in a process-wide table.
 * That table holds weak references, so it never keeps a mesh alive by itself.
 */
#include "presentation/board/card_mesh.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <numbers>
#include <string>
#include <string_view>

#include <fmt/format.h>

#include "core/errors.h"
#include "core/process_state.h"

namespace quennath::presentation {
namespace {

constexpr float kSamePoint = 1e-10F;
constexpr float kNoLength = 1e-5F;

void Require(std::string_view name, float value) {
  // Not-a-number is refused along with zero and the negatives, since it is not above zero either.
  if (value > 0) return;
  const std::string printed = fmt::format("{}", value);
  throw ArgumentOutOfRangeError(
      name, printed,
      fmt::format("a card cannot be built with a {} of {}: the width, the height and the thickness "
                  "are all fields on the presenter and all three have to be greater than zero for "
                  "there to be a card there at all",
                  name, printed));
}

/// Meshes by their exact dimensions, kept only while some card draws with them.
struct SharedMeshes {
  std::map<std::array<float, 4>, std::weak_ptr<render::Mesh>> ByDimensions;
};

}  // namespace

CardMesh::CardMesh(float width, float height, float thickness, float radius)
    : width_(width), height_(height), halfThickness_(thickness * 0.5F) {
  // The outline has to come first, since all three parts read it. On a 6 by 8 card a radius of 5
  // becomes 3, and a negative one becomes 0.
  Outline(std::clamp(radius, 0.F, std::min(width, height) * 0.5F));
  AddFront();
  AddBack();
  AddSides();
}

void CardMesh::Outline(float radius) {
  const float hw = width_ / 2;
  const float hh = height_ / 2;
  const std::array<Vec2, 4> centres{Vec2{hw - radius, radius - hh}, Vec2{hw - radius, hh - radius},
                                    Vec2{radius - hw, hh - radius}, Vec2{radius - hw, radius - hh}};
  constexpr float kQuarter = std::numbers::pi_v<float> / 2;
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j <= CornerSegments; ++j) {
      // Corners run anticlockwise from the lower right, a quarter turn each: corner 1 at step 4 of
      // 8 stands at 45 degrees. Both ends of an arc are included, giving at most 4 x 9 = 36
      // points.
      const float a = static_cast<float>(i - 1) * kQuarter +
                      static_cast<float>(j) * kQuarter / static_cast<float>(CornerSegments);
      const Vec2 point = centres[i] + radius * Vec2{std::cos(a), std::sin(a)};
      const Vec2 from = outline_.empty() ? Vec2{0} : point - outline_.back();
      // Coinciding points would make edges without length. With a radius of 0 the nine steps of a
      // corner fall together, which leaves four points in all.
      if (outline_.empty() || glm::dot(from, from) >= kSamePoint) outline_.push_back(point);
    }
  }
  // The loop compares a point only with the one before it, so the last still has to be checked
  // against the first.
  const Vec2 closing = outline_.back() - outline_.front();
  if (outline_.size() > 1 && glm::dot(closing, closing) < kSamePoint) outline_.pop_back();
}

Vec2 CardMesh::Mapped(Vec2 point) const {
  return {(point.x + width_ / 2) / width_, (point.y + height_ / 2) / height_};
}

void CardMesh::AddFront() {
  const auto a = static_cast<std::uint32_t>(vertices_.size());
  for (const Vec2 point : outline_) {
    vertices_.emplace_back(point, -halfThickness_);
    normals_.emplace_back(0, 0, -1);
    uvs_.push_back(Mapped(point));
  }
  const auto n = static_cast<std::uint32_t>(outline_.size());
  // A fan from the part's first vertex, which covers the outline because it is convex. The winding
  // is the reverse of the back's, as the front looks along -z. Writing n - 2 instead would wrap
  // round for an unsigned n below 2.
  for (std::uint32_t i = 0; i + 2 < n; ++i) front_.insert(front_.end(), {a, a + i + 2, a + i + 1});
}

void CardMesh::AddBack() {
  const auto a = static_cast<std::uint32_t>(vertices_.size());
  for (const Vec2 point : outline_) {
    vertices_.emplace_back(point, halfThickness_);
    normals_.emplace_back(0, 0, 1);
    const Vec2 mapped = Mapped(point);
    // Seen from behind, x runs the other way, so u is mirrored: x = -width / 2 gets u = 1.
    uvs_.emplace_back(1 - mapped.x, mapped.y);
  }
  const auto n = static_cast<std::uint32_t>(outline_.size());
  for (std::uint32_t i = 0; i + 2 < n; ++i) back_.insert(back_.end(), {a, a + i + 1, a + i + 2});
}

void CardMesh::AddSides() {
  // The rim samples the back's mirrored picture drawn in from its edges, so that a sleeve's own
  // border runs round the card.
  const auto rim = [&](Vec2 point) {
    const Vec2 mapped = Mapped(point);
    return Vec2{(1 - mapped.x - 0.5F) * (1 - 2 * EdgeInsetAcross) + 0.5F,
                (mapped.y - 0.5F) * (1 - 2 * EdgeInsetAlong) + 0.5F};
  };
  for (std::size_t at = 0; at < outline_.size(); ++at) {
    const Vec2 p = outline_[at];
    const Vec2 q = outline_[(at + 1) % outline_.size()];
    const float length = glm::distance(p, q);
    // With an anticlockwise outline, the edge turned a quarter clockwise points outwards: (0, 1)
    // gives (1, 0).
    const Vec3 normal =
        length > kNoLength ? Vec3{(q.y - p.y) / length, -(q.x - p.x) / length, 0} : Vec3{0};
    const auto n = static_cast<std::uint32_t>(vertices_.size());
    for (const auto& [point, z] : {std::pair{p, -halfThickness_}, std::pair{q, -halfThickness_},
                                   std::pair{p, halfThickness_}, std::pair{q, halfThickness_}}) {
      vertices_.emplace_back(point, z);
      normals_.push_back(normal);
      uvs_.push_back(rim(point));
    }
    sides_.insert(sides_.end(), {n, n + 1, n + 3, n, n + 3, n + 2});
  }
}

render::MeshData CardMesh::Build(float cardWidth, float cardHeight, float thickness,
                                 float cornerRadius) {
  Require("cardWidth", cardWidth);
  Require("cardHeight", cardHeight);
  Require("cardThickness", thickness);
  CardMesh built(cardWidth, cardHeight, thickness, cornerRadius);
  render::MeshData data;
  data.Positions = std::move(built.vertices_);
  data.Normals = std::move(built.normals_);
  data.Uvs.reserve(built.uvs_.size());
  for (const Vec2 uv : built.uvs_) data.Uvs.emplace_back(uv, 0, 0);
  // The order has to match FrontSubMesh, BackSubMesh and SidesSubMesh.
  data.SubMeshes = {std::move(built.front_), std::move(built.back_), std::move(built.sides_)};
  return data;
}

std::shared_ptr<render::Mesh> CardMesh::Of(float cardWidth, float cardHeight, float thickness,
                                           float cornerRadius) {
  return render::Mesh::Create("Card", Build(cardWidth, cardHeight, thickness, cornerRadius));
}

std::shared_ptr<render::Mesh> CardMesh::Shared(float cardWidth, float cardHeight, float thickness,
                                               float cornerRadius) {
  // Checked first, so that dimensions that fail never become a key, and not-a-number, which is
  // neither below nor above any key, never finds another card's mesh.
  Require("cardWidth", cardWidth);
  Require("cardHeight", cardHeight);
  Require("cardThickness", thickness);
  if (std::isnan(cornerRadius)) return Of(cardWidth, cardHeight, thickness, cornerRadius);
  const std::array<float, 4> key{cardWidth, cardHeight, thickness, cornerRadius};
  auto& meshes = ProcessState::Get<SharedMeshes>().ByDimensions;
  if (const auto found = meshes.find(key); found != meshes.end()) {
    // An entry whose last card has gone cannot be locked, and falls through to a rebuild.
    if (auto alive = found->second.lock()) return alive;
  }
  auto made = Of(cardWidth, cardHeight, thickness, cornerRadius);
  std::erase_if(meshes, [](const auto& entry) { return entry.second.expired(); });
  meshes[key] = made;
  return made;
}

}  // namespace quennath::presentation
