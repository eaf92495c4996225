#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/math/geometry.h"
#include "platform/render/material.h"
#include "platform/render/texture.h"
#include "platform/ui/detail/paint/mask.h"
#include "platform/ui/detail/paint/polygon.h"

namespace quennath::ui::detail {

/// The passes of "interface/interface.shader", in their order.
enum class Shading { Flat, Gradient, Shadow, Disc, Glyph, Straight, Premultiplied };

/// All that triangles must agree on to share a draw.
struct Ink {
  detail::Shading Shading = detail::Shading::Flat;
  std::shared_ptr<render::Texture> Texture;
  /// Takes the place of the shading.
  std::shared_ptr<render::Material> Material;
  /// The texture or the material belongs to someone who may change it.
  bool Live = false;
  /// Drawn without blending.
  bool Opaque = false;

  /// For a texture from outside the renderer.
  static Ink Showing(std::shared_ptr<render::Texture> texture);
  /// Changes when what a live ink shows does.
  std::uint64_t Revision() const;

  bool operator==(const Ink&) const = default;
};

/// Clipped triangles of one ink, in the panel's pixels. They never change once written.
struct Piece {
  detail::Ink Ink;
  std::vector<Vertex> Vertices;
  std::vector<std::uint32_t> Indices;
  Rect Bounds;
  /// Nothing drawn before it shows here.
  Rect Hides;
  float Area = 0;

  /// How the compositor last saw it, and since which frame.
  struct {
    float Opacity = 0;
    std::uint64_t Revision = 0;
    std::uint64_t Since = 0;
  } Seen;

  void Add(std::span<const Vertex> polygon);
};

/// A piece as one frame shows it. Equal items give equal pixels.
struct Item {
  std::shared_ptr<detail::Piece> Piece;
  float Opacity = 1;
  std::uint64_t Revision = 0;

  bool operator==(const Item&) const = default;
};

/// Clips polygons of one ink and, when it ends, adds them to a list of pieces.
class PieceWriter {
 public:
  PieceWriter(std::vector<std::shared_ptr<Piece>>& pieces, const Clip& clip, Ink ink);
  ~PieceWriter();
  PieceWriter(const PieceWriter&) = delete;
  PieceWriter& operator=(const PieceWriter&) = delete;

  /// Promises, before any is added, that the polygons are opaque, do not overlap and fill `area`.
  void FillsOpaquely(const Rect& area);
  void Add(std::span<const Vertex> polygon);
  void AddInside(std::span<const Vertex> polygon, const Mask& mask);
  void AddOutside(std::span<const Vertex> polygon, const Mask& mask);

 private:
  std::vector<std::shared_ptr<Piece>>& pieces_;
  const Clip& clip_;
  Piece blended_;
  Piece opaque_;
};

}  // namespace quennath::ui::detail
