#pragma once

// The opening documents that the build stages among the client's text resources: a duel of the
// two starter decks, from which the client takes the card set's name and a decklist, and a board
// in the middle of a duel between them.

#include <string>
#include <vector>

namespace quennath::rules {

struct StagedOpening {
  /// The resource's name, without its extension.
  std::string Name;
  /// An opening document, as `Opening::Read` reads it.
  std::string Text;
};

/// Every document that the build stages, each checked to open a duel. Throws `ArgumentError`
/// when one cannot be played, which fails the build.
std::vector<StagedOpening> StagedOpenings();

}  // namespace quennath::rules
