/*
 * Declares one `Tessellate` for each kind of mark, all of which write to the piece list of a
 * `Site`. A `Site` only refers to its placement, clip and list, so these must outlive it.
 */
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "platform/math/color.h"
#include "platform/ui/detail/paint/drawing.h"
#include "platform/ui/detail/paint/mask.h"
#include "platform/ui/detail/paint/piece.h"
#include "platform/ui/detail/paint/shape.h"

namespace quennath::ui::detail {

/// Where marks are placed and clipped, and the list that their triangles go to.
struct Site {
  PieceWriter Write(Ink ink) const { return {Pieces, Within, std::move(ink)}; }

  const Placement& Place;
  const Clip& Within;
  std::vector<std::shared_ptr<Piece>>& Pieces;
};

// Premultiplied, so that multiplying all four channels by one factor makes a tint fainter without
// shifting its hue, as the thin shapes and shadows do.
inline Vec4 TintOf(const Color& color) { return color.Premultiplied().Channels(); }

void Tessellate(const FillMark& fill, const Site& site);
void Tessellate(const BorderMark& border, const Site& site);
void Tessellate(const ShadowMark& shadow, const Site& site);
void Tessellate(const DiscMark& disc, const Site& site);
void Tessellate(const ArcMark& arc, const Site& site);
void Tessellate(const PictureMark& picture, const Site& site);
void Tessellate(const CanvasMesh& mesh, const Site& site);
void Tessellate(const MaterialMark& shaded, const Site& site);
void Tessellate(const TextMark& run, const Site& site);
void Tessellate(const UnderlineMark& underline, const Site& site);
void Tessellate(const PathsMark& paths, const Site& site);

}  // namespace quennath::ui::detail
