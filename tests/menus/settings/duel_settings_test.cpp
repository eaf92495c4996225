#include "menus/shell/duel_settings.h"

#include <memory>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/errors.h"
#include "core/files.h"
#include "decks/deck_store.h"
#include "menus/kit/touch_targets.h"
#include "menus/settings/settings_screen.h"
#include "menus/settings/settings_store.h"
#include "platform/host/device.h"
#include "platform/scene/scene.h"
#include "platform/ui/layout_document.h"
#include "platform/ui/panel_input.h"
#include "presentation/scene/duel_scene.h"
#include "presentation/scene/duel_ui.h"
#include "presentation/screen/duel_screen.h"
#include "presentation/services/scene_crossing.h"
#include "presentation/table/staged_table.h"
#include "settings_screen_fixture.h"
#include "support/driver/driver.h"
#include "support/log_capture.h"

namespace quennath::menus {
namespace {

using presentation::DuelUi;
using testing::HasSubstr;

/// The duel scene as the program builds it, with the settings panel the composition root adds,
/// its store over the device's data folder with a display and mixer that tell what they were
/// set to.
class InTheDuel : public testing::Test {
 protected:
  explicit InTheDuel(host::DeviceProfile device = {}) : game(std::move(device)) {}

  // Given no file text, the store starts without a settings file. With wired false the panel gets
  // no layout, which is the state the last test needs.
  void Open(bool wired = true, std::string_view file = {}) {
    game.Launch([this, wired, file] {
      // Written before the scene loads, so that the store made while building the scene finds it.
      if (!file.empty())
        files::Replace(host::Folders::Data() / SettingsStore::FileName, std::string(file));
      scene::Scenes::Register(
          presentation::kStagedScene, {.Build = [this, wired](scene::Scene& duel) {
            presentation::BuildDuel(duel);
            panel = &duel.Add("duel settings").Add<DuelSettings>();
            if (wired) panel->settings = ui::LayoutDocument::Load(SettingsScreen::Document);
            panel->SetStore(Store());
          }});
      scene::Scenes::Load(presentation::kStagedScene);
    });
    game.Step(3);
    host = scene::Scenes::Find(presentation::kStagedScene)->Find<DuelUi>();
  }

  std::unique_ptr<SettingsStore> Store() {
    return std::make_unique<SettingsStore>(
        host::Folders::Data(), SettingsTargets{.Volume = {}, .Mixer = mixer, .Display = display});
  }
  // A missing file reads as empty text, so a check for a setting fails plainly instead of
  // throwing.
  std::string File() const {
    return files::ReadIfPresent(host::Folders::Data() / SettingsStore::FileName).value_or("");
  }
  // Valid only once a press of the cog has built the screen; before that there is none to refer
  // to.
  SettingsScreen& Screen() { return *panel->Screen(); }
  /// What the overlay's cog raises.
  void Cog() {
    host->SettingsRequested.emit();
    game.Step(2);
  }

