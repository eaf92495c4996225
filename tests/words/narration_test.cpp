/*
 * Checks the sentences shown during a duel: language codes, templates with named slots, the rules
 * for complete tables and the sentence for each refused action. Say takes a phrase followed by
 * pairs of slot name and value, compares them with the slots of the template, then fills it.
 * PhraseTables reads its rows through a source function, so some tests swap in one altered table
 * and leave the others as they are. The interface language and the card-text language are shared
 * by the whole program, and the tests that rely on the defaults need English and no separate card
 * language at the start.
 */
#include "words/duel/narration.h"

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/errors.h"
#include "words/duel/detail/phrase_tables.h"
#include "words/tables/word_tables.h"

namespace quennath::words {
namespace {

// Returns the message of an InvalidOperationError so that tests can compare the full wording. When
// nothing is thrown, it returns a text that matches no expected message, so the comparison fails.
// Other exception types are not caught and fail the test themselves.
template <class Call>
std::string FailureOf(Call call) {
  try {
    call();
  } catch (const InvalidOperationError& error) {
    return error.what();
  }
  return "no failure";
}

TEST(Narration, CodesNameTheLanguagesInBothDirections) {
  const std::vector<std::pair<GameLanguage, std::string_view>> codes{
      {GameLanguage::English, "en"},
      {GameLanguage::Spanish, "es"},
      {GameLanguage::Portuguese, "pt"},
      {GameLanguage::BrazilianPortuguese, "pt-BR"},
      {GameLanguage::Italian, "it"},
      {GameLanguage::French, "fr"},
      {GameLanguage::German, "de"},
      {GameLanguage::Dutch, "nl"},
      {GameLanguage::Catalan, "ca"},
      {GameLanguage::Danish, "da"},
      {GameLanguage::Norwegian, "nb"},
      {GameLanguage::Swedish, "sv"},
      {GameLanguage::Icelandic, "is"},
      {GameLanguage::Russian, "ru"},
      {GameLanguage::Japanese, "ja"},
      {GameLanguage::Korean, "ko"},
      {GameLanguage::SimplifiedChinese, "zh-Hans"}};
  for (const auto& [language, code] : codes) {
    EXPECT_EQ(Narration::Code(language), code);
    EXPECT_EQ(Narration::Named(code), language) << code;
  }
  // The two directions treat unknown input differently: Code falls back to "en" for a value
  // outside the enum, while Named returns no language for an unknown code. A caller of Named can
  // therefore tell a bad code from English.
  EXPECT_EQ(Narration::Code(static_cast<GameLanguage>(17)), "en");
  EXPECT_EQ(Narration::Code(static_cast<GameLanguage>(-1)), "en");
  // Codes are matched without regard to case, but only as a whole: "english" is not taken for
  // "en", nor "pt-" for "pt".
  EXPECT_EQ(Narration::Named("PT-BR"), GameLanguage::BrazilianPortuguese);
  EXPECT_EQ(Narration::Named("ZH-hans"), GameLanguage::SimplifiedChinese);
  for (const auto code :
       {std::optional<std::string_view>{}, std::optional<std::string_view>{""},
        std::optional<std::string_view>{"english"}, std::optional<std::string_view>{"pt-"}}) {
    EXPECT_EQ(Narration::Named(code), std::nullopt) << code.value_or("(none)");
  }
}

TEST(Narration, CardTextFollowsTheInterfaceUntilItIsSet) {
  EXPECT_EQ(Narration::Language(), GameLanguage::English);
  // No value means that card text follows the interface language; it does not mean English.
  EXPECT_EQ(Narration::CardTextLanguage(), std::nullopt);
  Narration::SetLanguage(GameLanguage::German);
  EXPECT_EQ(Narration::CardLanguage(), GameLanguage::German);
  Narration::SetCardTextLanguage(GameLanguage::Korean);
  // Once set to Korean, the card language ignores the interface's move to French. Clearing it
  // picks up the interface language of that moment, French, not the German that applied before
  // Korean was set.
  Narration::SetLanguage(GameLanguage::French);
  EXPECT_EQ(Narration::CardLanguage(), GameLanguage::Korean);
  Narration::SetCardTextLanguage(std::nullopt);
  EXPECT_EQ(Narration::CardLanguage(), GameLanguage::French);
}

TEST(Narration, FillsEachNamedSlot) {
  EXPECT_EQ(Narration::Say(Phrase::ActionPlay, "card", "Alpha Wolf"), "Play Alpha Wolf");
  // A missing value fills its slot with nothing, and the space before the slot stays, so the
  // result ends in a blank.
  EXPECT_EQ(Narration::Say(Phrase::ActionPlay, "card", std::nullopt), "Play ");
  // Pairs are matched by name, not position: card is given first although {target} comes first in
  // the template.
  EXPECT_EQ(Narration::Say(Phrase::ActionAttackFrozen, "card", "Wild Boar", "target", "Bwoo"),
            "Attack the Frozen Bwoo with Wild Boar");
  // Four empty values leave just the three spaces that separate the slots; Say neither trims nor
  // joins blanks.
  EXPECT_EQ(
      Narration::Say(Phrase::FilterPieces, "controller", "", "tribe", "", "kind", "", "named", ""),
      "   ");
  EXPECT_EQ(Narration::Say(Phrase::FirstLineOfMore, "line", "Draw 1 card."), "Draw 1 card. \u2026");
  EXPECT_EQ(Narration::Say(Phrase::LogBranchChosen, "name", "Ada", "words", "Recycle", "card",
                           "Recycle Golem"),
            "Ada chose \u201cRecycle\u201d for Recycle Golem");
}

TEST(Narration, NeverReadsAValueForSlots) {
  // The value contains the very slot being filled. Reading the result again would fill {card} a
  // second time, or without end, so values go in as plain text.
  EXPECT_EQ(Narration::Say(Phrase::ActionPlay, "card", "{card} and {target}"),
            "Play {card} and {target}");
}

TEST(Narration, ReadsSlotsUpToTheFirstClosingBrace) {
  using Names = std::vector<std::string_view>;
  EXPECT_EQ(Narration::SlotsIn("Attack the Frozen {target} with {card}"),
            (Names{"target", "card"}));
  // A slot runs from an opening brace to the first closing one, and a second opening brace in
  // between belongs to the name. So {a{b} gives the name a{b, and {} gives an empty name.
  EXPECT_EQ(Narration::SlotsIn("{a{b} {} {a}"), (Names{"a{b", "", "a"}));
  // An opening brace that is never closed starts no slot and raises no error; the slots found
  // before it still count, as the next check shows.
  EXPECT_EQ(Narration::SlotsIn("open { and never closed"), Names{});
  EXPECT_EQ(Narration::SlotsIn("{a} then {b"), Names{"a"});
  EXPECT_EQ(Narration::Slots(Phrase::InspectEffectFor), (Names{"card", "effect", "duration"}));
}

TEST(Narration, RefusesFillsThatDoNotMatchTheSlots) {
  EXPECT_EQ(FailureOf([] { Narration::Say(Phrase::ActionPlay); }),
            "ActionPlay is written with 1 slot(s), `Play {card}`, and was said with 0");
  EXPECT_EQ(FailureOf([] { Narration::Say(Phrase::ActionEndPhase, "card", "x"); }),
            "ActionEndPhase is written with 0 slot(s), `End the phase`, and was said with 1");
  // The number of pairs is right here, one for one slot, so this reaches the check of the names.
  EXPECT_EQ(FailureOf([] { Narration::Say(Phrase::ActionPlay, "target", "Bwoo"); }),
            "ActionPlay has no slot {target} to fill; it is written `Play {card}`");
  // The count is tested first; then the names in the order given.
  EXPECT_EQ(FailureOf([] { Narration::Say(Phrase::ActionAttackFrozen, "card", "a", "who", "b"); }),
            "ActionAttackFrozen has no slot {who} to fill; it is written `Attack the Frozen "
            "{target} with {card}`");
}

// The count covers pairs, not distinct names, so a repeated name passes both checks of Say and no
// exception points to the slot left open.
TEST(Narration, KeepsTheLaterOfTwoValuesAndLeavesAnUnfilledSlotAsWritten) {
  // Two pairs for two slots, both naming "card": the later value fills it, and {target} stays.
  EXPECT_EQ(Narration::Say(Phrase::ActionAttackFrozen, "card", "first", "card", "second"),
            "Attack the Frozen {target} with second");
}

TEST(Narration, HasNoFallbackToEnglish) {
  // Spanish written whole but for one phrase: that phrase fails, the rest of it and every other
  // language stand.
  std::vector<WordRow> spanish;
  // Builds a stand-alone Spanish table from the English rows, leaving out a single phrase, so the
  // failure below can only come from that gap.
  for (const WordRow& row : WordTable("en", "duel_phrases"))
    if (row.Key != "ActionPlay") spanish.push_back(row);
  // The source returns views into the local vector, so the vector must stay alive and unchanged
  // while the tables use it. The other Spanish tables are returned empty, and construction still
  // succeeds: missing words are reported when a phrase is asked for, not when the tables are
  // built.
  const detail::PhraseTables tables(
      [&](std::string_view language, std::string_view table) -> std::span<const WordRow> {
        if (language == "es" && table == "duel_phrases") return spanish;
        if (language == "es") return {};
        return WordTable(language, table);
      });
  EXPECT_EQ(FailureOf([&] { tables.Template(GameLanguage::Spanish, Phrase::ActionPlay); }),
            "the Spanish narration table has no words for ActionPlay, so a player would be shown "
            "nothing where it is said. Every phrase is written in every language's Narration file");
  // The gap affects only its own phrase: other Spanish phrases are still found, and English still
  // has ActionPlay.
  EXPECT_EQ(tables.Template(GameLanguage::Spanish, Phrase::ButtonOk), "OK");
  EXPECT_EQ(tables.Template(GameLanguage::English, Phrase::ActionPlay), "Play {card}");
  EXPECT_FALSE(tables.IsComplete(GameLanguage::Spanish));
  // A value that names no language reads the English table.
  EXPECT_EQ(Narration::Template(static_cast<GameLanguage>(40), Phrase::ButtonOk), "OK");
}

TEST(Narration, RefusesACardTextTranslatedTwice) {
  // The two iterators come from separate calls, which works only because both calls view the same
  // stored rows.
  std::vector<WordRow> german(WordTable("de", "duel_cards").begin(),
                              WordTable("de", "duel_cards").end());
  // Stops the test here when the table is empty, since front() on an empty vector is undefined.
  ASSERT_FALSE(german.empty());
  german.push_back(german.front());
  // The copied row keeps its key but gets another text, so the refusal rests on the repeated key
  // and not on two identical rows.
  german.back().Text = "Etwas anderes";
  // The vector is captured by reference and turned into a span only when the source is called, so
  // the tables see the extra row. Adding rows after that could move the storage and leave the span
  // dangling.
  const auto source = [&](std::string_view language,
                          std::string_view table) -> std::span<const WordRow> {
    if (language == "de" && table == "duel_cards") return german;
    return WordTable(language, table);
  };
  // Building the tables is enough to fail; no card text has to be looked up. A repeated key is
  // thus found at construction, whereas a missing phrase is found only on use.
  EXPECT_EQ(FailureOf([&] { const detail::PhraseTables tables(source); }),
            "the German card-text table translates \"" + std::string(german.front().Key) +
                "\" twice; each text is written once");
}

TEST(Narration, RefusesAPhraseWrittenTwiceInOneTable) {
  // The second row of ActionPlay comes last, so a reader that let the later row win would say it.
  std::vector<WordRow> italian(WordTable("it", "duel_phrases").begin(),
                               WordTable("it", "duel_phrases").end());
  ASSERT_FALSE(italian.empty());
  // Relies on the Italian table already having a row for ActionPlay; this one makes the second.
  italian.push_back({"ActionPlay", "Gioca di nuovo {card}", true});
  const auto source = [&](std::string_view language,
                          std::string_view table) -> std::span<const WordRow> {
    if (language == "it" && table == "duel_phrases") return italian;
    return WordTable(language, table);
  };
  // The message gives the language and the name of the phrase, but neither of the two texts.
  EXPECT_EQ(FailureOf([&] { const detail::PhraseTables tables(source); }),
            "the Italian narration table writes ActionPlay twice; each phrase is written once");
  // The embedded tables hold every phrase once.
  EXPECT_NO_THROW(detail::PhraseTables{detail::PhraseTables::Source(WordTable)});
}

TEST(Narration, OffersOnlyCompleteLanguages) {
  EXPECT_TRUE(Narration::IsComplete(GameLanguage::English));
  // Completeness has no fallback: Code answers "en" for 17, yet 17 is not reported as complete the
  // way English is.
  EXPECT_FALSE(Narration::IsComplete(static_cast<GameLanguage>(17)));
  std::vector<GameLanguage> complete;
  // The expected list is worked out from IsComplete instead of being written down, so it stays
  // right when another language is finished. Comparing vectors also checks the order, so
  // CompleteLanguages must return them by ascending enum value.
  for (int index = 0; index < kLanguageCount; ++index) {
    if (Narration::IsComplete(static_cast<GameLanguage>(index)))
      complete.push_back(static_cast<GameLanguage>(index));
  }
  EXPECT_EQ(Narration::CompleteLanguages(), complete);
}

TEST(Narration, SaysEachRefusalByItsRuleName) {
  // Each row pairs a rule name with its exact sentence. Several rules share one sentence, such as
  // PlayCost and NoSuchSet, so the sentence alone does not tell which rule was broken.
  const std::vector<std::pair<std::string_view, std::string_view>> refusals{
      {"DuelDecided", "The duel is already over."},
      {"AlreadyConceded", "The duel has already been conceded."},
      {"NothingWaiting", "That cannot be done right now."},
      {"NothingOpen", "There is nothing to respond to right now."},
      {"WindowOpen", "Respond to the open window first."},
      {"WrongStep", "That cannot be done at this step."},
      {"NotYourDecision", "That decision is your opponent's to make."},
      {"NotYourTurn", "It is not your turn."},
      {"NotYourPriority", "Your opponent has priority right now."},
      {"NotYourAttack", "You can attack only during your own Action phase."},
      {"NotYourCreature", "That is not a creature you have on the field."},
      {"AttacksSpent", "That creature has no attacks left this turn."},
      {"AttackForbidden", "That attack is not allowed right now."},
      {"AttackerFrozen", "A Frozen creature cannot attack."},
      {"AttackerCantAttack", "That creature cannot attack."},
      {"TargetNotFrozen", "That creature is not Frozen, so an attack cannot be declared at it."},
      {"BlockerIllegal", "That creature cannot block this attack."},
      {"MustBlock", "This attack must be blocked by one of the creatures required to block it."},
      {"MustAttack", "A creature that must attack can still attack, so this phase cannot end yet."},
      {"TriggersOutstanding", "The waiting triggers must be resolved first."},
      {"PlayTiming", "That card cannot be played right now."},
      {"CardNotPlayable", "That card cannot be played."},
      {"NoRoom", "That card cannot be played."},
      {"Placement", "That card cannot be placed there."},
      {"ArmyFull", "There is no free Army slot."},
      {"LegendLimit", "You already control a Legend."},
      {"WishUsedThisTurn", "You have already played a Wish this turn."},
      {"WishesForbidden", "Wishes cannot be played on your first turn."},
      {"OncePerTurn", "That effect can be used only once per turn."},
      {"PlayCost", "That payment is not valid for this card's cost."},
      {"NoSuchSet", "That payment is not valid for this card's cost."},
      {"PlayRequirements", "This card's requirements are not met."},
      {"PlayTargets", "That is not a valid target."},
      {"EffectTargets", "That is not a valid target."},
      {"CardPaysForItself", "A card cannot help pay its own cost."},
      {"CardPaysItsPrintedCost", "A card cannot help pay its own cost."},
      {"CompensationCount", "That number of compensation draws is not allowed."},
      {"TrapNotSettable", "That card cannot be set as a trap."},
      {"TrapSlotUnavailable", "That trap zone is not available."},
      {"TriggerNotOffered", "That trigger is not available to you."},
      {"MandatoryTrigger", "A mandatory trigger cannot be declined."},
      {"NotActivatableNow", "That effect cannot be activated right now."},
      {"ActivationTiming", "Effects cannot be activated at this time."},
      {"TrapIsActivated", "A set Trap is activated in the fast effect window."},
      {"ActivationCost", "That payment is not valid for this effect's cost."},
      {"ActivationRequirements", "This effect's requirements are not met."},
      {"ActivationForbidden", "An effect prevents you from activating effects right now."},
      {"RefundChoice", "Those cards cannot be used for the refund."},
      {"ZoneMoveChoice", "That choice is not valid for this effect."},
      {"DiscardChoice", "That choice is not valid for this effect."},
      {"HandSetChoice", "That choice is not valid for this effect."},
      {"PassOnChoice", "That choice is not valid for this effect."},
      {"StealReturnSlot", "That Army slot is not free."},
      {"BranchNotOffered", "That option is not available."},
      {"DeckLookChoice", "That choice is not valid for the revealed cards."},
      {"InterruptionChoice", "This effect cannot counter or redirect that action."},
      {"SubstituteIllegal", "That is not a valid new target."},
      {"SubstituteTargetGone", "The original target has already left the field."},
      {"VersionMismatch", "This client does not match the server's version."},
      {"StaleRequest", "The duel moved on before that could be played. Choose again."},
      {"NoSuchAction", "That choice is no longer available."},
      {"NoSuchOption", "That choice is no longer available."},
      {"AnswersNothing", "That choice is no longer available."},
      {"NotOneAnswer", "That choice is no longer available."}};
  // Guards this list against a row lost by accident; adding a rule here means raising the number
  // too.
  ASSERT_EQ(refusals.size(), 64u);
  for (const auto& [rule, sentence] : refusals) {
    EXPECT_EQ(Narration::Refusal(rule), sentence) << rule;
    // Answers tells whether a rule has a sentence of its own, which the text from Refusal alone
    // can't show, because unknown rules get a sentence as well.
    EXPECT_TRUE(Narration::Answers(rule)) << rule;
  }
  // Rule names are compared with their exact case, unlike language codes: duelDecided and
  // NOSUCHSET are unknown. A missing, empty or unknown name gives the general sentence instead of
  // an exception, so a player still gets some explanation.
  for (const auto rule : {std::optional<std::string_view>{}, std::optional<std::string_view>{""},
                          std::optional<std::string_view>{"duelDecided"},
                          std::optional<std::string_view>{"NOSUCHSET"},
                          std::optional<std::string_view>{"UnknownRule"}}) {
    EXPECT_EQ(Narration::Refusal(rule), "That action is not allowed right now.");
    EXPECT_FALSE(Narration::Answers(rule));
  }
}

}  // namespace
}  // namespace quennath::words
