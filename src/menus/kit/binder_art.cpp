/*
 * Computes the menus' art from constants and gradients, and styles elements with it. `GrainPixels`
 * and `BakedPixels` produce plain texels, which `Grain` and `Baked` upload, the first into a
 * texture kept in process state and the second into a new one each time. `Dress` tiles the grain,
 * while `Stretch` sets the same size and repeat styles the other way, so whichever runs last on an
 * element decides how its picture lies. The grain depends on the exact order of random draws: one
 * added, removed or moved changes the picture from there on.
 */
#include "menus/kit/binder_art.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/process_state.h"
#include "platform/render/image.h"
#include "platform/ui/element.h"
#include "platform/ui/style_properties.h"
#include "platform/ui/style_values.h"

namespace quennath::menus {
namespace {

/// Knuth's subtractive generator of doubles in [0, 1), so that one seed gives one grain on every
/// platform.
class Subtractive {
 public:
  explicit Subtractive(int seed) {
    // The magnitude of INT_MIN does not fit an int, so INT_MAX stands in for it. Seed 616 makes
    // the first `mj` 161803398 - 616 = 161802782.
    const int subtraction = seed == INT_MIN ? INT_MAX : std::abs(seed);
    int mj = kSeed - subtraction;
    table_[55] = mj;
    int mk = 1;
    for (int i = 1; i < 55; ++i) {
      // 21 and 55 share no factor, so the steps 21, 42, 8 and so on visit each slot from 1 to 54
      // once. Slot 55 is already set, and slot 0 stays unused throughout.
      const int ii = 21 * i % 55;
      table_[ii] = mk;
      mk = mj - mk;
      if (mk < 0) mk += INT_MAX;
      mj = table_[ii];
    }
    for (int k = 1; k < 5; ++k)
      for (int i = 1; i < 56; ++i) {
        // The partner slot wraps within 1 to 55: slot 1 takes 32 and slot 55 takes 31. The passes
        // work in place, so later slots already use changed values.
        table_[i] -= table_[1 + (i + 30) % 55];
        if (table_[i] < 0) table_[i] += INT_MAX;
      }
  }

  double Next() {
    // The two indices walk the table 21 slots apart, starting at 1 and 22, and wrap from 55 to 1.
    // Each result replaces the slot it came from, so the table is the generator's whole state
    // besides the indices.
    if (++next_ >= 56) next_ = 1;
    if (++nextp_ >= 56) nextp_ = 1;
    int drawn = table_[next_] - table_[nextp_];
    // INT_MAX would scale to exactly 1, which the range leaves out.
    if (drawn == INT_MAX) --drawn;
    if (drawn < 0) drawn += INT_MAX;
    table_[next_] = drawn;
    return drawn * (1.0 / INT_MAX);
  }

 private:
  static constexpr int kSeed = 161803398;
  std::array<int, 56> table_{};
  int next_ = 0;
  int nextp_ = 21;
};

struct Kept {
  std::shared_ptr<render::Texture> Grain;
};

template <class Key, class Value>
float Between(const std::vector<Key>& keys, float time, Value value, float none) {
  if (keys.empty()) return none;
  if (time <= keys.front().Time) return value(keys.front());
  for (std::size_t i = 1; i < keys.size(); ++i) {
    const Key& a = keys[i - 1];
    const Key& b = keys[i];
    if (time <= b.Time) {
      const float span = b.Time - a.Time;
      return span > 0 ? value(a) + (value(b) - value(a)) * (time - a.Time) / span : value(b);
    }
  }
  return value(keys.back());
}

std::uint8_t Byte(float channel) {
  // The clamp comes first, since a value outside 0 to 255 would wrap in the narrowing. Rounding
  // takes 0.5 to 128, where cutting would give 127.
  return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.F, 1.F) * 255));
}

}  // namespace

Color BinderGradient::At(float time) const {
  using C = ColourKey;
  return {Between(
              Colours, time, [](const C& k) { return k.Colour.R; }, 0),
          Between(
              Colours, time, [](const C& k) { return k.Colour.G; }, 0),
          Between(
              Colours, time, [](const C& k) { return k.Colour.B; }, 0),
          Between(Alphas, time, [](const AlphaKey& k) { return k.Alpha; }, 1)};
}

