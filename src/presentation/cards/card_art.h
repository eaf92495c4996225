#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace quennath::presentation {

/// Every card picture comes through here: art by quality tier, backs and sleeves. Art that was
/// downloaded is used from its prepared face file in the art folder; other art is built in.
/// Main thread, except `Prepare`, which touches nothing shared and runs on the downloader's tasks.
class CardArt {
 public:
  static constexpr std::string_view Folder = "Art";
  static constexpr std::string_view BackResource = "CardBack";
  static constexpr std::string_view SleeveFolder = "Sleeves";
  static constexpr std::string_view Low = "low", Medium = "medium", High = "high";
  static constexpr std::string_view LocalExtension = ".png";
  static constexpr std::string_view PreparedExtension = ".face";
  static constexpr float TierSlack = 1.25F;
  static constexpr double ArrivalMilliseconds = 4.0;
  static constexpr int ReadAhead = 2;
  static constexpr std::string_view PlaceholderArtist = "Placeholder";

  /// Lowest first, with the on-screen height in pixels up to which each suffices.
  static constexpr std::array<std::string_view, 3> Tiers{Low, Medium, High};
  static constexpr std::array<int, 3> TierHeights{774, 1032, 2048};

  static std::string_view Tier();
  /// From the stored setting; anything that is not a tier word chooses "high".
  static void SetTier(std::string_view tier);
  static const std::optional<std::filesystem::path>& ArtFolder();
  /// An empty folder means none.
  static void SetArtFolder(std::optional<std::filesystem::path> folder);

  static std::string ArtName(std::string_view serial, std::string_view at);
  static std::string TierResource(std::string_view serial, std::string_view at);
  static std::string HiddenResource(std::string_view serial);
  static std::string SleeveResource(std::string_view key);
  static std::filesystem::path LocalFile(const std::filesystem::path& folder,
                                         std::string_view artName);
  static std::filesystem::path PreparedFile(const std::filesystem::path& folder,
                                            std::string_view artName);

  /// The smallest tier whose height covers a card shown `tall` device pixels high, never above
  /// `Tier`.
  static std::string_view TierFor(int tall);
  /// As `TierFor(tall)`, but moving down from `was` only once the card is a quarter smaller still.
  static std::string_view TierFor(int tall, std::string_view was);

  /// Turns folder/artName.png into folder/artName.face. False, with any old face file deleted, when
  /// the picture cannot be read; false, touching nothing, for a name that could leave the folder.
  /// Write errors propagate once the temporary file is gone.
  static bool Prepare(const std::filesystem::path& folder, std::string_view artName);

  /// Whether a name from elsewhere can stand as one file of the art folder.
  static bool IsFileName(std::string_view artName);
};

}  // namespace quennath::presentation
