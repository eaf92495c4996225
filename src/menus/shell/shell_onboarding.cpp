/*
 * Decides at start-up between the first-run setup, the placeholder-art notice and neither, then
 * watches the built root to open each screen's guide once the way is clear. `StartOnboarding`
 * makes that choice from the settings profile, after `StartGuides` has set the watch going. From
 * then on `Arrived` marks a guide as due and `KeepGuide` opens it on a later update. The overlays
 * report back through `GuideSeen` and `SetupClosed`, which write the outcome to the profile and
 * save it. The overlays live in the shell's parts, so the settings store and the built root must
 * exist before they are made.
 */
#include "menus/shell/shell_onboarding.h"

#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "core/clock.h"
#include "core/errors.h"
#include "core/log.h"
#include "menus/delivery/update_plate.h"
#include "menus/kit/guide_overlay.h"
#include "menus/kit/menu_dialog.h"
#include "menus/kit/placeholder_registry.h"
#include "menus/kit/startup_clock.h"
#include "menus/settings/catalogue_lender.h"
#include "menus/settings/screen_guides.h"
#include "menus/settings/settings_store.h"
#include "menus/settings/setup_overlay.h"
#include "menus/shell/dashboard.h"
#include "menus/shell/menu_shell.h"
#include "menus/shell/menu_transitions.h"
#include "menus/shell/shell_build.h"
#include "words/duel/narration.h"
#include "words/languages.h"

