/*
 * Builds the short texts that describe one card from its wire records and takes the wording from
 * `Narration`. `Summary` chains the kind, economy, stat and tribe helpers through `Joined`, while
 * `Named` and `Says` each stand alone. Nothing is kept between calls.
 */
#include "words/duel/detail/card_words.h"

#include "wire/rules_markup.h"
#include "words/duel/narration.h"
#include "words/text_forms.h"

namespace quennath::words::detail {

std::string CardWords::Named(wire::CardInstanceId id, const IBoardWords* board) {
  if (board) {
    if (const auto card = board->CardFor(id)) return *Narration::Card(card->DisplayName);
  }
  return Narration::Say(Phrase::FaceDownCard);
}

std::string CardWords::Summary(const ShownCard& card) {
  const wire::CatalogueEntry* printing = card.Printing;
  // The conditional makes a temporary copy, which the reference keeps alive until the function
  // ends, so `stats` may point into it.
  const auto& effective = card.Card ? card.Card->Effective : std::nullopt;
  const auto* stats = effective && effective->Stats ? &*effective->Stats : nullptr;
  if (!printing) return stats ? Statline(*stats) : std::string();

  std::string summary = Joined(KindWords(printing->Kind), Economy(*printing));
  std::string line;
  // Effective stats win over printed ones: a printed 3/2 with 1 HP left reads "3/1 of 2". The
  // printed base values stand in only when the view carries no stats.
  if (stats) {
    line = Statline(*stats);
  } else if (printing->Stats) {
    line = Narration::Say(Phrase::CardStatline, "atk", Number(printing->Stats->BaseAtk), "hp",
                          Number(printing->Stats->BaseMaxHp));
  } else {
    return summary;
  }
  // Tribes bring their own leading space, so they follow the stats directly and do not become a
  // separate summary part.
  return Joined(summary, line + Tribes(*printing));
}

std::string CardWords::Joined(std::string_view summary, std::string_view part) {
  return Narration::Say(Phrase::CardSummaryPart, "summary", summary, "part", part);
}

std::string CardWords::KindWords(wire::CardKind kind) {
  if (kind == wire::CardKind::LegendaryCreature)
    return Narration::LegendKind(Narration::Language());
  return Narration::Word(kind);
}

std::string CardWords::Economy(const wire::CatalogueEntry& printing) {
  const std::string n = Number(printing.ResourceValue);
  // The same `ResourceValue` is said as a bounty for a legendary creature and as a cost for any
  // other kind.
  if (printing.Kind == wire::CardKind::LegendaryCreature) {
    return Narration::Say(Phrase::CardEconomyBounty, "n", n);
  }
  return Narration::Say(Phrase::CardEconomyCost, "n", n, "resource",
                        Narration::Word(printing.ResourceType));
}

std::string CardWords::Statline(const wire::CardStatsView& stats) {
  // Only equality picks the short form, so HP above the maximum is also said together with that
  // maximum.
  if (stats.MaxHp == stats.CurrentHp) {
    return Narration::Say(Phrase::CardStatline, "atk", Number(stats.Atk), "hp",
                          Number(stats.CurrentHp));
  }
  return Narration::Say(Phrase::CardStatlineHurt, "atk", Number(stats.Atk), "hp",
                        Number(stats.CurrentHp), "max", Number(stats.MaxHp));
}

std::string CardWords::Tribes(const wire::CatalogueEntry& printing) {
  std::string tribes;
  if (!printing.Stats) return tribes;
  for (const wire::Subtype tribe : printing.Stats->Subtypes) tribes += " " + Narration::Word(tribe);
  return tribes;
}

std::string CardWords::Says(const wire::CatalogueEntry* printing) {
  const std::string translated =
      printing ? Narration::CardText(printing->RulesText).value_or("") : std::string();
  const wire::PrintedText text = wire::RulesMarkup::Parse(translated);
  if (text.Lines.empty()) return Narration::Say(Phrase::NoPrintedText);
  if (text.Lines.size() == 1) return text.Lines.front();
  return Narration::Say(Phrase::FirstLineOfMore, "line", text.Lines.front());
}

}  // namespace quennath::words::detail
