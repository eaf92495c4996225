/*
 * Keeps the sorted list of shipped tutorials in the shell's parts and takes one from its id to the
 * duel scene. `PlayTutorial` looks the id up, checks it through `WhyNot`, then either hands it
 * over and leaves for the duel or sends the player to the Tutorials screen.
 * `PlayFollowingTutorial` uses the same path for the successor of the one just finished.
 */
#include "menus/shell/shell_tutorials.h"

#include <algorithm>
#include <utility>

#include "core/errors.h"
#include "core/log.h"
#include "hosting/duel_handoff.h"
#include "hosting/tutorials/tutorial_check.h"
#include "menus/account/menu_session.h"
#include "menus/collection/tutorials/tutorials_screen.h"
#include "menus/kit/duel_scene_step.h"
#include "menus/settings/settings_store.h"
#include "menus/shell/dashboard.h"
#include "menus/shell/shell_navigator.h"
#include "menus/shell/shell_parts.h"
#include "menus/shell/tutorial_record.h"

namespace quennath::menus {

ShellTutorials::ShellTutorials(ShellParts& parts, ShellNavigator& navigator)
    : HandsOver(
          [](hosting::HeldTutorial held) { hosting::DuelHandoff::HandOver(std::move(held)); }),
      parts_(parts),
      navigator_(navigator) {}

std::optional<std::string> ShellTutorials::Headless(const hosting::Tutorial& tutorial) {
  const hosting::TutorialVerdict verdict = hosting::TutorialCheck::Run(tutorial);
  if (verdict.Outcome() == hosting::TutorialOutcome::Finished) return std::nullopt;
  return verdict.Printed();
}

const std::vector<hosting::ShippedTutorial>& ShellTutorials::ShippedTutorials() const {
  return parts_.Shipped;
}

void ShellTutorials::Ship(std::vector<hosting::ShippedTutorial> files) {
  // The sorted order is also the one `PlayFollowingTutorial` passes on to find a successor.
  // Entries with equal ids keep their given order, and `PlayTutorial` finds the first.
  std::ranges::stable_sort(files, std::less<>(), &hosting::ShippedTutorial::Id);
  parts_.Shipped = std::move(files);
  if (parts_.Dashboard) {
    ShellNavigator& navigator = navigator_;
    // An empty function tells the dashboard there is nothing to teach. The lambda captures the
    // navigator, not `this`, so it does not depend on this object's lifetime.
    parts_.Dashboard->Teaches(parts_.Shipped.empty() ? std::function<void()>() : [&navigator] {
      navigator.Show(MenuScreen::Tutorials);
    });
  }
  if (parts_.Tutorials && navigator_.Showing() == MenuScreen::Tutorials)
    parts_.Tutorials->Show(parts_.Shipped,
                           parts_.Settings ? TutorialRecord::Finished(parts_.Settings->Profile())
                                           : std::vector<std::string>());
}

std::optional<std::string> ShellTutorials::WhyNot(const hosting::ShippedTutorial& tutorial) const {
  // Must come before the check, which dereferences the document.
  if (std::optional<std::string> unreadable = tutorial.Unreadable()) return unreadable;
  return Checks(*tutorial.Document());
}

void ShellTutorials::PlayTutorial(const std::string& id) {
  const auto found = std::ranges::find(parts_.Shipped, id, &hosting::ShippedTutorial::Id);
  if (found == parts_.Shipped.end()) throw ArgumentError("id", "no tutorial ships as " + id);
  if (const std::optional<std::string> reason = WhyNot(*found)) {
    log::Warning(UnavailableWarning, id, *reason);
    if (parts_.Tutorials) parts_.Tutorials->Unavailable(id);
    if (navigator_.Showing() != MenuScreen::Tutorials) navigator_.Show(MenuScreen::Tutorials);
    return;
  }
  // Both stay empty when no player is signed in; the tutorial starts all the same.
  std::optional<std::string> name;
  std::optional<std::string> avatar;
  if (parts_.Session && parts_.Session->Player()) {
    name = parts_.Session->Player()->DisplayName;
    avatar = parts_.Session->Player()->Avatar;
  }
  // The tutorial has to be held before the step to the duel scene is taken, since the scene finds
  // it through the hand-off.
  HandsOver(hosting::HeldTutorial(id, found->Document(), std::move(name), std::move(avatar)));
  parts_.toTheDuel->Take();
}

void ShellTutorials::PlayFollowingTutorial() {
  // Emptied before anything starts, so a second call, or one after `PlayTutorial` threw, does not
  // start the successor again.
  const std::optional<std::string> after = std::exchange(TutorialAfter, std::nullopt);
  if (!after) return;
  std::vector<std::string> order;
  order.reserve(parts_.Shipped.size());
  for (const hosting::ShippedTutorial& tutorial : parts_.Shipped) order.push_back(tutorial.Id());
  if (const std::optional<std::string> next = hosting::TutorialSeries::After(*after, order))
    PlayTutorial(*next);
}

void ShellTutorials::Finished(const std::vector<std::string>& ids) {
  if (!parts_.Settings || ids.empty()) return;
  for (const std::string& id : ids) TutorialRecord::Record(parts_.Settings->Profile(), id);
  parts_.Settings->TrySave();
}

}  // namespace quennath::menus
