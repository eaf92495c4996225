/*
 * Drives a whole menu shell to check what a player meets around the first launch: the setup, the
 * art notice, the screen guides, and the news that waits behind them. The fixture's steps build on
 * each other: settings first, then Build, then Onboard, then SignIn. The settings store holds the
 * values of the run and its file the saved ones, and tests read them apart, since only the file
 * reaches the next launch. Two tests at the end do without the fixture and look at the shipped
 * layouts and at the rule for when an element counts as displayed.
 */
#include "menus/shell/shell_onboarding.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "menus/settings/setting_controls.h"
#include "words/languages.h"

#include "core/errors.h"
#include "core/files.h"
#include "decks/deck_store.h"
#include "menus/account/login_screen.h"
#include "menus/account/menu_session.h"
#include "menus/delivery/card_art_loading_screen.h"
#include "menus/delivery/card_art_progress.h"
#include "menus/kit/guide_overlay.h"
#include "menus/kit/menu_dialog.h"
#include "menus/kit/placeholder_registry.h"
#include "menus/settings/screen_guides.h"
#include "menus/settings/settings_screen.h"
#include "menus/settings/settings_store.h"
#include "menus/settings/setup_overlay.h"
#include "menus/shell/menu_shell.h"
#include "menus/shell/news_and_population.h"
#include "menus/shell/session_flows.h"
#include "menus/shell/shell_layouts.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "platform/ui/panel_host.h"
#include "platform/ui/text_field.h"
#include "platform/ui/toggle.h"
#include "support/driver/driver.h"
#include "support/log_capture.h"
#include "support/temporary_folder.h"
#include "web_api_fixture.h"
#include "words/menus/menu_words.h"

namespace quennath::menus {
namespace {

using host::Key;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

wire::CataloguedCardSet EmptySet() { return {.Fingerprint = "test-set"}; }

/// A card-art pass that is downloading faces, as on a first launch.
class ArtUnderWay final : public ICardArtProgress {
 public:
  const std::optional<std::string>& Tier() const override { return tier_; }
  // The state never moves on from Downloading, so the download cannot finish during a test, and a
  // loading screen that closes did so for another reason.
  CardArtPassState State() const override { return CardArtPassState::Downloading; }
  std::int32_t FacesDone() const override { return 3; }
  std::int32_t FacesToFetch() const override { return 40; }
  // Shifting by 20 counts in MiB: 3 << 20 is 3,145,728 bytes done of 40 << 20, or 41,943,040.
  std::int64_t BytesDone() const override { return 3 << 20; }
  std::int64_t BytesToFetch() const override { return 40 << 20; }
  Signal<>& Changed() override { return changed_; }

 private:
  std::optional<std::string> tier_ = "hd";
  Signal<> changed_;
};

/// A menu shell over the sandbox's web API, built by hand into its panel, whose onboarding the test
/// starts as the launch would once the build is done. The settings live in a folder of the test's.
class Onboarding : public sandbox::WebApiTest {
 protected:
  static constexpr std::string_view Device = "device-of-the-test";
  static constexpr std::string_view Password = "correct horse battery";

  void SetUp() override {
    Start();
    // Installed before the launch, so a card set described while the menus come up is already the
    // empty one.
    CardSetAhead::DescribeWith([](std::string_view) { return EmptySet(); });
    game.Launch([this] {
      scene::Object& object = scene::Scenes::Add("menus");
      root = object.Add<ui::PanelHost>().Root().shared_from_this();
      shell = &object.Add<MenuShell>();
      // Turned off before the first step, so the test decides when the shell is built and when
      // onboarding begins.
      shell->LaunchesAtStart = false;
      shell->layouts = ShellLayouts::Shipped();
      // This callback and the one for the news read the fixture's fields when called, so a test
      // can set locale or news after the shell exists. The news comes back as a finished task,
      // with no answer to wait for.
      shell->Onboarding().Locale = [this] { return locale; };
      shell->News = [this](std::optional<std::string>) { return CompletedTask(news); };
    });
    game.Step();
    decks.emplace(folder.Path() / "decks");
  }
  void TearDown() override { game.Quit(); }

