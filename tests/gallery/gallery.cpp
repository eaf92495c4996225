#include "gallery/gallery.h"

#include "app/interface_layout.h"

#include <map>
#include <utility>

#include <fmt/format.h>

#include "platform/host/resources.h"

namespace quennath::gallery {
namespace {

constexpr std::string_view kPhoneSuffix = "-phone";

auto& States() {
  static std::map<std::string, std::function<void(Driver&)>, std::less<>> states;
  return states;
}

}  // namespace

State::State(std::string name, std::function<void(Driver&)> reach) {
  States().emplace(std::move(name), std::move(reach));
}

std::vector<std::string> Names() {
  std::vector<std::string> names;
  for (const auto& [name, reach] : States()) names.push_back(name);
  return names;
}

host::DeviceProfile DeviceFor(std::string_view name) {
  return name.ends_with(kPhoneSuffix) ? Driver::Phone() : host::DeviceProfile{};
}

void Reach(std::string_view name, Driver& game) {
  auto state = States().find(name);
  if (state == States().end() && name.ends_with(kPhoneSuffix))
    state = States().find(name.substr(0, name.size() - kPhoneSuffix.size()));
  if (state == States().end())
    throw DriverError(fmt::format("There is no such state, only {}.", fmt::join(Names(), ", ")));
  state->second(game);
}

void MountAssets() { host::Assets::Mount(QUENNATH_GALLERY_DIR "/assets"); }

void LaunchScene(Driver& game, std::string name, void (*build)(scene::Scene&)) {
  game.Launch([name = std::move(name), build] {
    MountAssets();
    scene::Scenes::Register(name, {.Build = build});
    scene::Scenes::Load(name);
  });
}

scene::Scene* LaunchLaidOut(Driver& game, std::string name, void (*build)(scene::Scene&),
                            std::function<void()> before) {
  game.Launch([name, build, before = std::move(before)] {
    MountAssets();
    app::InterfaceLayout::Start();
    if (before) before();
    scene::Scenes::Register(name, {.Build = build});
    scene::Scenes::Load(name);
  });
  game.Step(2);
  return scene::Scenes::Find(name);
}

}  // namespace quennath::gallery