Color BinderArt::Leather(int at) {
  // A remainder in C++ keeps the sign of `at`, hence the added 8: -1 becomes 7, and 9 becomes 1.
  // The 8 must match the length of `Leathers`.
  const Rgba8 leather = Leathers[static_cast<std::size_t>((at % 8 + 8) % 8)];
  return Color::FromBytes(leather.R, leather.G, leather.B, leather.A);
}

std::vector<Rgba8> BinderArt::GrainPixels() {
  Subtractive random(GrainSeed);
  constexpr int kCells = 16;
  constexpr int kCell = GrainSize / kCells;
  // Sixteen cells need seventeen points a side, because each cell also reads its right and
  // next-row neighbours.
  std::array<std::array<float, kCells + 1>, kCells + 1> noise{};  // [x][y]
  for (int y = 0; y <= kCells; ++y)
    for (int x = 0; x <= kCells; ++x) noise[x][y] = static_cast<float>(random.Next());
  // The last row and column repeat the first, so the grain tiles.
  for (int k = 0; k <= kCells; ++k) {
    // The edge points are drawn first and then overwritten, so they still use up random numbers.
    // After the loop all four corners equal `noise[0][0]`.
    noise[kCells][k] = noise[0][k];
    noise[k][kCells] = noise[k][0];
  }
  std::vector<Rgba8> pixels;
  pixels.reserve(GrainSize * GrainSize);
  for (int r = 0; r < GrainSize; ++r)
    for (int c = 0; c < GrainSize; ++c) {
      const float fy = static_cast<float>(r) / kCell;
      const float fx = static_cast<float>(c) / kCell;
      // Row 40 gives 2.5: cell 2, halfway to point 3. Row 255 gives cell 15, whose far neighbour
      // is the repeated point 16.
      const int y0 = static_cast<int>(fy);
      const int x0 = static_cast<int>(fx);
      // Smoothing flattens the blend at each cell's edge, where a straight blend would show
      // creases along the lattice.
      const float wy = std::clamp(Smooth(fy - y0), 0.F, 1.F);
      const float wx = std::clamp(Smooth(fx - x0), 0.F, 1.F);
      const float top = noise[x0][y0] + (noise[x0 + 1][y0] - noise[x0][y0]) * wx;
      const float bottom = noise[x0][y0 + 1] + (noise[x0 + 1][y0 + 1] - noise[x0][y0 + 1]) * wx;
      const float v = top + (bottom - top) * wy;
      // One draw serves both the fine noise and the specks, which fall on about 7% of the texels.
      // With `v` at 0.5, a draw of 0.5 gives 0.85 and grey 216, while 0.95 gives 0.726 and grey
      // 185.
      const double d = random.Next();
      // Mottling between greys 0.74 and 0.88, a little fine noise, and some dark specks.
      double t = v * 0.14 + 0.74 + d * 0.08;
      if (d > 0.93) t -= 0.16;
      const auto g = static_cast<std::uint8_t>(std::clamp(t, 0.0, 1.0) * 255);
      pixels.push_back({g, g, g, 255});
    }
  return pixels;
}

std::shared_ptr<render::Texture> BinderArt::Grain() {
  // A reference into the process state, so the assignment below is what keeps the texture for
  // later calls. A lost texture is made again from the same seed and looks the same.
  std::shared_ptr<render::Texture>& grain = ProcessState::Get<Kept>().Grain;
  if (grain && !grain->Lost()) return grain;
  const render::Image image{.Size = Int2(GrainSize), .Pixels = GrainPixels()};
  grain = render::Texture::FromImage(image, {.Name = std::string(GrainName),
                                             .Mips = render::TextureOptions::kAllMips,
                                             .Filter = render::Filter::Bilinear,
                                             .Wrap = render::Wrap::Repeat});
  return grain;
}

void BinderArt::Dress(ui::Element& element, Color tint) {
  element.Style().Set(ui::style::BackgroundImage, ui::Picture{Grain()});
  element.Style().Set(ui::style::BackgroundTint, tint);
  element.Style().Set(ui::style::BackgroundRepeat, ui::BackgroundRepeat::Repeat);
  element.Style().Set(ui::style::BackgroundSize,
                      ui::BackgroundSize{.Kind = ui::BackgroundSize::Fit::Sized,
                                         .Size = {ui::Length(GrainSize), ui::Length(GrainSize)}});
}

