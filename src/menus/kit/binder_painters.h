#pragma once

#include <array>
#include <cstddef>
#include <memory>

#include "menus/kit/binder_art.h"
#include "platform/math/color.h"
#include "platform/math/geometry.h"
#include "platform/ui/element.h"

namespace quennath::ui {
class Canvas;
class Path;
}  // namespace quennath::ui

namespace quennath::menus {

// The painters of the collection's binders: small elements that draw the parts of a binder that
// are neither pictures nor text. Every one ignores the pointer. The vector painters draw in
// `Paint`, which the toolkit asks for on first display and on every change of size; setting a
// property does not repaint, so their makers set them right after construction. The retained ones
// (`Threads`, `RodView`, `TurnShade`, `CastShadow`) never paint a path: they are plain children
// over textures baked once, moved by style changes on every frame of a page turn.
//
// Main thread. Made by the collection screen as it builds covers, pages and shelf rows, and
// discarded with their trees; the static gradients and textures live for the process.

/// Light and edge darkening over a leather surface. Covers its parent.
class BinderArt::Shading : public ui::Element {
 public:
  Shading();
  /// Width of the darkened side and bottom bands, capped at a third of the smaller side.
  float Edge = 26;
  void Paint(ui::Canvas& canvas) override;

 private:
  static void Band(ui::Canvas& canvas, const Rect& band, Vec2 from, Vec2 to);
};

/// The dashed seam around a cover. Covers its parent.
class BinderArt::Stitches : public ui::Element {
 public:
  Stitches();
  /// Distance of the seam from each side.
  float Inset = 9;
  void Paint(ui::Canvas& canvas) override;
};

/// Two triangular brass caps on the right-hand corners, or on the left-hand ones. Covers its
/// parent.
class BinderArt::Corners : public ui::Element {
 public:
  Corners();
  bool Left = false;
  /// Length of each cap's two short sides.
  float Reach = 22;
  void Paint(ui::Canvas& canvas) override;

 private:
  void Cap(ui::Canvas& canvas, Vec2 corner, float across, float down) const;
};

/// The gold lozenge with its side rules. Sized by the style sheet.
class BinderArt::Emblem : public ui::Element {
 public:
  Emblem();
  void Paint(ui::Canvas& canvas) override;

 private:
  static void Lozenge(ui::Path& path, Vec2 c, float rx, float ry);
};

/// The three punched ring holes of a page, at its spine side. Covers its parent.
class BinderArt::Holes : public ui::Element {
 public:
  Holes();
  /// The holes at the left-hand edge instead of the right-hand one.
  bool Left = true;
  void Paint(ui::Canvas& canvas) override;
};

/// Two diagonal streaks of sheen over a pocket, laid out on the whole page so that neighbouring
/// pockets show one continuous streak. Each pocket paints only its own piece, so a pocket need not
/// clip. Covers its parent.
class BinderArt::Gloss : public ui::Element {
 public:
  /// Throws `ArgumentError` on "page" for none.
  explicit Gloss(ui::Element* page);
  ui::Element& Page() const { return *page_; }
  void Paint(ui::Canvas& canvas) override;

 private:
  static void Band(ui::Canvas& canvas, const Rect& box, const Rect& sheet, Vec2 origin, float at,
                   float wide, float alpha);
  ui::Element* page_;
};

/// The wooden plank of a shelf. Sized by the style sheet.
class BinderArt::Plank : public ui::Element {
 public:
  Plank();
  void Paint(ui::Canvas& canvas) override;

 private:
  static void Quad(ui::Path& path, const Rect& r);
};

/// A round marker with a downward chevron in the element's text colour: the list goes on below.
/// Sized by the style sheet.
class BinderArt::MoreBelow : public ui::Element {
 public:
  MoreBelow();
  void Paint(ui::Canvas& canvas) override;

  /// The marker's drawing in `box`, for a list that keeps its own marker: a disc of `discAlpha`
  /// under a chevron in `ink`. Nothing for a box without area.
  static void Draw(ui::Canvas& canvas, const Rect& box, Color ink, float discAlpha);
};

/// The ring mechanism down an open binder's spine: a housing with two rivets and `Count` rings,
/// each a shadowed curve under a metal rod. Sized by the style sheet.
class BinderArt::Rings : public ui::Element {
 public:
  static constexpr float HoleInset = 9;
  static constexpr float Reach = 18;
  static constexpr float Thick = 8;

