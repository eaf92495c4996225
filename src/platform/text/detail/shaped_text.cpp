/*
 * Shapes text into glyphs and advances measured in ems, and remembers the results. Shape reduces a
 * style to the parts that matter here and asks the cache, which calls ShapeAfresh for a request it
 * does not hold. That reads the markup, splits the text into graphemes, picks a font for each, and
 * shapes every stretch of one font as a run. The results are shared and constant, so a caller can
 * keep one after the cache has dropped it.
 */
#include "platform/text/detail/shaped_text.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <span>
#include <unordered_map>
#include <utility>

#include "core/process_state.h"
#include "core/unicode.h"
#include "platform/text/detail/face.h"
#include "platform/text/detail/font_choice.h"
#include "platform/text/detail/graphemes.h"

namespace quennath::text::detail {
namespace {

using Role = Grapheme::Role;

constexpr int kBoldWeight = 700;
constexpr float kTabAdvance = 1;

/// All that shaping depends on.
struct Request {
  std::string Text;
  std::string Family;
  int Weight = 0;
  bool Italic = false;
  bool Ligatures = false;
  bool Markup = false;

  bool operator==(const Request&) const = default;
};

FontChoice ChoiceFor(const Request& request, const Emphasis& emphasis) {
  // Bold raises a weight of 400 to 700 but leaves one of 900 alone.
  return {request.Family, emphasis.Bold ? std::max(request.Weight, kBoldWeight) : request.Weight,
          request.Italic || emphasis.Italic};
}

/// Null for what is not shaped at all.
const Font* FontFor(const Grapheme& grapheme, const FontChoice& choice) {
  if (grapheme.Kind == Role::LineEnd || grapheme.Kind == Role::Hidden || grapheme.Base == U'\t') {
    return nullptr;
  }
  // The shaper makes up whichever kinds of space a font lacks.
  const Font* font = unicode::IsWhiteSpace(grapheme.Base) ? nullptr : choice.For(grapheme.Base);
  return font ? font : &choice.Own();
}

void ChooseFonts(std::span<Grapheme> graphemes, const Request& request) {
  std::optional<FontChoice> choice;
  Emphasis emphasis;
  for (Grapheme& grapheme : graphemes) {
    if (!choice || grapheme.Emphasis != emphasis) {
      emphasis = grapheme.Emphasis;
      choice.emplace(ChoiceFor(request, emphasis));
    }
    grapheme.Font = FontFor(grapheme, *choice);
    // A tab has no font and so no glyphs to give it an advance; it gets one em wherever it stands.
    if (grapheme.Base == U'\t') grapheme.Advance = kTabAdvance;
  }
}

/// Gives each grapheme of a ligature an equal part of it, so that a caret can stand inside.
void ShareLigatures(std::span<Grapheme> run) {
  // A grapheme without glyphs was drawn by the one before it. If "ffi" becomes one glyph of 0.9,
  // each letter gets 0.3, and no line may begin with the second or third, which have nothing of
  // their own to draw.
  for (std::size_t first = 0, end = 0; first < run.size(); first = end) {
    for (end = first + 1; end < run.size() && run[end].GlyphCount == 0; ++end) {
      run[end].Ligated = true;
      run[end].Break = BreakBefore::Never;
    }
    const float share = run[first].Advance / (end - first);
    for (Grapheme& grapheme : run.subspan(first, end - first)) grapheme.Advance = share;
  }
}

/// Shapes the graphemes from `first` up to `end`, which are of one font.
void ShapeRun(ShapedText& shaped, std::size_t first, std::size_t end, bool ligatures) {
  const std::span run = std::span(shaped.Graphemes).subspan(first, end - first);
  const std::size_t start = shaped.OffsetOf(first);
  const auto text = std::string_view(shaped.Text).substr(start, shaped.OffsetOf(end) - start);

  std::size_t at = 0;
  for (const ShapedGlyph& glyph : run.front().Font->Face().Shape(text, ligatures)) {
    while (at + 1 < run.size() && run[at + 1].Offset <= start + glyph.Source) ++at;
    // The owner is the last grapheme that begins at or before the glyph's source. As `at` only
    // moves forward, the glyphs of one grapheme lie side by side in `Glyphs`.
    Grapheme& owner = run[at];
    if (owner.GlyphCount++ == 0) owner.FirstGlyph = shaped.Glyphs.size();
    // The advance so far is the pen within the grapheme: after a letter of 0.5, a mark offset by
    // -0.3 lands at 0.2.
    shaped.Glyphs.push_back({glyph.Index, {owner.Advance + glyph.Offset.x, -glyph.Offset.y}});
    owner.Advance += glyph.Advance;
  }
  ShareLigatures(run);
}

ShapedText ShapeAfresh(const Request& request) {
  const std::string text = unicode::Sanitized(request.Text);
  MarkedText marked = request.Markup ? ReadMarkup(text) : Unmarked(text);

  ShapedText shaped;
  shaped.Graphemes = GraphemesOf(marked);
  // Moved only after GraphemesOf has read it, and before ShapeRun, which cuts its runs from this
  // text. Offsets therefore count in the sanitised text without its tags.
  shaped.Text = std::move(marked.Text);
  shaped.Links = std::move(marked.Links);
  shaped.Metrics = ChoiceFor(request, {}).Own().Metrics();
  ChooseFonts(shaped.Graphemes, request);

  const std::vector<Grapheme>& graphemes = shaped.Graphemes;
  for (std::size_t first = 0, end = 0; first < graphemes.size(); first = end) {
    while (end < graphemes.size() && graphemes[end].Font == graphemes[first].Font) ++end;
    // Line ends, tabs and hidden graphemes have no font: they are left unshaped and part the runs
    // on either side.
    if (graphemes[first].Font) ShapeRun(shaped, first, end, request.Ligatures);
  }
  return shaped;
}

/// Keeps two generations: what was not asked for during a whole one is forgotten.
class ShapingCache {
 public:
  std::shared_ptr<const ShapedText> Get(Request request) {
    DropWhatIsStale();
    if (const auto found = young_.find(request); found != young_.end()) return found->second;

    const auto old = old_.find(request);
    auto shaped =
        old != old_.end() ? old->second : std::make_shared<const ShapedText>(ShapeAfresh(request));
    // Counted before the request is moved from. An entry found in the old generation is charged
    // again, since it now lives in the young one too.
    youngCost_ += kEntryCost + request.Text.size();
    young_.emplace(std::move(request), shaped);
    return shaped;
  }

