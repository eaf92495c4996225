// Prepares the built-in card art as face files: the BC3 blocks of the whole mip chain, which the
// program uploads as they are, where a PNG would cost it an inflate and a chain of mips for each
// card the first time it is shown.
//
//   quennath-prepare-faces [-j THREADS] FOLDER
//
// Each FOLDER/NAME.png becomes FOLDER/NAME.face, in the card-art store's own format and through its
// own preparation, unless the face file is already newer than the picture. A face file whose
// picture has gone is removed, so that a card that left the art table takes its face along.

#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <chrono>
#include <exception>
#include <filesystem>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "presentation/cards/card_art.h"

namespace {

namespace fs = std::filesystem;
using quennath::presentation::CardArt;

bool IsStale(const fs::path& png, const fs::path& face) {
  std::error_code error;
  const auto prepared = fs::last_write_time(face, error);
  return error || prepared < fs::last_write_time(png);
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  int threads = 4;
  fs::path folder;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    if (arguments[i] == "-j" && i + 1 < arguments.size()) {
      const std::string& count = arguments[++i];
      const auto [end, failure] =
          std::from_chars(count.data(), count.data() + count.size(), threads);
      if (failure != std::errc{} || end != count.data() + count.size() || threads < 1) {
        fmt::print(stderr, "-j takes a number of threads, not {}\n", count);
        return 2;
      }
    } else if (folder.empty()) {
      folder = arguments[i];
    } else {
      folder.clear();
      break;
    }
  }
  if (folder.empty()) {
    fmt::print(stderr, "usage: quennath-prepare-faces [-j THREADS] FOLDER\n");
    return 2;
  }

  const auto started = std::chrono::steady_clock::now();
  std::vector<std::string> names;
  try {
    for (const auto& entry : fs::directory_iterator(folder)) {
      const fs::path& path = entry.path();
      const std::string stem = path.stem().string();
      if (!entry.is_regular_file() || stem.starts_with('.')) continue;
      if (path.extension() == CardArt::LocalExtension) {
        if (IsStale(path, CardArt::PreparedFile(folder, stem))) names.push_back(stem);
      } else if (path.extension() == CardArt::PreparedExtension &&
                 !fs::exists(CardArt::LocalFile(folder, stem))) {
        fs::remove(path);
      }
    }
  } catch (const std::exception& failure) {
    fmt::print(stderr, "{} cannot be listed: {}\n", folder.string(), failure.what());
    return 1;
  }
  std::ranges::sort(names);

  std::atomic<std::size_t> next = 0;
  std::mutex lock;
  std::vector<std::string> failures;
  const auto work = [&] {
    for (std::size_t at; (at = next++) < names.size();) {
      const std::string& name = names[at];
      std::string failure;
      try {
        if (!CardArt::Prepare(folder, name)) failure = "it is not a PNG picture that can be read";
      } catch (const std::exception& error) {
        failure = error.what();
      }
      if (failure.empty()) continue;
      const std::scoped_lock held(lock);
      failures.push_back(fmt::format("{}{}: {}", name, CardArt::LocalExtension, failure));
    }
  };
  std::vector<std::thread> workers;
  const auto count = std::min<std::size_t>(static_cast<std::size_t>(threads), names.size());
  for (std::size_t i = 0; i < count; ++i) workers.emplace_back(work);
  for (std::thread& worker : workers) worker.join();

  std::ranges::sort(failures);
  for (const std::string& failure : failures) fmt::print(stderr, "{}\n", failure);
  if (!failures.empty()) return 1;
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - started;
  fmt::print("{} card faces prepared in {:.1f} s\n", names.size(), took.count());
  return 0;
}
