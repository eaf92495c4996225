#include "app/interface_layout.h"

#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "platform/host/simulation.h"
#include "platform/render/texture.h"
#include "platform/scene/scene.h"
#include "platform/ui/panel_host.h"
#include "platform/ui/text_element.h"
#include "support/driver/driver.h"

namespace quennath::app {
namespace {

ui::Label* Caption(scene::Scene& scene) {
  return scene.Find<ui::PanelHost>()->Root().Find<ui::Label>("caption").get();
}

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
  // The floor of a density-scaled panel holds even at the player's factor of 1.
  EXPECT_FLOAT_EQ(*Caption(duel)->Style().Get(ui::style::FontSize), 11.6f);

  InterfaceLayout::SetTextSize([] { return 1.5f; });
  InterfaceLayout::Apply();
  EXPECT_FLOAT_EQ(*Caption(duel)->Style().Get(ui::style::FontSize), 17.4f);
}

TEST(InterfaceLayout, APhoneKeepsEveryPanelClearOfItsCameraOnEitherSide) {
  Driver game(Driver::Phone());
  game.Launch(StartWithScenes);
  game.Step(2);
  ui::Element& menuRoot = scene::Scenes::Find("Menus")->Find<ui::PanelHost>()->Root();
  // 48 pixels of 1344 on a panel of 1344 by 840 units fitted to 620 pixels of height.
  EXPECT_NEAR(*menuRoot.Style().Get(ui::style::BorderLeftWidth), 65.03f, 0.01f);
  EXPECT_EQ(menuRoot.Style().Get(ui::style::BorderLeftColor), Color::Black());
  ASSERT_NE(menuRoot.Find("cutout-strip-left"), nullptr);

  host::DeviceProfile turned = Driver::Phone();
  turned.Insets = {.Right = 48};
  turned.Cutouts = {{1296, 286, 48, 48}};
  const host::SimulatedDevice device(turned);
  scene::Scenes::Load("Staged");
  game.Step(2);
  ui::Element& duelRoot = scene::Scenes::Find("Staged")->Find<ui::PanelHost>()->Root();
  // The duel is density-scaled at 1.125 pixels to the unit.
  EXPECT_NEAR(*duelRoot.Style().Get(ui::style::BorderRightWidth), 42.67f, 0.01f);
  EXPECT_EQ(*duelRoot.Style().Get(ui::style::BorderLeftWidth), 0);
  ASSERT_NE(duelRoot.Find("cutout-strip-right"), nullptr);
  EXPECT_TRUE(duelRoot.Find("cutout-strip-right")->IsShown());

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
  EXPECT_EQ(menus.Find<ui::PanelHost>()->Root().Style().Get(ui::style::BorderLeftWidth),
            std::nullopt);
  EXPECT_EQ(Caption(menus)->Style().Get(ui::style::FontSize), 10.f);
}

}  // namespace
}  // namespace quennath::app