  /// The store over the test's settings folder, holding `json` in its file when given.
  void Settings(std::optional<std::string_view> json = std::nullopt,
                std::filesystem::path where = {}) {
    if (where.empty()) where = folder.Path() / "settings";
    // Written before the store is opened on the folder. Without json the folder is left as it is,
    // which is how a test plays a second launch over what the first one saved.
    if (json) files::Replace(where / "settings.json", *json);
    settings.emplace(where, SettingsTargets::Running());
    // Goes into the run's profile once the store is open, so a first launch still has Found()
    // false.
    settings->Profile().Set("webServer", web_->Url());
  }
  /// The settings as they were saved.
  SettingsProfile Saved() {
    // Reads the file and not the store, so a change held only for the run cannot pass for a saved
    // one. When the file does not parse, value() throws and the test fails.
    return SettingsProfile::Parse(files::Read(folder.Path() / "settings" / "settings.json"))
        .value();
  }
  /// A returning player who went through the setup and saw the art notice.
  void SetUpAlready() { Settings(R"({"setupDone": true, "placeholderArtNoticed": true})"); }
  void Build() {
    // A store the test has prepared is kept. A test that prepared none gets a folder without a
    // settings file, which is a first launch.
    if (!settings) Settings();
    shell->Build(Root(), &*settings, &*decks, nullptr, std::string(Device));
    game.Step(2);
  }
  void Onboard() {
    shell->Onboarding().StartOnboarding();
    game.Step(2);
  }
  void SignIn() {
    SignUp("ashwalker", std::string(Password));
    auto& login = *shell->Parts().Login;
    login.Username().SetValue("ashwalker");
    login.Password().SetValue(std::string(Password));
    // Clicked() gives the button's signal and the second pair of parentheses raises it. No pointer
    // is involved, so the form can be sent even while the setup lies over it.
    login.Submit().Clicked()();
    // The sign-in is answered over the web API, so the number of frames it takes is not fixed.
    game.WaitUntil("the dashboard", [&] { return shell->Showing() == MenuScreen::Dashboard; });
  }
  ui::Ref<> Root() {
    // Each build gets an element of its own that fills the panel, so a second shell does not build
    // into the first one's tree.
    ui::Ref<> into = ui::Make<ui::Element>();
    into->Style().Set(ui::style::FlexGrow, 1.f);
    root->Add(into);
    return into;
  }
  // Null when neither the setup nor the art notice was needed, so tests check it before using it.
  SetupOverlay* TheSetup() { return shell->Parts().Setup.get(); }
  GuideOverlay& Guide() { return *shell->Parts().Guide; }
  /// Waits out the screen's arrival until its guide opens.
  void WaitForTheGuide() {
    game.WaitUntil("the guide", [&] { return Guide().Showing(); });
  }
  std::vector<std::string> GuideTitles() {
    std::vector<std::string> titles;
    for (const GuideStep& step : Guide().Shown()) titles.push_back(step.Title());
    return titles;
  }

  void SignInWithNewsAtHand(bool importWaiting);
  /// The dialog shows the news post, not something else.
  bool ReadingTheNews() const {
    // News, policies and offers share this one dialog, and the title tells them apart. Without a
    // post in news the answer is false, whatever the dialog shows.
    const MenuDialog& dialog = *shell->Parts().Dialog;
    return dialog.Showing() && news && dialog.Title().Text() == news->Title;
  }

