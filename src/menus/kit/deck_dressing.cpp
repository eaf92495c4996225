/*
 * Resolves the dressing keys stored with a deck into sleeves, playmats and arenas that menus can
 * show. Sleeves come from a fixed table here, while playmats and arenas are read from the current
 * table dressing catalogue on each call, so nothing is cached. A lookup that finds no match takes
 * the fall-back of its kind and does not throw.
 */
#include "menus/kit/deck_dressing.h"

#include <string>
#include <tuple>

#include "core/errors.h"
#include "presentation/table/table_dressing.h"
#include "wire/dress_keys.h"
#include "words/menus/menu_words.h"

namespace quennath::menus {

using presentation::TableDressingCatalogue;
using words::MenuWords;

namespace {

using Dress = wire::DressKeys;

// A deck wears one of the dress's sleeves past the plain back, in the dress's own order, so that
// the reel never offers a key the servers would not keep.
static_assert(std::tuple_size_v<decltype(DeckDressing::Sleeves)> == Dress::Sleeves.size() - 1);
// The table below starts at index 1, which is right only while the plain back is the first key.
static_assert(Dress::Sleeves.front() == Dress::PlainBack);

}  // namespace

// The order matters: `IndexOfSleeve` returns places in this table, and its first entry is the
// fall-back.
const std::array<Sleeve, 6> DeckDressing::Sleeves{{
    {Dress::Sleeves[1], "EMBER", "mat-sleeve-ember"},
    {Dress::Sleeves[2], "GILDED", "mat-sleeve-gilded"},
    {Dress::Sleeves[3], "VERDANT", "mat-sleeve-verdant"},
    {Dress::Sleeves[4], "TIDAL", "mat-sleeve-tidal"},
    {Dress::Sleeves[5], "ROYAL", "mat-sleeve-royal"},
    {Dress::Sleeves[6], "ASHEN", "mat-sleeve-ashen"},
}};

std::string Playmat::Resource() const { return DeckDressing::PlaymatResource(Key); }

std::string ArenaScenery::Resource() const { return DeckDressing::ArenaResource(Key); }

std::vector<Playmat> DeckDressing::Playmats() {
  std::vector<Playmat> all;
  if (const auto catalogue = TableDressingCatalogue::Current())
    for (const auto& row : catalogue->Playmats()) all.push_back({row->Key(), row->Name()});
  return all;
}

std::vector<ArenaScenery> DeckDressing::Arenas() {
  std::vector<ArenaScenery> all;
  if (const auto catalogue = TableDressingCatalogue::Current())
    for (const auto& row : catalogue->Arenas()) all.push_back({row->Key(), row->Name()});
  return all;
}

std::string DeckDressing::PlaymatResource(std::string_view key) {
  return std::string(PlaymatFolder) + "/" + std::string(key);
}

std::string DeckDressing::ArenaResource(std::string_view key) {
  return std::string(ArenaFolder) + "/" + std::string(key);
}

// The list is this call's own, so the match can be moved out of it. An unknown key and no key both
// end at the first playmat.
std::optional<Playmat> DeckDressing::PlaymatOf(std::optional<std::string_view> key) {
  std::vector<Playmat> all = Playmats();
  if (all.empty()) return std::nullopt;
  if (key)
    for (Playmat& playmat : all)
      if (playmat.Key == *key) return std::move(playmat);
  return std::move(all.front());
}

// Unlike a playmat, an arena that is not found is not replaced by another.
std::optional<ArenaScenery> DeckDressing::ArenaOf(std::optional<std::string_view> key) {
  if (!key) return std::nullopt;
  for (ArenaScenery& arena : Arenas())
    if (arena.Key == *key) return std::move(arena);
  return std::nullopt;
}

// Returns the table's own entry, not a copy, so its address can identify the sleeve, as
// `DeckVisuals::Back` relies on.
const Sleeve& DeckDressing::SleeveOf(std::optional<std::string_view> key) {
  return Sleeves[static_cast<std::size_t>(IndexOfSleeve(key))];
}

// A result of 0 may mean the first sleeve or no match; a caller that must tell them apart has to
// compare the key.
int DeckDressing::IndexOfSleeve(std::optional<std::string_view> key) {
  if (key)
    for (std::size_t at = 0; at < Sleeves.size(); ++at)
      if (Sleeves[at].Key == *key) return static_cast<int>(at);
  return 0;
}

std::string DeckDressing::Shown(std::optional<std::string_view> name) {
  if (!name) return {};
  if (MenuWords::Knows(*name)) return std::string(MenuWords::Say(*name));
  return std::string(*name);
}

int DeckDressing::Step(int from, int by, int count) {
  if (count <= 0)
    throw ArgumentOutOfRangeError("count", std::to_string(count),
                                  "a reel of nothing cannot be stepped");
  // In 64 bits, so that no sum of two ints overflows on the way.
  const long long reached = (static_cast<long long>(from) + by) % count;
  // The remainder keeps the sign of a negative step, hence the second round: on a reel of 5, one
  // back from 0 gives -1, then 4. One on from 4 gives 0, then 5, then 0 again.
  return static_cast<int>((reached + count) % count);
}

}  // namespace quennath::menus
