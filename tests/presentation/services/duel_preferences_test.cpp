/*
 * Checks the preferences of a duel: their defaults, that a written value is read back, how words
 * turn into scales and hotkey modifiers, and when a modifier counts as held. The preferences are
 * read and written through static functions, so every test works on the same state. Nothing in the
 * file restores a written value, so the test of the defaults holds only where the preferences are
 * fresh when it starts. The tests of held modifiers feed key events through the host's input
 * instead.
 */
#include "presentation/services/duel_preferences.h"

#include <string_view>
#include <utility>

#include <gtest/gtest.h>

#include "platform/host/input.h"
#include "platform/host/simulation.h"

namespace quennath::presentation {
namespace {

// The pump follows the injection so that the event has been taken in before the caller's next
// expectation. `held` is the modifier state reported along with the key, and it is empty unless a
// test gives one.
void Press(host::Key key, bool down, host::Modifiers held = {}) {
  host::Input::Inject(host::KeyInput{.Key = key, .Down = down, .Held = held});
  host::Input::Pump();
}

TEST(DuelPreferences, StartAtTheirDefaults) {
  EXPECT_EQ(DuelPreferences::TextScale(), 1);
  EXPECT_FALSE(DuelPreferences::ReduceMotion());
  EXPECT_TRUE(DuelPreferences::AutoChooseTheOnlyOption());
  EXPECT_FALSE(DuelPreferences::ConfirmMultipleChoice());
  EXPECT_EQ(DuelPreferences::Counts(), HotkeyModifier::Alt);
  EXPECT_EQ(DuelPreferences::Options(), HotkeyModifier::Ctrl);
  EXPECT_TRUE(DuelPreferences::ShowOpponentRope());
  EXPECT_EQ(DuelPreferences::CardTravelScale(), 1);
  EXPECT_EQ(DuelPreferences::ReplayTravelScale(), 1);
  EXPECT_EQ(DuelPreferences::NoticeSeconds(), 5);
}

TEST(DuelPreferences, AWrittenValueIsReadAtOnce) {
  // Each value written here differs from its default, so a setter that did nothing would fail. All
  // the writes come before the first read, which also shows a setter that overwrites another one's
  // value.
  DuelPreferences::SetTextScale(1.5f);
  DuelPreferences::SetReduceMotion(true);
  DuelPreferences::SetAutoChooseTheOnlyOption(false);
  DuelPreferences::SetConfirmMultipleChoice(true);
  DuelPreferences::SetCounts(HotkeyModifier::None);
  DuelPreferences::SetOptions(HotkeyModifier::Shift);
  DuelPreferences::SetShowOpponentRope(false);
  DuelPreferences::SetCardTravelScale(0.5f);
  DuelPreferences::SetReplayTravelScale(0.25f);
  DuelPreferences::SetNoticeSeconds(0);
  EXPECT_EQ(DuelPreferences::TextScale(), 1.5f);
  EXPECT_TRUE(DuelPreferences::ReduceMotion());
  EXPECT_FALSE(DuelPreferences::AutoChooseTheOnlyOption());
  EXPECT_TRUE(DuelPreferences::ConfirmMultipleChoice());
  EXPECT_EQ(DuelPreferences::Counts(), HotkeyModifier::None);
  EXPECT_EQ(DuelPreferences::Options(), HotkeyModifier::Shift);
  EXPECT_FALSE(DuelPreferences::ShowOpponentRope());
  EXPECT_EQ(DuelPreferences::CardTravelScale(), 0.5f);
  EXPECT_EQ(DuelPreferences::ReplayTravelScale(), 0.25f);
  EXPECT_EQ(DuelPreferences::NoticeSeconds(), 0);
}

TEST(DuelPreferences, CardSpeedWordsBecomeScalesAndAnyOtherIsOne) {
  // The match is on the whole word and its exact case: "Slow" and "fastest" both give 1, although
  // "slow" and "fast" are known.
  const std::pair<std::string_view, float> cases[] = {
      {"slow", 1.5f}, {"fast", 0.5f}, {"normal", 1}, {"", 1}, {"Slow", 1}, {"fastest", 1}};
  for (const auto& [word, scale] : cases)
    EXPECT_EQ(DuelPreferences::TravelScale(word), scale) << word;
}

TEST(DuelPreferences, HotkeyWordsGoBothWaysAndAnUnknownOneIsNone) {
  const std::pair<std::string_view, HotkeyModifier> words[] = {
      {"alt", HotkeyModifier::Alt},     {"ctrl", HotkeyModifier::Ctrl},
      {"shift", HotkeyModifier::Shift}, {"none", HotkeyModifier::None},
      {"cmd", HotkeyModifier::None},    {"Alt", HotkeyModifier::None},
      {"", HotkeyModifier::None}};
  for (const auto& [word, modifier] : words) EXPECT_EQ(DuelPreferences::Modifier(word), modifier);

  // `Value` gives the word that `Modifier` reads back, so Ctrl goes to "ctrl" and returns as Ctrl.
  // `Word` gives a capitalised one that does not make the round trip: "Alt" is read as None above.
  EXPECT_EQ(DuelPreferences::Value(HotkeyModifier::Alt), "alt");
  EXPECT_EQ(DuelPreferences::Value(HotkeyModifier::Ctrl), "ctrl");
  EXPECT_EQ(DuelPreferences::Value(HotkeyModifier::Shift), "shift");
  EXPECT_EQ(DuelPreferences::Value(HotkeyModifier::None), "none");
  // A number cast into the enum that matches none of the named modifiers gets the same word as
  // None.
  EXPECT_EQ(DuelPreferences::Value(static_cast<HotkeyModifier>(9)), "none");
  EXPECT_EQ(DuelPreferences::Word(HotkeyModifier::Alt), "Alt");
  EXPECT_EQ(DuelPreferences::Word(HotkeyModifier::Ctrl), "Ctrl");
  EXPECT_EQ(DuelPreferences::Word(HotkeyModifier::Shift), "Shift");
  EXPECT_EQ(DuelPreferences::Word(HotkeyModifier::None), "nothing");
  EXPECT_EQ(DuelPreferences::Word(static_cast<HotkeyModifier>(-1)), "nothing");
}

TEST(DuelPreferences, AModifierIsHeldWhileItsKeyIsDown) {
  EXPECT_FALSE(DuelPreferences::Held(HotkeyModifier::Shift));
  Press(host::Key::Shift, true);
  EXPECT_TRUE(DuelPreferences::Held(HotkeyModifier::Shift));
  EXPECT_FALSE(DuelPreferences::Held(HotkeyModifier::Ctrl));
  EXPECT_FALSE(DuelPreferences::Held(HotkeyModifier::Alt));
  EXPECT_FALSE(DuelPreferences::Held(HotkeyModifier::None));
  Press(host::Key::Shift, false);
  EXPECT_FALSE(DuelPreferences::Held(HotkeyModifier::Shift));

  // The other shift key still down, as the system's modifier state reports it.
  Press(host::Key::A, true, {.Shift = true});
  // Shift's own key was released above, so only the state carried by the press of A can make this
  // true.
  EXPECT_TRUE(DuelPreferences::Held(HotkeyModifier::Shift));
  Press(host::Key::Control, true, {.Shift = true, .Control = true});
  EXPECT_TRUE(DuelPreferences::Held(HotkeyModifier::Ctrl));
  Press(host::Key::Alt, true, {.Shift = true, .Control = true, .Alt = true});
  EXPECT_TRUE(DuelPreferences::Held(HotkeyModifier::Alt));
}

TEST(DuelPreferences, NoModifierIsHeldOnAPhone) {
  // The simulated phone lasts as long as this local, so it needs a name and must stand before the
  // press.
  const host::SimulatedDevice phone(host::DeviceProfile::Of(host::Platform::Android));
  Press(host::Key::Alt, true, {.Shift = true, .Control = true, .Alt = true});
  for (const auto modifier : {HotkeyModifier::Alt, HotkeyModifier::Ctrl, HotkeyModifier::Shift})
    EXPECT_FALSE(DuelPreferences::Held(modifier));
}

}  // namespace
}  // namespace quennath::presentation
