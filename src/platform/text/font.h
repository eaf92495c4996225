#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quennath::text {

namespace detail {
class Face;
}

/// As fractions of the font size.
struct FontMetrics {
  /// Above and below the baseline; both are positive.
  float Ascent = 0;
  float Descent = 0;
  /// From one baseline to the next.
  float LineHeight = 0;
  /// From the baseline down to the underline's middle.
  float UnderlineDepth = 0;
  float UnderlineThickness = 0;
};

/// One face of a typeface. Main thread; owned by the process, so that a pointer to one can be kept
/// and compared.
///
/// Finding a font costs next to nothing: its file is mapped when something is first asked of it,
/// and that question throws `IoError` if the file is no font.
class Font {
 public:
  /// By resource path: "Fonts/SourceSans3-Medium". Null when there is none. Ask here rather than
  /// `host::Resources`: "Fonts/NotoSerifJP-Medium" and its like share one file.
  static const Font* Find(std::string_view resource);

  /// The face of `family` ("Cinzel", "Spectral", "Saira Condensed", "Source Sans 3") that is
  /// nearest to `weight`; a family without italics is slanted. An unknown family gives Spectral.
  static const Font& Match(std::string_view family, int weight = 400, bool italic = false);

  struct Source {
    std::filesystem::path File;
    /// Which face of a collection.
    int Index = 0;
    /// Leans the outlines of an upright face.
    bool Slanted = false;
  };

  Font(std::string resource, Source source);
  ~Font();

  const std::string& Resource() const { return resource_; }
  const FontMetrics& Metrics() const;
  std::optional<std::uint32_t> GlyphOf(char32_t codePoint) const;
  bool Has(char32_t codePoint) const { return GlyphOf(codePoint).has_value(); }

  detail::Face& Face() const;

 private:
  std::string resource_;
  Source source_;
  mutable std::unique_ptr<detail::Face> face_;
};

/// The fonts that are tried, in order, for a character that a text's own family lacks. At first
/// they cover Cyrillic, Japanese, Korean and Chinese. Arrows and other symbols are always covered.
/// Main thread.
class FallbackFonts {
 public:
  static const std::vector<const Font*>& List();
  /// An equal list changes nothing. Throws `ArgumentError` for a null font.
  static void Replace(std::vector<const Font*> fonts);
  /// Rises with every change of the list, after which texts have to be laid out again.
  static unsigned Revision();
};

}  // namespace quennath::text
