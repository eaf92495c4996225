#include "platform/host/preferences.h"

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <utility>

#include "core/errors.h"
#include "core/files.h"
#include "core/json.h"
#include "core/json_writer.h"
#include "core/log.h"
#include "core/process_state.h"
#include "platform/host/device.h"

namespace quennath::host {
namespace {

constexpr std::string_view kWindowMode = "windowMode";
constexpr std::string_view kWindowWidth = "windowWidth";
constexpr std::string_view kWindowHeight = "windowHeight";
/// Beyond any display made, so a larger number is damage rather than a size.
constexpr int kLargestSide = 1 << 14;

/// The numbers are the file's, whatever the enumeration's order becomes.
constexpr std::pair<WindowMode, int> kModeNumbers[] = {
    {WindowMode::Windowed, 0}, {WindowMode::Borderless, 1}, {WindowMode::Fullscreen, 2}};

int NumberOf(WindowMode mode) {
  for (const auto& [known, number] : kModeNumbers)
    if (known == mode) return number;
  return 0;
}

std::optional<WindowMode> ModeNumbered(int number) {
  for (const auto& [mode, known] : kModeNumbers)
    if (known == number) return mode;
  return std::nullopt;
}

bool IsSide(std::optional<int> pixels) { return pixels && *pixels > 0 && *pixels <= kLargestSide; }

class PreferenceFile {
 public:
  PreferenceFile() { Load(); }

  std::optional<int> Get(std::string_view key) const {
    const auto found = values_.find(key);
    if (found == values_.end()) return std::nullopt;
    return found->second;
  }

  void Set(std::initializer_list<std::pair<std::string_view, int>> values) {
    // Another instance may have written since.
    Load();
    for (const auto& [key, value] : values) values_[std::string(key)] = value;
    Save();
  }

 private:
  void Load() {
    try {
      const auto document = json::Document::Parse(files::ReadIfPresent(file_).value_or("{}"));
      if (!document.Root().IsObject()) throw json::JsonError("It is not a JSON object.");
      for (const json::Value& member : document.Root().Children())
        if (const auto value = member.Int32()) values_[std::string(member.Name())] = *value;
    } catch (const Error& error) {
      log::Warning("The preferences in \"{}\" are ignored. {}", file_.string(), error.what());
    }
  }

  void Save() const {
    json::Writer writer({.Indented = true});
    writer.BeginObject();
    for (const auto& [key, value] : values_) writer.Name(key).Int(value);
    try {
      files::Replace(file_, writer.EndObject().Take());
    } catch (const IoError& error) {
      log::Warning("The preferences will last for this run only. {}", error.what());
    }
  }

  std::filesystem::path file_ = Folders::Data() / "preferences.json";
  std::map<std::string, int, std::less<>> values_;
};

}  // namespace

std::optional<int> Preferences::Get(std::string_view key) {
  return ProcessState::Get<PreferenceFile>().Get(key);
}

void Preferences::Set(std::string_view key, int value) {
  ProcessState::Get<PreferenceFile>().Set({{key, value}});
}

std::optional<WindowShape> Preferences::Window() {
  const auto& file = ProcessState::Get<PreferenceFile>();
  const auto mode = file.Get(kWindowMode);
  const auto width = file.Get(kWindowWidth);
  const auto height = file.Get(kWindowHeight);
  if (!mode || !ModeNumbered(*mode) || !IsSide(width) || !IsSide(height)) return std::nullopt;
  return WindowShape{*ModeNumbered(*mode), Int2(*width, *height)};
}

void Preferences::SetWindow(const WindowShape& shape) {
  ProcessState::Get<PreferenceFile>().Set({{kWindowMode, NumberOf(shape.Mode)},
                                           {kWindowWidth, shape.Pixels.x},
                                           {kWindowHeight, shape.Pixels.y}});
}

}  // namespace quennath::host
