/*
 * Checks how a value is joined to the text before it, where a preposition at the end of that text
 * may fuse with the value's article or lose its vowel. Most tests are tables of cases run through
 * Check, which calls Joined by way of Join and compares the whole sentence. One test instead
 * spells out the contractions of each language in FusionsOf and holds them against both the word
 * tables and the join itself.
 */
#include "words/duel/joining.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "words/duel/narration.h"
#include "words/tables/word_tables.h"

namespace quennath::words {
namespace {

struct JoinCase {
  GameLanguage Language;
  std::string_view Before, Value, Said;
};

// Joined changes its text in place, so the join works on a copy and the case keeps its own.
std::string Join(GameLanguage language, std::string_view before, std::string_view value) {
  std::string said(before);
  Joined(language, said, value);
  return said;
}

// The backticks in the message make leading and trailing spaces visible, on which many of these
// cases turn.
void Check(const std::vector<JoinCase>& cases) {
  for (const auto& each : cases) {
    EXPECT_EQ(Join(each.Language, each.Before, each.Value), each.Said)
        << Narration::NameOf(each.Language) << ": `" << each.Before << "` + `" << each.Value << "`";
  }
}

constexpr auto kFrench = GameLanguage::French;
constexpr auto kCatalan = GameLanguage::Catalan;
constexpr auto kItalian = GameLanguage::Italian;
constexpr auto kSpanish = GameLanguage::Spanish;

// The fused word takes its case from the preposition, not the article: "de " before "LE DRAGON"
// gives "du DRAGON", while "DE " gives "DU". Nothing fuses for "la" or "l'", for an article with
// nothing after it, or where "de" is only the end of a longer word such as "ade".
TEST(Joining, FrenchFusesDeAndAWithTheArticle) {
  Check({
      {kFrench, "passée de ", "le Deck Principal", "passée du Deck Principal"},
      {kFrench, "effet de ", "les Anges", "effet des Anges"},
      {kFrench, "à ", "le Dragon", "au Dragon"},
      {kFrench, "à ", "les Anges", "aux Anges"},
      {kFrench, "de ", "Le Dragon", "du Dragon"},
      {kFrench, "de ", "LE DRAGON", "du DRAGON"},
      {kFrench, "De ", "le Dragon", "Du Dragon"},
      {kFrench, "DE ", "le Dragon", "DU Dragon"},
      {kFrench, "de ", "la main", "de la main"},
      {kFrench, "de ", "l'Arme", "de l'Arme"},
      {kFrench, "de ", "le ", "de le "},
      {kFrench, "ade ", "le Dragon", "ade le Dragon"},
  });
}

// Fusing is tried before eliding: "el Drac" starts with a vowel, yet gives "del Drac" and not
// "d'el Drac". French leaves "de" whole before an h. Catalan looks past the h, so "home" elides,
// but an i followed by another vowel does not count as one, which keeps "de hiena" and "de iode"
// apart from "d'Ignis".
TEST(Joining, FrenchAndCatalanElideDeBeforeAVowel) {
  Check({
      {kFrench, "l'effet Entrée de ", "Écuyer Courageux", "l'effet Entrée d'Écuyer Courageux"},
      {kFrench, "de ", "Ignite", "d'Ignite"},
      {kFrench, "De ", "Ignite", "D'Ignite"},
      {kFrench, "EFFET ENTRÉE DE ", "ÉCUYER COURAGEUX", "EFFET ENTRÉE D'ÉCUYER COURAGEUX"},
      {kFrench, "de ", "hiver", "de hiver"},
      {kFrench, "de ", "La Peste", "de La Peste"},
      {kCatalan, "de ", "Ignis", "d'Ignis"},
      {kCatalan, "de ", "home", "d'home"},
      {kCatalan, "de ", "hiena", "de hiena"},
      {kCatalan, "de ", "iode", "de iode"},
      {kCatalan, "de ", "el Drac", "del Drac"},
      {kCatalan, "per ", "els Guerrers", "pels Guerrers"},
      {kCatalan, "L'EFECTE DE ", "ENTRADA", "L'EFECTE D'ENTRADA"},
      {kCatalan, "D'ENTRADA DE ", "EL FÈNIX IMMORTAL", "D'ENTRADA DEL FÈNIX IMMORTAL"},
  });
}

// The typographic apostrophe is accepted like the straight one, and the fused word is written with
// the straight one. Only the article opening the value fuses: the "della" inside the last title
// stays as it is.
TEST(Joining, ItalianFusesEveryPrepositionWithEveryArticle) {
  Check({
      {kItalian, "di ", "l'Arma", "dell'Arma"},
      {kItalian, "di ", "l\u2019Arma", "dell'Arma"},
      {kItalian, "su ", "il Campo", "sul Campo"},
      {kItalian, "in ", "gli Angeli", "negli Angeli"},
      {kItalian, "da ", "lo Scudo", "dallo Scudo"},
      {kItalian, "a ", "le Carte", "alle Carte"},
      {kItalian, "di ", "i Draghi", "dei Draghi"},
      {kItalian, "Ingresso di ", "Il Richiamo della Foresta",
       "Ingresso del Richiamo della Foresta"},
  });
}

// A capital "A" alone does not show whether the text is in capitals, so the word before it
// decides: "ATACA A " gives "AL", but "ataca A " gives "Al". So does "x A ". Before a vowel
// without an article, "de" stays whole.
TEST(Joining, SpanishAndPortugueseFuseWithoutEliding) {
  const auto portuguese = GameLanguage::Portuguese;
  const auto brazilian = GameLanguage::BrazilianPortuguese;
  Check({
      {kSpanish, "de ", "Ignis", "de Ignis"},
      {kSpanish, "de ", "El Dragón", "del Dragón"},
      {kSpanish, "Entrada de ", "El Fénix Inmortal", "Entrada del Fénix Inmortal"},
      {kSpanish, "ATACA A ", "el Dragón", "ATACA AL Dragón"},
      {kSpanish, "ataca A ", "el Dragón", "ataca Al Dragón"},
      {kSpanish, "x A ", "el Dragón", "x Al Dragón"},
      {portuguese, "de ", "o Dragão", "do Dragão"},
      {portuguese, "a ", "a Carta", "à Carta"},
      {portuguese, "em ", "os Campos", "nos Campos"},
      {portuguese, "por ", "as Cartas", "pelas Cartas"},
      {portuguese, "DE ENTRADA DE ", "O APELO DA SELVA", "DE ENTRADA DO APELO DA SELVA"},
      {brazilian, "Entrada de ", "A Praga", "Entrada da Praga"},
  });
}

// The article includes its trailing space where it has one, so "l'" can be told from the others by
// its ending.
struct Fusion {
  std::string Preposition, Article, Fused;
};

/// The contractions of each language, in the order in which they are tried.
std::vector<Fusion> FusionsOf(GameLanguage language) {
  // For languages with a table, the order here must be the order of its rows, since the test
  // compares them by position.
  switch (language) {
    case GameLanguage::French:
      return {{"de", "le ", "du"}, {"de", "les ", "des"}, {"à", "le ", "au"}, {"à", "les ", "aux"}};
    case GameLanguage::Spanish: return {{"de", "el ", "del"}, {"a", "el ", "al"}};
    case GameLanguage::Catalan:
      return {{"de", "el ", "del"}, {"de", "els ", "dels"}, {"a", "el ", "al"},
              {"a", "els ", "als"}, {"per", "el ", "pel"},  {"per", "els ", "pels"}};
    case GameLanguage::Italian: {
      // Each preposition fuses through its stem with the seven articles alike.
      const std::array<std::pair<std::string, std::string>, 7> articles{{{"il ", "l"},
                                                                         {"lo ", "llo"},
                                                                         {"la ", "lla"},
                                                                         {"l'", "ll'"},
                                                                         {"i ", "i"},
                                                                         {"gli ", "gli"},
                                                                         {"le ", "lle"}}};
      std::vector<Fusion> fusions;
      // Stem and suffix are simply put together: "di" has the stem "de", which with the "l" of
      // "il" makes "del", and "in" has "ne", which with "gli" makes "negli". Five prepositions by
      // seven articles make 35 fusions.
      for (const auto& [preposition, stem] : std::array<std::pair<std::string, std::string>, 5>{
               {{"di", "de"}, {"a", "a"}, {"da", "da"}, {"in", "ne"}, {"su", "su"}}}) {
        for (const auto& [article, suffix] : articles)
          fusions.push_back({preposition, article, stem + suffix});
      }
      return fusions;
    }
    case GameLanguage::Portuguese:
    case GameLanguage::BrazilianPortuguese: {
      std::vector<Fusion> fusions;
      // The article is added to the stem unchanged, so "por" with "os" makes "pel" and "os",
      // "pelos".
      for (const auto& [preposition, stem] : std::array<std::pair<std::string, std::string>, 3>{
               {{"de", "d"}, {"em", "n"}, {"por", "pel"}}}) {
        for (const std::string article : {"o", "a", "os", "as"})
          fusions.push_back({preposition, article + " ", stem + article});
      }
      // The preposition "a" is listed by hand because its forms do not follow from a stem: with
      // "a" it becomes "à", not "aa".
      fusions.insert(
          fusions.end(),
          {{"a", "o ", "ao"}, {"a", "a ", "à"}, {"a", "os ", "aos"}, {"a", "as ", "às"}});
      return fusions;
    }
    // A language without contractions gives an empty list, so the test also demands that its table
    // be empty.
    default: return {};
  }
}

TEST(Joining, EveryLanguageFusesExactlyItsOwnContractionsInOrder) {
  for (int index = 0; index < kLanguageCount; ++index) {
    const auto language = static_cast<GameLanguage>(index);
    const auto name = Narration::NameOf(language);
    const std::vector<Fusion> fusions = FusionsOf(language);
    // Italian and Portuguese fuse by rule and keep no table of their own.
    const bool byRule = language == GameLanguage::Italian || language == GameLanguage::Portuguese ||
                        language == GameLanguage::BrazilianPortuguese;
    const auto rows = WordTable(Narration::Code(language), "duel_contractions");
    // This must hold before the loop, which reads rows by the index of the fusion. The languages
    // that fuse by rule must have no rows, though their fusions are still tried through the join
    // below.
    ASSERT_EQ(rows.size(), byRule ? 0u : fusions.size()) << name;
    for (std::size_t at = 0; at < fusions.size(); ++at) {
      const Fusion& fusion = fusions[at];
      if (!byRule)
        EXPECT_EQ(rows[at].Text, fusion.Preposition + "|" + fusion.Article + "|" + fusion.Fused)
            << name << " row " << at + 1;
      // Said through the join: the preposition and the article give way to the fused word.
      const std::string spaced = fusion.Article.ends_with('\'') ? "" : " ";
      // In French, "x de " and "le Drago" must give "x du Drago". After an article ending in an
      // apostrophe no space follows, so Italian "x di " and "l'Drago" give "x dell'Drago". The "x"
      // shows that the text before the preposition is kept.
      EXPECT_EQ(Join(language, "x " + fusion.Preposition + " ", fusion.Article + "Drago"),
                "x " + fusion.Fused + spaced + "Drago")
          << name << " " << fusion.Preposition << " + " << fusion.Article;
    }
    // Only French and Catalan elide, and only de.
    const auto elisions = WordTable(Narration::Code(language), "duel_elisions");
    const bool elides = language == GameLanguage::French || language == GameLanguage::Catalan;
    // Stops here on a wrong count, so the row read next is known to exist.
    ASSERT_EQ(elisions.size(), elides ? 1u : 0u) << name;
    if (elides) EXPECT_EQ(elisions[0].Key, "de") << name;
  }
}

// "À" lies outside ASCII, so its case has to be recognised and carried over like that of a plain
// letter. Alone it gives "Au", after a word in capitals "AUX", and in Portuguese the fused word is
// itself an accented capital.
TEST(Joining, AFusedWordTakesTheCaseOfAnAccentedPreposition) {
  Check({
      {kFrench, "À ", "le Dragon", "Au Dragon"},
      {kFrench, "ATTAQUE À ", "les Anges", "ATTAQUE AUX Anges"},
      {GameLanguage::Portuguese, "VAI A ", "a Carta", "VAI À Carta"},
  });
}

// The preposition must be followed by exactly one ordinary space. Two spaces, a comma, no space at
// all or a no-break space leave both parts as they are, set side by side: "de" and "le Dragon"
// make "dele Dragon".
TEST(Joining, AppendsWhereNoWordStandsJustBefore) {
  Check({
      {kFrench, "de  ", "le Dragon", "de  le Dragon"},
      {kFrench, "de, ", "le Dragon", "de, le Dragon"},
      {kFrench, "de", "le Dragon", "dele Dragon"},
      {kFrench, " ", "le Dragon", " le Dragon"},
      {kFrench, "", "le Dragon", "le Dragon"},
      {kFrench, "de ", "", "de "},
      {kFrench, "de\u00a0", "le Dragon", "de\u00a0le Dragon"},
  });
}

TEST(Joining, LanguagesWithoutTablesAppend) {
  for (const auto language :
       {GameLanguage::English, GameLanguage::German, GameLanguage::Dutch, GameLanguage::Danish,
        GameLanguage::Norwegian, GameLanguage::Swedish, GameLanguage::Icelandic,
        GameLanguage::Russian, GameLanguage::Japanese, GameLanguage::Korean,
        GameLanguage::SimplifiedChinese}) {
    // The first case would fuse and the second would elide under the French rules, so a language
    // that borrowed either would fail.
    Check({{language, "de ", "le Dragon", "de le Dragon"}, {language, "de ", "Ignis", "de Ignis"}});
  }
}

}  // namespace
}  // namespace quennath::words
