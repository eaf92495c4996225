// The duel's phrase and card tables of every language, held to the rows and forms that each
// language is known to write.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/process_state.h"
#include "words/duel/narration.h"
#include "words/tables/word_tables.h"

namespace quennath::words {
namespace {

using enum GameLanguage;

/// Every language beside English.
std::vector<GameLanguage> Translations() {
  std::vector<GameLanguage> languages;
  // Starts at 1 to step over English, which holds value 0, and casts each integer up to
  // kLanguageCount. This needs the enumerators to run without gaps; a gap would put a value in the
  // list that names no language.
  for (int index = 1; index < kLanguageCount; ++index) {
    languages.push_back(static_cast<GameLanguage>(index));
  }
  return languages;
}

// The tests choose a language through static Narration calls, and that choice outlives the fixture
// object, so each test that depends on a language sets it itself before it asks for text.
class LanguageCases : public testing::Test {
 protected:
  // A fixture is destroyed after its test even when an ASSERT ended the body early, which makes
  // this the right place for the reset: a body's last line would be skipped on such an exit.
  ~LanguageCases() override { ProcessState::Reset(); }
};

// One slot and the text that goes into it. The slot is named without its braces: "leading" fills
// {leading}.
struct Fill {
  // Both are views and own nothing. The cases fill them from string literals, which live as long
  // as the program; a temporary std::string here would leave a dangling view.
  std::string_view Slot, Value;
};

// One expected sentence: the language to set, the phrase to say, the slot values to pass and the
// exact finished text.
struct SaidCase {
  GameLanguage Language;
  Phrase Said;
  // Their number picks the Say call in SayWith, which handles zero to three. A case with more is
  // reported as a failure.
  std::vector<Fill> Fills;
  std::string_view Text;
};

// Bridges the run-time list of a case to Narration::Say, which takes its slots as separate
// arguments, so each count of fills needs a call of its own.
std::string SayWith(Phrase phrase, const std::vector<Fill>& fills) {
  switch (fills.size()) {
    case 0: return Narration::Say(phrase);
    case 1: return Narration::Say(phrase, fills[0].Slot, fills[0].Value);
    case 2:
      return Narration::Say(phrase, fills[0].Slot, fills[0].Value, fills[1].Slot, fills[1].Value);
    case 3:
      return Narration::Say(phrase, fills[0].Slot, fills[0].Value, fills[1].Slot, fills[1].Value,
                            fills[2].Slot, fills[2].Value);
    // ADD_FAILURE records the failure without leaving the function. FAIL would not compile here,
    // since it returns no value and this function returns a string. The empty string then goes on
    // to the caller's comparison. A phrase with four slots needs a further case above this one.
    default: ADD_FAILURE() << "no phrase of these cases has four slots"; return {};
  }
}

// Runs each case through SayWith. EXPECT rather than ASSERT lets the later cases run after a
// mismatch, and since every mismatch is reported from the same source line, the language and
// phrase names are added to tell them apart.
void ExpectSaid(const std::vector<SaidCase>& cases) {
  for (const auto& each : cases) {
    // Say takes no language argument, so this has to come before it. The last case's language
    // stays set when the loop ends.
    Narration::SetLanguage(each.Language);
    EXPECT_EQ(SayWith(each.Said, each.Fills), each.Text)
        << Narration::NameOf(each.Language) << " " << Narration::NameOf(each.Said);
  }
}

// Checks text after its slots are filled, where a small word before a slot may have to merge with
// the article or vowel that starts the value. The raw rows are checked by the next test.
TEST_F(LanguageCases, FillingAndJoiningSayTheWorkedExamples) {
  // The French row for LogMoved holds "de {from} à {to}". With "le Deck Principal" as {from} the
  // expected text has "du Deck Principal", and as {to} it has "au Deck Principal", while "la main"
  // leaves both words as they are. "de" becomes "d'" before "Écuyer" but stays whole before "La
  // Peste". Spanish "de" with "El Fénix Inmortal" gives "del Fénix Inmortal", and Brazilian "de"
  // with "A Praga" gives "da Praga". The capital rows expect the same merging in capitals, as in
  // "DO APELO DA SELVA".
  ExpectSaid({
      {English, Phrase::ChoiceOfMany, {{"leading", "A, B"}, {"last", "C"}}, "A, B, or C"},
      {French, Phrase::ChoiceOfMany, {{"leading", "A, B"}, {"last", "C"}}, "A, B ou C"},
      {Japanese, Phrase::ChoiceOfMany, {{"leading", "A、B"}, {"last", "C"}}, "A、B、またはC"},
      {SimplifiedChinese, Phrase::ChoiceOfMany, {{"leading", "A、B"}, {"last", "C"}}, "A、B，或C"},
      {French,
       Phrase::LogMoved,
       {{"card", "Écuyer Courageux"}, {"from", "le Deck Principal"}, {"to", "la main"}},
       "Écuyer Courageux est passée du Deck Principal à la main"},
      {French,
       Phrase::LogMoved,
       {{"card", "Écuyer Courageux"}, {"from", "la main"}, {"to", "le Deck Principal"}},
       "Écuyer Courageux est passée de la main au Deck Principal"},
      {French,
       Phrase::ActionFireTrigger,
       {{"trigger", "Entrée"}, {"card", "Écuyer Courageux"}},
       "Déclencher l'effet Entrée d'Écuyer Courageux"},
      {French,
       Phrase::ActionFireTrigger,
       {{"trigger", "Entrée"}, {"card", "La Peste"}},
       "Déclencher l'effet Entrée de La Peste"},
      {Spanish,
       Phrase::ActionFireTrigger,
       {{"trigger", "Entrada"}, {"card", "El Fénix Inmortal"}},
       "Activar el efecto de Entrada del Fénix Inmortal"},
      {Catalan,
       Phrase::ActionFireTrigger,
       {{"trigger", "Entrada"}, {"card", "El Fènix Immortal"}},
       "Activar l'efecte d'Entrada del Fènix Immortal"},
      {Italian,
       Phrase::ActionFireTrigger,
       {{"trigger", "Ingresso"}, {"card", "Il Richiamo della Foresta"}},
       "Attiva l'effetto Ingresso del Richiamo della Foresta"},
      {Portuguese,
       Phrase::ActionFireTrigger,
       {{"trigger", "Entrada"}, {"card", "O Apelo da Selva"}},
       "Ativar o efeito de Entrada do Apelo da Selva"},
      {BrazilianPortuguese,
       Phrase::ActionFireTrigger,
       {{"trigger", "Entrada"}, {"card", "A Praga"}},
       "Ativar o efeito de Entrada da Praga"},
      {French,
       Phrase::LineOneTriggerWaiting,
       {{"trigger", "ENTRÉE"}, {"card", "ÉCUYER COURAGEUX"}},
       "EFFET ENTRÉE D'ÉCUYER COURAGEUX EN ATTENTE"},
      {Portuguese,
       Phrase::LineOneTriggerWaiting,
       {{"trigger", "ENTRADA"}, {"card", "O APELO DA SELVA"}},
       "EFEITO DE ENTRADA DO APELO DA SELVA EM ESPERA"},
      {Catalan,
       Phrase::LineOneTriggerWaiting,
       {{"trigger", "ENTRADA"}, {"card", "EL FÈNIX IMMORTAL"}},
       "L'EFECTE D'ENTRADA DEL FÈNIX IMMORTAL ÉS PENDENT"},
      {Japanese,
       Phrase::CardStatlineHurt,
       {{"atk", "3"}, {"hp", "2"}, {"max", "5"}},
       "3/2（最大5）"},
  });
}

// Reads rows as stored, with their slots still in braces. Template is given the language directly,
// so no SetLanguage call is needed here.
TEST_F(LanguageCases, EachLanguageWritesItsQuotedTemplates) {
  // How each translation joins the last choice to the ones before it. Japanese and Chinese write
  // their own comma and no spaces, so "A、B" and "C" come out as "A、B、またはC" in Japanese; the other
  // rows put only a spaced word between the slots.
  const std::vector<std::pair<GameLanguage, std::string_view>> lists{
      {Spanish, "{leading} o {last}"},
      {Portuguese, "{leading} ou {last}"},
      {BrazilianPortuguese, "{leading} ou {last}"},
      {Italian, "{leading} o {last}"},
      {French, "{leading} ou {last}"},
      {German, "{leading} oder {last}"},
      {Dutch, "{leading} of {last}"},
      {Catalan, "{leading} o {last}"},
      {Danish, "{leading} eller {last}"},
      {Norwegian, "{leading} eller {last}"},
      {Swedish, "{leading} eller {last}"},
      {Icelandic, "{leading} eða {last}"},
      {Russian, "{leading} или {last}"},
      {Japanese, "{leading}、または{last}"},
      {Korean, "{leading} 또는 {last}"},
      {SimplifiedChinese, "{leading}，或{last}"},
  };
  // The order of the pieces is part of each translation: Spanish puts {kind} first, Danish
  // {tribe}, Swedish {controller} and Korean {named}. Japanese and Chinese leave no space between
  // slots, so a space added there would show up in the sentence.
  const std::vector<std::pair<GameLanguage, std::string_view>> filters{
      {Spanish, "{kind} {tribe} {controller} {named}"},
      {Portuguese, "{kind} {tribe} {controller} {named}"},
      {BrazilianPortuguese, "{kind} {tribe} {controller} {named}"},
      {Italian, "{kind} {tribe} {controller} {named}"},
      {French, "{kind} {tribe} {controller} {named}"},
      {German, "{kind} {tribe} {controller} {named}"},
      {Dutch, "{kind} {tribe} {controller} {named}"},
      {Catalan, "{kind} {tribe} {controller} {named}"},
      {Danish, "{tribe} {kind} {controller} {named}"},
      {Norwegian, "{kind} {tribe} {controller} {named}"},
      {Swedish, "{controller} {tribe} {kind} {named}"},
      {Icelandic, "{kind} {tribe} {controller} {named}"},
      {Russian, "{kind} {tribe} {controller} {named}"},
      {Japanese, "{named}{controller}{tribe}{kind}"},
      {Korean, "{named} {controller} {tribe} {kind}"},
      {SimplifiedChinese, "{controller}{named}{tribe}{kind}"},
  };
  // The trailing underscore in template_ is needed because template is a C++ keyword.
  for (const auto& [language, template_] : lists) {
    EXPECT_EQ(Narration::Template(language, Phrase::ChoiceOfMany), template_)
        << Narration::NameOf(language);
  }
  for (const auto& [language, template_] : filters) {
    EXPECT_EQ(Narration::Template(language, Phrase::FilterPieces), template_)
        << Narration::NameOf(language);
  }
  // A row to be matched in full, for phrases checked in some languages only; the two lists above
  // cover one phrase each across all the translations.
  struct Quoted {
    GameLanguage Language;
    Phrase Said;
    std::string_view Template;
  };
  // Compared byte for byte, so dashes, quotation marks, inverted question marks and the spaces
  // inside « » count as much as the words. Some rows depend on each other: the German zones are
  // stored in the dative, "dem Archiv" and "der Hand", because LogMoved places them after "von"
  // and "nach". Danish fixes the genitive s to its slot, "{card}s", and uses a capital S in the
  // capital row. The Russian OptionDraws row here is the form for counts such as 5; the forms for
  // 1 and 3 are checked in the counting test.
  const Quoted quoted[] = {
      {Spanish, Phrase::AskTarget, "Elige un objetivo — {filter}"},
      {Spanish, Phrase::AskCompensationDraws, "¿Cuántas cartas de compensación robas?"},
      {Spanish, Phrase::LeaveQuestion, "¿DEJAR DE MIRAR?"},
      {Spanish, Phrase::ActionAttackFrozen, "Atacar a {target} (Congelado) con {card}"},
      {Spanish, Phrase::ActionFireTrigger, "Activar el efecto de {trigger} de {card}"},
      {Spanish, Phrase::ZoneMainDeck, "el Mazo Principal"},
      {Portuguese, Phrase::AskDiscard, "Escolhe uma carta para descartar"},
      {Portuguese, Phrase::LineWaitingFor, "À ESPERA DE {name}"},
      {Portuguese, Phrase::ActionFireTrigger, "Ativar o efeito de {trigger} de {card}"},
      {Portuguese, Phrase::ZoneMainDeck, "o Baralho Principal"},
      {BrazilianPortuguese, Phrase::AskDiscard, "Escolha uma carta para descartar"},
      {BrazilianPortuguese, Phrase::LineWaitingFor, "AGUARDANDO {name}"},
      {BrazilianPortuguese, Phrase::ActionFireTrigger, "Ativar o efeito de {trigger} de {card}"},
      {Italian, Phrase::ActionFireTrigger, "Attiva l'effetto {trigger} di {card}"},
      {Italian, Phrase::ZoneMainDeck, "il Mazzo Principale"},
      {French, Phrase::AskTarget, "Choisis une cible — {filter}"},
      {French, Phrase::LeaveTutorialQuestion, "QUITTER LE TUTORIEL ?"},
      {French, Phrase::LogQuestProgressed, "Quête de {name} : {progress}"},
      {French, Phrase::LogBranchChosen, "{name} a choisi « {words} » pour {card}"},
      {French, Phrase::LogMoved, "{card} est passée de {from} à {to}"},
      {French, Phrase::ActionFireTrigger, "Déclencher l'effet {trigger} de {card}"},
      {French, Phrase::LineOneTriggerWaiting, "EFFET {trigger} DE {card} EN ATTENTE"},
      {French, Phrase::CardEconomyBounty, "Prime {n}"},
      {French, Phrase::ZoneMainDeck, "le Deck Principal"},
      {German, Phrase::AskTarget, "Wähle ein Ziel — {filter}"},
      {German, Phrase::ActionFireTrigger, "Löse den {trigger}-Effekt von {card} aus"},
      {German, Phrase::LineHandSetCostOpen, "Gesamtkosten {total}"},
      {German, Phrase::LogMoved, "{card} ging von {from} nach {to}"},
      {German, Phrase::ZoneHand, "der Hand"},
      {German, Phrase::ZoneArchive, "dem Archiv"},
      {German, Phrase::ZoneMainDeck, "dem Hauptdeck"},
      {Dutch, Phrase::ActionFireTrigger, "Activeer het {trigger}-effect van {card}"},
      {Catalan, Phrase::ActionFireTrigger, "Activar l'efecte de {trigger} de {card}"},
      {Catalan, Phrase::LogBranchChosen, "{name} ha triat «{words}» per a {card}"},
      {Catalan, Phrase::ActionSetTrap, "Col·locar {card} cap per avall"},
      {Danish, Phrase::ActionFireTrigger, "Udløs {card}s {trigger}-effekt"},
      {Danish, Phrase::LineOneTriggerWaiting, "{card}S {trigger} VENTER"},
      {Norwegian, Phrase::ActionFireTrigger, "Utløs {trigger}-effekten til {card}"},
      {Swedish, Phrase::ActionFireTrigger, "Utlös {trigger}-effekten hos {card}"},
      {Swedish, Phrase::LogBranchChosen, "{name} valde ”{words}” för {card}"},
      {Swedish, Phrase::LogQuestProgressed, "{name}s Uppdrag: {progress}"},
      {Swedish, Phrase::ZoneArmy, "Armén"},
      {Icelandic, Phrase::ActionPlay, "Spila: {card}"},
      {Icelandic, Phrase::ActionAttackFrozen, "Ráðast á Frosna veru með: {card} → {target}"},
      {Icelandic, Phrase::LogMoved, "{card}: {from} → {to}"},
      {Icelandic, Phrase::InspectEffect, "Veitt af: {card} – {effect}"},
      {Icelandic, Phrase::LogLookedAtMany, "{name} skoðaði spil: {n}"},
      {Russian, Phrase::AskTarget, "Выберите цель — {filter}"},
      {Russian, Phrase::ActionPlay, "Разыграть: {card}"},
      {Russian, Phrase::LogMoved, "{card}: {from} → {to}"},
      {Russian, Phrase::EventDamaged, "{card}: УРОН {n}"},
      {Russian, Phrase::LogLookedAtMany, "{name} смотрит карты, всего: {n}"},
      {Russian, Phrase::ActionUnnamedBranch, "Выполнить вариант карты № {n}"},
      {Russian, Phrase::PileYourReserve, "РЕЗЕРВ · ВЫ"},
      {Russian, Phrase::ZoneArmy, "Армия"},
      {Russian, Phrase::OptionDraws, "{n} карт"},
      {Japanese, Phrase::AskTarget, "対象を選択してください — {filter}"},
      {Japanese, Phrase::ActionPlay, "{card}をプレイ"},
      {Japanese, Phrase::ActionFireTrigger, "{card}の{trigger}効果を発動"},
      {Japanese, Phrase::LogBranchChosen, "{name}が{card}で「{words}」を選んだ"},
      {Japanese, Phrase::FilterNamed, "「{name}」という名前の"},
      {Japanese, Phrase::PileReserveOf, "{name}のリザーブ"},
      {Japanese, Phrase::OptionDraws, "{n}回ドロー"},
      {Korean, Phrase::LineWaitingFor, "{name} 님 대기 중"},
      {Korean, Phrase::RefusedNotYourTurn, "내 턴이 아닙니다."},
      {Korean, Phrase::LogTurn, "{n}턴 · {name}"},
      {Korean, Phrase::LogMoved, "{card}: {from} → {to}"},
      {Korean, Phrase::OptionDraws, "{n}장 드로우"},
      {SimplifiedChinese, Phrase::ActionPlay, "打出{card}"},
      {SimplifiedChinese, Phrase::ActionFireTrigger, "发动{card}的{trigger}效果"},
      {SimplifiedChinese, Phrase::InspectPermanent, "，永久"},
      {SimplifiedChinese, Phrase::OptionDraws, "抽{n}张"},
  };
  // A row that differs is reported with its language and phrase, and the remaining rows are still
  // checked.
  for (const auto& each : quoted) {
    EXPECT_EQ(Narration::Template(each.Language, each.Said), each.Template)
        << Narration::NameOf(each.Language) << " " << Narration::NameOf(each.Said);
  }
}

// What one language's table has to show across several phrases. MainDeck is matched against a
// whole row; Quotes, Hp and Atk are only searched for inside longer ones.
struct TableFacts {
  GameLanguage Language;
  std::string_view Quotes;  // the marks either side of {words} in the log of a chosen branch
  std::string_view MainDeck;
  // The short words for the two numbers. Japanese and Korean keep "HP" itself, so for them the
  // search is for the same letters as in English.
  std::string_view Hp, Atk;
};

// Keeps a language's wording consistent between rows: a translation that used one HP word in one
// phrase and another word elsewhere would fail on the row that strays.
TEST_F(LanguageCases, EachTableQuotesTitlesAndCountsHpAndAtkInItsOwnWords) {
  // The marks are listed together with {words}, which also fixes their direction and inner
  // spacing: Danish »{words}« points inward, Spanish «{words}» outward, and French has a space on
  // each side of the slot.
  const std::vector<TableFacts> facts{
      {Spanish, "«{words}»", "TU MAZO PRINCIPAL", "PV", "ATQ"},
      {Portuguese, "«{words}»", "O TEU BARALHO PRINCIPAL", "PV", "ATQ"},
      {BrazilianPortuguese, "“{words}”", "SEU BARALHO PRINCIPAL", "PV", "ATQ"},
      {Italian, "«{words}»", "IL TUO MAZZO PRINCIPALE", "PS", "ATT"},
      {French, "« {words} »", "TON DECK PRINCIPAL", "PV", "ATQ"},
      {German, "„{words}“", "DEIN HAUPTDECK", "LP", "ANG"},
      {Dutch, "‘{words}’", "JOUW HOOFDDECK", "LP", "ATK"},
      {Catalan, "«{words}»", "LA TEVA BARALLA PRINCIPAL", "PV", "ATC"},
      {Danish, "»{words}«", "DIT HOVEDDECK", "LP", "ANG"},
      {Norwegian, "«{words}»", "DITT HOVEDDECK", "LP", "ANG"},
      {Swedish, "”{words}”", "DIN HUVUDLEK", "LP", "ANF"},
      {Icelandic, "„{words}“", "AÐALSTOKKURINN ÞINN", "LS", "ÁS"},
      {Russian, "«{words}»", "ВАША ОСНОВНАЯ КОЛОДА", "ОЗ", "АТК"},
      {Japanese, "「{words}」", "あなたのメインデッキ", "HP", "攻撃力"},
      {Korean, "“{words}”", "나의 메인 덱", "HP", "공격력"},
      {SimplifiedChinese, "“{words}”", "你的主牌组", "生命值", "攻击力"},
  };
  // The phrases whose English says HP; each language says its own HP word in all of them.
  std::vector<Phrase> sayingHp;
  // The phrases are found by scanning the English table instead of being listed by hand, so a new
  // English row that says HP is picked up without an edit to a list, though the count asserted
  // below then has to change.
  const auto english = WordTable("en", "duel_phrases");
  // The row number is later cast to Phrase, which holds only while the rows of the table stand in
  // the order of the enumerators.
  for (std::size_t index = 0; index < english.size(); ++index) {
    const std::string_view text = english[index].Text;
    // Searches on from at + 1 after a rejected match, so a row whose first "HP" is part of a
    // longer word can still qualify by a later one.
    for (auto at = text.find("HP"); at != std::string_view::npos; at = text.find("HP", at + 1)) {
      // Counts only a whole word: the start of the text or a space must come before it. The test
      // for position 0 has to come first, since text[at - 1] would otherwise read before the view.
      const bool wordStart = at == 0 || text[at - 1] == ' ';
      // After the word may come the end of the text, a space or a full stop, so "2 HP" and "2 HP."
      // both count while "HPs" does not. Comparing with the size first keeps text[at + 2] within
      // the view.
      const bool wordEnd = at + 2 == text.size() || text[at + 2] == ' ' || text[at + 2] == '.';
      if (wordStart && wordEnd) {
        sayingHp.push_back(static_cast<Phrase>(index));
        // One whole-word match is enough; without the break, a phrase that says HP twice would be
        // listed twice and upset the count.
        break;
      }
    }
  }
  // Guards the scan itself. If it found nothing, the loop over sayingHp would have no work and the
  // test would pass without checking an HP word. Rewording an English phrase to gain or lose HP
  // means changing this number.
  ASSERT_EQ(sayingHp.size(), 13u);
  for (const auto& each : facts) {
    const auto name = Narration::NameOf(each.Language);
    // The message prints the whole template, because a failed search alone would show only that
    // the position was npos.
    EXPECT_NE(Narration::Template(each.Language, Phrase::LogBranchChosen).find(each.Quotes),
              std::string_view::npos)
        << name << ": " << Narration::Template(each.Language, Phrase::LogBranchChosen);
    EXPECT_EQ(Narration::Template(each.Language, Phrase::PileMainDeck), each.MainDeck) << name;
    EXPECT_NE(Narration::Template(each.Language, Phrase::InspectAtkChange).find(each.Atk),
              std::string_view::npos)
        << name << ": " << Narration::Template(each.Language, Phrase::InspectAtkChange);
    // Each HP phrase is tried in each language, 13 for every row of facts.
    for (const Phrase phrase : sayingHp) {
      EXPECT_NE(Narration::Template(each.Language, phrase).find(each.Hp), std::string_view::npos)
          << name << " " << Narration::NameOf(phrase) << ": "
          << Narration::Template(each.Language, phrase);
    }
  }
}

// Works in both directions: a row left in English by mistake fails, and so does a listed row that
// has since been translated or whose English was changed to something else.
TEST_F(LanguageCases, OnlyTheTemplatesEachLanguageKeepsAreItsEnglish) {
  // Beside these six, which every table keeps.
  const std::vector<Phrase> everywhere{Phrase::CardDetail,     Phrase::CardSummaryPart,
                                       Phrase::CardStatline,   Phrase::FirstLineOfMore,
                                       Phrase::CrossingVersus, Phrase::InspectFooterSeparator};
  using P = Phrase;
  // The phrases whose text equals the English in each language, beyond the common six. Equal text
  // need not mean untranslated: Swedish lists FilterPieces because its slot order, {controller}
  // {tribe} {kind} {named}, is the English one as well. Japanese lists nothing, so only the common
  // six may match there.
  const std::vector<std::pair<GameLanguage, std::vector<Phrase>>> kept{
      {Spanish,
       {P::ActionMulligan, P::ChoiceSeparator, P::CardEconomyCost, P::LogFound,
        P::InspectListSeparator, P::KindArena, P::ResourceUniversal, P::TribeElemental}},
      {Portuguese,
       {P::ActionMulligan, P::ChoiceSeparator, P::CardEconomyCost, P::ButtonOk, P::LogFound,
        P::InspectListSeparator, P::KindArena, P::ResourceMana, P::ResourceUniversal,
        P::TribeElemental}},
      {BrazilianPortuguese,
       {P::ActionMulligan, P::ChoiceSeparator, P::CardEconomyCost, P::ButtonOk, P::LogFound,
        P::InspectListSeparator, P::KindArena, P::ResourceMana, P::ResourceUniversal,
        P::TribeElemental}},
      {Italian,
       {P::ActionMulligan, P::ChoiceSeparator, P::CardEconomyCost, P::ButtonOk, P::LogFound,
        P::InspectListSeparator, P::KindArena, P::ResourceMana, P::AbilityFragile}},
      {French,
       {P::ActionMulligan, P::ChoiceSeparator, P::CardEconomyCost, P::ButtonOk, P::PileArchive,
        P::TossRoleSecond, P::LogFound, P::InspectPermanent, P::InspectLastsForever,
        P::InspectListSeparator, P::ResourceMana, P::TribeMachine, P::TribeMage, P::PhaseAction,
        P::StatusPoison, P::AbilityFragile}},
      {German,
       {P::ActionMulligan, P::ChoiceSeparator, P::CardEconomyCost, P::ButtonOk, P::PileReserveOf,
        P::LogFound, P::InspectListSeparator, P::TriggerHand, P::KindArena, P::ResourceMana,
        P::ResourceGold, P::ResourceUniversal, P::StatusGolden}},
      {Dutch,
       {P::ActionMulligan, P::ChoiceSeparator, P::CardEconomyCost, P::ButtonOk, P::PileReserveOf,
        P::InspectPermanent, P::InspectAtkChange, P::InspectLastsForever, P::InspectListSeparator,
        P::TriggerHand, P::KindArena, P::ResourceMana, P::TribeMachine, P::TribeDemon}},
      {Catalan,
       {P::ActionMulligan, P::ChoiceSeparator, P::CardEconomyCost, P::LogFound, P::InspectPermanent,
        P::InspectLastsForever, P::InspectListSeparator, P::KindArena, P::ResourceMana,
        P::ResourceUniversal, P::TribeElemental, P::AbilityImmortal}},
      {Danish,
       {P::ActionMulligan, P::ChoiceSeparator, P::CardEconomyCost, P::ButtonOk, P::PileReserveOf,
        P::LogFound, P::InspectPermanent, P::InspectLastsForever, P::InspectListSeparator,
        P::KindArena, P::ResourceMana, P::ResourceUniversal}},
      {Norwegian,
       {P::ActionPass, P::ActionMulligan, P::ExpectPass, P::ChoiceSeparator, P::CardEconomyCost,
        P::ButtonPass, P::ButtonOk, P::PileReserveOf, P::LogFound, P::InspectPermanent,
        P::InspectLastsForever, P::InspectListSeparator, P::KindArena, P::ResourceMana,
        P::TribeDemon}},
      {Swedish,
       {P::ActionMulligan, P::ChoiceSeparator, P::CardEconomyCost, P::FilterPieces, P::ButtonOk,
        P::LogFound, P::InspectPermanent, P::InspectLastsForever, P::InspectListSeparator,
        P::TriggerHand, P::KindArena, P::KindLegendaryCreature, P::ResourceMana, P::TribeDemon}},
      {Icelandic,
       {P::ActionPass, P::ActionMulligan, P::ChoiceSeparator, P::CardEconomyCost, P::ButtonPass,
        P::InspectListSeparator, P::ResourceMana}},
      {Russian, {P::ChoiceSeparator, P::CardEconomyCost, P::InspectListSeparator}},
      {Korean, {P::ChoiceSeparator, P::CardEconomyCost, P::InspectListSeparator}},
      {SimplifiedChinese, {P::CardEconomyCost}},
      {Japanese, {}},
  };
  // The English row count bounds the scan for every language, so the comparison covers each phrase
  // and not just the listed ones.
  const std::size_t phrases = WordTable("en", "duel_phrases").size();
  for (const auto& [language, own] : kept) {
    // Sets of names rather than of enumerators make a failure print readable phrases, and the
    // order in which the lists above are written does not matter.
    std::set<std::string> expected;
    for (const Phrase phrase : everywhere) expected.insert(Narration::NameOf(phrase));
    for (const Phrase phrase : own) expected.insert(Narration::NameOf(phrase));
    std::set<std::string> same;
    for (std::size_t index = 0; index < phrases; ++index) {
      const auto phrase = static_cast<Phrase>(index);
      // Compares the stored templates before any slot is filled, so the languages currently set
      // play no part in the result.
      if (Narration::Template(language, phrase) == Narration::Template(English, phrase)) {
        same.insert(Narration::NameOf(phrase));
      }
    }
    EXPECT_EQ(same, expected) << Narration::NameOf(language);
  }
}

// Checks that the count picks the form of the noun, and what is said when a table has no row for
// the form picked.
TEST_F(LanguageCases, RussianCountsDrawsInThreeFormsAndIcelandicInOne) {
  Narration::SetLanguage(Russian);
  // The last digit decides, except in the teens: 21 takes "карта" and 22 takes "карты", but 11 and
  // 12 take "карт" just as 5 does.
  const std::pair<std::int64_t, std::string_view> russian[] = {
      {5, "5 карт"},  {12, "12 карт"},  {21, "21 карта"},
      {3, "3 карты"}, {22, "22 карты"}, {11, "11 карт"},
  };
  // The number is handed over twice, as a count and as the text to be shown in the sentence.
  for (const auto& [count, said] : russian) {
    EXPECT_EQ(Narration::Counted(Phrase::OptionDraws, count, std::to_string(count)), said) << count;
  }
  Narration::SetLanguage(Icelandic);
  // 21 takes the form One, and Icelandic's table has only its plural to say it with.
  EXPECT_EQ(Narration::FormOf(Icelandic, 21), CountForm::One);
  // Builds the expected text from Icelandic's own row, so rewording that row does not break the
  // test. A copy is needed because the replacement below changes it.
  std::string plural(Narration::Template(Icelandic, Phrase::OptionDraws));
  // The 3 is the length of "{n}". If the row had no such slot, find would return npos and replace
  // would throw std::out_of_range.
  plural.replace(plural.find("{n}"), 3, "21");
  EXPECT_EQ(Narration::Counted(Phrase::OptionDraws, 21, "21"), plural);
}

// Card-text tables.

std::set<std::string_view> CardKeys() {
  // The keys are views into the English card table, not copies, so the set is usable only as long
  // as that table's text stays in place.
  std::set<std::string_view> keys;
  for (const WordRow& row : WordTable("en", "duel_cards")) keys.insert(row.Key);
  return keys;
}

// Pins the gaps of each card table exactly: a term that gains a translation has to be removed from
// its list here, and a key that loses one makes the test fail.
TEST_F(LanguageCases, EachCardTableLeavesOutExactlyItsUntranslatedTerms) {
  // Shared by Danish and Icelandic, which lack the same terms. If one of them translates a term,
  // it needs a list of its own, or the other will fail.
  const std::vector<std::string_view> danish{
      "Main Deck", "Refund", "Bounce", "Steal",     "Status",     "Overrun", "Overheal",
      "Cleave",    "Mage",   "Mages",  "Elemental", "Elementals", "Angel",   "Angels",
      "Demon",     "Demons", "Fury",   "Sparks",    "Legends",    "Trap",    "Traps",
      "Arena",     "Arenas", "Wish",   "Wishes"};
  // Shared by Japanese and Russian, under the same condition as the list above.
  const std::vector<std::string_view> japanese{
      "Main Deck", "Refund", "Bounce",     "Steal", "Overrun", "Overheal",
      "Cleave",    "Mages",  "Elementals", "Angel", "Demon",   "Fury",
      "Legends",   "Trap",   "Traps",      "Arena", "Arenas",  "Wishes"};
  const std::vector<std::pair<GameLanguage, std::vector<std::string_view>>> lacking{
      {Catalan, {"Refund", "Bounce", "Steal", "Overrun", "Overheal", "Cleave", "Arena", "Arenas"}},
      {Danish, danish},
      {Dutch, {"Main Deck", "Refund",   "Bounce", "Steal", "Status",    "Overrun",    "Overheal",
               "Cleave",    "Warriors", "Mage",   "Mages", "Elemental", "Elementals", "Angel",
               "Angels",    "Demon",    "Demons", "Fury",  "Sparks",    "Legends",    "Trap",
               "Traps",     "Arena",    "Arenas", "Wish",  "Wishes"}},
      {French, {"Refund", "Bounce", "Steal"}},
      {German, {"Refund", "Bounce", "Steal", "Overrun", "Overheal", "Cleave", "Arenas"}},
      {Icelandic, danish},
      {Italian, {"Main Deck", "Refund",   "Bounce", "Steal",  "Status",     "Overrun", "Overheal",
                 "Cleave",    "Warriors", "Mage",   "Mages",  "Elementals", "Angel",   "Angels",
                 "Demon",     "Demons",   "Fury",   "Sparks", "Legends",    "Trap",    "Traps",
                 "Arena",     "Arenas",   "Wish",   "Wishes"}},
      {Japanese, japanese},
      {Korean,
       {"Main Deck", "Attack", "Refund", "Bounce", "Steal", "Status", "Overrun", "Overheal",
        "Cleave", "Warriors", "Mages", "Elementals", "Angels", "Demons", "Legends", "Traps",
        "Arenas", "Wishes"}},
      {Norwegian,
       {"Main Deck", "Equip", "Refund", "Bounce", "Steal", "Overrun", "Overheal", "Cleave", "Mages",
        "Elementals", "Angel", "Demon", "Fury", "Trap", "Traps", "Arena", "Arenas", "Wishes"}},
      {Russian, japanese},
      {SimplifiedChinese,
       {"Main Deck", "Attack",  "Refund",   "Bounce", "Steal",      "Status", "Overrun",
        "Overheal",  "Cleave",  "Warriors", "Mages",  "Elementals", "Angels", "Demons",
        "Fury",      "Legends", "Trap",     "Traps",  "Arena",      "Arenas", "Wishes"}},
      {Spanish, {"Bounce", "Steal", "Overrun", "Overheal", "Cleave"}},
      {Swedish,
       {"Main Deck", "Refund", "Bounce", "Steal", "Overrun", "Overheal", "Cleave", "Mages",
        "Elementals", "Angel", "Demon", "Fury", "Trap", "Traps", "Arena", "Arenas", "Wishes"}},
      {Portuguese, {}},
      {BrazilianPortuguese, {}},
  };
  // The keys are the card set's own texts; every table holds each of them but these terms.
  const std::set<std::string_view> keys = CardKeys();
  // Portuguese and Brazilian Portuguese have empty lists, so their tables must hold every key.
  for (const auto& [language, terms] : lacking) {
    const CardWordTable& table = Narration::CardWords(language);
    std::set<std::string_view> missing;
    // Walks the English keys and not the table, so it finds what is absent but would not notice a
    // surplus entry.
    for (const std::string_view key : keys) {
      if (!table.contains(key)) missing.insert(key);
    }
    EXPECT_EQ(missing, std::set<std::string_view>(terms.begin(), terms.end()))
        << Narration::NameOf(language);
    // Catches the surplus that the walk above cannot see, such as an entry whose English key was
    // reworded or dropped. With five terms listed for Spanish, its table must be exactly five
    // entries smaller than the key set. A term written twice in a list would pass the set
    // comparison above but make this number wrong.
    EXPECT_EQ(table.size(), keys.size() - terms.size()) << Narration::NameOf(language);
  }
}

// Accepts the ASCII stop and the ideographic one used in Japanese and Chinese. The second takes
// several bytes in UTF-8, hence ends_with on a string and not a look at the last char. An empty
// text gives false.
bool EndsWithFullStop(std::string_view text) { return text.ends_with(".") || text.ends_with("。"); }

// The same words can be a label, without a stop, or a full line of rules text, with one. Each
// needs its own key, and its translation has to end in the same way.
TEST_F(LanguageCases, ALabelAndTheRulesLineWithItsFullStopAreTwoEntries) {
  // Written without the stop; the loop adds it. The literals that stand next to each other are
  // joined by the compiler into a single entry.
  const std::string_view twins[] = {"Draw 1 card",
                                    "Kill the attacker after the battle",
                                    "Your non-Legend units heal instead of taking damage this "
                                    "battle",
                                    "Counter the attack",
                                    "Fragile",
                                    "Overrun",
                                    "Cleave",
                                    "Dump up to 3 \"Skeleton\"",
                                    "Recycle up to 3 \"Skeleton\""};
  for (const GameLanguage language : Translations()) {
    const auto name = Narration::NameOf(language);
    const CardWordTable& table = Narration::CardWords(language);
    for (const std::string_view bare : twins) {
      const std::string line = std::string(bare) + ".";
      const auto stopped = table.find(line);
      // ASSERT is needed because the next line reads through the iterator, which must not be done
      // at the end position. It ends the whole test, so the remaining languages are not checked
      // after such a failure.
      ASSERT_NE(stopped, table.end()) << name << " `" << line << "`";
      EXPECT_TRUE(EndsWithFullStop(stopped->second)) << name << ": " << stopped->second;
      // Overrun and Cleave are terms that some tables leave in English.
      const auto label = table.find(bare);
      // Excuses only a missing label, and only for these two terms. Where a table does translate
      // them, the label is checked like the others, and the line with the stop was already
      // required above in every language.
      if (label == table.end() && (bare == "Overrun" || bare == "Cleave")) continue;
      ASSERT_NE(label, table.end()) << name << " `" << bare << "`";
      EXPECT_FALSE(EndsWithFullStop(label->second)) << name << ": " << label->second;
    }
    // Keys differ by case: the lower-case word is an entry in every translation, and the
    // capitalised one must not be.
    EXPECT_TRUE(table.contains("hand")) << name;
    EXPECT_FALSE(table.contains("Hand")) << name;
  }
}

// Covers the reading side of the gaps pinned earlier: a term with no entry comes back as the
// English it was asked for, both as a name and as rules text.
TEST_F(LanguageCases, TermsThatALanguageKeepsStayEnglishOnItsCards) {
  // Each term stands in the list of missing terms for its language above. If one is translated,
  // its pair here has to go too.
  const std::pair<GameLanguage, std::string_view> cases[] = {
      {Norwegian, "Equip"}, {Korean, "Attack"}, {SimplifiedChinese, "Attack"}};
  for (const auto& [language, term] : cases) {
    Narration::SetCardTextLanguage(language);
    EXPECT_EQ(Narration::Card(term), term) << Narration::NameOf(language);
    EXPECT_EQ(Narration::CardText(term), term) << Narration::NameOf(language);
  }
  // Outside the seventeen, card text reads the empty English table.
  Narration::SetCardTextLanguage(static_cast<GameLanguage>(40));
  // With no entry to find, the name and the tagged line both come back unchanged.
  EXPECT_EQ(Narration::Card("Alchemy"), "Alchemy");
  EXPECT_EQ(Narration::CardText("<ENTRANCE> Draw 1 card."), "<ENTRANCE> Draw 1 card.");
}

// Rules text is looked up one line at a time, apart from any tag in front, and each result below
// is built from the table's own translations. The test therefore checks the splitting and joining
// without fixing any translated wording.
TEST_F(LanguageCases, EveryLanguageTranslatesRulesTextLineByLineKeepingTags) {
  for (const GameLanguage language : Translations()) {
    const auto name = Narration::NameOf(language);
    Narration::SetCardTextLanguage(language);
    const CardWordTable& table = Narration::CardWords(language);
    // Copied out of the table by key; at throws if the entry is missing, which fails the test
    // before any line is compared.
    const std::string draw(table.at("Draw 1 card."));
    const std::string alchemy(table.at("Alchemy"));
    // If this line were left in English, the cases below could pass without anything having been
    // translated.
    ASSERT_NE(draw, "Draw 1 card.") << name;
    // A name is looked up whole, so a padded one is no name; a rules line is trimmed first.
    EXPECT_EQ(Narration::Card("Alchemy "), "Alchemy ") << name;
    EXPECT_EQ(Narration::CardText("Alchemy "), alchemy) << name;
    // A missing space after a tag is added, but a tag alone gains none. In the fourth-to-last
    // character of detail, "Draw 1 card.\r\n" loses its \r once translated, while "No such
    // line.\r\n" has no entry and keeps its ending untouched. The empty line between two
    // paragraphs stays, and the line after it is translated by itself.
    const std::pair<std::string_view, std::string> lines[] = {
        {"<ENTRANCE> Draw 1 card.", "<ENTRANCE> " + draw},
        {"<ENTRANCE>Draw 1 card.", "<ENTRANCE> " + draw},
        {"<ENTRANCE>", "<ENTRANCE>"},
        {"", ""},
        {"Draw 1 card.\r\nNo such line.\r\n", draw + "\nNo such line.\r\n"},
        {"<HAND> Draw 1 card.\n\nAlchemy", "<HAND> " + draw + "\n\n" + alchemy},
    };
    for (const auto& [english, said] : lines) {
      EXPECT_EQ(Narration::CardText(english), said) << name << " `" << english << "`";
    }
  }
}

// Looks only at entries that exist. Terms these tables leave out, such as "Refund", have no entry
// and so do not count against them.
TEST_F(LanguageCases, RussianAndChineseCardsKeepNoTextAsEnglish) {
  for (const GameLanguage language : {Russian, SimplifiedChinese}) {
    // A term meant to stay in English must therefore be left out of these two tables; an entry
    // that repeats its own key fails here.
    for (const auto& [key, value] : Narration::CardWords(language)) {
      EXPECT_NE(key, value) << Narration::NameOf(language);
    }
  }
}

TEST_F(LanguageCases, ALegendsTypeLineReadsTheCardTable) {
  // The language is passed in, so no setter has to run first. The expected line is two words
  // joined by " / ", and the Swedish one shows that one half may equal the English while the other
  // is translated.
  EXPECT_EQ(Narration::LegendKind(Swedish), "Legend / Varelse");
  EXPECT_EQ(Narration::LegendKind(German), "Legende / Kreatur");
  EXPECT_EQ(Narration::LegendKind(Japanese), "レジェンド / クリーチャー");
}

}  // namespace
}  // namespace quennath::words
