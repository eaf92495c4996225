/*
 * Picks, orders and expands the printings of the card set: `Listed` tests each with `Matches` and
 * sorts the survivors with `Compare`, and `Tiles` turns such a list into one entry per finish
 * shown. Search and name order share the mutable `Collation`, a cache that const methods fill, so
 * even reading calls must stay on one thread. The search compares folded characters; the collator
 * serves name order alone.
 */
#include "menus/decks/builder/vault_query.h"

#include <algorithm>
#include <unordered_map>

#include <unicode/ucol.h>

#include "core/unicode.h"
#include "menus/collection/collection.h"
#include "wire/rules_markup.h"
#include "words/duel/narration.h"
#include "words/menus/menu_words.h"

namespace quennath::menus {
namespace {

using words::GameLanguage;
using words::Narration;

// Capitals are taken one character at a time, so texts that differ only in case fold alike. The
// byte count is room enough, as a character takes at least one byte.
std::u32string Folded(std::string_view text) {
  std::u32string folded;
  folded.reserve(text.size());
  for (std::size_t at = 0; at < text.size();)
    folded.push_back(unicode::ToUpper(unicode::Next(text, at)));
  return folded;
}

// Each line becomes a text of its own, so a search never matches across a line end.
void AddLines(std::vector<std::u32string>& into, std::optional<std::string_view> rules) {
  for (const std::string& line : wire::RulesMarkup::Parse(rules.value_or("")).Lines)
    if (!line.empty()) into.push_back(Folded(line));
}

}  // namespace

/// A collator for the culture of the card-text language, made again when that changes, and the
/// folded texts the search looks through, kept per printing while its words stay the same.
struct VaultQuery::Collation {
  // Name, rules and language are the key that `texts` was made for.
  struct Searched {
    std::string name, rules;
    GameLanguage language{};
    std::vector<std::u32string> texts;
  };

  std::string culture;
  UCollator* collator = nullptr;
  std::unordered_map<std::string, Searched> searched;

  ~Collation() {
    if (collator) ucol_close(collator);
  }

  // The collator stays owned here and is closed when the culture changes, so callers must not keep
  // it. The result is null when none can be opened; a later call then tries again.
  UCollator* For(std::string_view wanted) {
    if (collator && culture == wanted) return collator;
    if (collator) ucol_close(collator);
    culture = std::string(wanted);
    std::string locale = culture;
    // ICU locale names use underscores: "pt-BR" becomes "pt_BR".
    std::ranges::replace(locale, '-', '_');
    UErrorCode status = U_ZERO_ERROR;
    collator = ucol_open(locale.c_str(), &status);
    if (U_FAILURE(status)) {
      collator = nullptr;
      return nullptr;
    }
    // Ignoring case: accents still count, capitals do not.
    ucol_setStrength(collator, UCOL_SECONDARY);
    return collator;
  }

