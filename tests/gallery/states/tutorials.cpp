// The tutorials screen: four shipped tutorials, the first finished, the second unable to start and
// the last two locked behind it.

#include <optional>
#include <stdexcept>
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
  // The tutorials that ship, so that their titles and lines are said in the player's language.
  const std::vector<hosting::ShippedTutorial> shipped = hosting::ShippedTutorial::InResources();
  if (shipped.size() < 2) throw std::runtime_error("the gallery needs the shipped tutorials");
  shown->Unavailable(shipped[1].Id());
  shown->Show(shipped, {shipped[0].Id()});
  game.Step(2);
}

const State kTutorials("tutorials", Progress);
const State kTutorialsPhone("tutorials-phone", Progress);

}  // namespace
}  // namespace quennath::gallery
