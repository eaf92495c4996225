/*
 * Writes two opening documents as JSON text: one with the first two bot decks ready to start, and
 * one that puts the same decks into the middle of a duel. Dealing takes named cards out of a
 * shuffled deck, so that a staged board cannot hold more copies than the deck has. StagedOpenings
 * opens both documents as real games before returning them.
 */
#include "rules/staging/staged_openings.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <cstdint>
#include <ranges>
#include <span>
#include <string_view>

#include "core/errors.h"
#include "rules/cards/card_set.h"
#include "rules/cards/decks.h"
#include "rules/game/game.h"
#include "rules/game/opening.h"
#include "rules/game/random.h"

namespace quennath::rules {
namespace {

/// The client's readers name the base set's document by this, and the seed that it opens with.
constexpr std::string_view kBaseSetName = "QuennathBaseSetOpeningSeed";
constexpr std::string_view kBoardName = "QuennathOpeningSeed";
// Also forms the end of both names, so the second document is called QuennathOpeningSeed1;
// changing the seed renames them.
constexpr std::int64_t kSeed = 1;

// Writes a JSON array of strings, or [] for an empty list. The ids are quoted but not escaped, so
// they must not contain quotes or backslashes.
std::string Listed(std::span<const std::string> ids) {
  return fmt::format("[{}]", fmt::join(ids | std::views::transform([](const std::string& id) {
                                         return fmt::format("\"{}\"", id);
                                       }),
                                       ", "));
}

// The doubled braces are fmt's way of writing a single brace.
std::string Decklist(const wire::BotDeckDocument& deck) {
  return fmt::format("{{\"mainDeck\": {}, \"nexusDeck\": {}}}", Listed(deck.Main),
                     Listed(deck.Nexus));
}

// Names no starting position, just the card set, the seed and both full deck lists, in the order
// of BotDecks.
std::string BaseSetOpening() {
  const auto& decks = BotDecks();
  return fmt::format(
      "{{\n  \"cardSet\": \"{}\",\n  \"seed\": {},\n  \"playerOne\": {},\n  \"playerTwo\": "
      "{}\n}}\n",
      kCardSetName, kSeed, Decklist(decks[0]), Decklist(decks[1]));
}

/// A deck being dealt out by hand: what is not placed stays in the Main Deck.
class Dealing {
 public:
  // Shuffles the Main Deck copy with the given seed, so the same deck and seed give the same order
  // on each run. The Nexus Deck keeps its listed order.
  explicit Dealing(const wire::BotDeckDocument& deck, std::uint64_t seed)
      : main_(deck.Main.begin(), deck.Main.end()), nexus_(deck.Nexus.begin(), deck.Nexus.end()) {
    Random(seed).Shuffle(main_);
  }

  /// The id of a copy of the card named `card`, without "baseset-", taken from the Main Deck.
  std::string Take(std::string_view card) {
    const std::string id = fmt::format("{}-{}", kCardSetName, card);
    const auto copy = std::ranges::find(main_, id);
    if (copy == main_.end())
      throw ArgumentError("card", fmt::format("the deck holds no more '{}'", id));
    // Erases one copy, so other copies of the card can still be taken; asking for more than the
    // deck has throws above.
    main_.erase(copy);
    return fmt::format("\"{}\"", id);
  }

  // Takes the cards from left to right. Naming a card twice takes two copies. Take has already
  // quoted the ids, so they are joined here as they are.
  std::string Cards(std::initializer_list<std::string_view> cards) {
    std::vector<std::string> taken;
    for (std::string_view card : cards) taken.push_back(Take(card));
    return fmt::format("[{}]", fmt::join(taken, ", "));
  }

  std::string Rest() const { return Listed(main_); }
  std::string Nexus() const { return Listed(nexus_); }

 private:
  std::vector<std::string> main_;
  std::vector<std::string> nexus_;
};

/// Turn 7 of the starter decks' duel: the Mercenaries' Warriors hold the field and a Colosseum,
/// the Phoenix has fewer creatures but more HP to spare, burn in hand and a Radiance set.
std::string MiddleOfADuel() {
  // The two decks are shuffled with seeds 1 and 2.
  Dealing gold(BotDecks()[0], kSeed);
  Dealing mana(BotDecks()[1], kSeed + 1);
  // The Arena is shared by the table, but its card comes out of the first deck.
  const std::string arena = gold.Take("colosseum");
  const std::string one = fmt::format(
      R"({{"life": 14, "army": [{{"card": {}, "damage": 1}}, {{"card": {}, "equipment": [{}]}}, )"
      R"(null, {}], "traps": [{}], "hand": {}, "reserve": [{}, {}, {}, {{"card": {}, "spent": )"
      R"(true}}, {}], "discard": {}, "mainDeck": {}, "nexusDeck": {}}})",
      gold.Take("goldenclad-knight"), gold.Take("blacksmith"), gold.Take("soulbound-sword"),
      gold.Take("brave-squire"), gold.Take("boss-battle"),
      gold.Cards({"messenger-dragon", "dragons-hoard", "goldenclad-dragon"}),
      gold.Take("golden-idol"), gold.Take("brave-squire"), gold.Take("damaged-sword"),
      gold.Take("cleanse"), gold.Take("dragons-hoard"), gold.Cards({"brave-squire"}), gold.Rest(),
      gold.Nexus());
  const std::string two = fmt::format(
      R"({{"life": 17, "army": [{{"card": {}, "statuses": [{{"name": "Ignite", "value": 1}}]}}, )"
      R"({}], "traps": [null, {}], "hand": {}, "reserve": {}, "discard": {}, "mainDeck": {}, )"
      R"("nexusDeck": {}}})",
      mana.Take("storm-elemental"), mana.Take("studious-sorceress"), mana.Take("radiance"),
      mana.Cards({"rune-of-flames", "alchemy", "incinerate", "martyr-of-the-phoenix"}),
      mana.Cards({"nexus", "rune-of-knowledge", "fire-dancer", "alchemy", "studious-sorceress",
                  "rune-of-knowledge"}),
      mana.Cards({"martyr-of-the-phoenix", "rune-of-flames"}), mana.Rest(), mana.Nexus());
  // The three pieces are already JSON, so they are inserted without quotes.
  return fmt::format(
      "{{\n  \"cardSet\": \"{}\",\n  \"seed\": {},\n  \"start\": {{\n    \"turn\": 7,\n"
      "    \"phase\": \"Action\",\n    \"activePlayer\": \"One\",\n    \"arena\": {},\n"
      "    \"playerOne\": {},\n    \"playerTwo\": {}\n  }}\n}}\n",
      kCardSetName, kSeed, arena, one, two);
}

}  // namespace

// Returns the base set's opening first and the staged board second.
std::vector<StagedOpening> StagedOpenings() {
  std::vector<StagedOpening> staged{
      {fmt::format("{}{}", kBaseSetName, kSeed), BaseSetOpening()},
      {fmt::format("{}{}", kBoardName, kSeed), MiddleOfADuel()},
  };
  // The games are thrown away and no journal is kept. A document that cannot be read or opened
  // throws here, before a caller can write it out.
  for (const StagedOpening& opening : staged) Game::Open(Opening::Read(opening.Text), nullptr);
  return staged;
}

}  // namespace quennath::rules
