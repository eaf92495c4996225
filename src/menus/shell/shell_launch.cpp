/*
 * Drives the menus from the start of their scene to the moment they are usable, as a state machine
 * advanced once per frame. Launch only stores the work; the first Advance then picks between one
 * step per frame behind an opening screen and the whole build in a single call, and Handover
 * follows when the steps end. Going online and closing the start-up loading screen can happen in
 * either order, and upDue_ lets Up declare the menus once whichever comes last. Whether this is a
 * first launch is kept per process, so it outlives each launch object.
 */
#include "menus/shell/shell_launch.h"

#include <string>
#include <utility>

#include "core/errors.h"
#include "core/log.h"
#include "core/process_state.h"
#include "menus/account/login_screen.h"
#include "menus/account/register_screen.h"
#include "menus/delivery/card_art_downloader.h"
#include "menus/delivery/card_art_loading_screen.h"
#include "menus/delivery/client_update.h"
#include "menus/delivery/device_tier.h"
#include "menus/kit/loading_indicator.h"
#include "menus/kit/menu_screen.h"
#include "menus/kit/startup_clock.h"
#include "menus/kit/startup_pictures.h"
#include "menus/matchmaking/matchmaking_screen.h"
#include "menus/settings/settings_screen.h"
#include "menus/settings/setup_overlay.h"
#include "menus/shell/menu_shell.h"
#include "menus/shell/menu_transitions.h"
#include "menus/shell/session_flows.h"
#include "menus/shell/warmup_loading_screen.h"
#include "menus/shell/warmup_source.h"
#include "platform/host/device.h"
#include "platform/host/frame_pacer.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "platform/ui/panel.h"
#include "platform/ui/panel_input.h"
#include "presentation/cards/card_art.h"
#include "presentation/services/scene_crossing.h"
#include "presentation/services/sounds.h"

