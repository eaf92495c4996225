/*
 * Turns the card lists that four functions build into one set held for the life of the process:
 * the definitions, a catalogue entry for each, and a fingerprint of the whole. The first call to
 * any of the public functions runs Gather, which walks the printings in order, gives each card its
 * id and its number, and hashes the encoded catalogue at the end. Later calls read the same
 * constant object, so the references, spans and pointers handed out stay good without a lock. A
 * card's id has to be set before its entry is made, because the entry copies it.
 */
#include "rules/cards/card_set.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "rules/cards/shorthand.h"
#include "wire/protocol_json.h"
#include "wire/rules_markup.h"

namespace quennath::rules {
namespace {

// Pairs a set code with the function that builds its cards. Two rows may carry the same code, and
// their cards are then numbered as one run.
struct Printing {
  std::string_view SetCode;
  std::vector<CardDefinition> (*Cards)();
};

// The order of the rows is the order of the catalogue. Scrapworks carries on numbering where Wilds
// stops, since both are BS01; swapping the two would renumber their cards and so change the
// fingerprint.
constexpr std::array<Printing, 4> kPrintings{{{"SD01", shorthand::Mercenaries},
                                              {"SD02", shorthand::Phoenix},
                                              {"BS01", shorthand::Wilds},
                                              {"BS01", shorthand::Scrapworks}}};

// Copied into the catalogue in this order, so adding, removing or moving a word changes the
// fingerprint, even if no card changes.
constexpr std::array kKeywords{"Bounce",       "Bounty",
                               "Burn",         "Bury",
                               "Clairvoyance", "Cleanse",
                               "Cleave",       "Counter",
                               "Deal",         "Discard",
                               "Discounted",   "Draw",
                               "Dump",         "Exile",
                               "Fast",         "Fragile",
                               "Free Equip",   "Freeze",
                               "Frostbite",    "Frozen",
                               "Gilding",      "Golden",
                               "Heal",         "Henceforth",
                               "Ignite",       "Ignite All Enemies",
                               "Immortal",     "Immune",
                               "Kill",         "Lifesteal",
                               "Mandatory",    "Mill",
                               "Overheal",     "Overrun",
                               "Poison",       "Quest",
                               "Recruit",      "Recycle",
                               "Redirect",     "Refund",
                               "Reserve",      "Resurrect",
                               "Sacrifice",    "Scry",
                               "Search",       "Spin",
                               "Stack",        "Steal",
                               "Swap",         "Target",
                               "negated"};

// Spaces become hyphens, ASCII letters are lowered, and whatever else stands in the name is
// dropped: "Dragon's Hoard" loses its apostrophe and gives "baseset-dragons-hoard". Names that
// differ just in case, digits or punctuation would therefore share an id. Deck lists spell these
// ids out, so renaming a card means changing them too.
std::string IdOf(std::string_view name) {
  std::string id = fmt::format("{}-", kCardSetName);
  for (char letter : name) {
    if (letter == ' ') id += '-';
    if (letter >= 'a' && letter <= 'z') id += letter;
    if (letter >= 'A' && letter <= 'Z') id += static_cast<char>(letter - 'A' + 'a');
  }
  return id;
}

// Requirements come first, as printed, then the effects with their tags, in the order in which the
// card declares them. Lines are joined by a newline with none at the end, and a card with neither
// gives an empty text.
std::string RulesTextOf(const CardDefinition& card) {
  std::vector<std::string> lines;
  for (const Requirement& requirement : card.Requirements) lines.emplace_back(requirement.Text);
  for (const Effect& effect : card.Effects) {
    // The trigger's numeric value is the index, so the table of tags has to keep the order of
    // wire::Trigger and have an entry for each trigger in use.
    const auto& tag = wire::RulesMarkup::Tags()[static_cast<std::size_t>(effect.When)];
    lines.push_back(fmt::format("{} {}", tag.Tag, effect.Text));
  }
  return fmt::format("{}", fmt::join(lines, "\n"));
}

// Copies what a reader of the card sees. Steps, conditions, prices and auras are not carried over;
// they show only through the wording in RulesText.
wire::CatalogueEntry EntryOf(const CardDefinition& card, std::string setCode) {
  wire::CatalogueEntry entry{.Id = {card.Id},
                             .Name = std::string(card.Name),
                             .Kind = card.Kind,
                             .ResourceValue = card.Cost,
                             .ResourceType = card.Resource,
                             .RulesText = RulesTextOf(card),
                             .Metadata = {.Rarity = std::string(card.Rarity),
                                          .SetCode = std::move(setCode),
                                          .Serial = std::string(card.Serial),
                                          .Artist = "Quennath Studio",
                                          .Edition = "1st",
                                          .Regulation = "A"}};
  // Legends count as creatures here. Cards that are neither creatures nor equipment keep both
  // stats fields as they were default-made, so an Atk or Hp declared on a Spell would not reach
  // the catalogue.
  if (card.IsCreature()) entry.Stats = {card.Atk, card.Hp, card.Tribes.Members()};
  if (card.Kind == wire::CardKind::Equipment) entry.EquipmentStats = {card.Atk, card.Hp};
  return entry;
}

/// FNV-1a.
std::string HashOf(std::string_view text) {
  std::uint64_t hash = 0xcbf29ce484222325;
  // The byte is unsigned so that values above 127 are not sign-extended into the upper bits of the
  // hash. The product wraps modulo 2^64, which the algorithm relies on.
  for (unsigned char byte : text) hash = (hash ^ byte) * 0x100000001b3;
  return fmt::format("{:016x}", hash);
}

struct CardSet {
  std::vector<CardDefinition> Cards;
  wire::CardCatalogue Catalogue;
  std::string Fingerprint;
};

// Needs unique ids to be useful, but does not check for them: a duplicate would be listed twice,
// and FindCard would give the first.
CardSet Gather() {
  CardSet set;
  std::vector<wire::CatalogueEntry> entries;
  // Keys are compared by their characters, not by address, so equal codes from different rows
  // reach the same counter.
  std::map<std::string_view, int> numbers;
  for (const Printing& printing : kPrintings) {
    for (CardDefinition& card : printing.Cards()) {
      card.Id = IdOf(card.Name);
      // A code not met before starts at 0 and is raised before use, so the first Mercenaries card
      // becomes "SD01-001". The entry must be made before the card is moved from below.
      entries.push_back(
          EntryOf(card, fmt::format("{}-{:03}", printing.SetCode, ++numbers[printing.SetCode])));
      set.Cards.push_back(std::move(card));
    }
  }
  set.Catalogue = {entries, std::vector<std::string>(kKeywords.begin(), kKeywords.end())};
  // The revision goes in front of the encoded catalogue because a change to a card's Steps alone
  // leaves the catalogue, and thus its encoding, the same. Raising the revision is what tells such
  // a change apart.
  set.Fingerprint =
      HashOf(fmt::format("{}{}", kRulesRevision, wire::ProtocolJson::Encode(set.Catalogue)));
  return set;
}

// A function-local static is built on first use, and threads that arrive meanwhile wait for it.
// That also lets code that runs during static initialization ask for cards.
const CardSet& TheSet() {
  static const CardSet set = Gather();
  return set;
}

}  // namespace

std::span<const CardDefinition> AllCards() { return TheSet().Cards; }

// A linear search for the exact, prefixed id, letter case included. The pointer leads into the
// shared set, so callers may keep it and must not free it.
const CardDefinition* FindCard(std::string_view id) {
  const auto cards = AllCards();
  const auto found = std::ranges::find(cards, id, &CardDefinition::Id);
  return found == cards.end() ? nullptr : &*found;
}

const wire::CardCatalogue& Catalogue() { return TheSet().Catalogue; }

const std::string& Fingerprint() { return TheSet().Fingerprint; }

}  // namespace quennath::rules
