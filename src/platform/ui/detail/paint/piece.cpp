/*
 * Gathers clipped triangles of one ink into pieces. `PieceWriter` cuts each polygon with its clip,
 * sorts the parts into an opaque and a blended piece, and hands over those that are not empty only
 * when it is destroyed. `FillsOpaquely` has to come before the first polygon, since parts added
 * earlier have already gone to the blended piece.
 */
#include "platform/ui/detail/paint/piece.h"

#include <algorithm>
#include <utility>

namespace quennath::ui::detail {
namespace {

/// Below this many pixels, blending costs less than a draw of its own would.
constexpr float kLeastOpaqueArea = 160 * 160;

}  // namespace

Ink Ink::Showing(std::shared_ptr<render::Texture> texture) {
  const bool premultiplied = texture->Options().Premultiplied;
  return {.Shading = premultiplied ? Shading::Premultiplied : Shading::Straight,
          .Texture = std::move(texture),
          .Live = true};
}

// The sum moves when either revision rises; an ink that is not live stays at 0.
std::uint64_t Ink::Revision() const {
  if (!Live) return 0;
  return (Texture ? Texture->Revision() : 0) + (Material ? Material->Revision() : 0);
}

void Piece::Add(std::span<const Vertex> polygon) {
  const float area = AreaOf(polygon);
  // Written as a negation so that an area that is not a number is dropped as well.
  if (!(area > 1e-4f)) return;
  Area += area;
  Bounds = Joined(Bounds, BoundsOf(polygon));
  const auto first = static_cast<std::uint32_t>(Vertices.size());
  Vertices.insert(Vertices.end(), polygon.begin(), polygon.end());
  // A fan around the first corner, which relies on the polygon being convex. A quad that starts at
  // vertex 4 gives 4, 5, 6 and 4, 6, 7.
  for (std::uint32_t corner = 2; corner < polygon.size(); ++corner)
    Indices.insert(Indices.end(), {first, first + corner - 1, first + corner});
}

PieceWriter::PieceWriter(std::vector<std::shared_ptr<Piece>>& pieces, const Clip& clip, Ink ink)
    : pieces_(pieces), clip_(clip), blended_{.Ink = std::move(ink)} {}

PieceWriter::~PieceWriter() {
  // The opaque part goes first, or it would count as hiding its own rim.
  for (Piece* piece : {&opaque_, &blended_})
    if (!piece->Indices.empty()) pieces_.push_back(std::make_shared<Piece>(std::move(*piece)));
}

void PieceWriter::FillsOpaquely(const Rect& area) {
  const Rect shown = area.Intersection(clip_.Core);
  // Only what the clip's core leaves counts: 100 by 200 pixels make 20,000, below the limit of
  // 25,600, so all stays blended.
  if (shown.Width * shown.Height < kLeastOpaqueArea) return;
  opaque_.Ink = blended_.Ink;
  opaque_.Ink.Opaque = true;
  opaque_.Hides = shown;
}

void PieceWriter::Add(std::span<const Vertex> polygon) {
  clip_.Inside(polygon, [this](std::span<const Vertex> part) {
    // One corner with partial coverage is enough to need blending, since coverage varies across
    // the whole part.
    const auto whole = [](const Vertex& vertex) { return vertex.Coverage >= 1; };
    (opaque_.Ink.Opaque && std::ranges::all_of(part, whole) ? opaque_ : blended_).Add(part);
  });
}

void PieceWriter::AddInside(std::span<const Vertex> polygon, const Mask& mask) {
  mask.Inside(polygon, [this](std::span<const Vertex> part) { Add(part); });
}

void PieceWriter::AddOutside(std::span<const Vertex> polygon, const Mask& mask) {
  mask.Outside(polygon, [this](std::span<const Vertex> part) { Add(part); });
}

}  // namespace quennath::ui::detail
