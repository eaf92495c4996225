/*
 * Checks how a registry of placeholder elements, kept per menu screen, changes the elements it is
 * given and the lists it hands out. Register and Record both append a name and an element to a
 * screen's two lists and mark the element with a class; Register also disables it. Release finds a
 * name on one screen, takes the entry out and undoes the marks. The lists come back as references,
 * and the tests hold some of them across later calls.
 */
#include "menus/kit/placeholder_registry.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/errors.h"

namespace quennath::menus {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class Placeholders : public testing::Test {
 protected:
  PlaceholderRegistry registry;
  ui::Ref<> topup = ui::Make();
  ui::Ref<> offer = ui::Make();
  ui::Ref<> region = ui::Make();
};

TEST_F(Placeholders, RegisteringMarksAndDisablesWhileRecordingOnlyMarks) {
  registry.Register(MenuScreen::Store, "topup", topup.get());
  registry.Record(MenuScreen::Store, "offer", offer.get());
  EXPECT_TRUE(topup->HasClass("placeholder"));
  EXPECT_FALSE(topup->IsEnabledSelf());
  EXPECT_TRUE(offer->HasClass("placeholder"));
  EXPECT_TRUE(offer->IsEnabledSelf());
  EXPECT_THAT(registry.NamesOn(MenuScreen::Store), ElementsAre("topup", "offer"));
  EXPECT_THAT(registry.On(MenuScreen::Store), ElementsAre(topup, offer));
  EXPECT_THAT(registry.NamesOn(MenuScreen::Matchmaking), IsEmpty());
}

TEST_F(Placeholders, AReleaseTakesTheFirstOfANameAndEnablesItWhateverHadDisabledIt) {
  // Record leaves the enabled state alone, so this element is still disabled when it is released.
  // That it ends up enabled shows that Release does not restore an earlier state.
  offer->SetEnabled(false);
  registry.Record(MenuScreen::Store, "offer", offer.get());
  // A second entry under the same name: the release has to drop the first from both lists and
  // leave this one marked and disabled.
  registry.Register(MenuScreen::Store, "offer", region.get());
  const auto& names = registry.NamesOn(MenuScreen::Store);
  const auto& elements = registry.On(MenuScreen::Store);

  registry.Release(MenuScreen::Store, "offer");
  EXPECT_TRUE(offer->IsEnabledSelf());
  EXPECT_FALSE(offer->HasClass("placeholder"));
  EXPECT_FALSE(region->IsEnabledSelf());
  EXPECT_TRUE(region->HasClass("placeholder"));
  // The lists handed out before follow the registry.
  EXPECT_THAT(names, ElementsAre("offer"));
  EXPECT_THAT(elements, ElementsAre(region));
}

TEST_F(Placeholders, AReleaseOfWhatWasNeverRecordedChangesNothing) {
  const auto& empty = registry.NamesOn(MenuScreen::Dashboard);
  // Three misses follow: a name on a screen with no entries, an unknown name on a screen that has
  // one, and a known name on the wrong screen.
  registry.Release(MenuScreen::Dashboard, "badge.elo");
  registry.Register(MenuScreen::Store, "topup", topup.get());
  registry.Release(MenuScreen::Store, "promos");
  registry.Release(MenuScreen::Dashboard, "topup");
  EXPECT_THAT(registry.NamesOn(MenuScreen::Store), ElementsAre("topup"));
  EXPECT_FALSE(topup->IsEnabledSelf());

  // A screen's list that was empty when asked for is as live as any.
  registry.Register(MenuScreen::Dashboard, "badge.elo", offer.get());
  EXPECT_THAT(empty, ElementsAre("badge.elo"));
}

TEST_F(Placeholders, AMissingElementNamesItselfAndItsScreenAndIsNotRecorded) {
  try {
    registry.Register(MenuScreen::Store, "topup", nullptr);
    // FAIL returns from the test here; without it a call that threw nothing would pass unnoticed.
    FAIL() << "a missing element was registered";
  } catch (const ArgumentError& error) {
    EXPECT_EQ(error.Parameter(), "element");
    EXPECT_STREQ(error.what(), "no element named topup on Store to register as a placeholder");
  }
  // The empty lists below show that the null check comes before either list is touched.
  EXPECT_THROW(registry.Record(MenuScreen::DeckBuilder, "x", nullptr), ArgumentError);
  EXPECT_THAT(registry.NamesOn(MenuScreen::Store), IsEmpty());
  EXPECT_THAT(registry.On(MenuScreen::DeckBuilder), IsEmpty());
}

TEST(MenuScreens, AreNamedAsTheSettingsStoreThem) {
  EXPECT_EQ(NameOf(MenuScreen::Login), "Login");
  EXPECT_EQ(NameOf(MenuScreen::DeckManager), "DeckManager");
  EXPECT_EQ(NameOf(MenuScreen::Collection), "Collection");
  // A value outside the enumeration is written as its number.
  EXPECT_EQ(NameOf(static_cast<MenuScreen>(11)), "11");
  EXPECT_EQ(MenuScreenNamed("Tutorials"), MenuScreen::Tutorials);
  // Pins the enumerator's number, so one inserted ahead of it would fail here.
  EXPECT_EQ(static_cast<int>(*MenuScreenNamed("Settings")), 7);
  // The match is exact in case and spacing, and a number is not read back as a screen, though 7 is
  // the value of Settings.
  for (auto text : {"", "tutorials", "Tutorials ", "7"})
    EXPECT_EQ(MenuScreenNamed(text), std::nullopt) << text;
}

}  // namespace
}  // namespace quennath::menus
