#pragma once

#include <functional>
#include <optional>

#include "core/clock.h"
#include "menus/kit/step_sequence.h"
#include "platform/ui/element.h"

namespace quennath::menus {

class MenuShell;

/// What the menu shell does when its scene starts. The first time in a process the build runs one
/// step per frame behind an opening screen, drawn from the warm-up layout with its loading sweep;
/// on later loads (back from a duel) it runs in one frame. Then the launch hands over, goes online
/// and declares the menus up, which writes the start-up summary.
///
/// Main thread: the scene advances it once per frame.
class ShellLaunch {
 public:
  explicit ShellLaunch(MenuShell& shell);
  ~ShellLaunch();
  ShellLaunch(const ShellLaunch&) = delete;
  ShellLaunch& operator=(const ShellLaunch&) = delete;

  /// Begins a launch into `root`, whose steps `build` makes at the first working frame and after
  /// which `then` runs. Nothing happens before the first `Advance`.
  void Launch(ui::Ref<> root, std::function<StepSequence()> build, std::function<void()> then);
  /// One frame of the launch; false once it has ended, or when none was begun. A step's failure
  /// ends the launch and reaches the caller: nothing that follows the build runs.
  bool Advance();
  bool Running() const { return stage_ != Stage::Idle && stage_ != Stage::Ended; }
  /// The opening screen while it shows.
  const ui::Ref<>& Opening() const { return opening_; }

  /// The build that the scene's start uses: the shell's whole build into `root`, after which the
  /// shell's upkeep works on `root`.
  StepSequence Launched(ui::Ref<> root);
  /// Makes the opening screen beside `root` and hides `root`; none when `root` has no parent.
  ui::Ref<> Opening(ui::Element& root);
  /// Hands over to the start-up loading screen, which warms the process's source, on the first
  /// launch of a process.
  void StartWarmup();
  /// The start-up loading screen has closed: the screen shown hears that it shows, and the menus
  /// are up.
  void WarmedUp();
  /// What follows the build when the scene starts.
  void Online();
  /// Declares the menus up, once, when it is due.
  void Up();
  bool MenusUp() const { return menusUp_; }
  /// The start-up loading screen shows.
  bool WarmingUp() const;
  bool UpDue() const { return upDue_; }

  /// Whether the process's start-up loading screen is still to show for its warm-up source: only
  /// the first launch in a process builds behind the opening screen.
  static bool Opens();
  /// Notes that the start-up loading screen has had its turn in this process.
  static void Shown();

 private:
  /// Points the card-art store, the settings screen and the loading screen at the downloader and
  /// launches it.
  void StartCardArt();
  enum class Stage { Idle, Opening, Building, Ended };

  void Handover();
  /// Frames that each carry one build step come as fast as they are made, since nothing on the
  /// opening screen needs the display's pace and the player waits for the menus.
  void Hurry(bool hurried);
  /// Binds the process's client update to this load's plate and matchmaking screen, and checks.
  void StartUpdate();
  /// Tells the sign-in or registration screen, when it shows, that it does.
  void ScreenShown();

  MenuShell& shell_;
  Stage stage_ = Stage::Idle;
  ui::Ref<> root_;
  std::function<StepSequence()> build_;
  std::function<void()> then_;
  std::optional<StepSequence> steps_;
  ui::Ref<> opening_;
  ui::Ref<> spot_;
  ui::Ref<> launched_;
  Seconds began_{0};
  bool menusUp_ = false;
  bool upDue_ = false;
  bool hurried_ = false;
};

}  // namespace quennath::menus
