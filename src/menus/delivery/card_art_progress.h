#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/signal.h"
#include "menus/settings/card_art_downloads.h"

namespace quennath::menus {

/// Where a card-art pass stands.
enum class CardArtPassState {
  /// No pass has begun yet.
  Idle,
  FetchingManifest,
  Downloading,
  Ready,
  Failed,
};

/// How one tier's art stands, as the settings screen words it.
using CardArtTierStatus = CardArtDownloads::Status;

/// The view of a card-art pass that screens follow: the loading screen and the settings screen.
/// Main thread: `Changed` is raised there, and the counters may be read there while workers move
/// them.
class ICardArtProgress {
 public:
  virtual ~ICardArtProgress() = default;

  /// The tier word of the current or last pass; none before the first.
  virtual const std::optional<std::string>& Tier() const = 0;
  virtual CardArtPassState State() const = 0;
  virtual std::int32_t FacesDone() const = 0;
  virtual std::int32_t FacesToFetch() const = 0;
  virtual std::int64_t BytesDone() const = 0;
  virtual std::int64_t BytesToFetch() const = 0;
  /// Raised when the state or a counter moved.
  virtual Signal<>& Changed() = 0;
};

}  // namespace quennath::menus
