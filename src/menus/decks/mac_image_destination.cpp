/*
 * Hands a finished PNG to the Mac through a script that runs in a child process. Both public calls
 * go through `Handled`, which writes the bytes to one temporary file, calls the member that
 * launches the matching script, and takes the file away again. An exception from the writing, the
 * script's launch or the final copy becomes a logged warning and `Failed`, while a cancelled
 * dialog keeps a result of its own. A second call must not begin before the first has returned,
 * since both would use the same file.
 */
#include "menus/decks/mac_image_destination.h"

#include <exception>
#include <system_error>

#include "core/errors.h"
#include "core/files.h"
#include "core/log.h"
#include "core/unicode.h"
#include "platform/host/child_process.h"
#include "platform/host/device.h"

namespace quennath::menus {
namespace {

// The size is checked first because `substr` would otherwise get a start before the text.
// "Deck.PNG" passes, "png" does not.
bool EndsInPng(std::string_view path) {
  return path.size() >= 4 && unicode::EqualsIgnoringCase(path.substr(path.size() - 4), ".png");
}

std::string Trimmed(std::string_view text) { return std::string(unicode::Trim(text)); }

}  // namespace

MacImageDestination::MacImageDestination(std::optional<std::filesystem::path> cache)
    : cache_(std::move(cache)) {}

std::filesystem::path MacImageDestination::PictureFile() const {
  return cache_.value_or(host::Folders::Cache()) / PictureFolder / PictureName;
}

ImageHandoff MacImageDestination::Save(std::span<const std::byte> png,
                                       const std::optional<std::string>& suggestedName) {
  return Handled("saved", png, &MacImageDestination::SaveFrom, suggestedName);
}

ImageHandoff MacImageDestination::Copy(std::span<const std::byte> png) {
  return Handled("copied", png, &MacImageDestination::CopyFrom, std::nullopt);
}

ImageHandoff MacImageDestination::Handled(
    std::string_view doing, std::span<const std::byte> png,
    ImageHandoff (MacImageDestination::*hand)(const std::filesystem::path&,
                                              const std::optional<std::string>&),
    const std::optional<std::string>& suggestedName) {
  // An empty picture ends here, before a file is written or a dialog opens.
  if (png.empty()) return ImageHandoff::Failed;
  const std::filesystem::path picture = PictureFile();
  ImageHandoff handed = ImageHandoff::Failed;
  try {
    files::Replace(picture,
                   std::string_view(reinterpret_cast<const char*>(png.data()), png.size()));
    handed = (this->*hand)(picture, suggestedName);
  } catch (...) {
    log::Warning("The deck's picture was not {}: {}", doing, MessageOf(std::current_exception()));
    handed = ImageHandoff::Failed;
  }
  // Success, cancel and exception all come through here, and an error of the removal is dropped so
  // that it cannot change a result already known.
  std::error_code ignored;
  std::filesystem::remove(picture, ignored);
  return handed;
}

ImageHandoff MacImageDestination::SaveFrom(const std::filesystem::path& picture,
                                           const std::optional<std::string>& suggestedName) {
  // An empty suggestion counts as none, and the dialog then proposes "deck.png".
  const std::string name =
      suggestedName && !suggestedName->empty() ? *suggestedName : std::string(DefaultName);
  // A name that starts with "-" would otherwise be read as one of the runner's own options.
  const std::optional<ProcessRun> run =
      Launch(std::string(Osascript), {"-e", std::string(SaveScript), "--", name});
  if (!run) return ImageHandoff::Failed;
  // A cancelled dialog also ends the script with a nonzero code, so its error text is searched
  // before the run counts as failed.
  if (run->Code != 0) {
    if (run->Error.find(UserCancelled) != std::string::npos) return ImageHandoff::Cancelled;
    log::Warning("The deck's picture was not saved: {}", Trimmed(run->Error));
    return ImageHandoff::Failed;
  }

  const std::optional<std::string> chosen = Chosen(run->Output);
  if (!chosen) return ImageHandoff::Failed;
  // The dialog asked about replacing only the name the player typed, not the one with ".png".
  std::string typed = run->Output;
  // One line end is dropped, just as `Chosen` does, so that both judge the same path.
  if (!typed.empty() && typed.back() == '\n') typed.pop_back();
  // A typed "/a/deck" becomes "/a/deck.png", and if that file exists the save is refused. A typed
  // "/a/deck.png" needs no such check and may be replaced below.
  if (!EndsInPng(typed) && std::filesystem::exists(*chosen)) {
    log::Warning("The deck's picture was not saved: {} is already there", *chosen);
    return ImageHandoff::Failed;
  }
  // Without `overwrite_existing` the copy would fail for a name the player agreed to replace. A
  // throw from here is caught in `Handled`.
  std::filesystem::copy_file(picture, *chosen, std::filesystem::copy_options::overwrite_existing);
  return ImageHandoff::Done;
}

ImageHandoff MacImageDestination::CopyFrom(const std::filesystem::path& picture,
                                           const std::optional<std::string>&) {
  const std::optional<ProcessRun> run =
      Launch(std::string(Osascript), {"-e", std::string(CopyScript), "--", picture.string()});
  if (run && run->Code == 0) return ImageHandoff::Done;
  log::Warning("The deck's picture was not copied: {}",
               run ? Trimmed(run->Error) : std::string("no answer"));
  return ImageHandoff::Failed;
}

std::optional<std::string> MacImageDestination::Chosen(std::string_view output) {
  // "/a/deck" with a line end gives "/a/deck.png", "/a/Deck.PNG" stays as it is, and "/a/" gives
  // none.
  if (!output.empty() && output.back() == '\n') output.remove_suffix(1);
  if (output.empty() || output.back() == '/') return std::nullopt;
  if (EndsInPng(output)) return std::string(output);
  return std::string(output) + ".png";
}

std::optional<ProcessRun> MacImageDestination::Start(const std::string& program,
                                                     const std::vector<std::string>& arguments) {
  // A program that cannot be started throws, and the caller's frame logs why.
  const host::ProcessResult ended =
      host::ChildProcess::Run({.Program = program, .Arguments = arguments});
  ProcessRun run{.Code = ended.ExitCode, .Output = ended.Output, .Error = ended.Errors};
  // Adds the line end that `ProcessRun` promises where it is lacking; an empty error text stays
  // empty.
  if (!run.Error.empty() && run.Error.back() != '\n') run.Error += '\n';
  return run;
}

}  // namespace quennath::menus
