/*
 * Paints the ring mechanism down the spine and builds the parts that move while a page turns.
 * `Rings` draws paths: the housing first, then each ring's shadow and rod. `Threads` passes its
 * stored measures to three `RodView`s, whose `Lay` repeats the look of `Rings::Rod` with stretched
 * textures, so the two must be changed together. `TurnShade` and `CastShadow` are textured boxes
 * whose opacity carries the strength of the effect. The textures sit in process-wide sets, filled
 * when an element first needs them and again once they are lost.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "core/process_state.h"
#include "menus/kit/binder_painters.h"
#include "platform/render/image.h"
#include "platform/ui/canvas.h"
#include "platform/ui/events.h"
#include "platform/ui/path.h"
#include "platform/ui/style_properties.h"
#include "platform/ui/style_values.h"

namespace quennath::menus {

// The ring mechanism and the page turn's art. `Rings` paints paths once per size; everything that
// moves while a page turns is a plain element over a ramp baked once for the process.

namespace {

template <std::size_t N>
BinderGradient RampOf(const std::array<std::pair<float, Color>, N>& keys) {
  return BinderArt::Ramp(keys);
}

/// A clamped fill from `start` to `end` that shows `gradient` as it is, colour and alpha keys
/// both.
ui::LinearGradient Along(const BinderGradient& gradient, Vec2 start, Vec2 end) {
  // Colour and alpha may have keys at different times, so a stop is put wherever either has one:
  // colours at 0 and 1 with alphas at 0, 0.4 and 1 give stops at 0, 0.4 and 1. Sorting comes first
  // because `unique` drops only equal neighbours.
  std::vector<float> times;
  for (const auto& key : gradient.Colours) times.push_back(key.Time);
  for (const auto& key : gradient.Alphas) times.push_back(key.Time);
  std::ranges::sort(times);
  const auto [from, to] = std::ranges::unique(times);
  times.erase(from, to);
  ui::LinearGradient fill{.Start = start, .End = end, .Stops = {}, .Beyond = ui::Beyond::Clamp};
  for (const float time : times) fill.Stops.push_back({time, gradient.At(time)});
  return fill;
}

ui::Path Rounded(const Rect& box, float radius) {
  ui::Path path;
  BinderArt::Round(path, box, radius);
  return path;
}

std::uint8_t Byte(float channel) {
  return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.F, 1.F) * 255));
}

/// Not made yet, or released with the device's memory: baked again for the elements made next.
bool Gone(const std::shared_ptr<render::Texture>& texture) { return !texture || texture->Lost(); }

struct RodTextures {
  std::shared_ptr<render::Texture> Steel;
  std::shared_ptr<render::Texture> Shading;
  std::shared_ptr<render::Texture> Glinting;
  std::shared_ptr<render::Texture> DipLeftward;
  std::shared_ptr<render::Texture> DipRightward;
};

struct ShadeTextures {
  std::shared_ptr<render::Texture> FromLeft;
  std::shared_ptr<render::Texture> FromRight;
  std::shared_ptr<render::Texture> LitRight;
  std::shared_ptr<render::Texture> LitLeft;
};

struct ShadowTextures {
  std::shared_ptr<render::Texture> TowardRight;
  std::shared_ptr<render::Texture> TowardLeft;
};

const BinderGradient& TurnShadeRamp() {
  static const BinderGradient ramp = RampOf(std::array{std::pair{0.F, Color(0, 0, 0, 0.62F)},
                                                       std::pair{0.55F, Color(0, 0, 0, 0.30F)},
                                                       std::pair{1.F, Color(0, 0, 0, 0.12F)}});
  return ramp;
}

const BinderGradient& TurnLightRamp() {
  static const BinderGradient ramp = RampOf(std::array{
      std::pair{0.F, Color(1, 0.96F, 0.88F, 0.28F)}, std::pair{1.F, Color(1, 0.96F, 0.88F, 0)}});
  return ramp;
}

const BinderGradient& CastRamp() {
  static const BinderGradient ramp =
      RampOf(std::array{std::pair{0.F, Color(0, 0, 0, 0.55F)}, std::pair{1.F, Color(0, 0, 0, 0)}});
  return ramp;
}

// The first texture alone is tested and stands for the whole set, so every texture of the set has
// to be baked in this one branch.
ShadeTextures& ShadeBaked() {
  ShadeTextures& kept = ProcessState::Get<ShadeTextures>();
  if (Gone(kept.FromLeft)) {
    kept.FromLeft = BinderArt::Baked(TurnShadeRamp(), false, false);
    kept.FromRight = BinderArt::Baked(TurnShadeRamp(), true, false);
    kept.LitRight = BinderArt::Baked(TurnLightRamp(), true, false);
    kept.LitLeft = BinderArt::Baked(TurnLightRamp(), false, false);
  }
  return kept;
}

ShadowTextures& ShadowBaked() {
  ShadowTextures& kept = ProcessState::Get<ShadowTextures>();
  if (Gone(kept.TowardRight)) {
    kept.TowardRight = BinderArt::Baked(CastRamp(), false, false);
    kept.TowardLeft = BinderArt::Baked(CastRamp(), true, false);
  }
  return kept;
}

void Stretched(ui::Element& element, std::shared_ptr<render::Texture> texture) {
  element.Style().Set(ui::style::BackgroundImage, ui::Picture{std::move(texture)});
  BinderArt::Stretch(element);
}

}  // namespace

// Rings.

const BinderGradient& BinderArt::Rings::Steel() {
  static const BinderGradient steel = RampOf(std::array{
      std::pair{0.F, Color(0.46F, 0.46F, 0.47F, 1)}, std::pair{0.16F, Color(1, 1, 0.98F, 1)},
      std::pair{0.34F, Color(0.80F, 0.80F, 0.79F, 1)},
      std::pair{0.58F, Color(0.30F, 0.30F, 0.31F, 1)},
      std::pair{0.82F, Color(0.56F, 0.54F, 0.50F, 1)},
      std::pair{1.F, Color(0.16F, 0.16F, 0.17F, 1)}});
  return steel;
}

// Laid from one radius left of the ring's centre over 1.4 radii, which puts the peak at -1 + 0.4 *
// 1.4 = -0.44 radii, close to where `Lit` is brightest.
const BinderGradient& BinderArt::Rings::Glint() {
  static const BinderGradient glint =
      RampOf(std::array{std::pair{0.F, Color(1, 1, 1, 0)}, std::pair{0.4F, Color(1, 1, 1, 0.95F)},
                        std::pair{1.F, Color(1, 1, 1, 0)}});
  return glint;
}

const BinderGradient& BinderArt::Rings::Dip() {
  static const BinderGradient dip =
      RampOf(std::array{std::pair{0.F, Color(0, 0, 0, 0.7F)},
                        std::pair{0.5F, Color(0, 0, 0, 0.25F)}, std::pair{1.F, Color(0, 0, 0, 0)}});
  return dip;
}

// a runs from -1 at the ring's left end to 1 at its right, and positions beyond count as the ends.
// The result is the dot product of the surface direction (a, sqrt(1 - a * a)) with a light from
// (-0.45, 0.89): 0.45 at the left end, nearly 1 at a = -0.5, 0.89 at the centre, and 0 at the
// right end, where -0.45 is cut off. `radius` must not be zero.
float BinderArt::Rings::Lit(float x, float centre, float radius) {
  const float a = std::clamp((x - centre) / radius, -1.F, 1.F);
  return std::clamp(0.89F * std::sqrt(1 - a * a) - 0.45F * a, 0.F, 1.F);
}

BinderArt::Rings::Rings() { SetPicking(ui::Picking::Ignore); }

void BinderArt::Rings::Paint(ui::Canvas& canvas) {
  const Rect r = ContentRect();
  if (!r.HasArea()) return;
  const float centre = r.X + r.Width / 2;
  Housing(canvas, {centre - Thick, r.Y + 0.035F * r.Height, 2 * Thick, 0.93F * r.Height});
  // The rods end where the page holes are, `HoleInset` inside the element's edges.
  const float radius = r.Width / 2 - Reach + HoleInset;
  // At a width of 60 the radius is 30 - 18 + 9 = 21, so the rods span 9 to 51. Their distance from
  // the edge is `Reach - HoleInset`, which equals `HoleInset` only while `Reach` is twice as
  // large.
  for (int i = 0; i < Count; ++i) {
    const float y = r.Y + r.Height * (static_cast<float>(i) + 0.5F) / static_cast<float>(Count);
    Shadow(canvas, centre, radius, y);
    Rod(canvas, centre - radius, centre + radius, y, centre, radius, true, true);
  }
}

void BinderArt::Rings::Housing(ui::Canvas& canvas, const Rect& housing) {
  const float hx = housing.X;
  const float hy = housing.Y;
  const float hw = housing.Width;
  const float hh = housing.Height;
  const float cr = hw / 2;
  canvas.Fill(Rounded({hx + 1, hy + 2, hw + 4, hh + 3}, cr + 2), Color(0, 0, 0, 0.22F));
  canvas.Fill(Rounded({hx + 1, hy + 1, hw + 1, hh + 1}, cr), Color(0, 0, 0, 0.35F));
  static constexpr std::array<std::pair<float, Color>, 7> kChannel{{
      {0.F, Color(0.10F, 0.10F, 0.11F, 1)},
      {0.16F, Color(0.24F, 0.24F, 0.25F, 1)},
      {0.36F, Color(0.46F, 0.46F, 0.46F, 1)},
      {0.5F, Color(0.36F, 0.36F, 0.36F, 1)},
      {0.74F, Color(0.20F, 0.20F, 0.21F, 1)},
      {0.9F, Color(0.26F, 0.25F, 0.25F, 1)},
      {1.F, Color(0.09F, 0.09F, 0.10F, 1)},
  }};
  canvas.Fill(Rounded(housing, cr), Linear({hx, 0}, {hx + hw, 0}, kChannel));
  static constexpr std::array<std::pair<float, Color>, 3> kEnd{{
      {0.F, Color(0, 0, 0, 0.55F)},
      {0.45F, Color(0, 0, 0, 0.12F)},
      {1.F, Color(0, 0, 0, 0)},
  }};
  // Each pair runs from an end inward, dark to clear. The lower one therefore goes upward, and its
  // box has to start at the smaller y: a housing from 0 to 200 gives a fade from 200 to 174 in a
  // box at 174.
  for (const auto [ys, ye] : {std::pair{hy, hy + 26}, std::pair{hy + hh, hy + hh - 26}})
    canvas.Fill(Rounded({hx, std::min(ys, ye), hw, 26}, cr), Linear({0, ys}, {0, ye}, kEnd));
  static constexpr std::array<std::pair<float, Color>, 3> kRivet{{
      {0.F, Color(0.98F, 0.98F, 0.96F, 1)},
      {0.55F, Color(0.58F, 0.58F, 0.58F, 1)},
      {1.F, Color(0.25F, 0.25F, 0.26F, 1)},
  }};
  const float cx = hx + cr;
  for (const float height : {hy + 18, hy + hh - 18}) {
    canvas.Fill(ui::Path::Circle({cx + 0.6F, height + 1}, 3.8F), Color(0, 0, 0, 0.45F));
    canvas.Fill(ui::Path::Circle({cx, height}, 3.3F),
                Linear({cx - 3, height - 3}, {cx + 3, height + 3}, kRivet));
  }
}

void BinderArt::Rings::Shadow(ui::Canvas& canvas, float centre, float radius, float y) {
  // The lower half of the ring on the pages: it bows 0.42 radii below the rod and leans right.
  std::array<Vec2, 25> curve{};
  // b goes from -1 to 1 and c is the height of a half circle over it, zero at both ends, so the
  // shadow starts and stops at the rod's ends. Halfway, with a radius of 20, the point lies 2.4
  // right of the centre and 8.4 below the rod.
  for (int k = 0; k <= 24; ++k) {
    const float b = 2.F * static_cast<float>(k) / 24 - 1;
    const float c = radius * std::sqrt(std::max(0.F, 1 - b * b));
    curve[static_cast<std::size_t>(k)] = {centre + b * radius + 0.12F * c, y + 0.42F * c};
  }
  // Three bands with round ends, stacked: darkest on the curve itself.
  for (const auto [thickness, alpha] : {std::pair{14.F, 0.12F}, {10.F, 0.16F}, {6.F, 0.22F}}) {
    // Where all three bands overlap they add up to 1 - 0.88 * 0.84 * 0.78, about 0.42. The offset
    // is vertical, not square to the curve, so a band narrows where the curve is steep.
    const float half = thickness / 2;
    ui::Path band;
    band.MoveTo({curve[0].x, curve[0].y - half});
    for (std::size_t k = 1; k < curve.size(); ++k) band.LineTo({curve[k].x, curve[k].y - half});
    // The outline runs rightward along the top, round this end, back along the bottom and round
    // the left end. The arcs need these angles to meet the two long sides.
    band.Arc(curve[24], half, -90, 90);
    for (std::size_t k = curve.size(); k-- > 0;) band.LineTo({curve[k].x, curve[k].y + half});
    band.Arc(curve[0], half, 90, 270);
    band.Close();
    canvas.Fill(std::move(band), Color(0, 0, 0, alpha));
  }
}

// The rod is 8 high about `y` and built in layers: dark edge, steel, ring shade, glint, seam,
// dips. `left` and `right` may cover just a part of the ring that `centre` and `radius` describe.
void BinderArt::Rings::Rod(ui::Canvas& canvas, float left, float right, float y, float centre,
                           float radius, bool dipLeft, bool dipRight) {
  const float length = right - left;
  if (length < 0.5F) return;
  const float yt = y - 4;
  const float cr = std::min(length, 8.F) / 2;
  canvas.Fill(Rounded({left - 0.8F, yt - 0.8F, length + 1.6F, 9.6F}, cr + 0.8F),
              Color(0.04F, 0.04F, 0.05F, 0.9F));
  const Rect body{left, yt, length, 8};
  canvas.Fill(Rounded(body, cr), Along(Steel(), {0, yt}, {0, yt + 8}));

  std::array<std::pair<float, Color>, 7> shade{};
  for (int k = 0; k <= 6; ++k) {
    // Seven samples stand for the curve of `Lit`, each taken at its place on the ring, so a
    // partial rod keeps the right tone. Over the full ring the alpha is about 0.40 at the left,
    // 0.08 at the centre and 0.72 at the right.
    const float at = static_cast<float>(k) / 6;
    const float lit = Lit(left + length * at, centre, radius);
    shade[static_cast<std::size_t>(k)] = {at, Color(0.02F, 0.02F, 0.03F, (1 - lit) * 0.72F)};
  }
  canvas.Fill(Rounded(body, cr), Linear({left, 0}, {right, 0}, shade));

  // The ramp is anchored to the ring and only the box is trimmed, 2 in from the rod's ends, so a
  // shorter rod shows a cut of the glint and not a squeezed one.
  const float g0 = centre - radius;
  const float g1 = centre + 0.4F * radius;
  const float x0 = std::max(left + 2, g0);
  const float x1 = std::min(right - 2, g1);
  if (x1 - x0 > 2)
    canvas.Fill(Rounded({x0, yt + 1, x1 - x0, 1.6F}, 0.8F), Along(Glint(), {g0, 0}, {g1, 0}));

  // The seam belongs to the ring's centre, so a rod that stops short of it, or within 1 of it, has
  // none.
  if (left + 1 < centre && centre < right - 1) {
    canvas.Fill(
        ui::Path::Box(Rect::Between({centre - 0.5F, yt + 0.5F}, {centre + 0.5F, yt + 7.5F})),
        Color(0.08F, 0.08F, 0.09F, 0.85F));
    canvas.Fill(ui::Path::Box(Rect::Between({centre + 0.5F, yt + 1}, {centre + 1.3F, yt + 6.5F})),
                Color(1, 1, 1, 0.5F));
  }

  // The rod darkens where it enters the pages.
  const float dw = std::min(length, 7.F);
  const float dr = std::min(dw, 8.F) / 2;
  if (dipLeft) canvas.Fill(Rounded({left, yt, dw, 8}, dr), Along(Dip(), {left, 0}, {left + dw, 0}));
  if (dipRight)
    canvas.Fill(Rounded({right - dw, yt, dw, 8}, dr), Along(Dip(), {right, 0}, {right - dw, 0}));
}

// RodView.

std::array<Rgba8, 256> BinderArt::RodView::ShadingPixels() {
  std::array<Rgba8, 256> pixels{};
  // Each pixel is sampled at its middle, with b in radii from the ring's centre. Beyond one radius
  // `Lit` holds its end value, so the strip's margins are flat: alpha is 101 at pixel 0, 21 at
  // pixel 128 and 184 at pixel 255.
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    const float a = (static_cast<float>(i) + 0.5F) / 256;
    const float b = 2 * Span * a - Span;
    const float alpha = (1 - Rings::Lit(b, 0, 1)) * 0.72F;
    pixels[i] = {Byte(0.02F), Byte(0.02F), Byte(0.03F), Byte(alpha)};
  }
  return pixels;
}

std::shared_ptr<render::Texture> BinderArt::RodView::Shading() {
  const std::array<Rgba8, 256> strip = ShadingPixels();
  const render::Image image{.Size = Int2(256, 1),
                            .Pixels = std::vector<Rgba8>(strip.begin(), strip.end())};
  return render::Texture::FromImage(image, {.Name = "Ring rod shading",
                                            .Mips = 1,
                                            .Filter = render::Filter::Bilinear,
                                            .Wrap = render::Wrap::Clamp});
}

ui::Ref<> BinderArt::RodView::Part() {
  ui::Ref<> part = ui::Make<ui::Element>();
  part->Style().Set(ui::style::Position, ui::Position::Absolute);
  part->SetPicking(ui::Picking::Ignore);
  return part;
}

void BinderArt::RodView::Image(ui::Element& part, std::shared_ptr<render::Texture> texture) {
  Stretched(part, std::move(texture));
}

void BinderArt::RodView::Place(ui::Element& part, const Rect& box, float corner) {
  part.Style().SetRect(box);
  part.Style().SetBorderRadius(ui::Length(corner));
}

BinderArt::RodView::RodView() {
  SetPicking(ui::Picking::Ignore);
  Cover(*this);
  RodTextures& kept = ProcessState::Get<RodTextures>();
  if (Gone(kept.Steel)) {
    kept.Steel = Baked(Rings::Steel(), false, true);
    kept.Shading = Shading();
    kept.Glinting = Baked(Rings::Glint(), false, false);
    kept.DipLeftward = Baked(Rings::Dip(), false, false);
    kept.DipRightward = Baked(Rings::Dip(), true, false);
  }
  for (ui::Ref<>& part : parts_) part = Part();
  parts_[kEdge]->Style().Set(ui::style::BackgroundColor, Color(0.04F, 0.04F, 0.05F, 0.9F));
  Image(*parts_[kBody], kept.Steel);
  Image(*parts_[kShade], kept.Shading);
  Image(*parts_[kGlint], kept.Glinting);
  parts_[kSeam]->Style().Set(ui::style::BackgroundColor, Color(0.08F, 0.08F, 0.09F, 0.85F));
  parts_[kSeamLight]->Style().Set(ui::style::BackgroundColor, Color(1, 1, 1, 0.5F));
  // A starting picture only: `Lay` picks the dip's texture anew, by the end it is on.
  Image(*parts_[kDip], kept.DipLeftward);
  for (const ui::Ref<>& part : parts_) Add(part);
}

// Only restyles the seven parts and makes none. The glint, seam and dip are shown or hidden anew
// for each visible rod, since an earlier call may have left them otherwise.
void BinderArt::RodView::Lay(float left, float right, float y, float centre, float radius,
                             bool dipLeft, bool dipRight) {
  const float length = right - left;
  if (length < 0.5F) {
    SetShown(false);
    return;
  }
  SetShown(true);
  const float yt = y - 4;
  const float cr = std::min(length, 8.F) / 2;
  Place(*parts_[kEdge], {left - 0.8F, yt - 0.8F, length + 1.6F, 9.6F}, cr + 0.8F);
  Place(*parts_[kBody], {left, yt, length, 8}, cr);

  // The shade strip is laid on the ring rather than on the rod, so that its middle stays on the
  // ring's centre however much of the rod shows.
  ui::Element& shade = *parts_[kShade];
  Place(shade, {left, yt, length, 8}, cr);
  // The strip is 2.8 radii wide and its offset counts from the part's own left side. With radius
  // 20 and centre 100, a rod from 80 gets 100 - 28 - 80 = -8 and one from 90 gets -18; both put
  // the strip's middle at 100.
  shade.Style().Set(
      ui::style::BackgroundSize,
      ui::BackgroundSize{.Kind = ui::BackgroundSize::Fit::Sized,
                         .Size = {ui::Length(2 * Span * radius), ui::Length::Percent(100)}});
  shade.Style().Set(ui::style::BackgroundPosition,
                    ui::LengthPair{ui::Length(centre - Span * radius - left), ui::Length(0)});

  ui::Element& glint = *parts_[kGlint];
  const float x0 = std::max(left + 2, centre - radius);
  const float x1 = std::min(right - 2, centre + 0.4F * radius);
  glint.SetShown(x1 - x0 > 2);
  if (x1 - x0 > 2) {
    Place(glint, {x0, yt + 1, x1 - x0, 1.6F}, 0.8F);
    // This 1.4 is the glint's own reach, from -1 to 0.4 radii, and is separate from `Span`, which
    // has the same value. With radius 20, centre 100 and a rod from 80, the offset is 80 - 82 =
    // -2.
    glint.Style().Set(
        ui::style::BackgroundSize,
        ui::BackgroundSize{.Kind = ui::BackgroundSize::Fit::Sized,
                           .Size = {ui::Length(1.4F * radius), ui::Length::Percent(100)}});
    glint.Style().Set(ui::style::BackgroundPosition,
                      ui::LengthPair{ui::Length((centre - radius) - x0), ui::Length(0)});
  }

  const bool seam = left + 1 < centre && centre < right - 1;
  parts_[kSeam]->SetShown(seam);
  parts_[kSeamLight]->SetShown(seam);
  if (seam) {
    Place(*parts_[kSeam], {centre - 0.5F, yt + 0.5F, 1, 7}, 0);
    Place(*parts_[kSeamLight], {centre + 0.5F, yt + 1, 0.8F, 5.5F}, 0);
  }

  ui::Element& dip = *parts_[kDip];
  dip.SetShown(dipLeft || dipRight);
  if (dipLeft || dipRight) {
    const float dw = std::min(length, 7.F);
    Place(dip, {dipLeft ? left : right - dw, yt, dw, 8}, std::min(dw, 8.F) / 2);
    const RodTextures& kept = ProcessState::Get<RodTextures>();
    Image(dip, dipLeft ? kept.DipLeftward : kept.DipRightward);
  }
}

// Threads.

BinderArt::Threads::Threads() {
  SetPicking(ui::Picking::Ignore);
  Cover(*this);
  for (ui::Ref<RodView>& rod : rods_) {
    rod = ui::Make<RodView>();
    Add(rod);
  }
  // The rods' heights are shares of the page's, so a new size calls for a new layout and a mere
  // move does not. This also lays the rods when `Through` was called before the element had any
  // area.
  On<ui::GeometryEvent>([this](ui::GeometryEvent& event) {
    if (event.Old.Width != event.New.Width || event.Old.Height != event.New.Height) Lay();
  });
  Lay();
}

void BinderArt::Threads::Through(float edge, float hole, float centre, float radius) {
  edge_ = edge;
  hole_ = hole;
  centre_ = centre;
  radius_ = radius;
  shown_ = true;
  Lay();
}

void BinderArt::Threads::Hide() {
  shown_ = false;
  Lay();
}

void BinderArt::Threads::Lay() {
  const Rect r = ContentRect();
  if (!shown_ || !r.HasArea()) {
    for (const ui::Ref<RodView>& rod : rods_) rod->SetShown(false);
    return;
  }
  // The rods run from the page's edge through its hole to 4.5 beyond the hole's centre, and
  // darken at that far end, where they go into the pages.
  const bool outward = hole_ >= edge_;
  // The end beyond the hole gets the dip, whichever way the page lies. Edge 0 and hole 9 give a
  // rod from 0 to 13.5, dark at its right end; edge 200 and hole 191 give 186.5 to 200, dark at
  // its left end.
  const float far = outward ? hole_ + 4.5F : hole_ - 4.5F;
  const float start = std::min(edge_, far);
  const float end = std::max(edge_, far);
  for (std::size_t i = 0; i < rods_.size(); ++i) {
    const float y = r.Y + r.Height * (static_cast<float>(i) + 0.5F) / static_cast<float>(Count);
    rods_[i]->Lay(start, end, y, centre_, radius_, !outward, outward);
  }
}

// TurnShade.

BinderArt::TurnShade::TurnShade() {
  SetPicking(ui::Picking::Ignore);
  Cover(*this);
  // Its opacity follows the turn on every frame; the toolkit recomposes an opacity change without
  // repainting, so it needs no other marking.
  Style().Set(ui::style::Opacity, 0.F);
  ShadeBaked();
  shade_ = ui::Make<ui::Element>();
  shade_->SetName("shade-deep");
  shade_->SetPicking(ui::Picking::Ignore);
  Cover(*shade_);
  Stretch(*shade_);
  lit_ = ui::Make<ui::Element>();
  lit_->SetName("shade-lit");
  lit_->SetPicking(ui::Picking::Ignore);
  lit_->Style().Set(ui::style::Position, ui::Position::Absolute);
  lit_->Style().Set(ui::style::Top, ui::Length(0));
  lit_->Style().Set(ui::style::Bottom, ui::Length(0));
  // A quarter of the strip but at most 14: 10 on a strip 40 wide, 14 on one 100 wide. `Dress` pins
  // it to one side.
  lit_->Style().Set(ui::style::Width, ui::Length::Percent(25));
  lit_->Style().Set(ui::style::MaxWidth, ui::Length(14));
  Stretch(*lit_);
  Round(*lit_, 4);
  Add(shade_);
  Add(lit_);
  // Called directly, because the setters return early for the values the fields start with.
  Dress();
}

void BinderArt::TurnShade::SetAmount(float amount) {
  amount_ = std::clamp(amount, 0.F, 1.F);
  Style().Set(ui::style::Opacity, amount_);
}

void BinderArt::TurnShade::SetSpineLeft(bool spineLeft) {
  if (spineLeft == spineLeft_) return;
  spineLeft_ = spineLeft;
  Dress();
}

void BinderArt::TurnShade::SetEven(bool even) {
  if (even == even_) return;
  even_ = even;
  Dress();
}

// Rewrites the look from `spineLeft_` and `even_` together. While the shade is even, a change of
// spine side does not show but is remembered, and it appears once `SetEven(false)` runs this
// again.
void BinderArt::TurnShade::Dress() {
  const ShadeTextures& kept = ShadeBaked();
  if (even_) {
    // The picture has to go, or the ramp would still lie over the flat colour.
    shade_->Style().Set(ui::style::BackgroundImage, ui::Picture{});
    shade_->Style().Set(ui::style::BackgroundColor, Color(0, 0, 0, 0.45F));
    Round(*shade_, 0);
    lit_->SetShown(false);
    return;
  }
  // Darkest at the spine; the light always lies at the edge away from it.
  shade_->Style().Set(ui::style::BackgroundColor, Color::Transparent());
  shade_->Style().Set(ui::style::BackgroundImage,
                      ui::Picture{spineLeft_ ? kept.FromLeft : kept.FromRight});
  Round(*shade_, 4);
  lit_->SetShown(true);
  lit_->Style().Set(ui::style::BackgroundImage,
                    ui::Picture{spineLeft_ ? kept.LitRight : kept.LitLeft});
  // The side let go is set to auto, or the pin from an earlier spine side would still hold the
  // strip.
  lit_->Style().Set(ui::style::Left, spineLeft_ ? ui::Length::Auto() : ui::Length(0));
  lit_->Style().Set(ui::style::Right, spineLeft_ ? ui::Length(0) : ui::Length::Auto());
}

// CastShadow.

BinderArt::CastShadow::CastShadow() {
  SetPicking(ui::Picking::Ignore);
  Style().Set(ui::style::Position, ui::Position::Absolute);
  Style().Set(ui::style::Top, ui::Length(0));
  // As for the shade: an opacity change only recomposes.
  Style().Set(ui::style::Opacity, 0.F);
  Stretch(*this);
  // Has to match the starting `fallsRight_`, since `SetFallsRight` skips a call with the value
  // already held.
  Style().Set(ui::style::BackgroundImage, ui::Picture{ShadowBaked().TowardRight});
}

void BinderArt::CastShadow::SetAmount(float amount) {
  amount_ = std::clamp(amount, 0.F, 1.F);
  Style().Set(ui::style::Opacity, amount_);
}

void BinderArt::CastShadow::SetFallsRight(bool fallsRight) {
  if (fallsRight == fallsRight_) return;
  fallsRight_ = fallsRight;
  const ShadowTextures& kept = ShadowBaked();
  Style().Set(ui::style::BackgroundImage,
              ui::Picture{fallsRight_ ? kept.TowardRight : kept.TowardLeft});
}

// `edge` is the dark side in both directions: with a reach of 70, a shadow from 300 covers 300 to
// 370 when it falls right and 230 to 300 when it falls left.
void BinderArt::CastShadow::Cast(float edge, float reach, bool right, float amount) {
  SetFallsRight(right);
  Style().Set(ui::style::Left, ui::Length(right ? edge : edge - reach));
  Style().Set(ui::style::Width, ui::Length(reach));
  SetAmount(amount);
}

}  // namespace quennath::menus