  Driver game;
  std::shared_ptr<ScreenOfTheTest> display = std::make_shared<ScreenOfTheTest>();
  std::shared_ptr<MixerOfTheTest> mixer = std::make_shared<MixerOfTheTest>();
  // Both point into the loaded scene, which owns them, and are no longer valid once their objects
  // are destroyed.
  DuelSettings* panel = nullptr;
  DuelUi* host = nullptr;
};

TEST_F(InTheDuel, TheCogOpensOnePanelInDuelModeThatCoversTheDuel) {
  Open();
  ASSERT_TRUE(host);
  EXPECT_EQ(host->Cover, panel);
  EXPECT_FALSE(panel->Screen()) << "nothing is built before the cog is pressed";
  Cog();
  ASSERT_TRUE(panel->Screen());
  EXPECT_TRUE(panel->Covering());
  EXPECT_TRUE(Screen().InADuel());
  EXPECT_TRUE(Screen().Row("brightness").Element->HasClass(SettingsScreen::GreyedClass));
  // The panel must sort above the duel's own, or its controls would lie beneath the overlay.
  EXPECT_GT(panel->Root()->Panel()->Settings().SortOrder,
            host->Root()->Panel()->Settings().SortOrder);
  EXPECT_TRUE(panel->Root()->FindByClass(DuelSettings::ScrimClass));

  // A press in the middle of the screen lands on the panel, not on the table beneath.
  const Int2 pixels = host::Window::PixelSize();
  // Half the window's pixel size is the middle of the screen.
  const ui::Ref<> picked = ui::PickOnScreen(Vec2(pixels) / 2.f);
  ASSERT_TRUE(picked);
  EXPECT_TRUE(panel->Root()->Contains(*picked));

  host->SettingsRequested.emit();
  EXPECT_EQ(panel->Root()->Children().size(), 1U) << "a second press only refreshes it";
  game.Click("back");
  EXPECT_FALSE(panel->Covering());
  // Closing only hides the screen. Its element stays under the root, ready for the next press.
  EXPECT_FALSE(panel->Root()->Children().front()->IsShown());
}

TEST_F(InTheDuel, TheDuelsOwnStoreSetsVolumesOnlyOnTheDuelsMixer) {
  Open();
  EXPECT_EQ(panel->Opened()->Targets().Mixer, nullptr) << "a scene without a mixer has none";
  // Opened makes a new store from the panel's fields at the time of the call, so a mixer set now
  // reaches the next store.
  panel->mixer = mixer;
  const std::unique_ptr<SettingsStore> store = panel->Opened();
  EXPECT_EQ(store->Targets().Mixer, mixer);
  EXPECT_FALSE(store->Targets().Volume) << "the brightness does not grade the duel";
}

class InTheDuelOnAPhone : public InTheDuel {
 protected:
  InTheDuelOnAPhone() : InTheDuel(Driver::Phone()) {}
};

// The panel keeps its root as the menus keep theirs: on a phone its controls get pads to tap.
TEST_F(InTheDuelOnAPhone, ThePanelsControlsTakeTapsAroundThemAsTheMenusDo) {
  Open();
  Cog();
  ASSERT_TRUE(panel->Screen());
  // The pads are given some frames to appear after the panel opens.
  game.Step(30);
  const ui::Ref<> pads = panel->Root()->Find(TouchTargets::LayerName);
  ASSERT_TRUE(pads) << "no touch targets over the panel";
  EXPECT_FALSE(pads->Children().empty());
}

TEST_F(InTheDuel, EscapeClosesAnOpenListThenThePanelThenGoesToTheDuel) {
  Open();
  Cog();
  auto& vision = dynamic_cast<SettingDropdown&>(*Screen().Row("colourblindMode").Control);
  auto& limit = dynamic_cast<SettingDropdown&>(*Screen().Row("frameLimit").Control);
  Screen().ShowTab(SettingsTab::Video);
  game.Step();
  limit.Open();
  // Each Escape undoes one layer: the first closes the open list and leaves the panel covering,
  // the second closes the panel, and a third would reach the duel.
  game.PressKey(host::Key::Escape);
  EXPECT_FALSE(limit.IsOpen());
  EXPECT_TRUE(panel->Covering());
  game.PressKey(host::Key::Escape);
  EXPECT_FALSE(panel->Covering());
  EXPECT_FALSE(vision.IsOpen());

  host->Screen()->OpenLog();
  game.PressKey(host::Key::Escape);
  EXPECT_FALSE(host->Screen()->LogOpen()) << "with the panel closed, Escape is the duel's";
}

TEST_F(InTheDuel, AVolumeActsOnTheDuelAtOnceAndTheMenusReadItAfter) {
  // The saved resolution and mode are there so that applying them on opening would show up in the
  // display's record.
  Open(true, R"({"brightness": 0.2, "resolution": "1280x720", "displayMode": "windowed"})");
  Cog();
  EXPECT_TRUE(display->modes.empty()) << "opening the panel changes no resolution or mode";
  Screen().ShowTab(SettingsTab::Audio);
  game.Step();
  auto& music = dynamic_cast<SettingSlider&>(*Screen().Row("music").Control);
  // No step follows the choice: the mixer and the file have to be right as soon as it returns.
  music.Choose(0.25);
  EXPECT_NEAR(mixer->levels.at("MusicVol"), SettingsStore::Decibels(0.25), 1e-4);
  EXPECT_THAT(File(), HasSubstr("\"music\": 0.25"));
  // Saving one setting must keep the others from the file.
  EXPECT_THAT(File(), HasSubstr("\"brightness\": 0.2"));

  // Brightness is greyed: it does not act in the duel.
  auto& brightness = dynamic_cast<SettingSlider&>(*Screen().Row("brightness").Control);
  Screen().ShowTab(SettingsTab::Video);
  game.Step();
  game.Click(brightness.Hit().shared_from_this());
  EXPECT_THAT(File(), HasSubstr("\"brightness\": 0.2"));

  // A second store over the same folder stands for the menus after the duel. It reads the new
  // volume, and making it sets no display mode.
  const SettingsStore menus(host::Folders::Data(),
                            SettingsTargets{.Volume = {}, .Mixer = mixer, .Display = display});
  EXPECT_EQ(menus.Profile().Number("music"), 0.25);
  EXPECT_TRUE(display->modes.empty());
}

TEST_F(InTheDuel, WithoutACarriedAccountTheDeckRowOffersNoDecks) {
  Open();
  Cog();
  EXPECT_FALSE(panel->Decks()->Account());
  EXPECT_EQ(dynamic_cast<SettingDropdown&>(*Screen().Row("activeDeck").Control).Chosen().Text(),
            "NO DECKS YET");
}

TEST_F(InTheDuel, AResolutionOnTrialGoesBackWhenTheDuelEnds) {
  Open();
  Cog();
  // The choice is shown at once but never confirmed, so it is still on trial when the panel goes.
  Screen().ChooseResolution("1280x720");
  EXPECT_EQ(display->shown, "1280x720");
  // Destroys only the object that holds the panel. The overlay lives on, so it can still be asked
  // about its cover below, while the panel pointer must not be used again.
  scene::Destroy(scene::Handle<scene::Object>(&panel->Owner()));
  game.Step();
  EXPECT_EQ(display->shown, "2560x1440");
  EXPECT_THAT(File(), HasSubstr("\"resolution\": \"\""));
  // The overlay has to let go of its cover, or it would keep a pointer to the destroyed panel.
  EXPECT_EQ(host->Cover, nullptr);
}

TEST_F(InTheDuel, UnwiredTheCogOpensNothingAndSaysWhy) {
  LogCapture log;
  Open(false);
  Cog();
  EXPECT_FALSE(panel->Screen());
  EXPECT_FALSE(panel->Covering());
  EXPECT_TRUE(log.Contains("the cog opens nothing"));

  const ui::PanelSettings shared;
  // The missing panel settings are reported first, although the layout is missing as well; with
  // them given, the missing layout is the error.
  EXPECT_THROW(panel->Build(nullptr, Store(), std::make_unique<decks::DeckStore>("d"), 420, 1, 1),
               ArgumentError);
  EXPECT_THROW(panel->Build(&shared, Store(), std::make_unique<decks::DeckStore>("d"), 420, 1, 1),
               InvalidOperationError);
  // Wiring the layout afterwards is enough, because a press that failed leaves nothing behind to
  // block the next one.
  panel->settings = ui::LayoutDocument::Load(SettingsScreen::Document);
  Cog();
  ASSERT_TRUE(panel->Screen()) << "a later press tries again";
  // Now the panel is wired and built, and a second build is refused with the same kind of error.
  EXPECT_THROW(panel->Build(&shared, Store(), std::make_unique<decks::DeckStore>("d"), 420, 1, 1),
               InvalidOperationError);
}

}  // namespace
}  // namespace quennath::menus
