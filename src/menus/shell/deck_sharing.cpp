/*
 * Makes the picture renderer and image destination that share dialogs use, keeps both in the
 * shell's parts, and hands them to a dialog through Give.
 */
#include "menus/shell/deck_sharing.h"

#include <utility>

#include "menus/decks/deck_picture.h"
#include "menus/decks/deck_picture_renderer.h"
#include "menus/decks/deck_share_overlay.h"
#include "menus/decks/image_destination.h"
#include "menus/shell/shell_parts.h"

namespace quennath::menus {

DeckSharing DeckSharing::Make(std::function<const ui::Panel*()> menus,
                              std::function<ui::Ref<>()> styled) {
  auto renderer =
      std::make_shared<DeckPictureRenderer>(std::move(menus), [styled = std::move(styled)] {
        const ui::Ref<> root = styled ? styled() : nullptr;
        return DeckPicture::StylesOf(root.get());
      });
  return {std::move(renderer), ImageDestination::ForThisDevice()};
}

DeckSharing DeckSharing::Into(ShellParts& parts, const ui::Ref<>& builderRoot) {
  // Weakly, so that the renderer does not keep a screen's tree alive.
  DeckSharing sharing = Make(
      [&parts]() -> const ui::Panel* {
        // The parts are captured by reference, so they must outlive every call the renderer makes
        // here; a root that is not built yet answers null.
        return parts.builtRoot ? parts.builtRoot->Panel() : nullptr;
      },
      [root = std::weak_ptr<ui::Element>(builderRoot)] { return root.lock(); });
  parts.PictureRenderer = sharing.Renderer;
  parts.PictureDestination = sharing.Destination;
  return sharing;
}

void DeckSharing::Give(DeckShareOverlay& dialog) const {
  dialog.SetRenderer(Renderer);
  // Without a destination the dialog keeps whatever it had, while the renderer is handed over in
  // either case.
  if (Destination) dialog.SetDestination(Destination);
}

}  // namespace quennath::menus
