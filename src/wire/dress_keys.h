#pragma once

#include <array>
#include <string_view>

namespace quennath::wire {

/// The keys of the dress that ships with the game: what a deck's sleeve and playmat may name and
/// the client draws, and what the web API's inventory offers. One list for the client and the
/// servers, so that nobody offers a key that draws as nothing. Constant; any thread.
struct DressKeys {
  /// The plain card back, as a sleeve key.
  static constexpr std::string_view PlainBack = "default";
  /// The plain back first, then every sleeve that has a picture.
  static constexpr std::array<std::string_view, 7> Sleeves{"default", "ember", "gilded", "verdant",
                                                           "tidal",   "royal", "ashen"};
  /// The default playmat first, then the named ones.
  static constexpr std::array<std::string_view, 7> Playmats{
      "default",        "temple-of-the-phoenix", "the-colosseum", "sky-palace",
      "the-dark-woods", "superfactory",          "graveyard"};
  /// The arena sceneries; "default" stands none, since an arena has no default.
  static constexpr std::array<std::string_view, 4> Arenas{
      "default", "the-colosseum", "temple-of-the-phoenix", "the-dark-woods"};
};

}  // namespace quennath::wire
