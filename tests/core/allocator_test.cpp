#include "core/allocator.h"

#include <unistd.h>

#include <cstring>
#include <fstream>
#include <memory>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

// The sanitizers bring an allocator of their own, and glibc's is the one shaped.
#if defined(__GLIBC__) && !__has_feature(address_sanitizer) && !__has_feature(thread_sanitizer)

namespace quennath {
namespace {

double ResidentMiB() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1 << 20);
}

// The test process shaped its allocator first in `main`, as the program does. Blocks well below
// the size that is mapped on its own come from an arena, and a worker's arena of its own would
// keep them, freed, for as long as the process lives.
TEST(Allocator, WhatAWorkerFreedIsHandedBack) {
  constexpr std::size_t kBlock = 256 << 10;
  GiveBackFreedMemory();
  const double before = ResidentMiB();
  std::thread([] {
    std::vector<std::unique_ptr<char[]>> blocks;
    for (int i = 0; i < 192; ++i) {
      blocks.push_back(std::make_unique_for_overwrite<char[]>(kBlock));
      std::memset(blocks.back().get(), 1, kBlock);
    }
  }).join();
  const double freed = ResidentMiB();
  GiveBackFreedMemory();
  // 48 MiB were touched and freed; what stays is the thread's own bookkeeping and the test's.
  EXPECT_GT(freed - before, 40.0) << "the freed blocks were handed back before the trim";
  EXPECT_LT(ResidentMiB() - before, 8.0);
}

}  // namespace
}  // namespace quennath

#endif
