// The tutorials screen: four shipped tutorials, the first finished, the second unable to start and
// the last two locked behind it.

#include <optional>
#include <string>
#include <vector>

#include "gallery/gallery.h"
#include "hosting/tutorials/shipped_tutorial.h"
#include "menus/collection/tutorials/tutorials_screen.h"
#include "menus/shell/shell_layouts.h"
#include "platform/scene/scene.h"
#include "platform/ui/layout_document.h"
#include "platform/ui/panel_host.h"

namespace quennath::gallery {
namespace {

using menus::TutorialsScreen;

/// The screen, for as long as the scene lives.
class HeldTutorials final : public scene::Component {
 public:
  std::optional<TutorialsScreen> screen;
  void OnDestroy() override { screen.reset(); }
};

TutorialsScreen* shown = nullptr;

hosting::ShippedTutorial Tutorial(std::string id, const std::string& title,
                                  const std::string& line) {
  return hosting::ShippedTutorial(std::move(id), R"({"format": 1, "seed": 7, "person": "One",
    "opponent": {"name": {"en": "Mora"}},
    "playerOne": {"mainDeck": ["ember-wolf"], "nexusDeck": []},
    "playerTwo": {"mainDeck": ["tide-crab"], "nexusDeck": []},
    "steps": [{"seat": "One", "action": {"type": "Pass", "player": "One"}, "label": "pass"}],
    "title": {"en": ")" + title + R"("}, "description": {"en": ")" +
                                                     line + R"("}})");
}

void Build(scene::Scene& scene) {
  scene::Object& object = scene.Add("tutorials");
  ui::Element& root = object.Add<ui::PanelHost>().Root();
  const ui::Ref<> tree = menus::ShellLayouts::Instantiated(
      *ui::LayoutDocument::Load(TutorialsScreen::Document), "Tutorials");
  root.Add(tree);
  HeldTutorials& held = object.Add<HeldTutorials>();
  held.screen.emplace(tree.get(), [] { return true; }, [](const std::string&) {});
  shown = &*held.screen;
}

void Progress(Driver& game) {
  LaunchMenus(game, "Tutorials", Build);
  game.Step();
  const std::vector<hosting::ShippedTutorial> shipped = {
      Tutorial("01-first-duel", "YOUR FIRST DUEL",
               "Take turns, pay for a card and place it in your army."),
      Tutorial("02-combat", "COMBAT", "Send your creatures in and break through to a win."),
      Tutorial("03-traps", "TRAPS AND RESPONSES", "Set a trap face down and answer a move."),
      Tutorial("04-legends", "LEGENDS, WISHES AND EQUIPMENT",
               "Call a Legend, grant a Wish and arm a creature.")};
  shown->Unavailable("02-combat");
  shown->Show(shipped, {"01-first-duel"});
  game.Step(2);
}

const State kTutorials("tutorials", Progress);
const State kTutorialsPhone("tutorials-phone", Progress);

}  // namespace
}  // namespace quennath::gallery
