/*
 * Drives the settings screen by clicks, drags and typing, or through its own methods where the
 * input is not the point, and then looks at what the change did to the preferences, the mixer, the
 * display and the settings file. `SetUp` has already opened the screen, and `Close` followed by
 * `Open` stands for a restart that keeps the folder, display and mixer. A tab's chip is pressed
 * before its rows are clicked. The later fixtures change members in their constructors, because
 * the store is built from them when `SetUp` runs. The aliases of `SettingsScreenTest` only group
 * tests by name.
 */
#include "menus/settings/settings_screen.h"

#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/errors.h"
#include "hosting/background_pacing.h"
#include "menus/settings/screen_guides.h"
#include "platform/audio/mixer.h"
#include "presentation/services/duel_preferences.h"
#include "presentation/services/sounds.h"
#include "settings_screen_fixture.h"
#include "support/log_capture.h"
#include "words/duel/narration.h"
#include "words/languages.h"

namespace quennath::menus {
namespace {

using presentation::DuelPreferences;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;
namespace style = ui::style;

std::vector<std::string> Names(const std::vector<SettingRow*>& rows) {
  std::vector<std::string> names;
  for (const SettingRow* row : rows) names.push_back(row->Key);
  return names;
}

std::vector<std::string> Values(std::span<const SettingOption> options) {
  std::vector<std::string> values;
  for (const SettingOption& option : options) values.push_back(option.Value);
  return values;
}

// The rows of all the tabs exist from the start and those of the other tabs are merely hidden, so
// this list tells which tab is open.
std::vector<std::string> Displayed(const std::vector<std::unique_ptr<SettingRow>>& rows) {
  std::vector<std::string> keys;
  for (const auto& row : rows)
    if (row->Element->IsDisplayed()) keys.push_back(row->Key);
  return keys;
}

using SettingsScreenBuild = SettingsScreenTest;

TEST_F(SettingsScreenBuild, LaysEveryRowOfTheCatalogueOutUnderItsTabs) {
  EXPECT_EQ(screen->Rows().size(), 38U);
  EXPECT_EQ(screen->Tabs().Options().size(), 7U);
  EXPECT_EQ(screen->Showing(), SettingsTab::Video);
  EXPECT_THAT(Displayed(screen->Rows()),
              ElementsAre("resolution", "displayMode", "frameLimit", "vsync", "limitInBackground",
                          "cardArtQuality", "placeholderArt", "brightness"));
  EXPECT_EQ(screen->Title().Text(), "DISPLAY");
  EXPECT_THAT(screen->Note().Text(), HasSubstr("Resolution reverts after 15 seconds"));
  EXPECT_FALSE(screen->Apply().IsDisplayed());
  EXPECT_FALSE(game.Find<ui::Label>("connection")->IsDisplayed());
  EXPECT_EQ(screen->Chrome().Title().Text(), "SETTINGS");

  // Each row carries its words and its control, named by its key.
  const SettingRow& music = screen->Row("music");
  EXPECT_EQ(music.Element->Name(), "music");
  EXPECT_EQ(music.Label->Text(), "Music");
  EXPECT_EQ(music.Hint->Text(), "MENU AND DUEL SCORE");
  EXPECT_EQ(music.Control->Name(), "control-music");
  EXPECT_EQ(screen->Row("resolution").Hint->Text(), "NATIVE IS 2560 × 1440");
  EXPECT_EQ(game.Find<ui::Label>("control-credits.type")->Text(), "CINZEL · SPECTRAL · NOTO SERIF");

  // Chips stand in the order of the tabs, counted from 0: 2 is Gameplay. A tab added before it
  // would shift the indexes used across these tests.
  game.Click(screen->Tabs().Chips()[2]);
  EXPECT_EQ(screen->Showing(), SettingsTab::Gameplay);
  EXPECT_TRUE(game.Find<ui::Label>("connection")->IsDisplayed());
  EXPECT_EQ(Names(screen->RowsOn(SettingsTab::Gameplay)).front(), "cardAnimationSpeed");
  EXPECT_EQ(screen->Note().Text(), "Duel behaviour and the servers you play on.");
  game.Click(screen->Tabs().Chips()[6]);
  EXPECT_FALSE(screen->Note().IsShown());

  game.Click("back");
  EXPECT_EQ(backs, 1);
}

// The screen makes some of what its guide points at itself (the tab chips, RESET TO DEFAULTS): the
// built screen carries every one.
TEST_F(SettingsScreenBuild, CarriesEveryElementItsGuidePointsAt) {
  // The count keeps the loops from passing on nothing: with no step or no named element, not one
  // expectation inside would run.
  int checked = 0;
  for (const GuideStep& step : ScreenGuides::Table().at(MenuScreen::Settings))
    for (const std::string& name : step.Elements()) {
      EXPECT_TRUE(game.Find(name)->IsDisplayed()) << name;
      ++checked;
    }
  EXPECT_EQ(checked, 4);
}

TEST_F(SettingsScreenBuild, RefusesWhatItCannotBeBuiltOver) {
  const auto refused = [&](ui::Element* root, PlaceholderRegistry* registry, SettingsStore* kept,
                           decks::DeckStore* shelf) {
    try {
      SettingsScreen(root, registry, kept, shelf, [] { return true; });
    } catch (const ArgumentError& error) {
      return error.Parameter();
    }
    return std::string("nothing");
  };
  // With all four null the answer is `root`, so that one is checked first. The calls after it
  // leave a single argument null, so each name can only come from its own check.
  EXPECT_EQ(refused(nullptr, nullptr, nullptr, nullptr), "root");
  EXPECT_EQ(refused(tree.get(), nullptr, store.get(), &decks), "placeholders");
  EXPECT_EQ(refused(tree.get(), &placeholders, nullptr, &decks), "store");
  EXPECT_EQ(refused(tree.get(), &placeholders, store.get(), nullptr), "decks");

  // The top bar's layout is a real one but lacks the screen's row template. The error has to name
  // the missing part.
  ui::Ref<> bare = ui::Instantiate("components/TopBar.xml");
  const ui::Ref<> holder = ui::Make();
  holder->Add(bare);
  try {
    SettingsScreen(holder.get(), &placeholders, store.get(), &decks, [] { return true; });
    ADD_FAILURE() << "a layout without its parts was taken";
  } catch (const InvalidOperationError& error) {
    EXPECT_THAT(error.what(), HasSubstr("row-template"));
  }
}

TEST_F(SettingsScreenBuild, RowsLieInTwoColumnsOnlyOnAWideRoot) {
  EXPECT_TRUE(screen->TwoColumns());
  // Two rows of 49 percent leave 2 percent of the width free; in one column a row takes the full
  // 100.
  EXPECT_EQ(screen->Row("resolution").Element->Style().Get(style::Width),
            std::optional(ui::Length::Percent(49)));
  screen->Columns(1299);
  EXPECT_FALSE(screen->TwoColumns());
  EXPECT_EQ(screen->Row("credits.build").Element->Style().Get(style::Width),
            std::optional(ui::Length::Percent(100)));
  // Ordering comparisons with NaN are false, so an unknown width must land on the single column
  // and not on the wide layout.
  screen->Columns(std::nanf(""));
  EXPECT_FALSE(screen->TwoColumns());
}

TEST_F(SettingsScreenBuild, ThePanelIsAsTallAsItsTabsRowsWithinTheScreen) {
  const Rect body = game.Find("settings")->WorldRect();
  // Becomes true once a tab fits without scrolling. Without it the height check below could be
  // skipped for each tab and the test would still pass.
  bool fitted = false;
  for (const SettingOption& tab : screen->Tabs().Options()) {
    screen->ShowTab(*SettingsCatalogue::TabNamed(tab.Value));
    game.Step(3);
    const Rect content = game.Find("content")->WorldRect();
    auto& scroll = *game.Find<ui::ScrollView>("scroll");
    const float rows = scroll.Content().Layout().Height;
    const float shown = scroll.Viewport().Layout().Height;
    EXPECT_LE(content.Y + content.Height, body.Y + body.Height + 1) << tab.Value;
    // When the rows are taller than the viewport the tab scrolls, and only the panel's lower edge
    // is checked. When they fit, the two heights must agree to within one unit: rows of 300 in a
    // viewport of 340 would fail.
    if (rows <= shown + 1) {
      fitted = true;
      EXPECT_NEAR(shown, rows, 1) << tab.Value << ": no empty panel below the rows";
    }
  }
  EXPECT_TRUE(fitted) << "some tab's rows fit the screen";
}

// Each live setting is checked by what it does, not by what it stores.

using SettingsScreenChanges = SettingsScreenTest;

TEST_F(SettingsScreenChanges, APressActsAtOnceIsSavedAndActsAgainAfterARestart) {
  ASSERT_FALSE(tree->Panel()->Root().HasClass("reduce-motion"));
  game.Click(screen->Tabs().Chips()[4]);
  game.Click(Control<SettingToggle>("reduceMotion").shared_from_this());
  EXPECT_TRUE(tree->Panel()->Root().HasClass("reduce-motion"));
  EXPECT_TRUE(DuelPreferences::ReduceMotion());
  game.Click(screen->Tabs().Chips()[2]);
  game.Click(Control<SettingChoice>("cardAnimationSpeed").Chips()[2]);
  EXPECT_EQ(DuelPreferences::CardTravelScale(), 0.5f);
  EXPECT_THAT(File(), HasSubstr("\"cardAnimationSpeed\": \"fast\""));

  // The new screen and store can know the change only from the file. `DuelPreferences` is read
  // through static calls and might merely have kept its values, so the class on the new panel and
  // the new controls are checked as well.
  Close();
  Open();
  EXPECT_TRUE(tree->Panel()->Root().HasClass("reduce-motion"));
  EXPECT_TRUE(DuelPreferences::ReduceMotion());
  EXPECT_EQ(DuelPreferences::CardTravelScale(), 0.5f);
  EXPECT_TRUE(Control<SettingToggle>("reduceMotion").On());
  EXPECT_EQ(Control<SettingChoice>("cardAnimationSpeed").Value(), "fast");
}

TEST_F(SettingsScreenChanges, ChoosingALanguageSaysTheOpenScreenInItAtOnce) {
  auto& language = Control<SettingDropdown>("interfaceLanguage");
  language.Choose("de");
  EXPECT_EQ(words::Narration::Language(), words::GameLanguage::German);
  EXPECT_EQ(screen->Chrome().Title().Text(), "EINSTELLUNGEN");
  EXPECT_EQ(screen->Title().Text(), "ANZEIGE");
  EXPECT_EQ(screen->Row("music").Label->Text(), "Musik");
  EXPECT_EQ(screen->Row("music").Hint->Text(), "MUSIK IN MENÜ UND DUELL");
  EXPECT_THAT(File(), HasSubstr("\"interfaceLanguage\": \"de\""));

  language.Choose("en");
  EXPECT_EQ(screen->Chrome().Title().Text(), "SETTINGS");
  EXPECT_EQ(screen->Row("music").Label->Text(), "Music");
}

TEST_F(SettingsScreenChanges, EveryLiveSettingActsTheMomentItsControlIsUsed) {
  using presentation::HotkeyModifier;
  const auto pace = [] { return hosting::BackgroundPacing::Applied().value_or(hosting::Pace{}); };
  const auto flip = [&](std::string_view key) { Control<SettingToggle>(key).Flip(); };
  // A choice is shown as chips or as a dropdown, depending on the row. Chips are tried first, and
  // `Control` throws if the row has neither.
  const auto choose = [&](std::string_view key, std::string_view value) {
    if (auto* chips = dynamic_cast<SettingChoice*>(screen->Row(key).Control.get()))
      chips->Choose(value);
    else
      Control<SettingDropdown>(key).Choose(value);
  };
  const auto slide = [&](std::string_view key, double value) {
    Control<SettingSlider>(key).Choose(value);
  };
  // Each case is a key, the use of its control and a check of the effect. They run in order on one
  // screen, so earlier changes stay in force. The slider's 0.1 is expected at -20 decibels, since
  // 20 times the base-10 logarithm of 0.1 is -20.
  const std::tuple<std::string_view, std::function<void()>, std::function<bool()>> cases[] = {
      {"displayMode", [&] { choose("displayMode", "windowed"); },
       [&] { return display->modes.back() == host::WindowMode::Windowed; }},
      {"frameLimit", [&] { choose("frameLimit", "30"); },
       [&] { return pace().TargetFrameRate == 30; }},
      {"vsync", [&] { flip("vsync"); }, [&] { return pace().VSyncCount == 0; }},
      {"limitInBackground", [&] { flip("limitInBackground"); },
       [&] {
         using hosting::BackgroundPacing;
         // The check itself takes the focus away and gives it back, as it runs twice and the cases
         // after it expect a focused window.
         BackgroundPacing::Report(hosting::WindowState::Unfocused);
         const bool unlimited = pace().TargetFrameRate != BackgroundPacing::BackgroundFrameRate;
         BackgroundPacing::Report(hosting::WindowState::Focused);
         return unlimited;
       }},
      {"masterVolume", [&] { slide("masterVolume", 0.5); },
       [] { return audio::Mixer::ListenerVolume() == 0.5f; }},
      {"soundEffects", [&] { slide("soundEffects", 0.1); },
       [&] { return std::abs(mixer->levels.at("SfxVol") - -20.f) < 1e-3f; }},
      {"interfaceSounds", [&] { choose("interfaceSounds", "light"); },
       [] { return presentation::Sounds::Scheme() == presentation::SoundScheme::Light; }},
      {"muteWhenUnfocused", [&] { flip("muteWhenUnfocused"); },
       [&] {
         // With muting on, losing the focus pauses the mixer, so `heard` is false before the flip
         // and true after it.
         store->Focus(false);
         const bool heard = !audio::Mixer::IsPaused();
         store->Focus(true);
         return heard;
       }},
      {"showOpponentTimers", [&] { flip("showOpponentTimers"); },
       [] { return !DuelPreferences::ShowOpponentRope(); }},
      {"autoChooseOnlyOption", [&] { flip("autoChooseOnlyOption"); },
       [] { return !DuelPreferences::AutoChooseTheOnlyOption(); }},
      {"confirmMultipleChoice", [&] { flip("confirmMultipleChoice"); },
       [] { return DuelPreferences::ConfirmMultipleChoice(); }},
      {"notificationSeconds", [&] { slide("notificationSeconds", 2); },
       [] { return DuelPreferences::NoticeSeconds() == 2; }},
      {"showCountsHotkey", [&] { choose("showCountsHotkey", "shift"); },
       [] { return DuelPreferences::Counts() == HotkeyModifier::Shift; }},
      {"showOptionsHotkey", [&] { choose("showOptionsHotkey", "none"); },
       [] { return DuelPreferences::Options() == HotkeyModifier::None; }},
  };
  for (const auto& [key, use, acted] : cases) {
    // The effect must be absent first, or a check that is always true would pass for a control
    // that does nothing.
    EXPECT_FALSE(acted()) << key << " acted before it was used";
    use();
    EXPECT_TRUE(acted()) << key;
  }
}

TEST_F(SettingsScreenChanges, ADraggedVolumeReachesTheMixerAtEveryMoveAndAfterARestart) {
  game.Click(screen->Tabs().Chips()[1]);
  SettingSlider& music = Control<SettingSlider>("music");
  const ui::Ref<> hit = music.Hit().shared_from_this();
  const Vec2 middle = game.PointOn(hit);
  const int before = mixer->sets;
  game.Press(hit);
  const float atPress = mixer->levels.at("MusicVol");
  game.MoveTo(middle - Vec2(40, 0));
  const float lower = mixer->levels.at("MusicVol");
  game.MoveTo(middle - Vec2(80, 0));
  game.Release();
  // One press and two moves make three. It is a lower bound, because the counter runs over all
  // parameters together.
  EXPECT_GE(mixer->sets - before, 3) << "each move of the drag is applied";
  EXPECT_LT(lower, atPress);
  const float dragged = mixer->levels.at("MusicVol");
  EXPECT_LT(dragged, lower);
  EXPECT_NEAR(dragged, SettingsStore::Decibels(music.Value()), 1e-4);

  Close();
  // The mixer outlives the screen. Emptying it makes `at` throw unless the reopened screen sets
  // the level itself.
  mixer->levels.clear();
  Open();
  EXPECT_NEAR(mixer->levels.at("MusicVol"), dragged, 1e-4);
}

TEST_F(SettingsScreenChanges, TheTextSizeScalesTheMenusTypeAtOnce) {
  ui::TextElement& label = *screen->Row("brightness").Label;
  // Measured at the desktop default of 1.0, so it is the base for the factor: a size of 20 has to
  // become 26.
  const float authored = label.Resolved().FontSize;
  screen->SetNumber("textSize", 1.3);
  game.Step(2);
  EXPECT_NEAR(label.Resolved().FontSize, authored * 1.3f, 0.01f);
  EXPECT_NEAR(DuelPreferences::TextScale(), 1.3f, 1e-6);
}

TEST_F(SettingsScreenChanges, ResetToDefaultsPutsEveryDefaultBackAndKeepsTheRest) {
  // `guidesSeen` has no default, so a reset has nothing to put in its place and must leave it.
  store->Profile().Set("guidesSeen", "Dashboard");
  screen->SetFlag("reduceMotion", true);
  screen->SetNumber("music", 0.25);
  game.Click(screen->Tabs().Chips()[3]);
  game.Click(screen->Reset().shared_from_this());
  EXPECT_FALSE(tree->Panel()->Root().HasClass("reduce-motion"));
  // The default 0.8 is about -1.94 decibels. The mixer is asked because clearing the profile alone
  // would leave the old volume playing.
  EXPECT_NEAR(mixer->levels.at("MusicVol"), SettingsStore::Decibels(0.8), 1e-4);
  EXPECT_FALSE(Control<SettingToggle>("reduceMotion").On());
  EXPECT_EQ(screen->Showing(), SettingsTab::Controls);
  EXPECT_THAT(File(), HasSubstr("\"guidesSeen\": \"Dashboard\""));
  // A reset setting is taken out of the file, not written with its default value.
  EXPECT_THAT(File(), testing::Not(HasSubstr("music")));
}

TEST_F(SettingsScreenChanges, ShowingTheGuidesAgainForgetsThemAndSaves) {
  store->Profile().Set("guidesSeen", "Dashboard,Matchmaking");
  game.Click(screen->Tabs().Chips()[2]);
  game.Click("control-showGuidesAgain");
  EXPECT_EQ(store->Profile().Text("guidesSeen"), "");
  // The list is emptied but the key stays, so an emptied list can be told from one that was never
  // stored.
  EXPECT_TRUE(store->Profile().Has("guidesSeen"));
  EXPECT_FALSE(ScreenGuides::Seen(store->Profile(), MenuScreen::Dashboard));
  EXPECT_THAT(File(), HasSubstr("\"guidesSeen\": \"\""));
}

// The resolution on trial.

using SettingsScreenResolution = SettingsScreenTest;

TEST_F(SettingsScreenResolution, ANewResolutionRevertsUnlessItIsKept) {
  SettingDropdown& sizes = Control<SettingDropdown>("resolution");
  EXPECT_THAT(Values(sizes.Choices()), ElementsAre("1280x720", "1920x1080", "2560x1440"));
  EXPECT_EQ(sizes.Chosen().Text(), "2560 × 1440");
  game.Click(sizes.Button().shared_from_this());
  game.Click(sizes.Rows()[0]);
  EXPECT_EQ(display->shown, "1280x720");
  // This is the setting to go back to, not the one on trial. Empty text is a real answer, meaning
  // no stored resolution; without a trial the optional itself is empty, as checked further down.
  EXPECT_EQ(screen->PendingResolution(), "");
  EXPECT_TRUE(screen->Apply().IsDisplayed());
  EXPECT_EQ(screen->Note().Text(), "Reverting to 2560 × 1440 in 15 seconds unless you APPLY.");

  // A second choice still returns to the size before the first, also from another tab.
  sizes.Choose("1920x1080");
  EXPECT_EQ(display->shown, "1920x1080");
  game.Click(screen->Tabs().Chips()[1]);
  EXPECT_FALSE(screen->Apply().IsDisplayed());
  // Leaving the tab hides APPLY but does not stop the countdown: at 14.5 seconds the trial size
  // still shows, and one second more passes the 15.
  game.Advance(Seconds(14.5));
  EXPECT_EQ(display->shown, "1920x1080");
  game.Advance(Seconds(1));
  EXPECT_EQ(display->shown, "2560x1440");
  // The empty setting is put back as it was and also saved, so a restart does not bring the trial
  // size up again.
  EXPECT_EQ(store->Profile().Text("resolution"), "");
  EXPECT_THAT(File(), HasSubstr("\"resolution\": \"\""));
  EXPECT_FALSE(screen->PendingResolution());

  // Kept, it stays.
  game.Click(screen->Tabs().Chips()[0]);
  sizes.Choose("1920x1080");
  game.Step();
  game.Click(screen->Apply().shared_from_this());
  EXPECT_FALSE(screen->Apply().IsDisplayed());
  game.Advance(Seconds(20));
  EXPECT_EQ(display->shown, "1920x1080");
  EXPECT_THAT(File(), HasSubstr("\"resolution\": \"1920x1080\""));
}

TEST_F(SettingsScreenResolution, ResetAndTheOwnersRevertEndTheTrial) {
  screen->ChooseResolution("1280x720");
  // Restoring the defaults has to end the trial too, or its countdown would later act on settings
  // that were already reset.
  screen->RestoreDefaults();
  EXPECT_FALSE(screen->PendingResolution());
  EXPECT_EQ(display->shown, "2560x1440");
  screen->ChooseResolution("1920x1080");
  game.Click(screen->Tabs().Chips()[5]);
  screen->ChooseResolution("1280x720");
  // Closing the trial from outside, as the duel's panel does when it goes away.
  screen->RevertResolution();
  EXPECT_EQ(display->shown, "2560x1440");
  screen->RevertResolution();
  // Calls are counted because the size alone would not tell: a leftover timer would set 2560x1440
  // again and `shown` would look the same.
  const std::size_t sets = display->modes.size();
  game.Advance(Seconds(20));
  EXPECT_EQ(display->modes.size(), sets) << "no timer was left behind";
}

TEST_F(SettingsScreenResolution, RefreshingRebuildsOnlyTheListsWhoseChoicesMove) {
  SettingDropdown& sizes = Control<SettingDropdown>("resolution");
  SettingDropdown& vision = Control<SettingDropdown>("colourblindMode");
  sizes.Open();
  // The sizes come from the display and may have changed, so that list is built anew and closes.
  // The colourblind choices do not move, and a refresh leaves the player's open list alone.
  screen->Refresh();
  EXPECT_FALSE(sizes.IsOpen());
  vision.Open();
  screen->Refresh();
  EXPECT_TRUE(vision.IsOpen());
  EXPECT_TRUE(screen->CloseList());
  EXPECT_FALSE(vision.IsOpen());
  EXPECT_FALSE(screen->CloseList());
}

// The server rows.

using SettingsScreenServers = SettingsScreenTest;

TEST_F(SettingsScreenServers, AGameServerIsAHostAndAPortOrItIsNotStored) {
  // A port runs from 1 to 65535 and needs a host before it: 0 and 65536 are just outside, 65535
  // just inside. Spaces around the address do not count against it.
  const std::tuple<const char*, bool> cases[] = {
      {"play.example.org", false},
      {"play.example.org:0", false},
      {"host:65536", false},
      {":9001", false},
      {"host:", false},
      {"host:port", false},
      {"host:65535", true},
      {" 10.0.0.2:9001 ", true},
  };
  for (const auto& [text, stored] : cases)
    EXPECT_EQ(!SettingsScreen::Refusal("gameServer", text), stored) << text;

  game.Click(screen->Tabs().Chips()[2]);
  ui::TextElement& hint = *screen->Row("gameServer").Hint;
  EXPECT_FALSE(screen->SetConnection("gameServer", "nowhere"));
  // The last accepted address stays in force while the row shows the complaint.
  EXPECT_EQ(store->Profile().Text("gameServer"), "localhost:9001");
  EXPECT_EQ(hint.Text(), "NOT A HOST:PORT — NOT SAVED");
  EXPECT_EQ(screen->Problem("gameServer"), "NOT A HOST:PORT — NOT SAVED");
  EXPECT_TRUE(hint.Style().Get(style::Color).has_value());
  EXPECT_TRUE(screen->SetConnection("gameServer", " 10.0.0.2:9001 "));
  EXPECT_EQ(store->Profile().Text("gameServer"), "10.0.0.2:9001");
  EXPECT_EQ(hint.Text(), "HOST:PORT OF THE MATCH SERVER");
  EXPECT_FALSE(hint.Style().Get(style::Color).has_value());
  EXPECT_FALSE(screen->Problem("gameServer"));

  // A refresh shows the stored address again.
  screen->SetConnection("gameServer", "nowhere");
  screen->Refresh();
  EXPECT_EQ(hint.Text(), "HOST:PORT OF THE MATCH SERVER");
  EXPECT_EQ(Control<SettingField>("gameServer").Field().Value(), "10.0.0.2:9001");
  EXPECT_THROW(SettingsScreen::Refusal("music", "x"), ArgumentError);
}

TEST_F(SettingsScreenServers, AWebServerIsAnHttpAddressStoredWithoutItsSpaces) {
  EXPECT_FALSE(screen->SetConnection("webServer", "ftp://files.example.org"));
  EXPECT_EQ(screen->Row("webServer").Hint->Text(), "NOT AN HTTP OR HTTPS URL — NOT SAVED");
  EXPECT_FALSE(screen->SetConnection("webServer", "http://api.example.org:99999"));
  EXPECT_THAT(File(), Not(HasSubstr("99999")));
  EXPECT_TRUE(screen->SetConnection("webServer", "  https://api.example.org/v1  "));
  EXPECT_THAT(File(), HasSubstr("\"webServer\": \"https://api.example.org/v1\""));
}

TEST_F(SettingsScreenServers, TheFieldCommitsWhatIsTypedIntoIt) {
  game.Click(screen->Tabs().Chips()[2]);
  SettingField& field = Control<SettingField>("gameServer");
  game.Click(field.Field().shared_from_this());
  // Emptied first, or the typed characters would join the stored address.
  field.Field().SetValue("");
  game.Type("192.168.1.4:7000");
  game.PressKey(host::Key::Return);
  EXPECT_EQ(store->Profile().Text("gameServer"), "192.168.1.4:7000");
}

// The deck row and the card art.

using SettingsScreenDecks = SettingsScreenTest;

TEST_F(SettingsScreenDecks, TheDeckRowChoosesTheAccountsActiveDeck) {
  EXPECT_EQ(Control<SettingDropdown>("activeDeck").Chosen().Text(), "NO DECKS YET");
  // Decks belong to an account: until one is opened the row has no deck to offer and only says so.
  decks.Open("ada", nullptr);
  const decks::DeckDocument first = decks.Create("Embers");
  const decks::DeckDocument second = decks.Create("Tides");
  screen->Refresh();
  SettingDropdown& deck = Control<SettingDropdown>("activeDeck");
  EXPECT_THAT(Values(deck.Choices()), ElementsAre(first.Id(), second.Id()));
  EXPECT_EQ(deck.Chosen().Text(), "EMBERS");
  deck.Choose(second.Id());
  EXPECT_EQ(decks.ActiveDeck(), second.Id());
  // The choice goes to the deck store, so the profile must gain no second copy that could
  // disagree.
  EXPECT_FALSE(store->Profile().Has("activeDeck"));
  decks.Close();
}

/// Card-art downloads whose state the test sets.
class DownloadsOfTheTest final : public CardArtDownloads {
 public:
  Status StatusOf(std::string_view tier) const override {
    const auto found = status.find(std::string(tier));
    return found == status.end() ? Status::Current : found->second;
  }
  double Done() const override { return done; }
  // Only records the request. Status and progress move when the test sets them, and the screen
  // hears of it through `changed`.
  void Bring(std::string_view tier) override { brought.emplace_back(tier); }
  Signal<>& Changed() override { return changed; }