namespace quennath::menus {
namespace {

// Held in ProcessState and not in the launch, so that a later ShellLaunch in the same process
// reads the flag that an earlier one set.
struct ProcessLaunches {
  bool Shown = false;
};

}  // namespace

ShellLaunch::ShellLaunch(MenuShell& shell) : shell_(shell) {}

// The pacer's setting outlives this object, so a launch destroyed between two steps has to give
// the ordinary pace back.
ShellLaunch::~ShellLaunch() { Hurry(false); }

// The pacer hears only of changes: a second Hurry(false) in a row finds the same value in hurried_
// and does nothing, so the ending paths can call this without checking.
void ShellLaunch::Hurry(bool hurried) {
  if (std::exchange(hurried_, hurried) != hurried) host::FramePacer::SetHurried(hurried);
}

// Turns false for good once Shown has run. Advance asks before the build and StartWarmup asks
// again after it, so a call to Shown in between would lose the start-up loading screen its turn.
bool ShellLaunch::Opens() {
  return !ProcessState::Get<ProcessLaunches>().Shown &&
         WarmupLoadingScreen::Opens(WarmupSource::ForTheProcess());
}

void ShellLaunch::Shown() { ProcessState::Get<ProcessLaunches>().Shown = true; }

// Drops the steps and opening screen of a launch before it. The root and the build are not checked
// here but at the first Advance, which throws when either is empty.
void ShellLaunch::Launch(ui::Ref<> root, std::function<StepSequence()> build,
                         std::function<void()> then) {
  root_ = std::move(root);
  build_ = std::move(build);
  then_ = std::move(then);
  steps_.reset();
  opening_ = nullptr;
  spot_ = nullptr;
  stage_ = Stage::Opening;
}

bool ShellLaunch::Advance() {
  switch (stage_) {
    case Stage::Idle:
    case Stage::Ended: return false;
    case Stage::Opening: {
      if (!root_) throw ArgumentError("root", "a launch needs a root to build into");
      if (!build_) throw ArgumentError("build", "a launch needs a build to run");
      // opening_ stays null when this is not the first launch or when the root has no parent to
      // hold the screen. From here on, a null opening_ selects the build in one call.
      if (Opens()) opening_ = Opening(*root_);
      began_ = Clock::Now();
      stage_ = Stage::Building;
      if (opening_) {
        // The opening screen is drawn for one frame with no build work.
        presentation::Sounds::Defer();
        StartupClock::Doing("opening");
        Hurry(true);
        return true;
      }
      // With no opening screen to draw first, the build starts within this same call.
      break;
    }
    case Stage::Building: break;
  }
  try {
    // The first working frame makes the steps and also runs one. A build of three steps thus takes
    // four calls: the first shows the opening screen, and the next three run a step each, the last
    // handing over if the sequence then reports its end.
    if (!steps_) {
      if (opening_) {
        StartupClock::FirstFrame();
        spot_ = opening_->Find("spot");
      }
      // A build that cannot even be made ends the launch as a step that fails would.
      steps_.emplace(build_());
    } else if (opening_) {
      LoadingIndicator::Move(spot_.get(), (Clock::Now() - began_).count());
    }
    if (opening_) {
      steps_->Advance();
      if (!steps_->Ended()) return true;
    } else {
      while (steps_->Advance()) {
      }
    }
  } catch (...) {
    // Ended is set before the rethrow, so a caller that catches the error and keeps advancing gets
    // false and does not run the failed step again.
    stage_ = Stage::Ended;
    Hurry(false);
    throw;
  }
  Handover();
  return false;
}

void ShellLaunch::Handover() {
  // Set first, so that Running is already false for whatever the warm-up and then_ call.
  stage_ = Stage::Ended;
  Hurry(false);
  // A launched build's end hands its root to the upkeep.
  if (launched_) shell_.Parts().documentRoot = std::exchange(launched_, nullptr);
  StartupClock::Built();
  const Seconds warming = Clock::Now();
  StartWarmup();
  StartupClock::Took("opening the startup loading screen", warming.count());
  if (opening_) {
    opening_->RemoveFromParent();
    opening_ = nullptr;
    // Takes away the None that Opening set, and sets no value of its own, so the root's display is
    // decided by its styles again.
    root_->Style().Clear(ui::style::Display);
    // The screens stand in the safe area, with their touch targets, before anything follows.
    if (const ui::Ref<>& kept = shell_.Parts().documentRoot)
      shell_.Upkeeping().Keep(MenuShell::TreeOf(*kept), 0.f);
  }
  const Seconds following = Clock::Now();
  if (then_) then_();
  StartupClock::Took("what follows the build", following.count());
  StartupClock::Doing("menus");
}

StepSequence ShellLaunch::Launched(ui::Ref<> root) {
  shell_.LeavesTheStore = true;
  // Keeps a second reference before the root is moved into the build. Handover passes it on as
  // documentRoot; when the steps were made some other way it is null and documentRoot stays as it
  // was.
  launched_ = root;
  return shell_.BuildSteps(std::move(root));
}

ui::Ref<> ShellLaunch::Opening(ui::Element& root) {
  ui::Element* parent = root.Parent();
  if (!parent) return nullptr;
  const ui::LayoutDocument& document =
      ShellLayouts::Required(shell_.layouts.warmupLoading, "components/WarmupLoading.xml");
  ui::Ref<> opening = ShellLayouts::Instantiated(document, MenuShell::OpeningName);
  opening->SetPicking(ui::Picking::Ignore);
  ui::InlineStyle& style = opening->Style();
  style.Set(ui::style::Position, ui::Position::Absolute);
  style.SetInset(ui::Length(0));
  if (const ui::Ref<> stage = opening->Find("stage"))
    stage->Style().Set(ui::style::Display, ui::Display::None);
  if (const ui::Ref<> fill = opening->Find("fill"))
    fill->Style().Set(ui::style::Width, ui::Length::Percent(0));
  LoadingIndicator::Move(opening->Find("spot").get(), 0);
  // A sibling of the root and not a child, because the root is hidden next and an element that is
  // not displayed hides its children too.
  parent->Add(opening);
  root.Style().Set(ui::style::Display, ui::Display::None);
  return opening;
}

bool ShellLaunch::WarmingUp() const {
  const WarmupLoadingScreen* screen = shell_.Parts().Warmup.get();
  return screen && screen->Open();
}

// Opens has to be read before Shown, which makes it false. The turn is used up even when there is
// no loading screen or it declines to show.
void ShellLaunch::StartWarmup() {
  const bool first = Opens();
  Shown();
  WarmupLoadingScreen* screen = shell_.Parts().Warmup.get();
  if (!first || !screen || !screen->Show(WarmupSource::ForTheProcess())) return;
  // Nothing under the loading screen keeps the keyboard while it shows.
  if (const ui::Ref<>& built = shell_.Parts().builtRoot; built && built->Panel())
    if (const ui::Ref<> focused = built->Panel()->Input().Focused())
      built->Panel()->Input().Forget(*focused);
}

// When this comes before Online, Up finds nothing due and returns, and Online makes the call
// itself once it sees the loading screen closed.
void ShellLaunch::WarmedUp() {
  if (CardArtLoadingScreen* loading = shell_.Parts().ArtLoading.get()) loading->SetWithheld(false);
  ScreenShown();
  Up();
}

void ShellLaunch::ScreenShown() {
  ShellParts& parts = shell_.Parts();
  // The first-run setup over the screen keeps the keys.
  if (parts.Setup && parts.Setup->Showing()) {
    parts.Setup->TakeTheKeys();
    return;
  }
  if (shell_.Showing() == MenuScreen::Login && parts.Login)
    parts.Login->Shown();
  else if (shell_.Showing() == MenuScreen::Register && parts.Register)
    parts.Register->Shown();
}

void ShellLaunch::Online() {
  // The background services start first, so that a tutorial that follows one just finished,
  // which crosses straight back into a duel, leaves them running behind it.
  const Seconds art = Clock::Now();
  StartCardArt();
  StartupClock::Took("starting the card art", art.count());
  const Seconds update = Clock::Now();
  StartUpdate();
  StartupClock::Took("starting the client update", update.count());
  const Seconds onboarding = Clock::Now();
  shell_.Onboarding().StartOnboarding();
  StartupClock::Took("starting the onboarding", onboarding.count());
  shell_.Tutorials().PlayFollowingTutorial();
  // Only now do the transitions run, so that what came before them shows at once.
  if (MenuTransitions* transitions = shell_.Parts().Transitions.get()) transitions->Driven = true;
  upDue_ = true;
  // An open start-up loading screen declares the menus up as it closes.
  if (!WarmingUp()) Up();
  presentation::SceneCrossing::Ready();
}

void ShellLaunch::StartUpdate() {
  ShellParts& parts = shell_.Parts();
  if (!parts.Plate) return;
  parts.Update = ClientUpdate::ForThePlayer();
  if (parts.Matchmaking) {
    // The matchmaking screen keeps this callback, so it holds the update weakly: a report that
    // comes after the update is gone is dropped.
    parts.Matchmaking->SetOutOfDate([update = std::weak_ptr(parts.Update)] {
      if (const auto alive = update.lock()) alive->OutOfDate();
    });
  }
  parts.Update->Start(parts.Plate.get(), shell_.Flows().Startup);
}

// The folder and the watchers are in place before Launch is called, so they are there for whatever
// it starts.
void ShellLaunch::StartCardArt() {
  if (!shell_.CardArt) return;
  CardArtDownloader* downloader = shell_.CardArt();
  if (!downloader) return;
  ShellParts& parts = shell_.Parts();
  presentation::CardArt::SetArtFolder(downloader->Folder());
  if (parts.SettingsScreen) parts.SettingsScreen->Watch(&downloader->ForSettings());
  if (parts.ArtLoading) {
    // The start-up loading screen keeps the download's overlay back until it closes.
    parts.ArtLoading->SetWithheld(WarmingUp());
    parts.ArtLoading->Watch(downloader);
  }
  // Each load of the menus follows the one downloader; only the first launch starts its work.
  (void)downloader->Launch();
}

void ShellLaunch::Up() {
  if (!upDue_) return;
  // Cleared before the work, so that a second call writes no second summary.
  upDue_ = false;
  menusUp_ = true;
  const std::optional<MenuScreen> showing = shell_.Showing();
  log::Info("Quennath menus up in scene '{}' with {} screens, showing {}",
            shell_.Owner().Scene().Name(), shell_.Screens().size(),
            showing ? NameOf(*showing) : std::string());
  StartupClock::Report(DeviceTier::Named(DeviceTier::Current()), host::Device::GraphicsName());
  StartupPictures::Keep();
  presentation::Sounds::LoadAhead();
}

}  // namespace quennath::menus
