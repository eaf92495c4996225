/*
 * Matching runs twice, in two languages. Read searches the English lines for keywords, collects
 * those with a glossary row in the caller's bold set and returns the rows not yet given. Bold then
 * searches the shown line for the card-text terms and uses keywordOf_ to get back to the English
 * keyword, which it looks up in that set. So Read must run on an effect before Bold is called for
 * its lines.
 */
#include "presentation/screen/glossing.h"

#include "core/unicode.h"

namespace quennath::presentation {
namespace {

// A keyword without a card-text form stands as its English self, so it can still be matched and
// set in bold.
std::string CardForm(std::string_view english) {
  return words::Narration::Card(english).value_or(std::string(english));
}

bool Negated(std::string_view keyword) {
  return keyword.size() >= Glossing::Negation.size() &&
         unicode::EqualsIgnoringCase(keyword.substr(0, Glossing::Negation.size()),
                                     Glossing::Negation);
}

}  // namespace

Glossing::Glossing(std::span<const std::string> catalogue, words::GameLanguage language)
    : Glossing(catalogue, language, CardForm, words::KeywordGlossary::Shipped()) {}

Glossing::Glossing(std::span<const std::string> catalogue, words::GameLanguage language,
                   Translation translated, const words::KeywordGlossaryTable& glossary)
    : language_(language),
      translated_(std::move(translated)),
      glossary_(&glossary),
      keywords_(words::KeywordGlossary::LongestFirst(catalogue)) {
  std::vector<std::string> kept;
  for (const std::string& keyword : keywords_) {
    std::string term = translated_(keyword);
    // Of two keywords with one form, the longer, met first, owns it.
    if (term.empty() || keywordOf_.contains(term)) continue;
    keywordOf_.emplace(term, keyword);
    kept.push_back(std::move(term));
  }
  // Sorted again, as a form can be longer or shorter than its keyword and so break the order of
  // keywords_.
  terms_ = words::KeywordGlossary::LongestFirst(kept);
}

std::vector<Glossing::Gloss> Glossing::Read(std::span<const std::string> english, BoldSet& bold) {
  std::vector<Gloss> glosses;
  for (const std::string& line : english) {
    for (words::KeywordMatch& match :
         words::KeywordGlossary::Matches(line, keywords_, words::GameLanguage::English)) {
      const words::KeywordGlossaryRow* row = Definition(match.Keyword);
      if (!row) continue;
      bold.insert(match.Keyword);
      // Rows are compared by address: two keywords that share a row both go into bold, but the
      // second gives no gloss. The insert into bold comes first because match.Keyword is moved
      // from here.
      if (defined_.insert(row).second) glosses.emplace_back(std::move(match.Keyword), row);
    }
  }
  return glosses;
}

const words::KeywordGlossaryRow* Glossing::Definition(std::string_view keyword) const {
  if (Negated(keyword)) return nullptr;
  const words::KeywordGlossaryRow* row = glossary_->Explain(keyword, language_);
  // A row from any source but Glossary counts as no explanation, so Read neither bolds nor glosses
  // its keyword.
  if (!row || row->Source != words::KeywordGlossaryTable::Glossary) return nullptr;
  return row;
}

std::string Glossing::Bold(std::string_view shown, const BoldSet& bold) const {
  if (shown.empty() || bold.empty()) return std::string(shown);
  constexpr std::string_view kOpen = "<b>";
  constexpr std::string_view kClose = "</b>";
  std::string written;
  written.reserve(shown.size() + (kOpen.size() + kClose.size()) * bold.size());
  std::size_t copied = 0;
  for (const words::KeywordMatch& match :
       words::KeywordGlossary::Matches(shown, terms_, words::Narration::CardLanguage())) {
    const auto english = keywordOf_.find(match.Keyword);
    if (english == keywordOf_.end() || !bold.contains(english->second)) continue;
    // The matcher counts in UTF-16 units; the copy counts bytes.
    const std::size_t at =
        unicode::TruncateToUtf16(shown, static_cast<std::size_t>(match.Start)).size();
    // With "Gain Ward." and "Ward" to be bold, at is 5: "Gain " is copied, the wrapped term
    // follows, and copied becomes 9, which leaves "." for the last append. Matches must come in
    // text order without overlap, or the unsigned at - copied would wrap round.
    written.append(shown.substr(copied, at - copied));
    written.append(kOpen).append(match.Keyword).append(kClose);
    copied = at + match.Keyword.size();
  }
  written.append(shown.substr(copied));
  return written;
}

std::string Glossing::Explained(std::string_view keyword,
                                const words::KeywordGlossaryRow& definition) const {
  return "<b>" + translated_(keyword) + "</b> \u2014 " + Sentence(definition.Text, language_);
}

std::string Glossing::Sentence(std::string_view text, words::GameLanguage language) {
  const std::string_view trimmed = unicode::Trim(text);
  if (trimmed.empty()) return {};
  std::size_t after = 0;
  const char32_t first = unicode::Next(trimmed, after);
  std::string sentence;
  unicode::Append(sentence, unicode::ToUpper(first));
  sentence.append(trimmed.substr(after));
  std::size_t end = sentence.size();
  const char32_t last = unicode::Previous(sentence, end);
  std::size_t stop = 0;
  bool stopped = false;
  // Stops is walked by code point, not by byte, as its wide stops take three bytes each in UTF-8.
  // In English "draw a card" becomes "Draw a card." while "Draw!" keeps its own stop.
  while (stop < Stops.size()) {
    if (unicode::Next(Stops, stop) == last) stopped = true;
  }
  if (!stopped) {
    const bool wide = language == words::GameLanguage::Japanese ||
                      language == words::GameLanguage::SimplifiedChinese;
    sentence += wide ? "\u3002" : ".";
  }
  return sentence;
}

}  // namespace quennath::presentation