  /// The website's latest post, which the menus read at each arrival home; none at first.
  std::optional<web::NewsPost> news;
  DeviceLocale locale{SystemLanguage::English, "GB"};
  /// Outlives the loading screen that follows it.
  ArtUnderWay download;
  TemporaryFolder folder;
  std::optional<SettingsStore> settings;
  std::optional<decks::DeckStore> decks;
  // Declared after the settings and the decks, whose addresses Build hands to the shell, so it is
  // destroyed before them.
  Driver game;
  ui::Ref<> root;
  MenuShell* shell = nullptr;
};

TEST_F(Onboarding, TheVeryFirstLaunchTakesTheDevicesLanguageAndOpensTheSetup) {
  // A device language that the game does not speak yet opens the setup on English.
  const bool spoken = words::Languages::IsSpoken(words::GameLanguage::Spanish);
  const std::string code = spoken ? "es" : "en";
  locale = DeviceLocale(SystemLanguage::Spanish, "ES");
  LogCapture log;
  Build();
  ASSERT_FALSE(settings->Found());
  Onboard();
  EXPECT_TRUE(
      log.Contains("Quennath first launch: the device reports Spanish in ES, so the setup "
                   "opens on " +
                   std::string(spoken ? "Spanish" : "English")));
  EXPECT_EQ(settings->Profile().Text("interfaceLanguage"), code);
  ASSERT_NE(TheSetup(), nullptr);
  EXPECT_TRUE(TheSetup()->Showing());
  EXPECT_FALSE(TheSetup()->NoticeOnly());
  EXPECT_TRUE(game.IsShown("Setup/setup"));
  EXPECT_EQ(dynamic_cast<SettingDropdown&>(*TheSetup()->Row("interfaceLanguage").Control).Value(),
            code)
      << "the language row shows what the setup opened on";
  const SettingsProfile saved = Saved();
  // The false has to be written out. A file that lacks setupDone counts as older than the setup
  // and gets only the art notice, so a player who quit halfway would not see the setup again.
  EXPECT_TRUE(saved.Has("setupDone"));
  EXPECT_FALSE(saved.Flag("setupDone")) << "open until the player reaches the dashboard";
  EXPECT_EQ(saved.Text("interfaceLanguage"), code);
}

TEST_F(Onboarding, TheSetupsNextButtonStaysPutFromStepToStep) {
  Build();
  Onboard();
  ASSERT_NE(TheSetup(), nullptr);
  ASSERT_FALSE(TheSetup()->NoticeOnly());
  // Its right edge, its top and its height: FINISH, the last step's word, is wider than NEXT.
  const auto next = [&] {
    const Rect at = game.Find("setup/next")->WorldRect();
    // The left edge and the width are left out, as the button may grow leftwards for a longer
    // word.
    return std::array{at.Max().x, at.Y, at.Height};
  };
  game.Step(2);
  const auto first = next();
  // Three moves lead from the first step to the fourth and last, so the message names steps 2 to
  // 4.
  for (int step = 1; step < 4; ++step) {
    TheSetup()->Next();
    game.Step(2);
    EXPECT_EQ(next(), first) << "step " << step + 1;
  }
}

TEST_F(Onboarding, ASettingsFileFromBeforeTheSetupGetsOnlyTheArtNotice) {
  // The file has a setting but no setupDone, which marks a player from before the setup.
  // Onboarding records the setup as done, and a single click on the button closes the notice.
  Settings(R"({"masterVolume": 0.5})");
  Build();
  Onboard();
  EXPECT_TRUE(Saved().Flag("setupDone"));
  ASSERT_NE(TheSetup(), nullptr);
  EXPECT_TRUE(TheSetup()->Showing());
  EXPECT_TRUE(TheSetup()->NoticeOnly());
  EXPECT_EQ(settings->Profile().Text("interfaceLanguage"), "en") << "the language stays";

  game.Click("setup/next");
  EXPECT_FALSE(TheSetup()->Showing());
  EXPECT_TRUE(Saved().Flag("placeholderArtNoticed"));
}

TEST_F(Onboarding, ANoticedPlayerWhoFinishedTheSetupSeesNeither) {
  SetUpAlready();
  Build();
  Onboard();
  EXPECT_EQ(TheSetup(), nullptr) << "not even built";
}

TEST_F(Onboarding, TheSetupClosedOnTheSignInScreenCountsOnlyOnceTheDashboardIsReached) {
  Build();
  Onboard();
  ASSERT_TRUE(TheSetup()->Showing());
  game.PressKey(Key::Escape);
  EXPECT_TRUE(TheSetup()->Showing()) << "the back key steps back, and the first step has no back";
  // Three clicks reach the last step and the fourth closes the setup. Closing records the art
  // notice but leaves setupDone false until signing in reaches the dashboard.
  for (int step = 0; step < 4; ++step) game.Click("setup/next");
  EXPECT_FALSE(TheSetup()->Showing());
  EXPECT_TRUE(TheSetup()->SawPlaceholderArt());
  EXPECT_EQ(shell->Showing(), MenuScreen::Login);
  EXPECT_FALSE(Saved().Flag("setupDone"));
  EXPECT_TRUE(Saved().Flag("placeholderArtNoticed"));

  SignIn();
  EXPECT_TRUE(Saved().Flag("setupDone"));
}

TEST_F(Onboarding, QuittingBeforeTheDashboardBringsTheSetupBack) {
  Build();
  Onboard();
  TheSetup()->Skip();
  EXPECT_FALSE(Saved().Flag("setupDone"));

  // The next launch reads the file afresh.
  Settings();
  // A second shell over the reopened store plays the next launch. Skipping saved setupDone as
  // false, so the whole setup returns and not just the notice.
  scene::Object& again = scene::Scenes::Add("menus again");
  MenuShell& next = again.Add<MenuShell>();
  next.LaunchesAtStart = false;
  next.layouts = ShellLayouts::Shipped();
  next.Build(Root(), &*settings, &*decks, nullptr, std::string(Device));
  next.Onboarding().StartOnboarding();
  ASSERT_NE(next.Parts().Setup, nullptr);
  EXPECT_TRUE(next.Parts().Setup->Showing());
  EXPECT_FALSE(next.Parts().Setup->NoticeOnly());
}

TEST_F(Onboarding, ASaveThatFailsDuringTheSetupIsAWarningAndTheSetupGoesOn) {
  // The settings folder is a file, so no save can land.
  files::Replace(folder.Path() / "blocked", "not a folder");
  Settings(std::nullopt, folder.Path() / "blocked");
  LogCapture log;
  Build();
  EXPECT_NO_THROW(Onboard());
  ASSERT_NE(TheSetup(), nullptr);
  EXPECT_TRUE(TheSetup()->Showing());
  EXPECT_FALSE(log.Lines(log::Level::Warning).empty());
  EXPECT_THAT(log.Lines(log::Level::Error), IsEmpty());
  EXPECT_FALSE(settings->Profile().Flag("setupDone")) << "the run keeps the change";

  // A choice in the setup tries to save again and fails again; the profile must still take the new
  // language, and the log must stay free of errors.
  SettingRow& language = TheSetup()->Row("interfaceLanguage");
  dynamic_cast<SettingDropdown&>(*language.Control).Choose("fr");
  EXPECT_EQ(settings->Profile().Text("interfaceLanguage"), "fr");
  EXPECT_THAT(log.Lines(log::Level::Error), IsEmpty());
}

/// What the menus record on their own (the remembered session, a guide seen, the tutorials
/// finished) holds for the run when the settings cannot be saved, and play goes on.
TEST_F(Onboarding, WhatIsRecordedInTheBackgroundWithoutASavedFileHoldsForTheRun) {
  files::Replace(folder.Path() / "blocked", "not a folder");
  Settings(std::nullopt, folder.Path() / "blocked");
  // Put into the profile because the blocked folder can hold no file. The two flags together keep
  // the setup and the notice away from the sign-in form.
  settings->Profile().Set("setupDone", true);
  settings->Profile().Set("placeholderArtNoticed", true);
  LogCapture log;
  Build();
  Onboard();
  // Ticked before signing in, or there would be no session token to record. The token, the guide
  // and the tutorial are then each looked up in the profile, the one place that can hold them.
  shell->Parts().Login->Remember().SetValue(true);
  SignIn();
  game.WaitUntil("the session remembered", [&] { return settings->Profile().Has("sessionToken"); });
  WaitForTheGuide();
  game.PressKey(Key::Escape);
  EXPECT_TRUE(ScreenGuides::Seen(settings->Profile(), MenuScreen::Dashboard));
  shell->Tutorials().Finished({"first-steps"});
  EXPECT_EQ(settings->Profile().Text("tutorialsFinished"), "first-steps");

  // Gives a late save ten more frames to fail. The blocked path must still not be a folder
  // afterwards, so the values checked above were held by the run alone.
  game.Step(10);
  EXPECT_EQ(shell->Showing(), MenuScreen::Dashboard);
  EXPECT_FALSE(std::filesystem::is_directory(folder.Path() / "blocked"));
  EXPECT_THAT(log.Lines(log::Level::Warning),
              testing::Contains(HasSubstr("the settings are kept for this run only: ")));
  EXPECT_THAT(log.Lines(log::Level::Error), IsEmpty());
}

TEST_F(Onboarding, TheDashboardsGuideOpensOnceWithTheStepsItCanPointAtAndIsRecordedWhenSeen) {
  SetUpAlready();
  Build();
  Onboard();
  SignIn();
  WaitForTheGuide();
  EXPECT_EQ(Guide().Screen(), MenuScreen::Dashboard);
  // The held-back rows are placeholders, and a guide points at none of them; the tutorial row is
  // held back only while no tutorial ships.
  if (shell->Tutorials().ShippedTutorials().empty())
    EXPECT_THAT(GuideTitles(), testing::Not(testing::Contains("TUTORIAL")));
  else
    EXPECT_THAT(GuideTitles(), testing::Contains("TUTORIAL"));
  EXPECT_THAT(GuideTitles(), testing::IsSupersetOf({"PLAY", "WHO YOU ARE", "RULES AND POLICIES"}));
  EXPECT_EQ(GuideTitles().front(), "PLAY");
  for (const GuideStep& step : Guide().Shown())
    for (const std::string& name : step.Elements())
      EXPECT_FALSE(shell->Onboarding().Placeholder(MenuScreen::Dashboard, name)) << name;
  EXPECT_EQ(Guide().Target(), game.Find("Dashboard/nav-play").get());
  // Opening the guide does not count as seeing it. The record is made when the player ends it,
  // here with the back key.
  EXPECT_FALSE(ScreenGuides::Seen(settings->Profile(), MenuScreen::Dashboard));

  game.PressKey(Key::Escape);
  EXPECT_FALSE(Guide().Showing()) << "the back key skips the guide";
  EXPECT_EQ(shell->Showing(), MenuScreen::Dashboard);
  EXPECT_THAT(ScreenGuides::SeenIn(Saved()), ElementsAre("Dashboard"));

  // Leaving and returning is a new arrival, which would make an unseen guide due again; thirty
  // frames leave it time to open.
  shell->Show(MenuScreen::Matchmaking);
  shell->Show(MenuScreen::Dashboard);
  game.Step(30);
  EXPECT_NE(Guide().Screen(), MenuScreen::Dashboard) << "a seen guide does not come back";
}

TEST_F(Onboarding, AGuideWaitsWhileTheDialogCoversItsScreen) {
  SetUpAlready();
  // Only the matchmaking guide is on record as seen, so the dashboard still owes its own.
  settings->Profile().Set("guidesSeen", "Matchmaking");
  Build();
  Onboard();
  SignIn();
  shell->Navigator().ShowDialog("PRIVACY POLICY", "We keep nothing we need not.");
  game.Step(40);
  EXPECT_FALSE(Guide().Showing());
  // The guide stays due through forty frames behind the dialog, so it is put off and not used up,
  // and closing the dialog is enough to bring it.
  EXPECT_EQ(shell->Onboarding().GuideDue(), MenuScreen::Dashboard);
  shell->Parts().Dialog->Cancel();
  WaitForTheGuide();
  EXPECT_EQ(Guide().Screen(), MenuScreen::Dashboard);
}

TEST_F(Onboarding, LeavingTheScreenLeavesItsGuideUnseenAndComingBackBringsItAgain) {
  SetUpAlready();
  Build();
  Onboard();
  SignIn();
  WaitForTheGuide();
  // Going to another screen closes the guide without a record, unlike the back key, which skips it
  // and records it as seen.
  shell->Show(MenuScreen::Matchmaking);
  EXPECT_NE(Guide().Screen(), MenuScreen::Dashboard);
  EXPECT_FALSE(ScreenGuides::Seen(settings->Profile(), MenuScreen::Dashboard));
  game.WaitUntil("the matchmaking guide",
                 [&] { return Guide().Screen() == MenuScreen::Matchmaking; });
  // One Next for each step shown; the last one ends the guide and so records it. Only Matchmaking
  // is then in the file, which leaves the dashboard's guide free to return.
  for (int step = 0; step < static_cast<int>(Guide().Shown().size()); ++step) Guide().Next();
  EXPECT_THAT(ScreenGuides::SeenIn(Saved()), ElementsAre("Matchmaking"));

  shell->Show(MenuScreen::Dashboard);
  WaitForTheGuide();
  EXPECT_EQ(Guide().Screen(), MenuScreen::Dashboard);
}

TEST_F(Onboarding, AGuideWithNothingToPointAtDoesNotOpenAndStaysDue) {
  SetUpAlready();
  Build();
  Onboard();
  // Every element the dashboard's guide points at is held back.
  const ui::Ref<> dashboard = shell->Screens().at(MenuScreen::Dashboard);
  // Done after Build, when the elements exist, and before SignIn, so they are already held back
  // when the dashboard's guide looks for something to point at.
  for (const GuideStep& step : ScreenGuides::Of(MenuScreen::Dashboard))
    for (const std::string& name : step.Elements())
      shell->Parts().Placeholders->Register(MenuScreen::Dashboard, name,
                                            dashboard->Find(name).get());
  SignIn();
  game.Step(60);
  EXPECT_FALSE(Guide().Showing());
  EXPECT_EQ(shell->Onboarding().GuideDue(), std::nullopt) << "it was looked at once";
  EXPECT_FALSE(ScreenGuides::Seen(settings->Profile(), MenuScreen::Dashboard));
  shell->Show(MenuScreen::Matchmaking);
  shell->Show(MenuScreen::Dashboard);
  EXPECT_EQ(shell->Onboarding().GuideDue(), MenuScreen::Dashboard) << "and is due at the next";
}

/// Neither the first-run setup nor a screen guide is covered by a news post that arrives under
/// it; the post waits for a later arrival home.
TEST_F(Onboarding, NewsWaitsWhileTheSetupOrAGuideShows) {
  Build();
  Onboard();
  SignIn();
  ASSERT_TRUE(TheSetup()->Showing());
  // Set only after signing in, so the first arrival found no post. Showing the dashboard again is
  // the arrival that reads it, with the setup still open on top.
  news = web::NewsPost{.Id = "season-two", .Title = "SEASON TWO", .Body = "New cards."};
  shell->Show(MenuScreen::Dashboard);
  game.Step();
  EXPECT_FALSE(ReadingTheNews()) << "not over the setup";
  TheSetup()->Skip();

  // A newer post arrives while the dashboard's guide shows.
  WaitForTheGuide();
  ASSERT_EQ(Guide().Screen(), MenuScreen::Dashboard);
  news = web::NewsPost{.Id = "season-three", .Title = "SEASON THREE", .Body = "More cards."};
  shell->Show(MenuScreen::Dashboard);
  game.Step();
  ASSERT_TRUE(Guide().Showing());
  EXPECT_FALSE(ReadingTheNews()) << "not over the guide";
  EXPECT_FALSE(settings->Profile().Has(NewsAndPopulation::NewsSeen));
  // Ends the guide, the last thing in the way, so the next arrival can open the post.
  Guide().Skip();
  shell->Show(MenuScreen::Dashboard);
  game.Step();
  EXPECT_TRUE(ReadingTheNews());
  // Only the post that was opened is recorded. The earlier season-two was replaced before the
  // player could read it and leaves no trace.
  EXPECT_EQ(settings->Profile().Text(NewsAndPopulation::NewsSeen), "season-three");
}

/// A post already at hand opens as the player arrives home, unless the device's old decks wait to
/// be imported: their offer comes first.
void Onboarding::SignInWithNewsAtHand(bool importWaiting) {
  SetUpAlready();
  // An unseen dashboard guide could open and hold the news back, so it is recorded as seen, just
  // as SetUpAlready rules out the setup.
  settings->Profile().Set("guidesSeen", "Dashboard");
  if (importWaiting) {
    // The old deck is written before the shell is built, so it is already waiting when the player
    // signs in.
    const decks::DeckDocument old("kept-on-the-device", "Old Deck");
    files::Replace(folder.Path() / "decks" / "Decks" / "1.json", old.Write());
  }
  news = web::NewsPost{.Id = "season-two", .Title = "SEASON TWO", .Body = "New cards."};
  Build();
  Onboard();
  SignIn();
  game.Step();
  // Something must be in the dialog by now; the calling test says whether it is the post or the
  // offer. A failed ASSERT returns from this helper only, and the caller's checks still run.
  ASSERT_TRUE(shell->Parts().Dialog->Showing());
}

TEST_F(Onboarding, APostAtHandOpensOnSigningInWithNoImportWaiting) {
  SignInWithNewsAtHand(false);
  EXPECT_TRUE(ReadingTheNews());
  EXPECT_EQ(settings->Profile().Text(NewsAndPopulation::NewsSeen), "season-two");
}

TEST_F(Onboarding, AnImportWaitingIsOfferedOnSigningInBeforeTheNews) {
  SignInWithNewsAtHand(true);
  EXPECT_EQ(shell->Parts().Dialog->Title().Text(),
            words::MenuWords::Say(SessionFlows::ImportTitle));
  // With no id recorded the post still counts as unread, so the offer has not used it up.
  EXPECT_FALSE(settings->Profile().Has(NewsAndPopulation::NewsSeen));
}

TEST_F(Onboarding, TheBackKeyStepsBackThroughTheSetupBeforeItLeavesTheCardArtDownload) {
  Build();
  Onboard();
  // One step forward gives the back key something to undo. The first Escape then goes from Sound
  // to Language and leaves the loading screen open.
  game.Click("setup/next");
  ASSERT_EQ(TheSetup()->Step(), SetupStep::Sound);
  CardArtLoadingScreen& loading = *shell->Parts().ArtLoading;
  loading.Watch(&download);
  ASSERT_TRUE(loading.Open());

  game.PressKey(Key::Escape);
  EXPECT_EQ(TheSetup()->Step(), SetupStep::Language);
  EXPECT_TRUE(loading.Open()) << "the setup went back first";
  // With the setup gone, the same key reaches the loading screen and closes it, although the
  // download is still under way.
  TheSetup()->Skip();
  game.PressKey(Key::Escape);
  EXPECT_FALSE(loading.Open());
}

TEST(OnboardingLayouts, EveryShippedScreenCarriesTheElementsItsGuidePointsAt) {
  Driver game;
  game.Launch([] {});
  const ShellLayouts layouts = ShellLayouts::Shipped();
  // Guards against an empty pass: with no documents or an empty table the loops would check
  // nothing and still succeed.
  int checked = 0;
  for (const auto& [screen, steps] : ScreenGuides::Table()) {
    const ShellLayouts::Document& document = layouts.Of(screen);
    // The settings screen builds its tab chips and its reset button itself: its own tests look
    // for its guide's elements on the built screen.
    if (!document || screen == MenuScreen::Settings) continue;
    // Only the document is turned into elements and no screen is built, so whatever a screen adds
    // in code is absent here and has to be exempted by name.
    const ui::Ref<> tree = ShellLayouts::Instantiated(*document, NameOf(screen));
    for (const GuideStep& step : steps)
      for (const std::string& name : step.Elements()) {
        // So do the collection's first shelf stand and the rulebook's contents button.
        if ((screen == MenuScreen::Collection && name == "binders") ||
            (screen == MenuScreen::Rulebook && name == "contents"))
          continue;
        EXPECT_TRUE(tree->Find(name)) << NameOf(screen) << " has no " << name;
        ++checked;
      }
  }
  EXPECT_GE(checked, 12) << "the dashboard's and the matchmaking screen's at least";
  game.Quit();
}

TEST(OnboardingDisplayed, AnElementCountsOnlyLaidOutAndUnhiddenUpToItsScreen) {
  Driver game;
  game.Launch([] {
    ui::Element& root = scene::Scenes::Add("menus").Add<ui::PanelHost>().Root();
    const auto screen = ui::Make();
    screen->SetName("screen");
    // Each element is 20 high and as wide as asked, so flat, with a width of 0, is in the tree but
    // takes up no area.
    const auto add = [&](ui::Element& into, std::string name, float width) {
      const auto made = ui::Make();
      made->SetName(std::move(name));
      made->Style().Set(ui::style::Width, ui::Length(width));
      made->Style().Set(ui::style::Height, ui::Length(20));
      into.Add(made);
      return made;
    };
    add(*screen, "shown", 40);
    add(*screen, "flat", 0);
    add(*screen, "hidden", 40)->Style().Set(ui::style::Visibility, ui::Visibility::Hidden);
    const auto folded = add(*screen, "folded", 40);
    add(*folded, "inside", 40);
    root.Add(screen);
  });
  // Sizes exist only after a frame has laid the tree out, so the game steps before the first
  // checks and again after folded is hidden.
  game.Step();
  const ui::Ref<> screen = game.Find("screen");
  // A name that is not in the tree gives a null pointer, and Displayed must answer false for it,
  // as the check on "missing" expects.
  const auto shown = [&](std::string_view name) {
    return ShellOnboarding::Displayed(screen->Find(name).get(), *screen);
  };
  EXPECT_TRUE(shown("shown"));
  EXPECT_FALSE(shown("flat"));
  EXPECT_FALSE(shown("hidden"));
  EXPECT_FALSE(shown("missing"));
  EXPECT_TRUE(shown("inside"));
  // Nothing changes on inside itself. Hiding its parent is enough, because the elements between it
  // and the screen count too.
  game.Find("folded")->SetShown(false);
  game.Step();
  EXPECT_FALSE(shown("inside"));
  game.Quit();
}

}  // namespace
}  // namespace quennath::menus
