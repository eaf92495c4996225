/*
 * Runs the menu scene: it starts the build, keeps the built parts going each frame and takes them
 * down at the end. At the first frame the shell adds a root of its own to its object's panel and
 * launches, and OnUpdate then advances the launch while it runs; the Build overloads instead run
 * every step within one call. The navigator, the flows and the tutorials work on the same parts_.
 * A part may still be null at any frame, so the upkeep and the teardown test for it first.
 * TakeDown does its work once, whether OnDestroy or the destructor reaches it first.
 */
#include "menus/shell/menu_shell.h"

#include <cmath>
#include <exception>
#include <utility>

#include "core/errors.h"
#include "core/log.h"
#include "decks/deck_store.h"
#include "menus/account/login_screen.h"
#include "menus/account/menu_session.h"
#include "menus/account/register_screen.h"
#include "menus/collection/collection_screen.h"
#include "menus/collection/rulebook/rulebook_screen.h"
#include "menus/collection/store/store_screen.h"
#include "menus/collection/tutorials/tutorials_screen.h"
#include "menus/decks/builder/deck_builder_screen.h"
#include "menus/decks/deck_manager_screen.h"
#include "menus/delivery/card_art_loading_screen.h"
#include "menus/delivery/client_update.h"
#include "menus/delivery/update_plate.h"
#include "menus/kit/duel_scene_step.h"
#include "menus/kit/ember_field.h"
#include "menus/kit/guide_overlay.h"
#include "menus/kit/menu_dialog.h"
#include "menus/kit/placeholder_registry.h"
#include "menus/kit/startup_clock.h"
#include "menus/kit/startup_links.h"
#include "menus/matchmaking/matchmaking_screen.h"
#include "menus/settings/settings_lender.h"
#include "menus/settings/settings_screen.h"
#include "menus/settings/settings_store.h"
#include "menus/settings/setup_overlay.h"
#include "menus/shell/dashboard.h"
#include "menus/shell/menu_transitions.h"
#include "menus/shell/news_and_population.h"
#include "menus/shell/shared_elements.h"
#include "menus/shell/shell_build.h"
#include "menus/shell/warmup_loading_screen.h"
#include "platform/host/application.h"
#include "platform/host/deep_links.h"
#include "platform/host/device.h"
#include "platform/scene/frame.h"
#include "platform/scene/object.h"
#include "platform/ui/panel.h"
#include "platform/ui/panel_host.h"
#include "presentation/services/safe_area.h"

