#pragma once

#include <optional>

#include "idle_session.h"
#include "menus/decks/builder/deck_builder_screen.h"
#include "menus/settings/settings_store.h"
#include "platform/scene/component.h"
#include "platform/scene/scene.h"
#include "support/driver/driver.h"
#include "support/temporary_folder.h"
#include "wire/catalogue.h"

namespace quennath::gallery {

/// The stand-in card set grown to `printings` by copies of its own printings under new ids, each
/// copy's name numbered, so that a vault can be measured at a size the real set has not reached.
wire::CardCatalogue WideCatalogue(int printings);

/// The deck builder over a card set of 500 printings, signed in with a starter deck open; it
/// lives as long as its scene.
class WideVault final : public scene::Component {
 public:
  static constexpr int Printings = 500;

  IdleSession idle;
  TemporaryFolder settingsFolder;
  menus::SettingsStore settings{settingsFolder.Path(), menus::SettingsTargets::Running()};
  std::optional<menus::DeckBuilderScreen> screen;

  void OnDestroy() override { screen.reset(); }
};

/// Builds the screen into `scene`. For a state's build function.
void BuildWideVault(scene::Scene& scene);
/// The wide vault of the scene that is up.
WideVault& WideVaultOf(Driver& game);

}  // namespace quennath::gallery
