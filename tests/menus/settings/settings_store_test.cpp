/*
 * Checks a settings store that reads a JSON file when it is made, keeps the values in a profile,
 * pushes them to the program on Apply and writes them back on Save or TrySave. The base fixture
 * gives each test its own folder and two fakes that write their calls into one shared journal, so
 * order across targets can be compared. The file has to be written before the store is made, and a
 * changed value reaches its target only at the next Apply. Many results are read back through
 * static functions such as those of DuelPreferences and the mixer, so they show what was applied
 * last, whichever store did it. A second fixture adds a small element tree for the settings that
 * restyle the interface.
 */
#include "menus/settings/settings_store.h"

#include <sys/stat.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>
#include <vector>

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/errors.h"
#include "core/files.h"
#include "core/log.h"
#include "hosting/background_pacing.h"
#include "platform/audio/mixer.h"
#include "platform/render/texture.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "platform/ui/panel.h"
#include "platform/ui/style_sheet.h"
#include "presentation/cards/card_art.h"
#include "presentation/services/duel_preferences.h"
#include "presentation/services/sound_bank.h"
#include "presentation/services/sounds.h"
#include "support/log_capture.h"
#include "support/temporary_folder.h"
#include "words/duel/narration.h"
#include "words/menus/menu_words.h"

namespace quennath::menus {
namespace {

using host::Platform;
using host::Resolution;
using host::WindowMode;
using presentation::DuelPreferences;
using presentation::HotkeyModifier;
using testing::ElementsAre;
using testing::HasSubstr;

/// What the fakes were asked, in order, beside the warnings logged.
using Journal = std::vector<std::string>;

// Answers with whatever resolutions a test puts in its public fields and turns each request to
// change the window into one journal line.
class FakeDisplay final : public IDisplay {
 public:
  explicit FakeDisplay(Journal& journal) : journal_(journal) {}

  std::vector<Resolution> Resolutions() const override { return offered; }
  Resolution Current() const override { return current; }
  void Set(int width, int height, WindowMode mode) override {
    // Indexed by the numeric value of the mode, so the words must stand in the same order as the
    // enumerators of WindowMode.
    constexpr const char* kModes[] = {"windowed", "borderless", "fullscreen"};
    journal_.push_back(
        fmt::format("display {}x{} {}", width, height, kModes[static_cast<int>(mode)]));
  }

  // The last and largest entry is what an empty or unusable stored resolution resolves to, here
  // 1920x1080.
  std::vector<Resolution> offered{{1280, 720, 60}, {1920, 1080, 60}};
  Resolution current{1280, 720, 60};

 private:
  Journal& journal_;
};

class FakeMixer final : public IMixer {
 public:
  explicit FakeMixer(Journal& journal) : journal_(journal) {}

  // The level is noted and stored even when the answer is false. Clearing exposesMusic changes
  // only what the caller is told, so a test can see both the attempt and the warning that follows
  // it.
  bool Set(std::string_view parameter, float decibels) override {
    // Two decimals keep the journal text stable: half volume is about -6.0206 dB and is written as
    // -6.02.
    journal_.push_back(fmt::format("mixer {} {:.2f}", parameter, decibels));
    levels[std::string(parameter)] = decibels;
    return parameter != "MusicVol" || exposesMusic;
  }

  std::map<std::string, float> levels;
  bool exposesMusic = true;

 private:
  Journal& journal_;
};

class SettingsStoreTest : public testing::Test {
 protected:
  // Volume stays empty here, so a test that checks exposure fills it in on its own copy. Both
  // fakes are shared with the fixture, which lets a test alter or read them after the store is
  // made.
  SettingsTargets Targets() { return {.Volume = {}, .Mixer = mixer, .Display = display}; }

  void WriteFile(std::string_view text) { files::Replace(folder / "settings.json", text); }

  // Each call builds a new store over the same folder, so calling it again after a save shows what
  // really reached the file rather than what the first store holds in memory.
  std::unique_ptr<SettingsStore> Made(Platform platform = Platform::Linux) {
    return std::make_unique<SettingsStore>(folder.Path(), Targets(), platform);
  }

  /// A store over a file holding `json`, applied once.
  std::unique_ptr<SettingsStore> Applied(std::string_view json,
                                         Platform platform = Platform::Linux) {
    // The text must be on disk before the store is made, because the constructor is what reads it.
    WriteFile(json);
    auto store = Made(platform);
    store->Apply();
    return store;
  }

