/*
 * Builds the computer's decks from short lists of card names and counts, and judges whether a deck
 * may be played. Both sides work on full card ids, repeated once per copy. The check goes from
 * cheap to detailed: the size of the Main Deck, then the cards of each part, then the number of
 * Wishes. Each stage relies on the ones before it, and the first problem found is the one
 * reported.
 */
#include "rules/cards/decks.h"

#include <fmt/format.h>

#include <algorithm>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "rules/cards/card_set.h"

namespace quennath::rules {
namespace {

// Both limits are themselves legal sizes, and they bind the Main Deck alone. A Nexus Deck is held
// in check by its count of Wishes and by allowing one copy of each card.
constexpr std::size_t kFewestMainDeck = 30;
constexpr std::size_t kMostMainDeck = 50;
constexpr int kRequiredWishes = 3;

// The default count lets a Nexus list name a card by itself, as in {"holy-grail"}.
struct Copies {
  std::string_view Card;
  int Count = 1;
};

// Takes names without the set's prefix and repeats each full id: {"brave-squire", 3} gives
// "baseset-brave-squire" three times in a row. Nothing is looked up here, so a misspelled name
// passes through and is noticed only when the id is sought in the card set.
std::vector<std::string> Cards(std::initializer_list<Copies> lines) {
  std::vector<std::string> ids;
  for (const Copies& line : lines)
    ids.insert(ids.end(), line.Count, fmt::format("{}-{}", kCardSetName, line.Card));
  return ids;
}

// The order is part of what BotDecks promises, with the two starter decks first, so further decks
// belong after them. These lists do not pass through DeckProblem here; whoever edits one has to
// keep it legal by hand. Each Main Deck now adds up to exactly 30, the fewest allowed, so taking a
// card out calls for putting another in. The Mercenaries Nexus Deck shows the other rule: two
// Legends and three Wishes.
wire::List<wire::BotDeckDocument> MakeBotDecks() {
  // clang-format off
  return {
      {.Id = "mercenaries", .Name = "Mercenaries", .Archetype = "Midrange",
       .Plan = "Field Warriors and dragons, and win their battles with swords.",
       .Main = Cards({{"brave-squire", 3}, {"messenger-dragon", 3}, {"blacksmith", 3},
                      {"goldenclad-dragon", 3}, {"golden-idol", 2}, {"goldenclad-knight", 2},
                      {"damaged-sword", 2}, {"dragonsteel-sword", 2}, {"soulbound-sword", 2},
                      {"colosseum", 2}, {"cleanse", 1}, {"reinforcements", 1},
                      {"dragons-hoard", 2}, {"boss-battle", 2}}),
       .Nexus = Cards({{"dragon-knight"}, {"zuded-dragon"}, {"holy-grail"}, {"one-more-chance"},
                       {"to-be-just-like-you"}})},

      {.Id = "rise-of-the-phoenix", .Name = "Rise of the Phoenix", .Archetype = "Burn",
       .Plan = "Clear the way with Spells, and Burn whatever HP is left.",
       .Main = Cards({{"martyr-of-the-phoenix", 3}, {"studious-sorceress", 3},
                      {"storm-elemental", 3}, {"fire-dancer", 2}, {"flame-elemental", 2},
                      {"staff-of-the-fireborn", 1}, {"temple-of-the-phoenix", 2}, {"alchemy", 3},
                      {"rune-of-flames", 2}, {"rune-of-knowledge", 3}, {"ignite", 1}, {"nexus", 1},
                      {"incinerate", 2}, {"radiance", 2}}),
       .Nexus = Cards({{"phoenix-envoy-hikara"}, {"the-immortal-phoenix"}, {"double-down"},
                       {"gluttony"}, {"immortality"}})},

      {.Id = "wild-winter", .Name = "Wild Winter", .Archetype = "Aggro",
       .Plan = "Freeze the blockers and run the Beasts past them.",
       .Main = Cards({{"wild-boar", 3}, {"alpha-wolf", 3}, {"charging-bear", 3},
                      {"exploding-imp", 3}, {"frost-elemental", 3}, {"the-abominable-snowman", 3},
                      {"priestess-of-the-radiant-dawn", 2}, {"savage-roar", 2},
                      {"call-of-the-wild", 3}, {"nemesis", 2}, {"pitfall", 3}}),
       .Nexus = Cards({{"ixiala-the-arctic-wight"}, {"elder-dragon-azuris"}, {"lady-seraphina"},
                       {"lets-go-on-an-adventure"}, {"holy-grail"}, {"double-down"}})},

      {.Id = "scrapworks", .Name = "Scrapworks", .Archetype = "Control",
       .Plan = "Trade Machines away, bring them back, and let Poison do the rest.",
       .Main = Cards({{"scrap-salvager", 3}, {"mobile-repair-unit", 3}, {"recycle-golem", 3},
                      {"golden-idol", 2}, {"professor-adelaide", 2}, {"archmage-paragon", 3},
                      {"demonbound-paragon", 3}, {"scrapyard", 2}, {"control-the-future", 2},
                      {"the-plague", 3}, {"cleanup-time", 2}, {"damaged-sword", 2}}),
       .Nexus = Cards({{"deus-ex-machina"}, {"pestilence"}, {"lance-the-kings-knight"},
                       {"contract-with-the-devil"}, {"start-over"}, {"one-more-chance"}})},
  };
  // clang-format on
}

// Walks the ids in deck order and stops at the first bad one. An empty part has no problem here;
// the caller's own counts deal with that.
std::optional<std::string> PartProblem(std::span<const std::string> ids, bool isNexus) {
  const std::string_view part = isNexus ? "Nexus Deck" : "Main Deck";
  for (const std::string& id : ids) {
    const CardDefinition* card = FindCard(id);
    // Has to come first, since the checks below read through the pointer.
    if (!card) return fmt::format("the card set holds no '{}'", id);
    // One comparison covers both mistakes: a Wish in the Main Deck gives true against false, and a
    // Spell in the Nexus Deck gives false against true.
    if (card->BelongsInNexusDeck() != isNexus)
      return fmt::format("'{}' does not belong in a {}", card->Name, part);
    // Counts over the whole part again for each id, so copies need not stand together. With four
    // of a card in a Main Deck, the first copy already sees 4 > 3 and is reported.
    if (std::ranges::count(ids, id) > (isNexus ? 1 : kMostCopies)) {
      return fmt::format("the {} holds too many copies of '{}'", part, card->Name);
    }
  }
  return std::nullopt;
}

}  // namespace

// Made once, on the first call, and shared from then on; the reference stays good for the rest of
// the process.
const wire::List<wire::BotDeckDocument>& BotDecks() {
  static const wire::List<wire::BotDeckDocument> decks = MakeBotDecks();
  return decks;
}

std::optional<std::string> DeckProblem(std::span<const std::string> main,
                                       std::span<const std::string> nexus) {
  // Checked before any lookup, which also keeps the repeated counting in PartProblem to at most 50
  // ids for the Main Deck.
  if (main.size() < kFewestMainDeck || main.size() > kMostMainDeck) {
    return fmt::format("a Main Deck holds {} to {} cards, and this one holds {}", kFewestMainDeck,
                       kMostMainDeck, main.size());
  }
  if (auto problem = PartProblem(main, false)) return problem;
  // Must stay ahead of the count of Wishes, which uses the result of FindCard without testing it
  // for null. Passing here means that each Nexus id is known and is a Legend or a Wish.
  if (auto problem = PartProblem(nexus, true)) return problem;
  // Since just those two kinds are left, whatever is not a Legend is a Wish. An empty Nexus Deck
  // passes the part check but is refused here, with 0 Wishes against the 3 required.
  const auto wishes =
      std::ranges::count_if(nexus, [](const std::string& id) { return !FindCard(id)->IsLegend(); });
  if (wishes == kRequiredWishes) return std::nullopt;
  return fmt::format("a Nexus Deck holds exactly {} Wishes, and this one holds {}", kRequiredWishes,
                     wishes);
}

}  // namespace quennath::rules
