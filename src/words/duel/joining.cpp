#include "words/duel/joining.h"

#include <array>
#include <optional>
#include <utility>
#include <vector>

#include "core/strings.h"
#include "core/unicode.h"
#include "words/tables/word_tables.h"

namespace quennath::words {
namespace {

/// A preposition written just before a slot, the article with which the value must begin (with
/// its trailing space, or ending in an apostrophe), and what replaces the two. Small letters.
struct Contraction {
  std::u32string Preposition;
  std::u32string Article;
  std::u32string Fused;
};

struct LanguageJoins {
  /// In order: the first that applies wins.
  std::vector<Contraction> Contractions;
  std::vector<std::u32string> Elisions;
};

/// The seven contractions of an Italian preposition, whose fused forms all grow from one stem
/// ("di" through "de": del, dello, della, dell', dei, degli, delle).
std::vector<Contraction> ItalianFused(std::u32string_view preposition, std::u32string_view stem) {
  constexpr std::array<std::pair<std::u32string_view, std::u32string_view>, 7> kArticles{{
      {U"il ", U"l"},
      {U"lo ", U"llo"},
      {U"la ", U"lla"},
      {U"l'", U"ll'"},
      {U"i ", U"i"},
      {U"gli ", U"gli"},
      {U"le ", U"lle"},
  }};
  std::vector<Contraction> fused;
  for (const auto& [article, suffix] : kArticles)
    fused.push_back({std::u32string(preposition), std::u32string(article),
                     std::u32string(stem).append(suffix)});
  return fused;
}

/// The sixteen Portuguese contractions: de, em and por with the four articles through their
/// stems, then a, whose feminine forms take a grave accent.
std::vector<Contraction> PortugueseFused() {
  constexpr std::array<std::pair<std::u32string_view, std::u32string_view>, 3> kStems{{
      {U"de", U"d"},
      {U"em", U"n"},
      {U"por", U"pel"},
  }};
  std::vector<Contraction> fused;
  for (const auto& [preposition, stem] : kStems)
    for (const std::u32string_view article : {U"o", U"a", U"os", U"as"})
      fused.push_back({std::u32string(preposition), std::u32string(article).append(U" "),
                       std::u32string(stem).append(article)});
  fused.push_back({U"a", U"o ", U"ao"});
  fused.push_back({U"a", U"a ", U"à"});
  fused.push_back({U"a", U"os ", U"aos"});
  fused.push_back({U"a", U"as ", U"às"});
  return fused;
}

/// Built once. Italian and Portuguese fuse by rule; the other languages' contractions are read
/// from their tables, whose "duel_contractions" rows are "preposition|article|fused", and
/// "duel_elisions" is a set of words.
const LanguageJoins& JoinsOf(GameLanguage language) {
  static const auto joins = [] {
    std::array<LanguageJoins, kLanguageCount> all;
    for (std::size_t index = 0; index < all.size(); ++index) {
      const auto each = static_cast<GameLanguage>(index);
      const auto code = Narration::Code(each);
      std::vector<Contraction>& contractions = all[index].Contractions;
      if (each == GameLanguage::Italian) {
        for (const auto& [preposition, stem] :
             std::array<std::pair<std::u32string_view, std::u32string_view>, 5>{
                 {{U"di", U"de"}, {U"a", U"a"}, {U"da", U"da"}, {U"in", U"ne"}, {U"su", U"su"}}}) {
          const std::vector<Contraction> pair = ItalianFused(preposition, stem);
          contractions.insert(contractions.end(), pair.begin(), pair.end());
        }
      } else if (each == GameLanguage::Portuguese || each == GameLanguage::BrazilianPortuguese) {
        contractions = PortugueseFused();
      }
      for (const WordRow& row : WordTable(code, "duel_contractions")) {
        const auto fields = Split(row.Text, '|');
        if (fields.size() != 3) continue;
        contractions.push_back({unicode::ToUtf32(fields[0]), unicode::ToUtf32(fields[1]),
                                unicode::ToUtf32(fields[2])});
      }
      for (const WordRow& row : WordTable(code, "duel_elisions")) {
        all[index].Elisions.push_back(unicode::ToUtf32(row.Key));
      }
    }
    return all;
  }();
  const auto index = static_cast<std::size_t>(language);
  return joins[index < joins.size() ? index : 0];
}

constexpr char32_t kApostrophe = U'\'';
constexpr char32_t kRightQuotationMark = U'\u2019';

char32_t Bare(char32_t each) {
  switch (each) {
    case U'à':
    case U'á':
    case U'â':
    case U'ä':
    case U'ã':
    case U'å':
    case U'æ': return U'a';
    case U'è':
    case U'é':
    case U'ê':
    case U'ë': return U'e';
    case U'ì':
    case U'í':
    case U'î':
    case U'ï': return U'i';
    case U'ò':
    case U'ó':
    case U'ô':
    case U'ö':
    case U'õ':
    case U'œ': return U'o';
    case U'ù':
    case U'ú':
    case U'û':
    case U'ü': return U'u';
    default: return each;
  }
}

bool IsVowel(char32_t each) {
  const char32_t bare = Bare(each);
  return bare == U'a' || bare == U'e' || bare == U'i' || bare == U'o' || bare == U'u';
}

std::u32string Upper(std::u32string_view text) {
  std::u32string upper(text);
  for (char32_t& each : upper) each = unicode::ToUpper(each);
  return upper;
}

bool EqualsIgnoringCase(std::u32string_view one, std::u32string_view two) {
  if (one.size() != two.size()) return false;
  for (std::size_t index = 0; index < one.size(); ++index) {
    if (unicode::ToUpper(one[index]) != unicode::ToUpper(two[index])) return false;
  }
  return true;
}

/// The value goes on after its article, which it opens in any case, a typographic apostrophe
/// standing for a plain one.
bool StartsWithArticle(std::u32string_view value, std::u32string_view article) {
  if (article.size() >= value.size()) return false;
  for (std::size_t index = 0; index < article.size(); ++index) {
    const char32_t each = value[index] == kRightQuotationMark ? kApostrophe : value[index];
    if (unicode::ToLower(each) != article[index]) return false;
  }
  return true;
}

bool StartsWithVowel(GameLanguage language, std::u32string_view value) {
  std::u32string lowered(value);
  for (char32_t& each : lowered) each = unicode::ToLower(each);
  // Catalan passes over a silent h, and reads an i or u before a vowel as a consonant (hiena).
  const bool catalan = language == GameLanguage::Catalan;
  const std::size_t at = catalan && lowered.starts_with(U'h') ? 1 : 0;
  if (at >= lowered.size() || !IsVowel(lowered[at])) return false;
  if (catalan && (Bare(lowered[at]) == U'i' || Bare(lowered[at]) == U'u') &&
      at + 1 < lowered.size() && IsVowel(lowered[at + 1])) {
    return false;
  }
  return true;
}

bool PreviousWordIsCapitals(std::u32string_view before) {
  std::size_t end = before.size();
  while (end > 0 && !unicode::IsLetter(before[end - 1])) --end;
  std::size_t start = end;
  while (start > 0 && unicode::IsLetter(before[start - 1])) --start;
  if (end - start < 2) return false;
  const auto word = before.substr(start, end - start);
  return word == Upper(word);
}

std::u32string InCaseOf(std::u32string_view word, std::u32string_view fused,
                        std::u32string_view before) {
  std::u32string cased(fused);
  if (word.empty() || cased.empty() || !unicode::IsUpper(word[0])) return cased;
  const bool allCapitals = word.size() >= 2 ? word == Upper(word) : PreviousWordIsCapitals(before);
  if (allCapitals) return Upper(cased);
  cased[0] = unicode::ToUpper(cased[0]);
  return cased;
}

/// The bytes of `text` after its first `characters` characters.
std::string_view After(std::string_view text, std::size_t characters) {
  std::size_t offset = 0;
  for (; characters > 0 && offset < text.size(); --characters) unicode::Next(text, offset);
  return text.substr(offset);
}

}  // namespace

void Joined(GameLanguage language, std::string& said, std::string_view value) {
  const LanguageJoins& joins = JoinsOf(language);
  // A lone space is fewer than two characters: there is no word before it.
  if (value.empty() || (joins.Contractions.empty() && joins.Elisions.empty()) || said.size() < 2 ||
      !said.ends_with(' ')) {
    said += value;
    return;
  }
  const std::size_t space = said.size() - 1;
  std::size_t start = space;
  for (std::size_t offset = space; offset > 0;) {
    if (!unicode::IsLetter(unicode::Previous(said, offset))) break;
    start = offset;
  }
  if (start == space) {
    said += value;
    return;
  }
  const std::u32string word = unicode::ToUtf32(std::string_view(said).substr(start, space - start));
  const std::u32string before = unicode::ToUtf32(std::string_view(said).substr(0, start));
  const std::u32string opening = unicode::ToUtf32(value);

  for (const Contraction& contraction : joins.Contractions) {
    if (!EqualsIgnoringCase(contraction.Preposition, word) ||
        !StartsWithArticle(opening, contraction.Article)) {
      continue;
    }
    said.resize(start);
    said += unicode::FromUtf32(InCaseOf(word, contraction.Fused, before));
    if (!contraction.Article.ends_with(kApostrophe)) said += ' ';
    said += After(value, contraction.Article.size());
    return;
  }
  if (StartsWithVowel(language, opening)) {
    for (const std::u32string& elided : joins.Elisions) {
      if (elided.empty() || !EqualsIgnoringCase(elided, word)) continue;
      said.resize(start);
      said += unicode::FromUtf32(
          InCaseOf(word, std::u32string_view(elided).substr(0, elided.size() - 1), before));
      said += '\'';
      break;
    }
  }
  said += value;
}

}  // namespace quennath::words
