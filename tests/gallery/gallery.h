#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host/simulation.h"
#include "platform/scene/scene.h"
#include "support/driver/driver.h"

namespace quennath::menus {
class SettingsStore;
}

namespace quennath::gallery {

/// Declared at namespace scope in a file of states/, it adds a state to the gallery and the bench.
/// `reach` is given a driver that has launched nothing yet, and leaves it at what is to be seen.
///
///     const State kBoot("boot", [](Driver& game) { game.Launch(app::Start); });
///
/// Every state can also be asked for as "NAME-phone". Declare that name as well to give it steps of
/// its own, or to have it among all the states. Every state can be asked for in a language too, by
/// the language's code before any "-phone": "dashboard-de", "cards-zh-Hans", "login-ja-phone".
struct State {
  State(std::string name, std::function<void(Driver&)> reach);
};

std::vector<std::string> Names();
host::DeviceProfile DeviceFor(std::string_view name);
/// Throws `DriverError` for an unknown name, too.
void Reach(std::string_view name, Driver& game);

/// Gives a state's own settings the language that its name asks for, so that applying them speaks
/// it; nothing for a state in English.
void SpeakAskedLanguage(menus::SettingsStore& store);

/// Lays assets/ of the gallery's own folder over the program's.
void MountAssets();

/// Launches the program on a scene of the gallery's own: its assets mounted, `build` registered
/// under `name` and loaded.
void LaunchScene(Driver& game, std::string name, void (*build)(scene::Scene&));

/// The same with the panels laid out as the program lays them out (so that a phone's picture is
/// laid out for touch), `before` run ahead of the load, and two frames stepped: the scene then
/// stands awake, or null when it did not load.
scene::Scene* LaunchLaidOut(Driver& game, std::string name, void (*build)(scene::Scene&),
                            std::function<void()> before = {});

/// A menu screen's scene: as `LaunchScene` on a desktop, and on a phone laid out for touch as the
/// program lays its menus out, so that a phone's picture shows the screen's touch form.
void LaunchMenus(Driver& game, std::string name, void (*build)(scene::Scene&));

}  // namespace quennath::gallery
