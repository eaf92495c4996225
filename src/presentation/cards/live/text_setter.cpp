/*
 * Turns spans of UTF-8 text into lines of placed glyphs. A `Run` lives for one call of
 * `TextSetter::Set`: its constructor splits the spans into one entry per character, picks glyphs,
 * measures them and lays them all on one endless line, and `Lines` then cuts that line greedily.
 * Positions therefore stay on the unbroken text, and a line's own widths come from subtracting the
 * position of its first character. The finished entries move into a `Setting`, which only answers
 * questions about them. `CardFonts` supplies the atlases, fallbacks, ligatures and the line pitch.
 */
#include "presentation/cards/live/text_setter.h"

#include <algorithm>
#include <cstdio>
#include <string_view>
#include <utility>

#include "core/errors.h"
#include "core/unicode.h"

namespace quennath::presentation {
namespace {

constexpr char32_t kWordJoiner = 0x2060;
constexpr char32_t kNoBreakSpace = 0x00A0;
// Added to the room of a line, so that a text exactly as wide as its room is not broken by float
// rounding.
constexpr float kSlack = 0.000001f;

constexpr std::u32string_view kOpening = U"「『（【〔〈《〘〖｛［";
constexpr std::u32string_view kClosing = U"」』）】〕〉》〙〗｝］、。，．";
constexpr std::u32string_view kMiddle = U"・：；";

bool In(std::u32string_view set, char32_t unicode) {
  return set.find(unicode) != std::u32string_view::npos;
}

// A character of one UTF-16 unit, as the sets are written.
bool SingleUnitIn(std::u32string_view set, char32_t unicode) {
  return unicode < 0x10000 && In(set, unicode);
}

bool IsPunctuation(char32_t unicode) {
  return In(kOpening, unicode) || In(kClosing, unicode) || In(kMiddle, unicode);
}

bool IsSpace(char32_t unicode) { return unicode == U' ' || unicode == kNoBreakSpace; }

// A `Placed` with what is needed only while setting it. `SpanAt` is the index of its span, and
// `Kern` is the adjustment to the glyph before it, added ahead of its own position.
struct Entry {
  Placed Place;
  std::size_t SpanAt = 0;
  bool Unbroken = false;
  CardTypeface Face = CardTypeface::Text;
  bool FromFallback = false;
  float Kern = 0;
};

std::string MissingLine(char32_t unicode, std::string_view character, CardTypeface face) {
  char code[16];
  // At least four hexadecimal digits, more where the character needs them: 0x416 gives U+0416,
  // 0x1F600 gives U+1F600.
  std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(unicode));
  return std::string(code) + " '" + std::string(character) + "' in " + std::string(NameOf(face));
}

// Sets one text: the entries, their positions and their break points.
class Run {
 public:
  // The order matters. Ligatures replace glyphs, so they come before advances and kerning are
  // measured; trimming changes advances, so it comes after measuring and before the positions are
  // summed.
  Run(std::span<const Span> spans, float size, bool cjkBreaks)
      : size_(size), cjkBreaks_(cjkBreaks) {
    Split(spans);
    ChooseGlyphs();
    Ligate();
    Measure();
    if (cjkBreaks_) TrimAdjacent(size * 0.5f);
    Position(0);
  }

