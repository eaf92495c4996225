#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "kill_model.h"

namespace quennath::kill {

/// The worker's account on the sandbox, lower-cased as the deck store names its folder.
inline constexpr std::string_view kAccount = "soak";
inline constexpr std::string_view kDevice = "kill-soak-device";

/// Opens the player's data folder with the program's own readers after a kill, and holds it
/// against what the worker reported saved. Each finding is a sentence; none means whole.
class Inspection {
 public:
  /// `manifest` is the card-art front's manifest as it stands.
  Inspection(std::filesystem::path data, std::string manifest);

  /// Settings, session, decks and art; then what was found becomes the reported state.
  std::vector<std::string> Check(Reported& reported);
  /// Faces of each tier that the next pass must download: those whose PNG is not held whole.
  std::map<std::string, int, std::less<>> Lacking() const;
  /// The art folder's own claims: every tier it records at the manifest's version is whole.
  std::vector<std::string> CheckArt() const;

 private:
  std::vector<std::string> CheckSettings(Reported& reported) const;
  std::vector<std::string> CheckDecks(Reported& reported) const;
  std::vector<std::string> CheckArtReported(Reported& reported) const;

  std::filesystem::path data_;
  std::string manifest_;
};

}  // namespace quennath::kill
