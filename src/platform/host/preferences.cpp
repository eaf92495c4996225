#include "platform/host/preferences.h"

#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "core/errors.h"
#include "core/files.h"
#include "core/json.h"
#include "core/json_writer.h"
#include "core/log.h"
#include "core/process_state.h"
#include "platform/host/device.h"

namespace quennath::host {
namespace {

class PreferenceFile {
 public:
  PreferenceFile() { Load(); }

  std::optional<int> Get(std::string_view key) const {
    const auto found = values_.find(key);
    if (found == values_.end()) return std::nullopt;
    return found->second;
  }

  void Set(std::string_view key, int value) {
    // Another instance may have written since.
    Load();
    values_[std::string(key)] = value;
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
  ProcessState::Get<PreferenceFile>().Set(key, value);
}

}  // namespace quennath::host