  // Callable only on a temporary, because it moves the entries and the missing list out and leaves
  // the run spent.
  Setting Lines(float firstWidth, float width, float pitch) && {
    std::vector<bool> breaks(entries_.size(), false);
    for (std::size_t at = 1; at < entries_.size(); ++at) breaks[at] = CanBreakBefore(at);

    std::vector<Setting::Line> lines;
    std::size_t start = 0;
    const std::size_t count = entries_.size();
    while (start < count) {
      const float room = (lines.empty() ? firstWidth : width) + kSlack;
      std::size_t end = count;
      // 0 stands for no break found yet on this line; it can't be a real one, since a break is
      // recorded only past `start`.
      std::size_t lastBreak = 0;
      for (std::size_t k = start; k < count; ++k) {
        if (k > start && breaks[k]) lastBreak = k;
        const Placed& place = entries_[k].Place;
        const bool fits = place.X + place.Advance - X(start) <= room;
        // Spaces may hang past the edge. A word too long for the line runs on until the next
        // permitted break. With advances of 1 and room for 5, "aaa bbb" overflows at index 5, goes
        // back to the break at 4 and gives a line of width 3, its space not counted.
        if (fits || IsSpace(place.Unicode) || lastBreak == 0) continue;
        end = lastBreak;
        break;
      }
      lines.push_back({start, end, Width(start, end)});
      std::size_t next = end;
      while (next < count && entries_[next].Place.Unicode == U' ') ++next;
      // An opening bracket that begins a later line loses its blank left half, so that its ink
      // stands at the edge. What follows moves left by the same half and must be positioned again
      // before the next line is measured; the lines already cut lie before it and keep their
      // positions.
      if (cjkBreaks_ && next < count && In(kOpening, entries_[next].Place.Unicode)) {
        const float half = size_ * 0.5f;
        entries_[next].Place.Advance -= half;
        entries_[next].Place.Shift -= half;
        Position(next);
      }
      start = next;
    }
    if (lines.empty()) lines.push_back({0, 0, 0});

    std::vector<Placed> placed;
    placed.reserve(entries_.size());
    for (Entry& entry : entries_) placed.push_back(std::move(entry.Place));
    return Setting(std::move(placed), std::move(lines), pitch, std::move(missing_));
  }

 private:
  void Split(std::span<const Span> spans) {
    for (std::size_t s = 0; s < spans.size(); ++s) {
      const std::string_view text = spans[s].Text;
      std::size_t offset = 0;
      while (offset < text.size()) {
        const std::size_t begin = offset;
        const char32_t unicode = unicode::Next(text, offset);
        Entry entry;
        entry.Place.Index = static_cast<int>(entries_.size());
        entry.Place.Character = std::string(text.substr(begin, offset - begin));
        entry.Place.Unicode = unicode;
        entry.Place.Ink = spans[s].Ink;
        entry.SpanAt = s;
        entry.Unbroken = spans[s].Unbroken;
        entry.Face = spans[s].Face;
        entries_.push_back(std::move(entry));
      }
    }
  }

  void ChooseGlyphs() {
    for (Entry& entry : entries_) {
      Placed& place = entry.Place;
      // A word joiner keeps a null font and glyph. It takes no room and is not reported as
      // missing.
      if (place.Unicode == kWordJoiner) continue;
      text::DistanceFieldAtlas& own = CardFonts::Face(entry.Face);
      if (const text::FieldGlyph* glyph = own.Character(place.Unicode)) {
        place.Font = &own;
        place.Glyph = glyph;
      } else if (text::DistanceFieldAtlas* fallback =
                     CardFonts::FallbackFor(entry.Face, place.Unicode)) {
        place.Font = fallback;
        place.Glyph = fallback->Character(place.Unicode);
        entry.FromFallback = true;
      } else {
        // The entry stays, without a glyph and so with no advance, and the indices of the others
        // still match the text.
        place.Font = &own;
        missing_.push_back(MissingLine(place.Unicode, place.Character, entry.Face));
      }
    }
  }

  // The shaper of the atlas knows the font's ligatures; each typeface names those it may form.
  void Ligate() {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
      const Entry& first = entries_[i];
      if (first.Place.Glyph == nullptr || first.FromFallback) continue;
      // The first sequence that matches and that the font has wins, so a longer ligature is formed
      // only if it is listed before its own beginning.
      for (const std::string_view sequence : CardFonts::LigaturesOf(first.Face)) {
        const std::size_t n = sequence.size();
        if (!Spells(i, sequence)) continue;
        const text::FieldGlyph* ligature = first.Place.Font->Ligature(sequence);
        if (ligature == nullptr) continue;
        entries_[i].Place.Glyph = ligature;
        // The other letters stay as entries without a glyph: the ligature's advance covers them
        // all.
        for (std::size_t j = i + 1; j < i + n; ++j) entries_[j].Place.Glyph = nullptr;
        i += n - 1;
        break;
      }
    }
  }

