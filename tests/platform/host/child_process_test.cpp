/*
 * Runs real programs, mostly the shell, and checks what Run reports of their output, their end and
 * their failure to start. Where a test must know that the child has got somewhere, the child
 * writes to a named pipe that the test reads.
 */
#include "platform/host/child_process.h"

#include <sys/stat.h>

#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "core/errors.h"
#include "core/files.h"
#include "support/temporary_folder.h"

namespace quennath::host {
namespace {

TEST(ChildProcess, HandsArgumentsOverUntouched) {
  // printf repeats its format for each argument, so the brackets show where one ends. A shell in
  // between would have expanded the second and lost the empty third.
  const auto result = ChildProcess::Run({"printf", {"[%s]", "a b", "$(echo c); *", ""}});
  EXPECT_EQ(result.Output, "[a b][$(echo c); *][]");
  EXPECT_EQ(result.ExitCode, 0);
}

TEST(ChildProcess, CollectsMoreThanAPipeHoldsAndHowItEnded) {
  // 300000 bytes are more than a pipe holds by default on Linux, so the child would block for good
  // if its errors were not read while it runs.
  const auto result = ChildProcess::Run(
      {"sh", {"-c", "head -c 300000 /dev/zero >&2; pwd; exit 7"}, /*WorkingFolder=*/"/"});
  EXPECT_EQ(result.Errors.size(), 300000u);
  EXPECT_EQ(result.Output, "/\n");
  EXPECT_EQ(result.ExitCode, 7);
  // A death by signal is reported as 128 plus its number: 128 + 15 for TERM is 143.
  EXPECT_EQ(ChildProcess::Run({"sh", {"-c", "kill -TERM $$"}}).ExitCode, 143);
}

TEST(ChildProcess, WhatCannotStartIsAnError) {
  EXPECT_THROW(ChildProcess::Run({"/no/such/program"}), IoError);
  EXPECT_THROW(ChildProcess::Launch({"/no/such/program"}), IoError);
  // The length is given because the text holds a zero byte, which would cut the argument short on
  // its way to the program.
  EXPECT_THROW(ChildProcess::Run({"true", {std::string("a\0b", 3)}}), IoError);
}

/// Reading a named pipe blocks until the child has written to it, so no test has to sleep.
class SignallingChild : public testing::Test {
 protected:
  SignallingChild() { mkfifo(pipe.c_str(), 0600); }

  TemporaryFolder folder;
  // Its path is built from the folder, which therefore has to be declared first.
  std::string pipe = folder / "pipe";
};

TEST_F(SignallingChild, AStopKillsItAndWhatItStarted) {
  std::stop_source stop;
  const std::jthread stopper([&] {
    files::Read(pipe);
    stop.request_stop();
  });
  EXPECT_THROW(
      ChildProcess::Run({"sh", {"-c", "sleep 999 & echo >\"$0\"; wait", pipe}}, stop.get_token()),
      CancelledError);
}

TEST_F(SignallingChild, ALaunchDoesNotWaitForIt) {
  // Opening the pipe for writing blocks until the next line reads it, so a Launch that waited for
  // the child would never return.
  ChildProcess::Launch({"sh", {"-c", "printf running >\"$0\"", pipe}});
  EXPECT_EQ(files::Read(pipe), "running");
}

}  // namespace
}  // namespace quennath::host
