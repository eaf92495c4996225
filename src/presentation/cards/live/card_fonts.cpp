/*
 * Makes, caches and looks up the distance-field atlases that card text is set in. `Face`,
 * `FallbackFor` and `FallbacksOf` all go through `Dynamic`, which returns the cached atlas or
 * builds one and keeps it in the process-wide `CardFontState`. A fallback atlas is stored with the
 * line metrics of the family that asked for it, and `LinesOf` later gives those back instead of
 * the font's own. The state owns the atlases, so the references and pointers handed out end with
 * it.
 */
#include "presentation/cards/live/card_fonts.h"

#include <map>
#include <memory>
#include <utility>

#include "core/errors.h"
#include "core/process_state.h"

namespace quennath::presentation {
namespace {

// Indexed by the numeric value of `CardTypeface`, as `kNames` is, so both must keep the enum's
// order.
constexpr std::array<std::string_view, 8> kFiles = {
    "Fonts/SofiaSansExtraCondensed-BlackItalic",
    "Fonts/SourceSans3-Medium",
    "Fonts/SourceSans3-MediumItalic",
    "Fonts/SourceSans3-Bold",
    "Fonts/SourceSans3-BoldItalic",
    "Fonts/SourceSans3-SemiBold",
    "Fonts/SairaCondensed-Bold",
    "Fonts/SairaCondensed-SemiBold",
};

constexpr std::array<std::string_view, 8> kNames = {
    "Title", "Text", "TextItalic", "TextBold", "TextBoldItalic", "Footer", "Stats", "Regulation"};

struct CodeRange {
  char32_t First;
  char32_t Last;
};

struct Cut {
  std::string_view File;
  std::span<const CodeRange> Ranges;
};

// Both ends of a range are included. The three cuts overlap: U+4E00 lies in all of them, so the
// order of `kCuts` decides which is asked first.
constexpr CodeRange kJapanese[] = {{0x3000, 0x30FF}, {0x31F0, 0x31FF}, {0x3400, 0x4DBF},
                                   {0x4E00, 0x9FFF}, {0xF900, 0xFAFF}, {0xFF00, 0xFFEF}};
constexpr CodeRange kKorean[] = {{0x1100, 0x11FF}, {0x3000, 0x303F}, {0x3130, 0x318F},
                                 {0x3400, 0x4DBF}, {0x4E00, 0x9FFF}, {0xAC00, 0xD7AF},
                                 {0xF900, 0xFAFF}, {0xFF00, 0xFFEF}};
constexpr CodeRange kChinese[] = {
    {0x3000, 0x303F}, {0x3400, 0x4DBF}, {0x4E00, 0x9FFF}, {0xF900, 0xFAFF}, {0xFF00, 0xFFEF}};

const std::array<Cut, 3> kCuts = {{
    {"Fonts/NotoSerifJP-Medium", kJapanese},
    {"Fonts/NotoSerifKR-Medium", kKorean},
    {"Fonts/NotoSerifSC-Medium", kChinese},
}};

constexpr std::string_view kTitleLigatures[] = {"ff", "fi", "fl"};
// Longer sequences stand before their own beginnings; with "ff" first, "ffi" would never be
// reached.
constexpr std::string_view kFigureLigatures[] = {"ffi", "ffl", "ff", "fi", "fl"};
constexpr std::string_view kTextLigatures[] = {"fft", "ff", "ft"};

bool HasNoFallback(CardTypeface face) {
  return face == CardTypeface::Stats || face == CardTypeface::Regulation;
}

// `Lines` is set only for a fallback. The atlas sits behind a pointer, so its address survives the
// moves into the map.
struct MadeAtlas {
  std::unique_ptr<text::DistanceFieldAtlas> Atlas;
  bool Fallback = false;
  std::optional<LineMetrics> Lines;
};

// The atlases by cache key: the resource, and for a fallback "|" and the family that asked.
struct CardFontState {
  std::map<std::string, MadeAtlas, std::less<>> Made;
  bool Warmed = false;
};

// Passing `lines` is what makes the atlas a fallback and adds the family to its key, as in
// "Fonts/NotoSerifJP-Medium|Title". One font can thus serve both families with different metrics.
text::DistanceFieldAtlas& Dynamic(std::string_view resource, std::optional<LineMetrics> lines,
                                  std::string_view family) {
  std::string key(resource);
  if (lines) key += "|" + std::string(family);
  CardFontState& state = ProcessState::Get<CardFontState>();
  if (const auto found = state.Made.find(key); found != state.Made.end()) {
    return *found->second.Atlas;
  }
  const text::Font* font = text::Font::Find(resource);
  if (font == nullptr) {
    throw InvalidOperationError("there is no font at Resources/" + std::string(resource) +
                                " to set a live card in");
  }
  text::DistanceFieldOptions options;
  options.SamplingSize = CardFonts::SamplingSize;
  options.Padding = CardFonts::Spread;
  options.PageSize = 2048;
  // The atlas is named with its cache key because `IsFallback` and `LinesOf` find its entry again
  // through `Name()`.
  MadeAtlas made{std::make_unique<text::DistanceFieldAtlas>(key, *font, options), lines.has_value(),
                 lines};
  text::DistanceFieldAtlas& atlas = *made.Atlas;
  state.Made.emplace(std::move(key), std::move(made));
  return atlas;
}

// Faces that share a family share fallback atlases, so they must also have equal `MetricsOf`: the
// first to ask fixes the stored lines. `Stats` and `Regulation` count as "Text" here but never ask
// for a fallback.
std::string_view FamilyOf(CardTypeface face) {
  return face == CardTypeface::Title ? "Title" : "Text";
}

bool InRanges(const Cut& cut, char32_t unicode) {
  for (const CodeRange& range : cut.Ranges) {
    if (range.First <= unicode && unicode <= range.Last) return true;
  }
  return false;
}

}  // namespace

std::string_view NameOf(CardTypeface face) {
  const auto at = static_cast<std::size_t>(face);
  return at < kNames.size() ? kNames[at] : "Unknown";
}

std::string_view CardFonts::FileOf(CardTypeface face) {
  const auto at = static_cast<std::size_t>(face);
  if (at >= kFiles.size()) {
    throw ArgumentError("face", "there is no card typeface " + std::to_string(at));
  }
  return kFiles[at];
}

LineMetrics CardFonts::MetricsOf(CardTypeface face) {
  switch (face) {
    case CardTypeface::Title: return {0.9f, 0.3f};
    case CardTypeface::Stats:
    case CardTypeface::Regulation: return {1.135f, 0.439f};
    default: return {1.024f, 0.4f};
  }
}

text::DistanceFieldAtlas& CardFonts::Face(CardTypeface face) {
  CardFontState& state = ProcessState::Get<CardFontState>();
  if (!state.Warmed) {
    // Every card sets its text in some of these, and a card that brings one that none before it
    // used would otherwise wait for that font's first page: make them all when the first is asked.
    state.Warmed = true;
    for (std::size_t at = 0; at < kFiles.size(); ++at) {
      const auto each = static_cast<CardTypeface>(at);
      // A font that is absent is skipped, so it fails only the call that asks for that very
      // typeface.
      if (text::Font::Find(FileOf(each)) != nullptr)
        Dynamic(FileOf(each), std::nullopt, FamilyOf(each)).MakeFirstPage();
    }
  }
  return Dynamic(FileOf(face), std::nullopt, FamilyOf(face));
}

// Ranges are tested before an atlas is made, so U+0416 returns null without building one. U+AC00
// passes over the Japanese cut and makes only the Korean one. A cut whose font lacks the character
// hands over to the next.
text::DistanceFieldAtlas* CardFonts::FallbackFor(CardTypeface face, char32_t unicode) {
  if (HasNoFallback(face)) return nullptr;
  for (const Cut& cut : kCuts) {
    if (!InRanges(cut, unicode)) continue;
    text::DistanceFieldAtlas& atlas = Dynamic(cut.File, MetricsOf(face), FamilyOf(face));
    if (Has(atlas, unicode)) return &atlas;
  }
  return nullptr;
}

// Makes all three atlases whether or not a character needs them, and throws if one of their fonts
// is absent.
std::vector<text::DistanceFieldAtlas*> CardFonts::FallbacksOf(CardTypeface face) {
  std::vector<text::DistanceFieldAtlas*> atlases;
  if (HasNoFallback(face)) return atlases;
  for (const Cut& cut : kCuts)
    atlases.push_back(&Dynamic(cut.File, MetricsOf(face), FamilyOf(face)));
  return atlases;
}

std::span<const std::string_view> CardFonts::LigaturesOf(CardTypeface face) {
  switch (face) {
    case CardTypeface::Title: return kTitleLigatures;
    case CardTypeface::Stats:
    case CardTypeface::Regulation: return kFigureLigatures;
    default: return kTextLigatures;
  }
}

bool CardFonts::IsFallback(const text::DistanceFieldAtlas* atlas) {
  if (atlas == nullptr) return false;
  // `Find` can come back null, so asking about an atlas need not create the state.
  const CardFontState* state = ProcessState::Find<CardFontState>();
  if (state == nullptr) return false;
  const auto found = state->Made.find(atlas->Name());
  // The address is compared too, so another atlas of the same name does not pass for the cached
  // one.
  return found != state->Made.end() && found->second.Atlas.get() == atlas && found->second.Fallback;
}

bool CardFonts::Has(text::DistanceFieldAtlas& atlas, char32_t unicode) {
  return atlas.Character(unicode) != nullptr;
}

LineMetrics CardFonts::LinesOf(const text::DistanceFieldAtlas& atlas) {
  if (const CardFontState* state = ProcessState::Find<CardFontState>()) {
    const auto found = state->Made.find(atlas.Name());
    if (found != state->Made.end() && found->second.Lines) return *found->second.Lines;
  }
  // Reached by typeface atlases, whose `Lines` is empty, and by atlases that are not in the cache.
  const text::FontMetrics& own = atlas.GetFont().Metrics();
  return {own.Ascent, own.Descent};
}

}  // namespace quennath::presentation
