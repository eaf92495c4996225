/*
 * Turns the building of the menus into a sequence of named steps, so that the work can be spread
 * over many advances. The steps share one Building record and fill the shell's parts in a fixed
 * order: stores and session, the screens' hidden trees, the overlays, then the objects that drive
 * each screen. Later steps dereference what earlier ones made, so moving a step can break those
 * after it. The last step, the landing, picks the first screen and starts the session's resumption
 * or re-reading.
 */
#include "menus/shell/shell_build.h"

#include <utility>
#include <vector>

#include "core/errors.h"
#include "decks/deck_store.h"
#include "decks/starter_decks.h"
#include "menus/account/login_screen.h"
#include "menus/account/menu_session.h"
#include "menus/account/register_screen.h"
#include "menus/account/session_settings.h"
#include "menus/account/session_vault.h"
#include "menus/collection/collection_screen.h"
#include "menus/collection/rulebook/rulebook_screen.h"
#include "menus/collection/store/store_screen.h"
#include "menus/collection/tutorials/tutorials_screen.h"
#include "menus/decks/builder/deck_builder_screen.h"
#include "menus/decks/deck_manager_screen.h"
#include "menus/delivery/card_art_loading_screen.h"
#include "menus/delivery/update_plate.h"
#include "menus/delivery/version_stamps.h"
#include "menus/kit/duel_scene_step.h"
#include "menus/kit/guide_overlay.h"
#include "menus/kit/menu_dialog.h"
#include "menus/kit/placeholder_registry.h"
#include "menus/kit/startup_clock.h"
#include "menus/kit/startup_links.h"
#include "menus/kit/top_bar.h"
#include "menus/matchmaking/matchmaking_screen.h"
#include "menus/settings/settings_screen.h"
#include "menus/settings/settings_store.h"
#include "menus/settings/setup_overlay.h"
#include "menus/shell/card_set_ahead.h"
#include "menus/shell/dashboard.h"
#include "menus/shell/deck_sharing.h"
#include "menus/shell/menu_shell.h"
#include "menus/shell/menu_transitions.h"
#include "menus/shell/news_and_population.h"
#include "menus/shell/shared_elements.h"
#include "menus/shell/warmup_loading_screen.h"
#include "platform/host/deep_links.h"
#include "platform/host/device.h"
#include "platform/ui/panel.h"
#include "presentation/services/duel_return.h"
#include "presentation/services/hover_lift.h"
#include "presentation/services/typefaces.h"
#include "words/menus/menu_words.h"

namespace quennath::menus {
namespace {

using Then = StepSequence::Then;

/// The session's view of the settings store.
class StoredSessionSettings final : public SessionSettings {
 public:
  // Holds a reference, so the store has to outlive the session that reads through this.
  explicit StoredSessionSettings(SettingsStore& store) : store_(store) {}

  std::string Text(std::string_view key) const override { return store_.Profile().Text(key); }
  bool Has(std::string_view key) const override { return store_.Profile().Has(key); }
  void Set(std::string_view key, std::string text) override {
    store_.Profile().Set(key, std::move(text));
  }
  void Remove(std::string_view key) override { store_.Profile().Remove(key); }
  bool Flag(std::string_view key) const override { return store_.Profile().Flag(key); }
  void SetFlag(std::string_view key, bool on) override { store_.Profile().Set(key, on); }
  // Set, SetFlag and Remove go to the profile; asking the store to save is left to this call.
  void Save() override { store_.TrySave(); }

