#pragma once

#include <array>
#include <memory>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/math/color.h"
#include "platform/math/geometry.h"
#include "platform/render/texture.h"
#include "platform/ui/path.h"

namespace quennath::ui {
class Element;
}

namespace quennath::menus {

/// A gradient as the binders and ramps keep one: colour keys and alpha keys on their own times
/// from 0 to 1, each in order. A value, cheap to copy.
struct BinderGradient {
  struct ColourKey {
    float Time = 0;
    /// Only red, green and blue are read.
    Color Colour;
  };
  struct AlphaKey {
    float Time = 0;
    float Alpha = 1;
  };

  /// The colour between the neighbouring colour keys and the alpha between the neighbouring alpha
  /// keys, both linear, and the first or last key's value beyond the ends. No keys of a kind give
  /// black, or opaque.
  Color At(float time) const;

  std::vector<ColourKey> Colours;
  std::vector<AlphaKey> Alphas;
};

/// The drawing kit of the menus' run-time art: the eight leathers of the collection's binders
/// over one generated grain, gradient ramps and their linear fills, ramps baked into textures
/// one texel thin, and the small style operations that lay such pictures over an element. Nothing
/// here is loaded from a picture: all of it is computed from the constants below.
///
/// Static, main thread: every operation makes textures or styles elements. The grain is made once
/// for the process; `Baked` makes a new texture on every call, which its caller keeps.
class BinderArt {
 public:
  // The painters, in binder_painters.h: covers, pages and shelf; then the rings and the page
  // turn's art.
  class Shading;
  class Stitches;
  class Corners;
  class Emblem;
  class Holes;
  class Gloss;
  class Plank;
  class MoreBelow;
  class Rings;
  class RodView;
  class Threads;
  class TurnShade;
  class CastShadow;

  static constexpr std::string_view GrainName = "Binder grain";
  static constexpr std::string_view RampName = "Binder ramp";
  /// The grain's side and a baked ramp's length, in texels.
  static constexpr int GrainSize = 256;
  static constexpr int RampLength = 256;
  static constexpr int GrainSeed = 616;

  /// The binders' leathers, chosen by a binder's place among the binders.
  static constexpr std::array<Rgba8, 8> Leathers{{{122, 30, 26, 255},
                                                  {28, 72, 76, 255},
                                                  {40, 70, 40, 255},
                                                  {34, 44, 92, 255},
                                                  {86, 36, 82, 255},
                                                  {104, 66, 30, 255},
                                                  {58, 62, 70, 255},
                                                  {92, 20, 44, 255}}};
  /// The emblem's gold.
  static constexpr Color Gold{222 / 255.F, 182 / 255.F, 98 / 255.F, 1};

  /// The leather of binder `at`; the colours repeat every eight binders, negative ones too.
  static Color Leather(int at);
  /// The grey leather grain, 256 texels square, tiling without a seam; made on first use.
  static std::shared_ptr<render::Texture> Grain();
  /// The grain's pixels, row 0 first as the texture lays them out.
  static std::vector<Rgba8> GrainPixels();
  /// t² (3 − 2t), unclamped.
  static float Smooth(float t) { return t * t * (3 - 2 * t); }

  /// The grain tinted by `tint`, repeated at its own size over the element's background.
  static void Dress(ui::Element& element, Color tint);
  /// A fill from `start` to `end` over two keys, `from` at 0 and `to` at 1, alphas included.
  static ui::LinearGradient Linear(Color from, Color to, Vec2 start, Vec2 end, ui::Beyond mode);
  /// A clamped fill from `start` to `end` over `Ramp(keys)`.
  static ui::LinearGradient Linear(Vec2 start, Vec2 end,
                                   std::span<const std::pair<float, Color>> keys);
  /// One colour key and one alpha key per (time, colour), both at its time, in the list's order.
  static BinderGradient Ramp(std::span<const std::pair<float, Color>> keys);
  /// A new texture of the gradient at 256 points: `RampLength` by 1, or 1 by `RampLength` when
  /// `down`. Across, time 0 is at its left, or its right when `reversed`; down, time 0 is always
  /// at its top.
  static std::shared_ptr<render::Texture> Baked(const BinderGradient& gradient, bool reversed,
                                                bool down);
  /// The texels `Baked` uploads, from the texture's first (its left, or its bottom row).
  static std::vector<Rgba8> BakedPixels(const BinderGradient& gradient, bool reversed, bool down);

  /// The background image covers the element exactly, once.
  static void Stretch(ui::Element& element);
  /// Every corner rounded by `radius` pixels.
  static void Round(ui::Element& element, float radius);
  /// Placed absolutely over the whole of its parent.
  static void Cover(ui::Element& element);
  /// `path` begins again as the closed outline of `box` with corners of `radius`, held to half
  /// the smaller side; nothing is filled or stroked.
  static void Round(ui::Path& path, const Rect& box, float radius);
};

}  // namespace quennath::menus
