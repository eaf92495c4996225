#include "app/interface_layout.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "app/composition.h"
#include "menus/settings/settings_store.h"
#include "menus/shell/menu_shell.h"
#include "platform/host/simulation.h"
#include "platform/render/texture.h"
#include "platform/scene/scene.h"
#include "platform/ui/panel_host.h"
#include "platform/ui/text_element.h"
#include "presentation/scene/duel_ui.h"
#include "support/driver/driver.h"

namespace quennath::app {
namespace {

// Reads the first panel host, which is the interface and not the film, as the interface is added
// first. The scene must have both the host and the caption, for neither is checked here.
ui::Label* Caption(scene::Scene& scene) {
  return scene.Find<ui::PanelHost>()->Root().Find<ui::Label>("caption").get();
}

// Menus and duel are built alike, so what tells them apart in the tests is the scene's name. Each
// also has a film panel that draws into a texture, which the layout has to leave alone.
void StartWithScenes() {
  for (const std::string name : {"Menus", "Staged"}) {
    scene::Scenes::Register(name, {.Build = [](scene::Scene& built) {
                              auto& host = built.Add("interface").Add<ui::PanelHost>();
                              auto caption = ui::Make<ui::Label>("Ready");
                              caption->SetName("caption");
                              caption->Style().Set(ui::style::FontSize, 10.f);
                              host.Root().Add(caption);
                              built.Add("film").Add<ui::PanelHost>(ui::PanelSettings{
                                  .Mode = ui::ScaleMode::ConstantPixels,
                                  .Scale = 2,
                                  .Target = render::Texture::Create({.Size = {64, 64}})});
                            }});
  }
  InterfaceLayout::Start();
  scene::Scenes::Load("Menus");
}

TEST(InterfaceLayout, APhoneKeepsItsMenusAndScalesItsDuelByDensity) {
  Driver game(Driver::Phone());
  game.Launch(StartWithScenes);
  game.Step(2);
  scene::Scene& menus = *scene::Scenes::Find("Menus");
  ui::Element& menuRoot = menus.Find<ui::PanelHost>()->Root();
  EXPECT_TRUE(menuRoot.HasClass("touch--phone"));
  EXPECT_FALSE(menuRoot.HasClass("touch--density"));
  EXPECT_EQ(Caption(menus)->Style().Get(ui::style::FontSize), 10.f);

  scene::Scenes::Load("Staged");
  game.Step(2);
  scene::Scene& duel = *scene::Scenes::Find("Staged");
  ui::PanelHost& duelHost = *duel.Find<ui::PanelHost>();
  EXPECT_TRUE(duelHost.Root().HasClass("touch--density"));
  EXPECT_FLOAT_EQ(duelHost.Panel().Settings().Scale, 1.125f);
  // The text is left to the tree's owner, which scales it at the player's size.
  EXPECT_FLOAT_EQ(*Caption(duel)->Style().Get(ui::style::FontSize), 10.f);
}

/// Every text under `root` with the size it shows.
std::vector<std::pair<ui::TextElement*, float>> Sizes(ui::Element& root) {
  std::vector<std::pair<ui::TextElement*, float>> sizes;
  // A text with no font size in its own style is listed as 0, which the duel's check below passes
  // over.
  for (const auto& text : root.FindAll<ui::TextElement>())
    sizes.emplace_back(text.get(), text->Style().Get(ui::style::FontSize).value_or(0));
  return sizes;
}

// A tablet lays its menus out by density, under the touch floor. The menus' text is scaled by the
// settings alone, from the sizes the screens were authored at, and the duel's by its host alone;
// neither is scaled again nor moves from one frame to the next.
TEST(InterfaceLayout, OnATabletEachTextIsScaledOnceAtThePlayersSize) {
  // The phone's profile with another screen: 2560 by 1600 pixels at 320 to the inch is 8 by 5
  // inches.
  host::DeviceProfile tablet = Driver::Phone();
  tablet.ScreenSize = {2560, 1600};
  tablet.Dpi = 320;
  Driver game(tablet);
  game.Launch(Start);
  menus::MenuShell* shell = nullptr;
  // The condition looks the shell up afresh each time it is asked and holds only once there is one
  // with settings, so `shell` can be used without a check after the wait.
  game.WaitUntil("the menus built", [&] {
    scene::Scene* scene = scene::Scenes::Find("Menus");
    shell = scene ? scene->Find<menus::MenuShell>() : nullptr;
    return shell && shell->Parts().Settings && game.IsShown("Login");
  });
  ui::Element& menuRoot = scene::Scenes::Find("Menus")->Find<ui::PanelHost>()->Root();
  ASSERT_TRUE(menuRoot.HasClass("touch--density"));
  menus::SettingsStore& settings = *shell->Parts().Settings;
  settings.Profile().Set("textSize", 2.0);
  settings.Apply();
  game.Step(3);

  int underTheFloor = 0;
  const auto shown = Sizes(*shell->Screens().at(menus::MenuScreen::Login));
  ASSERT_FALSE(shown.empty());
  for (const auto& [text, size] : shown) {
    const float unscaled = settings.UnscaledSize(*text);
    // Without a recorded size there is no number to expect, and a comparison with NaN would fail.
    if (std::isnan(unscaled)) continue;
    underTheFloor += unscaled < 11.6f ? 1 : 0;
    // The floor comes first and the player's size after it: a text authored at 9 shows at 11.6 * 2
    // = 23.2, and one at 14 shows at 28. Scaling first would leave the 9 at 18, and scaling twice
    // would take the 14 to 56.
    EXPECT_NEAR(size, std::max(unscaled, 11.6f) * 2, 1e-3) << text->Text();
  }
  EXPECT_GT(underTheFloor, 0) << "every small text was recorded at the floor, not as authored";
  game.Step(3);
  // Compared exactly, elements and sizes both, so that even a small drift from frame to frame
  // shows.
  EXPECT_EQ(Sizes(*shell->Screens().at(menus::MenuScreen::Login)), shown);

  EnterDuel(std::nullopt, std::nullopt);
  game.WaitUntil("the duel", [] { return scene::Scenes::Active().Name() == "Staged"; });
  game.Step(3);
  auto* duel = scene::Scenes::Active().Find<presentation::DuelUi>();
  ASSERT_TRUE(duel && duel->Root());
  const auto dueled = Sizes(*duel->Root());
  for (const auto& [text, size] : dueled)
    if (size > 0) EXPECT_GE(size, 11.6f * 2 - 1e-3) << text->Text();
  game.Step(3);
  EXPECT_EQ(Sizes(*duel->Root()), dueled);
}

TEST(InterfaceLayout, APhoneKeepsEveryPanelClearOfItsCameraOnEitherSide) {
  Driver game(Driver::Phone());
  game.Launch(StartWithScenes);
  game.Step(2);
  // The 840 units over 620 pixels make each pixel about 1.355 units, so the 48 pixels of the
  // camera take 65.03.
  ui::Element& menuRoot = scene::Scenes::Find("Menus")->Find<ui::PanelHost>()->Root();
  // 48 pixels of 1344 on a panel of 1344 by 840 units fitted to 620 pixels of height.
  EXPECT_NEAR(*menuRoot.Style().Get(ui::style::BorderLeftWidth), 65.03f, 0.01f);
  EXPECT_EQ(menuRoot.Style().Get(ui::style::BorderLeftColor), Color::Black());
  ASSERT_NE(menuRoot.Find("cutout-strip-left"), nullptr);

  host::DeviceProfile turned = Driver::Phone();
  turned.Insets = {.Right = 48};
  // The camera now touches the right edge, as 1296 + 48 = 1344. The device is changed before the
  // duel loads, so the duel is laid out for the turned phone from its first frame.
  turned.Cutouts = {{1296, 286, 48, 48}};
  const host::SimulatedDevice device(turned);
  scene::Scenes::Load("Staged");
  game.Step(2);
  ui::Element& duelRoot = scene::Scenes::Find("Staged")->Find<ui::PanelHost>()->Root();
  // The duel is density-scaled at 1.125 pixels to the unit.
  EXPECT_NEAR(*duelRoot.Style().Get(ui::style::BorderRightWidth), 42.67f, 0.01f);
  // The width is 48 / 1.125 = 42.67 on the camera's side, and the other side is set to 0.
  EXPECT_EQ(*duelRoot.Style().Get(ui::style::BorderLeftWidth), 0);
  ASSERT_NE(duelRoot.Find("cutout-strip-right"), nullptr);
  EXPECT_TRUE(duelRoot.Find("cutout-strip-right")->IsShown());

  // The film is the last host that each scene adds, hence the last one found.
  ui::Panel& film = scene::Scenes::Find("Staged")->FindAll<ui::PanelHost>().back()->Panel();
  EXPECT_FLOAT_EQ(film.Settings().Scale, 2) << "a panel drawn into a texture keeps its scale";
  EXPECT_TRUE(film.Root().Classes().empty());
  EXPECT_EQ(film.Root().Style().Get(ui::style::BorderRightWidth), std::nullopt);
}

TEST(InterfaceLayout, ADesktopLeavesItsPanelsAsAuthored) {
  Driver game;
  game.Launch(StartWithScenes);
  game.Step(2);
  scene::Scene& menus = *scene::Scenes::Find("Menus");
  EXPECT_TRUE(menus.Find<ui::PanelHost>()->Root().Classes().empty());
  // No border is set at all, unlike the clear side of a phone's panel, which is set to 0.
  EXPECT_EQ(menus.Find<ui::PanelHost>()->Root().Style().Get(ui::style::BorderLeftWidth),
            std::nullopt);
  EXPECT_EQ(Caption(menus)->Style().Get(ui::style::FontSize), 10.f);
}

}  // namespace
}  // namespace quennath::app
