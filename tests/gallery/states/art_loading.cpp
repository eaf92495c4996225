#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "gallery/gallery.h"
#include "menus/delivery/card_art_loading_screen.h"
#include "menus/shell/shell_build.h"
#include "menus/shell/shell_layouts.h"
#include "platform/scene/frame.h"
#include "platform/scene/scene.h"
#include "platform/ui/panel_host.h"
#include "presentation/services/touch_layout.h"
#include "rules/cards/card_set.h"

namespace quennath::gallery {
namespace {

using menus::CardArtLoadingScreen;
using menus::CardArtPassState;

/// A medium-tier download a quarter of the way through.
class Downloading final : public menus::ICardArtProgress {
 public:
  const std::optional<std::string>& Tier() const override { return tier_; }
  CardArtPassState State() const override { return CardArtPassState::Downloading; }
  std::int32_t FacesDone() const override { return 18; }
  std::int32_t FacesToFetch() const override { return 69; }
  std::int64_t BytesDone() const override { return 31'457'280; }
  std::int64_t BytesToFetch() const override { return 120'586'240; }
  Signal<>& Changed() override { return changed_; }

 private:
  std::optional<std::string> tier_ = "medium";
  Signal<> changed_;
};

/// The screen and the pass it follows, advanced each frame as the shell's upkeep does.
class HeldLoading final : public scene::Component {
 public:
  void OnUpdate() override {
    if (screen) screen->Advance(scene::Time::Step().count());
  }

  Downloading pass;
  std::optional<CardArtLoadingScreen> screen;
};

void Build(scene::Scene& scene) {
  scene::Object& object = scene.Add("card art loading");
  ui::PanelHost& host = object.Add<ui::PanelHost>();
  presentation::TouchLayout::Prepare(&host.Panel(), true);
  ui::Element& root = host.Root();
  const menus::ShellLayouts layouts = menus::ShellLayouts::Shipped();
  const ui::Ref<> layer = menus::ShellBuild::Overlay(
      root, "CardArtLoading", &layouts.cardArtLoading, "components/CardArtLoading.xml");
  HeldLoading& held = object.Add<HeldLoading>();
  held.screen.emplace(layer, [] {
    return std::vector(rules::Catalogue().Printings.begin(), rules::Catalogue().Printings.end());
  });
  // The same cards fly in every picture.
  auto engine = std::make_shared<std::mt19937>(23);
  held.screen->Random = [engine] { return std::uniform_real_distribution<double>(0, 1)(*engine); };
  held.screen->Watch(&held.pass);
}

/// Better card art on its way: faces drifting behind the count and the bar of the download.
const State kArtLoading("art-loading", [](Driver& game) {
  LaunchScene(game, "CardArtLoading", Build);
  game.Advance(Seconds{1.5});
});

/// The same on a phone, whose plate spans the screen and whose leave button fills its width.
const State kArtLoadingPhone("art-loading-phone", [](Driver& game) {
  LaunchScene(game, "CardArtLoading", Build);
  game.Advance(Seconds{1.5});
});

}  // namespace
}  // namespace quennath::gallery