  static const BinderGradient& Steel();
  static const BinderGradient& Glint();
  static const BinderGradient& Dip();
  /// The light across a round rod lit from the left, 0 to 1, at `x` for a rod about `centre`.
  static float Lit(float x, float centre, float radius);

  Rings();
  int Count = 3;
  void Paint(ui::Canvas& canvas) override;

 private:
  static void Housing(ui::Canvas& canvas, const Rect& housing);
  static void Shadow(ui::Canvas& canvas, float centre, float radius, float y);
  static void Rod(ui::Canvas& canvas, float left, float right, float y, float centre, float radius,
                  bool dipLeft, bool dipRight);
};

/// One ring rod seen through a turning page, made of seven plain parts over baked textures so
/// that it looks like the vector rod of `Rings`. Covers its parent.
class BinderArt::RodView : public ui::Element {
 public:
  /// The shade texture covers the centre ± this many radii.
  static constexpr float Span = 1.4F;

  RodView();
  /// Places the parts for a rod from `left` to `right` at height `y`; hides the rod when its ends
  /// are less than 0.5 apart. At most one dip: the left one when both are asked for.
  void Lay(float left, float right, float y, float centre, float radius, bool dipLeft,
           bool dipRight);

  /// The parts, in drawing order: edge, body, shade, glint, seam, seam light, dip.
  ui::Element& Part(int at) const { return *parts_.at(at); }
  /// The pixels of "Ring rod shading", 256 by 1.
  static std::array<Rgba8, 256> ShadingPixels();

 private:
  enum : std::size_t { kEdge, kBody, kShade, kGlint, kSeam, kSeamLight, kDip };

  /// The texture "Ring rod shading": `ShadingPixels` uploaded once.
  static std::shared_ptr<render::Texture> Shading();
  /// A plain part: absolute, ignoring the pointer.
  static ui::Ref<> Part();
  /// `texture` stretched over the whole part, once.
  static void Image(ui::Element& part, std::shared_ptr<render::Texture> texture);
  /// At `box`, with every corner rounded by `corner`.
  static void Place(ui::Element& part, const Rect& box, float corner);

  std::array<ui::Ref<>, 7> parts_;
};

/// Three ring rods threading through the holes of a turning page. Covers its parent; starts
/// hidden.
class BinderArt::Threads : public ui::Element {
 public:
  static constexpr int Count = 3;

  Threads();
  /// The rods run from the page's `edge` through its hole at `hole` to 4.5 beyond it, about a ring
  /// of `centre` and `radius`.
  void Through(float edge, float hole, float centre, float radius);
  void Hide();

  float Edge() const { return edge_; }
  float Hole() const { return hole_; }
  float Centre() const { return centre_; }
  float Radius() const { return radius_; }
  bool Shown() const { return shown_; }
  RodView& Rod(int at) const { return *rods_.at(at); }

 private:
  void Lay();
  std::array<ui::Ref<RodView>, Count> rods_;
  float edge_ = 0, hole_ = 0, centre_ = 0, radius_ = 0;
  bool shown_ = false;
};

/// The shade and the light over one strip of a turning page. Covers its parent; starts clear.
class BinderArt::TurnShade : public ui::Element {
 public:
  TurnShade();
  float Amount() const { return amount_; }
  /// Clamped to 0 … 1; the element's opacity.
  void SetAmount(float amount);
  bool SpineLeft() const { return spineLeft_; }
  void SetSpineLeft(bool spineLeft);
  bool Even() const { return even_; }
  void SetEven(bool even);

  ui::Element& Deep() const { return *shade_; }
  ui::Element& Lit() const { return *lit_; }

 private:
  void Dress();
  ui::Ref<> shade_;
  ui::Ref<> lit_;
  float amount_ = 0;
  bool spineLeft_ = true;
  bool even_ = false;
};

/// The shadow a turning page casts on the page beneath it, dark at the page's edge. Starts
/// clear.
class BinderArt::CastShadow : public ui::Element {
 public:
  static constexpr float Longest = 70;

  CastShadow();
  float Amount() const { return amount_; }
  void SetAmount(float amount);
  bool FallsRight() const { return fallsRight_; }
  void SetFallsRight(bool fallsRight);
  /// Falls from `edge` over `reach` to the right, or to the left, at `amount`.
  void Cast(float edge, float reach, bool right, float amount);

 private:
  float amount_ = 0;
  bool fallsRight_ = true;
};

}  // namespace quennath::menus
