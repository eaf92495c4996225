/*
 * Tests which name ChairNames gives a seat: the last non-empty one written for it, else the one
 * set in the scene's field, else none.
 */
#include "presentation/motion/chair_names.h"

#include <gtest/gtest.h>

#include "platform/scene/scene.h"

namespace quennath::presentation {
namespace {

using wire::PlayerId;

class ChairNamesTest : public testing::Test {
 protected:
  // GoogleTest builds a new fixture for each test, so each one adds its own component and starts
  // with no written name.
  ChairNames& names = scene::Scenes::Add("seats").Add<ChairNames>();
};

TEST_F(ChairNamesTest, BeforeAnyWriteTheScenesNamesOrNone) {
  EXPECT_EQ(names.Name(PlayerId::One), std::nullopt);
  EXPECT_EQ(names.Name(PlayerId::Two), std::nullopt);
  // Set after the first reads, so a later read must look at the field again.
  names.playerTwo = "Opponent";
  EXPECT_EQ(names.Name(PlayerId::One), std::nullopt);
  EXPECT_EQ(names.Name(PlayerId::Two), "Opponent");
}

TEST_F(ChairNamesTest, AWrittenNameWinsForItsOwnSeatOnly) {
  names.playerOne = "You";
  names.playerTwo = "Opponent";
  names.Write(PlayerId::Two, "marrow");
  EXPECT_EQ(names.Name(PlayerId::Two), "marrow");
  EXPECT_EQ(names.Name(PlayerId::One), "You");
  names.Write(PlayerId::One, "tallow");
  EXPECT_EQ(names.Name(PlayerId::One), "tallow");
  EXPECT_EQ(names.Name(PlayerId::Two), "marrow");
}

TEST_F(ChairNamesTest, AMissingOrEmptyNameKeepsTheEarlierOne) {
  // With nothing written before, the answer stays nullopt and does not become an empty string.
  names.Write(PlayerId::One, "");
  names.Write(PlayerId::One, std::nullopt);
  EXPECT_EQ(names.Name(PlayerId::One), std::nullopt);
  names.Write(PlayerId::One, "tallow");
  names.Write(PlayerId::One, "");
  names.Write(PlayerId::One, std::nullopt);
  EXPECT_EQ(names.Name(PlayerId::One), "tallow");
  names.Write(PlayerId::One, "wick");
  EXPECT_EQ(names.Name(PlayerId::One), "wick");
}

}  // namespace
}  // namespace quennath::presentation
