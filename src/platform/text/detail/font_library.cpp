/*
 * Lists the shipped faces, finds one by resource name or by nearest style, and creates fonts from
 * them on demand. The lookups return pointers into the constant table, and FontLibrary uses such a
 * pointer, together with the slant flag, as the key of its cache. A face must therefore come from
 * the table and not be a copy, or it would get a cache entry of its own.
 */
#include "platform/text/detail/font_library.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <string>
#include <tuple>

#include "platform/host/resources.h"

namespace quennath::text::detail {
namespace {

constexpr std::string_view kCjkRegular = "Fonts/NotoSerifCJK-Regular";
constexpr std::string_view kCjkBold = "Fonts/NotoSerifCJK-Bold";

// Rows that name a collection share its file and differ by index. Order matters where family,
// weight and slant are equal: the Medium rows stand before the Name rows, so a search by family
// finds Medium.
constexpr ShippedFace kFaces[] = {
    {"Fonts/Cinzel-Regular", "Cinzel", 400},
    {"Fonts/Cinzel-Medium", "Cinzel", 500},
    {"Fonts/Cinzel-SemiBold", "Cinzel", 600},
    {"Fonts/Cinzel-Bold", "Cinzel", 700},
    {"Fonts/Spectral-Regular", "Spectral", 400},
    {"Fonts/Spectral-Italic", "Spectral", 400, true},
    {"Fonts/Spectral-Medium", "Spectral", 500},
    {"Fonts/Spectral-SemiBold", "Spectral", 600},
    {"Fonts/Spectral-Bold", "Spectral", 700},
    {"Fonts/Spectral-BoldItalic", "Spectral", 700, true},
    {"Fonts/SairaCondensed-Medium", "Saira Condensed", 500},
    {"Fonts/SairaCondensed-SemiBold", "Saira Condensed", 600},
    {"Fonts/SairaCondensed-Bold", "Saira Condensed", 700},
    {"Fonts/SourceSans3-Regular", "Source Sans 3", 400},
    {"Fonts/SourceSans3-Medium", "Source Sans 3", 500},
    {"Fonts/SourceSans3-MediumItalic", "Source Sans 3", 500, true},
    {"Fonts/SourceSans3-SemiBold", "Source Sans 3", 600},
    {"Fonts/SourceSans3-Bold", "Source Sans 3", 700},
    {"Fonts/SourceSans3-BoldItalic", "Source Sans 3", 700, true},
    {"Fonts/SofiaSansExtraCondensed-BlackItalic", "Sofia Sans Extra Condensed", 900, true},
    {"Fonts/NotoSerif-Bold", "Noto Serif", 700},
    // The collections come in two weights only, of which the regular is the nearer to medium.
    {"Fonts/NotoSerifJP-Medium", "Noto Serif JP", 500, false, kCjkRegular, 0},
    {"Fonts/NotoSerifKR-Medium", "Noto Serif KR", 500, false, kCjkRegular, 1},
    {"Fonts/NotoSerifSC-Medium", "Noto Serif SC", 500, false, kCjkRegular, 2},
    {"Fonts/NotoSerifJP-Bold", "Noto Serif JP", 700, false, kCjkBold, 0},
    {"Fonts/NotoSerifKR-Bold", "Noto Serif KR", 700, false, kCjkBold, 1},
    {"Fonts/NotoSerifSC-Bold", "Noto Serif SC", 700, false, kCjkBold, 2},
    // For a language's own name. A mapped file costs only the pages that are read, so these are
    // the whole faces rather than cuts of a few characters.
    {"Fonts/NotoSerifJP-Name", "Noto Serif JP", 500, false, kCjkRegular, 0},
    {"Fonts/NotoSerifKR-Name", "Noto Serif KR", 500, false, kCjkRegular, 1},
    {"Fonts/NotoSerifSC-Name", "Noto Serif SC", 500, false, kCjkRegular, 2},
};

}  // namespace

// Matches the name exactly; this is how a Name row is reached, as a search by family stops at its
// Medium twin.
const ShippedFace* FindShippedFace(std::string_view resource) {
  const auto found = std::ranges::find(kFaces, resource, &ShippedFace::Resource);
  return found == std::end(kFaces) ? nullptr : found;
}

const ShippedFace* NearestShippedFace(std::string_view family, int weight, bool italic) {
  // The slant matters most; between two weights equally far, the heavier wins.
  const auto distance = [&](const ShippedFace& face) {
    // Compared from left to right. For italic Spectral at 500, the italic 400 beats the upright
    // 500; for upright 650, 600 and 700 are both 50 away and -700 sorts before -600.
    return std::tuple(face.Italic != italic, std::abs(face.Weight - weight), -face.Weight);
  };
  const ShippedFace* nearest = nullptr;
  for (const ShippedFace& face : kFaces) {
    // Strictly less, so the earlier row keeps a tie.
    if (face.Family == family && (!nearest || distance(face) < distance(*nearest))) nearest = &face;
  }
  return nearest;
}

const Font* FontLibrary::Find(const ShippedFace& face, bool slanted) {
  // Creates an empty entry for a new key. If the file isn't found the entry stays empty, and the
  // next call looks again.
  std::unique_ptr<Font>& font = fonts_[{&face, slanted}];
  if (font) return font.get();

  const auto file =
      host::Resources::Find(face.Collection.empty() ? face.Resource : face.Collection);
  if (!file) return nullptr;
  // The font gets the row's own resource name even when the file is a collection, which tells
  // faces in one file apart.
  font = std::make_unique<Font>(
      std::string(face.Resource),
      Font::Source{.File = file->File, .Index = face.Index, .Slanted = slanted});
  return font.get();
}

}  // namespace quennath::text::detail
