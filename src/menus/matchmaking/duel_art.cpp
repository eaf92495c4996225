/*
 * Draws a card's art, a scrim and a fade as three meshes over the same horizontal bands, and keeps
 * the texture matched to the card, the size and the panel. Show, a geometry change and an attach
 * lead to Reload, which picks a tier and passes the store's faces to Swap. `asked_` numbers the
 * requests, so an answer to a superseded one is given back. Draw works from the stored colours,
 * caption and texture alone, taking its rows from Cuts and its alphas from Masked.
 */
#include "menus/matchmaking/duel_art.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <utility>

#include "platform/math/interpolation.h"
#include "platform/ui/panel.h"
#include "presentation/cards/card_art.h"
#include "presentation/cards/card_face.h"

namespace quennath::menus {
namespace {

using presentation::CardArt;
using presentation::CardFace;

// For colours whose own alpha has already gone into Masked's figures; keeping it would count it
// twice.
constexpr Color Opaque(Color colour) { return colour.WithAlpha(1); }

// Two NaNs count as equal, so setting an unset caption to NaN again brings no repaint. The
// tolerance is relative: near 200, a difference of about 0.0002 is still the same.
bool Same(float a, float b) {
  if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
  return std::abs(a - b) <= 1e-6F * std::max(std::abs(a), std::abs(b));
}

/// The colour and alpha that a pass lays down on a row at height y.
using RowShade = std::function<std::pair<Color, float>(float y)>;
using RowUv = std::function<Vec2(float x, float y)>;

// Needs at least one row, or `size() - 1` wraps round. Each band gets four vertices of its own,
// clockwise from the top left. The left edge is straight between two rows, so the cut must end on
// a row.
ui::CanvasMesh Pass(const std::vector<float>& rows, float wide, const RowShade& shade,
                    const RowUv& uv) {
  ui::CanvasMesh mesh;
  const std::size_t bands = rows.size() - 1;
  mesh.Vertices.reserve(bands * 4);
  const float right = wide - CutLayer::Inset;
  const auto point = [&](float x, float y) {
    const auto [colour, alpha] = shade(y);
    return CutLayer::Point({x, y}, colour, alpha, uv ? uv(x, y) : Vec2(0));
  };
  for (std::size_t band = 0; band < bands; ++band) {
    const float y0 = rows[band];
    const float y1 = rows[band + 1];
    mesh.Vertices.push_back(point(CutLayer::Left(y0), y0));
    mesh.Vertices.push_back(point(right, y0));
    mesh.Vertices.push_back(point(right, y1));
    mesh.Vertices.push_back(point(CutLayer::Left(y1), y1));
  }
  CutLayer::Quads(mesh, bands);
  return mesh;
}

}  // namespace

DuelArt::DuelArt()
    : CutLayer(ElementName, ClassName), captionTop_(std::numeric_limits<float>::quiet_NaN()) {
  // The height decides the tier, so a new size may need other art; Reload returns early when the
  // tier is unchanged.
  On<ui::GeometryEvent>([this] { Reload(); });
  // A layer that comes back keeps its box, so no geometry change would bring its art back.
  On<ui::AttachEvent>([this] { Reload(); });
  On<ui::DetachEvent>([this] { Forget(); });
}

DuelArt::~DuelArt() { CardArt::Release(texture_); }

// Draw returns no meshes while any one of the four is missing.
void DuelArt::Resolve() {
  scrim_ = Read(ScrimProperty);
  fadeMid_ = Read(FadeMidProperty);
  fadeFoot_ = Read(FadeFootProperty);
  empty_ = Read(EmptyProperty);
}

void DuelArt::SetCaptionTop(float top) {
  if (Same(top, captionTop_)) return;
  captionTop_ = top;
  Repaint();
}

// The entry is compared by pointer, so an equal entry in another object loads again.
void DuelArt::Show(std::string_view deck, std::shared_ptr<const wire::CatalogueEntry> card) {
  if (deck == shownDeck_ && card == card_) return;
  shownDeck_ = std::string(deck);
  card_ = std::move(card);
  shownTier_.clear();
  // Reload takes no ticket without a card, so an answer still on its way has to be made stale
  // here.
  ++asked_;
  Reload();
  if (!card_) Swap(nullptr);
}

void DuelArt::Reload() {
  if (!card_) return;
  const float height = Layout().Height;
  const float perUnit = Panel() ? Panel()->PixelsPerUnit() : 1;
  // A height of 100.4 at 2 pixels per unit asks for 201 pixels; before layout the height is NaN
  // and asks for 0.
  const int shown = std::isnan(height) ? 0 : static_cast<int>(std::ceil(height * perUnit));
  const std::string_view tier = CardArt::TierFor(shown);
  if (tier == shownTier_) return;
  shownTier_ = std::string(tier);
  const std::uint64_t ticket = ++asked_;

  // The store answers later on the main thread, perhaps after this layer is gone or has asked
  // for other art: only the latest request of a living layer shows, every other face goes back.
  const std::weak_ptr<ui::Element> weak = weak_from_this();
  const CardFace now =
      CardArt::Load(CardArt::ArtResource(*card_, tier), [weak, ticket](CardFace real) {
        const auto self = std::dynamic_pointer_cast<DuelArt>(weak.lock());
        if (!self || self->asked_ != ticket) {
          CardArt::Release(real.Texture);
          return;
        }
        self->Swap(std::move(real.Texture));
      });
  // The face returned at once stands in until the callback brings the real one.
  Swap(now.Texture);
}

// `texture_` is assigned nowhere else, so each texture held is released before the next takes its
// place.
void DuelArt::Swap(std::shared_ptr<render::Texture> next) {
  CardArt::Release(texture_);
  texture_ = std::move(next);
  Repaint();
}

// Keeps the card but clears the tier; otherwise Reload would find the tier unchanged on the next
// attach and load nothing.
void DuelArt::Forget() {
  shownTier_.clear();
  ++asked_;
  Swap(nullptr);
}

std::vector<ui::CanvasMesh> DuelArt::Draw(float wide, float tall) const {
  if (!scrim_ || !fadeMid_ || !fadeFoot_ || !empty_) return {};
  if (std::isnan(wide) || std::isnan(tall)) return {};
  if (!(wide > 2 * Chamfer) || !(tall > 2 * Chamfer)) return {};

  // The size test above keeps Chamfer below `tall`, as std::clamp needs its bounds in order.
  const float caption =
      std::isnan(captionTop_) ? tall * 0.5F : std::clamp(captionTop_, Chamfer, tall);
  const std::vector<float> rows = Cuts(tall, caption);
  const Color scrim = *scrim_;
  const Color mid = *fadeMid_;
  const Color foot = *fadeFoot_;
  const auto alphas = [=](float y) {
    return Masked(y, tall, caption, Fade(y, tall, caption, mid, foot), scrim);
  };

  std::vector<ui::CanvasMesh> meshes;
  // A texture with a zero side would make Crop divide by zero.
  const bool pictured = texture_ && texture_->Size().x > 0 && texture_->Size().y > 0;
  if (pictured) {
    const Rect image = Crop(wide, tall, Vec2(texture_->Size()));
    // A texture has its first row at the bottom: the picture's top is at v = 1.
    ui::CanvasMesh art = Pass(
        rows, wide, [&](float y) { return std::pair{Color::White(), alphas(y).Art}; },
        [&](float x, float y) {
          return Vec2((x - image.X) / image.Width, 1 - (y - image.Y) / image.Height);
        });
    art.Texture = texture_;
    meshes.push_back(std::move(art));
  } else {
    const Color empty = *empty_;
    meshes.push_back(
        Pass(rows, wide, [&](float y) { return std::pair{empty, alphas(y).Art}; }, {}));
  }
  meshes.push_back(
      Pass(rows, wide, [&](float y) { return std::pair{Opaque(scrim), alphas(y).Scrim}; }, {}));
  meshes.push_back(Pass(rows, wide,
                        [&](float y) {
                          return std::pair{Opaque(Fade(y, tall, caption, mid, foot).Colour),
                                           alphas(y).Fade};
                        },
                        {}));
  return meshes;
}

// With `tall` 240 the spacing is 10. A caption at 120 starts the fade at 74, and the 46 units
// between them become five bands of 9.2.
std::vector<float> DuelArt::Cuts(float tall, float caption) {
  std::vector<float> candidates{Inset,   Chamfer - Inset,     caption - FadeAbove,
                                caption, caption + FadeBelow, tall};
  std::erase_if(candidates, [&](float y) { return y < Inset || y > tall; });
  std::ranges::sort(candidates);

  const float spacing = tall / Rows;
  std::vector<float> rows;
  for (const float candidate : candidates) {
    // Edges that fall together, such as a caption at the foot, would make an empty band.
    if (!rows.empty() && candidate - rows.back() < 0.01F) continue;
    if (!rows.empty()) {
      const float last = rows.back();
      const int count = static_cast<int>(std::ceil((candidate - last) / spacing));
      for (int step = 1; step < count; ++step)
        rows.push_back(last +
                       (candidate - last) * static_cast<float>(step) / static_cast<float>(count));
    }
    rows.push_back(candidate);
  }
  return rows;
}

// The larger scale covers both sides. A 100 by 100 picture on a 300 by 200 card scales by 3.24 to
// 324, so x is -12 and y is 80 - 103.68 = -23.68. The clamp keeps the picture's edges outside the
// card.
Rect DuelArt::Crop(float wide, float tall, Vec2 size) {
  const float scale = std::max(wide / size.x, tall / size.y) * Overscan;
  const float w = scale * size.x;
  const float h = scale * size.y;
  const float x = (wide - w) / 2;
  const float y = std::clamp(tall * SubjectAt - h * SubjectLine, tall - h, 0.F);
  return {x, y, w, h};
}

// With the caption at 120 the weight rises from 0 at 74 to 1 at 126, so it is 0.5 at 100. Below
// that the weight stays 1 and the colour moves from `mid` to `foot`.
DuelArt::Shade DuelArt::Fade(float y, float tall, float caption, Color mid, Color foot) {
  const float a = caption - FadeAbove;
  const float b = caption + FadeBelow;
  if (y <= a) return {mid, 0};
  if (y <= b) return {mid, (y - a) / (b - a)};
  const float along = tall <= b ? 1 : Clamp01((y - b) / (tall - b));
  return {Mix(mid, foot, along), 1};
}

// Stays 1 down to the caption, then falls to 0 at the foot; a caption at the foot leaves it 1 and
// avoids dividing by zero.
float DuelArt::Mask(float y, float tall, float caption) {
  if (y <= caption || tall <= caption) return 1;
  return 1 - Clamp01((y - caption) / (tall - caption));
}

// Solves for alphas that, blended back to front, leave exactly 1 - m of the background. With m
// 0.5, f 0.5 and s 0.4, c is 0.75 and d is 0.25, giving Art 0.231, Scrim 0.133 and Fade 0.25; what
// they let through is 0.769 * 0.867 * 0.75 = 0.5.
DuelArt::Alphas DuelArt::Masked(float y, float tall, float caption, const Shade& fade,
                                Color scrim) {
  const float m = Mask(y, tall, caption);
  const float f = Clamp01(fade.Colour.A * fade.Weight);
  const float s = Clamp01(scrim.A);
  const float c = 1 - m * f;
  const float d = m * (1 - f);
  Alphas out;
  // A divisor near zero means the later passes cover this one, so 1 serves without showing.
  out.Art = c - d * s > 0.0001F ? Clamp01(d * (1 - s) / (c - d * s)) : 1;
  out.Scrim = c > 0.0001F ? Clamp01(d * s / c) : 1;
  out.Fade = m * f;
  return out;
}

}  // namespace quennath::menus
