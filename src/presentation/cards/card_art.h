#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/render/texture.h"
#include "presentation/cards/card_face.h"
#include "wire/catalogue.h"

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

  /// When set, true decodes face files to RGBA on the worker and false makes BC3 textures,
  /// whatever the device samples.
  static void SetDecodeOnWorker(std::optional<bool> decode);
  /// While any background read is in flight.
  static bool Arriving();

  /// The resource of the best art that exists nearest tier `at`: the asked tier, then the lower
  /// ones nearest first, then the higher ones.
  static std::string ArtResource(std::string_view serial, std::string_view at);
  static std::string ArtResource(std::string_view serial);
  /// Whether placeholder art is shown as it is; when it is not, its printings show hidden art.
  static bool PlaceholderArt();
  static void SetPlaceholderArt(bool shown);
  /// The printing's art is placeholder art that is not to be shown, nor its serial told.
  static bool Hides(const wire::CatalogueEntry& printing);
  static std::string ArtResource(const wire::CatalogueEntry& printing);
  static std::string ArtResource(const wire::CatalogueEntry& printing, std::string_view at);

  /// A sound face file or a built-in resource exists for `resource`.
  static bool Has(std::string_view resource);

  /// Reads a face file here and now, else takes the built-in resource.
  static CardFace Load(std::string_view resource);
  /// Answers at once with the texture alive now, or a substitute; when a read was needed, a later
  /// pump calls `arrived` with the real one. `arrived` may load again; it is never called with a
  /// face of no texture.
  static CardFace Load(std::string_view resource, std::function<void(CardFace)> arrived);
  /// `Load(SleeveResource(key))` when that has a picture, else the plain back.
  static CardFace LoadSleeve(std::string_view key);

  /// Every face handed out holds its texture once; each hold is given back once. Textures the
  /// store did not make are ignored.
  static void Release(const std::shared_ptr<render::Texture>& texture);
  static int Holders(const std::shared_ptr<render::Texture>& texture);
  /// Once a frame: frees what nothing took again, then turns finished reads into textures for up to
  /// `ArrivalMilliseconds`, at least one. Answers how many it set out to make.
  static int Pump();

  /// Whether a name from elsewhere can stand as one file of the art folder.
  static bool IsFileName(std::string_view artName);
};

}  // namespace quennath::presentation
