#include "app/interface_layout.h"

#include <string>

#include <gtest/gtest.h>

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

TEST(InterfaceLayout, ADesktopLeavesItsPanelsAsAuthored) {
  Driver game;
  game.Launch(StartWithScenes);
  game.Step(2);
  scene::Scene& menus = *scene::Scenes::Find("Menus");
  EXPECT_TRUE(menus.Find<ui::PanelHost>()->Root().Classes().empty());
  EXPECT_EQ(Caption(menus)->Style().Get(ui::style::FontSize), 10.f);
}

}  // namespace
}  // namespace quennath::app