namespace quennath::menus {
namespace {

using words::Narration;

/// Times `work` on the start-up clock under `label`.
template <class Work>
void Timed(std::string_view label, Work&& work) {
  // A `work` that throws leaves no entry on the start-up clock, since the time is taken only after
  // it returns.
  const Seconds began = Clock::Now();
  work();
  StartupClock::Took(label, began.count());
}

// Looks at this one element's resolved style; `Displayed` applies it to each ancestor, because a
// parent with display none hides a child whose own style says otherwise.
bool Hides(const ui::Element& element) {
  const ui::ComputedStyle& style = element.Resolved();
  return style.Display == ui::Display::None || style.Visibility == ui::Visibility::Hidden;
}

/// Neither NaN nor at most 0.
bool Positive(float length) { return length > 0; }

}  // namespace

ShellOnboarding::ShellOnboarding(MenuShell& shell)
    : Locale([] { return DeviceLocale::Read(); }), shell_(shell) {}

// The watch's callback captures `this`, so it is paused before the members go.
ShellOnboarding::~ShellOnboarding() { TakeDown(); }

// "setupDone" has three states here. Absent means the setup was never opened: a first launch if no
// settings were found, otherwise an older player, who is marked done. False means the setup was
// opened but not completed, so it opens again. True leaves at most the placeholder-art notice.
void ShellOnboarding::StartOnboarding() {
  ShellParts& parts = shell_.Parts();
  if (parts.instances.empty() || !parts.Settings)
    throw InvalidOperationError("this shell has not been built");
  // Set before anything opens, because `Reached` ignores the dashboard until then.
  onboarding_ = true;
  StartGuides();
  SettingsProfile& settings = parts.Settings->Profile();
  if (!settings.Has(SetupDone)) {
    if (!parts.Settings->Found()) {
      const DeviceLocale device = Locale();
      // A language the game does not speak yet would be stored and shown as English anyway.
      words::GameLanguage language = device.Interface();
      // The stored code is the language really shown: a device set to an unspoken language stores
      // English, and the setup opens on English.
      if (!words::Languages::IsSpoken(language)) language = words::GameLanguage::English;
      log::Info("Quennath first launch: the device reports {}, so the setup opens on {}",
                device.Printed(), Narration::NameOf(language));
      // Written before `OpenSetup`, which applies and saves the profile, so the setup already
      // appears in this language.
      settings.Set(SettingsProfile::InterfaceLanguage, Narration::Code(language));
      OpenSetup();
      return;
    }
    // A settings file from before the setup existed: its player has long been set up.
    settings.Set(SetupDone, true);
    Save();
  } else if (!settings.Flag(SetupDone)) {
    OpenSetup();
    return;
  }
  if (!Noticed()) OpenNotice();
}

void ShellOnboarding::StartGuides() {
  ShellParts& parts = shell_.Parts();
  // A second call finds the overlay and changes nothing, so there is one guide layer and one
  // watch.
  if (parts.Guide || !parts.builtRoot) return;
  const ui::Ref<> layer = ShellBuild::Overlay(*parts.builtRoot, "Guide", nullptr, {});
  // The guide goes above the flying shared elements, but the order only has meaning between
  // siblings, hence the check for a common parent.
  if (parts.travelling && parts.travelling->Parent() == layer->Parent())
    layer->PlaceInFront(*parts.travelling);
  SettingsStore& store = *parts.Settings;
  parts.Guide = std::make_unique<GuideOverlay>(
      layer.get(), [&store] { return store.ReduceMotion(); },
      [this](MenuScreen screen) { GuideSeen(screen); });
  Apply();
  guideWatch_ = ui::Every(*parts.builtRoot, Seconds(0), [this] { KeepGuide(); });
  // The screen already showing had its `Arrived` call before the guide overlay existed, so its
  // guide is made due here.
  if (const std::optional<MenuScreen> showing = shell_.Showing()) Due(*showing);
}

void ShellOnboarding::OpenSetup() {
  SettingsStore& store = *shell_.Parts().Settings;
  Timed("building the setup", [this] { BuildSetup(); });
  // Storing false, not leaving the key absent, makes a launch that is cut short reopen the setup
  // next time instead of passing for an older player's file.
  store.Profile().Set(SetupDone, false);
  Timed("applying the settings for the setup", [this] { Apply(); });
  Save();
  Timed("opening the setup", [this] { shell_.Parts().Setup->Open(); });
}

void ShellOnboarding::OpenNotice() {
  BuildSetup();
  Apply();
  shell_.Parts().Setup->OpenNotice();
}

// Makes the setup overlay once; `OpenSetup` and `OpenNotice` both come through here and share it.
void ShellOnboarding::BuildSetup() {
  ShellParts& parts = shell_.Parts();
  if (parts.Setup) return;
  if (!parts.builtRoot) throw InvalidOperationError("this shell has not been built");
  SettingsLender* lender = parts.Lender;
  // Without a built settings screen to lend the rows, they come from the catalogue. The parts keep
  // that lender, as the overlay holds a plain pointer to it.
  if (!lender) {
    if (!parts.ownLender) parts.ownLender = std::make_unique<CatalogueLender>(*parts.Settings);
    lender = parts.ownLender.get();
  }
  const ui::Ref<> layer = ShellBuild::Overlay(*parts.builtRoot, "Setup", nullptr, {});
  parts.Setup = std::make_unique<SetupOverlay>(layer.get(), lender, [this] { SetupClosed(); });
  // The setup's layer is newer than the loading screen's, so an open loading screen is raised
  // above it again.
  if (ui::Element* warmup = Warmup ? Warmup() : nullptr) warmup->BringToFront();
}

bool ShellOnboarding::Noticed() const {
  return shell_.Parts().Settings->Profile().Flag(PlaceholderArtNoticed);
}

void ShellOnboarding::Arrived(MenuScreen screen) {
  if (screen == MenuScreen::Dashboard) Reached();
  if (shell_.Parts().Guide) Due(screen);
}

// Holds one due screen at a time: arriving on a screen without a guide, or with one already seen
// or open, also drops a guide still waiting for the screen before.
void ShellOnboarding::Due(MenuScreen screen) {
  const ShellParts& parts = shell_.Parts();
  const bool showingIt = parts.Guide && parts.Guide->Showing() && parts.Guide->Screen() == screen;
  if (showingIt || ScreenGuides::Of(screen).empty() ||
      ScreenGuides::Seen(parts.Settings->Profile(), screen))
    guideDue_.reset();
  else
    guideDue_ = screen;
}

void ShellOnboarding::KeepGuide() {
  ShellParts& parts = shell_.Parts();
  if (!parts.Guide) return;
  if (parts.Guide->Showing()) {
    parts.Guide->Place();
    return;
  }
  // A covered screen keeps its guide due, so the next update tries again.
  if (!guideDue_ || guideDue_ != shell_.Showing() || Covered()) return;
  const auto found = parts.instances.find(*guideDue_);
  if (found == parts.instances.end()) return;
  ui::Element& root = *found->second;
  // The guide waits for a screen that has been laid out.
  if (!root.Panel() || root.Resolved().Display == ui::Display::None ||
      !Positive(root.Layout().Width))
    return;
  // Cleared before the steps are weighed, so a guide with no steps left is not tried again on each
  // update.
  const MenuScreen screen = *std::exchange(guideDue_, std::nullopt);
  std::vector<GuideStep> kept;
  for (const GuideStep& step : ScreenGuides::Of(screen)) {
    bool shows = true;
    // One failing element drops the whole step: of two named elements, a single hidden or
    // placeholder one is enough. A step that names no elements is kept.
    for (const std::string& name : step.Elements())
      shows = shows && Displayed(root.Find(name).get(), root) && !Placeholder(screen, name);
    if (shows) kept.push_back(step);
  }
  // With nothing left to point at the guide stays unseen, and falls due at the next showing.
  if (!kept.empty()) parts.Guide->Open(screen, &root, std::move(kept));
}

bool ShellOnboarding::Covered() const {
  const ShellParts& parts = shell_.Parts();
  // The hooks may be unset and the parts absent, so each is tested before it is asked. A collapsed
  // update plate does not count as cover.
  return (parts.Transitions && parts.Transitions->Active()) || (Warmup && Warmup()) ||
         (parts.Setup && parts.Setup->Showing()) || (CardArtLoading && CardArtLoading()) ||
         (parts.Plate && parts.Plate->Showing() && !parts.Plate->IsCollapsed()) ||
         (parts.Dialog && parts.Dialog->Showing()) ||
         (parts.Dashboard && parts.Dashboard->Picking());
}

bool ShellOnboarding::Displayed(const ui::Element* element, const ui::Element& screenRoot) {
  if (!element) return false;
  const Rect& laid = element->Layout();
  if (!Positive(laid.Width) || !Positive(laid.Height)) return false;
  for (const ui::Element* at = element; at; at = at->Parent()) {
    if (Hides(*at)) return false;
    // The check runs before this stop, so a hidden screen root hides its elements too, while what
    // lies above the root is ignored.
    if (at == &screenRoot) break;
  }
  return true;
}

bool ShellOnboarding::Placeholder(MenuScreen screen, std::string_view name) const {
  const PlaceholderRegistry* placeholders = shell_.Parts().Placeholders.get();
  if (!placeholders) return false;
  for (const std::string& each : placeholders->NamesOn(screen))
    if (each == name) return true;
  return false;
}

void ShellOnboarding::GuideSeen(MenuScreen screen) {
  ScreenGuides::Record(shell_.Parts().Settings->Profile(), screen);
  Save();
}

void ShellOnboarding::SetupClosed() {
  ShellParts& parts = shell_.Parts();
  SettingsProfile& settings = parts.Settings->Profile();
  if (parts.Setup && parts.Setup->SawPlaceholderArt() && !settings.Flag(PlaceholderArtNoticed)) {
    settings.Set(PlaceholderArtNoticed, true);
    Save();
  }
  // `Reached` does nothing while the setup shows, so a dashboard that arrived underneath it is
  // counted now.
  if (shell_.Showing() == MenuScreen::Dashboard) Reached();
}

void ShellOnboarding::Reached() {
  ShellParts& parts = shell_.Parts();
  // Without this, a dashboard displayed behind the open setup would mark it done before the player
  // had finished it.
  if (!onboarding_ || (parts.Setup && parts.Setup->Showing())) return;
  SettingsProfile& settings = parts.Settings->Profile();
  if (settings.Has(SetupDone) && settings.Flag(SetupDone)) return;
  settings.Set(SetupDone, true);
  Save();
}

void ShellOnboarding::TakeDown() {
  guideWatch_.Pause();
  guideDue_.reset();
}

void ShellOnboarding::Apply() { shell_.Parts().Settings->Apply(); }

// The store warns of a save that fails and keeps the change for the run; the setup goes on.
void ShellOnboarding::Save() { shell_.Parts().Settings->TrySave(); }

}  // namespace quennath::menus
