/*
 * Turns pictures, meshes and material areas into clipped triangles. For a picture, `Spans` divides
 * each axis by slices or by tiles, `Patches` crosses the two into rectangles, and each rectangle
 * is filled with gradient bands or a bitmap and cut by the mask of the mark's area. Vector
 * pictures are rasterised first and then go the way of bitmaps. Meshes and materials need no
 * patches and write their polygons directly.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <memory>
#include <utility>
#include <variant>
#include <vector>

#include "platform/ui/detail/paint/box_drawing.h"
#include "platform/ui/detail/paint/gradient_bands.h"
#include "platform/ui/detail/paint/tessellator.h"
#include "platform/ui/vector_picture.h"

namespace quennath::ui::detail {
namespace {

// Bounds what tiny tiles on a wide area can cost along one axis. A texture that wraps by itself
// takes one span for any number of tiles, so the limit does not concern it.
constexpr int kMostTilesAcross = 256;

/// A stretch of one axis that shows the picture from one share of it to another.
struct Span {
  float From;
  float To;
  float FromShare = 0;
  float ToShare = 1;
};

/// One rectangle of a tiled or sliced picture.
struct Patch {
  Rect Box;
  Rect Shares;
  /// `Box`, and a little more where it ends with the mark's area, whose rim needs something to cut.
  Rect Shown;
};

// `Slices` divides by the natural size, so a source without a width is shown whole instead.
bool IsSliced(const PictureMark& picture) {
  return picture.Slice != Edges{} && NaturalSize(picture.Source).x > 0;
}

std::vector<Span> Slices(const PictureMark& picture, int axis) {
  const Edges& slice = picture.Slice;
  const Vec2 ends = axis == 0 ? Vec2{slice.Left, slice.Right} : Vec2{slice.Top, slice.Bottom};
  const Vec2 shares = ends / NaturalSize(picture.Source)[axis];
  const float from = picture.Tile.Min()[axis];
  const float to = picture.Tile.Max()[axis];
  // Both ends shrink alike when the tile is too short for them: ends of 10 and 10 in a tile of 10
  // become 5 each, and nothing is left for the middle. The small minimum avoids dividing by zero
  // on an axis without slices.
  const Vec2 shown =
      ends * std::min(picture.SliceScale, (to - from) / std::max(ends[0] + ends[1], 1e-3f));
  // With a natural size of 30, ends of 10 and a tile from 0 to 100 at slice scale 1, the spans are
  // 0 to 10, 10 to 90 and 90 to 100, each showing a third of the picture.
  return {{from, from + shown[0], 0, shares[0]},
          {from + shown[0], to - shown[1], shares[0], 1 - shares[1]},
          {to - shown[1], to, 1 - shares[1], 1}};
}

std::vector<Span> Spans(const PictureMark& picture, int axis) {
  if (IsSliced(picture)) return Slices(picture, axis);
  const float start = picture.Tile.Min()[axis];
  const float size = picture.Tile.Size()[axis];
  const BackgroundRepeat along = axis == 0 ? BackgroundRepeat::RepeatX : BackgroundRepeat::RepeatY;
  // Without repetition along this axis the tile appears once, where it stands.
  if (picture.Repeat != BackgroundRepeat::Repeat && picture.Repeat != along)
    return {{start, start + size}};

  const Rect& area = picture.Area.Box;
  // Counts from the tile that covers the start of the area. An area from 0 to 100 with a tile of
  // 30 at 10 gives a first index of -1 and a count of 4, so the tiles run from -20 to 100.
  const float first = std::floor((area.Min()[axis] - start) / size);
  const float count = std::ceil((area.Max()[axis] - start) / size) - first;
  const auto* texture = std::get_if<std::shared_ptr<render::Texture>>(&picture.Source);
  // Shares above 1 let the sampler do the repeating, so the four tiles above become one span with
  // shares from 0 to 4.
  if (texture && (*texture)->Options().Wrap == render::Wrap::Repeat)
    return {{start + first * size, start + (first + count) * size, 0, count}};
  std::vector<Span> spans;
  for (int tile = 0; tile < count && tile < kMostTilesAcross; ++tile)
    spans.push_back({start + (first + tile) * size, start + (first + tile + 1) * size});
  return spans;
}

std::vector<Patch> Patches(const PictureMark& picture, const Placement& place) {
  const Rect& area = picture.Area.Box;
  const Vec2 pixel = place.Pixel();
  const std::vector<Span> columns = Spans(picture, 0);
  std::vector<Patch> patches;
  for (const Span& row : Spans(picture, 1)) {
    for (const Span& column : columns) {
      const Rect box = Rect::Between({column.From, row.From}, {column.To, row.To});
      // Shrinking the box a little leaves out tiles that merely touch the area's edge.
      if (!box.Grown(-1e-3f).Overlaps(area)) continue;
      // A side at or past the area's edge is moved to one pixel beyond it; a side within the area
      // stays put, so that neighbouring patches do not overlap. With an area from 0 to 100 and a
      // pixel of 0.5 units, a box from -20 to 10 is shown from -0.5 to 10.
      const Vec2 min =
          glm::mix(box.Min(), area.Min() - pixel, glm::lessThan(box.Min(), area.Min() + 1e-3f));
      const Vec2 max =
          glm::mix(box.Max(), area.Max() + pixel, glm::greaterThan(box.Max(), area.Max() - 1e-3f));
      patches.push_back(
          {box, Rect::Between({column.FromShare, row.FromShare}, {column.ToShare, row.ToShare}),
           Rect::Between(min, max)});
    }
  }
  return patches;
}

void OfferOpaque(PieceWriter& writer, const PictureMark& picture, const Mask& mask) {
  // Claims the mask's core only if one tile covers the whole area and the tint is solid; the
  // callers check the picture's own opacity.
  if (picture.Tint.A >= 1 && Encloses(picture.Tile, picture.Area.Box))
    writer.FillsOpaquely(mask.Core());
}

void AddGradient(const Gradient& gradient, const PictureMark& picture, const Site& site) {
  const Mask mask(picture.Area, site.Place);
  PieceWriter writer = site.Write({.Shading = Shading::Gradient});
  // One translucent stop is enough for the whole gradient to be blended.
  if (std::ranges::all_of(gradient.Stops, [](const auto& stop) { return stop.Color.A >= 1; }))
    OfferOpaque(writer, picture, mask);
  for (const Patch& patch : Patches(picture, site.Place)) {
    for (Polygon& band : GradientBands(gradient, patch.Box, patch.Shown)) {
      // The bands carry the gradient's colours as tints, so the picture's tint is multiplied in
      // rather than assigned.
      for (Vertex& vertex : band) vertex.Tint *= TintOf(picture.Tint);
      Transform(band, site.Place.ToPixels);
      writer.AddInside(band, mask);
    }
  }
}

void AddBitmap(const Bitmap& bitmap, Ink ink, const PictureMark& picture, const Site& site) {
  const Mask mask(picture.Area, site.Place);
  PieceWriter writer = site.Write(std::move(ink));
  if (bitmap.Opaque) OfferOpaque(writer, picture, mask);
  for (const Patch& patch : Patches(picture, site.Place)) {
    Polygon quad = Quad(patch.Shown, TintOf(picture.Tint));
    for (Vertex& vertex : quad) {
      // Measured against `Box`, not `Shown`, so the extra rim does not stretch the picture. With a
      // box from 0 to 10 shown from -0.5, the left side gets -0.05.
      const Vec2 across = (vertex.At - patch.Box.Min()) / patch.Box.Size();
      vertex.Uv = {bitmap.UvAt(patch.Shares.Min() + across * patch.Shares.Size()), 0, 0};
    }
    Transform(quad, site.Place.ToPixels);
    writer.AddInside(quad, mask);
  }
}

void AddVector(const VectorPicture& vector, PictureMark picture, const Site& site) {
  const Placement& place = site.Place;
  // Snaps the tile to whole pixels and converts it back to units, so that the raster's texels can
  // fall exactly on pixels. The mark is taken by value because its tile changes here.
  if (place.IsCrisp())
    picture.Tile = place.ToPixels.Inverse().Bounds(Rounded(place.ToPixels.Bounds(picture.Tile)));
  // Snapping can leave nothing: a tile from 10.6 to 11.4 pixels becomes 11 to 11.
  if (!picture.Tile.HasArea()) return;
  // A sliced picture is rasterised at the scale its corners are shown at, since only its middle
  // parts stretch to fill the tile.
  const Vec2 size = IsSliced(picture) ? vector.Size() * picture.SliceScale : picture.Tile.Size();
  const Vec2 pixels =
      glm::clamp(glm::round(size * place.RasterScale), 1.f, 1.f * Bitmap::kLongestSide);
  const Bitmap bitmap = vector.Shown(Int2(pixels), place.Resting);
  AddBitmap(bitmap, {.Shading = Shading::Premultiplied, .Texture = bitmap.Texture}, picture, site);
}

}  // namespace

void Tessellate(const PictureMark& picture, const Site& site) {
  if (picture.Tint.A <= 0 || !picture.Tile.HasArea()) return;
  const auto* texture = std::get_if<std::shared_ptr<render::Texture>>(&picture.Source);
  const auto* vector = std::get_if<std::shared_ptr<const VectorPicture>>(&picture.Source);
  // A source that holds a null texture or vector picture falls through all three cases and draws
  // nothing.
  if (const auto* gradient = std::get_if<Gradient>(&picture.Source))
    AddGradient(*gradient, picture, site);
  else if (texture && *texture)
    AddBitmap({}, Ink::Showing(*texture), picture, site);
  else if (vector && *vector)
    AddVector(**vector, picture, site);
}

void Tessellate(const CanvasMesh& mesh, const Site& site) {
  Ink ink = mesh.Texture ? Ink::Showing(mesh.Texture) : Ink{.Shading = Shading::Gradient};
  ink.Material = mesh.Material;
  // Without a texture or a material there is nothing that could change later, and the ink's
  // revision stays 0.
  ink.Live = mesh.Texture || mesh.Material;
  PieceWriter writer = site.Write(std::move(ink));
  const auto vertex = [&](std::size_t index) {
    const MeshVertex& given = mesh.Vertices[mesh.Indices[index]];
    return Vertex{site.Place.ToPixels(given.At), TintOf(given.Tint), Vec4{given.Uv, 0, 0}};
  };
  // One or two indices left at the end are ignored: 7 indices make two triangles. No mask is used,
  // so only the writer's clip cuts them.
  for (std::size_t index = 0; index + 2 < mesh.Indices.size(); index += 3)
    writer.Add(std::array{vertex(index), vertex(index + 1), vertex(index + 2)});
}

void Tessellate(const MaterialMark& shaded, const Site& site) {
  const Rect& box = shaded.Area.Box;
  const Vec2 pixel = site.Place.Pixel();
  // A pixel more on each side gives the mask a rim to cut. The coordinates still run from 0 to 1
  // across the box itself, so a box 100 pixels wide gets -0.01 to 1.01.
  Polygon quad = Quad(Rect::Between(box.Min() - pixel, box.Max() + pixel));
  for (Vertex& vertex : quad) vertex.Uv = {(vertex.At - box.Min()) / box.Size(), 0, 0};
  Transform(quad, site.Place.ToPixels);
  // The writer is a temporary, so its pieces reach the list at the end of this statement.
  site.Write({.Material = shaded.Material, .Live = true})
      .AddInside(quad, Mask(shaded.Area, site.Place));
}

}  // namespace quennath::ui::detail
