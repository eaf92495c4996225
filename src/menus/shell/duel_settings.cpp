/*
 * Lays the settings screen over a running duel, building it on the first Open and from then on
 * only showing and hiding it. Serve ties the component to one overlay host, whose settings request
 * leads to Open and whose Cover points back here. A store made at the first frame is taken over by
 * the build, which keeps it beside the deck store, the screen and the panel's object. OnDestroy
 * puts back a resolution on trial, lets go of the host, and drops the screen before the object
 * that carries its panel.
 */
#include "menus/shell/duel_settings.h"

#include <algorithm>
#include <utility>

#include "core/errors.h"
#include "core/log.h"
#include "decks/deck_store.h"
#include "menus/account/menu_session.h"
#include "menus/settings/settings_screen.h"
#include "menus/settings/settings_store.h"
#include "menus/shell/menu_shell.h"
#include "menus/shell/shell_layouts.h"
#include "platform/host/application.h"
#include "platform/host/device.h"
#include "platform/host/window.h"
#include "platform/scene/frame.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "platform/ui/layout_document.h"
#include "platform/ui/panel_host.h"
#include "presentation/scene/duel_ui.h"
#include "presentation/services/interface_sounds.h"
#include "presentation/services/touch_layout.h"

namespace quennath::menus {

using presentation::TouchLayout;

DuelSettings::DuelSettings()
    : Account([] { return MenuSession::CarriedAccount(); }),
      Upkeep([this](ui::Element& root) {
        // The lambda names upkeep_, which is initialised after Upkeep; that holds because it is
        // only stored here and first runs later.
        upkeep_.Keep(&root, static_cast<float>(scene::Time::UnscaledStep().count()));
      }),
      upkeep_(MenuShell::Grounds, &MenuShell::Backdrops) {}

// A sigc connection does not disconnect when it is destroyed, and these slots hold this or a raw
// store pointer, so they are cut by hand.
DuelSettings::~DuelSettings() {
  requested_.disconnect();
  focus_.disconnect();
  geometry_.disconnect();
}

void DuelSettings::Serve(presentation::DuelUi* host) {
  if (presentation::DuelUi* served = duel_.Get()) {
    requested_.disconnect();
    // Cleared only while it still points here, so that a cover set by something else in the
    // meantime stays.
    if (served->Cover == this) served->Cover = nullptr;
  }
  duel_ = host;
  if (!host) return;
  requested_ = host->SettingsRequested.connect([this] { Open(); });
  host->Cover = this;
}

std::unique_ptr<SettingsStore> DuelSettings::Opened() const {
  SettingsTargets targets = SettingsTargets::Running();
  // Without the duel's mixer the volumes are kept, and take effect back in the menus.
  targets.Mixer = mixer;
  // No post volume: the duel's picture is not graded by the brightness setting.
  targets.Volume = {};
  return SettingsStore::AtPersistentDataPath(std::move(targets));
}

void DuelSettings::SetStore(std::unique_ptr<SettingsStore> store) { store_ = std::move(store); }

void DuelSettings::Build() {
  presentation::DuelUi* host = duel_.Get();
  ui::Element* overlay = host ? host->Root() : nullptr;
  if (!overlay || !overlay->Panel() || !settings) {
    log::Warning("{}", Unwired);
    return;
  }
  // This empties store_ until the other overload fills it again. Opened steps in when there is
  // none, as when Open comes before the first frame.
  std::unique_ptr<SettingsStore> store = store_ ? std::move(store_) : Opened();
  auto decks = std::make_unique<decks::DeckStore>(host::Folders::Data());
  const Int2 pixels = host::Window::PixelSize();
  const ui::PanelSettings shared = overlay->Panel()->Settings();
  // The longer side goes in as the width whatever way the window is turned: 1080 by 2400 passes
  // 2400 wide and 1080 tall.
  Build(&shared, std::move(store), std::move(decks), host::Device::Dpi(),
        static_cast<float>(std::max(pixels.x, pixels.y)),
        static_cast<float>(std::min(pixels.x, pixels.y)));
}

void DuelSettings::Build(const ui::PanelSettings* shared, std::unique_ptr<SettingsStore> store,
                         std::unique_ptr<decks::DeckStore> decks, float dpi, float widePixels,
                         float tallPixels) {
  // The checks come before the first object is made, so a refusal leaves no half-built panel in
  // the scene.
  if (!shared) throw ArgumentError("shared", "the duel's settings lie over the duel's panel");
  if (!store) throw ArgumentError("store", "the duel's settings need a settings store");
  if (!decks) throw ArgumentError("decks", "the duel's settings need a deck store");
  if (screen_) throw InvalidOperationError("the duel's settings have already been built");
  if (!settings)
    throw InvalidOperationError(
        "the duel's settings have no layout for screens/Settings.xml. The composition root loads "
        "it when it builds the duel scene");

  ui::PanelSettings own = *shared;
  if (duel_ && duel_->Root() && duel_->Root()->Panel())
    own = TouchLayout::Copy(*duel_->Root()->Panel());
  own.Name = std::string(PanelName);
  // The order comes from the shared settings even when the rest was copied from the host's panel:
  // 0 there gives 1 here.
  own.SortOrder = shared->SortOrder + 1;
  scene::Object& document = Owner().AddChild(std::string(DocumentName));
  document.SetActive(false);
  ui::PanelHost& panel = document.Add<ui::PanelHost>(std::move(own));
  document.SetActive(true);
  document_ = &document;
  root_ = panel.Root().shared_from_this();
  // The profile has to be read before the move below empties the argument.
  if (store->Profile().Touch())
    TouchLayout::Lay(&panel.Panel(), root_.get(), dpi, widePixels, tallPixels, true);

  store_ = std::move(store);
  decks_ = std::move(decks);
  if (const std::optional<std::string> account = Account ? Account() : std::nullopt)
    decks_->Open(*account, nullptr);

  tree_ = ShellLayouts::Instantiated(*settings, "Settings");
  Scrim(*tree_);
  // Hidden before it joins the root, so that building alone shows nothing; Open reveals it.
  tree_->SetShown(false);
  root_->Add(tree_);
  store_->Attach(*root_);
  presentation::InterfaceSounds::Attach(*root_, true);

  // The screen gets raw pointers to the tree, the placeholders and both stores. Their members are
  // declared before screen_, so the screen is destroyed first.
  screen_ = std::make_unique<menus::SettingsScreen>(tree_.get(), &placeholders_, store_.get(),
                                                    decks_.get(), [this] { return Closed(); });
  screen_->InTheDuel();
  // What the window shows is what the settings say; opening the panel changes neither.
  store_->Displayed();
  store_->Apply();
  // The slot holds the store itself, so the connection must be cut before that store goes.
  SettingsStore* kept = store_.get();
  geometry_ = root_->On<ui::GeometryEvent>([kept] { kept->ApplyTypeScale(); });
}

void DuelSettings::Scrim(ui::Element& settingsTree) {
  settingsTree.AddClass(OverTheDuelClass);
  const ui::Ref<> ground = settingsTree.Find("ground");
  if (!ground) return;
  // The scrim's class is among MenuShell::Grounds as well, so Backdrops still finds this layer
  // once it has stopped being a ground.
  ground->RemoveClass("ground");
  ground->AddClass(ScrimClass);
  ground->SetPicking(ui::Picking::Position);
}

void DuelSettings::Open() {
  if (!screen_) Build();
  // Build may have logged a warning and made nothing, and then there is no screen to show.
  if (!screen_) return;
  open_ = true;
  tree_->SetShown(true);
  screen_->Refresh();
}

void DuelSettings::Close() {
  if (!screen_) return;
  screen_->CloseList();
  open_ = false;
  tree_->SetShown(false);
}

void DuelSettings::Back() {
  if (screen_ && !screen_->CloseList()) Close();
}

bool DuelSettings::Closed() {
  Close();
  return true;
}

void DuelSettings::OnWake() {
  focus_ = host::Application::FocusChanged().connect([this](bool hasFocus) {
    if (store_) store_->Focus(hasFocus);
  });
}

void DuelSettings::OnFirstFrame() {
  // A host served earlier by hand is kept, and so is a store given through SetStore.
  if (!duel_) Serve(Owner().Scene().Find<presentation::DuelUi>());
  if (!store_) store_ = Opened();
}

void DuelSettings::OnUpdate() {
  if (open_ && root_ && Upkeep) Upkeep(*root_);
}

void DuelSettings::OnDestroy() {
  // The revert goes through the screen, so it has to come before the reset below.
  if (screen_ && screen_->PendingResolution()) {
    try {
      screen_->RevertResolution();
    } catch (const IoError&) {
      // The store has told it; the display is back all the same, and the panel goes.
    }
  }
  Serve(nullptr);
  geometry_.disconnect();
  screen_.reset();
  scene::Destroy(document_);
}

}  // namespace quennath::menus