  std::map<std::string, Status> status;
  double done = 0;
  std::vector<std::string> brought;
  Signal<> changed;
};

TEST_F(SettingsScreenDecks, TheArtRowFollowsTheDownloadOfTheChosenTier) {
  DownloadsOfTheTest downloads;
  ui::TextElement& hint = *screen->Row("cardArtQuality").Hint;
  screen->Watch(&downloads);
  EXPECT_EQ(hint.Text(), "FULL-ART CARDS LOAD AT THIS TIER");
  screen->SetChoice("cardArtQuality", "low");
  EXPECT_TRUE(downloads.brought.empty());

  downloads.status["high"] = CardArtDownloads::Status::Downloading;
  downloads.done = 0.425;
  game.Click(Control<SettingChoice>("cardArtQuality").Chips()[2]);
  EXPECT_THAT(downloads.brought, ElementsAre("high"));
  // 42.5 percent is shown as 42, without rounding the half up.
  EXPECT_EQ(hint.Text(), "DOWNLOADING — 42%");
  downloads.status["high"] = CardArtDownloads::Status::Failed;
  downloads.changed.emit();
  EXPECT_EQ(hint.Text(), "DOWNLOAD FAILED — CHOOSE IT AGAIN");
  EXPECT_TRUE(hint.Style().Get(style::Color).has_value());
  downloads.status["high"] = CardArtDownloads::Status::Ready;
  downloads.changed.emit();
  EXPECT_EQ(hint.Text(), "DOWNLOADED AND READY");
  EXPECT_FALSE(hint.Style().Get(style::Color).has_value());

  // `downloads` is a local and ends before the fixture's screen does, so the screen has to let go
  // of it first. The tier is still `Ready`, yet the row returns to its general words.
  screen->Watch(nullptr);
  downloads.changed.emit();
  EXPECT_EQ(hint.Text(), "FULL-ART CARDS LOAD AT THIS TIER");
}

// In a duel.

using SettingsScreenInADuel = SettingsScreenTest;

TEST_F(SettingsScreenInADuel, GreysWhatMayNotChangeWhileADuelRuns) {
  screen->InTheDuel();
  std::vector<std::string> greyed;
  for (const auto& row : screen->Rows())
    if (row->Element->HasClass(SettingsScreen::GreyedClass)) greyed.push_back(row->Key);
  // The order is that of the screen's rows, tab after tab. A new row that must not change during a
  // duel belongs in this list.
  EXPECT_THAT(greyed, ElementsAre("cardArtQuality", "placeholderArt", "brightness", "activeDeck",
                                  "showGuidesAgain", "webServer", "gameServer", "textSize",
                                  "highContrastUi", "colourblindMode", "interfaceLanguage",
                                  "cardTextLanguage"));
  EXPECT_FALSE(screen->Reset().IsEnabled());

  // A greyed control ignores the player; a live one does not.
  game.Click(screen->Tabs().Chips()[4]);
  game.Click(Control<SettingToggle>("highContrastUi").shared_from_this());
  EXPECT_FALSE(store->Profile().Has("highContrastUi"));
  game.Click(Control<SettingToggle>("reduceMotion").shared_from_this());
  EXPECT_TRUE(store->Profile().Flag("reduceMotion"));
}

// Lending rows to the first-run setup.

TEST_F(SettingsScreenBuild, ALentRowChangesTheSettingAsTheScreensOwnDoes) {
  const ui::Ref<> lists = ui::Make();
  tree->Add(lists);
  // Lending builds a second row with its own control over the same setting; the screen's row stays
  // where it is.
  SettingRow& lent = screen->Lend("masterVolume", lists.get());
  EXPECT_NE(lent.Element, screen->Row("masterVolume").Element);
  EXPECT_EQ(lent.Label->Text(), "Master volume");
  dynamic_cast<SettingSlider&>(*lent.Control).Choose(0.5);
  EXPECT_THAT(File(), HasSubstr("\"masterVolume\": 0.5"));
  EXPECT_THAT([&] { screen->Lend("vsync-nothing", lists.get()); },
              testing::ThrowsMessage<ArgumentError>(HasSubstr("no settings row on this platform")));
  EXPECT_THROW(screen->Lend("music", nullptr), ArgumentError);
  EXPECT_THROW(screen->Row("nothing"), ArgumentError);
}

TEST_F(SettingsScreenBuild, LendsTheSetupItsRowsAndOffersOnlyTheLanguagesTheGameSpeaks) {
  const ui::Ref<> lists = ui::Make();
  tree->Add(lists);
  SettingsLender& lender = screen->Lender();
  EXPECT_EQ(lender.KeysOn(SettingsTab::Accessibility),
            Names(screen->RowsOn(SettingsTab::Accessibility)));
  SettingRow lent = lender.Lend("interfaceLanguage", lists);
  // The lent dropdown and the screen's own are separate controls, so both lists are checked.
  for (const auto* dropdown :
       {&dynamic_cast<SettingDropdown&>(*lent.Control),
        &dynamic_cast<SettingDropdown&>(*screen->Row("interfaceLanguage").Control)}) {
    for (const std::string& value : Values(dropdown->Choices())) {
      const auto language = words::Narration::Named(std::string_view(value));
      ASSERT_TRUE(language) << value;
      EXPECT_TRUE(words::Languages::IsSpoken(*language)) << value;
    }
    EXPECT_THAT(Values(dropdown->Choices()), testing::Contains("en"));
  }
  // `match` is not a language, so this list cannot go through the check above.
  EXPECT_THAT(
      Values(dynamic_cast<SettingDropdown&>(*screen->Row("cardTextLanguage").Control).Choices()),
      testing::Contains("match"));
}

// A phone.

class SettingsScreenOnAPhone : public SettingsScreenTest {
 protected:
  SettingsScreenOnAPhone() : SettingsScreenTest(Driver::Phone()) {
    // The fixture picks its platform from `touch` when it opens the store, so both members must be
    // set here, before `SetUp`.
    touch = true;
    display->current = {2400, 1080, 120};
  }
};

TEST_F(SettingsScreenOnAPhone, ShowsTheTouchRowsAndTheDisplaysOwnFrameRates) {
  EXPECT_EQ(screen->Rows().size(), 32U);
  EXPECT_EQ(screen->Tabs().Options().size(), 6U);
  EXPECT_THAT(Displayed(screen->Rows()),
              ElementsAre("frameLimit", "cardArtQuality", "placeholderArt", "brightness"));
  EXPECT_EQ(screen->Note().Text(), "Changes apply immediately.");
  SettingDropdown& limit = Control<SettingDropdown>("frameLimit");
  // The rates stop at the display's own 120, and there is no unlimited choice on touch.
  EXPECT_THAT(Values(limit.Choices()), ElementsAre("30", "60", "120"));
  EXPECT_EQ(limit.Chosen().Text(), "60");
  limit.Choose("120");
  EXPECT_EQ(store->Profile().Number("frameLimit"), 120);

  display->current.RefreshRate = 60;
  store->Profile().Set("frameLimit", 144);
  screen->Refresh();
  EXPECT_THAT(Values(limit.Choices()), ElementsAre("30", "60"));
  // 144 stays stored, but this 60 hertz display does not offer it, so no choice is shown as taken.
  EXPECT_EQ(limit.Chosen().Text(), "");

  screen->InTheDuel();
  EXPECT_FALSE(screen->Row("textSize").Element->HasClass(SettingsScreen::GreyedClass));
}

// Nothing is clipped at the largest text size with high contrast on.

/// What of a text element's words lie outside the box it was given, or outside `within`.
std::optional<std::string> Clipped(const ui::TextElement& text, const Rect& within) {
  const Rect box = text.WorldRect();
  // The words are measured as wrapped to the box's width, so text that is too long shows as too
  // much height. For a box of 100 by 20, words needing 90 by 40 are reported. One unit of slack
  // covers rounding.
  const Vec2 needs = text.MeasureText(text.Text(), box.Width);
  if (needs.x > box.Width + 1 || needs.y > box.Height + 1)
    return fmt::format("{:.0f}x{:.0f} needed in {:.0f}x{:.0f}", needs.x, needs.y, box.Width,
                       box.Height);
  // Only left and right are compared with `within`, as rows further down are reached by scrolling.
  if (box.X < within.X - 1 || box.X + box.Width > within.X + within.Width + 1)
    return fmt::format("spans {:.0f} to {:.0f} of {:.0f} to {:.0f}", box.X, box.X + box.Width,
                       within.X, within.X + within.Width);
  return std::nullopt;
}

void ExpectNothingClipped(Driver& game, SettingsScreen& screen, ui::Element& tree) {
  // Read once: `Clipped` uses only its left edge and width, so a height that changes with the tab
  // does not matter.
  const Rect content = tree.Find("content")->WorldRect();
  for (const SettingOption& tab : screen.Tabs().Options()) {
    screen.ShowTab(*SettingsCatalogue::TabNamed(tab.Value));
    game.Step(3);
    for (const auto& row : screen.Rows()) {
      if (!row->Element->IsDisplayed()) continue;
      for (const auto& text : row->Element->FindAll<ui::TextElement>()) {
        if (!text->IsDisplayed() || text->Text().empty()) continue;
        if (const auto clipped = Clipped(*text, content))
          ADD_FAILURE() << tab.Value << " " << row->Key << " \"" << text->Text() << "\" "
                        << *clipped;
      }
    }
  }
}

TEST_F(SettingsScreenBuild, NothingIsClippedAtTheLargestTextInHighContrast) {
  screen->SetNumber("textSize", 1.3);
  screen->SetFlag("highContrastUi", true);
  game.Step(3);
  // Shows that high contrast took effect before anything is measured under it.
  EXPECT_TRUE(tree->FindByClass("plate--on-art-18")) << "high contrast made the panel solid";
  ExpectNothingClipped(game, *screen, *tree);
}

TEST_F(SettingsScreenOnAPhone, NothingIsClippedAtTheLargestTouchText) {
  screen->SetNumber("textSize", SettingsScreen::TouchTextSizeMaximum);
  screen->SetFlag("highContrastUi", true);
  game.Step(3);
  ExpectNothingClipped(game, *screen, *tree);
}

/// The settings folder is a file, so no save can land.
class SettingsScreenUnsaved : public SettingsScreenTest {
 protected:
  SettingsScreenUnsaved() {
    // A plain file stands where the folder would be, so neither the folder nor a file in it can be
    // made. This happens before `SetUp` opens the store.
    files::Replace(folder / "blocked", "a file where the settings folder should be");
    settingsFolder = folder / "blocked";
  }