ui::LinearGradient BinderArt::Linear(Color from, Color to, Vec2 start, Vec2 end, ui::Beyond mode) {
  return {.Start = start, .End = end, .Stops = {{0, from}, {1, to}}, .Beyond = mode};
}

ui::LinearGradient BinderArt::Linear(Vec2 start, Vec2 end,
                                     std::span<const std::pair<float, Color>> keys) {
  ui::LinearGradient fill{.Start = start, .End = end, .Stops = {}, .Beyond = ui::Beyond::Clamp};
  // The stops keep the caller's order; nothing here sorts them.
  for (const auto& [time, colour] : keys) fill.Stops.push_back({time, colour});
  return fill;
}

BinderGradient BinderArt::Ramp(std::span<const std::pair<float, Color>> keys) {
  BinderGradient gradient;
  for (const auto& [time, colour] : keys) {
    // Opacity lives in the alpha keys alone, so the colour key is made opaque and its alpha goes
    // into the key beside it.
    gradient.Colours.push_back({time, colour.WithAlpha(1)});
    gradient.Alphas.push_back({time, colour.A});
  }
  return gradient;
}

std::vector<Rgba8> BinderArt::BakedPixels(const BinderGradient& gradient, bool reversed,
                                          bool down) {
  std::vector<Rgba8> pixels;
  pixels.reserve(RampLength);
  for (int i = 0; i < RampLength; ++i) {
    // Samples fall on texel centres, from about 0.002 to 0.998, so the gradient's exact ends are
    // never read.
    const float x = (static_cast<float>(i) + 0.5F) / RampLength;
    // A vertical texture counts from its bottom row, so time 0 lands at its top.
    const Color at = gradient.At(down || reversed ? 1 - x : x);
    pixels.push_back({Byte(at.R), Byte(at.G), Byte(at.B), Byte(at.A)});
  }
  return pixels;
}

std::shared_ptr<render::Texture> BinderArt::Baked(const BinderGradient& gradient, bool reversed,
                                                  bool down) {
  const render::Image image{.Size = down ? Int2(1, RampLength) : Int2(RampLength, 1),
                            .Pixels = BakedPixels(gradient, reversed, down)};
  // Clamping keeps the filter from blending one end of the ramp into the other at the edges, as
  // repeating would.
  return render::Texture::FromImage(image, {.Name = std::string(RampName),
                                            .Mips = 1,
                                            .Filter = render::Filter::Bilinear,
                                            .Wrap = render::Wrap::Clamp});
}

void BinderArt::Stretch(ui::Element& element) {
  // Only size and repeat are set; the image and its tint stay as they are.
  element.Style().Set(ui::style::BackgroundSize, ui::BackgroundSize{});
  element.Style().Set(ui::style::BackgroundRepeat, ui::BackgroundRepeat::NoRepeat);
}

void BinderArt::Round(ui::Element& element, float radius) {
  element.Style().SetBorderRadius(ui::Length(radius));
}

void BinderArt::Cover(ui::Element& element) {
  element.Style().Set(ui::style::Position, ui::Position::Absolute);
  element.Style().SetInset(ui::Length(0));
}

void BinderArt::Round(ui::Path& path, const Rect& box, float radius) {
  const float x = box.X;
  const float y = box.Y;
  const float w = box.Width;
  const float h = box.Height;
  // A box of 100 by 40 with radius 30 gets 20, so its short sides become half circles and the
  // corners never overlap.
  const float r = std::min(radius, std::min(w, h) / 2);
  path = ui::Path();
  path.MoveTo({x + r, y});
  path.LineTo({x + w - r, y});
  path.ArcTo({x + w, y}, {x + w, y + r}, r);
  path.LineTo({x + w, y + h - r});
  path.ArcTo({x + w, y + h}, {x + w - r, y + h}, r);
  path.LineTo({x + r, y + h});
  path.ArcTo({x, y + h}, {x, y + h - r}, r);
  path.LineTo({x, y + r});
  path.ArcTo({x, y}, {x + r, y}, r);
  path.Close();
}

}  // namespace quennath::menus
