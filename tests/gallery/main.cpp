#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include <fmt/core.h>

#include "core/errors.h"
#include "core/files.h"
#include "gallery/gallery.h"
#include "platform/render/image.h"

namespace quennath::gallery {
namespace {

constexpr Int2 kPictureSize{1344, 840};
constexpr Rgba8 kAroundThePhone{40, 40, 44, 255};

/// A phone's screen has another shape, and lies in the middle of the picture.
render::Image Framed(const render::Image& screen) {
  const Int2 size = glm::max(kPictureSize, screen.Size);
  const Int2 corner = (size - screen.Size) / 2;
  render::Image picture{size, std::vector(size.x * size.y, kAroundThePhone)};
  for (int row = 0; row < screen.Size.y; ++row) {
    std::copy_n(screen.Pixels.begin() + row * screen.Size.x, screen.Size.x,
                picture.Pixels.begin() + (corner.y + row) * size.x + corner.x);
  }
  return picture;
}

void Photograph(const std::string& name, const std::filesystem::path& file) {
  Driver game(DeviceFor(name));
  Reach(name, game);
  files::Replace(file, render::EncodePng(Framed(game.Picture())));
  game.Quit();
}

bool PhotographAll(const std::vector<std::string>& names, const std::filesystem::path& folder) {
  bool allTaken = true;
  for (const std::string& name : names) {
    try {
      const std::filesystem::path file = folder / (name + ".png");
      Photograph(name, file);
      fmt::print("{}\n", file.string());
    } catch (...) {
      fmt::print(stderr, "{}: {}\n", name, Describe(std::current_exception()));
      allTaken = false;
    }
  }
  return allTaken;
}

}  // namespace
}  // namespace quennath::gallery

int main(int argc, char** argv) {
  const std::string first = argc < 2 ? std::string{} : std::string{argv[1]};
  if (first == "--help" || first == "-h") {
    // Said on standard output, so that the names can be piped; nothing is photographed.
    fmt::print("Usage: quennath-gallery DIR [NAME...]\nNames:\n");
    for (const std::string& name : quennath::gallery::Names()) fmt::print("  {}\n", name);
    return EXIT_SUCCESS;
  }
  if (argc < 2 || first.starts_with('-')) {
    fmt::print(stderr, "Usage: quennath-gallery DIR [NAME...] (--help lists the names)\n");
    return EXIT_FAILURE;
  }
  std::vector<std::string> names(argv + 2, argv + argc);
  if (names.empty()) names = quennath::gallery::Names();
  return quennath::gallery::PhotographAll(names, argv[1]) ? EXIT_SUCCESS : EXIT_FAILURE;
}
