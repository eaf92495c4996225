/*
 * Drives a whole menu shell against a sandboxed web server and checks which screen it lands on,
 * how its screens are entered and left, and what a launch or a takedown leaves behind. The fixture
 * starts the server, opens a scene with a shell not yet built, and keeps settings and decks in a
 * temporary folder; a test then signs up an account if it needs one, builds, and steps the game.
 * Some state outlives a single shell, such as the carried session, the duel's destination and the
 * client update, so several tests build a second shell and look at what it takes over.
 */
#include "menus/shell/menu_shell.h"
#include "menus/matchmaking/matchmaking_screen.h"
#include "menus/settings/setup_overlay.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/errors.h"
#include "decks/deck_store.h"
#include "hosting/duel_handoff.h"
#include "menus/account/login_screen.h"
#include "menus/account/menu_session.h"
#include "menus/account/register_screen.h"
#include "menus/collection/store/store_screen.h"
#include "menus/collection/tutorials/tutorials_screen.h"
#include "menus/decks/builder/deck_builder_screen.h"
#include "menus/decks/deck_manager_screen.h"
#include "menus/decks/deck_share_overlay.h"
#include "menus/delivery/client_update.h"
#include "menus/kit/menu_dialog.h"
#include "menus/kit/startup_clock.h"
#include "menus/settings/settings_screen.h"
#include "menus/settings/settings_store.h"
#include "menus/shell/dashboard.h"
#include "menus/shell/shared_elements.h"
#include "menus/shell/tutorial_record.h"
#include "menus/shell/warmup_loading_screen.h"
#include "platform/host/frame_pacer.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "platform/text/text_layout.h"
#include "platform/ui/button.h"
#include "platform/ui/panel_host.h"
#include "platform/ui/text_field.h"
#include "platform/ui/toggle.h"
#include "presentation/services/duel_return.h"
#include "presentation/services/safe_area.h"
#include "presentation/services/scene_crossing.h"
#include "presentation/services/sounds.h"
#include "sound_fixtures.h"
#include "support/driver/driver.h"
#include "support/log_capture.h"
#include "support/temporary_folder.h"
#include "web/news_link.h"
#include "web_api_fixture.h"

namespace quennath::menus {
namespace {

using host::Key;
using presentation::SoundCue;
using testing::Contains;
using testing::ElementsAre;

/// A loopback port that nobody listens on, so that a connection is refused at once.
int ClosedPort() {
  // The address is zeroed, so the bind asks for port 0 and the system picks a free one, which
  // getsockname then reads. The socket never listens, and it is closed before the number is
  // returned.
  const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address);
  socklen_t length = sizeof address;
  ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length);
  ::close(socket);
  // The socket calls keep the port in network byte order, while an address written as text needs
  // it in host order.
  return ntohs(address.sin_port);
}

/// A crossing that only counts the scenes it was asked to enter.
class NotedCrossing final : public presentation::ISceneCrossing {
 public:
  void Preload(std::string_view) override {}
  void Abandon() override {}
  void Enter(std::string_view, std::optional<presentation::CrossingSide>,
             std::optional<presentation::CrossingSide>) override {
    ++entered;
  }
  void Return(std::string_view) override {}

  int entered = 0;
};

// Only the fingerprint is given; the other members keep their defaults, so no card has to be
// described for a build to go on.
wire::CataloguedCardSet EmptySet() { return {.Fingerprint = "test-set"}; }

/// A menu shell over the sandbox's web API, with stores of its own, built by hand into its panel.
class Shell : public sandbox::WebApiTest {
 protected:
  static constexpr std::string_view Device = "device-of-the-test";
  static constexpr std::string_view Password = "correct horse battery";

  void SetUp() override {
    Start();
    // Put in place before anything is built, so that the builds take this ready answer. A test
    // that needs a slow card set replaces it again.
    CardSetAhead::DescribeWith([](std::string_view) { return EmptySet(); });
    game.Launch([this] {
      heard = presentation::ListenToSounds();
      scene::Object& object = scene::Scenes::Add("menus");
      root = object.Add<ui::PanelHost>().Root().shared_from_this();
      shell = &object.Add<MenuShell>();
      // Set before the step after the launch, so that the shell doesn't launch itself and the test
      // decides when, and with which stores, it is built.
      shell->LaunchesAtStart = false;
      shell->layouts = ShellLayouts::Shipped();
    });
    game.Step();
    settings.emplace(folder.Path() / "settings", SettingsTargets::Running());
    // Points the profile at the sandbox server, whose address is known only once it has been
    // started above.
    settings->Profile().Set("webServer", web_->Url());
    // The callback shares ownership of the link, so the link lives as long as some copy of the
    // callback does, including the one that BuildAgain gives to a second shell.
    shell->News = [news = std::make_shared<web::NewsLink>(nullptr, web_->Url())](
                      std::optional<std::string> language) {
      return news->LatestAsync(std::move(language));
    };
    decks.emplace(folder.Path() / "decks");
  }
  void TearDown() override { game.Quit(); }

  void Build() {
    // The shell gets the addresses of the fixture's stores, not copies. What a test writes to the
    // settings or the decks is therefore what the shell works with, and the stores have to outlive
    // it.
    shell->Build(Root(), &*settings, &*decks, nullptr, std::string(Device));
    game.Step(2);
  }
  /// Signs in through the sign-in screen and waits for home.
  void SignIn(const std::string& username) {
    // The account must have been signed up and the shell built before this. The answer comes from
    // the server after an unknown number of frames, so the helper waits for the screen to change
    // instead of stepping a fixed count.
    auto& login = *shell->Parts().Login;
    login.Username().SetValue(username);
    login.Password().SetValue(std::string(Password));
    login.Submit().Clicked()();
    game.WaitUntil("the dashboard", [&] { return shell->Showing() == MenuScreen::Dashboard; });
    game.Step();
  }
  ui::Ref<> Root() {
    // A new container is made for each call, so two shells built in one test stand side by side
    // under the panel instead of mixing their screens in one element.
    ui::Ref<> into = ui::Make<ui::Element>();
    into->Style().Set(ui::style::FlexGrow, 1.f);
    root->Add(into);
    return into;
  }

  /// A shell in a scene of its own, built by the test rather than at its start.
  static MenuShell& AnotherShell(std::string name) {
    // The switch and the layouts are set as in SetUp, but the news callback is not; BuildAgain
    // copies that over from the first shell.
    MenuShell& another = scene::Scenes::Add(std::move(name)).Add<MenuShell>();
    another.LaunchesAtStart = false;
    another.layouts = ShellLayouts::Shipped();
    return another;
  }
  /// Launches `launched`, building its steps into `into`.
  void LaunchBuild(MenuShell& launched, ui::Ref<> into, std::function<void()> online) {
    // The build goes in as a function, so its steps are made when the launch asks for them and not
    // here. The shell is captured by reference and has to outlive its launch, while the container
    // is captured by value and is kept alive by the callback.
    launched.Launch().Launch(
        into,
        [&launched, into, this] {
          return launched.BuildSteps(into, &*settings, &*decks, nullptr, std::string(Device));
        },
        std::move(online));
  }

