#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "wire/enumerations.h"
#include "words/duel/narration.h"

namespace quennath::presentation {

/// The weight and slant a run of card text is printed in.
enum class CardInk : std::int32_t { Regular = 0, Bold = 1, Italic = 2, BoldItalic = 3 };

struct StyledRun {
  /// In the card-text language.
  std::string Text;
  CardInk Ink = CardInk::Regular;
  /// The setter breaks no line inside this run.
  bool Unbroken = false;

  bool operator==(const StyledRun&) const = default;
};

struct StyledParagraph {
  /// A bulleted item: an option of a choice, an objective of a quest.
  bool Bullet = false;
  std::vector<StyledRun> Runs;

  std::string Text() const;
};

struct StyledEffect {
  wire::Trigger Trigger{};
  std::vector<StyledParagraph> Paragraphs;
};

/// A printing's rules text as the live card prints it.
struct StyledCardText {
  /// Translated, without styling.
  std::vector<std::string> Requirements;
  /// In the order of the rules text.
  std::vector<StyledEffect> Effects;
};

/// An English game term and the ink it is printed in.
struct CardTerm {
  std::string Term;
  CardInk Ink = CardInk::Regular;
};

/// Turns rules text into styled runs: game terms and card kinds in bold or italic, flags such as
/// "(Fast):", reminders and quotations, unbroken phrases, choices and quests as bulleted
/// paragraphs. The English line decides the structure and the translated line is what is shown.
/// Static; its tables and per-language matchers are built on first use and live for the process.
/// Main thread only: the matchers are made without a lock.
class CardStyler {
 public:
  /// The English endings accepted after a term.
  static constexpr std::array<std::u16string_view, 6> Inflections = {u"",  u"es", u"s",
                                                                     u"d", u"ed", u"ing"};
  /// The quotation pairs, opening mark then closing mark, in the order they are tried.
  static constexpr std::array<std::pair<char16_t, char16_t>, 7> QuoteMarks = {{
      {u'"', u'"'},
      {u'\u201C', u'\u201D'},
      {u'\u00AB', u'\u00BB'},
      {u'\u201E', u'\u201C'},
      {u'\u300C', u'\u300D'},
      {u'\u300E', u'\u300F'},
      {u'\u2018', u'\u2019'},
  }};

  /// A null text counts as empty.
  static StyledCardText Style(std::string_view rulesText, words::GameLanguage language);

  /// The English terms in the order the matcher takes them from.
  static std::span<const CardTerm> Terms();
  static std::optional<CardInk> InkOf(std::string_view term);

  /// One effect as a small HTML fragment, paragraphs separated by "<br>", not escaped.
  static std::string Html(const StyledEffect& effect);
  /// One effect for the website: bulleted paragraphs in lists, runs glued and escaped.
  static std::string SiteHtml(const StyledEffect& effect, words::GameLanguage language);
  /// The runs with no-break spaces where a line must not break, and in Japanese and Chinese word
  /// joiners after digits.
  static std::vector<StyledRun> Glued(std::span<const StyledRun> runs,
                                      words::GameLanguage language);
  static std::string GluedText(std::string_view text, words::GameLanguage language);

  /// False for Japanese, Korean and Simplified Chinese.
  static bool Cased(words::GameLanguage language);
  /// False for Japanese and Simplified Chinese.
  static bool Spaced(words::GameLanguage language);
};

}  // namespace quennath::presentation
