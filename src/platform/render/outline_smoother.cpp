#include "platform/render/outline_smoother.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

#include "core/scratch.h"
#include "platform/render/detail/outline.h"
#include "platform/render/detail/own_material.h"

namespace quennath::render {
namespace {

// In pixels. A shorter edge makes no step.
constexpr float kShortestEdge = 1;
// In pixels' widths: how far a strip is brought forward, to clear the face that it borders.
constexpr float kLift = 0.75f;

/// Maps a mesh's points to pixels and depth.
class Projector {
 public:
  Projector(const Pass& pass, const Mat4& model)
      : toClip_(pass.Projection() * pass.View() * model),
        size_(pass.Size()),
        lift_(pass.Projection()[2] * (kLift * 2 / (pass.Projection()[1][1] * size_.y))) {}

  /// The one point that lands on no pixel, in the mesh's space.
  Vec4 Eye() const { return glm::inverse(toClip_) * Vec4(0, 0, -1, 0); }

  /// None before the near plane.
  std::optional<Vec3> operator()(Vec3 point) const {
    const Vec4 clip = toClip_ * Vec4(point, 1);
    if (!(clip.z > -clip.w)) return std::nullopt;
    // Which way the view's z runs is the projection's business.
    const Vec4 one = clip + lift_ * clip.w;
    const Vec4 other = clip - lift_ * clip.w;
    return Vec3((Vec2(clip) / clip.w + 1.f) / 2.f * size_,
                std::min(one.z / one.w, other.z / other.w));
  }

 private:
  Mat4 toClip_;
  Vec2 size_;
  Vec4 lift_;
};

}  // namespace

void OutlineSmoother::Add(const Pass& pass, const Mesh& mesh, const Mat4& model) {
  const Projector project(pass, model);
  const Vec4 eye = project.Eye();
  for (const detail::Crease& crease : mesh.Creases()) {
    if (!crease.IsOutlineFrom(eye)) continue;
    const auto from = project(crease.From);
    const auto to = project(crease.To);
    if (from && to) AddStrip(*from, *to);
  }
}

// One pixel thick, so that it takes just the nearest pixel of each column, or row, that it crosses.
void OutlineSmoother::AddStrip(Vec3 from, Vec3 to) {
  const Vec2 extent = glm::abs(Vec2(to - from));
  if (std::max(extent.x, extent.y) < kShortestEdge) return;
  const Vec2 across = extent.x > extent.y ? Vec2(0, 1) : Vec2(1, 0);
  MeshData& data = strips_->Edit();
  const auto first = static_cast<std::uint32_t>(data.Positions.size());
  for (const Vec3& end : {from, to}) {
    for (const float offset : {-0.5f, 0.5f}) {
      data.Positions.push_back(end + Vec3(across * offset, 0));
      data.Uvs.emplace_back(across, offset, 0);
    }
  }
  for (const std::uint32_t corner : {0, 1, 2, 2, 1, 3}) data.SubMeshes[0].push_back(first + corner);
}

void OutlineSmoother::Apply(Pass& pass) {
  if (strips_->Data().Positions.empty()) return;
  const Texture& target = pass.Target();
  const auto before = TemporaryTarget({.Name = "Unsmoothed",
                                       .Size = target.Size(),
                                       .Format = target.Options().Format,
                                       .Srgb = target.Options().Srgb});
  Copy(target, *before);
  const Scratch<PropertyBlock> properties;
  properties->Set(kMainTexture, before);
  pass.Draw(*strips_, detail::OwnMaterial("Hidden/Quennath/Outline"), {.Properties = &*properties});

  MeshData& data = strips_->Edit();
  data.Positions.clear();
  data.Uvs.clear();
  data.SubMeshes[0].clear();
}

}  // namespace quennath::render
