/*
 * Runs MenuTable on small tables held in memory instead of the game's real words. Fixture builds
 * the rows under a pair of language code and table name, and TableOf wraps them in the callback
 * through which MenuTable fetches rows. The English menu_phrases are the keys a translation must
 * match exactly, and menu_counted lists those said of a count, for which Russian also needs
 * menu_few. Tests either use the fixture as it stands or take rows away first, then check the
 * gaps, words or errors that follow.
 */
#include "words/menus/menu_table.h"

#include <cstdint>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/errors.h"

namespace quennath::words {
namespace {

using testing::ElementsAre;
using testing::StrEq;
using testing::ThrowsMessage;
using Rows = std::vector<WordRow>;
using Tables = std::map<std::pair<std::string_view, std::string_view>, Rows>;

// Builds rows of keys alone, as the English tables need. In a translation the same empty words are
// a gap, as Dutch CANCEL shows.
Rows Set(std::initializer_list<std::string_view> keys) {
  Rows rows;
  for (const std::string_view key : keys) rows.push_back({key, "", false});
  return rows;
}

/// A few phrases, with German, Korean and Russian complete and other languages each missing
/// something.
Tables Fixture() {
  // The gaps are relied on below: Spanish lacks WINS, Italian has an OK that English does not
  // list, French repeats {0} in one row and drops it from another, Dutch leaves CANCEL empty, and
  // Portuguese has no table. Mending a row here breaks the test that expects its gap.
  return {
      {{"en", "menu_phrases"},
       Set({"CANCEL", "MOVE {0} OF {1}", "{0} CARD", "{0} CARDS", "WIN", "WINS"})},
      {{"en", "menu_counted"}, Set({"{0} CARDS", "WINS"})},
      {{"de", "menu_phrases"},
       {{"CANCEL", "ABBRECHEN"},
        {"MOVE {0} OF {1}", "ZUG {0} VON {1}"},
        {"{0} CARD", "{0} KARTE"},
        {"{0} CARDS", "{0} KARTEN"},
        {"WIN", "SIEG"},
        {"WINS", "SIEGE"}}},
      {{"ko", "menu_phrases"},
       {{"CANCEL", "취소"},
        {"MOVE {0} OF {1}", "{1}수 중 {0}수"},
        {"{0} CARD", "카드 {0}장"},
        {"{0} CARDS", "카드 {0}장"},
        {"WIN", "승리"},
        {"WINS", "승리"}}},
      {{"ru", "menu_phrases"},
       {{"CANCEL", "ОТМЕНА"},
        {"MOVE {0} OF {1}", "ХОД {0} ИЗ {1}"},
        {"{0} CARD", "{0} КАРТА"},
        {"{0} CARDS", "{0} КАРТ"},
        {"WIN", "ПОБЕДА"},
        {"WINS", "ПОБЕД"}}},
      {{"ru", "menu_few"}, {{"{0} CARDS", "{0} КАРТЫ"}, {"WINS", "ПОБЕДЫ"}}},
      {{"es", "menu_phrases"},
       {{"CANCEL", "CANCELAR"},
        {"MOVE {0} OF {1}", "MOVIMIENTO {0} DE {1}"},
        {"{0} CARD", "{0} CARTA"},
        {"{0} CARDS", "{0} CARTAS"},
        {"WIN", "VICTORIA"}}},
      {{"it", "menu_phrases"},
       {{"CANCEL", "ANNULLA"},
        {"OK", "OK"},
        {"MOVE {0} OF {1}", "MOSSA {0} DI {1}"},
        {"{0} CARD", "{0} CARTA"},
        {"{0} CARDS", "{0} CARTE"},
        {"WIN", "VITTORIA"},
        {"WINS", "VITTORIE"}}},
      {{"fr", "menu_phrases"},
       {{"CANCEL", "ANNULER"},
        {"MOVE {0} OF {1}", "COUP {0} SUR {0}"},
        {"{0} CARD", "{0} CARTE"},
        {"{0} CARDS", "CARTES"},
        {"WIN", "VICTOIRE"},
        {"WINS", "VICTOIRES"}}},
      {{"nl", "menu_phrases"},
       {{"CANCEL", ""},
        {"MOVE {0} OF {1}", "ZET {0} VAN {1}"},
        {"{0} CARD", "{0} KAART"},
        {"{0} CARDS", "{0} KAARTEN"},
        {"WIN", "WINST"},
        {"WINS", "WINSTEN"}}},
  };
}

MenuTable TableOf(Tables tables) {
  // The rows are views into vectors that the source keeps for the table's life.
  auto kept = std::make_shared<Tables>(std::move(tables));
  // The lambda holds its own share of the tables, so the spans it returns stay valid after TableOf
  // has returned, for as long as the callback lives. An absent pair gives an empty span, which is
  // reported as a table that has not been written.
  return MenuTable([kept](std::string_view language, std::string_view table) {
    const auto found = kept->find({language, table});
    return found == kept->end() ? std::span<const WordRow>{} : std::span(found->second);
  });
}

TEST(MenuTable, AWholeLanguageSaysItsWords) {
  const MenuTable table = TableOf(Fixture());
  EXPECT_TRUE(table.IsComplete(GameLanguage::German));
  EXPECT_TRUE(table.Gaps(GameLanguage::German).empty());
  EXPECT_EQ(table.Say(GameLanguage::German, "CANCEL"), "ABBRECHEN");
  EXPECT_EQ(table.Words(GameLanguage::German)->size(), 6u);
  EXPECT_EQ(table.Say(GameLanguage::English, "CANCEL"), "CANCEL");
  // A null pointer alone does not mean a gap: English has no table of words, yet it is complete
  // and says each phrase as itself.
  EXPECT_EQ(table.Words(GameLanguage::English), nullptr);
  EXPECT_TRUE(table.IsComplete(GameLanguage::English));
}

TEST(MenuTable, PlacesMayChangeTheirOrderInTheWords) {
  const MenuTable table = TableOf(Fixture());
  EXPECT_TRUE(table.IsComplete(GameLanguage::Korean));
  EXPECT_EQ(table.Say(GameLanguage::Korean, "MOVE {0} OF {1}"), "{1}수 중 {0}수");
}

TEST(MenuTable, ALanguageWithAnyGapHasNoWordsAtAll) {
  const MenuTable table = TableOf(Fixture());
  const std::pair<GameLanguage, const char*> cases[] = {
      {GameLanguage::Spanish, "the Spanish menu table has no words for `WINS`"},
      {GameLanguage::Italian,
       "the Italian menu table has words for `OK`, which it is not asked for"},
      {GameLanguage::French,
       "the French menu table writes `COUP {0} SUR {0}` with other places than `MOVE {0} OF "
       "{1}` holds"},
      {GameLanguage::Dutch, "the Dutch menu table leaves `CANCEL` without words"},
      {GameLanguage::Portuguese, "the Portuguese menu table has not been written"},
  };
  for (const auto& [language, gap] : cases) {
    EXPECT_FALSE(table.IsComplete(language)) << gap;
    EXPECT_EQ(table.Words(language), nullptr) << gap;
    EXPECT_THAT(table.Gaps(language), testing::Contains(StrEq(gap)));
    // Even the rows it does have stay unsaid, rather than mixing two languages on one screen.
    EXPECT_THROW(table.Say(language, "WIN"), InvalidOperationError) << gap;
  }
  // One gap for each bad row: COUP {0} SUR {0} loses {1}, and CARTES loses the {0} of {0} CARDS.
  EXPECT_THAT(table.Gaps(GameLanguage::French), testing::SizeIs(2));
  // Spanish does have CANCELAR; the missing WINS is what silences it.
  EXPECT_THAT([&] { table.Say(GameLanguage::Spanish, "CANCEL"); },
              ThrowsMessage<InvalidOperationError>(
                  StrEq("the Spanish menu table has no words for `CANCEL`, so a person would be "
                        "shown English where it is said")));
}

TEST(MenuTable, RussianCountsTakeOneFewOrManyForms) {
  const MenuTable table = TableOf(Fixture());
  ASSERT_TRUE(table.IsComplete(GameLanguage::Russian));
  // The last two digits decide. 22 ends in 2 and takes the few form, but 12 and 112 end in 12 and
  // take the many form, as do 0, 5 and every negative count; 21 goes with 1, while 11 and 111 do
  // not.
  const std::pair<std::int64_t, std::string_view> cases[] = {
      {1, "{0} КАРТА"},  {21, "{0} КАРТА"}, {2, "{0} КАРТЫ"},  {3, "{0} КАРТЫ"}, {4, "{0} КАРТЫ"},
      {22, "{0} КАРТЫ"}, {0, "{0} КАРТ"},   {5, "{0} КАРТ"},   {11, "{0} КАРТ"}, {12, "{0} КАРТ"},
      {14, "{0} КАРТ"},  {111, "{0} КАРТ"}, {112, "{0} КАРТ"}, {-1, "{0} КАРТ"}, {-2, "{0} КАРТ"},
  };
  for (const auto& [count, words] : cases) {
    EXPECT_EQ(table.SayCounted(GameLanguage::Russian, count, "{0} CARD", "{0} CARDS"), words)
        << count;
  }
  EXPECT_EQ(table.SayCounted(GameLanguage::Russian, 3, "WIN", "WINS"), "ПОБЕДЫ");
  EXPECT_EQ(table.Few(GameLanguage::Russian, "WINS"), "ПОБЕДЫ");
}

TEST(MenuTable, OtherLanguagesHaveNoFewFormAndSayTheManyInstead) {
  const MenuTable table = TableOf(Fixture());
  EXPECT_EQ(table.FewOf(GameLanguage::German), nullptr);
  EXPECT_EQ(table.Few(GameLanguage::German, "{0} CARDS"), "{0} KARTEN");
  const std::pair<std::int64_t, std::string_view> cases[] = {{1, "{0} KARTE"},
                                                             {0, "{0} KARTEN"},
                                                             {2, "{0} KARTEN"},
                                                             {21, "{0} KARTEN"},
                                                             {-1, "{0} KARTEN"}};
  for (const auto& [count, words] : cases) {
    EXPECT_EQ(table.SayCounted(GameLanguage::German, count, "{0} CARD", "{0} CARDS"), words)
        << count;
  }
}

TEST(MenuTable, RussianWithoutEveryFewFormIsNotWhole) {
  Tables tables = Fixture();
  // Drops the last few row, WINS, which is the one the gap must name.
  tables[{"ru", "menu_few"}].pop_back();
  const MenuTable lacking = TableOf(tables);
  EXPECT_FALSE(lacking.IsComplete(GameLanguage::Russian));
  EXPECT_THAT(lacking.Gaps(GameLanguage::Russian),
              ElementsAre("the Russian few table has no words for `WINS`"));

  // With the whole table gone there is a single gap, not one for each counted phrase.
  tables.erase({"ru", "menu_few"});
  EXPECT_THAT(TableOf(tables).Gaps(GameLanguage::Russian),
              ElementsAre("the Russian few table has not been written"));
}

TEST(MenuTable, CountsAreSaidOnlyOfCountedPhrases) {
  const MenuTable table = TableOf(Fixture());
  // The many phrase has to be listed in menu_counted, and {0} CARD is not. The check holds even in
  // English, which has no few form, so a wrong pair shows up before Russian is ever chosen.
  EXPECT_THAT([&] { table.SayCounted(GameLanguage::English, 2, "{0} CARD", "{0} CARD"); },
              ThrowsMessage<InvalidOperationError>(StrEq(
                  "`{0} CARD` is said of a count and is not one of MenuWords.Counts, so a language "
                  "with a few form has none written for it")));
  EXPECT_THAT([&] { table.Few(GameLanguage::Russian, "CANCEL"); },
              ThrowsMessage<InvalidOperationError>(
                  StrEq("the Russian menu table writes no few form of `CANCEL`, so a count that "
                        "takes it would be said in the wrong form")));
  EXPECT_EQ(table.SayCounted(GameLanguage::English, 1, "{0} CARD", "{0} CARDS"), "{0} CARD");
  EXPECT_EQ(table.SayCounted(GameLanguage::English, 0, "{0} CARD", "{0} CARDS"), "{0} CARDS");
}

TEST(MenuTable, PlacesAreNumberedBracesAndNothingElse) {
  // Places come back in the order they stand in the text. No places is an empty list, a valid
  // answer, while nullopt marks a text that repeats a place or has a brace that is not part of a
  // numbered one.
  const std::pair<std::string_view, std::optional<std::vector<int>>> cases[] = {
      {"MOVE {0} OF {1}", std::vector{0, 1}},
      {"{1}수 중 {0}수", std::vector{1, 0}},
      {"NO PLACES", std::vector<int>{}},
      {"{0} AND {0}", std::nullopt},
      {"{0", std::nullopt},
      {"0}", std::nullopt},
      {"{}", std::nullopt},
      {"{a}", std::nullopt},
      {"{{0}}", std::nullopt},
  };
  for (const auto& [text, places] : cases) EXPECT_EQ(MenuTable::PlacesOf(text), places) << text;
}

}  // namespace
}  // namespace quennath::words
