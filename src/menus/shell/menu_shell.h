#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

#include <sigc++/connection.h>

#include "core/http.h"
#include "core/task.h"
#include "menus/kit/menu_screen.h"
#include "menus/kit/menu_upkeep.h"
#include "menus/kit/step_sequence.h"
#include "menus/settings/settings_targets.h"
#include "menus/shell/card_set_ahead.h"
#include "menus/shell/session_flows.h"
#include "menus/shell/shell_launch.h"
#include "menus/shell/shell_layouts.h"
#include "menus/shell/shell_navigator.h"
#include "menus/shell/shell_onboarding.h"
#include "menus/shell/shell_parts.h"
#include "menus/shell/shell_tutorials.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"
#include "platform/scene/post_volume.h"
#include "platform/ui/element.h"
#include "web/news_post.h"
#include "web/player_answers.h"

namespace quennath::menus {
class CardArtDownloader;
}

namespace quennath::render {
class Material;
}

namespace quennath::presentation {
class ISceneCrossing;
}

namespace quennath::menus {

/// The root of the menu scene: it builds every menu screen, overlay and service once, in named
/// steps, and owns them until the scene goes. It is a small owner of real collaborators: the
/// build's parts, the navigator that changes screens and holds the back key, the session flows,
/// the launch that paces the build behind the opening screen, and its own frame upkeep and
/// teardown. The card set that every screen shares is kept for the process (`CardSetAhead`).
///
/// Screens never see the shell: it hands each its callbacks. Main thread.
class MenuShell final : public scene::Component {
 public:
  static constexpr std::string_view MenusClass = "menus";
  static constexpr std::string_view OpeningName = "Opening";
  /// The style classes of the layers that bleed under the safe area, in order.
  static constexpr std::string_view Grounds[] = {"ground",
                                                 "art",
                                                 "scrim--login-x",
                                                 "scrim--login-y",
                                                 "scrim--dash-x",
                                                 "scrim--dash-y",
                                                 "embers",
                                                 "loading-screen__stage",
                                                 "dialog__scrim",
                                                 "client-update__scrim",
                                                 "replay-loading__scrim",
                                                 "setup__scrim",
                                                 "guide__veil",
                                                 "duel-settings__scrim"};

  // What the scene hands its shell.
  ShellLayouts layouts;
  /// The volume whose colour adjustment the brightness drives; may be absent. The menus' panel is
  /// drawn straight onto the window, so only a volume that reaches the window changes it.
  scene::Handle<scene::PostVolume> volume;
  /// The audio mixer that the volumes go to; absent, they are stored but not applied.
  std::shared_ptr<IMixer> mixer;
  /// The material of the menus' shared background; may be absent.
  std::shared_ptr<render::Material> ground;

  /// Where the dashboard's news and population counts come from; none takes the website and the
  /// web API.
  std::function<Task<std::optional<web::NewsPost>>(std::optional<std::string>)> News;
  std::function<Task<std::optional<web::PopulationView>>(std::stop_token)> Population;

  /// The process's card-art downloader, which the shell starts once it is online and which the
  /// card-art store, the settings screen and the loading screen follow; none downloads no art.
  std::function<CardArtDownloader*()> CardArt;

  /// Whether the shell launches its build into its object's panel when the scene starts; a test
  /// that builds it by hand turns this off.
  bool LaunchesAtStart = true;

  MenuShell();
  ~MenuShell() override;

