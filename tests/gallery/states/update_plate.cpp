#include <memory>

#include "gallery/gallery.h"
#include "menus/delivery/client_update.h"
#include "menus/delivery/update_plate.h"
#include "platform/scene/scene.h"
#include "platform/ui/panel_host.h"
#include "words/menus/menu_words.h"

namespace quennath::gallery {
namespace {

constexpr std::string_view kLayout = "screens/UpdatePlateStage.xml";
constexpr Seconds kSettling{0.3};

/// Keeps the plate for as long as its scene.
class HeldPlate final : public scene::Component {
 public:
  std::unique_ptr<menus::UpdatePlate> plate;
};

menus::UpdatePlate* shown = nullptr;

void BuildStage(scene::Scene& scene) {
  scene::Object& stage = scene.Add("update-stage");
  ui::Element& root = stage.Add<ui::PanelHost>(ui::PanelSettings{}, kLayout).Root();
  words::MenuWords::Translate(root);
  HeldPlate& held = stage.Add<HeldPlate>();
  held.plate = std::make_unique<menus::UpdatePlate>(&root);
  shown = held.plate.get();
}

void Launch(Driver& game) {
  LaunchScene(game, "UpdatePlate", BuildStage);
  game.WaitUntilShown("update");
}

/// A download under way, and the same download folded into its pill, as the update's own
/// progress writes them.
void Download(Driver& game) {
  Launch(game);
  shown->Downloading(words::MenuWords::Say(menus::ClientUpdate::UpdatingTitle));
  menus::ClientUpdate::ShowProgress(*shown, 20'447'232, 48'234'496);
}

const State kDownload("update-download", [](Driver& game) {
  Download(game);
  game.Advance(kSettling);
});

const State kPill("update-pill", [](Driver& game) {
  Download(game);
  shown->Collapse();
  game.Advance(kSettling);
});

}  // namespace
}  // namespace quennath::gallery
