/*
 * Reads one font file through HarfBuzz and answers in ems: metrics, advances, ink boxes, shaped
 * text and pair kerning. The constructor opens the file and derives two fonts from it, one
 * addressed by characters and one by glyph numbers, which only the kerning uses. Shaping and
 * kerning both work in a single buffer that is reset before each use. The outlines are opened from
 * the same file bytes when they are first asked for.
 */
#include "platform/text/detail/face.h"

#include <iterator>
#include <span>

#include <fmt/format.h>
#include <hb-ot.h>

#include "core/errors.h"

namespace quennath::text::detail {
namespace {

constexpr float kSlant = 0.2f;
constexpr hb_codepoint_t kFirstPrivateCharacter = 0xF0000;

// A feature with value 0 over the whole buffer is switched off.
constexpr hb_feature_t Without(const char (&tag)[5]) {
  return {HB_TAG(tag[0], tag[1], tag[2], tag[3]), 0, HB_FEATURE_GLOBAL_START,
          HB_FEATURE_GLOBAL_END};
}

constexpr hb_feature_t kNoLigatures[] = {Without("liga"), Without("clig")};
// Kerning needs the two glyphs to come out as they went in, so whatever could merge or replace
// them is off.
constexpr hb_feature_t kNoSubstitutions[] = {Without("liga"), Without("clig"), Without("rlig"),
                                             Without("calt"), Without("ccmp"), Without("locl")};

hb_bool_t GlyphOfPrivateCharacter(hb_font_t*, void*, hb_codepoint_t character,
                                  hb_codepoint_t* glyph, void*) {
  // Glyph 5 is written as character 0xF0005 and turned back into 5 here; lower characters have no
  // glyph.
  if (character < kFirstPrivateCharacter) return false;
  *glyph = character - kFirstPrivateCharacter;
  return true;
}

/// The shaper takes only characters, so a font that is to be asked about glyphs gives each one.
hb_font_t* AddressedByGlyph(hb_font_t* font) {
  const Owned<hb_font_funcs_t, hb_font_funcs_destroy> functions(hb_font_funcs_create());
  hb_font_funcs_set_nominal_glyph_func(functions.get(), GlyphOfPrivateCharacter, nullptr, nullptr);
  // The sub-font replaces only the character lookup; advances and the rest still come from the
  // parent. It holds its own reference to the functions, so the local one may go.
  hb_font_t* addressed = hb_font_create_sub_font(font);
  hb_font_set_funcs(addressed, functions.get(), nullptr, nullptr);
  return addressed;
}

}  // namespace

Face::Face(const Font::Source& source)
    : index_(source.Index),
      slant_(source.Slanted ? kSlant : 0),
      file_(hb_blob_create_from_file(source.File.c_str())),
      buffer_(hb_buffer_create()) {
  const Owned<hb_face_t, hb_face_destroy> face(hb_face_create(file_.get(), index_));
  // HarfBuzz returns an empty face rather than an error for a file it can't read, so the glyph
  // count is what tells.
  if (hb_face_get_glyph_count(face.get()) == 0) {
    throw IoError(fmt::format("{} is not a font", source.File.string()));
  }
  font_.reset(hb_font_create(face.get()));
  byGlyph_.reset(AddressedByGlyph(font_.get()));
  // A new font's scale is its units per em, so this factor turns positions into ems: at 1000
  // units, 500 becomes 0.5. It must be set before ReadMetrics, which multiplies by it.
  unit_ = 1.f / hb_face_get_upem(face.get());
  metrics_ = ReadMetrics();
}

FontMetrics Face::ReadMetrics() const {
  const auto read = [&](hb_ot_metrics_tag_t tag) {
    hb_position_t value = 0;
    hb_ot_metrics_get_position_with_fallback(font_.get(), tag, &value);
    return value * unit_;
  };
  const float ascent = read(HB_OT_METRICS_TAG_HORIZONTAL_ASCENDER);
  // The font gives the descender as negative below the baseline; Descent is positive downwards.
  const float descent = -read(HB_OT_METRICS_TAG_HORIZONTAL_DESCENDER);
  // With a thickness of 0.05 and an offset of -0.1, the depth is 0.025 + 0.1 = 0.125 below the
  // baseline.
  const float thickness = read(HB_OT_METRICS_TAG_UNDERLINE_SIZE);
  return {
      .Ascent = ascent,
      .Descent = descent,
      .LineHeight = ascent + descent + read(HB_OT_METRICS_TAG_HORIZONTAL_LINE_GAP),
      .UnderlineDepth = thickness / 2 - read(HB_OT_METRICS_TAG_UNDERLINE_OFFSET),
      .UnderlineThickness = thickness,
  };
}

std::uint32_t Face::GlyphCount() const {
  return hb_face_get_glyph_count(hb_font_get_face(font_.get()));
}

std::optional<std::uint32_t> Face::GlyphOf(char32_t codePoint) const {
  hb_codepoint_t glyph = 0;
  if (!hb_font_get_nominal_glyph(font_.get(), codePoint, &glyph)) return std::nullopt;
  return glyph;
}

float Face::Advance(std::uint32_t glyph) const {
  return hb_font_get_glyph_h_advance(font_.get(), glyph) * unit_;
}

Rect Face::Ink(std::uint32_t glyph) const {
  hb_glyph_extents_t extents{};
  if (!hb_font_get_glyph_extents(font_.get(), glyph, &extents)) return {};
  // HarfBuzz measures from the top with a negative height: a bearing of 700 and a height of -900
  // put the bottom at -200 and make the box 900 high.
  const Rect upright{extents.x_bearing * unit_, (extents.y_bearing + extents.height) * unit_,
                     extents.width * unit_, -extents.height * unit_};
  return Affine{.YAxis = {slant_, 1}}.Bounds(upright);
}

std::vector<ShapedGlyph> Face::Shape(std::string_view text, bool ligatures) {
  hb_buffer_t* buffer = FreshBuffer();
  hb_buffer_add_utf8(buffer, text.data(), static_cast<int>(text.size()), 0, -1);
  // Fills in only what is unset, so the script is taken from the text while direction and language
  // stay as FreshBuffer set them.
  hb_buffer_guess_segment_properties(buffer);
  hb_shape(font_.get(), buffer, kNoLigatures, ligatures ? 0 : std::size(kNoLigatures));

  unsigned count = 0;
  const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
  const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, nullptr);
  std::vector<ShapedGlyph> glyphs(count);
  for (unsigned at = 0; at < count; ++at) {
    glyphs[at] = {.Index = infos[at].codepoint,
                  .Source = infos[at].cluster,
                  .Advance = positions[at].x_advance * unit_,
                  .Offset = Vec2(positions[at].x_offset, positions[at].y_offset) * unit_};
  }
  return glyphs;
}