  /// The menus built anew in a scene of their own, as after a duel.
  MenuShell& BuildAgain() {
    // The first shell is not taken down here, so both exist at once unless the test has already
    // taken down the first. They share the same settings and decks, which is how a remembered
    // session reaches the second.
    MenuShell& next = AnotherShell("menus again");
    next.News = shell->News;
    next.Build(Root(), &*settings, &*decks, nullptr, std::string(Device));
    return next;
  }

  // Declared before the two stores that keep their files in it, since members are destroyed in
  // reverse order and the folder has to go after them.
  TemporaryFolder folder;
  // Empty until SetUp, because the settings are made for a running game, which the fixture
  // launches first.
  std::optional<SettingsStore> settings;
  std::optional<decks::DeckStore> decks;
  Driver game;
  std::shared_ptr<presentation::HeardSounds> heard;
  ui::Ref<> root;
  // Not owned: the shell belongs to its scene object, and this pointer is set inside the launch
  // callback.
  MenuShell* shell = nullptr;
};

TEST_F(Shell, BuildsTheOfferedScreensAndLandsOnTheSignInScreen) {
  Build();
  // This counts the trees that were built, not those on display. All eleven exist from the start,
  // and changing screens shows one that is already there.
  EXPECT_EQ(shell->Screens().size(), 11u);
  EXPECT_EQ(shell->Showing(), MenuScreen::Login);
  EXPECT_TRUE(game.IsShown("Login/username"));
  EXPECT_FALSE(game.IsShown("Dashboard"));
  for (const auto& [screen, tree] : shell->Screens()) {
    EXPECT_TRUE(tree->HasClass("menus"));
    EXPECT_EQ(tree->Name(), NameOf(screen));
  }
  EXPECT_THROW(shell->Build(Root(), &*settings, &*decks, nullptr, std::string(Device)),
               InvalidOperationError);
}

TEST_F(Shell, TheDeckManagersEditOpensTheDeckBuilderEvenWithNoDeckChosen) {
  SignUp("ashwalker", std::string(Password));
  Build();
  SignIn("ashwalker");
  // Home may put up a dialog of its own after a sign-in. Left open, it would be the first thing to
  // take the back key, so tests that go on from home close it if it is there.
  if (shell->Parts().Dialog->Showing()) shell->Parts().Dialog->Cancel();
  ASSERT_TRUE(decks->All().empty());
  ASSERT_TRUE(shell->Show(MenuScreen::DeckManager));
  ASSERT_EQ(shell->Parts().DeckManager->Selected(), nullptr);
  shell->Parts().DeckManager->EditCards();
  EXPECT_EQ(shell->Showing(), MenuScreen::DeckBuilder);
  // The builder can be opened from more than one place, so the navigator remembers where it was
  // opened from, and leaving it leads there rather than home.
  EXPECT_EQ(shell->Navigator().DeckBuilderReturn(), MenuScreen::DeckManager);
}

TEST_F(Shell, LaysTheOverlaysOverTheScreensWithTheStartUpLoadingScreenOnTop) {
  const ui::Ref<> into = Root();
  shell->Build(into, &*settings, &*decks, nullptr, std::string(Device));
  std::vector<std::string> layers;
  // Later children lie over earlier ones. With the names of screens dropped, what remains is the
  // overlays from the lowest to the topmost.
  for (const ui::Ref<>& child : into->Children())
    if (!MenuScreenNamed(child->Name())) layers.push_back(child->Name());
  EXPECT_THAT(layers, ElementsAre("Travelling", "Dialog", "CardArtLoading", "WarmupLoading"));
}

TEST_F(Shell, GivesTheDeckBuildersShareDialogTheMenusOneRendererAndDestination) {
  Build();
  ShellParts& parts = shell->Parts();
  ASSERT_NE(parts.DeckBuilder, nullptr);
  ASSERT_NE(parts.PictureRenderer, nullptr);
  // Pointers are compared, so a second renderer of the same kind would fail here. The null check
  // above matters too: two missing renderers would otherwise count as equal.
  EXPECT_EQ(parts.DeckBuilder->Share()->Renderer(), parts.PictureRenderer);
  EXPECT_EQ(parts.DeckManager->Share().Renderer(), parts.PictureRenderer);
  // The chrome map points into the screen itself, so this entry is good only for as long as the
  // deck builder lives.
  EXPECT_EQ(parts.chrome.at(MenuScreen::DeckBuilder), &parts.DeckBuilder->Chrome());
}

TEST_F(Shell, TheRankBadgeFliesBetweenTheDashboardAndMatchmakingByItsRing) {
  Build();
  const SharedElementRegistry& shared = *shell->Parts().SharedElements;
  for (const MenuScreen screen : {MenuScreen::Dashboard, MenuScreen::Matchmaking}) {
    // A flight needs an element under the same key at both ends. The ring must therefore be
    // registered for both screens, and it must be the ring itself rather than the badge around it.
    const ui::Ref<> ring = shared.On(screen, SharedElementRegistry::Badge);
    ASSERT_TRUE(ring) << NameOf(screen);
    EXPECT_EQ(ring->Name(), "ring");
    EXPECT_TRUE(ring->HasClass("rank-ring"));
  }
  EXPECT_THAT(shared.Between(MenuScreen::Dashboard, MenuScreen::Matchmaking),
              Contains(std::string(SharedElementRegistry::Badge)));
}

TEST_F(Shell, NamesEachStepAsItRunsAndWaitsForTheCardSetDescribedAhead) {
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  // The description blocks until the test releases it, which holds the build at its wait for the
  // card set. A shared future is used because it can be copied into the callable and waited on
  // from there.
  CardSetAhead::DescribeWith([released](std::string_view) {
    released.wait();
    return EmptySet();
  });
  // The description can't run on this thread: it blocks until the release further down, which this
  // same thread has yet to reach.
  CardSetAhead::DescribeAhead("opening");
  StepSequence steps = shell->BuildSteps(Root(), &*settings, &*decks, nullptr, std::string(Device));
  // Only repeats of the card set wait are folded into one entry. Another step that named itself
  // twice in a row would be listed twice and fail the match.
  std::vector<std::string> named;
  // The upper bound keeps a build that never ends from hanging the test. Such a build would fail
  // at the check for the end of the steps instead.
  for (int advance = 0; advance < 1000000 && steps.Advance(); ++advance) {
    // The twelve steps before the wait are advances 0 to 11, so the wait begins at advance 12.
    // Releasing at 20 makes the build name the wait at least nine times, which shows that it gives
    // the frame back while waiting instead of blocking.
    if (advance == 20) release.set_value();
    // Each wait names its step again; one entry stands for a run of them.
    if (named.empty() || named.back() != StartupClock::Doing() || named.back() != "build: card set")
      named.push_back(StartupClock::Doing());
  }
  // The overlays and the first wait share an advance, and the advance that finds the card set
  // ready names nothing.
  EXPECT_THAT(
      named,
      ElementsAre("build: session", "build: place Login", "build: place Register",
                  "build: place Dashboard", "build: place Matchmaking", "build: place DeckManager",
                  "build: place DeckBuilder", "build: place Store", "build: place Settings",
                  "build: place Rulebook", "build: place Tutorials", "build: place Collection",
                  "build: card set", "build: login", "build: dashboard", "build: matchmaking",
                  "build: store", "build: store spotlight", "build: store promos",
                  "build: store reel", "build: store value panels", "build: store cosmetics",
                  "build: store pass and top-up", "build: store grids", "build: store nav",
                  "build: deck manager", "build: deck builder", "build: rulebook",
                  "build: tutorials", "build: collection", "build: settings screen",
                  "build: transitions", "build: landing"));
  EXPECT_TRUE(steps.Ended());
}

