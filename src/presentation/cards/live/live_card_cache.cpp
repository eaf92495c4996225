/*
 * Draws a live card's face into four textures and hands them to the materials bound to it. `Want`
 * takes the size on screen and `Sized` decides whether the kept drawing will do; if not, `DrawAt`
 * fits the textures, draws the layers and then the text, builds the mips and rewrites the bound
 * materials. A change of face or drawing mode only marks the drawing stale, so the next `Want`
 * does the work. Texture sets move through a pool shared by all caches: `Release` adds one,
 * `TakeSpare` removes one, and low memory empties it.
 */
#include "presentation/cards/live/live_card_cache.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <utility>

#include <fmt/format.h>

#include "core/errors.h"
#include "core/process_state.h"
#include "platform/host/application.h"
#include "platform/render/pass.h"
#include "platform/render/shader.h"
#include "presentation/cards/card_art.h"
#include "presentation/cards/live/live_card_views.h"

namespace quennath::presentation {
namespace {

constexpr render::PropertyId kArt{"_LiveCacheArt"};
constexpr render::PropertyId kOver{"_LiveCacheOver"};
constexpr render::PropertyId kKeep{"_LiveCacheKeep"};
constexpr render::PropertyId kRegions{"_LiveCacheRegions"};
// In the order of `PictureSet`: `Write` pairs the two by index.
constexpr std::array<render::PropertyId, 4> kPictures{kArt, kOver, kKeep, kRegions};
constexpr render::PropertyId kOverTexel{"_LiveCacheOver_TexelSize"};
constexpr render::PropertyId kBand{"_LiveBand"};
constexpr render::PropertyId kCounts{"_LiveCounts"};
constexpr render::PropertyId kMarked{"_LiveMarked"};
/// Has a live shader read the foil masks, which only the codes and the marks show.
constexpr std::string_view kCodes = "_LIVE_CODES";

/// What all caches share: the draw count, the pool of spare texture sets and the unit square.
struct CacheState {
  int AllDraws = 0;
  /// Oldest first.
  std::deque<LiveCardCache::PictureSet> Spare;
  std::shared_ptr<render::Mesh> WholeCard;
  // Whether `LetSpareGo` is already hooked to the low-memory signal, so that it is hooked once.
  bool Sparing = false;
  Connections Hooked;
};

CacheState& Shared() { return ProcessState::Get<CacheState>(); }

void Destroy(const LiveCardCache::PictureSet& pictures) {
  for (const auto& picture : pictures)
    if (picture) picture->Release();
}

// All four textures must be present and alive for a set to enter the pool or to be taken from it.
bool Whole(const LiveCardCache::PictureSet& pictures) {
  return std::ranges::all_of(pictures,
                             [](const auto& picture) { return picture && !picture->Lost(); });
}

// Built at the first draw and then kept for every cache.
const render::Mesh& WholeCard() {
  auto& whole = Shared().WholeCard;
  if (!whole) {
    render::MeshData data;
    data.Positions = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    data.SubMeshes = {{0, 1, 2, 0, 2, 3}};
    whole = render::Mesh::Create("Live card cache card", std::move(data));
  }
  return *whole;
}

/// One vertex list for every batch, and a sub-mesh of triangles per batch.
std::shared_ptr<render::Mesh> GlyphMesh(const LiveCardFace& face) {
  render::MeshData data;
  for (const LiveTextBatch& batch : face.Batches()) {
    // Added even for a batch without quads, because `DrawAt` uses the index of a batch as its
    // sub-mesh.
    std::vector<std::uint32_t>& triangles = data.SubMeshes.emplace_back();
    for (const LiveGlyphQuad& quad : batch.Quads) {
      // The vertex count runs on over the batches: the second quad of the mesh starts at v = 4 and
      // is drawn as 4, 5, 6 and 4, 6, 7.
      const auto v = static_cast<std::uint32_t>(data.Positions.size());
      const Rect& card = quad.Card;
      const Rect& atlas = quad.Atlas;
      const float right = card.X + card.Width;
      const float bottom = card.Y + card.Height;
      const float atlasRight = atlas.X + atlas.Width;
      const float atlasTop = atlas.Y + atlas.Height;
      // The skews slide the top and the bottom edge sideways, which slants a glyph without
      // changing its height.
      const Vec3 corners[4] = {{card.X + quad.SkewTop, card.Y, 0},
                               {right + quad.SkewTop, card.Y, 0},
                               {right + quad.SkewBottom, bottom, 0},
                               {card.X + quad.SkewBottom, bottom, 0}};
      // Card y runs down and atlas y runs up, so the card's top corners take the upper edge of the
      // atlas cell.
      const Vec2 cells[4] = {
          {atlas.X, atlasTop}, {atlasRight, atlasTop}, {atlasRight, atlas.Y}, {atlas.X, atlas.Y}};
      const Rgba8 code{quad.Code[0], quad.Code[1], quad.Code[2], quad.Code[3]};
      for (int corner = 0; corner < 4; ++corner) {
        data.Positions.push_back(corners[corner]);
        // The position on the card travels beside the atlas cell, as the third and fourth
        // components.
        data.Uvs.emplace_back(cells[corner], corners[corner].x, corners[corner].y);
        data.Colors.push_back(code);
      }
      triangles.insert(triangles.end(), {v, v + 1, v + 2, v, v + 2, v + 3});
    }
  }
  if (data.SubMeshes.empty()) data.SubMeshes.emplace_back();
  return render::Mesh::Create("Live card cache text", std::move(data));
}

std::shared_ptr<render::Shader> CacheShader() {
  auto shader = render::Shader::Find(LiveCardCache::ShaderName);
  if (!shader)
    throw InvalidOperationError(fmt::format(
        "there is no shader called {}: a player build needs the cache shader of the live card, "
        "assets/shaders/live_card/cache.shader, among the shaders the build always includes",
        LiveCardCache::ShaderName));
  return shader;
}

}  // namespace

LiveCardCache::LiveCardCache() = default;

LiveCardCache::~LiveCardCache() {
  LiveCardViews::Remove(*this);
  // Emptied first, so that `Release` does not write to materials from a dying cache.
  bound_.clear();
  // Without shared state there is no pool to give the textures to, so they are destroyed here.
  if (ProcessState::Find<CacheState>())
    Release();
  else
    Destroy(pictures_);
}

int LiveCardCache::AllDraws() { return Shared().AllDraws; }

int LiveCardCache::SpareSets() { return static_cast<int>(Shared().Spare.size()); }

// Empty slots do not count: a cache that has drawn nothing is stale, not lost.
bool LiveCardCache::Lost() const {
  return std::ranges::any_of(pictures_,
                             [](const auto& picture) { return picture && picture->Lost(); });
}

Int2 LiveCardCache::Fit(Int2 seen) {
  if (seen.y <= Tallest) return glm::max(seen, Int2(1));
  // Too tall a card is scaled down in proportion: 3000 × 4200 becomes 1463 × 2048.
  const double width = std::nearbyint(static_cast<double>(seen.x) * Tallest / seen.y);
  return {std::max(1, static_cast<int>(width)), Tallest};
}

Int2 LiveCardCache::TexturesFor(Int2 size) {
  const auto side = [](int texels) {
    if (texels < 3) return 3;
    // A power of two has a single bit set: 512 & 511 is 0, so 512 becomes 513 and 2048 becomes
    // 2047, while 700 stays.
    if ((texels & (texels - 1)) != 0) return texels;
    return texels < Tallest ? texels + 1 : texels - 1;
  };
  return {side(size.x), side(size.y)};
}

void LiveCardCache::Show(SharedFace face) {
  if (face == face_) return;
  face_ = std::move(face);
  stale_ = true;
  // The glyph mesh belongs to the old face. The textures show that face until the next drawing,
  // but `Rebind` already writes the new band.
  text_.reset();
  Rebind();
}

void LiveCardCache::SetDrawing(LiveCardDrawing drawing) {
  if (drawing == drawing_) return;
  drawing_ = drawing;
  // The glyph mesh stays, since its quads do not depend on the mode.
  stale_ = true;
  Rebind();
}

bool LiveCardCache::Want(Int2 seen) {
  if (!face_ || seen.x < 1 || seen.y < 1) return false;
  const Int2 fit = Fit(seen);
  // Counts the calls in a row that repeat the size; the first at a new size leaves it at 0.
  steady_ = seen == lastSeen_ ? steady_ + 1 : 0;
  lastSeen_ = seen;
  const bool drew = Sized(seen, fit);
  // Comes last because a listener may answer a new tier by showing other art and calling `Want`
  // again from inside the signal.
  Tiered(fit);
  return drew;
}

bool LiveCardCache::Sized(Int2 seen, Int2 fit) {
  if (stale_ || Lost()) {
    ahead_ = false;
    DrawAt(fit);
    return true;
  }
  if (size_.y < fit.y) {
    // Drawn ahead of a growing card, so that it is not redrawn in every frame of its growth.
    ahead_ = fit.y < Tallest && size_.y > 0;
    // A drawing at `Tallest` has no room to grow and is exact. Below that, a card seen at 560 ×
    // 784 over a 500 × 700 drawing is drawn at 700 × 980.
    if (ahead_) {
      const Vec2 grown = glm::ceil(Vec2(seen) * Headroom);
      DrawAt(Fit(Int2(grown)));
    } else {
      DrawAt(fit);
    }
    return true;
  }
  // A drawing is kept while it is wide enough and at most `Slack` times too tall: one 980 high
  // serves down to 784. One drawn ahead is redone exactly once the size has been repeated `Settle`
  // times.
  if (static_cast<float>(fit.y) * Slack >= static_cast<float>(size_.y) && size_.x >= fit.x) {
    if (!ahead_ || steady_ < Settle) return false;
    ahead_ = false;
    DrawAt(fit);
    return true;
  }
  ahead_ = false;
  DrawAt(fit);
  return true;
}

bool LiveCardCache::WantExactly(Int2 seen) {
  if (!face_ || seen.x < 1 || seen.y < 1) return false;
  lastSeen_ = seen;
  steady_ = 0;
  const Int2 fit = Fit(seen);
  // Neither slack nor headroom is accepted here.
  if (!stale_ && !Lost() && !ahead_ && size_ == fit) {
    Tiered(fit);
    return false;
  }
  ahead_ = false;
  DrawAt(fit);
  Tiered(fit);
  return true;
}

void LiveCardCache::Tiered(Int2 fit) {
  const std::string_view tier = CardArt::TierFor(fit.y, artTier_);
  if (tier == artTier_) return;
  // Stored before the signal, so that a listener that reads `ArtTier` or calls back in finds the
  // new tier.
  artTier_ = tier;
  artTierMoved_.emit();
}

void LiveCardCache::DrawAt(Int2 size) {
  // Looked up first, so that a missing shader throws before any texture is touched.
  const std::shared_ptr<render::Shader> shader = CacheShader();
  Resize(size);

  if (!layers_) layers_ = render::Material::Create(shader, "Live card cache");
  face_->Apply(*layers_, -1, drawing_);
  const auto& batches = face_->Batches();
  // One material per batch, since `Apply` sets each up for its own batch. Those beyond the present
  // face's batches stay for later faces.
  while (glyphs_.size() < batches.size())
    glyphs_.push_back(
        render::Material::Create(shader, fmt::format("Live card cache text {}", glyphs_.size())));
  for (std::size_t i = 0; i < batches.size(); ++i)
    face_->Apply(*glyphs_[i], static_cast<int>(i), drawing_);
  // The mesh is in card units, so a change of size does not rebuild it.
  if (!text_) text_ = GlyphMesh(*face_);

  {
    // Every draw maps card units onto the targets by itself, under the unit transform.
    render::Pass pass({.Targets = {pictures_[0], pictures_[1], pictures_[2], pictures_[3]},
                       .Space = render::ColorSpace::Linear,
                       .Clear = Color::Transparent()});
    pass.Draw(WholeCard(), *layers_, {.ShaderPass = LayersPass});
    const std::optional<int> regions = shader->FindPass(RegionsPassName);
    for (std::size_t i = 0; i < batches.size(); ++i) {
      const int subMesh = static_cast<int>(i);
      pass.Draw(*text_, *glyphs_[i], {.SubMesh = subMesh, .ShaderPass = GlyphsPass});
      if (regions) pass.Draw(*text_, *glyphs_[i], {.SubMesh = subMesh, .ShaderPass = *regions});
    }
  }
  // All four in one draw a mip: a software rasteriser waits for its queued work at each.
  render::GenerateMips(pictures_);

  ++draws_;
  ++Shared().AllDraws;
  stale_ = false;
  // `Resize` may have replaced the textures, so the bound materials need the current ones.
  Rebind();
}

void LiveCardCache::Resize(Int2 size) {
  const Int2 texels = TexturesFor(size);
  if (!pictures_[0]) TakeSpare(texels);
  for (std::size_t i = 0; i < pictures_.size(); ++i) {
    auto& picture = pictures_[i];
    // Two sizes can share textures: 512 and 513 both need 513.
    if (picture && picture->Size() == texels) continue;
    if (picture) picture->Release();
    // The colours are kept encoded, so that dark art does not band, and blended in light; the
    // masks are plain numbers.
    picture = render::Texture::Create({.Name = fmt::format("Live card cache {}", i),
                                       .Size = texels,
                                       .Srgb = i < 2,
                                       .Premultiplied = i == 1,
                                       .Mips = MipLevels,
                                       .Filter = render::Filter::Trilinear,
                                       .Wrap = render::Wrap::Clamp});
  }
  size_ = size;
}

void LiveCardCache::TakeSpare(Int2 size) {
  auto& spare = Shared().Spare;
  // From the newest to the oldest, dropping lost sets on the way. `erase` returns the position
  // after the removed set, so the step back at the top goes on with the next older one.
  for (auto set = spare.end(); set != spare.begin();) {
    --set;
    if (!Whole(*set)) {
      Destroy(*set);
      set = spare.erase(set);
      continue;
    }
    if ((*set)[0]->Size() == size) {
      pictures_ = *set;
      spare.erase(set);
      return;
    }
  }
}

void LiveCardCache::Bind(const std::shared_ptr<render::Material>& material) {
  if (!material) return;
  // Listed once and held weakly, so that a binding does not keep a material alive.
  if (!Binds(material)) bound_.push_back(material);
  Write(*material);
}

bool LiveCardCache::Binds(const std::shared_ptr<render::Material>& material) const {
  return std::ranges::any_of(bound_, [&](const auto& kept) { return kept.lock() == material; });
}

void LiveCardCache::Unbind(const std::shared_ptr<render::Material>& material) {
  std::erase_if(bound_, [&](const auto& kept) { return kept.lock() == material; });
}

void LiveCardCache::Rebind() {
  // Backwards, so that erasing a dead entry does not shift those still to be visited.
  for (auto kept = bound_.size(); kept-- > 0;) {
    if (const auto material = bound_[kept].lock())
      Write(*material);
    else
      bound_.erase(bound_.begin() + static_cast<std::ptrdiff_t>(kept));
  }
}

void LiveCardCache::Write(render::Material& material) const {
  for (std::size_t i = 0; i < pictures_.size(); ++i)
    material.Set(kPictures[i], pictures_[i] ? pictures_[i] : render::Texture::Black());
  // Taken from the textures and not from `size_`, which can differ by a texel. Without textures
  // the texel size is 1, so nothing is divided by zero.
  const Vec2 size = pictures_[0] ? pictures_[0]->Size() : Int2(0);
  material.Set(kOverTexel, size.y == 0 ? Vec4(1) : Vec4{1 / size.x, 1 / size.y, size.x, size.y});
  material.Set(kBand, face_ ? face_->Band() : Color::Black());
  material.Set(kCounts, Vec4{0, 0, static_cast<float>(drawing_), 0});
  material.SetKeyword(kCodes, drawing_ != LiveCardDrawing::Card || material.GetFloat(kMarked) > 0);
}

void LiveCardCache::Release() {
  // A set with a missing or lost texture is of no use to another card, so it is destroyed.
  if (!Whole(pictures_)) {
    Destroy(pictures_);
  } else {
    CacheState& shared = Shared();
    if (!shared.Sparing) {
      shared.Sparing = true;
      shared.Hooked.Add(host::Application::LowMemory(), [] { LetSpareGo(); });
    }
    // The oldest set makes room for the new one, which keeps the pool at `MostSpare`.
    if (static_cast<int>(shared.Spare.size()) >= MostSpare) {
      Destroy(shared.Spare.front());
      shared.Spare.pop_front();
    }
    shared.Spare.push_back(pictures_);
  }
  pictures_ = {};
  stale_ = true;
  ahead_ = false;
  size_ = Int2(0);
  // A set in the pool is another card's next; nothing bound may go on showing it.
  Rebind();
}

void LiveCardCache::Dispose() {
  // Emptied first, so that `Release` does not turn the owner's materials black. With the face
  // gone, `Want` answers false until the next `Show`.
  bound_.clear();
  Release();
  glyphs_.clear();
  layers_.reset();
  text_.reset();
  face_.reset();
}

void LiveCardCache::LetSpareGo() {
  auto& spare = Shared().Spare;
  for (const auto& set : spare) Destroy(set);
  spare.clear();
}

}  // namespace quennath::presentation
