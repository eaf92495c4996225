#include <memory>

#include "gallery/gallery.h"
#include "menus/delivery/update_plate.h"
#include "platform/scene/scene.h"
#include "platform/ui/panel_host.h"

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
  HeldPlate& held = stage.Add<HeldPlate>();
  held.plate = std::make_unique<menus::UpdatePlate>(&root);
  shown = held.plate.get();
}

void Launch(Driver& game) {
  LaunchScene(game, "UpdatePlate", BuildStage);
  game.WaitUntilShown("update");
}

/// An update on offer, its accept button holding the focus.
const State kOffer("update-offer", [](Driver& game) {
  Launch(game);
  shown->Offering(
      "UPDATE AVAILABLE",
      "Quennath 0.2.0 is ready to download. It brings the new card set and fixes "
      "for the duel log.",
      "UPDATE", "LATER", [] {}, [] {});
  game.Advance(kSettling);
});

/// A download under way, and the same download folded into its pill.
const State kDownload("update-download", [](Driver& game) {
  Launch(game);
  shown->Downloading("DOWNLOADING UPDATE");
  shown->Progress(20'447'232, 48'234'496, "Downloading Quennath 0.2.0", "19.5 MB of 46.0 MB");
  game.Advance(kSettling);
});

const State kPill("update-pill", [](Driver& game) {
  Launch(game);
  shown->Downloading("DOWNLOADING UPDATE");
  shown->Progress(20'447'232, 48'234'496, "Downloading Quennath 0.2.0", "19.5 MB of 46.0 MB");
  shown->Collapse();
  game.Advance(kSettling);
});

}  // namespace
}  // namespace quennath::gallery
