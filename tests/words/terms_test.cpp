/*
 * Checks the words for the game's terms, the tables behind them, and the translation of card text.
 * A term goes from its wire enumeration and member name to a Phrase, and from there to a template
 * in a language; the tests follow that path from both ends. Narration's calls without a language
 * are expected to answer in English, so these tests rely on no other test leaving another language
 * set. TranslatedLines is given its own small table and does not depend on that state.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "wire/record/operations.h"
#include "words/duel/card_text.h"
#include "words/duel/detail/phrase_tables.h"
#include "words/duel/narration.h"
#include "words/tables/word_tables.h"

namespace quennath::words {
namespace {

// Collects the words in the order of wire::ValuesOf, so the expected lists below must follow that
// order, and a new member of an enumeration fails its list until its word is added. A member
// without a table entry is reported by name, and the walk goes on.
template <class Term>
std::vector<std::string> WordsOf() {
  std::vector<std::string> words;
  for (const Term term : wire::ValuesOf<Term>()) {
    EXPECT_TRUE(Narration::Names(term)) << wire::Name(term);
    words.push_back(Narration::Word(term));
  }
  return words;
}

using Words = std::vector<std::string>;

TEST(Terms, EveryMemberOfTheEightVocabulariesHasItsWord) {
  EXPECT_EQ(WordsOf<wire::Trigger>(), (Words{"Entrance", "Passive", "Battle", "Active", "Curse",
                                             "Haunt", "Reveal", "Hand", "Wish", "Trap"}));
  EXPECT_EQ(WordsOf<wire::CardKind>(),
            (Words{"Creature", "Spell", "Trap", "Equipment", "Arena", "Legend", "Wish"}));
  EXPECT_EQ(WordsOf<wire::ResourceType>(), (Words{"Mana", "Fury", "Gold", "Sparks", "Universal"}));
  EXPECT_EQ(WordsOf<wire::Subtype>(), (Words{"Beast", "Warrior", "Elemental", "Machine", "Angel",
                                             "Demon", "Draconic", "Mage"}));
  EXPECT_EQ(WordsOf<wire::TurnPhase>(), (Words{"Setup", "Action", "Cleanup"}));
  EXPECT_EQ(WordsOf<wire::CoinFace>(), (Words{"Heads", "Tails"}));
  EXPECT_EQ(WordsOf<wire::StatusName>(),
            (Words{"Ignite", "Golden", "Frozen", "Frostbite", "Poison"}));
  EXPECT_EQ(
      WordsOf<wire::AbilityFlag>(),
      (Words{"Cannot block", "Must block", "An extra attack each turn", "Cannot damage duelists",
             "Immortal", "Overrun", "Cleave", "Overheal", "Lifesteal", "Fragile", "Gilding",
             "Half damage to duelists", "Chooses its blocker", "Must attack",
             "Killed at end of turn", "Cannot attack", "Negated"}));
}

TEST(Terms, AValueOutsideItsVocabularyIsItsNumber) {
  // The casts make values that no member has. The number is written with its sign, so such a value
  // still gives readable text instead of a failure.
  EXPECT_EQ(Narration::Word(static_cast<wire::Trigger>(42)), "42");
  EXPECT_FALSE(Narration::Names(static_cast<wire::Trigger>(42)));
  EXPECT_EQ(Narration::Word(static_cast<wire::AbilityFlag>(-3)), "-3");
}

TEST(Terms, OnlyTheEightVocabulariesHaveTables) {
  EXPECT_TRUE(Narration::Names(wire::Trigger::Entrance));
  // These are wire enumerations as well, but have no word table, so even their valid members are
  // not named.
  EXPECT_FALSE(Narration::Names(wire::PlayerId::One));
  EXPECT_FALSE(Narration::Names(wire::DamageType::Battle));
}

/// Checks that the member numbered k of `Term` is said by the phrase `first` + k, and that its
/// enumeration's table holds no other row.
template <class Term>
void ExpectNumberedFrom(Phrase first) {
  const auto& tables = detail::PhraseTables::Get();
  const std::string_view enumeration = wire::record::TableOf<Term>().Name();
  const detail::TermTable* table = tables.TermTableOf(enumeration);
  // In a helper, ASSERT leaves only the helper, so a missing table is reported and the calling
  // test still checks the vocabularies after it.
  ASSERT_NE(table, nullptr) << enumeration;
  const auto members = wire::ValuesOf<Term>();
  // With the sizes equal and each member found below, there is no room for a row that belongs to
  // no member.
  EXPECT_EQ(table->size(), members.size()) << enumeration;
  for (const Term term : members) {
    // The sum ties the order of Phrase to the numbers of the wire enumeration: the CardKind
    // numbered 2 must be KindCreature + 2. Moving a member in one of them without the other breaks
    // this.
    EXPECT_EQ(tables.TermOf(enumeration, wire::Name(term)),
              static_cast<Phrase>(static_cast<int>(first) + static_cast<int>(term)))
        << enumeration << "." << wire::Name(term);
  }
}

TEST(Terms, EachVocabularyFindsItsOwnTableNumberedFromItsFirstPhrase) {
  // "Trap" is both a trigger and a kind: the English word alone cannot tell the two rows apart.
  ExpectNumberedFrom<wire::Trigger>(Phrase::TriggerEntrance);
  ExpectNumberedFrom<wire::CardKind>(Phrase::KindCreature);
  ExpectNumberedFrom<wire::ResourceType>(Phrase::ResourceMana);
  ExpectNumberedFrom<wire::Subtype>(Phrase::TribeBeast);
  ExpectNumberedFrom<wire::TurnPhase>(Phrase::PhaseSetup);
  ExpectNumberedFrom<wire::CoinFace>(Phrase::CoinHeads);
  ExpectNumberedFrom<wire::StatusName>(Phrase::StatusIgnite);
  ExpectNumberedFrom<wire::AbilityFlag>(Phrase::AbilityCantBlock);
  const auto& tables = detail::PhraseTables::Get();
  EXPECT_EQ(tables.TermTableOf("PlayerId"), nullptr);
  // "Creature" is a term, but of CardKind: a lookup does not stray into another enumeration's
  // table. The next line shows that the enumeration's name is matched by case.
  EXPECT_EQ(tables.TermOf("Trigger", "Creature"), std::nullopt);
  EXPECT_EQ(tables.TermOf("trigger", "Entrance"), std::nullopt);
}

TEST(Terms, TwoTermsOfOneEnglishWordStayTwoEntries) {
  // Spanish with its trigger word for a trap rewritten: its kind word stays as it was written.
  std::vector<WordRow> spanish(WordTable("es", "duel_phrases").begin(),
                               WordTable("es", "duel_phrases").end());
  for (WordRow& row : spanish)
    if (row.Key == "TriggerTrap") row.Text = "Otra";
  // Builds separate tables from a lookup function, so the rewritten word never reaches the ones
  // Narration uses. The lookup returns a span over `spanish` itself, which therefore has to
  // outlive the use of that span.
  const detail::PhraseTables tables(
      [&](std::string_view language, std::string_view table) -> std::span<const WordRow> {
        if (language == "es" && table == "duel_phrases") return spanish;
        return WordTable(language, table);
      });
  EXPECT_EQ(tables.Template(GameLanguage::Spanish, Phrase::TriggerTrap), "Otra");
  EXPECT_EQ(tables.Template(GameLanguage::Spanish, Phrase::KindTrap),
            Narration::Template(GameLanguage::Spanish, Phrase::KindTrap));
  // Makes sure that the kind's own word is not "Otra" already, or the comparison above could not
  // tell the two entries apart.
  EXPECT_NE(Narration::Template(GameLanguage::Spanish, Phrase::KindTrap), "Otra");
  EXPECT_EQ(tables.Template(GameLanguage::English, Phrase::TriggerTrap), "Trap");
  EXPECT_EQ(tables.Template(GameLanguage::English, Phrase::KindTrap), "Trap");
}

TEST(Terms, ALegendIsALegendaryCreature) {
  // The kind line joins two kinds, unlike Word, which gives "Legend" alone for the same member.
  EXPECT_EQ(Narration::LegendKind(GameLanguage::English), "Legend / Creature");
}

TEST(CardText, EnglishCardTextPassesUnchanged) {
  EXPECT_EQ(Narration::Card("Alpha Wolf"), "Alpha Wolf");
  EXPECT_EQ(Narration::Card(""), "");
  EXPECT_EQ(Narration::Card(std::nullopt), std::nullopt);
  // In English even the \r\n endings and the lone final \r survive, where a translated line would
  // lose its \r.
  EXPECT_EQ(Narration::CardText("<ENTRANCE> Draw 1 card.\r\n\r\nPay 3 HP.\r"),
            "<ENTRANCE> Draw 1 card.\r\n\r\nPay 3 HP.\r");
  EXPECT_EQ(Narration::CardText(std::nullopt), std::nullopt);
  EXPECT_TRUE(Narration::CardWords(GameLanguage::English).empty());
  // A language outside the enumeration gets an empty table, just as English does, and not an
  // exception.
  EXPECT_TRUE(Narration::CardWords(static_cast<GameLanguage>(99)).empty());
}

TEST(CardText, TranslatesEachLineWholeAndKeepsItsTag) {
  // The key "<Odd" has no closing bracket, so it can only be found if the line is looked up whole
  // and not taken for a tag.
  const CardWordTable german{
      {"Draw 1 card.", "Ziehe 1 Karte."}, {"Alchemy", "Alchemie"}, {"<Odd", "Seltsam"}};
  // A line is looked up without its tag, outer spaces and \r. If found, it is written as tag, one
  // space and translation, so "<ENTRANCE>Draw 1 card." gains a space. If not found, it passes
  // through untouched, \r included, which is why one text can come out with both kinds of line
  // ending. "Draw 1 card" without its full stop is not found, as nothing is matched in part.
  const std::vector<std::pair<std::string_view, std::string_view>> cases{
      {"<ENTRANCE> Draw 1 card.", "<ENTRANCE> Ziehe 1 Karte."},
      {"<ENTRANCE>Draw 1 card.", "<ENTRANCE> Ziehe 1 Karte."},
      {"Draw 1 card.\r", "Ziehe 1 Karte."},
      {"  Alchemy  ", "Alchemie"},
      {"<Odd", "Seltsam"},
      {"<ENTRANCE>", "<ENTRANCE>"},
      {"", ""},
      {"Pay 3 HP.\r", "Pay 3 HP.\r"},
      {"Draw 1 card.\r\nPay 3 HP.\r\n", "Ziehe 1 Karte.\nPay 3 HP.\r\n"},
      {"Draw 1 card.\n\nAlchemy\n", "Ziehe 1 Karte.\n\nAlchemie\n"},
      {"Draw 1 card", "Draw 1 card"},
  };
  for (const auto& [english, translated] : cases) {
    EXPECT_EQ(TranslatedLines(german, english), translated) << english;
  }
}

}  // namespace
}  // namespace quennath::words
