/*
 * Pins down the settings catalogue: its rows and their order, tabs, ranges, hints, choices and
 * credits. The catalogue is static data, so the tests query it directly without a panel or a
 * profile. Many answers depend on a touch flag, and those tests ask with both values where the
 * answers may differ. Expected texts are written out in full, so a change to the catalogue has to
 * be made here as well, and one test checks that its wording consists of known menu phrases.
 */
#include "menus/settings/settings_catalogue.h"

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "words/menus/menu_words.h"

namespace quennath::menus {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using Catalogue = SettingsCatalogue;
using words::MenuWords;

// Takes pointers because RowsOn hands out a selection of the catalogue's rows in that form.
std::vector<std::string> KeysOf(const std::vector<const Catalogue::Spec*>& rows) {
  std::vector<std::string> keys;
  for (const auto* spec : rows) keys.push_back(spec->Key);
  return keys;
}

// Throws with the key's name when there is no such row, so a misspelt key fails its test legibly
// instead of dereferencing null.
const Catalogue::Spec& Row(std::string_view key) {
  const Catalogue::Spec* spec = Catalogue::Find(key);
  if (!spec) throw std::runtime_error("no row " + std::string(key));
  return *spec;
}

TEST(SettingsCatalogue, ListsEveryRowInOrderWithItsTabAndControl) {
  // Tab and kind by their numbers: Video 0 ... Credits 6; Toggle 0, Choice 1, Dropdown 2,
  // Slider 3, Field 4, Text 5, Action 6.
  const char* expected[] = {
      "resolution 0 2",
      "displayMode 0 1",
      "frameLimit 0 2",
      "vsync 0 0",
      "limitInBackground 0 0",
      "cardArtQuality 0 1",
      "placeholderArt 0 0",
      "brightness 0 3",
      "masterVolume 1 3",
      "music 1 3",
      "soundEffects 1 3",
      "interfaceSounds 1 1",
      "muteWhenUnfocused 1 0",
      "cardAnimationSpeed 2 1",
      "showOpponentTimers 2 0",
      "autoChooseOnlyOption 2 0",
      "confirmMultipleChoice 2 0",
      "notificationSeconds 2 3",
      "activeDeck 2 2",
      "showGuidesAgain 2 6",
      "webServer 2 4",
      "gameServer 2 4",
      "showCountsHotkey 3 1",
      "showOptionsHotkey 3 1",
      "textSize 4 3",
      "highContrastUi 4 0",
      "reduceMotion 4 0",
      "colourblindMode 4 2",
      "interfaceLanguage 5 2",
      "cardTextLanguage 5 2",
      "credits.product 6 5",
      "credits.company 6 5",
      "credits.build 6 5",
      "credits.engine 6 5",
      "credits.rendering 6 5",
      "credits.input 6 5",
      "credits.type 6 5",
      "credits.licence 6 5",
  };
  std::vector<std::string> rows;
  // Casting both enums to numbers means that reordering their members fails the test, even if the
  // rows themselves are unchanged.
  for (const auto& spec : Catalogue::Rows())
    rows.push_back(spec.Key + " " + std::to_string(static_cast<int>(spec.Tab)) + " " +
                   std::to_string(static_cast<int>(spec.Kind)));
  EXPECT_THAT(rows, ElementsAreArray(expected));
  for (const auto& spec : Catalogue::Rows()) EXPECT_FALSE(spec.Placeholder) << spec.Key;
}

TEST(SettingsCatalogue, ATouchDeviceLeavesOutTheDisplayWindowAndHotkeyRowsAndTheControlsTab) {
  // Of the 38 rows, the six marked DesktopOnly below are left out on touch, which gives 32.
  EXPECT_EQ(Catalogue::RowsOn(false).size(), 38u);
  const auto touch = Catalogue::RowsOn(true);
  EXPECT_EQ(touch.size(), 32u);
  std::vector<std::string> left;
  for (const auto& spec : Catalogue::Rows())
    if (spec.DesktopOnly) left.push_back(spec.Key);
  EXPECT_THAT(left, ElementsAre("resolution", "displayMode", "vsync", "limitInBackground",
                                "showCountsHotkey", "showOptionsHotkey"));
  std::vector<const Catalogue::Spec*> video;
  for (const auto* spec : touch)
    if (spec->Tab == SettingsTab::Video) video.push_back(spec);
  EXPECT_THAT(KeysOf(video),
              ElementsAre("frameLimit", "cardArtQuality", "placeholderArt", "brightness"));

  std::vector<std::string> tabs;
  // The two hotkey rows are the only ones on the Controls tab. Without them it would be empty, so
  // touch offers six tabs instead of seven.
  for (const auto& option : Catalogue::TabOptions(true))
    tabs.push_back(option.Value + " " + option.Label);
  EXPECT_THAT(tabs,
              ElementsAre("Video VIDEO", "Audio AUDIO", "Gameplay GAMEPLAY",
                          "Accessibility ACCESSIBILITY", "Language LANGUAGE", "Credits CREDITS"));
  EXPECT_EQ(Catalogue::TabOptions(false).size(), 7u);
  EXPECT_EQ(Catalogue::TabOptions(false)[3].Value, "Controls");
  EXPECT_EQ(Catalogue::TabNamed("Accessibility"), SettingsTab::Accessibility);
  // Tab names must match exactly, capitals included; anything else gives nullopt, not a default
  // tab.
  EXPECT_EQ(Catalogue::TabNamed("video"), std::nullopt);
}

TEST(SettingsCatalogue, KnowsWhichRowsStayChangeableInADuel) {
  const char* live[] = {"resolution",
                        "displayMode",
                        "frameLimit",
                        "vsync",
                        "limitInBackground",
                        "masterVolume",
                        "music",
                        "soundEffects",
                        "interfaceSounds",
                        "muteWhenUnfocused",
                        "cardAnimationSpeed",
                        "showOpponentTimers",
                        "autoChooseOnlyOption",
                        "confirmMultipleChoice",
                        "notificationSeconds",
                        "showCountsHotkey",
                        "showOptionsHotkey",
                        "reduceMotion"};
  const char* greyed[] = {"cardArtQuality",    "placeholderArt",  "brightness",
                          "activeDeck",        "showGuidesAgain", "webServer",
                          "gameServer",        "highContrastUi",  "colourblindMode",
                          "interfaceLanguage", "cardTextLanguage"};
  // These 18 rows, the 11 greyed ones, textSize and the eight credits rows add up to the 38 of the
  // catalogue, so a new row belongs in one of these groups. Both flag values are tried because the
  // answer must not depend on it here.
  for (const char* key : live) {
    EXPECT_TRUE(Catalogue::LiveInADuel(key, false)) << key;
    EXPECT_TRUE(Catalogue::LiveInADuel(key, true)) << key;
  }
  for (const char* key : greyed) {
    EXPECT_FALSE(Catalogue::LiveInADuel(key, false)) << key;
    EXPECT_FALSE(Catalogue::LiveInADuel(key, true)) << key;
  }
  // The one row whose answer turns on the flag.
  EXPECT_TRUE(Catalogue::LiveInADuel("textSize", true));
  EXPECT_FALSE(Catalogue::LiveInADuel("textSize", false));
  // Credits rows cannot be changed at all, and a key that no row has, even an empty one, answers
  // false instead of throwing.
  for (const char* key : {"credits.build", "credits.type", "tutorialsFinished", ""}) {
    EXPECT_FALSE(Catalogue::LiveInADuel(key, false)) << key;
    EXPECT_FALSE(Catalogue::LiveInADuel(key, true)) << key;
  }
}

TEST(SettingsCatalogue, AnswersEachRowsWordsHintsAndRanges) {
  EXPECT_EQ(Catalogue::Says("activeDeck"), "NO DECKS YET");
  EXPECT_EQ(Catalogue::Says("showGuidesAgain"), "SHOW AGAIN");
  EXPECT_EQ(Catalogue::Says("credits.licence"), "SIL OPEN FONT LICENCE 1.1");
  // A row without words of its own and a key without a row both give empty text, so the result
  // does not tell them apart.
  EXPECT_EQ(Catalogue::Says("frameLimit"), "");
  EXPECT_EQ(Catalogue::Says("nothing"), "");

  // Text may grow further on touch, up to 1.6 rather than 1.3, while brightness has the same
  // maximum on both.
  EXPECT_EQ(Row("textSize").MaximumOn(true), 1.6);
  EXPECT_EQ(Row("textSize").MaximumOn(false), 1.3);
  EXPECT_EQ(Row("textSize").Minimum, 0.85);
  EXPECT_EQ(Row("brightness").MaximumOn(true), 1);
  EXPECT_EQ(Row("brightness").MaximumOn(false), 1);
  EXPECT_EQ(Row("notificationSeconds").Step, 1);
  EXPECT_EQ(Row("notificationSeconds").MaximumOn(false), 5);
  // The formatter belongs to the row: this one reads whole seconds in steps of 1, while music has
  // a free range and reads percents.
  EXPECT_EQ(Row("notificationSeconds").Format(3), "3s");
  EXPECT_EQ(Row("music").Format(0.8), "80%");
  EXPECT_EQ(Row("music").Step, 0);

  // The hint differs by device here, since only one of the two wordings speaks of a battery.
  EXPECT_EQ(Row("frameLimit").HintOn(true), "CAPPING SAVES BATTERY AND HEAT");
  EXPECT_EQ(Row("frameLimit").HintOn(false), "CAPPING SAVES HEAT ON LAPTOPS");
  EXPECT_EQ(Row("muteWhenUnfocused").HintOn(true), "SILENT WHILE ANOTHER APP IS IN FRONT");
  EXPECT_EQ(Row("textSize").HintOn(true), "TYPE ONLY, PANELS STAY PUT");
  EXPECT_EQ(Row("resolution").HintOn(false), "");

  EXPECT_EQ(Catalogue::TitleOf(SettingsTab::Video), "DISPLAY");
  EXPECT_EQ(Catalogue::NoteOf(SettingsTab::Video, true), "Changes apply immediately.");
  EXPECT_EQ(Catalogue::NoteOf(SettingsTab::Video, false),
            "Changes apply immediately. Resolution reverts after 15 seconds if unconfirmed.");
  EXPECT_EQ(Catalogue::NoteOf(SettingsTab::Audio, true), "Volumes apply as you drag.");
  EXPECT_EQ(Catalogue::NoteOf(SettingsTab::Credits, false), "");
}

TEST(SettingsCatalogue, OffersItsChoicesWithTheirOwnNamesOrAsPhrases) {
  // Writes "said" for a label that is a menu phrase and "as" for one shown as it stands, so the
  // lists below check that flag along with value and label.
  const auto shown = [](std::span<const SettingOption> options) {
    std::vector<std::string> rows;
    for (const auto& option : options)
      rows.push_back(option.Value + (option.Phrase ? " said " : " as ") + option.Label);
    return rows;
  };
  // The numbers stand for themselves; only the value -1 needs a phrase, "UNLIMITED".
  EXPECT_THAT(shown(Catalogue::FrameLimits()),
              ElementsAre("30 as 30", "60 as 60", "120 as 120", "144 as 144", "165 as 165",
                          "240 as 240", "-1 said UNLIMITED"));
  EXPECT_THAT(shown(Catalogue::Modifiers()),
              ElementsAre("none said NONE", "alt as ALT", "ctrl as CTRL", "shift as SHIFT"));
  EXPECT_THAT(shown(Catalogue::DisplayModes()),
              ElementsAre("fullscreen said FULLSCREEN", "borderless said BORDERLESS",
                          "windowed said WINDOWED"));
  // Each language is written in its own tongue, so none of these labels is a phrase to be looked
  // up.
  EXPECT_THAT(shown(Catalogue::Languages()),
              ElementsAre("en as ENGLISH", "es as ESPAÑOL", "pt as PORTUGUÊS (PORTUGAL)",
                          "pt-BR as PORTUGUÊS (BRASIL)", "it as ITALIANO", "fr as FRANÇAIS",
                          "de as DEUTSCH", "nl as NEDERLANDS", "ca as CATALÀ", "da as DANSK",
                          "nb as NORSK", "sv as SVENSKA", "is as ÍSLENSKA", "ru as РУССКИЙ",
                          "ja as 日本語", "ko as 한국어", "zh-Hans as 简体中文"));
  const auto cards = Catalogue::CardLanguages();
  // The 17 interface languages plus "match" in front make 18, which puts the last language at
  // index 17.
  ASSERT_EQ(cards.size(), 18u);
  EXPECT_EQ(shown(cards.first(1))[0], "match said MATCH INTERFACE");
  EXPECT_EQ(cards[17].Value, "zh-Hans");
  EXPECT_EQ(Row("cardArtQuality").Options.size(), 3u);
  EXPECT_EQ(Row("colourblindMode").Options[0].Value, "off");
  // These two are dropdowns as well, but the catalogue holds no choices for them.
  EXPECT_TRUE(Row("resolution").Options.empty());
  EXPECT_TRUE(Row("activeDeck").Options.empty());
}

TEST(SettingsCatalogue, SaysNothingThatIsNotAMenuPhrase) {
  std::vector<std::string> english;
  for (const auto& spec : Catalogue::Rows()) {
    english.push_back(spec.Label);
    // Hints are gathered for both devices, as either wording can be shown. Empty ones are skipped,
    // being no phrase.
    for (bool touch : {false, true})
      if (!spec.HintOn(touch).empty()) english.push_back(spec.HintOn(touch));
    for (const auto& option : spec.Options)
      if (option.Phrase) english.push_back(option.Label);
    // Only the words of actions and dropdowns are gathered. Those of the credits rows, such as
    // typeface names, are not held to the phrase list.
    if (spec.Kind == SettingKind::Action || spec.Kind == SettingKind::Dropdown)
      if (spec.Says) english.push_back(*spec.Says);
  }
  for (bool touch : {false, true})
    for (const auto& tab : Catalogue::TabOptions(touch)) {
      english.push_back(tab.Label);
      // Leads each tab's value back to its number, which the title and note are looked up by. The
      // ASSERT stops the test before an empty optional is dereferenced.
      const auto number = Catalogue::TabNamed(tab.Value);
      ASSERT_TRUE(number) << tab.Value;
      english.push_back(std::string(Catalogue::TitleOf(*number)));
      if (!Catalogue::NoteOf(*number, touch).empty())
        english.push_back(std::string(Catalogue::NoteOf(*number, touch)));
    }
  // This is a toggle's word and not a row's, so the loops above do not gather it.
  english.push_back("ON");
  for (const std::string& phrase : english) EXPECT_TRUE(MenuWords::Knows(phrase)) << phrase;
}

TEST(SettingsCatalogue, CreditsNameTheBuildAndOtherwiseTheirOwnWords) {
  EXPECT_EQ(Catalogue::CreditsValue("credits.product", ""), "QUENNATH");
  EXPECT_EQ(Catalogue::CreditsValue("credits.company", ""), "THE QUENNATH DEVELOPERS");
  // The build text is not fixed here. It only has to be non-empty and to reappear unchanged at the
  // end of the engine line.
  const std::string build = Catalogue::CreditsValue("credits.build", "");
  EXPECT_FALSE(build.empty());
  EXPECT_EQ(Catalogue::CreditsValue("credits.engine", ""), "QUENNATH PLATFORM " + build);
  // The second argument is the text to fall back on. Product, company, build and engine answer
  // without it, while this key and an unknown one return what they are given.
  EXPECT_EQ(Catalogue::CreditsValue("credits.type", Catalogue::Says("credits.type")),
            "CINZEL · SPECTRAL · NOTO SERIF");
  EXPECT_EQ(Catalogue::CreditsValue("credits.anything", "AS GIVEN"), "AS GIVEN");
}

}  // namespace
}  // namespace quennath::menus