  /// A save that fails is the log's to tell: the row goes on saying its own words.
  bool SaysItsOwnWords(std::string_view key) {
    // The words must match and no colour of the row's own may be set, since a complaint shows in
    // both.
    const ui::TextElement& hint = *screen->Row(key).Hint;
    return hint.Text() == screen->HintOf(key) && !hint.Style().Get(style::Color);
  }
};

TEST_F(SettingsScreenUnsaved, AChangeThatCannotBeSavedHoldsForTheRunAndTheLogSaysSo) {
  // Capturing starts before the first change, because the warning comes only once.
  LogCapture log;
  Control<SettingToggle>("vsync").Flip();
  EXPECT_FALSE(store->Profile().Flag("vsync")) << "the change holds";
  EXPECT_TRUE(SaysItsOwnWords("vsync"));

  // A dragged slider fails at every move: each move acts, and the log tells it once.
  for (const double volume : {0.2, 0.3, 0.4}) Control<SettingSlider>("music").Choose(volume);
  // The last move was to 0.4, and 20 times its base-10 logarithm is -7.96 decibels: the mixer
  // follows although nothing was saved.
  EXPECT_NEAR(mixer->levels.at(std::string(SettingsStore::MusicParameter)), -7.96f, 0.01f);
  EXPECT_TRUE(SaysItsOwnWords("music"));
  // Four saves have failed by now, one for the toggle and three for the slider, and there is still
  // a single warning.
  EXPECT_THAT(log.Lines(log::Level::Warning),
              ElementsAre(HasSubstr("the settings are kept for this run only: ")));

  // A resolution on trial still goes back when its time is up.
  Control<SettingDropdown>("resolution").Choose("1280x720");
  EXPECT_EQ(display->shown, "1280x720");
  game.Advance(Seconds(15.5));
  EXPECT_EQ(display->shown, "2560x1440");
  EXPECT_FALSE(screen->PendingResolution());

  screen->Reset().Clicked()();
  EXPECT_TRUE(store->Profile().Flag("vsync")) << "the defaults are back all the same";

  // Once the file can be written, the next change lands.
  std::filesystem::remove(folder / "blocked");
  // The toggle was on again after the reset, so this flip stores false; the save also creates the
  // folder that the file had blocked.
  Control<SettingToggle>("vsync").Flip();
  EXPECT_THAT(files::Read(folder / "blocked" / "settings.json"), HasSubstr("\"vsync\": false"));
}

/// A settings file that exists and cannot be read may hold the player's settings: it is never
/// overwritten, and what is changed holds for the run.
class SettingsScreenOverAnUnreadableFile : public SettingsScreenUnsaved {
 protected:
  SettingsScreenOverAnUnreadableFile() {
    // The base constructor has already pointed the store at the blocked path; clearing that sends
    // it to the test's own folder, where `settings.json` is itself a directory and cannot be read
    // as a file.
    settingsFolder.reset();
    std::filesystem::create_directory(folder / "settings.json");
    files::Replace(folder / "settings.json" / "inside", "kept");
  }
};

TEST_F(SettingsScreenOverAnUnreadableFile, LeavesTheFileAlone) {
  Control<SettingChoice>("cardAnimationSpeed").Choose("fast");
  EXPECT_EQ(DuelPreferences::CardTravelScale(), 0.5f);
  EXPECT_TRUE(SaysItsOwnWords("cardAnimationSpeed"));
  EXPECT_EQ(files::Read(folder / "settings.json" / "inside"), "kept");
}

}  // namespace
}  // namespace quennath::menus
