#include <memory>
#include <optional>

#include "gallery/gallery.h"
#include "menus/shell/menu_transitions.h"
#include "platform/scene/component.h"
#include "platform/scene/frame.h"
#include "platform/scene/scene.h"
#include "platform/ui/panel_host.h"

namespace quennath::gallery {
namespace {

/// The ground alone, drifting as it does beneath every menu screen, through the transitions that
/// the menu shell makes.
class DriftingGround final : public scene::Component {
 public:
  void Start(ui::Element& root) {
    trees_[menus::MenuScreen::Dashboard] = root.shared_from_this();
    transitions_.emplace(&trees_, &shared_, menus::MenuTransitions::ShippedGround(), nullptr,
                         [] { return false; });
    transitions_->Driven = true;
  }

 private:
  void OnUpdate() override { transitions_->Tick(static_cast<float>(scene::Time::Step().count())); }
  void OnDestroy() override { transitions_->Dispose(); }

  menus::MenuTransitions::Trees trees_;
  menus::SharedElementRegistry shared_;
  std::optional<menus::MenuTransitions> transitions_;
};

void BuildStage(scene::Scene& scene) {
  scene::Object& stage = scene.Add("ground-stage");
  ui::Element& root =
      stage.Add<ui::PanelHost>(ui::PanelSettings{}, "screens/GroundStage.xml").Root();
  stage.Add<DriftingGround>().Start(root);
}

/// Some seconds in, so that the smoke has moved off its first bands.
const State kGround("ground", [](Driver& game) {
  LaunchScene(game, "Ground", BuildStage);
  game.WaitUntilShown("ground");
  game.Advance(Seconds{20});
});

}  // namespace
}  // namespace quennath::gallery
