#include "platform/text/distance_field_atlas.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "core/dispatch.h"
#include "core/errors.h"
#include "platform/text/detail/atlas_page.h"
#include "platform/text/detail/distance_field.h"
#include "platform/text/detail/face.h"

namespace quennath::text {
namespace {

/// Threads of the pool that trace a page's new fields beside the main thread, and the fields it
/// takes to be worth one more.
constexpr int kFieldHelpers = 3;
constexpr int kFieldsAHelper = 4;

/// A glyph that has its place on a page and has yet to be drawn there.
struct Undrawn {
  std::uint32_t Index = 0;
  Int2 Size{0};
  /// Its bottom-left corner from the pen, and on the page.
  Int2 FromPen{0};
  Int2 OnPage{0};
};

detail::Coverage Encoded(const detail::Raster<float>& field, float range) {
  detail::Coverage texels(field.Corner, field.Size);
  std::ranges::transform(field.Values, texels.Values.begin(), [&](float distance) {
    return static_cast<std::uint8_t>(std::clamp(0.5f + distance / range, 0.f, 1.f) * 255 + 0.5f);
  });
  return texels;
}

}  // namespace

struct DistanceFieldAtlas::Sheet {
  detail::AtlasPage Page;
  std::vector<Undrawn> Waiting;
};

DistanceFieldAtlas::DistanceFieldAtlas(std::string name, const Font& font,
                                       DistanceFieldOptions options)
    : name_(std::move(name)), font_(font), options_(options) {}

DistanceFieldAtlas::~DistanceFieldAtlas() = default;

const FieldGlyph* DistanceFieldAtlas::Character(char32_t codePoint) {
  const std::optional<std::uint32_t> index = font_.GlyphOf(codePoint);
  return index ? Glyph(*index) : nullptr;
}

const FieldGlyph* DistanceFieldAtlas::Glyph(std::uint32_t index) {
  if (const auto found = glyphs_.find(index); found != glyphs_.end()) return &found->second;
  const detail::Face& face = font_.Face();
  if (index >= face.GlyphCount()) return nullptr;

  const float em = options_.SamplingSize;
  const Rect inEms = face.Ink(index);
  FieldGlyph glyph{.Index = index, .Advance = face.Advance(index) * em};
  if (inEms.HasArea()) Place(glyph, Rect::Between(inEms.Min() * em, inEms.Max() * em));
  return &glyphs_.emplace(index, glyph).first->second;
}

void DistanceFieldAtlas::Place(FieldGlyph& glyph, const Rect& ink) {
  // One texel more than the padding, where the field has run out, keeps neighbours apart.
  const Rect padded = ink.Grown(options_.Padding + 1);
  const Int2 fromPen(glm::floor(padded.Min()));
  const Int2 size = Int2(glm::ceil(padded.Max())) - fromPen;

  std::optional<Int2> onPage = sheets_.empty() ? std::nullopt : sheets_.back().Page.Reserve(size);
  if (!onPage) {
    detail::AtlasPage page(fmt::format("{} {}", name_, sheets_.size()), options_.PageSize);
    onPage = page.Reserve(size);
    if (!onPage) throw InvalidOperationError(fmt::format("a glyph of {} outgrows a page", name_));
    sheets_.push_back({.Page = std::move(page)});
  }
  sheets_.back().Waiting.push_back({glyph.Index, size, fromPen, *onPage});

  const Vec2 pen(*onPage - fromPen);
  glyph.Bearing = {ink.X, ink.Max().y};
  glyph.Size = ink.Size();
  glyph.Page = PageCount() - 1;
  glyph.Cell = {pen.x + ink.X, pen.y + ink.Y, ink.Width, ink.Height};
}

const FieldGlyph* DistanceFieldAtlas::Ligature(std::string_view characters) {
  const std::vector<detail::ShapedGlyph> glyphs = font_.Face().Shape(characters, true);
  return glyphs.size() == 1 && glyphs.front().Index != 0 ? Glyph(glyphs.front().Index) : nullptr;
}

float DistanceFieldAtlas::PairAdjustment(std::uint32_t first, std::uint32_t second) {
  const auto [pair, isNew] = pairs_.try_emplace(std::uint64_t{first} << 32 | second);
  if (isNew) pair->second = font_.Face().Kerning(first, second) * options_.SamplingSize;
  return pair->second;
}

int DistanceFieldAtlas::PageCount() const { return static_cast<int>(sheets_.size()); }

void DistanceFieldAtlas::MakeFirstPage() {
  if (sheets_.empty())
    sheets_.push_back(
        {.Page = detail::AtlasPage(fmt::format("{} {}", name_, 0), options_.PageSize)});
  Page(0);
}

std::shared_ptr<render::Texture> DistanceFieldAtlas::Page(int page) {
  Sheet& sheet = sheets_.at(page);
  const std::vector<Undrawn> waiting = std::exchange(sheet.Waiting, {});
  // The outlines are filled here, since the font's rasteriser serves one thread; tracing the
  // fields on them is most of the cost, and a card brings dozens of new glyphs at once.
  std::vector<detail::Coverage> samples;
  samples.reserve(waiting.size());
  for (const Undrawn& glyph : waiting) {
    const detail::GlyphSetting setting{.Index = glyph.Index,
                                       .PixelSize = static_cast<float>(options_.SamplingSize)};
    samples.push_back(detail::FieldSamples(font_.Face().Outlines(), setting));
  }
  std::vector<detail::Coverage> texels(waiting.size());
  const int helpers = std::min(kFieldHelpers, static_cast<int>(waiting.size()) / kFieldsAHelper);
  ThreadPool::ForEach(waiting.size(), helpers, [&](std::size_t at) {
    const Undrawn& glyph = waiting[at];
    texels[at] = Encoded(detail::DistanceField(samples[at], glyph.FromPen, glyph.Size), Range());
  });
  for (std::size_t at = 0; at < waiting.size(); ++at)
    sheet.Page.Write(waiting[at].OnPage, std::move(texels[at]));
  return sheet.Page.Texture();
}

}  // namespace quennath::text
