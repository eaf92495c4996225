#pragma once

#include <string>
#include <utility>
#include <vector>

#include "decks/deck_document.h"
#include "wire/catalogue.h"

namespace quennath {

/// A card set small enough to read in a test: ten creatures c0 to c9 (c9 the dearest), a Legend
/// and three Wishes, so that three of each creature with the Legend and the Wishes make a legal
/// deck.
struct SmallCardSet {
  static wire::CardCatalogue Cards() {
    std::vector<wire::CatalogueEntry> printings;
    const auto add = [&printings](std::string id, wire::CardKind kind, int cost) {
      wire::CatalogueEntry entry;
      entry.Id.Value = id;
      entry.Name = id;
      entry.Kind = kind;
      entry.ResourceValue = cost;
      printings.push_back(std::move(entry));
    };
    for (int card = 0; card < 10; ++card)
      add("c" + std::to_string(card), wire::CardKind::Creature, card);
    add("legend", wire::CardKind::LegendaryCreature, 2);
    for (int wish = 0; wish < 3; ++wish) add("w" + std::to_string(wish), wire::CardKind::Wish, 0);
    return wire::CardCatalogue{.Printings = printings};
  }

  /// Three of each creature, the Legend and the three Wishes.
  static decks::DeckDocument Legal(std::string id, std::string name) {
    decks::DeckDocument deck(std::move(id), std::move(name));
    for (int card = 0; card < 10; ++card)
      for (int copy = 0; copy < 3; ++copy) deck.MainDeck().Add("c" + std::to_string(card));
    for (const char* nexus : {"legend", "w0", "w1", "w2"}) deck.NexusDeck().Add(nexus);
    return deck;
  }
};

}  // namespace quennath
