/*
 * Checks that two share overlays in one menu tree are given the very renderer and destination
 * objects that the shell parts hold. The elements are built by hand inside a launched scene, both
 * overlays go through one sharing object, and the test then compares pointers rather than
 * contents.
 */
#include "menus/shell/deck_sharing.h"

#include <memory>

#include <gtest/gtest.h>

#include "menus/decks/deck_picture_renderer.h"
#include "menus/decks/deck_share_overlay.h"
#include "menus/decks/linux_image_destination.h"
#include "menus/shell/shell_parts.h"
#include "platform/scene/scene.h"
#include "platform/ui/panel_host.h"
#include "support/driver/driver.h"

namespace quennath::menus {
namespace {

TEST(DeckSharing, GivesEveryShareDialogOneRendererAndTheDevicesDestination) {
  Driver game;
  ShellParts parts;
  // Declared empty out here because the launch callback fills them while the checks run after it
  // has returned.
  std::optional<DeckShareOverlay> builder, manager;
  game.Launch([&] {
    ui::Element& root = scene::Scenes::Add("menus").Add<ui::PanelHost>().Root();
    parts.builtRoot = ui::Make();
    root.Add(parts.builtRoot);
    const auto builderRoot = ui::Make();
    const auto managerRoot = ui::Make();
    parts.builtRoot->Add(builderRoot);
    parts.builtRoot->Add(managerRoot);
    builder.emplace(builderRoot);
    manager.emplace(managerRoot);

    const DeckSharing sharing = DeckSharing::Into(parts, builderRoot);
    sharing.Give(*builder);
    sharing.Give(*manager);
  });
  game.Step();

  ASSERT_NE(parts.PictureRenderer, nullptr);
  // The casts pin the concrete types, so another implementation behind the same interfaces would
  // fail here.
  EXPECT_NE(std::dynamic_pointer_cast<DeckPictureRenderer>(parts.PictureRenderer), nullptr);
  EXPECT_NE(std::dynamic_pointer_cast<LinuxImageDestination>(parts.PictureDestination), nullptr);
  EXPECT_EQ(builder->Renderer(), parts.PictureRenderer);
  EXPECT_EQ(manager->Renderer(), parts.PictureRenderer);
  EXPECT_EQ(&builder->Destination(), parts.PictureDestination.get());
  EXPECT_EQ(&manager->Destination(), parts.PictureDestination.get());
  builder.reset();
  manager.reset();
}

}  // namespace
}  // namespace quennath::menus
