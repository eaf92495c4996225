/*
 * Turns the card logic inside a question into phrases. `Filtered` and `CostWords` pick a phrase
 * and fill its slots from the helpers for tribes, kinds, amounts and zones. A cost or zone without
 * a phrase of its own falls back to its record or member name in lower case, so it is still said.
 */
#include "words/duel/detail/logic_words.h"

#include "core/strings.h"
#include "core/unicode.h"
#include "wire/record/operations.h"
#include "words/text_forms.h"

namespace quennath::words::detail {
namespace {

// An empty list gives an empty string, which leaves its slot in the filter phrase blank for
// `Squeezed` to close up.
std::string JoinedBySpaces(const std::vector<std::string>& words) {
  std::string joined;
  for (const std::string& word : words) {
    if (!joined.empty()) joined += ' ';
    joined += word;
  }
  return joined;
}

/// A record or member name as lower-case words, for what no phrase names.
std::string Lowered(std::string_view name) { return unicode::ToLower(Spaced(name)); }

// No controller gives no words at all, so the filter then says nothing about whose card it is.
std::string ControllerWords(const std::optional<wire::PlayerRef>& controller) {
  if (!controller) return {};
  switch (*controller) {
    case wire::PlayerRef::Controller: return Narration::Say(Phrase::FilterYourOwn);
    case wire::PlayerRef::Opponent: return Narration::Say(Phrase::FilterOpposing);
    default: return Narration::Say(Phrase::FilterOwners);
  }
}

/// Gaps that empty slots leave close up, and no space is left at either end.
std::string Squeezed(std::string_view text) {
  // Two spaces in a row yield an empty piece, which is dropped: "opposing  creature " becomes
  // "opposing creature".
  std::string squeezed;
  for (const std::string_view piece : Split(text, ' ')) {
    if (piece.empty()) continue;
    if (!squeezed.empty()) squeezed += ' ';
    squeezed += piece;
  }
  return squeezed;
}

}  // namespace

std::string LogicWords::Filtered(const wire::TargetFilter& filter) {
  // `AnyUnit` outranks the rest of the filter: its tribes, kinds, controller and name are not
  // said.
  if (filter.AnyUnit) return Narration::Say(Phrase::FilterAnyUnit);

  std::vector<std::string> tribes;
  for (const wire::Subtype tribe : Only(filter.Subtypes, filter.Subtype))
    tribes.push_back(Narration::Word(tribe));
  // Kinds are cased for the middle of a sentence, while tribes keep the case that `Word` gives
  // them.
  std::vector<std::string> kinds;
  for (const wire::CardKind kind : Only(filter.Kinds, filter.Kind))
    kinds.push_back(KindCased(Narration::Word(kind), Narration::Language()));
  const std::string named = filter.NameEquals ? Narration::Say(Phrase::FilterNamed, "name",
                                                               *Narration::Card(*filter.NameEquals))
                                              : std::string();

  const std::string said = Squeezed(Narration::Say(
      Phrase::FilterPieces, "controller", ControllerWords(filter.Controller), "tribe",
      JoinedBySpaces(tribes), "kind", JoinedBySpaces(kinds), "named", named));
  // A filter may still restrict something that has no words here. The phrase for any offered
  // target covers that case and keeps the sentence from having a hole.
  return said.empty() ? Narration::Say(Phrase::FilterAnyOffered) : said;
}

std::string LogicWords::CostWords(const wire::Cost& cost) {
  switch (cost.Kind()) {
    case wire::Cost::Tag::PayHp:
      return Narration::Say(Phrase::CostPayHp, "n", Number(cost.Get<wire::Cost::PayHp>().Amount));
    case wire::Cost::Tag::PayResources: {
      const auto& pay = cost.Get<wire::Cost::PayResources>();
      return Narration::Say(Phrase::CostPayResources, "amount", AmountWords(pay.Amount), "resource",
                            Narration::Word(pay.Resource));
    }
    case wire::Cost::Tag::DiscardCards:
      return Counted(cost.Get<wire::Cost::DiscardCards>().Count, Phrase::CostDiscardOne,
                     Phrase::CostDiscardMany);
    case wire::Cost::Tag::SacrificeCreatures: {
      const auto& sacrifice = cost.Get<wire::Cost::SacrificeCreatures>();
      // Tested before the count, which is not read when everything is sacrificed.
      if (sacrifice.All) return Narration::Say(Phrase::CostSacrificeAll);
      return Counted(sacrifice.Count, Phrase::CostSacrificeOne, Phrase::CostSacrificeMany);
    }
    case wire::Cost::Tag::ExileFromDiscard:
      return Counted(cost.Get<wire::Cost::ExileFromDiscard>().Count, Phrase::CostExileOne,
                     Phrase::CostExileMany);
    case wire::Cost::Tag::ExileFromEach: {
      // The same comma in every language: the zones are a list, not a sentence.
      std::string zones;
      // Zones are said in the order the cost lists them, joined only between two entries, so a
      // single zone gets no comma.
      for (const std::string& zone : ExiledZones(cost.Get<wire::Cost::ExileFromEach>().Zones)) {
        if (!zones.empty()) zones += ", ";
        zones += zone;
      }
      return Narration::Say(Phrase::CostExileFromEach, "zones", zones);
    }
    // Costs without a case above are named by their record, split into lower-case words. A new
    // cost therefore needs a case and a phrase here to read as a proper sentence.
    default: return Lowered(cost.KindName());
  }
}

std::string LogicWords::Counted(int count, Phrase one, Phrase many) {
  // This tests for the number 1 itself, not for a singular form. In Russian 21 takes a singular
  // noun, yet it must go through `many`, because `one` is said without any number.
  if (count == 1) return Narration::Say(one);
  return Narration::Counted(many, count, Number(count));
}

// A literal is said as its number and a variable by its name. Any other amount gets one general
// phrase without a figure.
std::string LogicWords::AmountWords(const wire::Amount& amount) {
  if (const auto* literal = amount.As<wire::Amount::Literal>()) return Number(literal->Value);
  if (const auto* variable = amount.As<wire::Amount::Variable>()) return wire::Name(variable->Name);
  return Narration::Say(Phrase::AmountCounted);
}

std::vector<std::string> LogicWords::ExiledZones(const wire::List<wire::Zone>& zones) {
  std::vector<std::string> said;
  for (const wire::Zone zone : zones) {
    switch (zone) {
      case wire::Zone::Hand: said.push_back(Narration::Say(Phrase::CostFromHand)); break;
      case wire::Zone::Field: said.push_back(Narration::Say(Phrase::CostFromField)); break;
      case wire::Zone::Discard: said.push_back(Narration::Say(Phrase::CostFromArchive)); break;
      default: said.push_back(Lowered(wire::Name(zone)));
    }
  }
  return said;
}

std::string LogicWords::KindCased(std::string_view word, GameLanguage language) {
  if (language == GameLanguage::German) return std::string(word);
  // Lowering has to know Unicode, since Russian words are Cyrillic and lowering only ASCII letters
  // would leave their capitals.
  return unicode::ToLower(word);
}

}  // namespace quennath::words::detail
