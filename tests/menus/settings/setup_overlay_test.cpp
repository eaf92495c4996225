/*
 * Drives the setup by key presses, clicks and direct calls, and checks what it shows, where the
 * focus goes and what reaches the settings. The fixture stacks a store on a temporary folder, a
 * lender on that store and the setup on the lender, so a change made in a row can be followed
 * through to settings.json. Open() focuses a button first and then opens the full setup, while the
 * notice is opened by OpenNotice() directly. After an opening or a jump to a step, a frame is
 * stepped before anything is read from the screen.
 */
#include "menus/settings/setup_overlay.h"

#include <optional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/errors.h"
#include "core/files.h"
#include "menus/settings/catalogue_lender.h"
#include "menus/settings/setting_controls.h"
#include "menus/settings/settings_store.h"
#include "platform/scene/scene.h"
#include "platform/ui/panel_host.h"
#include "presentation/services/sounds.h"
#include "sound_fixtures.h"
#include "support/driver/driver.h"
#include "support/temporary_folder.h"
#include "words/duel/narration.h"
#include "words/languages.h"

namespace quennath::menus {
namespace {

using host::Key;
using presentation::SoundCue;
using testing::ElementsAre;
using testing::HasSubstr;
namespace style = ui::style;

/// A menus panel with a button that holds the focus before the setup opens, and the setup in a
/// full-size layer over it, lending its rows from the catalogue over a store in a fresh folder.
class Setup : public testing::Test {
 protected:
  Setup() {
    // Everything is built inside the launch callback. The layer is added after the button and so
    // lies over it, and the store, the lender and the setup follow in that order because each is
    // built on the one before.
    game.Launch([this] {
      heard = presentation::ListenToSounds();
      ui::Element& root = scene::Scenes::Add("menus").Add<ui::PanelHost>().Root();
      before = ui::Make<ui::Button>("PLAY");
      before->SetName("before");
      root.Add(before);
      layer = ui::Make();
      layer->Style().Set(style::Position, ui::Position::Absolute);
      layer->Style().SetInset(ui::Length(0));
      root.Add(layer);
      store.emplace(folder.Path(), SettingsTargets::Running(), host::Platform::Linux);
      lender.emplace(*store);
      setup.emplace(layer.get(), &*lender, [this] { ++closed; });
    });
    game.Step();
  }

  // The button takes the focus before the setup opens, so that there is a focus to hand back on
  // closing.
  void Open() {
    before->Focus();
    setup->Open();
    game.Step();
  }
  std::string Word(ui::Button& button) {
    return button.FindByClass<ui::Label>("btn__label")->Text();
  }
  // Gives one flag a pip in the order of Pips(), so the first step of four reads true, false,
  // false, false.
  std::vector<bool> PipsOn() const {
    std::vector<bool> on;
    for (const ui::Ref<>& pip : setup->Pips())
      on.push_back(pip->HasClass(SetupOverlay::PipOnClass));
    return on;
  }
  // The key must belong to a row whose control is a toggle: for any other control the cast gives
  // null, which cannot be dereferenced. Dropdown() has the same condition for its own kind.
  SettingToggle& Toggle(std::string_view key) {
    return *std::dynamic_pointer_cast<SettingToggle>(setup->Row(key).Control);
  }
  SettingDropdown& Dropdown(std::string_view key) {
    return *std::dynamic_pointer_cast<SettingDropdown>(setup->Row(key).Control);
  }
  // A file not yet written reads as empty text, so a check of its content fails as a plain
  // mismatch.
  std::string SavedFile() const {
    return files::ReadIfPresent(folder / "settings.json").value_or("");
  }

