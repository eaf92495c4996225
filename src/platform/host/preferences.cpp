#include "platform/host/preferences.h"

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <utility>

#include <fmt/format.h>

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
    if (unreadable_) throw IoError(*unreadable_);
    const auto found = values_.find(key);
    if (found == values_.end()) return std::nullopt;
    return found->second;
  }

  void Set(std::initializer_list<std::pair<std::string_view, int>> values) {
    // Another instance may have written since. A file that cannot be read is written over whole.
    Load();
    auto next = values_;
    for (const auto& [key, value] : values) next[std::string(key)] = value;
    Save(next);
    values_ = std::move(next);
    unreadable_.reset();
  }

 private:
  void Load() {
    try {
      const auto document = json::Document::Parse(files::ReadIfPresent(file_).value_or("{}"));
      if (!document.Root().IsObject()) throw json::JsonError("It is not a JSON object.");
      // What the file holds now, so that a key another instance dropped is dropped here too.
      Values read;
      for (const json::Value& member : document.Root().Children())
        if (const auto value = member.Int32()) read[std::string(member.Name())] = *value;
      values_ = std::move(read);
      unreadable_.reset();
    } catch (const Error& error) {
      unreadable_ =
          fmt::format("The preferences in \"{}\" cannot be read. {}", file_.string(), error.what());
    }
  }

  using Values = std::map<std::string, int, std::less<>>;

  void Save(const Values& values) const {
    json::Writer writer({.Indented = true});
    writer.BeginObject();
    for (const auto& [key, value] : values) writer.Name(key).Int(value);
    try {
      files::Replace(file_, writer.EndObject().Take());
    } catch (const IoError& error) {
      throw IoError(fmt::format("The preferences in \"{}\" cannot be saved. {}", file_.string(),
                                error.what()));
    }
  }

  std::filesystem::path file_ = Folders::Data() / "preferences.json";
  Values values_;
  // Kept rather than logged: what a preference means when it cannot be read is its caller's choice.
  std::optional<std::string> unreadable_;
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
  try {
    const auto mode = file.Get(kWindowMode);
    const auto width = file.Get(kWindowWidth);
    const auto height = file.Get(kWindowHeight);
    if (!mode || !ModeNumbered(*mode) || !IsSide(width) || !IsSide(height)) return std::nullopt;
    return WindowShape{*ModeNumbered(*mode), Int2(*width, *height)};
  } catch (const IoError& error) {
    // The window then opens as on a first launch.
    log::Warning("{}", error.what());
    return std::nullopt;
  }
}

void Preferences::SetWindow(const WindowShape& shape) {
  try {
    ProcessState::Get<PreferenceFile>().Set({{kWindowMode, NumberOf(shape.Mode)},
                                             {kWindowWidth, shape.Pixels.x},
                                             {kWindowHeight, shape.Pixels.y}});
  } catch (const IoError& error) {
    // The window has its shape all the same; the next launch opens as it would have.
    log::Warning("{}", error.what());
  }
}

}  // namespace quennath::host
