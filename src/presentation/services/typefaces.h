#pragma once

#include <array>
#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/host/device.h"
#include "platform/text/font.h"
#include "words/duel/narration.h"

namespace quennath::presentation {

/// The fallback fonts of the interface's text for the interface and card-text languages: a face
/// that draws Cyrillic, the Han or Hangul face of Japanese, Korean or Simplified Chinese, three
/// faces that draw the names of those languages in their own script (so that a list of languages
/// can show every one), and on phones a face that draws symbols.
///
/// Static; main thread. The fallbacks are the process's, shared by every panel.
class Typefaces {
 public:
  static constexpr std::string_view Folder = "Fonts/";
  static constexpr std::string_view CyrillicResource = "Fonts/NotoSerif-Bold";
  static constexpr std::string_view JapaneseResource = "Fonts/NotoSerifJP-Medium";
  static constexpr std::string_view KoreanResource = "Fonts/NotoSerifKR-Medium";
  static constexpr std::string_view SimplifiedChineseResource = "Fonts/NotoSerifSC-Medium";
  static constexpr std::string_view SymbolsResource = "Fonts/Spectral-SemiBold";

  /// Makes the fallbacks match the current languages.
  static void Install();
  /// The fallbacks after `Install`. An equal list is left as it stands.
  static const std::vector<const text::Font*>& Installed();
  static const std::vector<const text::Font*>& Fallbacks();

  /// The face resources, in order, for an interface language and a card-text language.
  static std::vector<std::string_view> FacesFor(words::GameLanguage language,
                                                words::GameLanguage cards);
  static std::vector<std::string_view> FacesFor(words::GameLanguage language,
                                                words::GameLanguage cards, host::Platform platform);

  /// The font at a resource path; throws `InvalidOperationError` when none ships.
  static const text::Font& FaceOf(std::string_view resource);
  /// The face that draws a language's own name; throws `InvalidOperationError` when none ships.
  static const text::Font& BakedFace(std::string_view resource);
  /// Of Japanese, Korean or Simplified Chinese; `ArgumentError` for any other language.
  static std::string_view NameFaceOf(words::GameLanguage language);
  static std::optional<std::string_view> HanFaceOf(words::GameLanguage language);
  static std::span<const std::string_view> NameFaces();
  /// Japanese, Korean and Simplified Chinese, each named in its own script.
  static std::span<const std::pair<words::GameLanguage, std::string_view>> OwnNames();
  /// Everywhere but on phones, the system's own fonts draw the symbols.
  static bool SystemDrawsSymbols(host::Platform platform);
  static bool Same(std::span<const text::Font* const> standing,
                   std::span<const text::Font* const> wanted);
};

}  // namespace quennath::presentation