  // The reference stays good while other printings are added, as an unordered map does not move
  // its elements, but a change in this printing's words or in the language refills the same
  // vector.
  const std::vector<std::u32string>& Texts(const wire::CatalogueEntry& printing,
                                           const VaultQuery& words) {
    const GameLanguage language = Narration::CardLanguage();
    Searched& kept = searched[printing.Id.Value];
    // A filled entry holds at least the printing's name, so empty texts mean a new entry.
    if (!kept.texts.empty() && kept.language == language && kept.name == printing.Name &&
        kept.rules == printing.RulesText)
      return kept.texts;
    kept = {.name = printing.Name, .rules = printing.RulesText, .language = language, .texts = {}};
    kept.texts.push_back(Folded(printing.Name));
    if (const std::optional<std::string> named = words.CardName(printing.Name))
      kept.texts.push_back(Folded(*named));
    AddLines(kept.texts, printing.RulesText);
    if (const std::optional<std::string> said = words.CardText(printing.RulesText))
      AddLines(kept.texts, *said);
    return kept.texts;
  }
};

void VaultQuery::Filter::Toggle(int value) {
  if (!chosen_.erase(value)) chosen_.insert(value);
  if (changed_) changed_();
}

VaultQuery::VaultQuery()
    : CardName(&Narration::Card),
      CardText(&Narration::CardText),
      collation_(std::make_unique<Collation>()) {}
// Defined here because `Collation` must be complete where its unique pointer destroys it.
VaultQuery::~VaultQuery() = default;

std::vector<wire::CatalogueEntry> VaultQuery::Listed(const decks::DeckGuidance& guidance) const {
  // Sorted by address, since a printing is a large record to move about.
  std::vector<const wire::CatalogueEntry*> found;
  for (const wire::CatalogueEntry& printing : guidance.Printings())
    if (Matches(printing)) found.push_back(&printing);
  std::ranges::stable_sort(found,
                           [this](const wire::CatalogueEntry* a, const wire::CatalogueEntry* b) {
                             return Compare(*a, *b);
                           });
  if (Reversed) std::ranges::reverse(found);
  std::vector<wire::CatalogueEntry> listed;
  listed.reserve(found.size());
  for (const wire::CatalogueEntry* printing : found) listed.push_back(*printing);
  return listed;
}

std::vector<decks::DeckCopy> VaultQuery::Tiles(std::span<const wire::CatalogueEntry> listed) const {
  std::vector<decks::DeckCopy> tiles;
  // Room for two finishes each is only a starting size: ten printings reserve 20 places and can
  // yield 30 tiles.
  tiles.reserve(listed.size() * 2);
  for (const wire::CatalogueEntry& printing : listed)
    for (const wire::Finish finish : Finishes)
      if (Shows(printing, finish)) tiles.push_back({printing.Id.Value, finish});
  return tiles;
}

bool VaultQuery::Matches(const wire::CatalogueEntry& printing) const {
  if (!Kinds.Passes(static_cast<int>(printing.Kind))) return false;
  if (!Resources.Passes(static_cast<int>(printing.ResourceType))) return false;
  // With no finish ticked this still drops a printing that exists in none of the `Finishes`.
  if (!ShowsAny(printing)) return false;
  // The search comes last, so texts are folded only for printings that passed the filters. Blanks
  // alone count as no search.
  const std::string_view wanted = unicode::Trim(Search);
  return wanted.empty() || Found(printing, wanted);
}

bool VaultQuery::Found(const wire::CatalogueEntry& printing, std::string_view wanted) const {
  const std::u32string folded = Folded(wanted);
  return std::ranges::any_of(collation_->Texts(printing, *this), [&](const std::u32string& text) {
    return text.find(folded) != std::u32string::npos;
  });
}

bool VaultQuery::Shows(const wire::CatalogueEntry& printing, wire::Finish finish) const {
  return Collection::Printed(&printing, finish) && FinishFilter.Passes(static_cast<int>(finish));
}

bool VaultQuery::ShowsAny(const wire::CatalogueEntry& printing) const {
  return std::ranges::any_of(Finishes,
                             [&](wire::Finish finish) { return Shows(printing, finish); });
}

bool VaultQuery::Compare(const wire::CatalogueEntry& left,
                         const wire::CatalogueEntry& right) const {
  // Cost or kind decides only when it differs; then the name, then the id, which gives printings
  // of one name a fixed order.
  if (Order == VaultOrder::Cost && left.ResourceValue != right.ResourceValue)
    return left.ResourceValue < right.ResourceValue;
  if (Order == VaultOrder::Kind && left.Kind != right.Kind)
    return static_cast<int>(left.Kind) < static_cast<int>(right.Kind);
  if (const int named = CompareNames(left, right); named != 0) return named < 0;
  return left.Id.Value < right.Id.Value;
}

int VaultQuery::CompareNames(const wire::CatalogueEntry& left,
                             const wire::CatalogueEntry& right) const {
  // A card without a name compares as empty text, ahead of the named ones.
  const std::string a = CardName(left.Name).value_or("");
  const std::string b = CardName(right.Name).value_or("");
  const GameLanguage language = Narration::CardLanguage();
  // English, a culture without a collator and a failed comparison all end in `Named`.
  if (language != GameLanguage::English)
    if (UCollator* collator = collation_->For(words::MenuWords::CultureOf(language))) {
      UErrorCode status = U_ZERO_ERROR;
      const UCollationResult result =
          ucol_strcollUTF8(collator, a.data(), static_cast<int32_t>(a.size()), b.data(),
                           static_cast<int32_t>(b.size()), &status);
      if (U_SUCCESS(status)) return result == UCOL_LESS ? -1 : result == UCOL_GREATER ? 1 : 0;
    }
  return Named(a, b);
}

int VaultQuery::Named(std::string_view left, std::string_view right) {
  std::size_t inLeft = 0, inRight = 0;
  while (inLeft < left.size() && inRight < right.size()) {
    const char32_t a = unicode::ToUpper(unicode::Next(left, inLeft));
    const char32_t b = unicode::ToUpper(unicode::Next(right, inRight));
    if (a != b) return a < b ? -1 : 1;
  }
  // All shared characters matched, so the shorter name goes first: "Ash" before "ashen".
  if (inLeft < left.size()) return 1;
  if (inRight < right.size()) return -1;
  return 0;
}

bool VaultQuery::Holds(std::optional<std::string_view> text, std::string_view wanted) {
  if (!text) return false;
  // An empty `wanted` occurs in any text that is present, even an empty one.
  return Folded(*text).find(Folded(wanted)) != std::u32string::npos;
}

}  // namespace quennath::menus
