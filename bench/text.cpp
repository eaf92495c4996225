/*
 * Times text work in two parts: laying out a sentence, new or repeated, and making distance fields
 * for Latin and Han characters. Each result is per call or per character, so the two scripts
 * compare although their samples differ in length.
 */
#include <string>
#include <string_view>

#include "bench/figures.h"
#include "core/unicode.h"
#include "platform/text/distance_field_atlas.h"
#include "platform/text/font.h"
#include "platform/text/text_layout.h"

namespace quennath::bench {
namespace {

constexpr std::string_view kSentence =
    "Queue for a duel on the game server and take the seat it gives you.";

void MeasureLayout() {
  const auto layOut = [](std::string_view sentence) {
    text::TextLayout(sentence, {}, {200, text::TextLayout::kUnbounded});
  };
  int serial = 0;
  // The growing number makes each sentence one not laid out before, so no earlier result can serve
  // it; the second figure repeats the same text.
  const Seconds fresh =
      TimePerCall([&] { layOut(std::string(kSentence) + std::to_string(++serial)); });
  Report("text.layout.fresh_us", fresh.count() * 1e6);
  Report("text.layout.again_us", TimePerCall([&] { layOut(kSentence); }).count() * 1e6);
}

double MillisecondsPerField(std::string_view font, std::string_view characters) {
  text::DistanceFieldAtlas atlas("Measured", *text::Font::Find(font));
  // A first character, in neither sample, and a first page request take any one-time setup out of
  // the timing.
  atlas.Character(U'.');
  atlas.Page(0);

  const Seconds taken = TimeOnce([&] {
    for (const char32_t character : unicode::ToUtf32(characters)) atlas.Character(character);
    // Asking for the page is timed too, so that work left until then is counted.
    atlas.Page(0);
  });
  // Divides by code points, not bytes: the twenty Han characters take sixty bytes in UTF-8.
  return taken.count() * 1e3 / unicode::CodePointCount(characters);
}

void MeasureFields() {
  Report("text.field.latin_ms",
         MillisecondsPerField("Fonts/SourceSans3-Medium", "ABCDEFGHIJKLMnopqrstuvwxyz0123456789"));
  Report("text.field.han_ms", MillisecondsPerField("Fonts/NotoSerifJP-Medium",
                                                   "魔法攻撃破壊召喚護衛戦闘墓地選択効果発動"));
}

const Measurement kLayout("text.layout", MeasureLayout);
const Measurement kFields("text.field", MeasureFields);

}  // namespace
}  // namespace quennath::bench
