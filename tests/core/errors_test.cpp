/*
 * Builds a chain of three errors from the root up, then checks that `MessageOf` gives the top
 * message alone and `Describe` adds a line for each cause.
 */
#include "core/errors.h"

#include <gtest/gtest.h>

namespace quennath {
namespace {

TEST(Errors, AreDescribedWithEveryCauseBeneathThem) {
  const auto root = std::make_exception_ptr(std::runtime_error("disk full"));
  const auto middle = std::make_exception_ptr(IoError("The deck was not written.", root));
  const auto top = std::make_exception_ptr(Error("Saving failed.", middle));

  EXPECT_EQ(MessageOf(top), "Saving failed.");
  EXPECT_EQ(Describe(top),
            "Saving failed.\n  caused by: The deck was not written.\n  caused by: disk full");
}

}  // namespace
}  // namespace quennath
