#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/host/child_process.h"
#include "platform/host/deep_links.h"
#include "support/temporary_folder.h"

namespace quennath::host {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using Words = std::vector<std::string>;

/// The game itself, launched as the desktop would.
class TheProgram : public testing::Test {
 protected:
  TheProgram() { setenv("XDG_DATA_HOME", data_.Path().c_str(), /*overwrite=*/true); }

  static ProcessResult Launch(Words environment, const Words& arguments = {}) {
    environment.push_back(QUENNATH_PROGRAM);
    environment.insert(environment.end(), arguments.begin(), arguments.end());
    return ChildProcess::Run({"env", std::move(environment)});
  }

 private:
  TemporaryFolder data_;
};

TEST_F(TheProgram, SaysInOneSentenceThatThereIsNoDisplay) {
  for (const char* display : {"DISPLAY=", "DISPLAY=:64000"}) {
    const ProcessResult result = Launch({display});
    EXPECT_EQ(result.ExitCode, 1);
    EXPECT_EQ(result.Output + result.Errors,
              "Quennath cannot open its window because there is no display to show it on.\n");
  }
}

TEST_F(TheProgram, SaysWhatItNeedsWhenThereAreNoUsableGraphics) {
#if __has_feature(thread_sanitizer)
  // The game unloads the graphics driver once it has found it unfit, and the thread sanitizer
  // stops any process that unloads a library whose calls it was told to ignore, before the game
  // can say a word. Nothing here is threaded; the other builds check the sentence.
  GTEST_SKIP() << "the thread sanitizer ends a process that unloads the graphics driver";
#endif
  const ProcessResult result =
      Launch({"MESA_GL_VERSION_OVERRIDE=2.1", "MESA_GLES_VERSION_OVERRIDE=2.0"});
  EXPECT_EQ(result.ExitCode, 1);
  EXPECT_THAT(result.Errors, HasSubstr("Quennath needs OpenGL ES 3.0 or OpenGL 3.3"));
}

TEST_F(TheProgram, LeavesALinkToTheRunningInstanceAndOtherwiseRunsBesideIt) {
  Words heard;
  Connections connections;
  connections.Add(DeepLinks::Activated(), [&](const auto& link) { heard.push_back(link); });
  ASSERT_TRUE(DeepLinks::Start({}));

  // With no display, only a launch that goes on to open its window fails.
  EXPECT_EQ(Launch({"DISPLAY="}, {"quennath://Ab3"}).ExitCode, 0);
  EXPECT_EQ(Launch({"DISPLAY="}).ExitCode, 1);
  DeepLinks::Deliver();
  EXPECT_THAT(heard, ElementsAre("quennath://Ab3"));
}

}  // namespace
}  // namespace quennath::host
