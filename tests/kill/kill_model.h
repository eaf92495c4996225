#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quennath::kill {

/// What one saved thing may be found holding: what was last reported saved, or, while a save of
/// it was under way when the worker died, what that save was writing ("*" when the worker could
/// not know it beforehand).
struct Slot {
  std::string Saved;
  std::optional<std::string> Writing;

  bool Allows(std::string_view found) const {
    return found == Saved || (Writing && (*Writing == "*" || found == *Writing));
  }
  /// After a check: what was found is what is saved now.
  void Settle(std::string found) {
    Saved = std::move(found);
    Writing.reset();
  }
};

/// Everything the worker said was saved, from its reports. Deck values are hashes of the deck's
/// text, or "absent"; the session's the hash of the sealed text, or "none"; the Active Deck's its
/// id, or "-".
struct Reported {
  static constexpr std::string_view Absent = "absent";

  Slot Settings{std::string(Absent), {}};
  Slot Session{"none", {}};
  Slot Active{"-", {}};
  std::map<std::string, Slot, std::less<>> Decks;
  /// The version each art tier was reported complete at.
  std::map<std::string, std::int32_t, std::less<>> Art;
  /// The art pass under way when the worker died, if any.
  std::optional<std::string> ArtWriting;

  /// Takes one report line; false for a line it does not know.
  bool Take(std::string_view line);
  /// Whether a save was under way.
  bool Writing() const;
};

}  // namespace quennath::kill
