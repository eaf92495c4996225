/*
 * Builds the ordered list of fallback faces for the interface and card languages and keeps the
 * process-wide fallback list equal to it. Languages and platform go through `FacesFor` to become
 * resource paths, each path is resolved to a font, and `Same` decides whether the standing list is
 * replaced. Both resolvers throw before the list is touched, so a missing font leaves the earlier
 * fallbacks standing. The lookups by language all rest on small constant tables that share one
 * order.
 */
#include "presentation/services/typefaces.h"

#include <algorithm>
#include <string>

#include <fmt/format.h>

#include "core/errors.h"

namespace quennath::presentation {
namespace {

using words::GameLanguage;

// The views point at string literals, so copies handed out to callers stay valid for the life of
// the process.
struct HanFace {
  GameLanguage Language;
  std::string_view Resource;
};

// A language without a row here needs no Han or Hangul face: `HanFaceOf` answers nothing for it
// and `NameFaceOf` throws.
constexpr HanFace kHanFaces[] = {
    {GameLanguage::Japanese, Typefaces::JapaneseResource},
    {GameLanguage::Korean, Typefaces::KoreanResource},
    {GameLanguage::SimplifiedChinese, Typefaces::SimplifiedChineseResource},
};

// Paired with `kHanFaces` by position, since `NameFaceOf` uses an index found there to read here.
// Adding or reordering a language means changing both tables alike.
constexpr std::string_view kNameFaces[] = {
    "Fonts/NotoSerifJP-Name",
    "Fonts/NotoSerifKR-Name",
    "Fonts/NotoSerifSC-Name",
};

constexpr std::pair<GameLanguage, std::string_view> kOwnNames[] = {
    {GameLanguage::Japanese, "日本語"},
    {GameLanguage::Korean, "한국어"},
    {GameLanguage::SimplifiedChinese, "简体中文"},
};

// Only chooses between `BakedFace` and `FaceOf`, which look a font up alike and differ in the
// error they raise.
bool IsNameFace(std::string_view resource) {
  return std::ranges::find(kNameFaces, resource) != std::end(kNameFaces);
}

}  // namespace

void Typefaces::Install() { Installed(); }

const std::vector<const text::Font*>& Typefaces::Installed() {
  std::vector<const text::Font*> wanted;
  for (const std::string_view resource :
       FacesFor(words::Narration::Language(), words::Narration::CardLanguage()))
    wanted.push_back(IsNameFace(resource) ? &BakedFace(resource) : &FaceOf(resource));
  // Replacing only on a difference makes repeated calls cheap in effect: with unchanged languages
  // the list is not swapped.
  if (!Same(Fallbacks(), wanted)) text::FallbackFonts::Replace(std::move(wanted));
  return Fallbacks();
}

const std::vector<const text::Font*>& Typefaces::Fallbacks() { return text::FallbackFonts::List(); }

std::vector<std::string_view> Typefaces::FacesFor(GameLanguage language, GameLanguage cards) {
  return FacesFor(language, cards, host::Device::Platform());
}

// With Japanese for the interface and Korean for the cards, a phone gets seven faces: Cyrillic,
// Japanese, Korean, the three name faces and symbols. With Japanese for both, a desktop gets five.
std::vector<std::string_view> Typefaces::FacesFor(GameLanguage language, GameLanguage cards,
                                                  host::Platform platform) {
  std::vector<std::string_view> faces{CyrillicResource};
  for (const GameLanguage each : {language, cards}) {
    const std::optional<std::string_view> han = HanFaceOf(each);
    // The search keeps a face from being listed twice when both languages are the same.
    if (han && std::ranges::find(faces, *han) == faces.end()) faces.push_back(*han);
  }
  // Added whatever the two languages are, because a list of languages shows every name at once.
  faces.insert(faces.end(), std::begin(kNameFaces), std::end(kNameFaces));
  if (!SystemDrawsSymbols(platform)) faces.push_back(SymbolsResource);
  return faces;
}

const text::Font& Typefaces::FaceOf(std::string_view resource) {
  const text::Font* font = text::Font::Find(resource);
  if (!font) {
    throw InvalidOperationError(fmt::format(
        "there is no font at Resources/{} to draw the scripts the handoff's typefaces do not",
        resource));
  }
  return *font;
}

const text::Font& Typefaces::BakedFace(std::string_view resource) {
  const text::Font* font = text::Font::Find(resource);
  if (!font) {
    throw InvalidOperationError(
        fmt::format("there is no font asset at Resources/{} to draw a language's own name; "
                    "cmake/Fonts.cmake ships it from the Noto Serif CJK collections",
                    resource));
  }
  return *font;
}

std::string_view Typefaces::NameFaceOf(GameLanguage language) {
  for (std::size_t at = 0; at < std::size(kHanFaces); ++at)
    if (kHanFaces[at].Language == language) return kNameFaces[at];
  throw ArgumentError("language",
                      fmt::format("{} is not written in Han characters or Hangul, so its name "
                                  "needs no face of its own",
                                  words::Narration::NameOf(language)));
}

std::optional<std::string_view> Typefaces::HanFaceOf(GameLanguage language) {
  const auto found = std::ranges::find(kHanFaces, language, &HanFace::Language);
  if (found == std::end(kHanFaces)) return std::nullopt;
  return found->Resource;
}

std::span<const std::string_view> Typefaces::NameFaces() { return kNameFaces; }

std::span<const std::pair<GameLanguage, std::string_view>> Typefaces::OwnNames() {
  return kOwnNames;
}

bool Typefaces::SystemDrawsSymbols(host::Platform platform) { return !host::IsPhone(platform); }

// Compares pointers in order, so the same fonts in another order count as a change.
bool Typefaces::Same(std::span<const text::Font* const> standing,
                     std::span<const text::Font* const> wanted) {
  return std::ranges::equal(standing, wanted);
}

}  // namespace quennath::presentation