TEST_F(Shell, AStoreLeftForLaterIsFilledOnItsFirstDisplayAndRefreshedOnEach) {
  SignUp("ashwalker", std::string(Password));
  // Set before the build, since it is the build that either fills the store or leaves it for the
  // first display.
  shell->LeavesTheStore = true;
  Build();
  StoreScreen& store = *shell->Parts().Store;
  EXPECT_TRUE(store.Rows().empty());
  // The chrome is registered although the rows are still missing, so the shell can reach it before
  // the store is filled.
  EXPECT_EQ(shell->Parts().chrome.at(MenuScreen::Store), &store.Chrome());
  EXPECT_FALSE(shell->Show(MenuScreen::Store)) << "the store is for a signed-in player";
  SignIn("ashwalker");
  ASSERT_TRUE(shell->Show(MenuScreen::Store));
  EXPECT_EQ(store.Rows().size(), 8u);
  EXPECT_EQ(store.Showing(), StoreCategory::Featured);
  // Kept to compare with the second visit: the same number there shows that coming back doesn't
  // add the tiles a second time.
  const std::size_t tiles = store.Tiles().size();
  store.Choose(StoreCategory::Packs);
  ASSERT_TRUE(shell->Show(MenuScreen::Dashboard));
  ASSERT_TRUE(shell->Show(MenuScreen::Store));
  EXPECT_EQ(store.Tiles().size(), tiles);
  // The refresh on the second visit keeps the category the player chose and doesn't fall back to
  // the featured one.
  EXPECT_EQ(store.Showing(), StoreCategory::Packs);
  EXPECT_TRUE(shell->Back());
  EXPECT_EQ(shell->Showing(), MenuScreen::Dashboard);
}

TEST_F(Shell, ShowsNothingPastTheSignInScreensWhileSignedOut) {
  Build();
  // Show returns whether the screen was entered, and a refusal leaves the current screen as it
  // was. Registration is let through because it belongs to getting signed in.
  EXPECT_FALSE(shell->Show(MenuScreen::Dashboard));
  EXPECT_EQ(shell->Showing(), MenuScreen::Login);
  EXPECT_TRUE(shell->Show(MenuScreen::Register));
  EXPECT_EQ(shell->Showing(), MenuScreen::Register);
  game.Step();
  EXPECT_TRUE(game.IsShown("Register"));
  EXPECT_FALSE(game.IsShown("Login"));
}

TEST_F(Shell, TheBackKeyLeavesRegistrationEvenWithTheFocusNowhere) {
  Build();
  shell->Show(MenuScreen::Register);
  game.Step();
  // With no element holding the focus, no field can pass the key on, so the shell has to take the
  // back key by itself.
  for (const ui::Ref<>& element : root->FindAll()) element->Blur();
  game.PressKey(Key::Escape);
  game.Step();
  EXPECT_EQ(shell->Showing(), MenuScreen::Login);
}

TEST_F(Shell, AtHomeTheBackKeyClosesWhatIsOpenAndThenNothing) {
  SignUp("ashwalker", std::string(Password));
  Build();
  SignIn("ashwalker");
  // Puts up the offline dialog so that the first press has something to close. Its retry is a task
  // that has already ended, and it isn't what this test is about.
  shell->Flows().Offline([] { return AnyTask(CompletedTask()); });
  game.Step();
  game.PressKey(Key::Escape);
  game.Step();
  EXPECT_FALSE(shell->Parts().Dialog->Showing());
  game.PressKey(Key::Escape);
  game.Step();
  EXPECT_EQ(shell->Showing(), MenuScreen::Dashboard) << "home has nowhere to go back to";
}

TEST_F(Shell, TheDeckManagerOpensFromHomeAndTheBackKeyClosesItsQuestionFirst) {
  SignUp("ashwalker", std::string(Password));
  Build();
  SignIn("ashwalker");
  if (shell->Parts().Dialog->Showing()) shell->Parts().Dialog->Cancel();
  game.Step();
  // This goes through the button on the dashboard instead of calling Show, so it also covers the
  // link between the button and the screen.
  game.Click("nav-decks");
  ASSERT_EQ(shell->Showing(), MenuScreen::DeckManager);
  DeckManagerScreen& manager = *shell->Parts().DeckManager;
  game.Step();
  // The question belongs to the deck manager and not to the shell's dialog, so the key has to be
  // offered to the screen before it can mean going back.
  manager.AskNewDeck();
  game.PressKey(Key::Escape);
  game.Step();
  EXPECT_EQ(manager.Asking(), DeckPrompt::None);
  EXPECT_EQ(shell->Showing(), MenuScreen::DeckManager);
  game.PressKey(Key::Escape);
  game.Step();
  EXPECT_EQ(shell->Showing(), MenuScreen::Dashboard);
}

TEST_F(Shell, TheBackKeyClosesTheDeckBuildersLeavePromptBeforeLeavingIt) {
  SignUp("ashwalker", std::string(Password));
  Build();
  SignIn("ashwalker");
  if (shell->Parts().Dialog->Showing()) shell->Parts().Dialog->Cancel();
  game.Step();
  decks::DeckDocument deck = shell->Parts().Decks->Create("Alpha");
  deck.MainDeck().Add("baseset-cleanse");
  // Saved with a single card, so that the edit and the stored deck can be told apart later: the
  // removal leaves 0 cards in the editor while the store still holds 1.
  shell->Parts().Decks->Save(deck);
  ASSERT_TRUE(shell->Show(MenuScreen::DeckManager));
  shell->Parts().DeckManager->Select(deck.Id());
  shell->Parts().DeckManager->EditCards();
  game.Step();
  DeckBuilderScreen& builder = *shell->Parts().DeckBuilder;
  ASSERT_EQ(shell->Showing(), MenuScreen::DeckBuilder);
  ASSERT_TRUE(builder.Editor().Editing());
  ASSERT_EQ(builder.Editor().Editing()->Id(), deck.Id()) << "the deck chosen in the deck manager";
  ASSERT_TRUE(builder.RemoveAt(DeckLane::Main, 0));
  game.PressKey(Key::Escape);
  game.Step();
  EXPECT_TRUE(builder.Asking()) << "unsaved edits are asked about";
  EXPECT_EQ(shell->Showing(), MenuScreen::DeckBuilder);
  // A second press answers the prompt with staying. The prompt closes, the builder remains on
  // display and the edit is still unsaved, so the next press has to ask again.
  game.PressKey(Key::Escape);
  game.Step();
  EXPECT_FALSE(builder.Asking());
  EXPECT_EQ(shell->Showing(), MenuScreen::DeckBuilder);
  EXPECT_TRUE(builder.Dirty());
  game.PressKey(Key::Escape);
  game.Step();
  ASSERT_TRUE(builder.Asking());
  // Discarding leaves by itself, with no further key press, and goes back to the deck manager from
  // which the builder was opened.
  builder.DiscardButton().Clicked().emit();
  game.Step();
  EXPECT_EQ(shell->Showing(), MenuScreen::DeckManager);
  EXPECT_EQ(shell->Parts().Decks->Get(deck.Id())->MainDeck().Count(), 1u) << "nothing was saved";
}

