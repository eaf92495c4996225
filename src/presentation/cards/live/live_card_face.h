#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/color.h"
#include "platform/math/geometry.h"
#include "platform/render/material.h"
#include "platform/render/texture.h"
#include "presentation/cards/live/card_drawing.h"
#include "wire/catalogue.h"
#include "words/duel/narration.h"

namespace quennath::presentation {

/// What a layer is, for the card shaders.
enum class LiveCardPart : std::int32_t {
  Art = 0,
  Panel = 1,
  TypeIcon = 2,
  Frame = 3,
  ResourceIcon = 4,
  StatsRibbon = 5,
  StatPlate = 6,
  Cost = 7,
  Trigger = 8,
  RegulationBox = 9,
};

/// What the render cache draws: the card, the probe codes of its texts, or their regions.
enum class LiveCardDrawing : std::int32_t { Card = 0, Probe = 1, Regions = 2 };

/// One glyph's quad, in card units, padding included.
struct LiveGlyphQuad {
  Rect Card;
  /// The glyph's cell in its atlas, in fractions of the atlas, y up as the atlas is stored.
  Rect Atlas;
  /// Horizontal shifts of the top and bottom edges: synthetic italics.
  float SkewTop = 0;
  float SkewBottom = 0;
  /// r: style + 16 × pass + 64; g: atlas slot; b: probe code of the text; a: 200 + line (≤ 15).
  std::array<std::uint8_t, 4> Code{};
};

/// Glyph quads that one draw covers: up to `LiveCardFace::Atlases` font atlases.
struct LiveTextBatch {
  std::vector<std::shared_ptr<render::Texture>> Atlases;
  std::vector<LiveGlyphQuad> Quads;
};

using Vec4Array = std::array<Vec4, 16>;

/// One laid-out printing over one art texture, as the data a card shader needs: fixed arrays of
/// layer parameters, a table of text styles and batches of glyph quads, written into materials by
/// `Apply`. Immutable once made; main thread. The laid-out drawings and the text data are kept
/// for the current card language, process-wide.
class LiveCardFace : public std::enable_shared_from_this<LiveCardFace> {
 public:
  static constexpr int Layers = 16;
  static constexpr int Styles = 16;
  static constexpr int Atlases = 12;
  static constexpr std::string_view Folder = "LiveCard/";
  static constexpr int BulletProbe = 20;
  static constexpr float WPerH = 1.4F;
  static constexpr float SyntheticSlant = 0.25F;
  static constexpr float SyntheticBold = 0.015625F;

  /// A text style, compared within a tolerance.
  struct Style {
    Color Fill;
    Color Halo;
    float HaloHalf = 0;
    float PerH = 0;
    bool Shadow = false;
    bool Under = false;
    float Bold = 0;
    bool Equals(const Style& other) const;
  };

  /// Lays out the printing (or takes the cached drawing) and composes it over `art`. Throws
  /// `InvalidOperationError` for a drawing the shaders cannot take, or a missing template.
  static std::shared_ptr<const LiveCardFace> Of(const wire::CatalogueEntry& printing,
                                                words::GameLanguage language,
                                                std::shared_ptr<render::Texture> art);
  /// As `Of`, over a drawing laid out elsewhere (the measuring rig, tests), which stands as the
  /// printing's layout in `language` from then on.
  static std::shared_ptr<const LiveCardFace> Composed(const wire::CatalogueEntry& printing,
                                                      words::GameLanguage language,
                                                      std::shared_ptr<render::Texture> art,
                                                      SharedDrawing drawing);
  /// This face when `art` is its own; else the same drawing over `art`, sharing the text data.
  std::shared_ptr<const LiveCardFace> Over(std::shared_ptr<render::Texture> art) const;

  /// `batch` is a batch index, or -1 for the layers-only material.
  void Apply(render::Material& material, int batch, LiveCardDrawing drawing) const;

  static int ProbeElement(CardElement element, int index);
  /// "LiveCard/" + name from the built-in resources, kept for the process.
  static std::shared_ptr<render::Texture> Template(std::string_view name);
  /// Starts decoding every template on the thread pool, for `Template` to take when first asked:
  /// the cards that a start shows first are chosen at random, and may well wear a frame that no
  /// start before this one loaded.
  static void DecodeAhead();
  /// What an atlas slot that a batch leaves empty holds: one texel of no ink, black as it samples,
  /// in the atlases' own format and sampling. A software rasteriser builds a shader's fragment code
  /// anew for each set of formats bound to it, so with every slot alike one build serves every
  /// face, however many atlases its text needs.
  static std::shared_ptr<render::Texture> EmptyAtlas();
  static float Spread(const text::DistanceFieldAtlas& font);

  const wire::CatalogueEntry& Printing() const { return printing_; }
  words::GameLanguage Language() const { return language_; }
  /// None draws the plain grey texture in its place.
  const std::shared_ptr<render::Texture>& Art() const { return art_; }
  const SharedDrawing& Drawing() const { return drawing_; }
  const Rect& ArtRect() const { return artRect_; }
  Color Band() const { return band_; }
  const std::vector<LiveTextBatch>& Batches() const;
  /// "LiveCardFrame-Mana", or none without a frame.
  std::optional<std::string> FrameName() const;

  /// For the layout's tests and the measuring rig.
  int LayerCount() const { return layers_; }
  int OverFrom() const { return overFrom_; }

  /// Forgets the laid-out drawings and text data, as a change of card language does.
  static void Forget();
  /// Forgets the drawings and text data that no face holds any more. Done whenever a scene is
  /// loaded, so that the cards a duel or a screen showed do not stay laid out after it.
  static void ForgetUnshown();

  // Made only through `Of` and `Over`.
  struct Made;
  LiveCardFace(Made, wire::CatalogueEntry printing, words::GameLanguage language,
               std::shared_ptr<render::Texture> art, SharedDrawing drawing);

 private:
  struct TextData;

  void Compose();
  void Set();

  Vec4Array box_{};
  Vec4Array uv_{};
  Vec4Array colour_{};
  Vec4Array parameters_{};
  Vec4Array part_{};
  std::shared_ptr<const TextData> text_;
  int layers_ = 0;
  int overFrom_ = 0;
  Rect artRect_;
  std::shared_ptr<render::Texture> frame_;
  std::optional<std::string> frameName_;
  Color band_{0, 0, 0, 1};
  wire::CatalogueEntry printing_;
  words::GameLanguage language_;
  std::shared_ptr<render::Texture> art_;
  SharedDrawing drawing_;
};

using SharedFace = std::shared_ptr<const LiveCardFace>;

}  // namespace quennath::presentation
