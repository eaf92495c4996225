#pragma once

#include <cstdint>
#include <functional>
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
/// `Changed` is raised on the main thread, where the counters may be read while workers move them;
/// `Follow` subscribes to it from any thread.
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
  /// Raised when the state or a counter moved. Connected to on the main thread.
  virtual Signal<>& Changed() = 0;

  /// Subscribes `handler` to `Changed` from any thread, and ends it the same way; the handler
  /// runs on the main thread. The progress outlives its followers.
  [[nodiscard]] PostedConnection Follow(std::function<void()> handler) {
    return PostedConnection::Connect(Changed(), std::move(handler));
  }
};

}  // namespace quennath::menus