TEST_F(Shell, APreviewComesBackToTheDeckItDressed) {
  SignUp("ashwalker", std::string(Password));
  Build();
  SignIn("ashwalker");
  // A first deck is made beside the previewed one, so that a shell which merely selected the first
  // or the only deck would fail below.
  decks->Create("Alpha");
  const decks::DeckDocument previewed = decks->Create("Omega");
  DeckManagerScreen& manager = *shell->Parts().DeckManager;
  // The decks were made straight in the store, behind the screen's back, so its list is read again
  // before one of them is selected.
  manager.Refresh();
  manager.Select(previewed.Id());
  NotedCrossing crossing;
  // Set before the preview, so that the preview's request is counted and the test stays in its own
  // scene.
  manager.ToTheDuel().SetCrossing(crossing);
  manager.Preview();
  ASSERT_EQ(crossing.entered, 1);
  (void)hosting::DuelHandoff::TakeDemo();
  // Plays the duel's part in the return. The session is kept for the next menus and the
  // destination is named, both before the next build, whose landing reads them.
  shell->Parts().Session->CarryAcrossTheDuel();
  presentation::DuelReturn::To(presentation::DuelDestination::DeckManager);

  MenuShell& next = BuildAgain();
  EXPECT_EQ(next.Showing(), MenuScreen::DeckManager);
  ASSERT_TRUE(next.Parts().DeckManager);
  ASSERT_NE(next.Parts().DeckManager->Selected(), nullptr);
  EXPECT_EQ(next.Parts().DeckManager->Selected()->Id(), previewed.Id());
  EXPECT_EQ(DeckManagerScreen::TakePreviewed(), std::nullopt) << "the deck is taken once";
}

TEST_F(Shell, SettingsOpenFromHomeAndTheBackKeyClosesAListBeforeLeavingThem) {
  SignUp("ashwalker", std::string(Password));
  Build();
  SignIn("ashwalker");
  // Whatever home offered first is declined.
  if (shell->Parts().Dialog->Showing()) shell->Parts().Dialog->Cancel();
  game.Step();
  game.Click("nav-settings");
  ASSERT_EQ(shell->Showing(), MenuScreen::Settings);
  SettingsScreen& settingsScreen = *shell->Parts().SettingsScreen;
  game.Step();
  // The row holds its control by a base type. A dynamic_cast to a reference throws when the type
  // is wrong, so a row that stops being a dropdown fails here and isn't used as a null.
  auto& vision = dynamic_cast<SettingDropdown&>(*settingsScreen.Row("colourblindMode").Control);
  settingsScreen.ShowTab(SettingsTab::Accessibility);
  vision.Open();
  game.PressKey(Key::Escape);
  game.Step();
  EXPECT_FALSE(vision.IsOpen());
  EXPECT_EQ(shell->Showing(), MenuScreen::Settings);
  game.PressKey(Key::Escape);
  game.Step();
  EXPECT_EQ(shell->Showing(), MenuScreen::Dashboard);

  // A resolution still on trial when the menus are taken down goes back.
  settingsScreen.ChooseResolution("640x360");
  // Confirms that the trial is open before the takedown. Without it, the empty text below would
  // also pass for a choice that was never taken up.
  ASSERT_TRUE(settingsScreen.PendingResolution());
  shell->TakeDown();
  // No resolution was stored in this fresh profile before the trial, so going back means an empty
  // text.
  EXPECT_EQ(settings->Profile().Text("resolution"), "");
}

TEST_F(Shell, SigningOutGoesBackToTheSignInScreen) {
  SignUp("ashwalker", std::string(Password));
  Build();
  SignIn("ashwalker");
  // The task is kept so that its end can be polled while the game steps. The session and the
  // screen are checked after that, since they may still be changing before it.
  const Task<> out = shell->Flows().SignOutAsync();
  game.WaitUntil("the sign-out", [&] { return out.IsDone(); });
  EXPECT_FALSE(shell->Parts().Session->SignedIn());
  EXPECT_EQ(shell->Showing(), MenuScreen::Login);
  EXPECT_FALSE(shell->Show(MenuScreen::Dashboard));
}

TEST_F(Shell, ABuiltShellRefusesAnotherBuildBeforeItTouchesItsStores) {
  Build();
  // No stores are passed, so a refusal that came too late would already have replaced those in
  // use. Making the steps doesn't run them, which is why the throw is expected from the first
  // Advance and not from this call.
  StepSequence again = shell->BuildSteps(Root());
  EXPECT_THROW(again.Advance(), InvalidOperationError);
  EXPECT_EQ(shell->Parts().Settings, &*settings) << "the stores in use stay";
  EXPECT_EQ(shell->Parts().Decks, &*decks);
}

TEST_F(Shell, TheTutorialsFinishedInADuelAreRecordedOnLanding) {
  settings->Profile().Set("tutorialsFinished", "basics");
  // Both are reported before the build, since the landing takes them up. One of them is stored
  // already, so "basics" with a finished "basics" and "combat" becomes "basics,combat" and not a
  // list with a repeat.
  presentation::TutorialReturn::Finished("basics");
  presentation::TutorialReturn::Finished("combat");
  Build();
  EXPECT_EQ(settings->Profile().Text("tutorialsFinished"), "basics,combat");
}

/// A small tutorial that reads, titled `title`.
hosting::ShippedTutorial Shipped(std::string id, std::string_view title = "FIRST DUEL") {
  // The raw text is closed before the title and opened again after it. The title goes into the
  // JSON as it is, so one with a quote or a backslash in it would make the text unreadable.
  return hosting::ShippedTutorial(std::move(id), R"({"format": 1, "seed": 7, "person": "One",
        "opponent": {"name": {"en": "Mora"}},
        "playerOne": {"mainDeck": ["ember-wolf"], "nexusDeck": []},
        "playerTwo": {"mainDeck": ["tide-crab"], "nexusDeck": []},
        "steps": [{"seat": "One", "action": {"type": "Pass", "player": "One"}, "label": "pass"}],
        "title": {"en": ")" + std::string(title) + R"("}})");
}

