#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/signal.h"
#include "platform/math/geometry.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/texture.h"
#include "presentation/cards/live/live_card_face.h"

namespace quennath::presentation {

/// Draws one live face into four render textures at the size the card is seen at, and keeps them
/// until the face, the drawing mode, the device or the size makes them stale. It grows ahead of a
/// growing card and settles to the exact size once the size stops changing, and picks the art tier
/// for the shown height. Released texture sets go to a small pool that new caches take from.
/// Main thread; each shown live card owns one.
///
/// The four textures, bound as "_LiveCacheArt", "_LiveCacheOver", "_LiveCacheKeep" and
/// "_LiveCacheRegions": the art with its bands; what lies over the art, layers and text,
/// premultiplied; how much of the art shows through that, per channel; and where a foil may show
/// (red the art, green the frame, blue the text). A card is `Over + Art × Keep`. The first two are
/// sRGB, so a pass in display space samples them as written; the other two hold plain numbers.
class LiveCardCache {
 public:
  static constexpr std::string_view ShaderName = "Hidden/Quennath/Live Card Cache";
  static constexpr int Tallest = 2048;
  static constexpr float Slack = 1.25F;
  static constexpr float Headroom = 1.25F;
  static constexpr int Settle = 2;
  static constexpr int LayersPass = 0;
  static constexpr int GlyphsPass = 1;
  static constexpr std::string_view RegionsPassName = "GlyphRegions";
  static constexpr int MostSpare = 16;
  /// Levels of each texture's mip chain: all of them, down to one texel, so that a card drawn
  /// smaller than its cache, as one flying into a pile is, samples well.
  static constexpr int MipLevels = render::TextureOptions::kAllMips;

  using PictureSet = std::array<std::shared_ptr<render::Texture>, 4>;

  LiveCardCache();
  ~LiveCardCache();
  LiveCardCache(const LiveCardCache&) = delete;
  LiveCardCache& operator=(const LiveCardCache&) = delete;

  /// The size of the textures that hold a drawing at `size`: a side that is a power of two is one
  /// texel longer, or one shorter at `Tallest`, and a side below 3 is 3. A software rasteriser
  /// builds the code of every draw that samples or fills a texture apart by whether each side of
  /// it is a power of two, and that build takes a frame 40 to 190 ms wherever a card first meets
  /// it; with no such side, every size shares the code that the first drawing built.
  static Int2 TexturesFor(Int2 size);

  const SharedFace& Face() const { return face_; }
  LiveCardDrawing Drawing() const { return drawing_; }
  void SetDrawing(LiveCardDrawing drawing);
  /// The fitted size drawn at; the textures are `TexturesFor` it.
  Int2 Size() const { return size_; }
  int Draws() const { return draws_; }
  static int AllDraws();
  std::string_view ArtTier() const { return artTier_; }
  /// Raised when the tier for the shown size moves.
  Signal<>& ArtTierMoved() { return artTierMoved_; }
  const PictureSet& Pictures() const { return pictures_; }
  bool Settling() const { return ahead_; }
  bool Lost() const;
  static int SpareSets();

  /// The textures are redrawn at the next `Want`.
  void Show(SharedFace face);
  /// The card's size on screen in pixels; answers whether it drew.
  bool Want(Int2 seen);
  /// As `Want`, at exactly the fitted size: after a trade of caches between elements.
  bool WantExactly(Int2 seen);
  void Bind(const std::shared_ptr<render::Material>& material);
  bool Binds(const std::shared_ptr<render::Material>& material) const;
  void Unbind(const std::shared_ptr<render::Material>& material);
  /// Gives the textures up, to the pool when all four are alive. The face and bindings stay.
  void Release();
  void Dispose();
  static void LetSpareGo();

  static Int2 Fit(Int2 seen);

 private:
  /// The sizing rule of `Want`: whether it drew.
  bool Sized(Int2 seen, Int2 fit);
  void DrawAt(Int2 size);
  void Resize(Int2 size);
  /// Fills the empty slots with a pooled set of exactly that size, if there is one.
  void TakeSpare(Int2 size);
  void Tiered(Int2 fit);
  void Rebind();
  void Write(render::Material& material) const;

  PictureSet pictures_{};
  std::vector<std::shared_ptr<render::Material>> glyphs_;
  std::vector<std::weak_ptr<render::Material>> bound_;
  std::shared_ptr<render::Material> layers_;
  std::shared_ptr<render::Mesh> text_;
  SharedFace face_;
  LiveCardDrawing drawing_ = LiveCardDrawing::Card;
  bool stale_ = true;
  bool ahead_ = false;
  Int2 lastSeen_{0};
  int steady_ = 0;
  Int2 size_{0};
  int draws_ = 0;
  std::string artTier_ = "low";
  Signal<> artTierMoved_;
};

}  // namespace quennath::presentation