 private:
  /// In bytes of text, each of which takes some 70 bytes when shaped.
  static constexpr std::size_t kGenerationCost = 128 * 1024;
  // Lets empty texts count as well, which would otherwise never fill a generation.
  static constexpr std::size_t kEntryCost = 8;

  struct ByText {
    std::size_t operator()(const Request& request) const {
      return std::hash<std::string>{}(request.Text);
    }
  };
  using Entries = std::unordered_map<Request, std::shared_ptr<const ShapedText>, ByText>;

  // Runs before each lookup, so no answer shaped with earlier fallback fonts is returned. A
  // generation may go over its limit by its last entry and is retired at the next request.
  void DropWhatIsStale() {
    if (const unsigned revision = FallbackFonts::Revision(); revision != fallbackRevision_) {
      *this = {};
      fallbackRevision_ = revision;
    } else if (youngCost_ > kGenerationCost) {
      old_ = std::exchange(young_, {});
      youngCost_ = 0;
    }
  }

  Entries young_;
  Entries old_;
  std::size_t youngCost_ = 0;
  unsigned fallbackRevision_ = 0;
};

}  // namespace

std::shared_ptr<const ShapedText> Shape(std::string_view text, const TextStyle& style) {
  // Size and wrapping are left out, so one entry serves them all. Letter spacing matters only in
  // that it turns ligatures off, whose letters could not be spread apart.
  return ProcessState::Get<ShapingCache>().Get({
      .Text = std::string(text),
      .Family = style.Family,
      .Weight = style.Weight,
      .Italic = style.Italic,
      .Ligatures = style.LetterSpacing == 0,
      .Markup = style.Markup,
  });
}

}  // namespace quennath::text::detail