TEST_F(Shell, TheFinishedTutorialsAreReadTrimmedOnceEachInTheirFirstOrder) {
  struct Case {
    std::string Stored;
    std::vector<std::string> Read;
  };
  // Entries are trimmed, blank ones are dropped and a repeat keeps its first place, so the second
  // text with its seven pieces reads as three ids. The third shows that the stored order is kept
  // and not sorted, and the fourth that upper and lower case are different ids.
  const Case cases[] = {{"", {}},
                        {" 01-a , ,02-b,01-a,, 03-c ", {"01-a", "02-b", "03-c"}},
                        {"02-b,01-a", {"02-b", "01-a"}},
                        {"A,a", {"A", "a"}}};
  SettingsProfile& profile = settings->Profile();
  for (const Case& c : cases) {
    profile.Set(TutorialRecord::Key, c.Stored);
    EXPECT_EQ(TutorialRecord::Read(profile), c.Read) << c.Stored;
  }
  // The text starts untidy, with a spaced and a repeated 01-a. Recording 02-b, which is there
  // already, only tidies it; recording 03-c then adds one at the end.
  profile.Set(TutorialRecord::Key, " 01-a ,02-b,01-a");
  TutorialRecord::Record(profile, "02-b");
  EXPECT_EQ(profile.Text(TutorialRecord::Key), "01-a,02-b")
      << "one already there rewrites the list";
  TutorialRecord::Record(profile, "03-c");
  EXPECT_EQ(profile.Text(TutorialRecord::Key), "01-a,02-b,03-c");
}

TEST_F(Shell, ShippedTutorialsAreSortedAndOfferedFromHome) {
  SignUp("ashwalker", std::string(Password));
  Build();
  ShellTutorials& tutorials = shell->Tutorials();
  DashboardScreen& home = *shell->Parts().Dashboard;
  // The row is offered exactly when the build's resources ship a tutorial.
  EXPECT_EQ(home.Teaching(), !tutorials.ShippedTutorials().empty());

  // Given out of order, so that the sorting by id shows in the list read back below.
  tutorials.Ship({Shipped("02-b", "COMBAT"), Shipped("01-a"), Shipped("10-z", "LAST")});
  std::vector<std::string> ids;
  for (const hosting::ShippedTutorial& tutorial : tutorials.ShippedTutorials())
    ids.push_back(tutorial.Id());
  EXPECT_THAT(ids, ElementsAre("01-a", "02-b", "10-z"));
  EXPECT_TRUE(home.Teaching());

  SignIn("ashwalker");
  // With 01-a finished, the count stands at 1 of 3, 02-b opens as the next in line, and 10-z stays
  // locked behind it.
  settings->Profile().Set(TutorialRecord::Key, "01-a");
  home.Choose(DashboardNav::Tutorial);
  ASSERT_EQ(shell->Showing(), MenuScreen::Tutorials);
  TutorialsScreen& screen = *shell->Parts().Tutorials;
  EXPECT_EQ(screen.Count().Text(), "1 / 3");
  EXPECT_TRUE(screen.Opens("02-b"));
  EXPECT_FALSE(screen.Opens("10-z"));

  // A new list while the screen shows redraws it; none takes the tutorial row away again.
  tutorials.Ship({Shipped("01-a")});
  // Shipping replaces the list instead of adding to it. Only the finished 01-a is left, so 1 of 3
  // turns into 1 of 1.
  EXPECT_EQ(screen.Count().Text(), "1 / 1");
  tutorials.Ship({});
  EXPECT_FALSE(home.Teaching());
  EXPECT_FALSE(screen.Card().IsShown());
}

TEST_F(Shell, ATutorialThatCannotStartIsFlaggedOnItsScreenAndNoDuelBegins) {
  SignUp("ashwalker", std::string(Password));
  Build();
  SignIn("ashwalker");
  NotedCrossing crossing;
  shell->SetCrossing(crossing);
  ShellTutorials& tutorials = shell->Tutorials();
  std::vector<std::string> checked;
  // A sentence returned from here means that the tutorial can't start and says why; an empty
  // optional lets it start. The vector notes how often the check was asked.
  tutorials.Checks = [&checked](const hosting::Tutorial&) -> std::optional<std::string> {
    checked.push_back("checked");
    return "diverged at step 1 (pass): the engine offered something else";
  };
  int handed = 0;
  tutorials.HandsOver = [&handed](hosting::HeldTutorial) { ++handed; };
  // The first text breaks off after its format and can't be parsed, while the second reads well.
  // The two therefore fail at different points: one before the check and one in it.
  tutorials.Ship({hosting::ShippedTutorial("01-broken", R"({"format": 1,)"), Shipped("02-b")});

  LogCapture log;
  tutorials.PlayTutorial("01-broken");
  EXPECT_EQ(shell->Showing(), MenuScreen::Tutorials);
  TutorialsScreen& screen = *shell->Parts().Tutorials;
  EXPECT_TRUE(screen.IsUnavailable("01-broken"));
  EXPECT_FALSE(screen.Opens("01-broken"));
  // The reason is taken from the tutorial itself, so the log has to carry the reader's own words,
  // whatever they are.
  const std::string unreadable = *tutorials.ShippedTutorials()[0].Unreadable();
  EXPECT_TRUE(log.Contains("Quennath tutorial 01-broken is unavailable: " + unreadable));
  EXPECT_TRUE(checked.empty()) << "a text that does not read is never run";

  // One that reads but does not finish its headless run says the run's sentence.
  EXPECT_FALSE(screen.Opens("02-b")) << "locked behind the first";
  // Playing by id doesn't ask whether the screen has unlocked the tutorial, so 02-b still gets as
  // far as its check.
  tutorials.PlayTutorial("02-b");
  EXPECT_THAT(checked, ElementsAre("checked"));
  EXPECT_TRUE(
      log.Contains("Quennath tutorial 02-b is unavailable: diverged at step 1 (pass): "
                   "the engine offered something else"));
  EXPECT_TRUE(screen.IsUnavailable("02-b"));
  EXPECT_EQ(handed, 0);
  EXPECT_EQ(crossing.entered, 0);

  try {
    // Caught by hand because two things about the error are checked, its parameter and its text.
    // Reaching the line after the call means that nothing was thrown.
    tutorials.PlayTutorial("03-none");
    ADD_FAILURE() << "a tutorial that does not ship";
  } catch (const ArgumentError& error) {
    EXPECT_EQ(error.Parameter(), "id");
    EXPECT_STREQ(error.what(), "no tutorial ships as 03-none");
  }
}

