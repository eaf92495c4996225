#pragma once

#include <gtest/gtest.h>

#include "session/native/shared_library.h"
#include "session/scripted_library/script.h"

namespace quennath::session {

/// A test over the scripted rules library. However it ends, every text must have been given back.
class ScriptedLibraryTest : public testing::Test {
 protected:
  void TearDown() override { EXPECT_EQ(library.TextsOutstanding(), 0); }

  Script& library = *SharedLibrary("libquennath.so")
                         .Bind<decltype(scripted_library_restart)>("scripted_library_restart")();
};

}  // namespace quennath::session
