#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/math/geometry.h"

namespace quennath::host {

enum class Platform { Linux, Windows, MacOs, Android, Ios };

constexpr bool IsPhone(Platform platform) {
  return platform == Platform::Android || platform == Platform::Ios;
}

/// Facts about the machine, or about the one that is being simulated. Any thread, except where the
/// screen or the graphics are concerned.
class Device {
 public:
  static host::Platform Platform();

  /// Pixels per inch; 0 when it is not known.
  static float Dpi();
  /// What no notch, rounded corner or system bar covers, in screen pixels from the bottom-left.
  static Rect SafeArea();
  static std::vector<Rect> Cutouts();

  /// Never empty, and the same on every run. Keys are derived from it: do not log or send it.
  static std::string Identifier();
  /// As the system spells it, "pt_BR.UTF-8"; empty when it names no language.
  static std::string Locale();
  /// The locale's language code in lower case, "pt"; empty when there is none.
  static std::string Language();
  static int MemoryMegabytes();
  /// "OpenGL ES 3" or "OpenGL 3.3".
  static std::string GraphicsName();
};

/// Where things are kept. Whoever writes into a folder makes it. Any thread.
class Folders {
 public:
  /// The player's own files.
  static std::filesystem::path Data();
  /// What may be deleted between runs.
  static std::filesystem::path Cache();
  /// The folder of the running executable.
  static std::filesystem::path Program();
};

}  // namespace quennath::host
