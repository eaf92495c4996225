#pragma once

#include <functional>
#include <memory>

#include "platform/ui/element.h"

namespace quennath::ui {
class Panel;
}

namespace quennath::menus {

class DeckShareOverlay;
class IDeckPictureRenderer;
class IImageDestination;
struct ShellParts;

/// What every share dialog of one menu scene shares: the one picture renderer, and the device's
/// image destination. Made once per load of the menu scene by the "deck builder" step; the shell's
/// parts own both. Main thread.
struct DeckSharing {
  std::shared_ptr<IDeckPictureRenderer> Renderer;
  std::shared_ptr<IImageDestination> Destination;

  /// `menus` answers the menus' panel, or null once there is none; `styled` answers the element
  /// whose sheets, with those above it, style the picture: the deck builder's root. Both are asked
  /// at every drawing.
  static DeckSharing Make(std::function<const ui::Panel*()> menus,
                          std::function<ui::Ref<>()> styled);
  /// `Make` over the panel of the parts' built root, styled as `builderRoot`, kept in the parts'
  /// `PictureRenderer` and `PictureDestination`.
  static DeckSharing Into(ShellParts& parts, const ui::Ref<>& builderRoot);

  /// Gives both to a share dialog.
  void Give(DeckShareOverlay& dialog) const;
};

}  // namespace quennath::menus