float Face::Kerning(std::uint32_t first, std::uint32_t second) {
  // A font may file its pairs by script, and a glyph does not say which script it is of.
  for (const hb_script_t script : {HB_SCRIPT_LATIN, HB_SCRIPT_CYRILLIC}) {
    // The first script with a nonzero result wins, so Latin has precedence where both kern the
    // pair.
    if (const float kerning = KerningIn(script, first, second); kerning != 0) return kerning;
  }
  return 0;
}

float Face::KerningIn(hb_script_t script, std::uint32_t first, std::uint32_t second) {
  const hb_codepoint_t pair[] = {kFirstPrivateCharacter + first, kFirstPrivateCharacter + second};
  hb_buffer_t* buffer = FreshBuffer();
  hb_buffer_set_script(buffer, script);
  hb_buffer_add_codepoints(buffer, pair, std::size(pair), 0, -1);
  hb_shape(byGlyph_.get(), buffer, kNoSubstitutions, std::size(kNoSubstitutions));

  unsigned count = 0;
  const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
  // Any other count means the glyphs were still changed, and the positions no longer describe this
  // pair.
  if (count != std::size(pair)) return 0;
  // The distance between the two drawn origins, since a font may kern by offsets as well as by the
  // advance. If it is 560 and the plain advance 600, the kerning is -40 units.
  const hb_position_t apart =
      positions[0].x_advance - positions[0].x_offset + positions[1].x_offset;
  return (apart - hb_font_get_glyph_h_advance(font_.get(), first)) * unit_;
}

// Resets the shared buffer, so infos and positions read from an earlier shaping are gone after
// this call.
hb_buffer_t* Face::FreshBuffer() {
  hb_buffer_clear_contents(buffer_.get());
  hb_buffer_set_direction(buffer_.get(), HB_DIRECTION_LTR);
  // Left unset, the language would be that of the process's locale.
  hb_buffer_set_language(buffer_.get(), hb_language_from_string("und", -1));
  return buffer_.get();
}

Rasterizer& Face::Outlines() {
  if (!rasterizer_) {
    unsigned length = 0;
    // These bytes belong to the blob, and file_ is declared before rasterizer_, so they outlive
    // it.
    const char* bytes = hb_blob_get_data(file_.get(), &length);
    rasterizer_ = std::make_unique<Rasterizer>(std::span(bytes, length), index_, slant_);
  }
  return *rasterizer_;
}

}  // namespace quennath::text::detail
