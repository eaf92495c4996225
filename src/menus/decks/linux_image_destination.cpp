/*
 * Saves deck pictures as new files in the user's pictures folder and copies them by running a
 * clipboard program on a temporary file. The folder is settled once, at construction, from a
 * simulated device's storage, the user's desktop settings or a default. The helpers throw on
 * failure, and Save and Copy turn that into a logged warning and a Failed answer. Both block the
 * calling thread, Copy for as long as the clipboard program runs, up to its time limit.
 */
#include "menus/decks/linux_image_destination.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <exception>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include <fmt/format.h>

#include "core/errors.h"
#include "core/files.h"
#include "core/log.h"
#include "core/strings.h"
#include "platform/host/device.h"
#include "platform/host/simulation.h"

namespace quennath::menus {
namespace {

// The equals sign is part of the key, so what follows the match is the value itself.
constexpr std::string_view PicturesKey = "XDG_PICTURES_DIR=";
constexpr int MostNumbered = 9999;

/// Only the last part of what is suggested, so that no name reaches outside the folder.
std::string FileNameOf(const std::optional<std::string>& suggested) {
  // "../../x.png" gives "x.png". A suggestion ending in a slash has an empty last part and, like
  // "." and "..", gives the default name.
  if (!suggested) return std::string(LinuxImageDestination::DefaultName);
  const std::string name = std::filesystem::path(*suggested).filename().string();
  if (name.empty() || name == "." || name == "..")
    return std::string(LinuxImageDestination::DefaultName);
  return name;
}

/// Creates `file` only if no file has its name. False when one has.
bool WriteNew(const std::filesystem::path& file, std::span<const std::byte> png) {
  // O_EXCL makes the test and the creation one step, so a file that appears in between is not
  // overwritten. Only a name already taken returns false; other errors throw.
  const int descriptor = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (descriptor < 0) {
    if (errno == EEXIST) return false;
    throw IoError(fmt::format("Could not create {}: {}", file.string(),
                              std::generic_category().message(errno)));
  }
  std::size_t written = 0;
  int error = 0;
  // One write may take fewer bytes than asked, so each round goes on from `written`. A call
  // interrupted by a signal is simply repeated.
  while (written < png.size()) {
    const ssize_t wrote = ::write(descriptor, png.data() + written, png.size() - written);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) {
      error = errno;
      break;
    }
    written += static_cast<std::size_t>(wrote);
  }
  // Closing can be the first to report that data was not stored. An earlier write error is kept,
  // as it is nearer the cause.
  if (::close(descriptor) != 0 && error == 0) error = errno;
  if (error != 0) {
    // The half-written file is removed so that it neither passes for a picture nor takes up the
    // name. The message uses the saved `error`, since the removal may change errno.
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
    throw IoError(fmt::format("Could not write {}: {}", file.string(),
                              std::generic_category().message(error)));
  }
  return true;
}

/// Runs `program` with `arguments`, no shell, with nothing to read and nowhere to write: a
/// clipboard tool that stays behind to serve the clipboard must hold no pipe of ours open. Gives
/// its exit code, or -1 when it was stopped; a program that will not start or end in time throws.
int RunQuietly(const std::filesystem::path& program, const std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  std::string name = program.filename().string();
  argv.push_back(name.data());
  // argv holds bare pointers into `name` and `held`, so both must stay alive and unchanged until
  // the program is started. The strings are copied because argv wants writable characters.
  std::vector<std::string> held = arguments;
  for (std::string& argument : held) argv.push_back(argument.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  for (const int stream : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO})
    posix_spawn_file_actions_addopen(&actions, stream, "/dev/null",
                                     stream == STDIN_FILENO ? O_RDONLY : O_WRONLY, 0);
  pid_t child = 0;
  const int started =
      ::posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), ::environ);
  posix_spawn_file_actions_destroy(&actions);
  // posix_spawn returns its error number directly, so errno is not used here.
  if (started != 0)
    throw IoError(fmt::format("{} did not start: {}", program.string(),
                              std::generic_category().message(started)));

  using namespace std::chrono_literals;
  const auto until = std::chrono::steady_clock::now() +
                     std::chrono::seconds(LinuxImageDestination::CopyingSeconds);
  // Asks without blocking every 10 ms, because a plain wait could not keep to the time limit.
  for (;;) {
    int status = 0;
    const pid_t ended = ::waitpid(child, &status, WNOHANG);
    if (ended == child) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // An interrupted wait is not an error: it falls through to the time check and asks again.
    if (ended < 0 && errno != EINTR)
      throw IoError(
          fmt::format("{} was lost: {}", program.string(), std::generic_category().message(errno)));
    // The program is killed and then waited for, so that no ended process is left behind in the
    // process table.
    if (std::chrono::steady_clock::now() >= until) {
      ::kill(child, SIGKILL);
      ::waitpid(child, &status, 0);
      throw IoError(fmt::format("{} did not end within {} s", program.string(),
                                LinuxImageDestination::CopyingSeconds));
    }
    std::this_thread::sleep_for(10ms);
  }
}

}  // namespace

// The default folders are looked up only when none is given, so with both arguments set neither
// the environment nor the settings file is read.
LinuxImageDestination::LinuxImageDestination(std::optional<std::filesystem::path> folder,
                                             std::optional<std::filesystem::path> cache)
    : folder_(folder ? std::move(*folder) : PicturesFolder()),
      cache_(cache ? std::move(*cache) : host::Folders::Cache()) {}

