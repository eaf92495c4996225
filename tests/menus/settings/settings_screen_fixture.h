#pragma once

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/files.h"
#include "decks/deck_store.h"
#include "menus/kit/placeholder_registry.h"
#include "menus/settings/settings_screen.h"
#include "menus/settings/settings_store.h"
#include "platform/scene/scene.h"
#include "platform/ui/layout_document.h"
#include "platform/ui/panel_host.h"
#include "support/driver/driver.h"
#include "support/temporary_folder.h"
#include "words/menus/menu_words.h"

namespace quennath::menus {

/// A display that offers two sizes and remembers what it was set to.
class ScreenOfTheTest final : public IDisplay {
 public:
  std::vector<host::Resolution> Resolutions() const override { return offered; }
  host::Resolution Current() const override { return current; }
  void Set(int width, int height, host::WindowMode mode) override {
    shown = fmt::format("{}x{}", width, height);
    modes.push_back(mode);
  }

  std::vector<host::Resolution> offered{{1280, 720, 60}, {1920, 1080, 60}, {2560, 1440, 60}};
  host::Resolution current{2560, 1440, 60};
  /// What the window shows now; empty until it was set.
  std::string shown;
  std::vector<host::WindowMode> modes;
};

/// A mixer whose levels can be read back.
class MixerOfTheTest final : public IMixer {
 public:
  bool Set(std::string_view parameter, float decibels) override {
    levels[std::string(parameter)] = decibels;
    ++sets;
    return true;
  }

  std::map<std::string, float, std::less<>> levels;
  int sets = 0;
};

/// The settings screen over its shipped layout in a menus panel, with a store over a folder of
/// the test's own, a display and mixer that tell what they were set to, and the top bar's back
/// presses counted. `Open` builds it, again after `Close` to see what a restart would.
class SettingsScreenTest : public testing::Test {
 protected:
  explicit SettingsScreenTest(host::DeviceProfile device = {}) : game(device) {}

  void SetUp() override { Open(); }
  void TearDown() override { Close(); }

  host::Platform Platform() const {
    return touch ? host::Platform::Android : host::Platform::Linux;
  }

  void Open() {
    game.Launch([this] {
      ui::Element& root = scene::Scenes::Add("menus").Add<ui::PanelHost>().Root();
      tree = ui::LayoutDocument::Load(SettingsScreen::Document)->Instantiate();
      words::MenuWords::Translate(*tree);
      tree->AddClass("menus");
      tree->Style().Set(ui::style::FlexGrow, 1.f);
      root.Add(tree);
      store = std::make_unique<SettingsStore>(
          settingsFolder.value_or(folder.Path()),
          SettingsTargets{.Volume = {}, .Mixer = mixer, .Display = display}, Platform());
      store->Attach(root);
      geometry = root.On<ui::GeometryEvent>([this] { store->ApplyTypeScale(); });
      screen = std::make_unique<SettingsScreen>(tree.get(), &placeholders, store.get(), &decks,
                                                [this] { return ++backs > 0; });
      store->Apply();
    });
    game.Step(2);
  }

  void Close() {
    geometry.disconnect();
    screen.reset();
    store.reset();
    game.Quit();
  }

  /// The settings file as it stands on the disk.
  std::string File() const {
    return files::ReadIfPresent(folder.Path() / SettingsStore::FileName).value_or("");
  }

  template <class T>
  T& Control(std::string_view key) {
    auto* control = dynamic_cast<T*>(screen->Row(key).Control.get());
    if (!control) throw std::logic_error("the row's control is of another kind");
    return *control;
  }

  bool touch = false;
  /// Where the store keeps its file, when not in the test's folder itself.
  std::optional<std::filesystem::path> settingsFolder;
  Driver game;
  TemporaryFolder folder;
  std::shared_ptr<ScreenOfTheTest> display = std::make_shared<ScreenOfTheTest>();
  std::shared_ptr<MixerOfTheTest> mixer = std::make_shared<MixerOfTheTest>();
  decks::DeckStore decks{folder.Path() / "decks"};
  PlaceholderRegistry placeholders;
  ui::Ref<> tree;
  std::unique_ptr<SettingsStore> store;
  std::unique_ptr<SettingsScreen> screen;
  sigc::connection geometry;
  int backs = 0;
};

}  // namespace quennath::menus
