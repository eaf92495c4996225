/*
 * Answers questions about the machine and about the folders for the program's files. Density,
 * identifier, locale, memory and the data and cache folders come from SimulatedDevice::Current()
 * when it holds a value, and from the system otherwise; platform, insets and cutouts come from the
 * simulation alone. The simulation is asked anew at each call, so an answer can change when it
 * does.
 */
#include "platform/host/device.h"

#include <pwd.h>
#include <unistd.h>

#include <array>

#include "core/errors.h"
#include "core/process_state.h"
#include "platform/host/detail/device_identifier.h"
#include "platform/host/detail/environment.h"
#include "platform/host/detail/native_window.h"
#include "platform/host/simulation.h"
#include "platform/host/window.h"

namespace quennath::host {
namespace {

using std::filesystem::path;

struct MachineIdentifier {
  const std::string Text =
      ReadOrMakeIdentifier(std::array<path, 2>{"/etc/machine-id", "/var/lib/dbus/machine-id"},
                           Folders::Data() / "device-id");
};

/// The base-directory convention says to ignore a variable that is not an absolute path.
path UserFolder(const char* variable, const path& underHome) {
  // With /srv/data in the variable the result is /srv/data/quennath. An unset, empty or relative
  // value falls through to the home folder, taken from HOME or else from the user database.
  if (const path chosen = Environment(variable).value_or(""); chosen.is_absolute())
    return chosen / "quennath";
  if (const auto home = Environment("HOME")) return *home / underHome / "quennath";
  const passwd* user = getpwuid(getuid());
  if (!user) throw IoError("There is no home folder to keep Quennath's files in.");
  return user->pw_dir / underHome / "quennath";
}

}  // namespace

Platform Device::Platform() { return SimulatedDevice::Current().Platform; }

float Device::Dpi() {
  if (const auto simulated = SimulatedDevice::Current().Dpi) return *simulated;
  const NativeWindow* window = NativeWindow::OnDisplay();
  float dpi = 0;
  // Asks for the horizontal density. The result is 0 when there is no window on a display or SDL
  // cannot tell.
  if (!window || SDL_GetDisplayDPI(window->Display(), nullptr, &dpi, nullptr) != 0) return 0;
  return dpi;
}

Rect Device::SafeArea() {
  const SafeInsets insets = SimulatedDevice::Current().Insets;
  const Vec2 min(insets.Left, insets.Bottom);
  const Vec2 max = Vec2(Window::PixelSize()) - Vec2(insets.Right, insets.Top);
  // Insets wider than the window would turn the area inside out: 100 pixels with 80 off the left
  // and 40 off the right give a max of 60, which is raised to 80 for a width of 0.
  return Rect::Between(min, glm::max(min, max));
}

std::vector<Rect> Device::Cutouts() { return SimulatedDevice::Current().Cutouts; }

std::string Device::Identifier() {
  const auto simulated = SimulatedDevice::Current().Identifier;
  return simulated && !simulated->empty() ? *simulated
                                          : ProcessState::Get<MachineIdentifier>().Text;
}

std::string Device::Locale() {
  if (auto simulated = SimulatedDevice::Current().Locale) return *simulated;
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    // The first variable that is set decides, even if it names the plain C locale: LC_ALL=C with
    // LANG=de_DE gives an empty answer.
    if (const auto locale = Environment(variable))
      return *locale == "C" || *locale == "POSIX" || locale->starts_with("C.") ? "" : *locale;
  }
  return "";
}

std::string Device::Language() {
  const std::string locale = Locale();
  // "pt_BR.UTF-8" gives "pt", and a name without a separator is kept whole.
  std::string language = locale.substr(0, locale.find_first_of("_-.@"));
  for (char& letter : language)
    if (letter >= 'A' && letter <= 'Z') letter += 'a' - 'A';
  return language;
}

int Device::MemoryMegabytes() {
  constexpr long kMegabyte = 1024 * 1024;
  // The system is asked even when a simulated value wins, as value_or evaluates its argument
  // first. 2097152 pages of 4096 bytes make 8192.
  return SimulatedDevice::Current().MemoryMegabytes.value_or(sysconf(_SC_PHYS_PAGES) *
                                                             sysconf(_SC_PAGESIZE) / kMegabyte);
}

std::string Device::GraphicsName() {
  return Window::Api() == GraphicsApi::OpenGlEs3 ? "OpenGL ES 3" : "OpenGL 3.3";
}

path Folders::Data() {
  const auto storage = SimulatedDevice::Current().Storage;
  return storage ? *storage / "data" : UserFolder("XDG_DATA_HOME", ".local/share");
}

path Folders::Cache() {
  const auto storage = SimulatedDevice::Current().Storage;
  return storage ? *storage / "cache" : UserFolder("XDG_CACHE_HOME", ".cache");
}

// The link leads to the running program's own file, so the working directory plays no part.
// read_symlink throws when it cannot read the link.
path Folders::Program() { return std::filesystem::read_symlink("/proc/self/exe").parent_path(); }

}  // namespace quennath::host