  // Building.
  /// The whole build, whose first step makes the settings and deck stores at the per-user data
  /// folder. Lazy: nothing runs before the first advance.
  StepSequence BuildSteps(ui::Ref<> root);
  /// The build from its "session" step, over given stores; without `web` the session makes its
  /// own transport. The stores outlive the shell.
  StepSequence BuildSteps(ui::Ref<> root, SettingsStore* profileStore, decks::DeckStore* deckStore,
                          std::shared_ptr<HttpTransport> web, std::string deviceIdentifier);
  /// Advances `steps` to their end, taking the card set at once whenever a step waits for it.
  static void Run(StepSequence& steps);
  void Build(ui::Ref<> root);
  /// Over given stores, the device's own identifier and the session's own transport.
  void Build(ui::Ref<> root, SettingsStore* profileStore, decks::DeckStore* deckStore);
  void Build(ui::Ref<> root, SettingsStore* profileStore, decks::DeckStore* deckStore,
             std::shared_ptr<HttpTransport> web, std::string deviceIdentifier);
  /// Names the step on the start-up clock.
  static void Step(std::string_view named);
  /// When set, the build leaves the store's pieces to its first showing.
  bool LeavesTheStore = false;

  // Navigation and flows; the navigator and the flows hold the rules.
  bool Show(MenuScreen screen) { return navigator_.Show(screen); }
  void Display(MenuScreen screen) { navigator_.Display(screen); }
  void FillStore() { navigator_.FillStore(); }
  bool Back() { return navigator_.Back(); }
  void DeepLinked(std::string_view link) { flows_.DeepLinked(link); }
  std::optional<MenuScreen> Showing() const { return navigator_.Showing(); }
  ShellNavigator& Navigator() { return navigator_; }
  SessionFlows& Flows() { return flows_; }
  ShellLaunch& Launch() { return launch_; }
  ShellOnboarding& Onboarding() { return onboarding_; }
  ShellParts& Parts() { return parts_; }
  MenuUpkeep& Upkeeping() { return upkeep_; }
  const std::map<MenuScreen, ui::Ref<>>& Screens() const { return parts_.instances; }

  /// Subscribes the provider return links, once, and takes the link held since boot.
  void ListenForLinks();
  /// Applies the settings' type scale again at every change of `root`'s geometry.
  void FollowTheTypeScale(ui::Element& root);

  /// Records the tutorials finished in the duel scene in the settings, and saves them.
  void Finished(const std::vector<std::string>& ids) { tutorials_.Finished(ids); }
  ShellTutorials& Tutorials() { return tutorials_; }

  /// The step into the duel scene, once the build made it: the crossing it uses, and the scene it
  /// last entered.
  presentation::ISceneCrossing* Crossing() const;
  void SetCrossing(presentation::ISceneCrossing& crossing);
  std::optional<std::string> SceneLoaded() const;

  /// Releases what the shell holds, in a fixed order; safe to call again.
  void TakeDown();
  bool TakenDown() const { return takenDown_; }
  /// Bleeds the background layers of `root` under its safe-area insets.
  static void Backdrops(ui::Element* root);
  /// The whole tree of `root`'s panel, whose borders the safe area sets and where keys arrive when
  /// nothing holds the focus; `root` itself before it is in a panel.
  static ui::Element* TreeOf(ui::Element& root);

 private:
  void OnWake() override;
  void OnFirstFrame() override;
  void OnUpdate() override;
  void OnDestroy() override;
  /// The frame's upkeep, once the launch has ended or between its advances.
  void Upkeep();

  ShellParts parts_;
  ShellNavigator navigator_{parts_};
  SessionFlows flows_{parts_, navigator_};
  ShellTutorials tutorials_{parts_, navigator_};
  ShellLaunch launch_{*this};
  ShellOnboarding onboarding_{*this};
  /// The safe area, touch targets and keyboard lift of the menus' tree.
  MenuUpkeep upkeep_{Grounds, &MenuShell::Backdrops};
  /// The screen whose backdrops were last bled; the upkeep bleeds them again on a safe-area change.
  std::optional<std::optional<MenuScreen>> bledFor_;
  bool built_ = false;
  bool takenDown_ = false;
  bool listeningForLinks_ = false;
  sigc::connection links_;
  sigc::connection focus_;
  sigc::connection pause_;
  sigc::connection geometry_;
};

}  // namespace quennath::menus
