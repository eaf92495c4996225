#include "menus/decks/image_destination.h"

#include <cstddef>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "platform/host/device.h"
#include "platform/host/simulation.h"
#include "support/driver/driver.h"

namespace quennath::menus {
namespace {

TEST(NoImageDestination, AnswersUnavailableWhateverItIsGiven) {
  NoImageDestination none;
  const std::vector<std::byte> png(8, std::byte{0x89});
  EXPECT_EQ(none.Save(png, "deck.png"), ImageHandoff::Unavailable);
  EXPECT_EQ(none.Save({}, std::nullopt), ImageHandoff::Unavailable);
  EXPECT_EQ(none.Copy(png), ImageHandoff::Unavailable);
  EXPECT_EQ(none.Copy({}), ImageHandoff::Unavailable);
}

TEST(ImageDestinationChoice, ADeviceWithoutOneHasNone) {
  for (const host::Platform platform :
       {host::Platform::Android, host::Platform::Ios, host::Platform::Windows}) {
    Driver game(host::DeviceProfile::Of(platform));
    game.Launch([] {});
    const auto chosen = ImageDestination::ForThisDevice();
    EXPECT_NE(std::dynamic_pointer_cast<NoImageDestination>(chosen), nullptr)
        << static_cast<int>(platform);
  }
}

}  // namespace
}  // namespace quennath::menus
