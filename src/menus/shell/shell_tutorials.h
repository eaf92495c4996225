#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "hosting/tutorials/held_tutorial.h"
#include "hosting/tutorials/shipped_tutorial.h"

namespace quennath::menus {

class ShellNavigator;
struct ShellParts;

/// The shell's shipped tutorials: the list the tutorials screen and the dashboard are given, the
/// check a tutorial passes before it starts, its hand-over to the duel scene, the finished ones in
/// the settings, and the one to start next once the menus are back after a duel. Main thread.
class ShellTutorials {
 public:
  static constexpr std::string_view UnavailableWarning = "Quennath tutorial {} is unavailable: {}";

  /// Why a parsed tutorial cannot be played, or none: by default the sentence of a headless run
  /// that did not finish.
  using Check = std::function<std::optional<std::string>(const hosting::Tutorial&)>;
  /// Holds the tutorial for the next duel scene, dropping anything held before.
  using HandOver = std::function<void(hosting::HeldTutorial)>;

  ShellTutorials(ShellParts& parts, ShellNavigator& navigator);
  ShellTutorials(const ShellTutorials&) = delete;
  ShellTutorials& operator=(const ShellTutorials&) = delete;

  /// The headless run of `TutorialCheck`: its verdict's sentence unless it finished.
  static std::optional<std::string> Headless(const hosting::Tutorial& tutorial);

  /// Replaces the list, sorted by id; tells the dashboard whether there is something to teach and
  /// redraws the Tutorials screen when it shows.
  void Ship(std::vector<hosting::ShippedTutorial> files);
  const std::vector<hosting::ShippedTutorial>& ShippedTutorials() const;

  /// Starts the tutorial, or shows why it cannot start on the Tutorials screen. Throws
  /// `ArgumentError` on "id" ("no tutorial ships as " + id) for one that does not ship.
  void PlayTutorial(const std::string& id);
  /// Starts the tutorial after `TutorialAfter`, once, when one follows it.
  void PlayFollowingTutorial();
  /// Records the ids in the settings and saves them once; nothing for none.
  void Finished(const std::vector<std::string>& ids);

  /// The tutorial just finished whose successor starts once the menus are up.
  std::optional<std::string> TutorialAfter;
  Check Checks = &ShellTutorials::Headless;
  /// Into the duel scene through the hand-off; tests replace it.
  HandOver HandsOver;

 private:
  std::optional<std::string> WhyNot(const hosting::ShippedTutorial& tutorial) const;

  ShellParts& parts_;
  ShellNavigator& navigator_;
};

}  // namespace quennath::menus
