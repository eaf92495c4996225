/*
 * Checks how a settings profile reads, defaults, edits and writes a JSON document. Tests of stored
 * values parse a literal through `Parsed`, change the profile in memory and compare its typed
 * readers (`Text`, `Flag`, `Number`) or the exact text of `Write`; no settings file is touched.
 * The expected defaults live in `Table`, written out by hand, so a changed default must be changed
 * there as well. The tests share no profile, but one sets an environment variable, which belongs
 * to the whole process and has to be taken away again.
 */
#include "menus/settings/settings_profile.h"

#include <cstdlib>
#include <string>
#include <tuple>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/errors.h"

namespace quennath::menus {
namespace {

using host::Platform;
using testing::ElementsAre;

// `Parse` reports a bad document by returning nothing; this throws instead, so a mistyped literal
// ends the test before an empty result is read. The message reads `json.data()` up to a
// terminating zero, so pass literals or whole strings, not a slice of one.
SettingsProfile Parsed(std::string_view json, Platform platform = Platform::Linux) {
  auto profile = SettingsProfile::Parse(json, platform);
  if (!profile) throw std::runtime_error(std::string("not a settings document: ") + json.data());
  return *profile;
}

struct Row {
  const char* Key;
  SettingValue Desktop;
  SettingValue Touch;
};

// The whole table, in its order, as the file's readers and the settings screen rely on it.
const std::vector<Row>& Table() {
  using namespace std::string_literals;
  // Only `frameLimit`, `confirmMultipleChoice` and `textSize` differ between desktop and touch.
  // Text carries the `s` suffix so that it is a `std::string` from the start, and numbers are
  // written as doubles, so each value holds the kind that `Read` looks for.
  static const std::vector<Row> rows{
      {"resolution", ""s, ""s},
      {"displayMode", "borderless"s, "borderless"s},
      {"frameLimit", -1.0, 60.0},
      {"vsync", true, true},
      {"limitInBackground", true, true},
      {"cardArtQuality", "low"s, "low"s},
      {"placeholderArt", true, true},
      {"brightness", 0.5, 0.5},
      {"masterVolume", 1.0, 1.0},
      {"music", 0.8, 0.8},
      {"soundEffects", 0.8, 0.8},
      {"interfaceSounds", "dark"s, "dark"s},
      {"muteWhenUnfocused", true, true},
      {"cardAnimationSpeed", "normal"s, "normal"s},
      {"showOpponentTimers", true, true},
      {"autoChooseOnlyOption", true, true},
      {"confirmMultipleChoice", false, true},
      {"notificationSeconds", 5.0, 5.0},
      {"activeDeck", ""s, ""s},
      {"showCountsHotkey", "alt"s, "alt"s},
      {"showOptionsHotkey", "ctrl"s, "ctrl"s},
      {"colourblindMode", "off"s, "off"s},
      {"reduceMotion", false, false},
      {"textSize", 1.0, 1.3},
      {"highContrastUi", false, false},
      {"interfaceLanguage", "en"s, "en"s},
      {"cardTextLanguage", "match"s, "match"s},
      {"webServer", "http://127.0.0.1:9000"s, "http://127.0.0.1:9000"s},
      {"gameServer", "localhost:9001"s, "localhost:9001"s},
  };
  return rows;
}

SettingValue Read(const SettingsProfile& profile, std::string_view key, const SettingValue& kind) {
  if (std::holds_alternative<std::string>(kind)) return profile.Text(key);
  if (std::holds_alternative<bool>(kind)) return profile.Flag(key);
  return profile.Number(key);
}

TEST(SettingsDefaults, EveryKeyHasItsDesktopAndTouchDefaultInTheTablesOrder) {
  // The sizes are asserted first because the loop indexes the lists side by side: a shorter list
  // would be read past its end.
  ASSERT_EQ(Table().size(), 29U);
  ASSERT_EQ(SettingsProfile::DesktopDefaults().size(), 29U);
  ASSERT_EQ(SettingsProfile::TouchDefaults().size(), 29U);
  const auto desktop = SettingsProfile::Empty(Platform::Linux);
  const auto touch = SettingsProfile::Empty(Platform::Android);
  for (std::size_t at = 0; at < Table().size(); ++at) {
    const Row& row = Table()[at];
    SCOPED_TRACE(row.Key);
    EXPECT_EQ(SettingsProfile::DesktopDefaults()[at].Key, row.Key);
    EXPECT_EQ(SettingsProfile::DesktopDefaults()[at].Value, row.Desktop);
    EXPECT_EQ(SettingsProfile::TouchDefaults()[at].Key, row.Key);
    EXPECT_EQ(SettingsProfile::TouchDefaults()[at].Value, row.Touch);
    EXPECT_EQ(SettingsProfile::DefaultFor(row.Key, Platform::Linux), row.Desktop);
    EXPECT_EQ(SettingsProfile::DefaultFor(row.Key, Platform::Ios), row.Touch);
    EXPECT_EQ(Read(desktop, row.Key, row.Desktop), row.Desktop);
    EXPECT_EQ(Read(touch, row.Key, row.Touch), row.Touch);
  }
  EXPECT_FALSE(SettingsProfile::DefaultFor("guidesSeen", Platform::Linux));
  EXPECT_TRUE(desktop.Keys().empty());
}

TEST(SettingsDefaults, OnlyAndroidAndIosAreTouchDevices) {
  for (const auto [platform, touch] : {std::pair{Platform::Linux, false},
                                       {Platform::Windows, false},
                                       {Platform::MacOs, false},
                                       {Platform::Android, true},
                                       {Platform::Ios, true}}) {
    EXPECT_EQ(SettingsProfile::Empty(platform).Touch(), touch);
    EXPECT_EQ(SettingsProfile::DefaultFor("textSize", platform), SettingValue(touch ? 1.3 : 1.0));
    EXPECT_EQ(SettingsProfile::DefaultTextSize(platform), touch ? 1.3 : 1.0);
  }
}

TEST(SettingsDefaults, TheWebServerFollowsTheDevelopmentVariable) {
  ASSERT_EQ(setenv("QUENNATH_WEB", "http://127.0.0.1:9100", 1), 0);
  EXPECT_EQ(SettingsProfile::DefaultWebServer(), "http://127.0.0.1:9100");
  // A variable that is set but empty counts as absent: the built-in address comes back, not an
  // empty one.
  ASSERT_EQ(setenv("QUENNATH_WEB", "", 1), 0);
  EXPECT_EQ(SettingsProfile::DefaultWebServer(), "http://127.0.0.1:9000");
  // The process keeps its environment between tests, so the variable is removed, not just left
  // empty.
  ASSERT_EQ(unsetenv("QUENNATH_WEB"), 0);
  EXPECT_EQ(SettingsProfile::DefaultWebServer(), "http://127.0.0.1:9000");
}

TEST(SettingsProfile, TheFrameLimitOfATouchDeviceIsNeverUnlimited) {
  // Each case gives the stored number, then the limit in force. `Number` reports -1 on Android as
  // it stands, while `FrameLimit` turns -1 and 0 into 60 on touch; 144 passes through, and on
  // Linux 0 stays 0.
  const std::tuple<const char*, Platform, double, double> cases[] = {
      {"{}", Platform::Linux, -1, -1},
      {"{}", Platform::Android, 60, 60},
      {R"({"frameLimit": -1})", Platform::Android, -1, 60},
      {R"({"frameLimit": 0})", Platform::Ios, 0, 60},
      {R"({"frameLimit": 0})", Platform::Linux, 0, 0},
      {R"({"frameLimit": 144})", Platform::Android, 144, 144},
  };
  for (const auto& [json, platform, number, limit] : cases) {
    const auto profile = Parsed(json, platform);
    EXPECT_EQ(profile.Number("frameLimit"), number) << json;
    EXPECT_EQ(profile.FrameLimit(), limit) << json;
  }
}

TEST(SettingsProfile, AValueOfTheWrongKindReadsAsTheDefaultAndIsKept) {
  const auto profile = Parsed(
      R"({"vsync": "false", "brightness": null, "frameLimit": "60", "interfaceLanguage": 5,)"
      R"( "music": {"a": [1, 2]}, "guidesSeen": 3, "setupDone": "true", "textSize": "0.5"})");
  EXPECT_TRUE(profile.Flag("vsync"));
  EXPECT_EQ(profile.Number("brightness"), 0.5);
  EXPECT_EQ(profile.Number("frameLimit"), -1);
  EXPECT_EQ(profile.Text("interfaceLanguage"), "en");
  EXPECT_EQ(profile.Number("music"), 0.8);
  EXPECT_EQ(profile.Text("guidesSeen"), "");
  EXPECT_FALSE(profile.Flag("setupDone"));
  EXPECT_EQ(profile.Number("textSize"), 1);
  // A reader of another kind than the default's gets its own empty value.
  EXPECT_EQ(profile.Text("frameLimit"), "60");
  // `vsync` holds text and its default is a flag, so neither is a number: the answer is 0, not
  // `true` counted as 1.
  EXPECT_EQ(profile.Number("vsync"), 0);
  EXPECT_FALSE(profile.Flag("webServer"));
  EXPECT_EQ(profile.Text("neverStored"), "");
  EXPECT_EQ(profile.Number("neverStored"), 0);
  // Falling back happens at reading only. Writing keeps the text and the null as they came, so a
  // value of an unexpected kind is not lost.
  EXPECT_THAT(profile.Write(), testing::HasSubstr(R"("vsync": "false")"));
  EXPECT_THAT(profile.Write(), testing::HasSubstr(R"("brightness": null)"));
}

TEST(SettingsProfile, NamesAreMatchedExactly) {
  const auto profile = Parsed(R"({"Music": 0.1, "VSYNC": false})");
  EXPECT_EQ(profile.Number("music"), 0.8);
  EXPECT_TRUE(profile.Flag("vsync"));
  EXPECT_EQ(profile.Number("Music"), 0.1);
}

TEST(SettingsProfile, OnlyAJsonObjectMakesAProfile) {
  for (const char* text :
       {"[]", "null", "{", "", "\"{}\"", "60", "{} {}", R"({"a": 1,})", "{/* no */}"})
    EXPECT_FALSE(SettingsProfile::Parse(text, Platform::Linux)) << text;
  EXPECT_TRUE(Parsed("{}").Keys().empty());
  // The three leading bytes are the UTF-8 byte order mark, which some editors put before the text;
  // it is skipped.
  EXPECT_EQ(Parsed("\xEF\xBB\xBF{\"music\": 0.25}").Number("music"), 0.25);
}

TEST(SettingsProfile, WritesIndentedMembersInTheirOrder) {
  auto profile = Parsed(R"({"music": 0.5, "other": {"kept": [1, 2.50]}, "frameLimit": 60})");
  profile.Set("music", 0.8);
  profile.Set("newsSeen", "<post & \"é\">");
  profile.Set("setupDone", true);
  profile.Set("textSize", 1.3);
  // Set last, yet written third: an existing member keeps its place, and only new names are added
  // at the end. The untouched 2.50 keeps its digits too, while angle brackets, the ampersand,
  // quotes and é are written as Unicode escapes.
  profile.Set("frameLimit", -1);
  EXPECT_EQ(profile.Write(),
            "{\n"
            "  \"music\": 0.8,\n"
            "  \"other\": {\n"
            "    \"kept\": [\n"
            "      1,\n"
            "      2.50\n"
            "    ]\n"
            "  },\n"
            "  \"frameLimit\": -1,\n"
            "  \"newsSeen\": \"\\u003Cpost \\u0026 \\u0022\\u00E9\\u0022\\u003E\",\n"
            "  \"setupDone\": true,\n"
            "  \"textSize\": 1.3\n"
            "}");
  const auto again = Parsed(profile.Write());
  EXPECT_EQ(again.Text("newsSeen"), "<post & \"é\">");
  EXPECT_THAT(again.Keys(),
              ElementsAre("music", "other", "frameLimit", "newsSeen", "setupDone", "textSize"));
  EXPECT_EQ(SettingsProfile::Empty(Platform::Linux).Write(), "{}");
}

TEST(SettingsProfile, SettingAKeyOfAnotherKindReplacesItInPlace) {
  auto profile = Parsed(R"({"vsync": "false", "music": 0.3})");
  profile.Set("vsync", false);
  EXPECT_FALSE(profile.Flag("vsync"));
  EXPECT_THAT(profile.Keys(), ElementsAre("vsync", "music"));
  // JSON has no way to write NaN. The throw comes before the member changes, so 0.3 is still
  // there.
  EXPECT_THROW(profile.Set("music", std::nan("")), ArgumentError);
  EXPECT_EQ(profile.Number("music"), 0.3);
}

TEST(SettingsProfile, RemovingAndRestoring) {
  auto profile = Parsed(R"({"music": 0.1, "guidesSeen": "Dashboard", "sessionToken": "sealed",)"
                        R"( "textSize": 1.2})");
  profile.Remove("absent");
  // Restoring removes the members that have a default, here `music` and `textSize`, rather than
  // writing defaults in; names outside the table stay.
  profile.Restore();
  EXPECT_THAT(profile.Keys(), ElementsAre("guidesSeen", "sessionToken"));
  EXPECT_EQ(profile.Number("music"), 0.8);
  profile.Remove("guidesSeen");
  EXPECT_FALSE(profile.Has("guidesSeen"));
  EXPECT_TRUE(profile.Has("sessionToken"));
}

TEST(SettingsProfile, PlainNumbers) {
  // 59.9996 becoming 60 shows that the fourth decimal is rounded away, and -0.0001 must not come
  // out as a zero with a minus.
  for (const auto& [number, text] :
       std::vector<std::pair<double, std::string>>{{60, "60"},
                                                   {-1, "-1"},
                                                   {0.5, "0.5"},
                                                   {1.3, "1.3"},
                                                   {0.85000001, "0.85"},
                                                   {59.9996, "60"},
                                                   {-0.0001, "0"}})
    EXPECT_EQ(SettingsProfile::Plain(number), text) << number;
}

TEST(SettingsProfile, ListsAreTrimmedWithoutEmptyItemsOrRepeats) {
  // The first of two equal items stays. Comparing is by exact letters, so `Store` and `store` both
  // remain.
  EXPECT_THAT(SettingsProfile::Items(" Dashboard, Store,,Dashboard ,store , "),
              ElementsAre("Dashboard", "Store", "store"));
  EXPECT_TRUE(SettingsProfile::Items("").empty());
  const std::vector<std::string> items{"a", "b c"};
  EXPECT_EQ(SettingsProfile::Joined(items), "a,b c");
}

}  // namespace
}  // namespace quennath::menus
