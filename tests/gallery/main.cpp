#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include <fmt/core.h>

#include "core/allocator.h"
#include "core/errors.h"
#include "core/files.h"
#include "gallery/gallery.h"
#include "platform/host/text_entry.h"
#include "platform/render/image.h"

namespace quennath::gallery {
namespace {

constexpr Int2 kPictureSize{1344, 840};
constexpr Rgba8 kAroundThePhone{40, 40, 44, 255};
constexpr Rgba8 kKeyboard{32, 33, 36, 255};
constexpr Rgba8 kKey{72, 74, 80, 255};

/// Where the on-screen keyboard is up, a plain stand-in for it over the screen's lower part, so
/// that what it would cover is seen covered: four rows of ten keys. The rows of a picture read
/// from the window run from its bottom up.
void DrawKeyboard(render::Image& screen) {
  const Rect area = host::TextEntry::KeyboardArea();
  const int tall = std::min(screen.Size.y, static_cast<int>(area.Height));
  if (tall <= 0) return;
  const int rowTall = tall / 4;
  const int keyWide = screen.Size.x / 10;
  for (int y = 0; y < tall; ++y) {
    for (int x = 0; x < screen.Size.x; ++x) {
      const int inRow = y % std::max(rowTall, 1);
      const int inKey = x % std::max(keyWide, 1);
      const bool key = inRow > rowTall / 8 && inRow < rowTall - rowTall / 8 &&
                       inKey > keyWide / 10 && inKey < keyWide - keyWide / 10;
      screen.Pixels[y * screen.Size.x + x] = key ? kKey : kKeyboard;
    }
  }
}

/// A phone's screen has another shape, and lies in the middle of the picture.
render::Image Framed(render::Image screen) {
  DrawKeyboard(screen);
  const Int2 size = glm::max(kPictureSize, screen.Size);
  const Int2 corner = (size - screen.Size) / 2;
  render::Image picture{size, std::vector(size.x * size.y, kAroundThePhone)};
  for (int row = 0; row < screen.Size.y; ++row) {
    std::copy_n(screen.Pixels.begin() + row * screen.Size.x, screen.Size.x,
                picture.Pixels.begin() + (corner.y + row) * size.x + corner.x);
  }
  return picture;
}

/// The state's picture, and with a strip the pictures of as many later frames, `apart` frames from
/// one to the next, named after the state with their number: motion is judged over several.
void Photograph(const std::string& name, const std::filesystem::path& folder, int strip,
                int apart) {
  Driver game(DeviceFor(name));
  Reach(name, game);
  const std::filesystem::path first = folder / (name + ".png");
  files::Replace(first, render::EncodePng(Framed(game.Picture())));
  fmt::print("{}\n", first.string());
  for (int frame = 1; frame < strip; ++frame) {
    game.Step(apart);
    const std::filesystem::path file = folder / fmt::format("{}-{}.png", name, frame);
    files::Replace(file, render::EncodePng(Framed(game.Picture())));
    fmt::print("{}\n", file.string());
  }
  game.Quit();
}

bool PhotographAll(const std::vector<std::string>& names, const std::filesystem::path& folder,
                   int strip, int apart) {
  bool allTaken = true;
  for (const std::string& name : names) {
    try {
      Photograph(name, folder, strip, apart);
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
  quennath::ShapeTheAllocator();
  std::vector<std::string> arguments(argv + 1, argv + argc);
  if (!arguments.empty() && (arguments.front() == "--help" || arguments.front() == "-h")) {
    // Said on standard output, so that the names can be piped; nothing is photographed.
    fmt::print(
        "Usage: quennath-gallery [--strip COUNT APART] DIR [NAME...]\n"
        "  --strip: also the COUNT - 1 later frames of each state, APART frames apart\n"
        "Names:\n");
    for (const std::string& name : quennath::gallery::Names()) fmt::print("  {}\n", name);
    return EXIT_SUCCESS;
  }
  int strip = 1;
  int apart = 1;
  if (arguments.size() >= 3 && arguments.front() == "--strip") {
    strip = std::max(1, std::atoi(arguments[1].c_str()));
    apart = std::max(1, std::atoi(arguments[2].c_str()));
    arguments.erase(arguments.begin(), arguments.begin() + 3);
  }
  if (arguments.empty() || arguments.front().starts_with('-')) {
    fmt::print(stderr,
               "Usage: quennath-gallery [--strip COUNT APART] DIR [NAME...] (--help lists the "
               "names)\n");
    return EXIT_FAILURE;
  }
  const std::filesystem::path folder = arguments.front();
  std::vector<std::string> names(arguments.begin() + 1, arguments.end());
  if (names.empty()) names = quennath::gallery::Names();
  return quennath::gallery::PhotographAll(names, folder, strip, apart) ? EXIT_SUCCESS
                                                                       : EXIT_FAILURE;
}