TEST_F(Shell, ATutorialThatPassesItsCheckIsHandedToTheDuelSceneWithItsPlayer) {
  Build();
  NotedCrossing crossing;
  shell->SetCrossing(crossing);
  ShellTutorials& tutorials = shell->Tutorials();
  // An empty optional is a passed check, so these tutorials go on to the handover without being
  // run.
  tutorials.Checks = [](const hosting::Tutorial&) { return std::optional<std::string>(); };
  std::vector<hosting::HeldTutorial> handed;
  tutorials.HandsOver = [&handed](hosting::HeldTutorial held) { handed.push_back(held); };
  tutorials.Ship({Shipped("01-a"), Shipped("02-b")});

  // Signed out, nobody is named.
  tutorials.PlayTutorial("01-a");
  ASSERT_EQ(handed.size(), 1U);
  EXPECT_EQ(handed[0].Id(), "01-a");
  EXPECT_EQ(handed[0].Script(), tutorials.ShippedTutorials()[0].Document());
  EXPECT_EQ(handed[0].Name(), std::nullopt);
  EXPECT_EQ(handed[0].Avatar(), std::nullopt);
  EXPECT_EQ(crossing.entered, 1);

  // The following tutorial starts once; the last one, or one no longer shipped, starts nothing.
  tutorials.TutorialAfter = "01-a";
  // TutorialAfter holds the one just finished, and its successor in the list is started: 01-a
  // leads to 02-b. The value is used up by the call, so a repeat finds nothing to follow.
  tutorials.PlayFollowingTutorial();
  ASSERT_EQ(handed.size(), 2U);
  EXPECT_EQ(handed[1].Id(), "02-b");
  EXPECT_EQ(tutorials.TutorialAfter, std::nullopt);
  tutorials.PlayFollowingTutorial();
  // 02-b is the last in the list and 07-gone isn't in it, so neither has a successor. The totals
  // stay at two handovers and two crossings.
  for (const char* after : {"02-b", "07-gone"}) {
    tutorials.TutorialAfter = after;
    tutorials.PlayFollowingTutorial();
  }
  EXPECT_EQ(handed.size(), 2U);
  EXPECT_EQ(crossing.entered, 2);
}

TEST(ShellQuitting, EveryPlatformButTheIphoneOffersIt) {
  // The platform is an argument, so the answer for each of the five can be asked on whichever
  // machine runs the test.
  EXPECT_FALSE(ShellNavigator::Quits(host::Platform::Ios));
  for (const host::Platform platform : {host::Platform::Linux, host::Platform::Windows,
                                        host::Platform::MacOs, host::Platform::Android})
    EXPECT_TRUE(ShellNavigator::Quits(platform));
}

TEST_F(Shell, SigningInByKeyboardGoesHomeWithItsCue) {
  SignUp("ashwalker", std::string(Password));
  Build();
  // Unlike SignIn, which sets the fields directly, this goes through clicks and keys. Tab has to
  // move from the name to the password, and Return in the password field has to submit the form.
  game.Click("Login/username");
  game.Type("ashwalker");
  game.PressKey(Key::Tab);
  game.Type(std::string(Password));
  game.PressKey(Key::Return);
  game.WaitUntil("the dashboard", [&] { return shell->Showing() == MenuScreen::Dashboard; });
  EXPECT_TRUE(game.IsShown("Dashboard"));
  EXPECT_THAT(heard->Cues(), Contains(SoundCue::LoginSuccess));
}

TEST_F(Shell, ARememberedSessionResumesOnTheNextBuild) {
  SignUp("ashwalker", std::string(Password));
  {
    Build();
    auto& login = *shell->Parts().Login;
    login.Username().SetValue("ashwalker");
    login.Password().SetValue(std::string(Password));
    // SignIn leaves this toggle alone, so the steps are written out here. It is set before the
    // submit, since the sign-in decides then whether to store the session.
    login.Remember().SetValue(true);
    login.Submit().Clicked()();
    game.WaitUntil("the dashboard", [&] { return shell->Showing() == MenuScreen::Dashboard; });
  }
  EXPECT_TRUE(settings->Profile().Has("sessionToken"));
  EXPECT_EQ(settings->Profile().Text("sessionToken").find("ashwalker"), std::string::npos)
      << "the remembered session is sealed";

  // A fresh start: a new shell over the same settings resumes it and goes home.
  MenuShell& next = BuildAgain();
  EXPECT_EQ(next.Showing(), MenuScreen::Login) << "the resume has not answered yet";
  game.WaitUntil("the resumed dashboard", [&] { return next.Showing() == MenuScreen::Dashboard; });
  EXPECT_EQ(next.Parts().Session->Player()->Username, "ashwalker");
}

TEST_F(Shell, ARememberedSessionWithTheServerDownOffersARetryThatResumesIt) {
  SignUp("ashwalker", std::string(Password));
  Build();
  auto& login = *shell->Parts().Login;
  login.Username().SetValue("ashwalker");
  login.Password().SetValue(std::string(Password));
  login.Remember().SetValue(true);
  login.Submit().Clicked()();
  game.WaitUntil("the dashboard", [&] { return shell->Showing() == MenuScreen::Dashboard; });

  shell->TakeDown();
  // Changed before the new shell is built, so that its attempt to resume goes to a port where no
  // one answers.
  settings->Profile().Set("webServer", "http://127.0.0.1:" + std::to_string(ClosedPort()));
  MenuShell& next = BuildAgain();
  MenuDialog& dialog = *next.Parts().Dialog;
  game.WaitUntil("the offline dialog", [&] { return dialog.Showing(); });
  EXPECT_EQ(dialog.Title().Text(), "YOU'RE OFFLINE");
  EXPECT_TRUE(settings->Profile().Has("sessionToken")) << "kept for the retry";

  // The address is put right between the failure and the retry. The retry has to read the setting
  // anew; had it kept the address it failed with, the wait below would run out.
  settings->Profile().Set("webServer", web_->Url());
  dialog.Agree();
  game.WaitUntil("the resumed dashboard", [&] { return next.Showing() == MenuScreen::Dashboard; });
}

TEST_F(Shell, ALegalDocumentThatCannotBeShownSaysWhyWithTheAddressAsItIs) {
  Build();
  // The address carries bold tags on purpose. The sentence is laid out with markup on, so the tags
  // come out as plain characters only if the address was escaped on its way into it.
  settings->Profile().Set("webServer", "http://<b>127.0.0.1</b>:9");
  const std::string unreachable = shell->Flows().Sentence(LegalOutcome::Unreachable);
  EXPECT_EQ(text::TextLayout(unreachable, {.Markup = true}).ShownText(),
            "The web server at http://<b>127.0.0.1</b>:9 didn't answer. Check that it is "
            "running, and the address under Settings.");
  EXPECT_EQ(shell->Flows().Sentence(LegalOutcome::NotPublished),
            "This document hasn't been published on the web server this client is pointed at.");
  EXPECT_EQ(shell->Flows().Sentence(LegalOutcome::Unreadable),
            "The web server answered something this client can't read. Try again, or check the "
            "address under Settings.");
}