 private:
  SettingsStore& store_;
};

/// What the steps share while the build runs.
struct Building {
  // A reference, so the shell has to outlive the step sequence.
  MenuShell& Shell;
  ui::Ref<> Root;
  // Not owned. The caller supplies this and `Decks`, or the settings step points both at stores
  // that the shell's parts own.
  SettingsStore* Profile = nullptr;
  decks::DeckStore* Decks = nullptr;
  // Stays null when the shell makes its own stores, and goes to the session like that.
  std::shared_ptr<HttpTransport> Web;
  std::string Device;
  // Carries CardSet's memory from one advance to the next.
  bool WaitedForTheCardSet = false;
};

/// The screens that the menus place, every one of `MenuScreen`, in its order.
constexpr MenuScreen kPlaced[] = {
    MenuScreen::Login,       MenuScreen::Register,    MenuScreen::Dashboard,
    MenuScreen::Matchmaking, MenuScreen::DeckManager, MenuScreen::DeckBuilder,
    MenuScreen::Store,       MenuScreen::Settings,    MenuScreen::Rulebook,
    MenuScreen::Tutorials,   MenuScreen::Collection,
};

StepSequence::Step Named(std::string name, std::function<void()> work,
                         Then then = Then::NextAdvance) {
  // Wraps work without a result into a step that runs it and then answers with `then`. SameAdvance
  // lets the following step run at once; the default leaves it to the next advance.
  return {std::move(name), [work = std::move(work), then] {
            work();
            return then;
          }};
}

/// What holds a new post back besides the dialog: the update plate open in full, the first-run
/// setup, a screen guide, or a deck import about to be offered over the dashboard.
bool NewsInTheWay(const ShellParts& parts, const SessionFlows& flows) {
  // A collapsed plate does not hold news back. Nor does `importDue` alone: with the flag up but no
  // decks waiting, the last condition is false.
  return (parts.Plate && parts.Plate->Showing() && !parts.Plate->IsCollapsed()) ||
         (parts.Setup && parts.Setup->Showing()) || (parts.Guide && parts.Guide->Showing()) ||
         (flows.importDue && parts.Decks && parts.Decks->ImportWaiting());
}

/// A built shell is refused before anything of it changes.
void RefuseABuiltShell(const ShellParts& parts) {
  // Either sign is enough. The session exists before the first screen is placed, so a build that
  // stopped in between already counts as built.
  if (!parts.instances.empty() || parts.Session)
    throw InvalidOperationError("this shell has already been built");
}

void Session(Building& b) {
  // All the checks come before this step's first change to the parts, so a refused shell keeps the
  // session and stores it has.
  if (!b.Root) throw ArgumentError("root", "the menus are built into a root element");
  if (!b.Profile) throw ArgumentError("profileStore", "the menus are built over a settings store");
  if (!b.Decks) throw ArgumentError("deckStore", "the menus are built over a deck store");
  ShellParts& parts = b.Shell.Parts();
  RefuseABuiltShell(parts);
  presentation::Typefaces::Install();
  parts.builtRoot = b.Root;
  parts.Settings = b.Profile;
  parts.Decks = b.Decks;
  // Made before the session, which is constructed over it, and kept in the parts so that it lives
  // on beside it.
  parts.sessionSettings = std::make_unique<StoredSessionSettings>(*b.Profile);
  parts.Session = std::make_unique<MenuSession>(*parts.sessionSettings, SessionVault(b.Device),
                                                b.Web, *b.Decks);
  parts.toTheDuel = std::make_unique<DuelSceneStep>(parts.Session.get());
}

void Overlays(Building& b) {
  ShellParts& parts = b.Shell.Parts();
  ui::Element& root = *b.Root;
  // The order of these calls is the stacking order, from the travelling layer at the bottom to the
  // warm-up at the top. The travelling layer has no layout and starts empty; the transitions
  // receive it later.
  parts.travelling = ShellBuild::Overlay(root, "Travelling", nullptr, {});
  const ui::Ref<> dialog =
      ShellBuild::Overlay(root, "Dialog", &b.Shell.layouts.dialog, "components/Dialog.xml");
  parts.Dialog = std::make_unique<MenuDialog>(dialog.get());
  // The plate works on the dialog's own layer, so both come from the one layout document.
  parts.Plate = std::make_unique<UpdatePlate>(dialog.get());
  // The start-up loading screen lies over the card-art one, which it holds back while it shows.
  const ui::Ref<> artLoading = ShellBuild::Overlay(
      root, "CardArtLoading", &b.Shell.layouts.cardArtLoading, "components/CardArtLoading.xml");
  parts.ArtLoading =
      std::make_unique<CardArtLoadingScreen>(artLoading, [] { return CardSetAhead::Printings(); });
  const ui::Ref<> warmup = ShellBuild::Overlay(
      root, "WarmupLoading", &b.Shell.layouts.warmupLoading, "components/WarmupLoading.xml");
  // The callback can run after the build, so it captures the shell and not `b`, which lives only
  // as long as the steps do.
  MenuShell& shell = b.Shell;
  parts.Warmup = std::make_unique<WarmupLoadingScreen>(
      warmup, [] { return CardSetAhead::Printings(); }, [&shell] { shell.Launch().WarmedUp(); });
}

void Matchmaking(MenuShell& shell, ShellParts& parts) {
  const ShellLayouts::Document historyRow = shell.layouts.matchHistoryRow;
  // Both row documents pass through Required before the screen is made, so the check does not wait
  // for the first row to be drawn.
  ShellLayouts::Required(historyRow, MatchmakingScreen::HistoryRowDocument);
  const ShellLayouts::Document liveRow = shell.layouts.liveMatchRow;
  ShellLayouts::Required(liveRow, MatchmakingScreen::LiveRowDocument);
  ShellNavigator& navigator = shell.Navigator();
  // Fingerprint and catalogue are handed over as functions, so the screen gets what CardSetAhead
  // holds when it asks. While there is no fingerprint, it receives an empty string.
  parts.Matchmaking = std::make_unique<MatchmakingScreen>(
      parts.instances.at(MenuScreen::Matchmaking).get(), parts.Placeholders.get(),
      parts.Session.get(), parts.Decks, parts.Settings,
      [] { return CardSetAhead::Fingerprint().value_or(std::string()); },
      [] { return CardSetAhead::Catalogue(); }, historyRow, liveRow,
      [&shell] { shell.Show(MenuScreen::DeckManager); },
      [&navigator](std::string id) { return navigator.EditDeckFromMatchmaking(id); },
      [&navigator] { return navigator.Back(); });
  // `chrome` holds plain pointers into the screen objects. Replacing a screen means setting its
  // entry again, or the entry dangles.
  parts.chrome[MenuScreen::Matchmaking] = &parts.Matchmaking->Chrome();
}

void DeckManager(MenuShell& shell, ShellParts& parts) {
  ShellNavigator& navigator = shell.Navigator();
  parts.DeckManager = std::make_unique<DeckManagerScreen>(
      parts.instances.at(MenuScreen::DeckManager).get(), parts.Decks,
      [] { return CardSetAhead::Catalogue(); }, parts.Session.get(),
      [&navigator] { navigator.EditCards(); }, [&navigator] { return navigator.Back(); });
  parts.chrome[MenuScreen::DeckManager] = &parts.DeckManager->Chrome();
}

void DeckBuilder(MenuShell& shell, ShellParts& parts) {
  ShellNavigator& navigator = shell.Navigator();
  parts.DeckBuilder = std::make_unique<DeckBuilderScreen>(
      parts.instances.at(MenuScreen::DeckBuilder).get(), parts.Decks, parts.Settings,
      [] { return CardSetAhead::Catalogue(); }, parts.Session.get(),
      [&navigator] { return navigator.BackFromTheDeckBuilder(); },
      [&navigator] { return navigator.SavedInTheDeckBuilder(); });
  parts.chrome[MenuScreen::DeckBuilder] = &parts.DeckBuilder->Chrome();
  // One renderer and one destination for both share dialogs.
  const DeckSharing sharing = DeckSharing::Into(parts, parts.instances.at(MenuScreen::DeckBuilder));
  // The deck manager is built one step before the builder, which makes this the first point where
  // both share dialogs exist. Building them the other way round would leave the manager's without
  // a renderer.
  if (parts.DeckManager) sharing.Give(parts.DeckManager->Share());
  sharing.Give(*parts.DeckBuilder->Share());
}

void Rulebook(MenuShell& shell, ShellParts& parts) {
  ShellNavigator& navigator = shell.Navigator();
  parts.Rulebook = std::make_unique<RulebookScreen>(parts.instances.at(MenuScreen::Rulebook).get(),
                                                    parts.Session.get(),
                                                    [&navigator] { return navigator.Back(); });
  parts.chrome[MenuScreen::Rulebook] = &parts.Rulebook->Chrome();
}

/// The store is made in one step and filled in one step per piece, each named "store " and the
/// piece, so that a build run a step a frame spreads it over that many frames; a shell that leaves
/// the store for later fills it on its first display instead.
StepSequence::Step StoreStep(MenuShell& shell, ShellParts& parts) {
  // The step's function runs several times, so its progress lives on the heap, where repeated runs
  // and copies of the function see the same state.
  auto filling = std::make_shared<std::optional<StoreScreen::FillSteps>>();
  auto next = std::make_shared<std::optional<std::string>>();
  // The step's own name is empty because it reports its changing names itself.
  return {"", [&shell, &parts, filling, next] {
            if (!parts.Store) {
              MenuShell::Step("store");
              ShellNavigator& navigator = shell.Navigator();
              parts.Store = std::make_unique<StoreScreen>(
                  parts.instances.at(MenuScreen::Store).get(), parts.Placeholders.get(),
                  parts.Settings, [] { return CardSetAhead::Catalogue(); }, parts.Session.get(),
                  [&navigator] { return navigator.Back(); }, true);
              parts.chrome[MenuScreen::Store] = &parts.Store->Chrome();
              // Returns before `filling` and `next` hold a value. That is sound only because
              // NextAdvance ends the step: a repeat would enter the other branch and dereference
              // an empty `next`.
              if (shell.LeavesTheStore) return Then::NextAdvance;
              filling->emplace(parts.Store->Filling());
            } else {
              MenuShell::Step("store " + **next);
            }
            *next = (*filling)->Next();
            // With pieces "a" and "b", the first run makes the store, gets "a" and answers Again.
            // The second reports "store a" and gets "b"; the third reports "store b", gets nothing
            // and lets the build move on.
            return *next ? Then::Again : Then::NextAdvance;
          }};
}

void Tutorials(MenuShell& shell, ShellParts& parts) {
  ShellNavigator& navigator = shell.Navigator();
  ShellTutorials& tutorials = shell.Tutorials();
  parts.Tutorials = std::make_unique<TutorialsScreen>(
      parts.instances.at(MenuScreen::Tutorials).get(), [&navigator] { return navigator.Back(); },
      [&tutorials](const std::string& id) { tutorials.PlayTutorial(id); });
  parts.chrome[MenuScreen::Tutorials] = &parts.Tutorials->Chrome();
  tutorials.Ship(hosting::ShippedTutorial::InResources());
}

void CollectionOf(MenuShell& shell, ShellParts& parts) {
  ShellNavigator& navigator = shell.Navigator();
  parts.Collection = std::make_unique<CollectionScreen>(
      parts.instances.at(MenuScreen::Collection).get(), [] { return CardSetAhead::Catalogue(); },
      parts.Session.get(), [&navigator] { return navigator.Back(); });
  parts.chrome[MenuScreen::Collection] = &parts.Collection->Chrome();
}

void SettingsScreenOf(MenuShell& shell, ShellParts& parts) {
  // Looked up with `find`, so a shell without a settings tree simply has no settings screen. The
  // other screens use `at`, which throws when their tree is absent.
  const auto placed = parts.instances.find(MenuScreen::Settings);
  if (placed == parts.instances.end()) return;
  ShellNavigator& navigator = shell.Navigator();
  parts.SettingsScreen = std::make_unique<SettingsScreen>(
      placed->second.get(), parts.Placeholders.get(), parts.Settings, parts.Decks,
      [&navigator] { return navigator.Back(); });
  parts.chrome[MenuScreen::Settings] = &parts.SettingsScreen->Chrome();
  // Points into the settings screen and is valid for as long as that object is.
  parts.Lender = &parts.SettingsScreen->Lender();
}

void Landing(Building& b) {
  MenuShell& shell = b.Shell;
  ShellParts& parts = shell.Parts();
  SessionFlows& flows = shell.Flows();
  shell.Navigator().Forget();
  const std::optional<presentation::DuelDestination> destination = presentation::DuelReturn::Take();
  // The tutorials finished in the duel scene are recorded whatever follows.
  const std::optional<presentation::TutorialLanding> landing = presentation::TutorialReturn::Take();
  if (landing) shell.Finished(landing->Finished());
  // The first branch dereferences `destination`, so it relies on TakeBack answering true only when
  // it was told that there is one.
  if (parts.Session->TakeBack(destination.has_value())) {
    // Assigned in either case, so that a return without a tutorial to follow clears an earlier
    // one.
    shell.Tutorials().TutorialAfter = landing ? landing->Following() : std::nullopt;
    if (parts.Dashboard && parts.Session->Player()) parts.Dashboard->Show(*parts.Session->Player());
    // As in SignedIn, the flag goes up before the screen shows and OfferImport lowers it.
    flows.importDue = true;
    shell.Navigator().Arrive(*destination);
    flows.OfferImport();
    // The player is already on the destination screen with the carried session. The re-reading
    // refreshes the dashboard afterwards, or sends the player to the login screen if the session
    // has ended.
    flows.Startup = flows.RereadAsync();
  } else {
    // Login has to show before the resumption starts, because ResumeSessionAsync opens the offline
    // dialog only while that screen is showing.
    shell.Display(MenuScreen::Login);
    flows.Startup = flows.ResumeAsync();
  }
  // Comes last, so that a return link finds the login screen made and the start-up task begun.
  shell.ListenForLinks();
}

void Settings(Building& b) {
  MenuShell& shell = b.Shell;
  ShellParts& parts = shell.Parts();
  // Checked here as well as in the session step, because the lines below would replace the stores
  // that a built shell's session and screens still point to.
  RefuseABuiltShell(parts);
  SettingsTargets targets = SettingsTargets::Running(shell.volume);
  // Has to be set before the targets are moved into the store.
  targets.Mixer = shell.mixer;
  parts.ownSettings = SettingsStore::AtPersistentDataPath(std::move(targets));
  parts.ownDecks = std::make_unique<decks::DeckStore>(host::Folders::Data());
  // The catalogue is passed as a function because this step runs ahead of the wait for the card
  // set, when it may still be in the making.
  parts.ownDecks->SetStarters(
      std::make_shared<decks::StarterDecks>([] { return CardSetAhead::Catalogue(); }));
  // The session step refuses null stores, so these pointers have to be set before it runs.
  b.Profile = parts.ownSettings.get();
  b.Decks = parts.ownDecks.get();
  b.Device = host::Device::Identifier();
}

/// While the card set described ahead is still being computed, the build waits for it here, one
/// advance at a time; the advance that finds it ready after a wait does nothing else. Without a
/// wait the build goes straight on.
Then CardSet(bool& waited) {
  // Ready at the first call: `waited` is false, the answer is SameAdvance and the login step
  // follows at once. Pending for two calls, then ready: Wait, Wait, NextAdvance, with `waited`
  // reset by the exchange.
  if (!CardSetAhead::Pending())
    return std::exchange(waited, false) ? Then::NextAdvance : Then::SameAdvance;
  MenuShell::Step("card set");
  waited = true;
  return Then::Wait;
}

StepSequence Sequence(std::shared_ptr<Building> b, bool withSettings) {
  // Both names refer to objects that outlive this call, so the steps may capture them by
  // reference. `b` is captured by value, which keeps the Building alive until the last step is
  // gone.
  MenuShell& shell = b->Shell;
  ShellParts& parts = shell.Parts();
  std::vector<StepSequence::Step> steps;
  // SameAdvance puts this and the session step into one advance. A caller that brings its own
  // stores skips it.
  if (withSettings) steps.push_back(Named("settings", [b] { Settings(*b); }, Then::SameAdvance));
  steps.push_back(Named("session", [b] { Session(*b); }));
  // One step for each of the eleven screens. They follow the session step, which has checked the
  // root they dereference.
  for (const MenuScreen screen : kPlaced)
    steps.push_back(Named("place " + NameOf(screen),
                          [b, screen] { ShellBuild::Place(b->Shell, screen, *b->Root); }));
  // The card set follows the overlays in the same advance only while it is still being described.
  // The card-set check follows the overlays in the same advance: it waits while the card set is
  // still being described, and otherwise the advance ends with the overlays.
  steps.push_back({"overlays", [b] {
                     Overlays(*b);
                     return CardSetAhead::Pending() ? Then::SameAdvance : Then::NextAdvance;
                   }});
  // When the overlays ended their advance, the next one opens here and CardSet passes straight on
  // to the login step, so the check costs no advance of its own.
  steps.push_back({"", [b] { return CardSet(b->WaitedForTheCardSet); }});
  steps.push_back(Named("login", [b, &shell, &parts] {
    SessionFlows& flows = shell.Flows();
    parts.Login = std::make_unique<LoginScreen>(
        parts.instances.at(MenuScreen::Login).get(), parts.Placeholders.get(), parts.Session.get(),
        [&flows] { flows.SignedIn(); }, [&shell] { shell.Show(MenuScreen::Register); },
        [&flows](web::LegalDocumentName document) {
          return AnyTask(flows.ReadLegalAsync(document));
        },
        [&flows](std::string username, std::string password) {
          flows.Unverified(std::move(username), std::move(password));
        },
        [&flows](std::string attempt, bool remember) {
          flows.ChoosingName(std::move(attempt), remember);
        },
        [&flows](SessionFlows::Retry retry) { flows.Offline(std::move(retry)); });
    parts.Login->PlayVsAi = [&shell] { shell.Navigator().PlayVsAi(); };
    // Login and registration both report to SignedIn, so either way in leads to the dashboard and
    // the import offer.
    parts.Register = std::make_unique<RegisterScreen>(
        parts.instances.at(MenuScreen::Register).get(), parts.Session.get(),
        [&shell](std::string_view title, std::string_view body, std::function<void()> agreed) {
          shell.Navigator().ShowDialog(title, body, std::move(agreed));
        },
        [&shell] { shell.Show(MenuScreen::Login); }, [&flows] { flows.SignedIn(); },
        [&flows](SessionFlows::Retry retry) { flows.Offline(std::move(retry)); });
  }));
  steps.push_back(Named("dashboard", [&shell, &parts] {
    SessionFlows& flows = shell.Flows();
    ShellNavigator& navigator = shell.Navigator();
    // A platform set on the navigator takes precedence over the device's own; it decides whether
    // the dashboard offers to quit.
    const host::Platform platform = navigator.Platform.value_or(host::Device::Platform());
    parts.Dashboard = std::make_unique<DashboardScreen>(
        parts.instances.at(MenuScreen::Dashboard).get(), parts.Placeholders.get(),
        [&shell](MenuScreen screen) { return shell.Show(screen); },
        [&flows] { return flows.SignOutAsync(); },
        [&flows](web::LegalDocumentName document) { return flows.ReadLegalAsync(document); },
        parts.Session.get(),
        [&parts](const web::NewsPost& post) {
          // `News` is made after the dashboard it is built over, so it is looked up when a post is
          // opened and not captured here.
          if (parts.News) parts.News->ReadNews(post);
        },
        ShellNavigator::Quits(platform), [&navigator] { navigator.ConfirmQuit(); },
        VersionName::Current(), VersionCode::Current());
    // Both conditions are functions, so they are judged afresh at each call and not fixed at build
    // time.
    const NewsAndPopulation::Surroundings surroundings{
        .DashboardShown = [&navigator] { return navigator.Showing() == MenuScreen::Dashboard; },
        .InTheWay = [&parts, &flows] { return NewsInTheWay(parts, flows); }};
    parts.News = std::make_unique<NewsAndPopulation>(*parts.Dashboard, *parts.Session,
                                                     *parts.Dialog, *parts.sessionSettings,
                                                     surroundings, shell.News, shell.Population);
  }));
  steps.push_back(Named("matchmaking", [&shell, &parts] { Matchmaking(shell, parts); }));
  steps.push_back(StoreStep(shell, parts));
  steps.push_back(Named("deck manager", [&shell, &parts] { DeckManager(shell, parts); }));
  steps.push_back(Named("deck builder", [&shell, &parts] { DeckBuilder(shell, parts); }));
  steps.push_back(Named("rulebook", [&shell, &parts] { Rulebook(shell, parts); }));
  steps.push_back(Named("tutorials", [&shell, &parts] { Tutorials(shell, parts); }));
  steps.push_back(Named("collection", [&shell, &parts] { CollectionOf(shell, parts); }));
  steps.push_back(Named("settings screen", [b, &shell, &parts] {
    ui::Element& root = *b->Root;
    parts.Settings->Attach(root);
    // The hover lift goes where the interface sounds are, on the panel's tree, so that they can
    // ask it what it holds lifted.
    ui::Element* tree = root.Panel() ? &root.Panel()->Root() : &root;
    // A root that is not on a panel carries the lift itself. Only elements with one of these two
    // classes are lifted.
    presentation::HoverLift::Attach(tree, [](const ui::Element& element) {
      return element.HasClass("card-slot") || element.HasClass("store-tile");
    });
    SettingsScreenOf(shell, parts);
    // Follows Attach, which gave the store the root, and runs once all the screens' trees stand
    // beneath it.
    parts.Settings->Apply();
    shell.FollowTheTypeScale(root);
    shell.Navigator().ListenForBack(root);
  }));
  steps.push_back(Named("transitions", [&shell, &parts] {
    shell.Navigator().Share();
    SettingsStore* settings = parts.Settings;
    // The transitions get a pointer to the map of screens and ask for reduced motion through a
    // function, so a setting changed later is seen without building them again.
    parts.Transitions = std::make_unique<MenuTransitions>(
        &parts.instances, parts.SharedElements.get(), shell.ground, parts.travelling,
        [settings] { return settings->ReduceMotion(); });
    // The window has its size by now: the warm-up's stage, when it will show, draws its first
    // frames behind the last steps.
    if (parts.Warmup && shell.Launch().Opens()) parts.Warmup->SetTheStage();
  }));
  // Stays last: it may arrive on any of the screens, and it uses the dashboard, the dialog and the
  // tutorials.
  steps.push_back(Named("landing", [b] { Landing(*b); }));
  return StepSequence(std::move(steps), &MenuShell::Step);
}

}  // namespace

StepSequence ShellBuild::Steps(MenuShell& shell, ui::Ref<> root) {
  // `Profile` and `Decks` are left null here; the settings step, switched on by `true`, fills
  // them.
  return Sequence(std::make_shared<Building>(Building{.Shell = shell, .Root = std::move(root)}),
                  true);
}

StepSequence ShellBuild::Steps(MenuShell& shell, ui::Ref<> root, SettingsStore* profileStore,
                               decks::DeckStore* deckStore, std::shared_ptr<HttpTransport> web,
                               std::string deviceIdentifier) {
  // The stores remain the caller's and have to outlive the shell. Null ones are not refused here
  // but by the session step.
  return Sequence(std::make_shared<Building>(Building{.Shell = shell,
                                                      .Root = std::move(root),
                                                      .Profile = profileStore,
                                                      .Decks = deckStore,
                                                      .Web = std::move(web),
                                                      .Device = std::move(deviceIdentifier)}),
                  false);
}

void ShellBuild::Place(MenuShell& shell, MenuScreen screen, ui::Element& root) {
  const ShellLayouts::Document& layout = shell.layouts.Of(screen);
  if (!layout)
    throw InvalidOperationError("the menu shell has no layout for " + NameOf(screen) +
                                "; the scene's MenuShell is missing a screen. Quennath ▸ "
                                "Configure project writes them");
  ui::Ref<> tree = ShellLayouts::Instantiated(*layout, NameOf(screen));
  // Each screen starts hidden, so nothing shows until the landing step displays one.
  tree->Style().Set(ui::style::Display, ui::Display::None);
  root.Add(tree);
  // Moved last, since the root needs the tree first. An entry here also marks the shell as built
  // for RefuseABuiltShell.
  shell.Parts().instances[screen] = std::move(tree);
}

ui::Ref<> ShellBuild::Overlay(ui::Element& root, std::string_view name,
                              const ShellLayouts::Document* layout, std::string_view called) {
  // Only the dialog gets this message, and before any element is made. Other layouts are checked
  // by Required under the name `called`, and a null `layout` means a layer without content.
  if (name == "Dialog" && (!layout || !*layout))
    throw InvalidOperationError(
        "the menu shell has no layout for the dialog; the scene's MenuShell is missing "
        "components/Dialog.xml. Quennath \u25B8 Configure project writes it");
  ui::Ref<> layer = ui::Make<ui::Element>();
  if (layout) {
    const ui::LayoutDocument& document = ShellLayouts::Required(*layout, called);
    document.InstantiateInto(*layer);
    // Translates the whole layer right after its content is created, before it joins the root.
    words::MenuWords::Translate(*layer);
  }
  layer->SetName(std::string(name));
  layer->AddClass(MenuShell::MenusClass);
  // The layer covers the entire root, so it has to stay out of picking itself; otherwise even an
  // empty one would keep the pointer from the screens below.
  layer->SetPicking(ui::Picking::Ignore);
  ui::InlineStyle& style = layer->Style();
  style.Set(ui::style::Position, ui::Position::Absolute);
  style.SetInset(ui::Length(0));
  root.Add(layer);
  return layer;
}

}  // namespace quennath::menus
