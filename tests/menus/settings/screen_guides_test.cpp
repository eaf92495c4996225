/*
 * Checks the guide steps listed for each menu screen and the record of which guides a player has
 * seen, which is one comma-separated string of screen names under a single settings key. The table
 * tests compare the steps with fixed counts, element names and known menu phrases. The record
 * tests put a raw string into an empty profile, then read it through SeenIn and Seen. Record and
 * Forget change the profile they are given, so each test builds its own.
 */
#include "menus/settings/screen_guides.h"

#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/errors.h"
#include "menus/settings/settings_profile.h"
#include "words/menus/menu_words.h"

namespace quennath::menus {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Writes the string straight into the profile instead of going through Record, so a test can start
// from text that Record would have tidied.
SettingsProfile Recorded(std::string_view record) {
  SettingsProfile settings = SettingsProfile::Empty(host::Platform::Linux);
  settings.Set(ScreenGuides::Key, record);
  return settings;
}

TEST(ScreenGuides, EachScreenHasItsStepsAndTheSignInStoreAndTutorialsNone) {
  const std::pair<MenuScreen, std::size_t> counts[] = {
      {MenuScreen::Login, 0},       {MenuScreen::Register, 0},    {MenuScreen::Dashboard, 7},
      {MenuScreen::Matchmaking, 4}, {MenuScreen::DeckManager, 5}, {MenuScreen::DeckBuilder, 6},
      {MenuScreen::Store, 0},       {MenuScreen::Settings, 4},    {MenuScreen::Rulebook, 3},
      {MenuScreen::Tutorials, 0},   {MenuScreen::Collection, 2},
  };
  for (const auto& [screen, count] : counts) {
    EXPECT_EQ(ScreenGuides::Of(screen).size(), count) << NameOf(screen);
    // The braces make a temporary size_t, so both sides compare as unsigned numbers.
    EXPECT_LE(ScreenGuides::Of(screen).size(), std::size_t{ScreenGuides::MostSteps});
  }

  std::vector<std::string> dashboard;
  // A step without an element goes in as "-", so a step that lost its target shows up in its place
  // in the list instead of shortening it.
  for (const GuideStep& step : ScreenGuides::Of(MenuScreen::Dashboard))
    dashboard.push_back(step.Element().value_or("-"));
  EXPECT_THAT(dashboard, ElementsAre("nav-play", "nav-tutorial", "nav-decks", "nav-collection",
                                     "identity", "nav-settings", "legal"));
  EXPECT_THAT(ScreenGuides::Of(MenuScreen::Matchmaking)[1].Elements(),
              ElementsAre("format-ranked", "format-private"));
  EXPECT_EQ(ScreenGuides::Of(MenuScreen::Settings)[3].Element(), "chip-Gameplay");
  // The last rulebook step points at nothing: its list is empty and Element gives nullopt rather
  // than an empty name.
  EXPECT_THAT(ScreenGuides::Of(MenuScreen::Rulebook)[2].Elements(), IsEmpty());
  EXPECT_EQ(ScreenGuides::Of(MenuScreen::Rulebook)[2].Element(), std::nullopt);
}

TEST(ScreenGuides, EveryWordOfEveryStepIsAMenuPhrase) {
  for (const auto& [screen, steps] : ScreenGuides::Table())
    for (const GuideStep& step : steps) {
      EXPECT_TRUE(words::MenuWords::Knows(step.Title())) << step.Title();
      EXPECT_TRUE(words::MenuWords::Knows(step.Body())) << step.Body();
      if (step.TouchBody()) EXPECT_TRUE(words::MenuWords::Knows(*step.TouchBody()));
    }
}

TEST(ScreenGuides, AStepSaysTapOnTouchOnlyWhereItHasATouchWording) {
  const auto dashboard = ScreenGuides::Of(MenuScreen::Dashboard);
  // This step has no touch wording, so asking for the touch body falls back to the ordinary one.
  EXPECT_EQ(dashboard[0].BodyOn(true),
            "Find a duel here, with the deck you have chosen to queue with.");
  EXPECT_EQ(dashboard[4].BodyOn(false),
            "Your name, rank and rating. Click your avatar to change it.");
  EXPECT_EQ(dashboard[4].BodyOn(true), "Your name, rank and rating. Tap your avatar to change it.");
}

TEST(ScreenGuides, AStepRefusesAMissingListTitleOrBodyInThatOrder) {
  const std::vector<std::string> none;
  const std::string words = "PLAY";
  // Gives the parameter name carried by the ArgumentError, or "nothing" if the call goes through.
  // An exception of another type escapes and fails the test.
  const auto refused = [](auto make) -> std::string {
    try {
      make();
    } catch (const ArgumentError& error) {
      return error.Parameter();
    }
    return "nothing";
  };
  // Each call makes one more argument valid, so the name that comes back shows which check runs
  // first.
  EXPECT_EQ(refused([&] { GuideStep(nullptr, nullptr, nullptr, std::nullopt); }), "elements");
  EXPECT_EQ(refused([&] { GuideStep(&none, nullptr, nullptr, std::nullopt); }), "title");
  EXPECT_EQ(refused([&] { GuideStep(&none, &words, nullptr, std::nullopt); }), "body");
  // Only a null list is refused; an empty one makes a valid step.
  const GuideStep step(&none, &words, &words, std::nullopt);
  EXPECT_THAT(step.Elements(), IsEmpty());
  EXPECT_EQ(step.BodyOn(true), "PLAY");
}

TEST(ScreenGuides, WithNoRecordEveryGuideIsDue) {
  const SettingsProfile settings = SettingsProfile::Empty(host::Platform::Linux);
  EXPECT_THAT(ScreenGuides::SeenIn(settings), IsEmpty());
  for (const auto& [screen, steps] : ScreenGuides::Table())
    EXPECT_FALSE(ScreenGuides::Seen(settings, screen)) << NameOf(screen);
}

TEST(ScreenGuides, ADamagedRecordReadsCleanAndRecordingTidiesIt) {
  // Names are trimmed, the blank entry and the second "Dashboard" are dropped, and first
  // appearance sets the order. Case counts, so "dashboard" stays as a name of its own, and
  // "Elsewhere" is kept too.
  SettingsProfile settings = Recorded(" Dashboard, ,Settings , Dashboard ,Elsewhere,dashboard");
  EXPECT_THAT(ScreenGuides::SeenIn(settings),
              ElementsAre("Dashboard", "Settings", "Elsewhere", "dashboard"));
  EXPECT_TRUE(ScreenGuides::Seen(settings, MenuScreen::Settings));
  EXPECT_FALSE(ScreenGuides::Seen(settings, MenuScreen::Matchmaking));

  // Recording writes the tidied list back with the new name at its end.
  ScreenGuides::Record(settings, MenuScreen::Matchmaking);
  EXPECT_EQ(settings.Text(ScreenGuides::Key), "Dashboard,Settings,Elsewhere,dashboard,Matchmaking");
  EXPECT_TRUE(ScreenGuides::Seen(settings, MenuScreen::Matchmaking));

  // A name already present is not added again, yet the text is still rewritten without its repeat
  // and trailing comma.
  SettingsProfile again = Recorded("Settings,  Settings,");
  ScreenGuides::Record(again, MenuScreen::Settings);
  EXPECT_EQ(again.Text(ScreenGuides::Key), "Settings");
}

TEST(ScreenGuides, ForgettingKeepsTheKeyEmptyAndMakesEveryGuideDueAgain) {
  SettingsProfile settings = Recorded("Dashboard,Settings");
  ScreenGuides::Forget(settings);
  // The key remains with empty text, which reads the same as having seen nothing.
  EXPECT_TRUE(settings.Has(ScreenGuides::Key));
  EXPECT_EQ(settings.Text(ScreenGuides::Key), "");
  EXPECT_FALSE(ScreenGuides::Seen(settings, MenuScreen::Settings));
}

}  // namespace
}  // namespace quennath::menus
