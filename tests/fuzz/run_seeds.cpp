// Stands in for libFuzzer's main: gives a fuzz target each file of one folder.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "core/files.h"
#include "core/process_state.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

int main(int argc, char** argv) {
  if (argc != 2 || std::filesystem::is_empty(argv[1])) return 2;
  for (const auto& seed : std::filesystem::directory_iterator(argv[1])) {
    const std::string bytes = quennath::files::Read(seed.path());
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
  }
  quennath::ProcessState::Reset();
}
