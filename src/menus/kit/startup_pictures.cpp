/*
 * Carries a list of picture paths from one start to the next through a text file. `Ahead` reads
 * and remembers it and starts the prefetch; `Keep` later takes the paths that the prefetch reports
 * and rewrites the file only when they differ. Without an earlier `Ahead` the remembered list is
 * empty, so any usable path leads to a write.
 */
#include "menus/kit/startup_pictures.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <span>
#include <utility>

#include "core/files.h"
#include "core/log.h"
#include "core/process_state.h"
#include "core/strings.h"
#include "platform/host/device.h"
#include "platform/render/picture_prefetch.h"

namespace quennath::menus {
namespace {

struct Kept {
  std::vector<std::string> Found;
  bool Written = false;
};

Kept& State() { return ProcessState::Get<Kept>(); }

// The accepted characters leave out line breaks, so a path that passes stays one line in the file.
// A line that ends in a carriage return is refused.
bool NamesAResource(std::string_view line) {
  if (line.empty() || line.size() > StartupPictures::LongestPath) return false;
  return std::ranges::all_of(line, [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' ||
           c == '_' || c == '-' || c == '.';
  });
}

std::filesystem::path ListIn(const std::filesystem::path& folder) {
  return folder / StartupPictures::FileName;
}

}  // namespace

std::vector<std::string> StartupPictures::Read(std::string_view text) {
  std::vector<std::string> paths;
  for (const std::string_view line : Split(text, '\n')) {
    // Only accepted lines count towards the limit: 256 good paths after 10 empty lines are all
    // read.
    if (paths.size() == MostPictures) break;
    if (NamesAResource(line)) paths.emplace_back(line);
  }
  return paths;
}

std::string StartupPictures::Write(const std::vector<std::string>& paths) {
  std::string text;
  for (const std::string& path : paths)
    if (NamesAResource(path)) text.append(path).push_back('\n');
  return text;
}

void StartupPictures::Ahead(const std::filesystem::path& folder) {
  std::optional<std::string> text;
  try {
    text = files::ReadIfPresent(ListIn(folder));
  } catch (const std::exception& failure) {
    log::Warning("the pictures of the last start cannot be read, so none is decoded ahead: {}",
                 failure.what());
  }
  if (!text) return;
  State().Found = Read(*text);
  render::PicturePrefetch::Start(State().Found);
}

void StartupPictures::Ahead() { Ahead(host::Folders::Cache()); }

void StartupPictures::Keep(const std::filesystem::path& folder) {
  Kept& kept = State();
  // Marked before anything is tried, so a failed write is not repeated by a later call.
  if (std::exchange(kept.Written, true)) return;
  render::PicturePrefetch::Drop();
  const std::span<const std::string> decoded = render::PicturePrefetch::Decoded();
  std::vector<std::string> loaded(decoded.begin(), decoded.end());
  loaded.resize(std::min(loaded.size(), MostPictures));
  // Going through `Write` and `Read` puts the new list through the same filter as the remembered
  // one, so a path that cannot be stored does not make each start look changed. Order counts as a
  // difference.
  if (Read(Write(loaded)) == kept.Found) return;
  try {
    files::Replace(ListIn(folder), Write(loaded));
  } catch (const std::exception& failure) {
    log::Warning("the pictures of this start cannot be kept for the next: {}", failure.what());
  }
}

void StartupPictures::Keep() { Keep(host::Folders::Cache()); }

}  // namespace quennath::menus
