#pragma once

#include <string_view>

#include "core/signal.h"

namespace quennath::menus {

/// What the settings screen asks of the card-art downloads: how each tier stands, how far the one
/// under way has come, and to bring a tier. The delivery of card art implements it and hands it to
/// the screen's `Watch`; until then the screen shows each row's own hint. Main thread.
class CardArtDownloads {
 public:
  enum class Status {
    /// Nothing to say: the tier is what the build ships, or nothing was asked of it.
    Current,
    Downloading,
    Ready,
    UpdateAvailable,
    Failed,
  };

  virtual ~CardArtDownloads() = default;
  virtual Status StatusOf(std::string_view tier) const = 0;
  /// The share of the faces done of the download under way, 0 to 1.
  virtual double Done() const = 0;
  /// Starts bringing "medium" or "high".
  virtual void Bring(std::string_view tier) = 0;
  /// Raised on the main thread whenever a status or the share done moved.
  virtual Signal<>& Changed() = 0;
};

}  // namespace quennath::menus
