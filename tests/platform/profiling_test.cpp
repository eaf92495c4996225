/*
 * Checks how a profile section counts its scopes and is looked up by name.
 */
#include "platform/profiling.h"

#include <gtest/gtest.h>

namespace quennath {
namespace {

// The inner scope closes first and adds nothing; the outer one and the later one make two entries.
TEST(ProfileSection, CountsOnlyTheOutermostOfNestedStretches) {
  ProfileSection section("Test.Nested");
  {
    const ProfileSection::Scope outer(section);
    const ProfileSection::Scope inner(section);
  }
  {
    const ProfileSection::Scope again(section);
  }
  EXPECT_EQ(section.Entries(), 2);
  // The stretches may be too short for the clock to advance.
  EXPECT_GE(section.Total().count(), 0);
  section.Reset();
  EXPECT_EQ(section.Entries(), 0);
  EXPECT_EQ(section.Total().count(), 0);
}

TEST(ProfileSection, IsFoundByItsNameWhileItLives) {
  {
    ProfileSection section("Test.Found");
    EXPECT_EQ(ProfileSection::Find("Test.Found"), &section);
  }
  EXPECT_EQ(ProfileSection::Find("Test.Found"), nullptr);
}

}  // namespace
}  // namespace quennath
