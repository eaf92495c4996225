/*
 * Turns one catalogue printing into the strings and inks that a card face shows. The constructor
 * parses the English rules text once and settles what no language changes. The getters for
 * translated words look up the language on each call instead, rules and effects by way of Said and
 * Translated. EffectLines brings the two sides together, pairing an effect's English lines with
 * its translated ones by index.
 */
#include "presentation/cards/printed_face.h"

#include <utility>

#include "core/unicode.h"
#include "words/duel/keyword_glossary.h"
#include "words/duel/narration.h"
#include "words/menus/menu_words.h"

namespace quennath::presentation {
namespace {

using words::Narration;

/// A term's word in capitals, or empty when the term tables do not name it.
template <class Term>
std::string TermCaps(Term term) {
  return Narration::Names(term) ? unicode::ToUpper(Narration::Word(term)) : std::string();
}

}  // namespace

// Members are initialised in the order the header declares them, so printing_ and english_ must
// stay above the members that read them. The initialisers read printing_ and not the parameter,
// which has been moved from by then. The keywords are copied, so the caller's span may go away
// afterwards.
PrintedFace::PrintedFace(wire::CatalogueEntry printing, std::span<const std::string> keywords)
    : printing_(std::move(printing)),
      keywords_(keywords.begin(), keywords.end()),
      english_(wire::RulesMarkup::Parse(printing_.RulesText)),
      lines_(english_.Lines),
      isBounty_(printing_.Kind == wire::CardKind::LegendaryCreature),
      colour_(ColourOf(printing_.Kind, printing_.ResourceType)) {}

std::string PrintedFace::Name() const { return words::MenuWords::CardName(printing_.Name); }

std::string PrintedFace::ResourceWord() const {
  if (isBounty_) return std::string(words::MenuWords::Say(BountyWord));
  return TermCaps(printing_.ResourceType);
}

std::optional<int> PrintedFace::Atk() const {
  if (!printing_.Stats) return std::nullopt;
  return printing_.Stats->BaseAtk;
}

std::optional<int> PrintedFace::MaxHp() const {
  if (!printing_.Stats) return std::nullopt;
  return printing_.Stats->BaseMaxHp;
}

std::string PrintedFace::Rules() const {
  const wire::PrintedText said = Said();
  if (said.Lines.empty()) return Narration::Say(words::Phrase::NoPrintedText);
  return Emphasise(said.Lines);
}

// The test is on the English lines and not on the requirements, so a card whose text is all
// effects gives an empty string here and not the no-text phrase.
std::string PrintedFace::Requirements() const {
  if (lines_.empty()) return Narration::Say(words::Phrase::NoPrintedText);
  return Emphasise(Said().Requirements);
}

std::vector<wire::Trigger> PrintedFace::EffectTriggers() const {
  std::vector<wire::Trigger> triggers;
  for (const wire::PrintedEffect& effect : english_.Effects) triggers.push_back(effect.Trigger);
  return triggers;
}

std::string PrintedFace::EffectText(int at) const {
  std::string text;
  for (const words::WrittenLine& line : EffectLines(at)) {
    if (!text.empty()) text += '\n';
    text += line.Text;
  }
  return text;
}

std::vector<words::WrittenLine> PrintedFace::EffectLines(int at) const {
  const wire::PrintedText said = Said();
  // The negative test comes before the cast, which would turn -1 into a huge index.
  if (at < 0 || static_cast<std::size_t>(at) >= said.Effects.size()) return {};
  const auto index = static_cast<std::size_t>(at);
  // The translation may hold more effects than the English text; the extra ones are paired with no
  // English lines.
  const std::span<const std::string> english =
      index < english_.Effects.size() ? std::span<const std::string>(english_.Effects[index].Lines)
                                      : std::span<const std::string>();
  const std::vector<std::string> keywords = Translated();
  return words::QuestText::Written(english, said.Effects[index].Lines, [&](std::string_view line) {
    return Emphasised(line, keywords);
  });
}

std::string PrintedFace::SetCode() const { return Caps(printing_.Metadata.SetCode); }

std::string PrintedFace::Artist() const {
  const std::string& artist = printing_.Metadata.Artist;
  // An artist of blanks alone counts as none, or the credit would stand with no name after it.
  if (unicode::Trim(artist).empty()) return {};
  return Caps(words::MenuWords::Format(ArtistLine, artist));
}

std::string PrintedFace::Caps(std::optional<std::string_view> words) {
  return words ? unicode::ToUpper(*words) : std::string();
}

std::string PrintedFace::KindWord(wire::CardKind kind) {
  if (kind == wire::CardKind::LegendaryCreature) {
    return std::string(words::MenuWords::Say(LegendWord)) + " / " +
           TermCaps(wire::CardKind::Creature);
  }
  return TermCaps(kind);
}

std::string PrintedFace::TaxonomyOf(const wire::CatalogueEntry& printing) {
  std::string taxonomy = KindWord(printing.Kind);
  // Subtypes live in the stats, so a card without stats gets its kind word alone.
  if (!printing.Stats) return taxonomy;
  for (const wire::Subtype subtype : printing.Stats->Subtypes) {
    taxonomy += Separator;
    taxonomy += TermCaps(subtype);
  }
  return taxonomy;
}

std::vector<std::string> PrintedFace::Ordered(std::span<const std::string> keywords) {
  return words::KeywordGlossary::LongestFirst(keywords);
}

std::string PrintedFace::Emphasised(std::string_view line, std::span<const std::string> keywords) {
  std::string emphasised;
  std::size_t copied = 0;
  // Matches must come in ascending order without overlap, since the text between them is copied
  // from where the last one ended.
  for (const words::KeywordMatch& match :
       words::KeywordGlossary::Matches(line, keywords, Narration::CardLanguage())) {
    // A match starts at a count of UTF-16 units, while the line is cut in bytes; the size of the
    // prefix converts one to the other. In "é Haste" a start of 2 becomes byte 3, as the é takes
    // two bytes.
    const std::size_t start =
        unicode::TruncateToUtf16(line, static_cast<std::size_t>(match.Start)).size();
    emphasised.append(line.substr(copied, start - copied));
    emphasised += "<b>" + match.Keyword + "</b>";
    copied = start + match.Keyword.size();
  }
  emphasised.append(line.substr(copied));
  return emphasised;
}

std::optional<ResourceColour> PrintedFace::ColourOf(wire::CardKind kind,
                                                    wire::ResourceType resource) {
  // The kind is tested first, so a legendary creature gets the bounty ink whatever its resource.
  if (kind == wire::CardKind::LegendaryCreature) return ResourceColour::Bounty;
  switch (resource) {
    case wire::ResourceType::Mana: return ResourceColour::Mana;
    case wire::ResourceType::Fury: return ResourceColour::Meat;
    case wire::ResourceType::Gold: return ResourceColour::Gold;
    case wire::ResourceType::Sparks: return ResourceColour::Cogs;
    default: return std::nullopt;
  }
}

wire::PrintedText PrintedFace::Said() const {
  return wire::RulesMarkup::Parse(Narration::CardText(printing_.RulesText).value_or(""));
}

// A keyword without a translation stays in English. The sorting comes after translating, because
// the longest word in English need not be the longest in another language.
std::vector<std::string> PrintedFace::Translated() const {
  std::vector<std::string> translated;
  for (const std::string& keyword : keywords_)
    translated.push_back(Narration::Card(keyword).value_or(keyword));
  return Ordered(translated);
}

std::string PrintedFace::Emphasise(std::span<const std::string> lines) const {
  const std::vector<std::string> keywords = Translated();
  std::string joined;
  for (std::size_t at = 0; at < lines.size(); ++at) {
    if (at > 0) joined += '\n';
    joined += Emphasised(lines[at], keywords);
  }
  return joined;
}

}  // namespace quennath::presentation
