#pragma once

#include <functional>
#include <map>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "words/duel/keyword_glossary.h"
#include "words/duel/narration.h"

namespace quennath::presentation {

/// The keyword explainer of one filling of the inspect panel. It finds the card set's keywords in
/// the English lines of each printed effect, sets their card-text forms in bold in the lines as
/// shown, and gives one gloss sentence for each glossary row, under the first effect that uses
/// it. The overlay makes one for each filling and drops it when the filling is done, so a row is
/// explained once a filling. Main thread, with the overlay.
///
/// Keywords are shown in the card-text language; glosses come from the shipped glossary in the
/// interface language of the filling, else in English.
class Glossing {
 public:
  /// A keyword that starts so (in any case) is never explained.
  static constexpr std::string_view Negation = "non-";
  /// The sentence stops after which a gloss needs no stop of its own.
  static constexpr std::string_view Stops = ".!?\u3002\uff01\uff1f";

  /// English keywords, compared ordinally.
  using BoldSet = std::set<std::string, std::less<>>;
  /// A keyword as found in the English text, with the row that explains it.
  using Gloss = std::pair<std::string, const words::KeywordGlossaryRow*>;
  /// A keyword's form in the card-text language.
  using Translation = std::function<std::string(std::string_view)>;

  /// `catalogue` is the card set's keywords in English, as the board gives them; `language` is
  /// the interface language of this filling.
  Glossing(std::span<const std::string> catalogue, words::GameLanguage language);
  /// The same with the card-text forms taken from `translated` rather than the card-text tables,
  /// and the explanations from `glossary` rather than the shipped one, which must outlive this.
  Glossing(std::span<const std::string> catalogue, words::GameLanguage language,
           Translation translated, const words::KeywordGlossaryTable& glossary);

  /// The keywords of one printed effect's English lines that this filling explains for the first
  /// time, in order; every explained keyword of the effect is added to `bold`.
  std::vector<Gloss> Read(std::span<const std::string> english, BoldSet& bold);
  /// The glossary row that explains `keyword` in this filling's language; null when none does.
  const words::KeywordGlossaryRow* Definition(std::string_view keyword) const;
  /// `shown`, a line as shown, with the forms of the keywords in `bold` wrapped in "<b>" and
  /// "</b>".
  std::string Bold(std::string_view shown, const BoldSet& bold) const;
  /// The gloss line of one keyword: its shown form in bold, a dash, then the row's sentence.
  std::string Explained(std::string_view keyword,
                        const words::KeywordGlossaryRow& definition) const;

  /// The glossary's text as one sentence: trimmed, a capital first and a stop last, "。" in
  /// Japanese and Simplified Chinese and "." otherwise; empty stays empty.
  static std::string Sentence(std::string_view text, words::GameLanguage language);

  /// Longest first.
  std::span<const std::string> Keywords() const { return keywords_; }
  std::span<const std::string> Terms() const { return terms_; }

 private:
  words::GameLanguage language_;
  Translation translated_;
  const words::KeywordGlossaryTable* glossary_;
  std::vector<std::string> keywords_;
  std::vector<std::string> terms_;
  std::map<std::string, std::string, std::less<>> keywordOf_;
  std::set<const words::KeywordGlossaryRow*> defined_;
};

}  // namespace quennath::presentation
