/*
 * Turns a printing's laid-out card drawing into the data a material needs to draw its face:
 * template layers, text styles, glyph quads and atlas slots. Faces come from Of, Composed or Over,
 * and each of these runs Compose for the layers and Set for the text before handing the face out,
 * so that Apply and Batches find both filled in. Drawings and text data are shared between faces
 * through process-wide caches that hold one card language at a time and shed unused entries when a
 * scene loads. A face holds shared pointers to its drawing and text data, so clearing the caches
 * does not disturb faces already made.
 */
#include "presentation/cards/live/live_card_face.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "core/errors.h"
#include "core/process_state.h"
#include "core/signal.h"
#include "platform/render/picture_prefetch.h"
#include "platform/scene/scene.h"
#include "presentation/cards/live/live_card_layout.h"
#include "presentation/cards/live/live_card_templates.h"

namespace quennath::presentation {

// An empty key for the constructor. It is complete only here, so std::make_shared can reach the
// constructor from this code while no other code can create the argument it needs.
struct LiveCardFace::Made {};

/// What every face of one drawing shares: the style table and the glyph batches.
struct LiveCardFace::TextData {
  // The four arrays run in parallel: index i in each describes style i, the number packed into a
  // quad's code. StyleParams holds the halo's half width, the texels per unit of card height, the
  // shadow flag and the requirement flag.
  Vec4Array StyleFill{};
  Vec4Array StyleHalo{};
  Vec4Array StyleParams{};
  Vec4Array StyleExtra{};
  std::vector<LiveTextBatch> Batches;
  // One entry per batch, added in step with Batches. Within it each used slot holds the atlas
  // width, height and field spread.
  std::vector<std::array<Vec4, Atlases>> AtlasInfo;
};

namespace {

constexpr char32_t kBullet = U'\u2022';
// The layout's effect text size, at which every drawing of a face is laid out.
constexpr float kEffectSize = 0.018724183F;

// Kind codes of the layer parameters, as the cache shader reads them.
constexpr float kPieceCode = 0;
constexpr float kMultiplyCode = 1;
constexpr float kFrameCode = 2;
constexpr float kBandCode = 3;
constexpr float kCostCode = 4;
constexpr float kRegulationCode = 5;

/// The laid-out drawings and text data of the current card language, and the templates.
struct FaceCaches {
  // Template textures do not depend on the language, so neither SpeakIn nor Forget clears them.
  std::map<std::string, std::shared_ptr<render::Texture>, std::less<>> Loaded;
  std::map<wire::CardDefinitionId, SharedDrawing> LaidDrawings;
  // Keyed by the drawing's address. The pair also holds the drawing itself, so that address cannot
  // pass to another drawing while the entry exists.
  std::map<const CardDrawing*, std::pair<SharedDrawing, std::shared_ptr<const void>>> SetFaces;
  // The language of everything in the two maps above; empty after Forget.
  std::optional<words::GameLanguage> LaidIn;
  std::shared_ptr<render::Texture> EmptyAtlas;
  bool Hooking = false;
  /// Every printing a player meets would otherwise stay laid out for the rest of the process.
  Connections Hooked;
};

// The flag is set before the hook is added, so however often this is called the scene hook is
// added once.
FaceCaches& Caches() {
  FaceCaches& caches = ProcessState::Get<FaceCaches>();
  if (!std::exchange(caches.Hooking, true))
    caches.Hooked.Add(scene::Scenes::Loaded(),
                      [](scene::Scene&) { LiveCardFace::ForgetUnshown(); });
  return caches;
}

// Neither map has the language in its key, so this must run before any lookup or insertion:
// otherwise a card could come back in the previous language.
void SpeakIn(words::GameLanguage language) {
  FaceCaches& caches = Caches();
  if (caches.LaidIn == language) return;
  caches.LaidDrawings.clear();
  caches.SetFaces.clear();
  caches.LaidIn = language;
}

const wire::CardDefinitionId& KeyOf(const wire::CatalogueEntry& printing) { return printing.Id; }

// Lays a printing out at most once per language for as long as its entry stays cached; later calls
// share the same drawing, and with it the same text data.
SharedDrawing Laid(const wire::CatalogueEntry& printing, words::GameLanguage language) {
  SpeakIn(language);
  auto& laid = Caches().LaidDrawings;
  if (const auto found = laid.find(KeyOf(printing)); found != laid.end()) return found->second;
  SharedDrawing drawing = LiveCardLayout::Lay(printing, language, kEffectSize);
  laid.emplace(KeyOf(printing), drawing);
  return drawing;
}

/// The engine's approximate float equality: within a millionth of the larger, with a tiny floor.
bool Approximately(float a, float b) {
  // Eight times the smallest positive float. The comparison is strict, so without a floor two
  // zeros would fail as 0 < 0. For values near 20 the relative part rules, and the tolerance is
  // about 0.00002.
  constexpr float kFloor = 1.401298e-45F * 8;
  return std::abs(b - a) < std::max(1e-6F * std::max(std::abs(a), std::abs(b)), kFloor);
}

// Compares the squared distance over all four channels, so colours match when they lie less than
// about 0.00001 apart.
bool SameColour(const Color& a, const Color& b) {
  const Vec4 d = a.Channels() - b.Channels();
  return glm::dot(d, d) < 9.9999994e-11F;
}

Vec4 AsVector(const Rect& rect) { return {rect.X, rect.Y, rect.Width, rect.Height}; }

// Gives one over the size, then the size: a 512 by 256 texture gives 1/512, 1/256, 512, 256. No
// texture gives all ones, which avoids a division by zero in a drawing without a frame.
Vec4 TexelSize(const std::shared_ptr<render::Texture>& texture) {
  if (!texture) return Vec4(1);
  const Vec2 size = texture->Size();
  return {1 / size.x, 1 / size.y, size.x, size.y};
}

const LiveCardTemplates::Piece& PieceOf(std::string_view key) {
  const auto& pieces = LiveCardTemplates::Pieces();
  const auto found = pieces.find(key);
  if (found == pieces.end())
    throw InvalidOperationError(fmt::format("the live card has no template piece {}", key));
  return found->second;
}

// The crop is in fractions of the box. A box at x 0.2 with width 0.4, cropped at x 0.25 with width
// 0.5, gives x 0.3 and width 0.2.
Rect Cropped(const Rect& box, const Rect& crop) {
  return {box.X + box.Width * crop.X, box.Y + box.Height * crop.Y, box.Width * crop.Width,
          box.Height * crop.Height};
}

bool IsBold(CardInk ink) { return ink == CardInk::Bold || ink == CardInk::BoldItalic; }
bool IsItalic(CardInk ink) { return ink == CardInk::Italic || ink == CardInk::BoldItalic; }

/// Rounds half to even, as the current rounding mode does.
float ToTenths(float value) { return std::nearbyint(value * 10) / 10; }

struct Properties {
  render::PropertyId Counts{"_LiveCounts"};
  render::PropertyId ArtRect{"_LiveArtRect"};
  render::PropertyId Art{"_LiveArt"};
  render::PropertyId Frame{"_LiveFrame"};
  render::PropertyId Icons{"_LiveIcons"};
  render::PropertyId ArtTexel{"_LiveArt_TexelSize"};
  render::PropertyId FrameTexel{"_LiveFrame_TexelSize"};
  render::PropertyId IconsTexel{"_LiveIcons_TexelSize"};
  render::PropertyId LayerBox{"_LiveLayerBox"};
  render::PropertyId LayerUv{"_LiveLayerUv"};
  render::PropertyId LayerColour{"_LiveLayerColour"};
  render::PropertyId LayerParams{"_LiveLayerParams"};
  render::PropertyId LayerPart{"_LiveLayerPart"};
  render::PropertyId StyleFill{"_LiveStyleFill"};
  render::PropertyId StyleHalo{"_LiveStyleHalo"};
  render::PropertyId StyleParams{"_LiveStyleParams"};
  render::PropertyId StyleExtra{"_LiveStyleExtra"};
  render::PropertyId AtlasInfo{"_LiveAtlasInfo"};
  std::array<render::PropertyId, LiveCardFace::Atlases> Atlas = [] {
    std::array<render::PropertyId, LiveCardFace::Atlases> ids{
        "_LiveAtlas0", "_LiveAtlas1", "_LiveAtlas2", "_LiveAtlas3", "_LiveAtlas4",  "_LiveAtlas5",
        "_LiveAtlas6", "_LiveAtlas7", "_LiveAtlas8", "_LiveAtlas9", "_LiveAtlas10", "_LiveAtlas11"};
    return ids;
  }();
};

const Properties& Names() {
  static const Properties names;
  return names;
}

/// One glyph that draws, with what `Set` found for it.
struct Recorded {
  // Both pointers are borrowed, from the drawing and from its font, and are used only while Set
  // runs.
  const CardGlyph* Glyph = nullptr;
  const text::FieldGlyph* Record = nullptr;
  std::shared_ptr<render::Texture> Atlas;
  int Style = 0;
  int Batch = 0;
  int Slot = 0;
};

// The name and the type line have horizontal scales of their own. Quad uses the result for the
// slant alone.
float XScaleOf(const CardDrawing& drawing, CardElement element) {
  if (element == CardElement::Name) return drawing.NameXScale();
  if (element == CardElement::TypeLine) return drawing.TypeLineXScale();
  return 1;
}

// Builds the rectangle of one glyph for one pass, in atlas and in card coordinates. Set has
// already dropped glyphs whose recorded size is not positive, so the divisions by it hold.
LiveGlyphQuad Quad(const Recorded& recorded, int pass, float xScale) {
  const CardGlyph& glyph = *recorded.Glyph;
  const text::FieldGlyph& record = *recorded.Record;
  const text::DistanceFieldAtlas& font = *glyph.Font;
  const auto p = static_cast<float>(font.Options().Padding);
  const Vec2 atlasSize = recorded.Atlas->Size();
  const Rect& cell = record.Cell;
  // The cell is widened by the padding on every side, to take in the distance field around the
  // glyph, then divided by the atlas size. With cell x 10, width 20, padding 4 and an atlas 100
  // wide, left is 0.06 and the width 0.28.
  const float left = (cell.X - p) / atlasSize.x;
  const float bottom = (cell.Y - p) / atlasSize.y;

  LiveGlyphQuad quad;
  quad.Atlas = {left, bottom, (cell.X + cell.Width + p) / atlasSize.x - left,
                (cell.Y + cell.Height + p) / atlasSize.y - bottom};
  const Rect& box = glyph.Box;
  // Card units per atlas texel. The card box must grow by the same padding as the atlas cell or
  // the glyph would be drawn at the wrong scale: a box 0.05 wide over 25 texels gives 0.002, so
  // padding 4 adds 0.008 at each side.
  const float sx = box.Width / record.Size.x;
  const float sy = box.Height / record.Size.y;
  quad.Card = {box.X - sx * p, box.Y - sy * p, box.Width + 2 * sx * p, box.Height + 2 * sy * p};

  // Only fallback fonts are slanted here; italic ink in any other font gets no extra slant.
  const bool slanted = CardFonts::IsFallback(glyph.Font) && IsItalic(glyph.Ink);
  const float slant = slanted ? LiveCardFace::SyntheticSlant * LiveCardFace::WPerH * xScale : 0.F;
  // Each edge shifts sideways in proportion to its distance from the baseline. Edges on opposite
  // sides of the baseline get opposite signs, so the baseline itself stays where it was laid.
  quad.SkewTop = slant * (glyph.Baseline - quad.Card.Y);
  quad.SkewBottom = slant * (glyph.Baseline - (quad.Card.Y + quad.Card.Height));

  const int probe = glyph.Element == CardElement::Effect && glyph.Unicode == kBullet
                        ? LiveCardFace::BulletProbe
                        : LiveCardFace::ProbeElement(glyph.Element, glyph.Index);
  quad.Code = {static_cast<std::uint8_t>(recorded.Style + 16 * pass + 64),
               static_cast<std::uint8_t>(recorded.Slot), static_cast<std::uint8_t>(probe),
               static_cast<std::uint8_t>(200 + std::min(glyph.Line, 15))};
  return quad;
}

}  // namespace

// The tolerances let glyphs whose measures differ only by rounding share a style, which keeps the
// count within the fixed tables.
bool LiveCardFace::Style::Equals(const Style& other) const {
  return SameColour(Fill, other.Fill) && SameColour(Halo, other.Halo) &&
         Approximately(HaloHalf, other.HaloHalf) && Approximately(PerH, other.PerH) &&
         Approximately(Bold, other.Bold) && Shadow == other.Shadow && Under == other.Under;
}

// Only stores its arguments. The layers and text are filled by Compose and Set, and Batches and
// Apply dereference the text data, so a face must not leave this code before both have run.
LiveCardFace::LiveCardFace(Made, wire::CatalogueEntry printing, words::GameLanguage language,
                           std::shared_ptr<render::Texture> art, SharedDrawing drawing)
    : printing_(std::move(printing)),
      language_(language),
      art_(std::move(art)),
      drawing_(std::move(drawing)) {}

SharedFace LiveCardFace::Of(const wire::CatalogueEntry& printing, words::GameLanguage language,
                            std::shared_ptr<render::Texture> art) {
  SharedDrawing drawing = Laid(printing, language);
  auto face = std::make_shared<LiveCardFace>(Made{}, printing, language, std::move(art),
                                             std::move(drawing));
  face->Compose();
  face->Set();
  return face;
}

// Makes a face from a drawing supplied by the caller, which also becomes the cached drawing of
// that printing: later calls to Of in the same language use it until the entry is dropped. A null
// drawing throws before any cache is touched.
SharedFace LiveCardFace::Composed(const wire::CatalogueEntry& printing,
                                  words::GameLanguage language,
                                  std::shared_ptr<render::Texture> art, SharedDrawing drawing) {
  if (!drawing) throw ArgumentError("drawing", "a live card face needs a drawing to compose");
  SpeakIn(language);
  // Must follow SpeakIn, which may clear this map, and precede Set, which caches text data only
  // for the drawing found here.
  Caches().LaidDrawings.insert_or_assign(KeyOf(printing), drawing);
  auto face = std::make_shared<LiveCardFace>(Made{}, printing, language, std::move(art),
                                             std::move(drawing));
  face->Compose();
  face->Set();
  return face;
}

// The same art returns this very face. Other art gives a new face on the same drawing, so Set can
// reuse the cached text data and only the layers are composed again.
SharedFace LiveCardFace::Over(std::shared_ptr<render::Texture> art) const {
  if (art == art_) return shared_from_this();
  auto face =
      std::make_shared<LiveCardFace>(Made{}, printing_, language_, std::move(art), drawing_);
  face->Compose();
  face->Set();
  return face;
}

void LiveCardFace::Forget() {
  FaceCaches& caches = Caches();
  caches.LaidDrawings.clear();
  caches.SetFaces.clear();
  caches.LaidIn.reset();
}

// Drops what only the caches still hold. For a card without a face, the text data has a count of
// one and its entry goes, which releases that entry's hold on the drawing; the drawing's count
// then falls to one and it goes too.
void LiveCardFace::ForgetUnshown() {
  FaceCaches& caches = Caches();
  // A face holds its text data and its drawing; the text data is let go first, since its entry
  // holds the drawing too.
  std::erase_if(caches.SetFaces,
                [](const auto& entry) { return entry.second.second.use_count() == 1; });
  std::erase_if(caches.LaidDrawings,
                [](const auto& entry) { return entry.second.use_count() == 1; });
}

// Numbers the card's parts in consecutive ranges: requirements from 4, effects from 7, footers
// from 17, so effect 2 gives 9. The ranges leave room for three requirements, eight effects and
// two footers; a larger index would run into the next part's number.
int LiveCardFace::ProbeElement(CardElement element, int index) {
  switch (element) {
    case CardElement::Name: return 1;
    case CardElement::Cost: return 2;
    case CardElement::TypeLine: return 3;
    case CardElement::Requirement: return 4 + index;
    case CardElement::Effect: return 7 + index;
    case CardElement::Atk: return 15;
    case CardElement::Hp: return 16;
    case CardElement::Footer: return 17 + index;
    case CardElement::Regulation: break;
  }
  return 19;
}

std::shared_ptr<render::Texture> LiveCardFace::EmptyAtlas() {
  // A reference into the cache, so assigning to it replaces the kept texture. A lost texture is
  // made again on the next call.
  std::shared_ptr<render::Texture>& kept = Caches().EmptyAtlas;
  if (!kept || kept->Lost()) {
    kept = render::Texture::Create(
        {.Name = "Empty atlas", .Format = render::TextureFormat::R8, .Srgb = false});
    kept->Upload(std::vector<std::byte>(1));
  }
  return kept;
}

// Returns the cached texture unless it has been lost, in which case it is loaded again. A texture
// that cannot be loaded throws and leaves the cache unchanged.
std::shared_ptr<render::Texture> LiveCardFace::Template(std::string_view name) {
  auto& loaded = Caches().Loaded;
  if (const auto found = loaded.find(name); found != loaded.end() && !found->second->Lost())
    return found->second;
  auto texture = render::Texture::Load(fmt::format("{}{}", Folder, name));
  if (!texture)
    throw InvalidOperationError(
        fmt::format("there is no live-card template texture at Resources/LiveCard/{}; "
                    "tools/live-card/templates writes them",
                    name));
  // Overwrites the entry, since a lost texture may still sit under this name.
  loaded.insert_or_assign(std::string(name), texture);
  return texture;
}

void LiveCardFace::DecodeAhead() {
  std::vector<std::string> paths;
  for (const auto& [key, piece] : LiveCardTemplates::Pieces()) {
    std::string path = fmt::format("{}{}", Folder, piece.Texture);
    // Several pieces can lie on one sheet, so each path is listed once.
    if (std::ranges::find(paths, path) == paths.end()) paths.push_back(std::move(path));
  }
  render::PicturePrefetch::Start(paths);
}

// Padding 4 gives (4 + 1) * 2 = 10.
float LiveCardFace::Spread(const text::DistanceFieldAtlas& font) {
  return static_cast<float>(font.Options().Padding + 1) * 2;
}

const std::vector<LiveTextBatch>& LiveCardFace::Batches() const { return text_->Batches; }

std::optional<std::string> LiveCardFace::FrameName() const { return frameName_; }

// Walks the drawing's layers in order and appends to the parallel layer arrays, whose order is the
// drawing's own. Art and text layers add no entry: they only set the art rectangle and the point
// where requirement text falls.
void LiveCardFace::Compose() {
  const auto add = [this](const Rect& box, Vec4 uv, Color fill, Vec4 parameters,
                          LiveCardPart part) {
    // The arrays have a fixed size, so the limit is checked before anything is written.
    if (layers_ == Layers)
      throw InvalidOperationError(
          fmt::format("a live card has more than {} template layers", Layers));
    box_[layers_] = AsVector(box);
    uv_[layers_] = uv;
    colour_[layers_] = fill.Channels();
    parameters_[layers_] = parameters;
    part_[layers_] = {static_cast<float>(part), 0, 0, 0};
    ++layers_;
  };
  const auto piece = [&](std::string_view key, const CardLayer& layer, Color fill, Vec4 parameters,
                         LiveCardPart part) {
    const LiveCardTemplates::Piece& found = PieceOf(key);
    add(Cropped(layer.Box, found.Crop), AsVector(found.Uv), fill, parameters, part);
  };
  const auto bandsBroken = [] {
    return InvalidOperationError(
        "a live card's requirement bands must lie on the art, under every other layer, in one "
        "colour");
  };

  // Becomes true at the first image, icon, trigger or regulation box. A band met after that
  // throws, as does one in a second colour.
  bool pastTheArt = false;
  bool metFrame = false;
  std::optional<Color> band;
  for (const CardLayer& layer : drawing_->Layers()) {
    const Color fill = layer.Fill.value_or(Color::Black());
    const std::string asset = layer.Asset.value_or("");
    switch (layer.Kind) {
      case CardLayerKind::Art: artRect_ = layer.Box; break;
      case CardLayerKind::Band:
        if (pastTheArt || (band && !SameColour(*band, fill))) throw bandsBroken();
        band = fill;
        add(layer.Box, Vec4(0), fill, {kBandCode, 1, 0, 0}, LiveCardPart::Art);
        break;
      case CardLayerKind::Image: {
        pastTheArt = true;
        const LiveCardTemplates::Piece& found = PieceOf(asset);
        // Any image that is not on the icon sheet counts as a frame.
        if (found.Texture != LiveCardTemplates::IconSheet) {
          // A later frame replaces an earlier one: the cache shader draws the last alone.
          frame_ = Template(found.Texture);
          frameName_ = found.Texture;
          metFrame = true;
          add(Cropped(layer.Box, found.Crop), AsVector(found.Uv), Color::White(),
              {kFrameCode, layer.Opacity, 0, 0}, LiveCardPart::Frame);
          break;
        }
        // The part depends on order: an icon before the frame is a type icon, one after it a
        // resource icon. The asset names below override this.
        LiveCardPart part = metFrame ? LiveCardPart::ResourceIcon : LiveCardPart::TypeIcon;
        if (asset == "textbox.png" || asset == "textmask.png")
          part = LiveCardPart::Panel;
        else if (asset == "statsribbon.png")
          part = LiveCardPart::StatsRibbon;
        else if (asset == "atk.png" || asset == "shield.png")
          part = LiveCardPart::StatPlate;
        const float blend = layer.Blend == CardBlend::Multiply ? kMultiplyCode : kPieceCode;
        add(Cropped(layer.Box, found.Crop), AsVector(found.Uv), Color::White(),
            {blend, layer.Opacity, 0, 0}, part);
        break;
      }
      case CardLayerKind::Icon:
        pastTheArt = true;
        piece("cost:" + asset, layer, fill, {kCostCode, layer.Opacity, 0, 0}, LiveCardPart::Cost);
        break;
      case CardLayerKind::Trigger:
        pastTheArt = true;
        piece("trigger:" + asset, layer, Color::White(), {kPieceCode, layer.Opacity, 0, 0},
              LiveCardPart::Trigger);
        break;
      case CardLayerKind::RegulationBox: {
        pastTheArt = true;
        const Color outline = layer.Outline.value_or(Color::White());
        // This box samples no template, so its texture rectangle carries the outline colour
        // instead, and the last two parameters carry the outline's width and the corner radius.
        add(layer.Box, outline.Channels(), fill,
            {kRegulationCode, 1, layer.OutlineWidth, layer.Radius}, LiveCardPart::RegulationBox);
        break;
      }
      case CardLayerKind::Text:
        // Records how many layers precede the requirement text. If five were added before it, the
        // value is 5, the index of the first layer that follows the text.
        if (asset == "requirements") overFrom_ = layers_;
        break;
    }
  }
  if (band) band_ = *band;
}

// Builds the text data in stages: gather drawable glyphs and their styles, fill the style table,
// assign batches and slots, then emit quads. Each stage uses the numbers settled by the one
// before. Text data cached for this drawing is taken as it is.
void LiveCardFace::Set() {
  FaceCaches& caches = Caches();
  if (const auto found = caches.SetFaces.find(drawing_.get()); found != caches.SetFaces.end()) {
    text_ = std::static_pointer_cast<const TextData>(found->second.second);
    return;
  }

  auto data = std::make_shared<TextData>();
  std::vector<Style> styles;
  std::vector<Recorded> recorded;
  for (const CardGlyph& glyph : drawing_->Glyphs()) {
    if (!glyph.Font) continue;
    const text::FieldGlyph* record = glyph.Font->Glyph(glyph.Glyph);
    // Skips glyphs with nothing to draw and keeps zero out of the divisions below and in Quad.
    // Written as a negated comparison, the test also rejects NaN.
    if (!record || !(record->Size.x > 0) || !(record->Size.y > 0) || !(glyph.Box.Height > 0))
      continue;
    // PerH is atlas texels per unit of card height: 30 texels over a height of 0.04 give 750.
    // Rounding to tenths lets glyphs of nearly the same scale share a style.
    Style style{.Fill = glyph.Fill,
                .Halo = glyph.Halo.value_or(Color::Transparent()),
                .PerH = ToTenths(record->Size.y / glyph.Box.Height),
                .Shadow = glyph.Shadow,
                .Under = glyph.Element == CardElement::Requirement};
    // Converts half the halo's width from card units to atlas texels: 750 * 0.002 * 0.5 gives
    // 0.75. It needs PerH, so it comes after the style is built.
    style.HaloHalf = glyph.Halo ? style.PerH * glyph.HaloWidth * 0.5F : 0.F;
    // Fallback fonts get their bold weight here, in proportion to the size at which the font was
    // sampled.
    if (CardFonts::IsFallback(glyph.Font) && IsBold(glyph.Ink))
      style.Bold = static_cast<float>(glyph.Font->Options().SamplingSize) * SyntheticBold;

    auto same = std::ranges::find_if(styles, [&](const Style& s) { return s.Equals(style); });
    if (same == styles.end()) {
      if (static_cast<int>(styles.size()) == Styles)
        throw InvalidOperationError(
            fmt::format("a live card has more than {} text styles", Styles));
      styles.push_back(style);
      same = styles.end() - 1;
    }
    recorded.push_back({.Glyph = &glyph,
                        .Record = record,
                        .Atlas = glyph.Font->Page(record->Page),
                        .Style = static_cast<int>(same - styles.begin())});
  }

  for (std::size_t i = 0; i < styles.size(); ++i) {
    const Style& style = styles[i];
    data->StyleFill[i] = style.Fill.Channels();
    data->StyleHalo[i] = style.Halo.Channels();
    data->StyleParams[i] = {style.HaloHalf, style.PerH, style.Shadow ? 1 : 0, style.Under ? 1 : 0};
    data->StyleExtra[i] = {style.Bold, 0, 0, 0};
  }

  for (Recorded& glyph : recorded) {
    LiveTextBatch* batch = data->Batches.empty() ? nullptr : &data->Batches.back();
    // Captures the batch pointer by reference, so the second call below searches the new batch
    // when one has just been started.
    const auto holds = [&] { return std::ranges::find(batch->Atlases, glyph.Atlas); };
    // Only the latest batch is considered. A new one starts when the glyph's atlas is not in it
    // and its slots are full; an atlas used in an earlier batch then takes a slot again.
    if (!batch ||
        (holds() == batch->Atlases.end() && static_cast<int>(batch->Atlases.size()) >= Atlases)) {
      batch = &data->Batches.emplace_back();
      data->AtlasInfo.emplace_back();
    }
    auto slot = holds();
    if (slot == batch->Atlases.end()) {
      batch->Atlases.push_back(glyph.Atlas);
      slot = batch->Atlases.end() - 1;
      const Vec2 size = glyph.Atlas->Size();
      data->AtlasInfo.back()[slot - batch->Atlases.begin()] = {size.x, size.y,
                                                               Spread(*glyph.Glyph->Font), 0};
    }
    glyph.Batch = static_cast<int>(data->Batches.size()) - 1;
    glyph.Slot = static_cast<int>(slot - batch->Atlases.begin());
  }

  // Within a batch every shadow lies under every halo, and every halo under every fill.
  for (int pass = 0; pass < 3; ++pass) {
    // A glyph with a shadow and a visible halo gives three quads, one per pass; a plain one gives
    // a single quad in the last pass. Glyphs keep the drawing's order within a pass.
    for (const Recorded& glyph : recorded) {
      const CardGlyph& seen = *glyph.Glyph;
      const bool taken =
          pass == 2 || (pass == 0 && seen.Shadow) || (pass == 1 && seen.Halo && seen.HaloWidth > 0);
      if (!taken) continue;
      data->Batches[glyph.Batch].Quads.push_back(
          Quad(glyph, pass, XScaleOf(*drawing_, seen.Element)));
    }
  }

  text_ = data;
  // Caches the text data only if this drawing is still the one laid out for the printing. A face
  // made over an older drawing, after a language change for instance, keeps its text data to
  // itself.
  const auto laid = caches.LaidDrawings.find(KeyOf(printing_));
  if (laid != caches.LaidDrawings.end() && laid->second == drawing_)
    caches.SetFaces.insert_or_assign(drawing_.get(), std::pair{drawing_, text_});
}

// Sets the layers, styles and atlases for one batch on the material. An index outside the batches,
// such as -1, still sets layers and styles but binds only empty atlases.
void LiveCardFace::Apply(render::Material& material, int batch, LiveCardDrawing drawing) const {
  const Properties& names = Names();
  material.Set(names.Counts, Vec4{static_cast<float>(layers_), static_cast<float>(overFrom_),
                                  static_cast<float>(drawing), art_ ? 1.F : 0.F});
  material.Set(names.ArtRect, AsVector(artRect_));
  const std::shared_ptr<render::Texture> icons = Template(LiveCardTemplates::IconSheet);
  // Without art a grey texture is bound, and the last of the counts is 0 to tell the two cases
  // apart.
  material.Set(names.Art, art_ ? art_ : render::Texture::Grey());
  material.Set(names.Frame, frame_);
  material.Set(names.Icons, icons);
  material.Set(names.ArtTexel, TexelSize(art_ ? art_ : render::Texture::Grey()));
  material.Set(names.FrameTexel, TexelSize(frame_));
  material.Set(names.IconsTexel, TexelSize(icons));
  material.Set(names.LayerBox, box_);
  material.Set(names.LayerUv, uv_);
  material.Set(names.LayerColour, colour_);
  material.Set(names.LayerParams, parameters_);
  material.Set(names.LayerPart, part_);
  material.Set(names.StyleFill, text_->StyleFill);
  material.Set(names.StyleHalo, text_->StyleHalo);
  material.Set(names.StyleParams, text_->StyleParams);
  material.Set(names.StyleExtra, text_->StyleExtra);

  const bool one = batch >= 0 && batch < static_cast<int>(text_->Batches.size());
  static constexpr std::array<Vec4, Atlases> kNoAtlases{};
  material.Set(names.AtlasInfo, one ? text_->AtlasInfo[batch] : kNoAtlases);
  static const std::vector<std::shared_ptr<render::Texture>> kNone;
  const auto& atlases = one ? text_->Batches[batch].Atlases : kNone;
  // Every slot is set, used or not, so no atlas from an earlier Apply stays bound to the material.
  for (int slot = 0; slot < Atlases; ++slot) {
    material.Set(names.Atlas[slot],
                 slot < static_cast<int>(atlases.size()) ? atlases[slot] : EmptyAtlas());
  }
}

}  // namespace quennath::presentation