TEST_F(Shell, AServerThatDoesNotAnswerOffersARetry) {
  Build();
  shell->Flows().Offline([&] { return AnyTask(CompletedTask()); });
  game.Step();
  EXPECT_TRUE(shell->Parts().Dialog->Showing());
  game.PressKey(Key::Escape);
  game.Step();
  EXPECT_FALSE(shell->Parts().Dialog->Showing()) << "the back key closes the dialog first";
  EXPECT_EQ(shell->Showing(), MenuScreen::Login);
}

TEST_F(Shell, BackFromADuelTheCarriedSessionLandsHomeAndIsReadAgain) {
  SignUp("ashwalker", std::string(Password));
  Build();
  auto& login = *shell->Parts().Login;
  login.Username().SetValue("ashwalker");
  login.Password().SetValue(std::string(Password));
  login.Submit().Clicked()();
  game.WaitUntil("the dashboard", [&] { return shell->Showing() == MenuScreen::Dashboard; });
  // Carried before the next shell is built, because a build takes the session back as it starts.
  // The destination set below has to be there in time for the same reason.
  shell->Parts().Session->CarryAcrossTheDuel();
  // The duel asked for the duel against the computer, chosen on the matchmaking screen.
  presentation::DuelReturn::To(presentation::DuelDestination::VsAi);

  MenuShell& next = BuildAgain();
  EXPECT_EQ(next.Showing(), MenuScreen::Matchmaking);
  ASSERT_TRUE(next.Parts().Matchmaking);
  // One destination settles two things: the screen to land on and the format already chosen there.
  EXPECT_EQ(next.Parts().Matchmaking->Format(), MatchFormat::VsAi);
  // Signed in straight after the build, with no wait, because the session came from memory. The
  // startup task below then asks the server about it while the player is already inside.
  ASSERT_TRUE(next.Parts().Session->SignedIn());
  game.WaitUntil("the re-read", [&] { return next.Flows().Startup.IsDone(); });
  EXPECT_TRUE(next.Parts().Session->SignedIn()) << "the server still knows the session";
  EXPECT_FALSE(presentation::DuelReturn::Take()) << "the destination is read once";
}

// Nobody signed in plays the computer from the sign-in screen; with no session taken back, the
// menus land on the sign-in screen, whatever destination the duel held.
TEST_F(Shell, BackFromADuelAgainstTheComputerSignedOutLandsOnTheSignIn) {
  Build();
  ASSERT_EQ(shell->Showing(), MenuScreen::Login);
  // Called with nobody signed in, so the next shell finds no session to take back and can't go
  // where the duel pointed.
  shell->Parts().Session->CarryAcrossTheDuel();
  presentation::DuelReturn::To(presentation::DuelDestination::VsAi);

  MenuShell& next = BuildAgain();
  EXPECT_EQ(next.Showing(), MenuScreen::Login);
  EXPECT_FALSE(next.Parts().Session->SignedIn());
  // The destination is used up even though the landing didn't follow it. Left in place, it could
  // steer a later build.
  EXPECT_FALSE(presentation::DuelReturn::Take()) << "the destination is read once";
}

TEST_F(Shell, TheFirstLaunchBuildsBehindTheOpeningScreenOneStepAFrame) {
  LogCapture log;
  ui::Ref<> into = Root();
  ShellLaunch& launch = shell->Launch();
  int online = 0;
  LaunchBuild(*shell, into, [&] { ++online; });
  // The first advance puts up the opening screen and hides the container. The build begins with
  // the second, so a player sees something before the work starts.
  ASSERT_TRUE(launch.Advance());
  ASSERT_TRUE(launch.Opening());
  EXPECT_EQ(launch.Opening()->Name(), "Opening");
  EXPECT_EQ(into->Style().Get(ui::style::Display), std::optional(ui::Display::None));
  EXPECT_TRUE(shell->Screens().empty()) << "the opening frame does no build work";
  EXPECT_TRUE(host::FramePacer::Hurried()) << "no step waits for the display";
  // Starts at 1 for the opening frame above. The last call, which returns false, isn't counted.
  int frames = 1;
  while (launch.Advance()) ++frames;
  EXPECT_GT(frames, 8) << "one step a frame";
  EXPECT_EQ(online, 1);
  EXPECT_FALSE(host::FramePacer::Hurried()) << "what follows keeps to the pace";
  EXPECT_FALSE(launch.Opening());
  // The display set by the launch is removed and not replaced by another value, so the optional is
  // empty and the style sheets decide again.
  EXPECT_FALSE(into->Style().Get(ui::style::Display)) << "the root shows as its styles say";
  EXPECT_EQ(StartupClock::Doing(), "menus");
  EXPECT_FALSE(ShellLaunch::Opens()) << "only the first launch of a process opens";

  // A later launch builds in one frame.
  MenuShell& next = AnotherShell("menus again");
  // With no opening screen to keep alive there is no reason to spread the steps over frames, so a
  // single advance runs them to the end and returns false.
  LaunchBuild(next, Root(), [&] { next.Launch().Online(); });
  EXPECT_FALSE(next.Launch().Advance());
  EXPECT_EQ(next.Screens().size(), 11u);
  EXPECT_TRUE(next.Launch().MenusUp());
  // Looked for in two pieces, which leaves the name of the scene between them open.
  EXPECT_TRUE(log.Contains("Quennath menus up in scene '"));
  EXPECT_TRUE(log.Contains("' with 11 screens, showing Login"));
}

TEST_F(Shell, AShellGoneInTheMiddleOfItsLaunchLeavesTheFramesToTheirPace) {
  MenuShell& cut = AnotherShell("menus cut short");
  // The function that follows the build is empty here, and the launch is cut off before it would
  // be called.
  LaunchBuild(cut, Root(), {});
  ASSERT_TRUE(cut.Launch().Advance());
  ASSERT_TRUE(host::FramePacer::Hurried());
  // The pacer is shared by the whole process, so a shell that goes away has to give back the hurry
  // it asked for. The step lets the destruction take effect before the pacer is asked.
  cut.Owner().Destroy();
  game.Step();
  EXPECT_FALSE(host::FramePacer::Hurried());
}

TEST_F(Shell, ALaunchWhoseBuildCannotBeMadeEndsThereAndLeavesTheFramesToTheirPace) {
  MenuShell& failing = AnotherShell("menus that cannot build");
  int builds = 0;
  int followed = 0;
  failing.Launch().Launch(
      Root(),
      [&]() -> StepSequence {
        // The body only throws, so the lambda has to name its return type; left to deduction it
        // would be void.
        ++builds;
        throw InvalidOperationError("no build today");
      },
      [&] { ++followed; });
  ASSERT_TRUE(failing.Launch().Advance()) << "the opening frame";
  ASSERT_TRUE(host::FramePacer::Hurried());
  // The second advance is the one that asks for the build. Its error reaches the caller unchanged,
  // but the hurry is ended on the way and the launch won't ask again, so the count of builds stays
  // at 1.
  EXPECT_THROW(failing.Launch().Advance(), InvalidOperationError);
  EXPECT_FALSE(host::FramePacer::Hurried());
  EXPECT_FALSE(failing.Launch().Advance()) << "the launch has ended";
  EXPECT_EQ(builds, 1);
  EXPECT_EQ(followed, 0);
}

