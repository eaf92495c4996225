// Drives the program to every state of the gallery and records the shader variants that they draw,
// as the warm-up collections that ship beneath "Warmup/": the desktop's states on Linux and the
// phone's on Android, each through the embedded graphics interface that the window opens first.

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include <fmt/core.h>

#include "core/allocator.h"
#include "core/errors.h"
#include "core/files.h"
#include "gallery/gallery.h"
#include "platform/render/shader.h"
#include "platform/render/warmup_recording.h"

namespace quennath::gallery {
namespace {

constexpr int kFramesDrawn = 8;

/// Variants by shader name, pass and keywords, in the order first drawn, with their states. The
/// shaders themselves are made again by every launch, so only their names last from one to the
/// next.
struct Drawn {
  using Key = std::tuple<std::string, int, std::vector<std::string>>;
  std::vector<Key> order;
  std::map<Key, std::vector<render::GraphicsState>> states;

  void Take(const render::RecordedVariants& recorded) {
    for (const render::RecordedVariants::Entry& entry : recorded.Entries()) {
      Key key{entry.Variant.Owner->Name(), entry.Variant.Pass, entry.Variant.Keywords};
      auto [found, added] = states.try_emplace(key);
      if (added) order.push_back(key);
      for (const render::GraphicsState& state : entry.States)
        if (std::ranges::find(found->second, state) == found->second.end())
          found->second.push_back(state);
    }
  }

  /// Written while a launch has the shipped shaders at hand; those only the gallery has drop out.
  std::string Written(std::string platform) const {
    render::WarmupCollection collection{
        .Name = "menus and duels", .Platform = std::move(platform), .Interface = "gles3"};
    for (const Key& key : order) {
      const auto& [name, pass, keywords] = key;
      render::RecordedVariant variant{
          .Owner = render::Shader::Find(name), .Pass = pass, .Keywords = keywords};
      if (!variant.Owner) continue;
      collection.Variants.Add(variant);
      for (const render::GraphicsState& state : states.at(key))
        collection.Variants.Add(variant, state);
    }
    return collection.Write();
  }
};

bool Record(const std::string& name, Drawn& drawn) {
  try {
    Driver game(DeviceFor(name));
    render::DrawnVariants::Start();
    Reach(name, game);
    for (int frame = 0; frame < kFramesDrawn; ++frame) game.StepAndDraw();
    drawn.Take(render::DrawnVariants::Stop());
    game.Quit();
    return true;
  } catch (...) {
    fmt::print(stderr, "{}: {}\n", name, Describe(std::current_exception()));
    return false;
  }
}

void Write(const Drawn& drawn, const std::string& platform, const std::filesystem::path& file) {
  Driver game(platform == "android" ? Driver::Phone() : host::DeviceProfile{});
  files::Replace(file, drawn.Written(platform));
  game.Quit();
  fmt::print("{}\n", file.string());
}

}  // namespace
}  // namespace quennath::gallery

int main(int argc, char** argv) {
  quennath::ShapeTheAllocator();
  if (argc != 2) {
    fmt::print(stderr, "Usage: quennath-record-warmup FOLDER\n");
    return EXIT_FAILURE;
  }
  namespace gallery = quennath::gallery;
  const std::filesystem::path folder = argv[1];
  std::filesystem::create_directories(folder);
  gallery::Drawn desktop, phone;
  int missed = 0;
  for (const std::string& name : gallery::Names())
    missed += !gallery::Record(name, name.ends_with("-phone") ? phone : desktop);
  gallery::Write(desktop, "linux", folder / "linux-gles3.json");
  gallery::Write(phone, "android", folder / "android-gles3.json");
  // A state that fails to draw fails the gallery's own test; here it only leaves its variants to
  // be compiled at their first use, so the build goes on.
  if (missed > 0)
    fmt::print(stderr, "warning: {} states could not be recorded and are left out\n", missed);
  return EXIT_SUCCESS;
}