ImageHandoff LinuxImageDestination::Save(std::span<const std::byte> png,
                                         const std::optional<std::string>& suggestedName) {
  // An empty picture is turned away before any folder or file is made.
  if (png.empty()) return ImageHandoff::Failed;
  const std::filesystem::path name = FileNameOf(suggestedName);
  const std::string stem = name.stem().string();
  const std::string extension = name.extension().string();
  try {
    std::filesystem::create_directories(folder_);
    // The first try uses the plain name and later ones a number: "Elf.png", then "Elf (2).png", up
    // to "Elf (9999).png". Only a taken name moves on to the next number; any other error ends the
    // loop by throwing.
    for (int number = 1; number <= MostNumbered; ++number) {
      const std::filesystem::path file =
          folder_ /
          (number == 1 ? name.string() : fmt::format("{} ({}){}", stem, number, extension));
      if (!WriteNew(file, png)) continue;
      log::Info("Saved the deck's picture as {}", file.string());
      return ImageHandoff::Done;
    }
    throw IoError(
        fmt::format("{} holds too many pictures named {}", folder_.string(), name.string()));
  } catch (...) {
    log::Warning("The deck's picture was not saved: {}", MessageOf(std::current_exception()));
    return ImageHandoff::Failed;
  }
}

ImageHandoff LinuxImageDestination::Copy(std::span<const std::byte> png) {
  if (png.empty()) return ImageHandoff::Failed;
  const char* searchPath = std::getenv("PATH");
  // An unset PATH is searched as empty text, which finds nothing, so the answer is Unavailable and
  // not Failed.
  const std::optional<std::filesystem::path> program =
      Found(ClipboardProgram, searchPath ? searchPath : "");
  if (!program) return ImageHandoff::Unavailable;
  const std::filesystem::path picture = cache_ / PictureFolder / PictureName;
  ImageHandoff handed = ImageHandoff::Failed;
  try {
    files::Replace(picture,
                   std::string_view(reinterpret_cast<const char*>(png.data()), png.size()));
    // The picture is passed by path because RunQuietly gives the program nothing on its standard
    // input.
    const int code = RunQuietly(
        *program, {"-selection", "clipboard", "-t", "image/png", "-i", picture.string()});
    // Any other code, including -1 for a program stopped by a signal, leaves the answer at Failed.
    if (code == 0) {
      handed = ImageHandoff::Done;
    } else {
      log::Warning("The deck's picture was not copied: {} ended with {}", program->string(), code);
    }
  } catch (...) {
    log::Warning("The deck's picture was not copied: {}", MessageOf(std::current_exception()));
  }
  // Reached after success and failure alike, so the temporary picture does not stay in the cache.
  // A failed removal does not change the answer.
  std::error_code ignored;
  std::filesystem::remove(picture, ignored);
  return handed;
}

std::optional<std::filesystem::path> LinuxImageDestination::Found(std::string_view program,
                                                                  std::string_view searchPath) {
  // Folders are tried in their order in the path, and the first match wins.
  for (const std::string_view folder : Split(searchPath, ':')) {
    // An empty entry is the working folder, which is not asked here.
    if (folder.empty()) continue;
    const std::filesystem::path file = std::filesystem::path(folder) / program;
    std::error_code error;
    // The file type is tested as well because a folder can also carry the execute permission.
    if (std::filesystem::is_regular_file(file, error) && ::access(file.c_str(), X_OK) == 0)
      return file;
  }
  return std::nullopt;
}

// The first line that starts with the key decides. With a home of /home/ann, the value
// "$HOME/Bilder" in quotes gives /home/ann/Bilder and "/data/pics" is taken as it is; a value in
// any other form gives /home/ann/Pictures.
std::filesystem::path LinuxImageDestination::PicturesIn(const std::optional<std::string>& userDirs,
                                                        const std::filesystem::path& home) {
  const std::filesystem::path fallback = home / "Pictures";
  if (!userDirs) return fallback;
  for (std::string_view line : Split(*userDirs, '\n')) {
    if (!line.starts_with(PicturesKey)) continue;
    std::string_view value = line.substr(PicturesKey.size());
    // The length test keeps a lone quotation mark from counting as both the opening and the
    // closing one.
    if (value.size() < 2 || value.front() != '"' || value.back() != '"') return fallback;
    value = value.substr(1, value.size() - 2);
    // The desktop writes "$HOME/" alone for a folder that it has switched off.
    if (value == "$HOME" || value == "$HOME/") return fallback;
    // Six characters drop "$HOME/" with its slash; with the slash kept, the rest would be an
    // absolute path and replace `home` when joined.
    if (value.starts_with("$HOME/")) return home / value.substr(6);
    if (value.starts_with("/")) return std::filesystem::path(value);
    return fallback;
  }
  return fallback;
}

std::filesystem::path LinuxImageDestination::PicturesFolder() {
  // A simulated device keeps its pictures with its other files, away from the real user's.
  if (const auto storage = host::SimulatedDevice::Current().Storage) return *storage / "Pictures";
  const char* homeVariable = std::getenv("HOME");
  // An empty HOME counts as unset, as it would otherwise give a path relative to the working
  // folder.
  if (!homeVariable || !*homeVariable) return host::Folders::Data() / "Pictures";
  const std::filesystem::path home = homeVariable;
  const char* configVariable = std::getenv("XDG_CONFIG_HOME");
  const std::filesystem::path config =
      configVariable && *configVariable ? std::filesystem::path(configVariable) : home / ".config";
  // Stays empty when the settings file is absent or cannot be read, and PicturesIn then gives the
  // default folder.
  std::optional<std::string> userDirs;
  try {
    userDirs = files::ReadIfPresent(config / "user-dirs.dirs");
  } catch (const IoError&) {
  }
  return PicturesIn(userDirs, home);
}

}  // namespace quennath::menus
