#include "platform/host/preferences.h"

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <utility>

#include <fmt/format.h>

#include "core/errors.h"
#include "core/files.h"
#include "core/json.h"
#include "core/json_writer.h"
#include "core/process_state.h"
#include "platform/host/device.h"

namespace quennath::host {
namespace {

class PreferenceFile {
 public:
  PreferenceFile() { Load(); }

  std::optional<int> Get(std::string_view key) const {
    if (unreadable_) throw IoError(*unreadable_);
    const auto found = values_.find(key);
    if (found == values_.end()) return std::nullopt;
    return found->second;
  }

  void Set(std::string_view key, int value) {
    // Another instance may have written since. A file that cannot be read is written over whole.
    Load();
    auto next = values_;
    next[std::string(key)] = value;
    Save(next);
    values_ = std::move(next);
    unreadable_.reset();
  }

 private:
  void Load() {
    try {
      const auto document = json::Document::Parse(files::ReadIfPresent(file_).value_or("{}"));
      if (!document.Root().IsObject()) throw json::JsonError("It is not a JSON object.");
      for (const json::Value& member : document.Root().Children())
        if (const auto value = member.Int32()) values_[std::string(member.Name())] = *value;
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
  ProcessState::Get<PreferenceFile>().Set(key, value);
}

}  // namespace quennath::host
