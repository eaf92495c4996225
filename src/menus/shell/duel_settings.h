#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/signal.h"
#include "menus/kit/menu_upkeep.h"
#include "menus/kit/placeholder_registry.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"
#include "platform/ui/element.h"
#include "platform/ui/panel.h"
#include "presentation/services/scene_crossing.h"

namespace quennath::decks {
class DeckStore;
}
namespace quennath::ui {
class LayoutDocument;
class PanelHost;
}  // namespace quennath::ui
namespace quennath::presentation {
class DuelUi;
}

namespace quennath::menus {

class IMixer;
class SettingsScreen;
class SettingsStore;

/// The settings over a running duel: the duel overlay's cog opens the menus' settings screen, in
/// its duel mode, on a panel of its own above the overlay's, with a settings store of its own over
/// the same file. While it shows it covers the duel: the overlay's host hands it the escape key
/// and keeps the pointer off the board.
///
/// A component of the duel scene, which the composition root adds; main thread. It serves the
/// first duel overlay host of its scene, and everything it builds goes with it.
class DuelSettings final : public scene::Component, public presentation::IDuelCover {
 public:
  static constexpr std::string_view ScrimClass = "duel-settings__scrim";
  /// The settings tree's class over a duel, whose sheet makes the panel solid over the table.
  static constexpr std::string_view OverTheDuelClass = "settings--over-duel";
  static constexpr std::string_view PanelName = "duel settings panel";
  static constexpr std::string_view DocumentName = "Duel settings document";
  static constexpr std::string_view Unwired =
      "the duel's settings have no duel display to lie over, or no screens/Settings.xml, so the "
      "cog opens nothing. The composition root wires both when it builds the duel scene";

  DuelSettings();
  ~DuelSettings() override;

  /// The settings screen's layout.
  std::shared_ptr<const ui::LayoutDocument> settings;
  /// What the duel's volumes go to; none leaves them stored but not applied in the duel.
  std::shared_ptr<IMixer> mixer;
  /// The account whose decks the deck row lists; by default, the one the menus carried in.
  std::function<std::optional<std::string>()> Account;
  /// The panel's work each frame while it shows: by default the menus' upkeep of a root, its safe
  /// area, touch targets and keyboard lift.
  std::function<void(ui::Element& root)> Upkeep;

  /// Attaches the panel to a duel overlay host, or detaches it with null.
  void Serve(presentation::DuelUi* host);
  /// Shows the panel, building it the first time.
  void Open();
  void Close();
  bool Covering() const override { return open_; }
  /// Escape closes an open list first, and then the panel.
  void Back() override;

  /// Builds over the served host's panel, with the store of the scene's start.
  void Build();
  /// Throws `ArgumentError` for null arguments and `InvalidOperationError` when built already or
  /// without `settings`.
  void Build(const ui::PanelSettings* shared, std::unique_ptr<SettingsStore> store,
             std::unique_ptr<decks::DeckStore> decks, float dpi, float widePixels,
             float tallPixels);
  /// The store the duel uses: the duel's mixer, the window's display, no brightness.
  std::unique_ptr<SettingsStore> Opened() const;
  /// Turns the layout's ground into a dimming scrim that keeps presses on the panel.
  static void Scrim(ui::Element& settingsTree);
  /// The settings screen's back button.
  bool Closed();

  bool IsOpen() const { return open_; }
  ui::Element* Root() const { return root_.get(); }
  SettingsStore* Store() const { return store_.get(); }
  void SetStore(std::unique_ptr<SettingsStore> store);
  decks::DeckStore* Decks() const { return decks_.get(); }
  menus::SettingsScreen* Screen() const { return screen_.get(); }
  presentation::DuelUi* Host() const { return duel_.Get(); }

 private:
  void OnWake() override;
  void OnFirstFrame() override;
  void OnUpdate() override;
  void OnDestroy() override;

  scene::Handle<presentation::DuelUi> duel_;
  scene::Handle<scene::Object> document_;
  ui::Ref<> root_;
  ui::Ref<> tree_;
  bool open_ = false;
  std::unique_ptr<SettingsStore> store_;
  std::unique_ptr<decks::DeckStore> decks_;
  PlaceholderRegistry placeholders_;
  std::unique_ptr<menus::SettingsScreen> screen_;
  sigc::connection requested_;
  sigc::connection focus_;
  sigc::connection geometry_;
  MenuUpkeep upkeep_;
};

}  // namespace quennath::menus
