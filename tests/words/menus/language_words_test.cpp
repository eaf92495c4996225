// The menu words of every language, held to the rows, counts and figures that each language is
// known to write. Cases of a language still being written wait until it is spoken, so that they
// hold from the moment its column lands; every other language runs always.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/errors.h"
#include "core/process_state.h"
#include "words/duel/narration.h"
#include "words/languages.h"
#include "words/menus/menu_words.h"

namespace quennath::words {
namespace {

using enum GameLanguage;

// Names the languages whose cases may be skipped, and stops skipping them by itself: once IsSpoken
// turns true for Icelandic, its rows run with no edit here. A language not named here is checked
// even while unfinished, so another one under way has to be added or its cases fail. Loops that
// can meet either language ask this before they call MenuWords.
bool Pending(GameLanguage language) {
  return (language == Norwegian || language == Icelandic) && !Languages::IsSpoken(language);
}

class LanguageWords : public testing::Test {
 protected:
  // Counted, SayCounted and Format take no language and go by the one last given to
  // Narration::SetLanguage, which lasts beyond the test that set it. The reset runs after each
  // test body, so that a language set by one test does not decide the words another one gets.
  ~LanguageWords() override { ProcessState::Reset(); }
};

// Phrase and Words are views that own no text. The table fills them from string literals, which
// last as long as the program; a view of a temporary string would dangle before the loop reads it.
struct Row {
  GameLanguage Language;
  std::string_view Phrase, Words;
};

// Looks up each phrase by its English text and compares the whole template, with places such as
// {0} still unfilled. Phrases that are close in English are held apart or together as each
// language has them: Dutch REMOVE is VERWIJDER but DELETE is VERWIJDEREN, while Catalan LOW and
// DOWNLOAD are both BAIXA. A place keeps its meaning when the letters change: in {0}W {1}L {2}D
// the D follows {2}, the draws, but in Spanish it follows {1}, the losses.
TEST_F(LanguageWords, EachLanguageSaysTheRowsItsRulesQuote) {
  // The match is byte for byte. An escaped U+00A0 is a no-break space, so a row retyped with a
  // plain space can fail without any visible change. Russian OK is likewise spelled with the
  // Cyrillic letters U+041E and U+041A, which look like the Latin ones but do not compare equal to
  // them. Words that two languages share still need a row for each, as Portuguese and Brazilian
  // Portuguese show with {0}V {1}D {2}E.
  const std::vector<Row> rows{
      {Spanish, "CANCEL", "CANCELAR"},
      {Spanish, "OK", "ACEPTAR"},
      {Spanish, "AGREE", "ACEPTAR"},
      {Spanish, "ACCEPT", "ACEPTAR"},
      {Spanish, "FOIL", "FOIL"},
      {Spanish, "NON-FOIL", "NORMAL"},
      {Spanish, "{0}W {1}L {2}D", "{0}V {1}D {2}E"},
      {Spanish, "DOWNLOADING — {0}%", "DESCARGANDO — {0} %"},
      {Spanish, "1,482 ELO · TOP 18%", "1.482 ELO · TOP 18%"},
      {Spanish, "'{0}' is not a game server address. It is a host and a port, as host:port.",
       "«{0}» no es la dirección de un servidor de juego. Es un host y un puerto, como "
       "host:puerto."},
      {Spanish, "QUIT THE GAME?", "¿SALIR DEL JUEGO?"},

      {Portuguese, "LOG IN", "INICIAR SESSÃO"},
      {Portuguese, "SETTINGS", "DEFINIÇÕES"},
      {Portuguese, "{0}W {1}L {2}D", "{0}V {1}D {2}E"},
      {Portuguese, "'{0}' is not a game server address. It is a host and a port, as host:port.",
       "«{0}» não é o endereço de um servidor de jogo. É um host e uma porta, como host:porta."},
      {Portuguese, "OPPONENT FOUND", "DUELO ENCONTRADO"},
      {Portuguese, "FOUND", "ENCONTRADO"},
      {Portuguese, "MATCH FOUND", "PARTIDA ENCONTRADA"},
      {Portuguese, "BOX ◆ 2,000", "CAIXA ◆ 2.000"},
      {Portuguese, "DOWNLOADING — {0}%", "A TRANSFERIR — {0}%"},

      {BrazilianPortuguese, "LOG IN", "ENTRAR"},
      {BrazilianPortuguese, "SETTINGS", "CONFIGURAÇÕES"},
      {BrazilianPortuguese, "{0}W {1}L {2}D", "{0}V {1}D {2}E"},
      {BrazilianPortuguese,
       "'{0}' is not a game server address. It is a host and a port, as host:port.",
       "“{0}” não é o endereço de um servidor de jogo. É um host e uma porta, como host:porta."},
      {BrazilianPortuguese, "OPPONENT FOUND", "PARTIDA ENCONTRADA"},
      {BrazilianPortuguese, "FOUND", "PARTIDA ENCONTRADA"},
      {BrazilianPortuguese, "MATCH FOUND", "PARTIDA DISPONÍVEL"},
      {BrazilianPortuguese, "BOX ◆ 2,000", "CAIXA ◆ 2.000"},
      {BrazilianPortuguese, "DOWNLOADING — {0}%", "BAIXANDO — {0}%"},

      {Italian, "MATCHMAKING", "MATCHMAKING"},
      {Italian, "SOUND", "AUDIO"},
      {Italian, "'{0}' is a {1}; a Main Deck holds Creature, Spell, Trap, Equipment and Arena only",
       "«{0}» è di tipo {1}; un Mazzo Principale ammette solo Creatura, Incantesimo, Trappola, "
       "Equipaggiamento e Arena"},
      {Italian, "{0}W {1}L {2}D", "{0}V {1}S {2}P"},
      {Italian, "2D 14H 25M 57S LEFT", "MANCANO 2G 14H 25M 57S"},
      {Italian, "{0} AI", "IA {0}"},
      {Italian, "You already hold a seat in a duel. RESUME takes you back to it.",
       "Occupi già un posto in un duello. RIPRENDI ti riporta lì."},

      {French, "FORGOT?", "OUBLIÉ\u00A0?"},
      {French, "Changed your mind?", "Tu as changé d'avis ?"},
      {French, "1,482 ELO · TOP 18%", "1\u00A0482 ELO · TOP 18\u00A0%"},
      {French, "{0}W {1}L {2}D", "{0}V {1}D {2}N"},
      {French, "YOUR DECK", "VOTRE DECK"},
      {French, "YOUR DECKS", "TES DECKS"},
      {French, "SHARE “{0}”", "PARTAGER «\u00A0{0}\u00A0»"},

      {German, "CLOSE", "SCHLIESSEN"},
      {German, "DRAW", "REMIS"},
      {German, "DRAWS", "REMIS"},
      {German, "SHARE “{0}”", "„{0}“ TEILEN"},
      {German, "{0} AI", "KI · {0}"},
      {German, "FEATURED — SLOT {0}", "VORZEIGEKARTE {0}"},
      {German, "DOWNLOADING — {0}%", "WIRD GELADEN — {0} %"},
      {German, "1,482 ELO · TOP 18%", "1.482 ELO · TOP 18%"},

      {Dutch, "{0} HOUR AGO", "{0} UUR GELEDEN"},
      {Dutch, "{0} HOURS AGO", "{0} UUR GELEDEN"},
      {Dutch, "REMOVE", "VERWIJDER"},
      {Dutch, "DELETE", "VERWIJDEREN"},
      {Dutch, "VERIFY & CONTINUE", "VERIFIËREN EN DOORGAAN"},
      {Dutch, "{0} AI", "COMPUTER · {0}"},
      {Dutch, "FEATURED — SLOT {0}", "UITGELICHT — VAK {0}"},
      {Dutch, "DOWNLOADING — {0}%", "BEZIG MET DOWNLOADEN — {0}%"},
      {Dutch, "BOX ◆ 2,000", "DOOS ◆ 2.000"},

      {Catalan, "CANCEL", "CANCEL·LA"},
      {Catalan, "NEXT · {0}", "SEGÜENT · {0}"},
      {Catalan, "OK", "D'ACORD"},
      {Catalan, "AGREE", "ACCEPTO"},
      {Catalan, "ACCEPT", "ACCEPTA"},
      {Catalan, "LOW", "BAIXA"},
      {Catalan, "DOWNLOAD", "BAIXA"},
      {Catalan, "QUIT THE GAME?", "VOLS SORTIR DEL JOC?"},
      {Catalan, "DUELIST ONE", "DUELISTA U"},
      {Catalan, "PROTANOPIA", "PROTANOPIA"},
      {Catalan, "{0}W {1}L {2}D", "{0}V {1}D {2}E"},

      {Danish, "CANCEL", "ANNULLÉR"},
      {Danish, "AGREE", "ACCEPTÉR"},
      {Danish, "ACCEPT", "ACCEPTÉR"},
      {Danish, "FIND DUEL", "FIND DUEL"},
      {Danish, "SLEEVE", "SLEEVE"},
      {Danish, "FIND A DUEL", "FIND EN DUEL"},
      {Danish, "{0} CARD", "{0} KORT"},
      {Danish, "{0} CARDS", "{0} KORT"},
      {Danish, "LOSS", "NEDERLAG"},
      {Danish, "LOSSES", "NEDERLAG"},
      {Danish, "1,482 ELO · TOP 18%", "1.482 ELO · TOP 18 %"},
      {Danish, "'{0}' is a {1}; a Nexus Deck holds Legends and Wishes only",
       "»{0}« er af typen {1}; et Nexus-deck rummer kun legender og ønsker"},
      {Danish, "SHARE “{0}”", "DEL «{0}»"},
      {Danish, "{0}W {1}L {2}D", "{0}V {1}T {2}U"},
      {Danish, "2D 14H 25M 57S LEFT", "2D 14T 25M 57S TILBAGE"},

      {Norwegian, "DECK", "DECK"},
      {Norwegian, "DECKS", "DECK"},
      {Norwegian, "YOUR DECKS", "DINE DECK"},
      {Norwegian, "IMPORT YOUR DECKS", "IMPORTER DECKENE DINE"},
      {Norwegian, "CREDITS", "CREDITS"},
      {Norwegian, "ONLINE", "PÅLOGGET"},
      {Norwegian, "LOSS", "TAP"},
      {Norwegian, "LOSSES", "TAP"},
      {Norwegian, "1,482 ELO · TOP 18%", "1\u00A0482 ELO · TOPP 18\u00A0%"},
      {Norwegian, "DOWNLOADING — {0}%", "LASTER NED — {0} %"},
      {Norwegian, "NOT A HOST:PORT — NOT SAVED", "IKKE EN VERT:PORT — IKKE LAGRET"},
      {Norwegian, "AI placeholder art", "KI-plassholderbilder"},
      {Norwegian, "PLAY VS AI", "SPILL MOT AI"},
      {Norwegian, "'{0}' is a {1}; a Nexus Deck holds Legends and Wishes only",
       "«{0}» er av typen {1}; et nexus-deck har bare legender og ønsker"},

      {Swedish, "DECK", "LEK"},
      {Swedish, "DECK MANAGER", "LEKHANTERARE"},
      {Swedish, "{0} MATCH", "{0} MATCH"},
      {Swedish, "MATCH {0}", "MATCH {0}"},
      {Swedish, "{0} MATCHES", "{0} MATCHER"},
      {Swedish, "SLEEVE", "KORTSKYDD"},
      {Swedish, "SLEEVES", "KORTSKYDD"},
      {Swedish, "'{0}' is a {1}; a Nexus Deck holds Legends and Wishes only",
       "”{0}” är av typen {1}; en Nexuslek har bara Legender och Önskningar"},
      {Swedish, "1,482 ELO · TOP 18%", "1\u00A0482 ELO · TOPP 18\u00A0%"},
      {Swedish, "Downloading the update: {0}%", "Laddar ner uppdateringen: {0} %"},
      {Swedish, "SORT: {0}", "EFTER: {0}"},
      {Swedish, "EST. WAIT {0}", "BER. VÄNTAN {0}"},

      {Icelandic, "CANCEL", "HÆTTA VIÐ"},
      {Icelandic, "AGREE", "SAMÞYKKJA"},
      {Icelandic, "ACCEPT", "SAMÞYKKJA"},
      {Icelandic, "OK", "Í LAGI"},
      {Icelandic, "DRAFT", "DRAFT"},
      {Icelandic, "EU", "EU"},
      {Icelandic, "VS", "VS"},
      {Icelandic, "NA WEST", "NA VESTUR"},
      {Icelandic, "{0} CARD", "{0} SPIL"},
      {Icelandic, "{0} CARDS", "{0} SPIL"},
      {Icelandic, "DELETE {0}?", "EYÐA: {0}?"},
      {Icelandic, "SHARE “{0}”", "DEILA „{0}“"},
      {Icelandic, "1,482 ELO · TOP 18%", "1.482 ELO · EFSTU 18%"},
      {Icelandic, "{0}W {1}L {2}D", "{0}S {1}T {2}J"},

      {Russian, "CANCEL", "ОТМЕНА"},
      {Russian, "AGREE", "ПРИНЯТЬ"},
      {Russian, "ACCEPT", "ПРИНЯТЬ"},
      {Russian, "OK", "\u041E\u041A"},
      {Russian, "EU", "ЕС"},
      {Russian, "DRAFT", "DRAFT"},
      {Russian, "24 MS", "24 MS"},
      {Russian, "1,482 ELO · TOP 18%", "1 482 ELO · ТОП 18%"},
      {Russian, "EST. WAIT 0:38", "ОЖИДАНИЕ ~0:38"},
      {Russian, "{0} COPY", "{0} (КОПИЯ)"},

      {Japanese, "OK", "OK"},
      {Japanese, "CANCEL", "キャンセル"},
      {Japanese, "New here?", "初めての方"},
      {Japanese, "FORGOT?", "お忘れですか？"},
      {Japanese, "EST. WAIT 0:38", "予想待ち時間 0:38"},
      {Japanese, "RESEND IN 0:42", "再送信まで0:42"},
      {Japanese, "2D 14H 25M 57S LEFT", "残り2日14時間25分57秒"},
      {Japanese, "{0} {1} RUNESTONES", "{0} {1} ルーンストーン"},

      {Korean, "OK", "확인"},
      {Korean, "CANCEL", "취소"},
      {Korean, "{0} LEGEND", "전설 {0}"},
      {Korean, "{0} LEGENDS", "전설 {0}"},
      {Korean, "'{0}' is not a game server address. It is a host and a port, as host:port.",
       "‘{0}’ 값은 게임 서버 주소가 아닙니다. 주소는 호스트:포트 형식의 호스트와 포트입니다."},
      {Korean, "Playmat · 60 × 35 cm", "플레이매트 · 60 × 35cm"},
      {Korean, "RESEND IN 0:42", "0:42 후 재전송"},
      {Korean, "{0} {1} RUNESTONES", "{0} 룬석 {1}"},

      {SimplifiedChinese, "OK", "确定"},
      {SimplifiedChinese, "CANCEL", "取消"},
      {SimplifiedChinese, "{0} CARD", "{0} 张卡牌"},
      {SimplifiedChinese, "{0} CARDS", "{0} 张卡牌"},
      {SimplifiedChinese, "MOVE {0} OF {1}", "第 {0} 步，共 {1} 步"},
      {SimplifiedChinese, "STEP {0} OF {1}", "第 {0} 步，共 {1} 步"},
      {SimplifiedChinese, "Too many attempts. Wait fifteen minutes, then try again.",
       "尝试次数过多。请等待十五分钟后重试。"},
      {SimplifiedChinese,
       "Changes apply immediately. Resolution reverts after 15 seconds if unconfirmed.",
       "更改立即生效。若未确认，分辨率将在 15 秒后还原。"},
      {SimplifiedChinese, "a {0} goes in neither deck, so there is nowhere to put it",
       "{0}不属于任何一个牌组，无处可放"},
      {SimplifiedChinese,
       "{0} IS ALREADY IN THIS DECK, AND A NEXUS DECK HOLDS AT MOST {1} COPY OF ANY LEGEND OR "
       "WISH",
       "{0} 已在此牌组中，枢纽牌组中任何传奇或愿望最多 {1} 份"},
      {SimplifiedChinese, "{0}W {1}L {2}D", "{0}胜 {1}负 {2}平"},
      {SimplifiedChinese, "{0} W / {1} L", "{0} 胜 / {1} 负"},
      {SimplifiedChinese, "2D 14H 25M 57S LEFT", "剩余 2天 14时 25分 57秒"},
  };
  for (const auto& [language, phrase, words] : rows) {
    if (Pending(language)) continue;
    // Say is given the language outright, so this test needs no SetLanguage. EXPECT rather than
    // ASSERT lets one run report every row that differs, and the message names the language and
    // the phrase because all the rows share this line.
    EXPECT_EQ(MenuWords::Say(language, phrase), words)
        << Narration::NameOf(language) << " `" << phrase << "`";
  }
  // The OK that payments wait for is the Latin one, as a button elsewhere writes it.
  EXPECT_TRUE(MenuWords::Say(Russian, "PAYMENTS AND REFUNDS WAIT FOR OK").ends_with(" OK"));
}

// One English pair and the counts that must take the same form of it. Each count is a check of its
// own: the Russian row with 2, 3, 4, 22 and 1482 makes five, all with КАРТЫ. One and Many are both
// passed whatever the count is, since the choice between them, or of a third form, is what is
// being tested.
struct CountCase {
  GameLanguage Language;
  std::string_view One, Many;
  std::vector<std::int64_t> Counts;
  std::string_view Words;  // with "{0}" standing for the count as the language writes it
};

// Holds the plural rule of each language at counts where the rules part. Zero takes the form of
// one in French and Brazilian Portuguese, but the many form in Portuguese and German. Icelandic
// goes by the last digits: 21, 101 and 1021 take the form of one, while 11 and 111 do not. Russian
// has three forms: 21 goes with 1, 22 and 1482 go with 2, and 0, 5, 11 and 112 take the third.
// Where both forms are written alike, as in Danish KORT, the counts share a row.
TEST_F(LanguageWords, EachCountTakesItsLanguagesFormAndFigure) {
  const std::vector<CountCase> cases{
      {Spanish, "{0} MINUTE AGO", "{0} MINUTES AGO", {1}, "HACE {0} MINUTO"},
      {Spanish, "{0} MINUTE AGO", "{0} MINUTES AGO", {0, 2}, "HACE {0} MINUTOS"},
      {Spanish, "{0} CARD", "{0} CARDS", {1500}, "{0} CARTAS"},
      {Portuguese, "{0} LEGEND", "{0} LEGENDS", {0, 2}, "{0} LENDAS"},
      {Portuguese, "{0} LEGEND", "{0} LEGENDS", {1}, "{0} LENDA"},
      {Portuguese, "WIN", "WINS", {0}, "VITÓRIAS"},
      {Portuguese, "WIN", "WINS", {1}, "VITÓRIA"},
      {BrazilianPortuguese, "{0} LEGEND", "{0} LEGENDS", {0, 1}, "{0} LENDA"},
      {BrazilianPortuguese, "{0} LEGEND", "{0} LEGENDS", {2}, "{0} LENDAS"},
      {BrazilianPortuguese, "WIN", "WINS", {0}, "VITÓRIA"},
      {BrazilianPortuguese, "WIN", "WINS", {2}, "VITÓRIAS"},
      {BrazilianPortuguese, "{0} MATCH", "{0} MATCHES", {0}, "{0} PARTIDA"},
      {BrazilianPortuguese, "{0} MATCH", "{0} MATCHES", {2}, "{0} PARTIDAS"},
      {Italian, "{0} CARD", "{0} CARDS", {0, 1500}, "{0} CARTE"},
      {Italian, "{0} CARD", "{0} CARDS", {1}, "{0} CARTA"},
      {French, "{0} CARD", "{0} CARDS", {0, 1}, "{0} CARTE"},
      {French, "{0} CARD", "{0} CARDS", {2, 1500}, "{0} CARTES"},
      {French, "WIN", "WINS", {0}, "VICTOIRE"},
      {German, "DRAW", "DRAWS", {1, 2}, "REMIS"},
      {German, "{0} CARD", "{0} CARDS", {1}, "{0} KARTE"},
      {German, "{0} CARD", "{0} CARDS", {0, 1500}, "{0} KARTEN"},
      {Dutch, "{0} HOUR AGO", "{0} HOURS AGO", {1, 5}, "{0} UUR GELEDEN"},
      {Dutch, "{0} CARD", "{0} CARDS", {1}, "{0} KAART"},
      {Dutch, "{0} CARD", "{0} CARDS", {0, 1500}, "{0} KAARTEN"},
      {Catalan, "{0} MINUTE AGO", "{0} MINUTES AGO", {1}, "FA {0} MINUT"},
      {Catalan, "{0} MINUTE AGO", "{0} MINUTES AGO", {0, 2}, "FA {0} MINUTS"},
      {Catalan, "{0} CARD", "{0} CARDS", {1500}, "{0} CARTES"},
      {Danish, "{0} MINUTE AGO", "{0} MINUTES AGO", {1}, "FOR {0} MINUT SIDEN"},
      {Danish, "{0} MINUTE AGO", "{0} MINUTES AGO", {0, 2, 21}, "FOR {0} MINUTTER SIDEN"},
      {Danish, "{0} CARD", "{0} CARDS", {0, 1, 2}, "{0} KORT"},
      {Norwegian, "{0} MINUTE AGO", "{0} MINUTES AGO", {1}, "FOR {0} MINUTT SIDEN"},
      {Norwegian, "{0} MINUTE AGO", "{0} MINUTES AGO", {0, 2, 21}, "FOR {0} MINUTTER SIDEN"},
      {Swedish, "{0} MINUTE AGO", "{0} MINUTES AGO", {1}, "FÖR {0} MINUT SEDAN"},
      {Swedish, "{0} MINUTE AGO", "{0} MINUTES AGO", {0, 2, 21}, "FÖR {0} MINUTER SEDAN"},
      {Swedish, "{0} LEGEND", "{0} LEGENDS", {1}, "{0} LEGEND"},
      {Swedish, "{0} LEGEND", "{0} LEGENDS", {0, 2, 21}, "{0} LEGENDER"},
      {Icelandic, "{0} LEGEND", "{0} LEGENDS", {1, 21, 101, 1021}, "{0} GOÐSÖGN"},
      {Icelandic, "{0} LEGEND", "{0} LEGENDS", {0, 2, 11, 111}, "{0} GOÐSAGNIR"},
      {Icelandic, "{0} CARD", "{0} CARDS", {1, 11, 21}, "{0} SPIL"},
      {Russian, "{0} CARD", "{0} CARDS", {1, 21}, "{0} КАРТА"},
      {Russian, "{0} CARD", "{0} CARDS", {2, 3, 4, 22, 1482}, "{0} КАРТЫ"},
      {Russian, "{0} CARD", "{0} CARDS", {0, 5, 11, 12, 14, 25, 111, 112}, "{0} КАРТ"},
      {Japanese, "{0} CARD", "{0} CARDS", {1, 1500}, "{0}枚"},
      {Korean, "{0} LEGEND", "{0} LEGENDS", {1, 2}, "전설 {0}"},
      {SimplifiedChinese, "{0} CARD", "{0} CARDS", {1, 2}, "{0} 张卡牌"},
  };
  for (const auto& each : cases) {
    if (Pending(each.Language)) continue;
    // Has to come before the inner loop: both Number, which writes the expected figure, and
    // Counted go by the language set here.
    Narration::SetLanguage(each.Language);
    for (const std::int64_t count : each.Counts) {
      std::string said(each.Words);
      // Words such as VICTOIRE hold no place and are compared as they stand. Otherwise the three
      // characters of {0} give way to the figure: for Spanish and 1500, {0} CARTAS becomes 1.500
      // CARTAS. The figure comes from Number, so this loop ties Counted to Number; the separators
      // themselves are held to literals in ACountIsWrittenWithTheLanguagesGrouping.
      if (const auto at = said.find("{0}"); at != std::string::npos) {
        said.replace(at, 3, MenuWords::Number(count));
      }
      EXPECT_EQ(MenuWords::Counted(count, each.One, each.Many), said)
          << Narration::NameOf(each.Language) << " `" << each.Many << "` " << count;
    }
  }
}

// Minus one is not one. A rule that drops the sign, or that asks only whether the count is below
// two, as would do for 0 and 1 in French, would pick the form of one here. In Russian -1 has to
// miss the few form as well and take the many words.
TEST_F(LanguageWords, ANegativeCountTakesTheManyFormInEveryLanguage) {
  for (int index = 0; index < kLanguageCount; ++index) {
    const auto language = static_cast<GameLanguage>(index);
    if (Pending(language)) continue;
    Narration::SetLanguage(language);
    // One pair has a place and the other has none. Only the first is spelled out as a std::pair,
    // which gives the list its type; the second is converted to it.
    for (const auto& [one, many] : {std::pair{"{0} CARD", "{0} CARDS"}, {"WIN", "WINS"}}) {
      // SayCounted picks the form and leaves {0} in it, where Counted also writes the figure, so
      // its result can be compared straight with what Say gives for the many phrase.
      EXPECT_EQ(MenuWords::SayCounted(-1, one, many), MenuWords::Say(language, many))
          << Narration::NameOf(language) << " `" << many << "`";
    }
  }
}

// Say finds a phrase only by its exact text. It neither folds case nor trims spaces, and a miss
// throws instead of handing back the text it was given, so a mistyped phrase comes out as an error
// and not as stray English on a translated screen.
TEST_F(LanguageWords, ATextThatMissesAPhraseByCaseOrASpaceHasNoWordsInAnyLanguage) {
  for (int index = 0; index < kLanguageCount; ++index) {
    const auto language = static_cast<GameLanguage>(index);
    if (Pending(language)) continue;
    const auto name = Narration::NameOf(language);
    // ThrowsMessage needs something to call, hence the lambda. StrEq holds the whole message, so a
    // change to its wording has to be made here too. The text is a near miss, since Rulebook and
    // RULEBOOK are both phrases.
    EXPECT_THAT([&] { MenuWords::Say(language, "rulebook"); },
                testing::ThrowsMessage<InvalidOperationError>(testing::StrEq(
                    "`rulebook` is not one of the menus' phrases, so it has no words in any "
                    "other language. Every phrase a menu shows is written in MenuWords.English "
                    "and in each language's MenuWords file")))
        << name;
    // One trailing space is enough to miss CANCEL. Only the type of the error is checked here.
    EXPECT_THROW(MenuWords::Say(language, "CANCEL "), InvalidOperationError) << name;
    // The phrases that differ only in case have words of their own, in their own case.
    for (const auto& [lower, upper] : {std::pair{"Rulebook", "RULEBOOK"},
                                       {"Terms of Service", "TERMS OF SERVICE"},
                                       {"Privacy Policy", "PRIVACY POLICY"},
                                       {"Show guides again", "SHOW GUIDES AGAIN"}}) {
      // These three scripts have no upper and lower case, so both phrases of a pair may share one
      // text. In the other languages the two must differ, which fails if the words of RULEBOOK are
      // copied into the row of Rulebook.
      if (language == Japanese || language == Korean || language == SimplifiedChinese) continue;
      EXPECT_NE(MenuWords::Say(language, lower), MenuWords::Say(language, upper))
          << name << " `" << lower << "`";
    }
  }
}

// Writes the expected figures out in full instead of asking Number for them, so a wrong separator
// is caught: a dot in Spanish, German and Italian, a no-break space in French and Russian, a comma
// in Japanese.
TEST_F(LanguageWords, ACountIsWrittenWithTheLanguagesGrouping) {
  const std::pair<GameLanguage, std::string_view> cases[] = {
      {Spanish, "1.500 CARTAS"},     {German, "1.500 KARTEN"}, {French, "1\u00A0500 CARTES"},
      {Russian, "1\u00A0482 КАРТЫ"}, {Japanese, "1,500枚"},    {Italian, "1.500 CARTE"},
  };
  // The table holds no language that Pending can name, so the loop does not ask it. Icelandic
  // stands apart below, behind its own check.
  for (const auto& [language, said] : cases) {
    Narration::SetLanguage(language);
    // Russian gets 1482 because that ends in 2 and takes the few form КАРТЫ, where 1500 would take
    // КАРТ. Both counts are past 999, so a separator has to appear.
    const std::int64_t count = language == Russian ? 1482 : 1500;
    EXPECT_EQ(MenuWords::Counted(count, "{0} CARD", "{0} CARDS"), said)
        << Narration::NameOf(language);
  }
  if (!Pending(Icelandic)) {
    Narration::SetLanguage(Icelandic);
    // This count meets two rules at once: 1021 ends in 21, so it takes the form of one, GOÐSÖGN,
    // and it is past 999, so it is grouped with a dot.
    EXPECT_EQ(MenuWords::Counted(1021, "{0} LEGEND", "{0} LEGENDS"), "1.021 GOÐSÖGN");
  }
}

// Format fills a place by its number and not by where it stands in the sentence. Values are passed
// in the order of the place numbers, the same for every language, and the words of the language
// decide where each one lands.
TEST_F(LanguageWords, PlacesStandWhereEachLanguageWantsThem) {
  Narration::SetLanguage(Korean);
  // Here 3 fills {0} and 12 fills {1}, yet the Korean puts the total first. Code that joined the
  // pieces itself would keep the English order and read wrongly.
  EXPECT_EQ(MenuWords::Format("MOVE {0} OF {1}", 3, 12), "12수 중 3수");
  EXPECT_EQ(MenuWords::Format("MOVE {0} OF {1}", 3, 40), "40수 중 3수");
  // Values may be texts as well as numbers, and a text goes in untouched: 1,500 keeps its comma.
  // Korean sets its word between the two values, Japanese after both.
  EXPECT_EQ(MenuWords::Format("{0} {1} RUNESTONES", "◆", "1,500"), "◆ 룬석 1,500");
  Narration::SetLanguage(Japanese);
  EXPECT_EQ(MenuWords::Format("{0} {1} RUNESTONES", "◆", "1,500"), "◆ 1,500 ルーンストーン");

  // The card's name before the number of copies, and that before the most a deck may hold.
  const std::string_view copies =
      "{0} copies of '{1}'; a Main Deck holds at most {2} copies of any card";
  // The text to look for in each sentence. For Russian and Japanese it includes the quotation
  // marks, which must come from the language's words, since the name passed to Format has none.
  // For Korean and Chinese only the bare name is sought.
  const std::pair<GameLanguage, std::string_view> named[] = {{Russian, "«Альфа-волк»"},
                                                             {Japanese, "「アルファウルフ」"},
                                                             {Korean, "Alpha Wolf"},
                                                             {SimplifiedChinese, "Alpha Wolf"}};
  for (const auto& [language, quoted] : named) {
    Narration::SetLanguage(language);
    // Must be the name that the entry above quotes for the same language, or the search below
    // finds nothing. The two change together.
    const std::string_view name = language == Russian    ? "Альфа-волк"
                                  : language == Japanese ? "アルファウルフ"
                                                         : "Alpha Wolf";
    const std::string said = MenuWords::Format(copies, 4, name, 3);
    // The positions are byte offsets of the first match. A search for a lone digit cannot land
    // inside a Cyrillic, Japanese, Korean or Chinese character, because every byte of a non-ASCII
    // character in UTF-8 is 0x80 or above, and the names hold no digits of their own.
    const auto card = said.find(quoted), four = said.find('4'), three = said.find('3');
    // Stops the test when the name is missing. npos is the largest offset there is, so the
    // comparison after it would fail as well and report a wrong order instead of a missing name.
    ASSERT_NE(card, std::string::npos) << Narration::NameOf(language) << ": " << said;
    EXPECT_LT(card, four) << Narration::NameOf(language) << ": " << said;
    EXPECT_LT(four, three) << Narration::NameOf(language) << ": " << said;
  }
  Narration::SetLanguage(Russian);
  EXPECT_NE(MenuWords::Format(copies, 4, "Альфа-волк", 3).find(": 4"), std::string::npos);
}

// Gathers each phrase whose words are the phrase itself and compares that set with the language's
// list. It fails both ways: on a phrase left in English that is not listed, and on a listed one
// that has since been given other words. A new phrase that a language writes just as English does
// therefore needs an entry here. English has no list, as it is what the others are compared with.
TEST_F(LanguageWords, OnlyTheListedRowsOfEachLanguageAreItsEnglish) {
  // The order within a list does not matter, since both sides are sets. Equality is by bytes,
  // which is why OK is listed for Japanese and not for Russian, whose OK is Cyrillic. An entry
  // excuses that one phrase alone: Swedish keeps {0} MATCH, but {0} MATCHES has to differ and is
  // {0} MATCHER.
  const std::vector<std::pair<GameLanguage, std::set<std::string_view>>> kept{
      {Spanish,
       {"TUTORIAL", "{0} · {1} ELO", "AUDIO", "VSync", "NORMAL", "LEGAL", "ARENA", "FOIL",
        "POPULAR", "24 MS", "{0} MS", "DRAFT", "VS", "{0} ELO"}},
      {Portuguese,
       {"TUTORIAL", "ONLINE", "BRONZE", "{0} · {1} ELO", "VSync", "NORMAL", "PROTANOPIA",
        "DEUTERANOPIA", "TRITANOPIA", "LEGAL", "ARENA", "FOIL", "POPULAR", "24 MS", "{0} MS",
        "DRAFT", "VS", "{0} ELO", "OK"}},
      {BrazilianPortuguese,
       {"TUTORIAL", "ONLINE", "BRONZE", "{0} · {1} ELO", "VSync", "NORMAL", "PROTANOPIA",
        "DEUTERANOPIA", "TRITANOPIA", "LEGAL", "ARENA", "FOIL", "POPULAR", "24 MS", "{0} MS",
        "DRAFT", "VS", "{0} ELO", "OK"}},
      {Italian,
       {"Password",    "TUTORIAL", "ONLINE",     "{0} · {1} ELO", "VIDEO",      "AUDIO", "VSync",
        "Rendering",   "Input",    "PROTANOPIA", "DEUTERANOPIA",  "TRITANOPIA", "ARENA", "FOIL",
        "MATCHMAKING", "24 MS",    "{0} MS",     "STANDARD",      "DRAFT",      "VS",    "{0} ELO",
        "OK"}},
      {French, {"DECKS",   "BRONZE",     "{0} · {1} ELO", "VSync",      "ROYAL",
                "DECK",    "COLLECTION", "TYPE",          "FOIL",       "SIGNATURE",
                "AVATARS", "24 MS",      "{0} MS",        "FORMAT",     "STANDARD",
                "DRAFT",   "VS",         "{0} ELO",       "CODE · {0}", "SECTIONS",
                "OK"}},
      {German, {"TUTORIAL",      "TUTORIALS", "DECKS",   "ONLINE",     "BRONZE", "GOLD",
                "{0} · {1} ELO", "VIDEO",     "AUDIO",   "CREDITS",    "VSync",  "Engine",
                "Rendering",     "NORMAL",    "ARENA",   "DECK",       "NAME",   "MATCHMAKING",
                "REGION",        "24 MS",     "{0} MS",  "EU",         "FORMAT", "STANDARD",
                "DRAFT",         "VS",        "{0} ELO", "CODE · {0}", "OK"}},
      {Dutch, {"TUTORIAL",      "TUTORIALS", "DECKS",   "BATTLE PASS", "ONLINE",
               "{0} · {1} ELO", "VIDEO",     "AUDIO",   "VSync",       "Product",
               "Engine",        "Rendering", "ARENA",   "DECK",        "IN DECK {0} / {1}",
               "TYPE",          "FOIL",      "AVATARS", "MATCHMAKING", "24 MS",
               "{0} MS",        "EU",        "DRAFT",   "VS",          "{0} ELO",
               "CODE · {0}",    "FILTERS",   "OK"}},
      {Catalan, {"TUTORIAL", "TUTORIALS",  "BRONZE",       "{0} · {1} ELO", "CONTROLS", "VSync",
                 "NORMAL",   "PROTANOPIA", "DEUTERANOPIA", "TRITANOPIA",    "COST",     "LEGAL",
                 "ARENA",    "FOIL",       "AVATARS",      "POPULAR",       "24 MS",    "{0} MS",
                 "FORMAT",   "DRAFT",      "VS",           "{0} ELO"}},
      {Danish, {"TUTORIAL",  "TUTORIALS", "DECKS",   "ONLINE",      "BRONZE", "{0} · {1} ELO",
                "VIDEO",     "VSync",     "NORMAL",  "SLEEVE",      "ARENA",  "DECK",
                "TYPE",      "FOIL",      "SLEEVES", "MATCHMAKING", "REGION", "24 MS",
                "{0} MS",    "EU",        "FORMAT",  "STANDARD",    "DRAFT",  "{0} AI",
                "FIND DUEL", "VS",        "{0} ELO", "OK"}},
      {Norwegian,
       {"TUTORIAL", "{0} · {1} ELO", "VIDEO",    "CREDITS",     "VSync",  "NORMAL", "ARENA",
        "DECK",     "TYPE",          "FOIL",     "MATCHMAKING", "REGION", "24 MS",  "{0} MS",
        "EU",       "FORMAT",        "STANDARD", "DRAFT",       "{0} AI", "VS",     "{0} ELO",
        "OK"}},
      {Swedish, {"TUTORIAL",  "ONLINE",  "SILVER",    "{0} · {1} ELO", "VSync",
                 "Rendering", "NORMAL",  "LEGEND",    "{0} LEGEND",    "PRESENTATION",
                 "ARENA",     "FOIL",    "REGION",    "24 MS",         "{0} MS",
                 "EU",        "FORMAT",  "STANDARD",  "DRAFT",         "{0} AI",
                 "VS",        "{0} ELO", "MATCH {0}", "{0} MATCH",     "OK"}},
      {Icelandic, {"{0} · {1} ELO", "VSync", "24 MS", "{0} MS", "EU", "DRAFT", "VS", "{0} ELO"}},
      {Russian, {"{0} · {1} ELO", "VSync", "24 MS", "{0} MS", "DRAFT", "VS", "{0} ELO"}},
      {Japanese, {"{0} · {1} ELO", "VSync", "24 MS", "{0} MS", "DRAFT", "VS", "{0} ELO", "OK"}},
      {Korean, {"{0} · {1} ELO", "VSync", "24 MS", "{0} MS", "DRAFT", "VS", "{0} ELO"}},
      {SimplifiedChinese, {"{0} · {1} ELO", "VSync", "24 MS", "{0} MS", "DRAFT", "VS", "{0} ELO"}},
  };
  for (const auto& [language, listed] : kept) {
    if (Pending(language)) continue;
    std::set<std::string_view> same;
    for (const std::string_view phrase : MenuWords::All()) {
      // Places are part of the text compared, so {0} ELO counts as kept only with its place where
      // English has it. The set stores the views that All hands out, so their text must outlive
      // this loop.
      if (MenuWords::Say(language, phrase) == phrase) same.insert(phrase);
    }
    EXPECT_EQ(same, listed) << Narration::NameOf(language);
  }
}

}  // namespace
}  // namespace quennath::words