  // Members are destroyed from last to first, so the setup goes before the lender, the lender
  // before the store, and all three before the layer, the folder and the game beneath them. Keep
  // this order when adding a member.
  Driver game;
  TemporaryFolder folder;
  std::shared_ptr<presentation::HeardSounds> heard;
  ui::Ref<ui::Button> before;
  ui::Ref<> layer;
  std::optional<SettingsStore> store;
  std::optional<CatalogueLender> lender;
  std::optional<SetupOverlay> setup;
  // Counted rather than flagged, so that a second call of the callback would be noticed.
  int closed = 0;
};

TEST_F(Setup, TheFullSetupCountsItsFourStepsAndFinishesOnTheLast) {
  EXPECT_FALSE(setup->Showing());
  EXPECT_FALSE(game.IsShown("setup"));
  Open();
  EXPECT_TRUE(game.IsShown("setup"));
  EXPECT_EQ(setup->Steps().Text(), "STEP 1 OF 4");
  EXPECT_THAT(PipsOn(), ElementsAre(true, false, false, false));
  EXPECT_TRUE(setup->Welcome().IsShown());
  EXPECT_EQ(setup->Welcome().Text(), "WELCOME TO QUENNATH TCG");
  EXPECT_EQ(setup->Title().Text(), "LANGUAGE");
  EXPECT_FALSE(setup->BackButton().IsShown());
  EXPECT_TRUE(setup->SkipButton().IsShown());
  EXPECT_EQ(Word(setup->NextButton()), "NEXT");
  EXPECT_TRUE(setup->NextButton().HasFocus());
  EXPECT_TRUE(game.IsShown("step-language"));
  EXPECT_FALSE(game.IsShown("step-sound"));
  EXPECT_FALSE(setup->SawPlaceholderArt());

  // NEXT keeps the focus from step to step, so three presses of Return lead from step 1 to step 4
  // without a Tab.
  for (int step = 0; step < 3; ++step) game.PressKey(Key::Return);
  EXPECT_EQ(setup->Step(), SetupStep::PlaceholderArt);
  EXPECT_EQ(setup->Steps().Text(), "STEP 4 OF 4");
  EXPECT_THAT(PipsOn(), ElementsAre(true, true, true, true));
  EXPECT_FALSE(setup->Welcome().IsShown());
  EXPECT_TRUE(setup->BackButton().IsShown());
  EXPECT_EQ(Word(setup->NextButton()), "FINISH");
  // This was false on step 1 and turns true on reaching the art step, before FINISH is pressed.
  EXPECT_TRUE(setup->SawPlaceholderArt());
  EXPECT_EQ(closed, 0);

  // FINISH is the NEXT button with another word on it, so it is still found under the name next.
  game.Click("setup/next");
  EXPECT_FALSE(setup->Showing());
  EXPECT_FALSE(game.IsShown("setup"));
  EXPECT_EQ(closed, 1);
  EXPECT_TRUE(before->HasFocus()) << "the focus goes back where it was";
  // Two cues for the whole run: moving between the steps adds none.
  EXPECT_THAT(heard->Cues(), ElementsAre(SoundCue::DialogOpen, SoundCue::DialogClose));
  setup->Skip();
  EXPECT_EQ(closed, 1) << "a closed setup closes once";
}

TEST_F(Setup, TheNoticeShowsThePlaceholderArtStepAlone) {
  setup->OpenNotice();
  game.Step();
  EXPECT_TRUE(setup->NoticeOnly());
  EXPECT_EQ(setup->Title().Text(), "PLACEHOLDER ART");
  EXPECT_THAT(setup->Line().Text(), HasSubstr("Turn AI placeholder art off"));
  EXPECT_FALSE(setup->Head()->IsShown());
  EXPECT_FALSE(setup->SkipButton().IsShown());
  EXPECT_FALSE(setup->BackButton().IsShown());
  EXPECT_EQ(Word(setup->NextButton()), "FINISH");
  EXPECT_TRUE(setup->SawPlaceholderArt());
  EXPECT_TRUE(game.IsShown("step-placeholderart"));
  // SKIP and BACK are hidden in the notice and so drop out of the focus order, which leaves two
  // items.
  EXPECT_EQ(setup->FocusOrder().size(), 2U) << "the art toggle, then FINISH";
  setup->GoBack();
  EXPECT_TRUE(setup->Showing()) << "there is no step before it";
  // No Tab is needed first: FINISH already holds the focus when the notice opens.
  game.PressKey(Key::Return);
  EXPECT_EQ(closed, 1);

  // The same object is opened a second time, which shows that the notice's single step is not
  // carried over into the full setup.
  Open();
  EXPECT_FALSE(setup->NoticeOnly()) << "the full setup opens whole again";
  EXPECT_EQ(setup->Steps().Text(), "STEP 1 OF 4");
}

TEST_F(Setup, TabGoesRoundTheStepsItemsAndTheFooter) {
  Open();
  game.PressKey(Key::Return);
  ASSERT_EQ(setup->Step(), SetupStep::Sound);
  // The sound rows are a chip row and a slider, which take no focus.
  EXPECT_THAT(setup->FocusOrder(),
              ElementsAre(&setup->SkipButton(), &setup->BackButton(), &setup->NextButton()));
  game.PressKey(Key::Tab);
  EXPECT_TRUE(setup->SkipButton().HasFocus()) << "Tab wraps from NEXT";
  game.PressKey(Key::Tab);
  EXPECT_TRUE(setup->BackButton().HasFocus());
  // Two steps backwards from BACK: the first reaches SKIP, the second wraps round to NEXT.
  game.PressKey(Key::Tab, {.Shift = true});
  game.PressKey(Key::Tab, {.Shift = true});
  EXPECT_TRUE(setup->NextButton().HasFocus());

  // A press on the plate leaves the focus on the setup itself, holding none of its items.
  setup->Root()->Focus();
  game.PressKey(Key::Tab, {.Shift = true});
  EXPECT_TRUE(setup->NextButton().HasFocus()) << "from no item, back goes to the last";
  setup->Root()->Focus();
  game.PressKey(Key::Tab);
  EXPECT_TRUE(setup->SkipButton().HasFocus());

  // The toolkit's navigation does nothing while the setup shows.
  game.PressKey(Key::Right);
  game.PressKey(Key::Down);
  EXPECT_TRUE(setup->SkipButton().HasFocus());
  EXPECT_EQ(setup->Step(), SetupStep::Sound);
}

TEST_F(Setup, OnTheReadabilityStepReturnFlipsAToggleAndOpensTheDropdownWhichTheBackKeyCloses) {
  Open();
  // Jumps straight to the step, without passing through the ones before it.
  setup->Show(SetupStep::Readability);
  game.Step();
  EXPECT_THAT(setup->KeysOf(SetupStep::Readability),
              ElementsAre("textSize", "highContrastUi", "reduceMotion", "colourblindMode"));
  // Four rows give three places here: textSize has a row on the step but takes no focus. The
  // dropdown is represented by its button, not by the control itself.
  EXPECT_THAT(setup->FocusOrder(),
              ElementsAre(&Toggle("highContrastUi"), &Toggle("reduceMotion"),
                          &Dropdown("colourblindMode").Button(), &setup->SkipButton(),
                          &setup->BackButton(), &setup->NextButton()));

  // With the focus on no item, the first Tab lands on highContrastUi and the second on
  // reduceMotion.
  setup->Root()->Focus();
  game.PressKey(Key::Tab);
  game.PressKey(Key::Tab);
  ASSERT_TRUE(Toggle("reduceMotion").HasFocus());
  game.PressKey(Key::Return);
  EXPECT_TRUE(Toggle("reduceMotion").On());
  EXPECT_TRUE(store->ReduceMotion()) << "the change is applied at once";
  EXPECT_THAT(SavedFile(), HasSubstr("\"reduceMotion\": true")) << "and saved";

  // One more Tab moves from reduceMotion to the dropdown's button, the third item, and Return
  // opens its list.
  game.PressKey(Key::Tab);
  game.PressKey(Key::Return);
  game.Step();
  EXPECT_TRUE(Dropdown("colourblindMode").IsOpen());
  setup->GoBack();
  EXPECT_FALSE(Dropdown("colourblindMode").IsOpen());
  EXPECT_EQ(setup->Step(), SetupStep::Readability) << "the first back only closes the list";
  setup->GoBack();
  EXPECT_EQ(setup->Step(), SetupStep::Sound);
  // The first of these two calls goes from Sound to Language, and the second finds no earlier step
  // and changes nothing, not even closing the setup.
  setup->GoBack();
  setup->GoBack();
  EXPECT_EQ(setup->Step(), SetupStep::Language) << "and stops on the first step";
  EXPECT_TRUE(setup->Showing());
}

TEST_F(Setup, ReturnOnBackFromTheSecondStepPutsTheFocusOnNext) {
  Open();
  game.PressKey(Key::Return);
  // From NEXT the first Tab wraps to SKIP and the second reaches BACK.
  game.PressKey(Key::Tab);
  game.PressKey(Key::Tab);
  ASSERT_TRUE(setup->BackButton().HasFocus());
  // This press hides the very button that holds the focus, so the focus has to move to one that is
  // still shown.
  game.PressKey(Key::Return);
  EXPECT_EQ(setup->Step(), SetupStep::Language);
  EXPECT_FALSE(setup->BackButton().IsShown());
  EXPECT_TRUE(setup->NextButton().HasFocus());
}

TEST_F(Setup, TheLanguageStepOffersOnlyTheLanguagesTheGameSpeaks) {
  std::vector<std::string> offered;
  // The setup is never opened here: its rows and their choices exist from construction.
  for (const SettingOption& option : Dropdown("interfaceLanguage").Choices()) {
    offered.push_back(option.Value);
    const auto language = words::Narration::Named(std::string_view(option.Value));
    // An assertion that stops the test, because the next line dereferences the language.
    ASSERT_TRUE(language) << option.Value;
    EXPECT_TRUE(words::Languages::IsSpoken(*language)) << option.Value;
  }
  EXPECT_THAT(offered, testing::Contains("en"));
}

TEST_F(Setup, OpeningAgainShowsWhatChangedElsewhereInTheSameRows) {
  Open();
  // The element is kept so that its identity can be compared after the second opening.
  const ui::Ref<> row = setup->Row("placeholderArt").Element;
  EXPECT_TRUE(Toggle("placeholderArt").On());
  setup->Skip();
  // The store is changed while the setup is closed, past the toggle. The row has to pick the value
  // up in OpenNotice() itself, as no frame is stepped before it is read.
  store->Profile().Set("placeholderArt", false);
  setup->OpenNotice();
  EXPECT_FALSE(Toggle("placeholderArt").On());
  EXPECT_EQ(setup->Row("placeholderArt").Element, row) << "nothing is lent again";
  // The count covers the whole setup and not just the notice's one row: the readability step alone
  // has four of the eight.
  EXPECT_EQ(setup->Rows().size(), 8U);
}

TEST_F(Setup, RefusesWhatItCannotBeBuiltFromAndKeysItHasNoRowOf) {
  // Returns the parameter named by the ArgumentError, or "nothing" if the call went through. An
  // exception of another type is not caught and fails the test.
  const auto refused = [](auto make) -> std::string {
    try {
      make();
    } catch (const ArgumentError& error) {
      return error.Parameter();
    }
    return "nothing";
  };
  // Each call makes one more argument valid while the later ones stay null, so the answers also
  // fix the order of the checks: layer, settings, closed.
  EXPECT_EQ(refused([&] { SetupOverlay(nullptr, nullptr, nullptr); }), "layer");
  EXPECT_EQ(refused([&] { SetupOverlay(layer.get(), nullptr, nullptr); }), "settings");
  EXPECT_EQ(refused([&] { SetupOverlay(layer.get(), &*lender, nullptr); }), "closed");
  EXPECT_THAT(
      [&] { setup->Row("brightness"); },
      testing::ThrowsMessage<ArgumentError>(HasSubstr("the setup has no row keyed brightness")));
}

}  // namespace
}  // namespace quennath::menus
