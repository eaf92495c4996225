#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "gallery/gallery.h"
#include "menus/delivery/device_tier.h"
#include "menus/shell/shell_build.h"
#include "menus/shell/shell_layouts.h"
#include "menus/shell/warmup_loading_screen.h"
#include "platform/scene/frame.h"
#include "platform/scene/scene.h"
#include "platform/ui/layout_document.h"
#include "platform/ui/panel_host.h"
#include "presentation/services/touch_layout.h"
#include "rules/cards/card_set.h"

namespace quennath::gallery {
namespace {

using menus::WarmupLoadingScreen;

/// A warm-up that is under way: some 40 % of its variants compiled, a few more every second.
class Creeping final : public menus::IWarmupSource {
 public:
  std::optional<std::string> Collection() const override { return "menus on gles3"; }
  int Warmed() const override { return 312 + steps_ / 12; }
  int Total() const override { return 740; }
  bool Finished() const override { return false; }
  void Begin() override {}
  void Step() override { ++steps_; }

 private:
  int steps_ = 0;
};

/// The screen and its source, advanced each frame as the shell's upkeep does.
class HeldWarmup final : public scene::Component {
 public:
  void OnUpdate() override {
    if (screen) screen->Advance(scene::Time::UnscaledStep().count());
  }

  std::optional<WarmupLoadingScreen> screen;
};

void Build(scene::Scene& scene, bool touch) {
  scene::Object& object = scene.Add("warm-up");
  ui::PanelHost& host = object.Add<ui::PanelHost>();
  presentation::TouchLayout::Prepare(&host.Panel(), touch);
  ui::Element& root = host.Root();
  const menus::ShellLayouts layouts = menus::ShellLayouts::Shipped();
  const ui::Ref<> layer = menus::ShellBuild::Overlay(root, "WarmupLoading", &layouts.warmupLoading,
                                                     "components/WarmupLoading.xml");
  HeldWarmup& held = object.Add<HeldWarmup>();
  held.screen.emplace(
      layer,
      [] {
        return std::vector(rules::Catalogue().Printings.begin(),
                           rules::Catalogue().Printings.end());
      },
      [] {});
  // The same cards fly in every picture.
  auto engine = std::make_shared<std::mt19937>(14);
  held.screen->Random = [engine] { return std::uniform_real_distribution<double>(0, 1)(*engine); };
  held.screen->Show(std::make_shared<Creeping>());
}

/// The first start of the menus, while the shader variants are being compiled: the card art
/// drifting in its three depths behind the loading bar.
const State kWarmup("warmup", [](Driver& game) {
  LaunchScene(game, "Warmup", [](scene::Scene& scene) { Build(scene, false); });
  game.Advance(Seconds{1.5});
});

/// The same on a phone, whose plate spans most of the screen's width.
const State kWarmupPhone("warmup-phone", [](Driver& game) {
  LaunchScene(game, "Warmup", [](scene::Scene& scene) { Build(scene, true); });
  game.Advance(Seconds{1.5});
});

}  // namespace
}  // namespace quennath::gallery
