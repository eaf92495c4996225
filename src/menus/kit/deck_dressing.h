#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quennath::menus {

/// One look of a deck's card backs. `Name` is an English menu phrase; `MaterialClass` is the
/// style class that dresses a card back in it.
struct Sleeve {
  std::string_view Key;
  std::string_view Name;
  std::string_view MaterialClass;
};

/// One playmat of the table's dressing catalogue, as the menus show it.
struct Playmat {
  std::string Key;
  std::string Name;
  /// Its still picture among the resources.
  std::string Resource() const;
};

/// One arena scenery of the table's dressing catalogue, as the menus show it.
struct ArenaScenery {
  std::string Key;
  std::string Name;
  std::string Resource() const;
};

/// What a deck can be dressed in: the fixed table of six sleeves, and the playmats and arenas of
/// the duel table's dressing catalogue, which dresses the table itself too. It resolves a deck's
/// keys with the fall-back each kind has: a sleeve falls back to "ember", a playmat to the
/// catalogue's first, an arena to none.
///
/// Static and stateless; main thread, as the catalogue is. Keys compare exactly.
class DeckDressing {
 public:
  static constexpr std::string_view PlaymatFolder = "Menus/playmats";
  static constexpr std::string_view ArenaFolder = "Menus/arenas";
  /// The sleeve slots of the deck manager's reel.
  static constexpr int ReelSlots = 5;

  static const std::array<Sleeve, 6> Sleeves;

  /// New entries on each call, in catalogue order; empty without a catalogue.
  static std::vector<Playmat> Playmats();
  static std::vector<ArenaScenery> Arenas();

  static std::string PlaymatResource(std::string_view key);
  static std::string ArenaResource(std::string_view key);
  /// The playmat of `key`, else the first; none only when there are no playmats.
  static std::optional<Playmat> PlaymatOf(std::optional<std::string_view> key);
  /// The arena of `key`; none for none and for a key no arena has.
  static std::optional<ArenaScenery> ArenaOf(std::optional<std::string_view> key);
  /// The sleeve of `key`, else the first of the table.
  static const Sleeve& SleeveOf(std::optional<std::string_view> key);
  /// 0 for a key no sleeve has.
  static int IndexOfSleeve(std::optional<std::string_view> key);
  /// A dressing name in the interface language when it is a menu phrase, else as it stands.
  static std::string Shown(std::optional<std::string_view> name);
  /// The place reached by moving `by` from `from` on a reel of `count`, wrapping both ways.
  /// Throws `ArgumentOutOfRangeError` on "count" when there is no place.
  static int Step(int from, int by, int count);
};

}  // namespace quennath::menus