namespace quennath::menus {

ShellParts::ShellParts()
    : Placeholders(std::make_unique<PlaceholderRegistry>()),
      SharedElements(std::make_unique<SharedElementRegistry>()) {}

// Defaulted here, where the parts' headers are included, because a unique_ptr needs the complete
// type to delete what it owns.
ShellParts::~ShellParts() = default;

MenuShell::MenuShell() {
  // Set in the body because onboarding_ is declared after navigator_ and does not exist yet when
  // the navigator is made.
  navigator_.Displayed = [this](MenuScreen screen) { onboarding_.Arrived(screen); };
  // The start-up loading screen stands over the setup and holds the guides back while it is open.
  onboarding_.Warmup = [this]() -> ui::Element* {
    const WarmupLoadingScreen* warmup = parts_.Warmup.get();
    return warmup && warmup->Open() ? warmup->Root().get() : nullptr;
  };
  onboarding_.CardArtLoading = [this] { return parts_.ArtLoading && parts_.ArtLoading->Open(); };
}

MenuShell::~MenuShell() { TakeDown(); }

StepSequence MenuShell::BuildSteps(ui::Ref<> root) { return ShellBuild::Steps(*this, root); }

StepSequence MenuShell::BuildSteps(ui::Ref<> root, SettingsStore* profileStore,
                                   decks::DeckStore* deckStore, std::shared_ptr<HttpTransport> web,
                                   std::string deviceIdentifier) {
  return ShellBuild::Steps(*this, std::move(root), profileStore, deckStore, std::move(web),
                           std::move(deviceIdentifier));
}

// The sequence is closed on both ways out. An exception from a step or from the card set still
// reaches the caller, but only after the close.
void MenuShell::Run(StepSequence& steps) {
  try {
    while (steps.Advance())
      if (steps.Reported() == StepSequence::Report::Ahead) CardSetAhead::Described();
  } catch (...) {
    steps.Close();
    throw;
  }
  steps.Close();
}

void MenuShell::Build(ui::Ref<> root) {
  StepSequence steps = BuildSteps(std::move(root));
  Run(steps);
}

void MenuShell::Build(ui::Ref<> root, SettingsStore* profileStore, decks::DeckStore* deckStore) {
  Build(std::move(root), profileStore, deckStore, nullptr, host::Device::Identifier());
}

void MenuShell::Build(ui::Ref<> root, SettingsStore* profileStore, decks::DeckStore* deckStore,
                      std::shared_ptr<HttpTransport> web, std::string deviceIdentifier) {
  StepSequence steps = BuildSteps(std::move(root), profileStore, deckStore, std::move(web),
                                  std::move(deviceIdentifier));
  Run(steps);
}

void MenuShell::Step(std::string_view named) {
  StartupClock::Doing("build: " + std::string(named));
}

void MenuShell::ListenForLinks() {
  if (listeningForLinks_) return;
  // Subscribing comes before the held link is taken, and the flag is set in between, so that a
  // link whose handling leads back here does not subscribe a second time.
  links_ =
      host::DeepLinks::Activated().connect([this](const std::string& link) { DeepLinked(link); });
  listeningForLinks_ = true;
  StartupLinks::HandOver([this](const std::string& link) { DeepLinked(link); });
}

void MenuShell::FollowTheTypeScale(ui::Element& root) {
  // Dropping the earlier connection keeps a second call from applying the scale twice for one
  // change. The slot holds the settings store as it is at this call, so the store must be in the
  // parts by now and must outlive the connection, which TakeDown cuts.
  geometry_.disconnect();
  SettingsStore* settings = parts_.Settings;
  geometry_ = root.On<ui::GeometryEvent>([settings] { settings->ApplyTypeScale(); });
}

presentation::ISceneCrossing* MenuShell::Crossing() const {
  return parts_.toTheDuel ? &parts_.toTheDuel->Crossing() : nullptr;
}

// Matchmaking and the deck manager have steps into the duel of their own, so all three are set, or
// some would go on using their earlier crossing. A part that is not built yet is passed over and
// does not receive the crossing later from here.
void MenuShell::SetCrossing(presentation::ISceneCrossing& crossing) {
  if (parts_.toTheDuel) parts_.toTheDuel->SetCrossing(crossing);
  if (parts_.Matchmaking) parts_.Matchmaking->ToTheDuel().SetCrossing(crossing);
  if (parts_.DeckManager) parts_.DeckManager->ToTheDuel().SetCrossing(crossing);
}

std::optional<std::string> MenuShell::SceneLoaded() const {
  return parts_.toTheDuel ? parts_.toTheDuel->SceneLoaded() : std::nullopt;
}

void MenuShell::OnWake() {
  // Focus and pause changes can arrive before the build has made the parts they go to, so each
  // slot looks its part up when it is called.
  focus_ = host::Application::FocusChanged().connect([this](bool hasFocus) {
    if (parts_.Settings) parts_.Settings->Focus(hasFocus);
  });
  pause_ = host::Application::PauseChanged().connect([this](bool pausing) {
    if (parts_.Matchmaking) parts_.Matchmaking->Paused(pausing);
  });
}

void MenuShell::OnFirstFrame() {
  if (!LaunchesAtStart) return;
  ui::PanelHost* host = Owner().Get<ui::PanelHost>();
  if (!host) {
    log::Error(
        "the menu shell on '{}' has no user interface to build into: its object carries no panel",
        Owner().Name());
    return;
  }
  // The screens go into a root of their own, so that the opening screen can stand beside them.
  ui::Ref<> root = ui::Make<ui::Element>();
  root->SetName("menus");
  // Growing makes this root take the free room of its parent; otherwise its content alone would
  // set its size along that axis.
  root->Style().Set(ui::style::FlexGrow, 1.f);
  host->Root().Add(root);
  // The first callback holds the root by value, which keeps the element alive for as long as the
  // launch keeps the callback.
  launch_.Launch(
      root, [this, root] { return launch_.Launched(root); }, [this] { launch_.Online(); });
}

void MenuShell::OnUpdate() {
  if (launch_.Running()) {
    // A failed step is logged and goes no further, so the frame carries on and the upkeep still
    // serves the parts that were built.
    try {
      launch_.Advance();
    } catch (const std::exception& failure) {
      log::Error("Quennath startup: the menus could not be built — {}", failure.what());
    }
  }
  Upkeep();
}

void MenuShell::Upkeep() {
  // With the game at half speed, a frame of 0.02 s gives 0.02 here and 0.01 as the scaled step.
  // The start-up clock, the tree's upkeep and the warm-up follow the first; the transitions, the
  // card-art loading and the embers follow the second.
  const Seconds unscaled = scene::Time::UnscaledStep();
  const Seconds scaled = scene::Time::Step();
  StartupClock::Frame(unscaled.count());
  if (parts_.documentRoot) {
    ui::Element* tree = TreeOf(*parts_.documentRoot);
    // A screen shown anew brings its own backdrops to bleed.
    if (bledFor_ != navigator_.Showing()) {
      bledFor_ = navigator_.Showing();
      Backdrops(tree);
    }
    upkeep_.Keep(tree, static_cast<float>(unscaled.count()));
  }
  if (parts_.Transitions) parts_.Transitions->Tick(static_cast<float>(scaled.count()));
  if (parts_.ArtLoading) parts_.ArtLoading->Advance(scaled.count());
  // The warm-up keeps real time, so that its patience is not stretched by a slowed game.
  if (parts_.Warmup) parts_.Warmup->Advance(unscaled.count());
  // The embers stand still behind any other screen and whenever reduced motion is set.
  if (navigator_.Showing() == MenuScreen::Dashboard && parts_.Settings &&
      !parts_.Settings->ReduceMotion() && parts_.Dashboard)
    parts_.Dashboard->Embers().Advance(static_cast<float>(scaled.count()));
}

void MenuShell::OnDestroy() { TakeDown(); }

void MenuShell::TakeDown() {
  // The exchange sets the flag before any work, so the destructor after OnDestroy, or a call made
  // from within the teardown, returns at once.
  if (std::exchange(takenDown_, true)) return;
  flows_.takenDown = true;
  if (listeningForLinks_) {
    links_.disconnect();
    listeningForLinks_ = false;
  }
  // These slots capture this or the settings store, so they are cut before the parts they reach
  // are shut down.
  focus_.disconnect();
  pause_.disconnect();
  geometry_.disconnect();
  if (parts_.Matchmaking) parts_.Matchmaking->StopWatchingLiveMatches();
  // The update outlives the menus; the plate does not.
  if (parts_.Update && parts_.Plate) parts_.Update->Unbind(*parts_.Plate);
  if (parts_.News) parts_.News->TakeDown();
  if (parts_.Matchmaking) parts_.Matchmaking->Closed();
  // No guide check wakes into a session that is going.
  onboarding_.TakeDown();
  if (parts_.Session) parts_.Session->Dispose();
  if (parts_.Login) parts_.Login->StopWaiting();
  if (parts_.Transitions) parts_.Transitions->Dispose();
  if (parts_.ArtLoading) parts_.ArtLoading->Dispose();
  if (parts_.Warmup) parts_.Warmup->Dispose();
  // A resolution on trial goes back at an orderly end, as its timer would have sent it.
  if (parts_.SettingsScreen) parts_.SettingsScreen->Watch(nullptr);
  if (parts_.SettingsScreen && parts_.SettingsScreen->PendingResolution()) {
    // The destructor also comes through here, and an exception leaving a destructor ends the
    // process, so a failed write must not escape.
    try {
      parts_.SettingsScreen->RevertResolution();
    } catch (const IoError&) {
      // The store has told it; the display is back all the same, and the menus go down.
    }
  }
  navigator_.StopListening();
}

ui::Element* MenuShell::TreeOf(ui::Element& root) {
  return root.Panel() ? &root.Panel()->Root() : &root;
}

void MenuShell::Backdrops(ui::Element* root) {
  using presentation::SafeArea;
  if (!root) return;
  const SafeArea::Insets insets = SafeArea::ClearInsets(root);
  // The squared length spares a square root: the limit of 1e-10 stands for a length of 0.00001, so
  // a single inset of 1 counts while rounding residue does not.
  const float length = insets.Left * insets.Left + insets.Top * insets.Top +
                       insets.Right * insets.Right + insets.Bottom * insets.Bottom;
  if (length < 1e-10f) {
    // Nothing to bleed, and nothing bled before.
    const ui::Ref<> ground = root->FindByClass<ui::Element>("ground");
    // A left offset on the ground marks an earlier bleed. When an inset of 40 falls back to 0, the
    // work below must therefore run again to replace the old offsets. A tree without a ground also
    // goes on.
    if (ground && !ground->Style().Get(ui::style::Left)) return;
  }
  for (const std::string_view layer : Grounds)
    for (const ui::Ref<>& element : root->FindAll<ui::Element>(layer))
      SafeArea::Bleed(root, element.get(), true);
  for (const ui::Ref<>& element : root->FindAll<ui::Element>("topbar__backdrop"))
    SafeArea::Bleed(root, element.get(), false);
  const SafeArea::Insets now = SafeArea::ClearInsets(root);
  for (const ui::Ref<>& element : root->FindAll<ui::Element>("scrim--corner")) {
    // Negative offsets move the corner scrim outwards over the inset: a right inset of 40 gives a
    // right offset of -40, and an inset of 0 puts it back at the edge.
    element->Style().Set(ui::style::Right, ui::Length(-now.Right));
    element->Style().Set(ui::style::Top, ui::Length(-now.Top));
  }
}

}  // namespace quennath::menus