  // Compares one byte of `sequence` with one character, so the sequences have to be ASCII. The
  // letters must share a span and an atlas, which keeps a ligature from joining two inks or a
  // fallback glyph.
  bool Spells(std::size_t i, std::string_view sequence) const {
    if (i + sequence.size() > entries_.size()) return false;
    for (std::size_t j = 0; j < sequence.size(); ++j) {
      const Entry& entry = entries_[i + j];
      if (entry.Place.Glyph == nullptr || entry.Place.Font != entries_[i].Place.Font ||
          entry.SpanAt != entries_[i].SpanAt ||
          entry.Place.Unicode != static_cast<unsigned char>(sequence[j])) {
        return false;
      }
    }
    return true;
  }

  void Measure() {
    const text::FieldGlyph* previous = nullptr;
    const text::DistanceFieldAtlas* previousFont = nullptr;
    for (Entry& entry : entries_) {
      Placed& place = entry.Place;
      if (place.Glyph == nullptr) continue;
      // From the atlas's sampling size to units of card height: at size 0.04 and a sampling size
      // of 80, an advance of 40 becomes 0.02.
      const float k = size_ / static_cast<float>(place.Font->Options().SamplingSize);
      place.Advance = place.Glyph->Advance * k;
      place.InkExtent = (place.Glyph->Bearing.x + place.Glyph->Size.x) * k;
      // Glyph indices mean something only within one font, so there is no kerning across atlases.
      // Entries without a glyph were skipped above, so a pair is still kerned across a word
      // joiner.
      if (previous != nullptr && previousFont == place.Font) {
        entry.Kern = place.Font->PairAdjustment(previous->Index, place.Glyph->Index) * k;
      }
      previous = place.Glyph;
      previousFont = place.Font;
    }
  }

  // Takes the blank half out between two full-width marks. Of two opening ones the second loses
  // its left half, so its glyph shifts too; a closing or middle mark loses its right half before
  // any other mark. At size 1, the 「 in 」「 starts at 0.5 and not at 1. An opening mark before a
  // closing one keeps its width.
  void TrimAdjacent(float half) {
    for (std::size_t i = 0; i + 1 < entries_.size(); ++i) {
      Placed& first = entries_[i].Place;
      Placed& second = entries_[i + 1].Place;
      if (!IsPunctuation(first.Unicode) || !IsPunctuation(second.Unicode)) continue;
      const bool firstOpens = In(kOpening, first.Unicode);
      if (firstOpens && In(kOpening, second.Unicode)) {
        second.Advance -= half;
        second.Shift -= half;
      } else if (!firstOpens) {
        first.Advance -= half;
      }
    }
  }

  // Sums advances and kerning from `from` on; the entries before it must already have their
  // positions.
  void Position(std::size_t from) {
    float pen = from == 0 ? 0 : X(from - 1) + entries_[from - 1].Place.Advance;
    for (std::size_t i = from; i < entries_.size(); ++i) {
      Placed& place = entries_[i].Place;
      if (i > 0) pen += entries_[i].Kern;
      place.X = pen;
      place.InkRight = place.X + place.InkExtent + place.Shift;
      pen += place.Advance;
    }
  }

  // `at` must be at least 1. The order of the tests counts: the bans come first, then the spaces,
  // then the hyphens and slashes, and the CJK rule last.
  bool CanBreakBefore(std::size_t at) const {
    const Entry& prev = entries_[at - 1];
    const Entry& cur = entries_[at];
    const char32_t p = prev.Place.Unicode;
    const char32_t c = cur.Place.Unicode;
    // Only inside the span: a break before its first character is still possible.
    if (prev.SpanAt == cur.SpanAt && cur.Unbroken) return false;
    if (SingleUnitIn(TextSetter::NoStart, c) || SingleUnitIn(TextSetter::NoEnd, p) || c == U' ' ||
        c == kWordJoiner || p == kWordJoiner) {
      return false;
    }
    // A number stays with the word after it.
    if (p == U' ') return !(at >= 2 && unicode::IsDigit(entries_[at - 2].Place.Unicode));
    // Letters are needed on both sides: "and/or" may break after the slash, "1/2" and "-1" may
    // not.
    if ((p == U'-' || p == U'/') && at >= 2 && unicode::IsLetter(entries_[at - 2].Place.Unicode) &&
        unicode::IsLetter(c)) {
      return true;
    }
    if (!cjkBreaks_) return false;
    if (!TextSetter::IsCjk(p) && !TextSetter::IsCjk(c)) return false;
    // A digit stays with the CJK character after it, such as a counter.
    return !unicode::IsDigit(p);
  }

