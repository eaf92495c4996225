#include "core/scratch.h"

#include <vector>

#include <gtest/gtest.h>

namespace quennath {
namespace {

TEST(Scratch, ComesBackEmptyWithItsMemoryAndIsNeverLentTwice) {
  Scratch<std::vector<int>>()->resize(100);
  const Scratch<std::vector<int>> outer;
  EXPECT_TRUE(outer->empty());
  EXPECT_GE(outer->capacity(), 100u);

  const Scratch<std::vector<int>> inner;
  EXPECT_NE(&*inner, &*outer);
}

}  // namespace
}  // namespace quennath