TEST_F(Shell, OnAPhoneTheFirstLaunchKeepsToTheSafeAreaBeforeWhatFollowsTheBuild) {
  // Its notch side is drawn as a strip; the other side and the bottom are left clear.
  game.ChangeDevice(host::DeviceProfile::Of(host::Platform::Ios));
  // Lets the change of device take effect before the container is made and the launch begins.
  game.Step();
  ui::Ref<> into = Root();
  ShellLaunch& launch = shell->Launch();
  // Empty until the follow-up runs, so it also tells whether the launch got that far at all.
  std::optional<presentation::SafeArea::Insets> kept;
  // The insets are read inside the follow-up and not after the launch. Read later, they would pass
  // even if the safe area had been applied too late for what comes after the build.
  launch.Launch(
      into, [&] { return launch.Launched(into); },
      [&] { kept = presentation::SafeArea::ClearInsets(MenuShell::TreeOf(*into)); });
  while (launch.Advance()) {
  }
  ASSERT_TRUE(kept) << "the launch went on after the build";
  EXPECT_GT(kept->Right, 0.f);
  EXPECT_GT(kept->Bottom, 0.f);
  EXPECT_EQ(kept->Top, 0.f);
}

TEST_F(Shell, TheFirstLaunchHandsOverToTheWarmUpWhichDeclaresTheMenusUpAsItCloses) {
  LogCapture log;
  ui::Ref<> into = Root();
  ShellLaunch& launch = shell->Launch();
  // The follow-up goes online as a real start does. That is the call which brings up the warm-up,
  // and the menus count as up only once the warm-up closes.
  launch.Launch(
      into,
      [&] { return shell->BuildSteps(into, &*settings, &*decks, nullptr, std::string(Device)); },
      [&] { launch.Online(); });
  while (launch.Advance()) {
  }
  WarmupLoadingScreen* warmup = shell->Parts().Warmup.get();
  ASSERT_TRUE(warmup);
  EXPECT_TRUE(warmup->Open());
  EXPECT_EQ(warmup->Root()->Name(), "WarmupLoading");
  EXPECT_FALSE(launch.MenusUp()) << "not while the warm-up shows";
  EXPECT_TRUE(shell->Navigator().Blocked()) << "no key reaches the menus beneath";
  game.Step();
  // The first-run setup opens beneath it, and no press reaches that either.
  ASSERT_TRUE(shell->Parts().Setup);
  const ui::Ref<> next = shell->Parts().Setup->NextButton().shared_from_this();
  // The driver refuses to point at an element that another one covers and names the one on top,
  // which here is the warm-up's stage over the setup's button.
  EXPECT_THAT([&] { game.PointOn(next); }, testing::ThrowsMessage<DriverError>(
                                               testing::HasSubstr("covered by Element \"stage\"")));
  // Each turn passes a sixtieth of a second. The limit of 100000 turns, about 1667 seconds of that
  // time, makes a warm-up that never closes fail the check below instead of hanging the test.
  for (int frame = 0; frame < 100000 && warmup->Open(); ++frame) warmup->Advance(1.0 / 60);
  EXPECT_FALSE(warmup->Open());
  EXPECT_TRUE(launch.MenusUp());
  EXPECT_FALSE(shell->Navigator().Blocked());
  EXPECT_TRUE(log.Contains("Quennath warm-up: "));
}

TEST_F(Shell, EachLoadOfTheMenusBindsTheProcesssOneClientUpdate) {
  Build();
  shell->Launch().Online();
  const std::shared_ptr<ClientUpdate> update = shell->Parts().Update;
  ASSERT_TRUE(update);
  EXPECT_EQ(update, ClientUpdate::ForThePlayer());
  EXPECT_EQ(update->Plate(), shell->Parts().Plate.get());
  EXPECT_TRUE(shell->Parts().Matchmaking->OutOfDate()) << "a server's refusal reaches the update";

  MenuShell& next = BuildAgain();
  // The update is the same object as before, but it can point at one plate at a time, so the
  // newest menus take it over from the old ones.
  next.Launch().Online();
  EXPECT_EQ(next.Parts().Update, update);
  EXPECT_EQ(update->Plate(), next.Parts().Plate.get());
  // The old shell goes down after the new one has bound its plate. A takedown may let go of the
  // plate only while it is still its own, or the menus on display would lose theirs.
  shell->TakeDown();
  EXPECT_EQ(update->Plate(), next.Parts().Plate.get()) << "the old menus unbound the new plate";
  next.TakeDown();
  EXPECT_EQ(update->Plate(), nullptr);
}

TEST_F(Shell, GoingOnlineStartsTheArtTheUpdateAndTheOnboardingBeforeAFollowingTutorial) {
  Build();
  NotedCrossing crossing;
  shell->SetCrossing(crossing);
  ShellTutorials& tutorials = shell->Tutorials();
  tutorials.Checks = [](const hosting::Tutorial&) { return std::optional<std::string>(); };
  std::vector<std::string> order;
  // Moving the game's clock inside the callback makes this start look slow, and the 1.5 seconds
  // come out as 1500 ms in the log. The null result leaves the shell without a downloader.
  shell->CardArt = [&]() -> CardArtDownloader* {
    order.push_back("card art");
    game.Time().Advance(Seconds(1.5));
    return nullptr;
  };
  // The handover notes what is already there at that moment, which proves the order of the update
  // and the onboarding without a hook in either.
  tutorials.HandsOver = [&](hosting::HeldTutorial held) {
    order.push_back(held.Id() + (shell->Parts().Update ? " after the update" : " before it"));
    order.push_back(shell->Onboarding().Onboarding() ? "onboarding started" : "no onboarding");
  };
  tutorials.Ship({Shipped("01-a"), Shipped("02-b")});
  // Set before going online, which plays the successor of 01-a as its last act here.
  tutorials.TutorialAfter = "01-a";
  StartupClock::FirstFrame();

  LogCapture log;
  shell->Launch().Online();
  EXPECT_THAT(order, ElementsAre("card art", "02-b after the update", "onboarding started"));
  EXPECT_EQ(crossing.entered, 1);
  EXPECT_TRUE(log.Contains("Quennath startup: starting the card art took 1500 ms"));
  EXPECT_FALSE(log.Contains("starting the client update took")) << "only slow starts are told";
}

TEST_F(Shell, TakingItDownTwiceIsHarmlessAndLinksAreIgnoredAfter) {
  Build();
  // A copy of the task as it stands before the takedown. If the link were taken up it would put
  // another task in its place, and the comparison at the end would fail.
  const AnyTask before = shell->Flows().ProviderResume;
  shell->TakeDown();
  shell->TakeDown();
  shell->DeepLinked("quennathtcg://signed-in");
  EXPECT_TRUE(shell->TakenDown());
  EXPECT_TRUE(shell->Flows().ProviderResume == before) << "no provider sign-in is taken up";
}

}  // namespace
}  // namespace quennath::menus
