#include "gallery/gallery.h"
#include "menus/kit/ember_field.h"
#include "platform/scene/scene.h"
#include "platform/ui/panel_host.h"

namespace quennath::gallery {
namespace {

menus::EmberField* shown = nullptr;

void BuildStage(scene::Scene& scene) {
  ui::Element& root = scene.Add("embers-stage")
                          .Add<ui::PanelHost>(ui::PanelSettings{}, "screens/EmbersStage.xml")
                          .Root();
  const ui::Ref<menus::EmberField> field = ui::Make<menus::EmberField>();
  root.Add(field);
  shown = field.get();
}

/// The field some seconds in, so that its embers are spread over the whole of their rise.
const State kEmbers("embers", [](Driver& game) {
  LaunchScene(game, "Embers", BuildStage);
  game.WaitUntilShown("embers");
  for (int frame = 0; frame < 60; ++frame) {
    shown->Advance(0.1f);
    game.Step();
  }
});

}  // namespace
}  // namespace quennath::gallery
