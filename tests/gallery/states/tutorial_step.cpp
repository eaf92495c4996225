// A shipped tutorial in the duel scene, handed over as the menus hand one over, read on with Next
// until its callout points at a card: the veil, the ring round the card and the words beside it.

#include <memory>
#include <optional>
#include <string>

#include "gallery/gallery.h"
#include "hosting/duel_handoff.h"
#include "hosting/tutorials/held_tutorial.h"
#include "hosting/tutorials/tutorial.h"
#include "hosting/tutorials/tutorial_check.h"
#include "platform/host/resources.h"
#include "platform/scene/scene.h"
#include "presentation/motion/duel_callout.h"
#include "presentation/scene/duel_scene.h"
#include "presentation/scene/duel_ui.h"
#include "presentation/screen/duel_screen.h"
#include "presentation/table/staged_table.h"
#include "support/driver/driver.h"

namespace quennath::gallery {
namespace {

constexpr std::string_view kTutorial = "01-first-duel";

hosting::HeldTutorial FirstDuel() {
  const std::optional<std::string> text = host::Resources::Text(
      std::string(hosting::TutorialSeries::Folder) + "/" + std::string(kTutorial));
  if (!text) throw DriverError("the first tutorial does not ship");
  return hosting::HeldTutorial(
      std::string(kTutorial),
      std::make_shared<const hosting::Tutorial>(hosting::Tutorial::Read(*text)), "Ashwalker",
      "p1-avatar");
}

void PointingAtACard(Driver& game) {
  scene::Scene* duel = LaunchLaidOut(game, presentation::kStagedScene, presentation::BuildDuel,
                                     [] { hosting::DuelHandoff::HandOver(FirstDuel()); });
  auto* host = duel ? duel->Find<presentation::DuelUi>() : nullptr;
  auto* screen = host ? host->Screen() : nullptr;
  if (!screen) throw DriverError("the duel scene opened no screen for the tutorial");
  presentation::DuelCallout& callout = screen->Callout();
  // The welcome and the zones come first, each waiting for Next.
  for (int read = 0; read < 8; ++read) {
    game.WaitUntil("the tutorial's callout", [&] { return callout.Showing() && callout.Placed(); });
    if (callout.Card()) break;
    if (!callout.Waits()) throw DriverError("the callout waits for a move before it names a card");
    game.Click(callout.NextButton());
    game.Step(2);
  }
  if (!callout.Card()) throw DriverError("no callout of the first tutorial pointed at a card");
  game.WaitUntil("the pointed card to settle", [&] { return callout.Placed(); });
  game.Advance(Seconds(1));
}

const State kTutorialStep("tutorial-step", PointingAtACard);

}  // namespace
}  // namespace quennath::gallery
