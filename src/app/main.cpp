/*
 * Shapes the allocator, runs the game, and turns an escaping exception into a message on stderr
 * and a failing exit code.
 */
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

#include <fmt/core.h>

#include "app/composition.h"
#include "core/allocator.h"
#include "core/errors.h"
#include "core/log.h"
#include "core/process_state.h"
#include "platform/audio/output.h"
#include "platform/host/application.h"
#include "platform/host/deep_links.h"
#include "platform/host/device.h"
#include "platform/runtime.h"

namespace quennath::app {
namespace {

int Play(const std::vector<std::string>& arguments) {
  host::Application::SetArguments(arguments);
  // A false answer ends the process successfully before a runtime, log file or audio output
  // exists.
  if (!host::DeepLinks::Start(arguments)) return EXIT_SUCCESS;
  Runtime runtime;
  log::AlsoWriteTo(host::Folders::Data() / "quennath.log");
  audio::Output::Open();
  Start();
  return runtime.Run();
}

}  // namespace
}  // namespace quennath::app

int main(int argc, char** argv) {
  quennath::ShapeTheAllocator();
  // Stays a failure unless Play returns, so the catch block need not set it.
  int exitCode = EXIT_FAILURE;
  try {
    exitCode = quennath::app::Play({argv + 1, argv + argc});
  } catch (...) {
    fmt::print(stderr, "{}\n", quennath::MessageOf(std::current_exception()));
  }
  // For the ways out on which no runtime has done it.
  quennath::ProcessState::Reset();
  return exitCode;
}
