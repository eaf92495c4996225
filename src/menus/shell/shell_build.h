#pragma once

#include <memory>
#include <string>

#include "core/http.h"
#include "menus/kit/menu_screen.h"
#include "menus/kit/step_sequence.h"
#include "menus/shell/shell_layouts.h"
#include "platform/ui/element.h"

namespace quennath::decks {
class DeckStore;
}

namespace quennath::menus {

class MenuShell;
class SettingsStore;

/// The menu shell's build as its named steps: "settings", "session", one "place" step per screen,
/// "overlays", "card set" while the card set described ahead is still being computed, one step per
/// screen, "settings screen", "transitions" and "landing". A screen that the game does not offer
/// yet has no steps; each joins the build when it lands.
class ShellBuild {
 public:
  /// With no stores, the first step makes them at the per-user data folder.
  static StepSequence Steps(MenuShell& shell, ui::Ref<> root);
  static StepSequence Steps(MenuShell& shell, ui::Ref<> root, SettingsStore* profileStore,
                            decks::DeckStore* deckStore, std::shared_ptr<HttpTransport> web,
                            std::string deviceIdentifier);

  /// Makes the screen's tree from its layout, hidden, and adds it to `root`. Throws
  /// `InvalidOperationError` naming the screen for a missing layout.
  static void Place(MenuShell& shell, MenuScreen screen, ui::Element& root);
  /// A full-size layer over the screens that lets the pointer through, added to `root` and named
  /// `name`; with `layout`, filled from that document, which must be there (`called` names it).
  static ui::Ref<> Overlay(ui::Element& root, std::string_view name,
                           const ShellLayouts::Document* layout, std::string_view called);
};

}  // namespace quennath::menus
