/*
 * Looks fonts up among the shipped faces, by resource path or by the nearest weight and slant of a
 * family, and takes the `Font` for them from the process's font library. A `Font` opens its face
 * on the first question about metrics or glyphs. The fallback list is also process state: it is
 * filled on first use and counted by a revision when it is replaced.
 */
#include "platform/text/font.h"

#include <algorithm>
#include <utility>

#include <fmt/format.h>

#include "core/errors.h"
#include "core/process_state.h"
#include "platform/text/detail/face.h"
#include "platform/text/detail/font_library.h"

namespace quennath::text {
namespace {

constexpr std::string_view kDefaultFamily = "Spectral";
constexpr std::string_view kDefaultFallbacks[] = {
    "Fonts/NotoSerif-Bold",
    "Fonts/NotoSerifJP-Medium",
    "Fonts/NotoSerifKR-Medium",
    "Fonts/NotoSerifSC-Medium",
};

struct Fallbacks {
  /// None until they are first asked for.
  std::optional<std::vector<const Font*>> Fonts;
  unsigned Revision = 0;
};

std::vector<const Font*> DefaultFallbacks() {
  std::vector<const Font*> fonts;
  for (const std::string_view resource : kDefaultFallbacks) {
    if (const Font* font = Font::Find(resource)) fonts.push_back(font);
  }
  return fonts;
}

}  // namespace

const Font* Font::Find(std::string_view resource) {
  const detail::ShippedFace* face = detail::FindShippedFace(resource);
  return face ? ProcessState::Get<detail::FontLibrary>().Find(*face, false) : nullptr;
}

const Font& Font::Match(std::string_view family, int weight, bool italic) {
  const detail::ShippedFace* face = detail::NearestShippedFace(family, weight, italic);
  // An unknown family goes through the same search again under the default one, so `face` is
  // dereferenced below on the condition that this family has a shipped face.
  if (!face) face = detail::NearestShippedFace(kDefaultFamily, weight, italic);

  // Slanting is asked for only when the chosen face is upright; a true italic would otherwise lean
  // twice.
  const Font* font = ProcessState::Get<detail::FontLibrary>().Find(*face, italic && !face->Italic);
  if (!font) {
    throw InvalidOperationError(fmt::format("there is no font at Resources/{}", face->Resource));
  }
  return *font;
}

Font::Font(std::string resource, Source source)
    : resource_(std::move(resource)), source_(std::move(source)) {}

Font::~Font() = default;

const FontMetrics& Font::Metrics() const { return Face().Metrics(); }

std::optional<std::uint32_t> Font::GlyphOf(char32_t codePoint) const {
  return Face().GlyphOf(codePoint);
}

detail::Face& Font::Face() const {
  // If the constructor throws, `face_` stays empty and the next question tries again.
  if (!face_) face_ = std::make_unique<detail::Face>(source_);
  return *face_;
}

const std::vector<const Font*>& FallbackFonts::List() {
  auto& fonts = ProcessState::Get<Fallbacks>().Fonts;
  if (!fonts) fonts = DefaultFallbacks();
  return *fonts;
}

void FallbackFonts::Replace(std::vector<const Font*> fonts) {
  if (std::ranges::find(fonts, nullptr) != fonts.end()) {
    throw ArgumentError("fonts", "a fallback font is missing");
  }
  // `List()` fills in the defaults first, so passing exactly those leaves the revision alone. The
  // comparison is by pointer and order: the same fonts rearranged count as a change.
  if (fonts == List()) return;

  Fallbacks& fallbacks = ProcessState::Get<Fallbacks>();
  fallbacks.Fonts = std::move(fonts);
  ++fallbacks.Revision;
}

unsigned FallbackFonts::Revision() { return ProcessState::Get<Fallbacks>().Revision; }

}  // namespace quennath::text