  float X(std::size_t at) const { return entries_[at].Place.X; }

  float Width(std::size_t start, std::size_t end) const {
    for (std::size_t at = end; at > start; --at) {
      const Placed& place = entries_[at - 1].Place;
      if (!IsSpace(place.Unicode)) return place.X + place.Advance - X(start);
    }
    return 0;
  }

  float size_;
  bool cjkBreaks_;
  std::vector<Entry> entries_;
  std::vector<std::string> missing_;
};

}  // namespace

Setting::Setting(std::vector<Placed> placed, std::vector<Line> lines, float pitch,
                 std::vector<std::string> missing)
    : placed_(std::move(placed)),
      lines_(std::move(lines)),
      pitch_(pitch),
      missing_(std::move(missing)) {}

const Setting::Line& Setting::LineAt(int line) const {
  if (line < 0 || line >= LineCount()) {
    throw ArgumentError("line", "line " + std::to_string(line) + " is not one of the " +
                                    std::to_string(LineCount()) + " lines set");
  }
  return lines_[static_cast<std::size_t>(line)];
}

float Setting::LineWidth(int line) const { return LineAt(line).Width; }

float Setting::InkWidth(int line) const {
  const Line& at = LineAt(line);
  if (at.First == at.End) return 0;
  float right = 0;
  // The furthest ink need not be the last character's, so all of them are compared.
  for (std::size_t i = at.First; i < at.End; ++i) right = std::max(right, placed_[i].InkRight);
  return std::max(0.f, right - placed_[at.First].X);
}

std::vector<Placed> Setting::LineGlyphs(int line) const {
  const Line& at = LineAt(line);
  std::vector<Placed> glyphs(placed_.begin() + static_cast<std::ptrdiff_t>(at.First),
                             placed_.begin() + static_cast<std::ptrdiff_t>(at.End));
  const float start = glyphs.empty() ? 0 : glyphs.front().X;
  // Works on copies, and only `X` becomes relative to the line; `InkRight` stays on the unbroken
  // text.
  for (Placed& place : glyphs) place.X -= start;
  return glyphs;
}

TextSetter::TextSetter(words::GameLanguage language)
    : cjkBreaks_(language == words::GameLanguage::Japanese ||
                 language == words::GameLanguage::SimplifiedChinese) {}

Setting TextSetter::Set(std::span<const Span> spans, float size, float firstWidth,
                        float width) const {
  // The first span's typeface gives the pitch of all lines, whatever the other spans use.
  const CardTypeface face = spans.empty() ? CardTypeface::Text : spans.front().Face;
  const float pitch = CardFonts::MetricsOf(face).Height() * size;
  return Run(spans, size, cjkBreaks_).Lines(firstWidth, width, pitch);
}

// Hangul syllables and characters beyond U+FFFF are not counted.
bool TextSetter::IsCjk(char32_t unicode) {
  return (unicode >= 0x3000 && unicode <= 0x30FF) || (unicode >= 0x31F0 && unicode <= 0x31FF) ||
         (unicode >= 0x3400 && unicode <= 0x4DBF) || (unicode >= 0x4E00 && unicode <= 0x9FFF) ||
         (unicode >= 0xF900 && unicode <= 0xFAFF) || (unicode >= 0xFF00 && unicode <= 0xFFEF);
}

}  // namespace quennath::presentation