  static unsigned ModeOfFile(const std::filesystem::path& file) {
    // The word struct is needed because a function of the same name hides the type.
    struct stat status{};
    EXPECT_EQ(stat(file.c_str(), &status), 0);
    // The mask drops the file-type bits and keeps the permissions, so the result compares directly
    // with a value such as 0600.
    return status.st_mode & 0777U;
  }

  // Names come in whatever order the system lists them, so a test expecting more than one must
  // compare without order. Subfolders are listed too, but not what lies inside them.
  std::vector<std::string> FolderNames() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
      names.push_back(entry.path().filename().string());
    return names;
  }

  TemporaryFolder folder;
  // Declared before the two fakes, which hold references to it: members are built in this order
  // and destroyed in reverse, so the journal outlives the fixture's own hold on them.
  Journal journal;
  std::shared_ptr<FakeDisplay> display = std::make_shared<FakeDisplay>(journal);
  std::shared_ptr<FakeMixer> mixer = std::make_shared<FakeMixer>(journal);
};

TEST_F(SettingsStoreTest, RefusesToBeMadeWithoutAFolderOrADisplay) {
  // Caught by hand rather than with a throw assertion, so that both the parameter name and the
  // message can be checked. ADD_FAILURE marks the case where nothing was thrown.
  try {
    SettingsStore("", Targets());
    ADD_FAILURE() << "made without a folder";
  } catch (const ArgumentError& error) {
    EXPECT_EQ(error.Parameter(), "directory");
    EXPECT_THAT(error.what(), HasSubstr("a settings store needs a directory"));
  }
  try {
    // A mixer is given and the display left out, so the refusal can only be about the display.
    SettingsStore(folder.Path(), SettingsTargets{.Mixer = mixer});
    ADD_FAILURE() << "made without a display";
  } catch (const ArgumentError& error) {
    EXPECT_EQ(error.Parameter(), "targets");
    EXPECT_THAT(error.what(), HasSubstr("the settings targets name no display"));
  }
}

TEST_F(SettingsStoreTest, WithoutAFileEverySettingReadsItsDefaultAndNothingIsWritten) {
  LogCapture log;
  const auto store = Made();
  EXPECT_FALSE(store->Found());
  EXPECT_EQ(store->Path(), folder / "settings.json");
  EXPECT_EQ(store->Profile().Number("music"), 0.8);
  // The mark that the card art tier has been reset reads true at once, though no file exists and
  // nothing has been saved.
  EXPECT_TRUE(store->Profile().Flag("cardArtResetToLow"));
  store->Apply();
  EXPECT_TRUE(FolderNames().empty());
  EXPECT_TRUE(log.Lines(log::Level::Warning).empty());
}

TEST_F(SettingsStoreTest, SavingReplacesTheFileAtOnceForItsOwnerAlone) {
  // Neither of the two folders exists yet, so the save has to create the whole path.
  const auto nested = folder / "deeper" / "still";
  auto store = std::make_unique<SettingsStore>(nested, Targets(), Platform::Linux);
  store->Profile().Set("music", 0.3);
  ASSERT_NO_THROW(store->Save());
  // The exact text shows that defaults are not written out: only the changed value and the store's
  // own reset mark appear, indented by two spaces and with no newline at the end.
  EXPECT_EQ(files::Read(nested / "settings.json"),
            "{\n  \"cardArtResetToLow\": true,\n  \"music\": 0.3\n}");
  EXPECT_EQ(ModeOfFile(nested / "settings.json"), 0600U);

  // One left readable to all by an earlier version is narrowed when it is next replaced.
  WriteFile(R"({"music": 0.6})");
  // Widened on purpose, so that the 0600 found after the save must come from the replacement and
  // not from how the file was first made.
  ASSERT_EQ(chmod((folder / "settings.json").c_str(), 0644), 0);
  store = Made();
  EXPECT_TRUE(store->Found());
  EXPECT_EQ(store->Profile().Number("music"), 0.6);
  store->Profile().Set("vsync", false);
  ASSERT_NO_THROW(store->Save());
  EXPECT_EQ(ModeOfFile(folder / "settings.json"), 0600U);
  // Also proves that the save left no temporary file beside the settings. The other name is the
  // folder made in the first half of the test.
  EXPECT_THAT(FolderNames(), testing::UnorderedElementsAre("settings.json", "deeper"));
  EXPECT_FALSE(Made()->Profile().Flag("vsync"));
}

TEST_F(SettingsStoreTest, AFileThatIsNotAnObjectReadsAsDefaultsUntilTheNextChangeReplacesIt) {
  // In turn: an array, an object cut short, a null, a bare string, and bytes that are not valid
  // UTF-8 ahead of an empty object. Three of them are valid JSON, so parsing without error is not
  // enough; the top level must be an object.
  for (const char* text : {"[1, 2]", "{\"music\": 0.2", "null", "\"settings\"", "\xFF\xFE{}"}) {
    SCOPED_TRACE(text);
    WriteFile(text);
    LogCapture log;
    auto store = Made();
    // Found tells whether something is there, not whether it could be understood.
    EXPECT_TRUE(store->Found());
    EXPECT_EQ(store->Profile().Number("music"), 0.8);
    EXPECT_THAT(log.Lines(log::Level::Warning),
                ElementsAre((folder / "settings.json").string() +
                            " is not a JSON object, so every setting reads as its default; the "
                            "next change overwrites it"));
    // Applying must not write. The unreadable text stays as it was until a save replaces it, which
    // leaves the player a chance to repair it by hand.
    store->Apply();
    EXPECT_EQ(files::Read(folder / "settings.json"), text);
    store->Profile().Set("music", 0.4);
    ASSERT_NO_THROW(store->Save());
    EXPECT_EQ(Made()->Profile().Number("music"), 0.4);
  }
}

/// A file that exists and cannot be read may still hold the player's settings: it is never
/// overwritten, and every save says so to its caller.
TEST_F(SettingsStoreTest, AFileThatCannotBeOpenedIsLeftAloneAndEverySaveSaysSo) {
  // A folder where the file should be cannot be read as one, even by the superuser.
  std::filesystem::create_directory(folder / "settings.json");
  // Gives the folder some content, so the last check can tell an untouched folder from one that
  // was removed and made again.
  std::ofstream(folder / "settings.json" / "inside") << "kept";
  LogCapture log;
  auto store = Made();
  EXPECT_TRUE(store->Found());
  EXPECT_THAT(log.Lines(log::Level::Warning),
              ElementsAre(HasSubstr((folder / "settings.json").string() + " cannot be read")));
  EXPECT_EQ(store->Profile().Number("textSize"), 1);
  // The change is still accepted in memory and can be applied; only writing is refused. The checks
  // below find 0.1 in the profile after both kinds of save have failed.
  store->Profile().Set("music", 0.1);
  store->Apply();
  EXPECT_THAT([&] { store->Save(); }, testing::ThrowsMessage<IoError>(
                                          HasSubstr("could not be read when the game started")));
  EXPECT_FALSE(store->TrySave());
  EXPECT_EQ(store->Profile().Number("music"), 0.1);
  EXPECT_TRUE(std::filesystem::is_directory(folder / "settings.json"));
  EXPECT_EQ(files::Read(folder / "settings.json" / "inside"), "kept");
}

TEST_F(SettingsStoreTest, ASaveThatFailsReachesItsCallerIsLoggedOnceAndKeepsTheChange) {
  // A plain file stands where the store's folder should be, so the folder cannot be created and
  // the save fails for any user, whatever their rights.
  std::ofstream(folder / "not-a-folder") << "file";
  SettingsStore store(folder / "not-a-folder", Targets(), Platform::Linux);
  store.Profile().Set("music", 0.2);
  LogCapture log;
  EXPECT_THROW(store.Save(), IoError);
  // Save throws and TrySave returns false for the same failure, yet the two attempts together log
  // one warning.
  EXPECT_FALSE(store.TrySave());
  EXPECT_THAT(log.Lines(log::Level::Warning),
              ElementsAre(HasSubstr("the settings are kept for this run only: ")));
  EXPECT_EQ(store.Profile().Number("music"), 0.2);

  // Once the folder can be made, the change reaches the file, and a new failure is told again.
  std::filesystem::remove(folder / "not-a-folder");
  // A save that succeeds also ends the silence about failures. The log still holds one warning
  // here, and the new failure below brings it to two.
  EXPECT_TRUE(store.TrySave());
  EXPECT_EQ(
      SettingsStore(folder / "not-a-folder", Targets(), Platform::Linux).Profile().Number("music"),
      0.2);
  std::filesystem::remove_all(folder / "not-a-folder");
  std::ofstream(folder / "not-a-folder") << "file";
  EXPECT_FALSE(store.TrySave());
  EXPECT_EQ(log.Lines(log::Level::Warning).size(), 2U);
}

/// What a run that ended mid-write left beside the settings file goes when the store is made.
TEST_F(SettingsStoreTest, MakingTheStoreSweepsTheTemporariesOfAnEarlierRun) {
  WriteFile(R"({"music": 0.3})");
  files::Replace(folder / ".0123456789abcdef.tmp", R"({"music": 0.)");
  // Dated an hour back so that it stands for a leftover and not for a write still under way.
  std::filesystem::last_write_time(
      folder / ".0123456789abcdef.tmp",
      std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
  // The value comes from the settings file alone; the half-written text in the temporary plays no
  // part.
  EXPECT_EQ(Made()->Profile().Number("music"), 0.3);
  EXPECT_THAT(FolderNames(), ElementsAre("settings.json"));
}

TEST_F(SettingsStoreTest, TheCardArtTierIsResetToLowOnceOnly) {
  // Each row holds the file, the tier expected and whether a tier is stored afterwards. In the
  // second row the mark is false and the tier still stays high, so it is the presence of the mark
  // that counts, not its value. In the third row low is just the default, and nothing is stored
  // for it.
  const std::tuple<const char*, std::string, bool> cases[] = {
      {R"({"cardArtQuality": "high"})", "low", true},
      {R"({"cardArtQuality": "high", "cardArtResetToLow": false})", "high", true},
      {R"({"music": 1})", "low", false},
  };
  for (const auto& [json, tier, stored] : cases) {
    WriteFile(json);
    // No Apply follows: the reset takes place while the store is being made.
    const auto store = Made();
    EXPECT_EQ(store->Profile().Text("cardArtQuality"), tier) << json;
    EXPECT_EQ(store->Profile().Has("cardArtQuality"), stored) << json;
    EXPECT_TRUE(store->Profile().Has("cardArtResetToLow")) << json;
  }
}

TEST_F(SettingsStoreTest, AppliesInItsFixedOrder) {
  // Warnings go into the same journal as the calls to the fakes, which is what lets one list prove
  // where each warning falls between them.
  log::Listener listener([&](log::Level level, std::string_view line) {
    if (level == log::Level::Warning) journal.push_back(std::string(line));
  });
  mixer->exposesMusic = false;
  // Made without a colour-adjustments override, so the store has something to warn about before it
  // turns to the mixer.
  scene::PostVolume& volume = scene::Scenes::Add("volume").Add<scene::PostVolume>();
  WriteFile(R"({"music": 0.5, "soundEffects": 0.1, "resolution": "1280x720",)"
            R"( "displayMode": "windowed"})");
  SettingsTargets targets = Targets();
  targets.Volume = volume;
  SettingsStore store(folder.Path(), targets, Platform::Linux);
  store.Apply();
  // A refused music level does not stop the rest: the effects level and the display still follow.
  // The levels are 20 * log10 of the stored volumes, so 0.5 gives -6.02 and 0.1 gives -20.
  EXPECT_THAT(
      journal,
      ElementsAre(HasSubstr("the menus' volume has no colour-adjustments override"),
                  "mixer MusicVol -6.02", "the menus' mixer exposes no parameter named MusicVol",
                  "mixer SfxVol -20.00", "display 1280x720 windowed"));
}

TEST_F(SettingsStoreTest, EveryTargetTakesItsSetting) {
  scene::PostVolume& volume = scene::Scenes::Add("volume").Add<scene::PostVolume>(
      render::PostProfile{.ColorAdjustments = render::ColorAdjustments{}});
  // Several values are out of range or oddly written on purpose, so one pass covers limits and
  // fallbacks as well as plain delivery.
  WriteFile(
      R"({"frameLimit": 59.9, "vsync": false, "limitInBackground": false,)"
      R"( "cardArtQuality": "medium", "cardArtResetToLow": true, "placeholderArt": false,)"
      R"( "brightness": 0.25, "masterVolume": 1.5, "interfaceSounds": "light",)"
      R"( "textSize": 3, "reduceMotion": true, "colourblindMode": "DEUTERANOPIA",)"
      R"( "cardAnimationSpeed": "slow", "showOpponentTimers": false,)"
      R"( "autoChooseOnlyOption": false, "confirmMultipleChoice": true,)"
      R"( "notificationSeconds": 9, "showCountsHotkey": "shift", "showOptionsHotkey": "meta"})");
  SettingsTargets targets = Targets();
  targets.Volume = volume;
  SettingsStore store(folder.Path(), targets, Platform::Linux);
  store.Apply();

  // The limit of 59.9 is cut down to 59, not rounded to 60, and the second number is 0 because
  // vsync is off.
  EXPECT_EQ(hosting::BackgroundPacing::Applied(), (hosting::Pace{59, 0, 1}));
  EXPECT_FALSE(hosting::BackgroundPacing::Save().Saved.Limit);
  EXPECT_EQ(presentation::CardArt::Tier(), "medium");
  EXPECT_EQ(render::MipLimit("Cards"), 1);
  EXPECT_FALSE(presentation::CardArt::PlaceholderArt());
  // A brightness of 0.5 means no change in exposure; 0.25 lies below it and gives -1.
  EXPECT_EQ(volume.Profile.ColorAdjustments->Exposure, -1);
  // The stored 1.5 is held to full volume. In the same way the text size of 3 becomes 2 and the 9
  // notice seconds become 5 further down.
  EXPECT_EQ(audio::Mixer::ListenerVolume(), 1);
  EXPECT_EQ(presentation::Sounds::Scheme(), presentation::SoundScheme::Light);
  EXPECT_EQ(store.TextScale(), 2);
  EXPECT_TRUE(store.ReduceMotion());
  // Stored in capitals and still recognised, unlike the sound scheme and window mode, which must
  // match exactly.
  EXPECT_EQ(store.Vision(), presentation::ColourVision::Deuteranopia);
  EXPECT_EQ(DuelPreferences::CardTravelScale(), 1.5F);
  EXPECT_FALSE(DuelPreferences::ShowOpponentRope());
  EXPECT_FALSE(DuelPreferences::AutoChooseTheOnlyOption());
  EXPECT_TRUE(DuelPreferences::ConfirmMultipleChoice());
  EXPECT_EQ(DuelPreferences::TextScale(), 2);
  EXPECT_TRUE(DuelPreferences::ReduceMotion());
  EXPECT_EQ(DuelPreferences::NoticeSeconds(), 5);
  EXPECT_EQ(DuelPreferences::Counts(), HotkeyModifier::Shift);
  // An unknown modifier name falls back to no key at all.
  EXPECT_EQ(DuelPreferences::Options(), HotkeyModifier::None);
}

TEST_F(SettingsStoreTest, ValuesAreHeldWithinTheirRanges) {
  // The first row goes below each lower limit. In the second, 1.3 and 2.5 lie inside their ranges
  // and come through unrounded, while a brightness of 3 is held to an exposure of 2.
  const std::tuple<const char*, float, double, float> cases[] = {
      // text size, notice seconds, exposure
      {R"({"textSize": 0.1, "notificationSeconds": -2, "brightness": -1})", 0.5F, 0, -2},
      {R"({"textSize": 1.3, "notificationSeconds": 2.5, "brightness": 3})", 1.3F, 2.5, 2},
  };
  for (const auto& [json, scale, seconds, exposure] : cases) {
    const auto store = Applied(json);
    EXPECT_EQ(store->TextScale(), scale) << json;
    EXPECT_EQ(DuelPreferences::NoticeSeconds(), seconds) << json;
    EXPECT_EQ(SettingsStore::Exposure(store->Profile().Number("brightness")), exposure) << json;
  }
  EXPECT_EQ(SettingsStore::Exposure(0.5), 0);
}

TEST_F(SettingsStoreTest, ATouchDeviceNeverRunsUnlimited) {
  // A stored limit of -1 means no limit. Android gets 60 in its place, while the same file on
  // Linux keeps -1.
  Applied(R"({"frameLimit": -1})", Platform::Android);
  EXPECT_EQ(hosting::BackgroundPacing::Applied(), (hosting::Pace{60, 1, 1}));
  Applied(R"({"frameLimit": -1})", Platform::Linux);
  EXPECT_EQ(hosting::BackgroundPacing::Applied(), (hosting::Pace{-1, 1, 1}));
}

TEST_F(SettingsStoreTest, VolumesReachTheMixerInDecibels) {
  // The scale is 20 * log10(volume), held between -80 and 0. The value 0.0001 lands exactly on the
  // floor, since its logarithm is -4, so zero and negative volumes, which have no usable
  // logarithm, join the curve there without a jump. Above 1 the result stays at 0.
  for (const auto& [volume, decibels] : std::vector<std::pair<double, float>>{
           {-1, -80}, {0, -80}, {0.0001, -80}, {0.1, -20}, {0.5, -6.0206F}, {1, 0}, {1.5, 0}})
    EXPECT_NEAR(SettingsStore::Decibels(volume), decibels, 1e-3) << volume;
  Applied(R"({"music": 0, "soundEffects": 0.5})");
  EXPECT_EQ(mixer->levels["MusicVol"], -80);
  EXPECT_NEAR(mixer->levels["SfxVol"], -6.02, 0.01);
}

TEST_F(SettingsStoreTest, TheProgramsMixerTakesBothLevelsBeforeAnythingPlays) {
  // This is the real target rather than the fake. It accepts levels before any sound is loaded and
  // refuses a parameter name it does not know.
  MixerLevels levels;
  EXPECT_TRUE(levels.Set("MusicVol", -20));
  EXPECT_TRUE(levels.Set("SfxVol", -6));
  EXPECT_FALSE(levels.Set("Other", 0));
  // Gain is 10^(dB / 20): -6 gives about 0.501 and -20 gives 0.1.
  EXPECT_NEAR(audio::Mixer::Gain("Effects"), 0.501, 1e-3);
  EXPECT_NEAR(audio::Mixer::Gain("Music"), 0.1, 1e-4);

  // The sound board declares its bus again when it is made, and the level holds.
  const auto bank = presentation::SoundBank::Load();
  ASSERT_TRUE(bank && bank->Effects());
  EXPECT_EQ(bank->Effects()->Bus, "Effects");
  EXPECT_EQ(bank->Effects()->Parameter, "SfxVol");
  // Adding a bus that already exists, with the same parameter, must not put its gain back to full,
  // or the player's level would be lost as soon as the sounds load.
  audio::Mixer::AddBus(bank->Effects()->Bus, bank->Effects()->Parameter);
  EXPECT_NEAR(audio::Mixer::Gain("Effects"), 0.501, 1e-3);
}

TEST_F(SettingsStoreTest, OnlyTheExactWordsChooseASchemeOrAMode) {
  using presentation::SoundScheme;
  // Matching is case-sensitive: "Light" is as unknown as "bright", and both give Dark. Window
  // modes work alike, with Borderless as the fallback.
  for (const auto& [text, scheme] :
       std::vector<std::pair<const char*, SoundScheme>>{{"light", SoundScheme::Light},
                                                        {"dark", SoundScheme::Dark},
                                                        {"", SoundScheme::Dark},
                                                        {"Light", SoundScheme::Dark},
                                                        {"bright", SoundScheme::Dark}})
    EXPECT_EQ(SettingsStore::SchemeOf(text), scheme) << text;
  for (const auto& [text, mode] :
       std::vector<std::pair<const char*, WindowMode>>{{"fullscreen", WindowMode::Fullscreen},
                                                       {"windowed", WindowMode::Windowed},
                                                       {"borderless", WindowMode::Borderless},
                                                       {"Windowed", WindowMode::Borderless},
                                                       {"", WindowMode::Borderless}})
    EXPECT_EQ(SettingsStore::ModeOf(text), mode) << text;
}

TEST_F(SettingsStoreTest, AnUnfocusedWindowIsSilentOnlyWhileMutingIsOn) {
  auto store = Applied("{}");
  EXPECT_FALSE(audio::Mixer::IsPaused());
  store->Focus(false);
  EXPECT_TRUE(audio::Mixer::IsPaused());
  // The store remembers that focus was lost. Changing the setting has no effect until Apply, which
  // then weighs it against that remembered state, so sound stops and resumes without another focus
  // event.
  store->Profile().Set("muteWhenUnfocused", false);
  store->Apply();
  EXPECT_FALSE(audio::Mixer::IsPaused());
  store->Profile().Set("muteWhenUnfocused", true);
  store->Apply();
  EXPECT_TRUE(audio::Mixer::IsPaused());
  store->Focus(true);
  EXPECT_FALSE(audio::Mixer::IsPaused());
}

TEST_F(SettingsStoreTest, TheDisplayIsAskedOnlyWhenTheResolutionOrModeChanges) {
  // The mixer writes to the same journal on each Apply, so only the display lines are picked out.
  const auto asked = [&] {
    std::vector<std::string> displays;
    for (const auto& line : journal)
      if (line.starts_with("display ")) displays.push_back(line);
    return displays;
  };
  auto store = Applied(R"({"resolution": "1280x720"})");
  store->Apply();
  EXPECT_THAT(asked(), ElementsAre("display 1280x720 borderless"));
  // The capital makes this an unknown mode, which resolves to borderless again. The comparison is
  // made on the resolved mode, not the stored text, so the display is not asked.
  store->Profile().Set("displayMode", "Windowed");
  store->Apply();
  EXPECT_EQ(asked().size(), 1U);
  store->Profile().Set("displayMode", "windowed");
  store->Apply();
  // An empty resolution resolves to the native one, so the size changes from 1280x720 to 1920x1080
  // and the display is asked a third time.
  store->Profile().Set("resolution", "");
  store->Apply();
  EXPECT_THAT(asked(), ElementsAre("display 1280x720 borderless", "display 1280x720 windowed",
                                   "display 1920x1080 windowed"));

  journal.clear();
  WriteFile(R"({"resolution": "1920x1080", "displayMode": "fullscreen"})");
  auto shown = Made();
  // Tells the store that what the file asks for is already on screen. Without it the first Apply
  // would send a request, as it did for the store above.
  shown->Displayed();
  shown->Apply();
  shown->Apply();
  EXPECT_TRUE(asked().empty());
  shown->Profile().Set("displayMode", "borderless");
  shown->Apply();
  EXPECT_THAT(asked(), ElementsAre("display 1920x1080 borderless"));
}

TEST_F(SettingsStoreTest, ResolutionsAreListedOnceEachInOrder) {
  // Offered out of order, with two sizes repeated at another refresh rate, so both sorting and
  // merging are needed. The order is by width and then height: 1280x720 comes before 1280x1024.
  display->offered = {{1920, 1080, 60}, {1280, 720, 60}, {1280, 720, 144},
                      {1280, 1024, 75}, {800, 600, 60},  {1920, 1080, 144}};
  const auto store = Made();
  EXPECT_THAT(store->Resolutions(),
              ElementsAre(Resolution{800, 600, 60}, Resolution{1280, 720, 60},
                          Resolution{1280, 1024, 75}, Resolution{1920, 1080, 60}));
  EXPECT_EQ(store->Native(), (Resolution{1920, 1080, 60}));
  // The same store is asked again after the fake changes, so the list must be fetched anew on each
  // call. With nothing offered, the current resolution serves as both the list and the native one.
  display->offered.clear();
  display->current = {1024, 768, 60};
  EXPECT_THAT(store->Resolutions(), ElementsAre(Resolution{1024, 768, 60}));
  EXPECT_EQ(store->Native(), (Resolution{1024, 768, 60}));
}

TEST_F(SettingsStoreTest, AStoredResolutionIsTwoPositiveNumbersOrElseTheNativeOne) {
  display->offered = {{1280, 720, 60}, {2560, 1440, 60}};
  const auto store = Made();
  // Blanks around the numbers and a leading plus are accepted. Text that does not parse, has a
  // zero or negative side, or overflows gives the native size. A size that does parse is held to a
  // range side by side: 5000x720 keeps its height and becomes 2560x720, while 1x1 is raised to
  // 640x360.
  const std::tuple<const char*, int, int> cases[] = {
      {"1920x1080", 1920, 1080},
      {" 1280 x 720 ", 1280, 720},
      {"+800x600", 800, 600},
      {"", 2560, 1440},
      {"1920X1080", 2560, 1440},
      {"0x600", 2560, 1440},
      {"1x2x3", 2560, 1440},
      {"-5x600", 2560, 1440},
      {"1920", 2560, 1440},
      {"ax600", 2560, 1440},
      {"1.5x600", 2560, 1440},
      {"99999999999x600", 2560, 1440},
      // An absurd size is held to what the display can show.
      {"100000x100000", 2560, 1440},
      {"5000x720", 2560, 720},
      {"1x1", 640, 360},
      {"320x2000", 640, 1440},
  };
  for (const auto& [text, width, height] : cases) {
    const Resolution resolution = store->ResolutionOf(text);
    EXPECT_EQ(std::pair(resolution.Width, resolution.Height), std::pair(width, height)) << text;
  }
  // The stored text carries no refresh rate, so the result has 0 there. ResolutionValue likewise
  // drops the rate when it writes the text.
  EXPECT_EQ(store->ResolutionOf("1920x1080").RefreshRate, 0);
  EXPECT_EQ(SettingsStore::ResolutionValue({1920, 1080, 60}), "1920x1080");
}

TEST_F(SettingsStoreTest, LanguagesAreNamedByCodeWhateverTheirCase) {
  using words::GameLanguage;
  // One unknown code and one word that is not a code: the interface falls back to English, while
  // the card text is left without a language of its own.
  auto store = Applied(R"({"interfaceLanguage": "xx", "cardTextLanguage": "match"})");
  EXPECT_EQ(words::Narration::Language(), GameLanguage::English);
  EXPECT_FALSE(words::Narration::CardTextLanguage());
  EXPECT_EQ(SettingsStore::LanguageOf("FR"), GameLanguage::French);
  EXPECT_EQ(SettingsStore::LanguageOf("pt-br"), GameLanguage::BrazilianPortuguese);
  EXPECT_EQ(SettingsStore::LanguageOf("xx"), GameLanguage::English);
  EXPECT_EQ(SettingsStore::CardLanguageOf("ZH-HANS"), GameLanguage::SimplifiedChinese);
  EXPECT_FALSE(SettingsStore::CardLanguageOf("match"));
  // An unknown code is treated like "match" here and gives no value, where LanguageOf would give
  // English.
  EXPECT_FALSE(SettingsStore::CardLanguageOf("xx"));
}

TEST_F(SettingsStoreTest, MenuWordsAreSaidAgainOnlyWhenALanguageChanges) {
  const auto label = ui::Make<ui::Label>();
  int said = 0;
  words::MenuWords::Put(*label, [&] {
    ++said;
    return std::string("shown");
  });
  // Binding may already have called the words, so later counts are measured from here and not from
  // zero.
  const int bound = said;
  auto store = Made();
  store->Apply();
  EXPECT_EQ(said, bound + 1);
  store->Apply();
  store->Apply();
  EXPECT_EQ(said, bound + 1);
  // Each store speaks once for itself, since the other may have changed the languages since.
  Made()->Apply();
  EXPECT_EQ(said, bound + 2);
}

// Builds one text element and three plates, two of them panels and one already on art, under a
// root whose sheet sets body text to 20 pixels.
class SettingsTreeTest : public SettingsStoreTest {
 protected:
  SettingsTreeTest() {
    panel.Root().Add(root);
    root->AddSheet(ui::StyleSheet::Parse(".t-body { font-size: 20px; }", "type.css"));
    text->AddClass("t-body");
    for (auto& plate : plates) plate->AddClass("plate");
    plates[0]->AddClass("plate--panel");
    plates[1]->AddClass("plate--panel-12");
    plates[2]->AddClass("plate--on-art");
    root->Add(text);
    for (auto& plate : plates) root->Add(plate);
    // Resolves the sheet's styles before any test runs, so the 20 pixels are there to be scaled.
    panel.Update();
  }

  // Reads only the size set on the element itself, not the one its sheet gives. NaN stands for
  // none, and as it equals nothing, a test has to use isnan to check for it.
  static float Own(const ui::Element& element) {
    return element.Style().Get(ui::style::FontSize).value_or(NAN);
  }

  ui::Panel panel{{.Mode = ui::ScaleMode::ConstantPixels}};
  ui::Ref<> root = ui::Make();
  ui::Ref<ui::Label> text = ui::Make<ui::Label>("Words");
  std::vector<ui::Ref<>> plates{ui::Make(), ui::Make(), ui::Make()};
};

TEST_F(SettingsTreeTest, TheTextSizeWaitsForTheFirstLayout) {
  auto store = Applied(R"({"textSize": 1.5})");
  store->Attach(*root);
  // With the tree attached, Apply still leaves sizes alone until ApplyTypeScale has run once;
  // after that, Apply rescales by itself.
  store->Apply();
  EXPECT_TRUE(std::isnan(Own(*text)));
  store->ApplyTypeScale();
  EXPECT_FLOAT_EQ(Own(*text), 30);
  EXPECT_FLOAT_EQ(store->UnscaledSize(*text), 20);
  store->Profile().Set("textSize", 0.75);
  store->Apply();
  // Scaled from the remembered 20 and not from the 30 now on the element: 20 * 0.75 is 15, whereas
  // scaling the scaled size would give 22.5.
  EXPECT_FLOAT_EQ(Own(*text), 15);
}

TEST_F(SettingsTreeTest, HighContrastSwapsPanelsForSolidPlatesAndBack) {
  auto store = Made();
  store->Attach(*root);
  store->Profile().Set("highContrastUi", true);
  store->Apply();
  EXPECT_THAT(plates[0]->Classes(), ElementsAre("plate", "plate--on-art"));
  EXPECT_THAT(plates[1]->Classes(), ElementsAre("plate", "plate--on-art-18"));
  // Applying again while contrast is on must not swap twice or forget the original class, which
  // the way back depends on.
  store->Apply();
  store->Profile().Set("highContrastUi", false);
  store->Apply();
  EXPECT_THAT(plates[0]->Classes(), ElementsAre("plate", "plate--panel"));
  EXPECT_THAT(plates[1]->Classes(), ElementsAre("plate", "plate--panel-12"));
  // Never a panel, so never swapped.
  EXPECT_THAT(plates[2]->Classes(), ElementsAre("plate", "plate--on-art"));
}

TEST_F(SettingsTreeTest, TheRootCarriesReducedMotionExactlyWhileItIsOn) {
  auto store = Made();
  store->Attach(*root);
  store->Profile().Set("reduceMotion", true);
  // The class on the root follows the setting at each Apply, and must be taken off again as well
  // as added.
  store->Apply();
  EXPECT_TRUE(root->HasClass("reduce-motion"));
  store->Profile().Set("reduceMotion", false);
  store->Apply();
  EXPECT_FALSE(root->HasClass("reduce-motion"));
}

}  // namespace
}  // namespace quennath::menus
