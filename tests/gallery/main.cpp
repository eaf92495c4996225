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
#include "platform/ui/panel.h"
#include "platform/ui/text_element.h"
#include "support/driver/locate.h"
#include "words/languages.h"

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

/// How far a line may run past its box before it shows: the spacing after its last letter, and a
/// rounding of the layout's.
constexpr float kWordSlack = 3;

/// What is wrong with the words that `element` shows, or none: a word broken across two lines, or
/// a line that runs out of its box with no ellipsis to end it.
std::optional<std::string> WrongWith(const ui::TextElement& element) {
  if (element.Text().empty() || locate::WhyHidden(element)) return std::nullopt;
  const text::TextLayout& laid = element.LaidText();
  if (laid.BreaksInsideAWord()) return "breaks a word across two lines";
  const float over = laid.Size().x - element.ContentRect().Width;
  if (!laid.IsElided() && over > kWordSlack)
    return fmt::format("runs {:.0f} units out of its box", over);
  return std::nullopt;
}

int CheckWordsUnder(const ui::Element& element, std::string_view name) {
  int found = 0;
  if (const auto* shown = dynamic_cast<const ui::TextElement*>(&element)) {
    if (const auto wrong = WrongWith(*shown)) {
      fmt::print("{}: {} {}: \"{}\"\n", name, locate::Describe(*shown), *wrong, shown->Text());
      ++found;
    }
  }
  for (const ui::Ref<>& child : element.Children()) found += CheckWordsUnder(*child, name);
  return found;
}

/// Reaches each state and says, a line each, every text of its window whose words do not fit.
bool CheckWords(const std::vector<std::string>& names) {
  int found = 0;
  bool allReached = true;
  for (const std::string& name : names) {
    try {
      Driver game(DeviceFor(name));
      Reach(name, game);
      for (const ui::Panel* panel : ui::Panel::All())
        if (!panel->Settings().Target && panel->IsActive())
          found += CheckWordsUnder(panel->Root(), name);
      game.Quit();
    } catch (...) {
      // Said with the findings, apart from the program's own log.
      fmt::print("{}: {}\n", name, Describe(std::current_exception()));
      allReached = false;
    }
  }
  fmt::print("{} texts whose words do not fit, in {} states\n", found, names.size());
  return allReached && found == 0;
}

/// Every state in every language the game speaks: English by the state's own name, the others by
/// their code before any "-phone", as "dashboard-de" and "login-ja-phone".
std::vector<std::string> InEveryLanguage(const std::vector<std::string>& names) {
  std::vector<std::string> asked;
  for (const words::GameLanguage language : words::Languages::Spoken()) {
    const std::string code(words::Narration::Code(language));
    for (const std::string& name : names) {
      if (language == words::GameLanguage::English) {
        asked.push_back(name);
        continue;
      }
      const std::size_t phone = name.ends_with("-phone") ? name.size() - 6 : name.size();
      asked.push_back(name.substr(0, phone) + "-" + code + name.substr(phone));
    }
  }
  return asked;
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
        "       quennath-gallery --words [--every-language] [NAME...]\n"
        "  --strip: also the COUNT - 1 later frames of each state, APART frames apart\n"
        "  --words: says each text whose words do not fit, of the named states as named, in\n"
        "           every language with --every-language; of every state in every language when\n"
        "           no name is given\n"
        "Names:\n");
    for (const std::string& name : quennath::gallery::Names()) fmt::print("  {}\n", name);
    return EXIT_SUCCESS;
  }
  if (!arguments.empty() && arguments.front() == "--words") {
    arguments.erase(arguments.begin());
    const bool everyLanguage = !arguments.empty() && arguments.front() == "--every-language";
    if (everyLanguage) arguments.erase(arguments.begin());
    std::vector<std::string> names = arguments;
    if (names.empty()) names = quennath::gallery::Names();
    if (everyLanguage || arguments.empty()) names = quennath::gallery::InEveryLanguage(names);
    return quennath::gallery::CheckWords(names) ? EXIT_SUCCESS : EXIT_FAILURE;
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
