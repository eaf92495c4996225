// The kill run of the soak: a worker process keeps saving settings, the remembered session and
// decks, syncing the decks and downloading card art, and is killed at a random moment, often in
// the middle of a write. Then the same folders are opened with the program's own readers and held
// against what the worker reported saved; every few rounds a worker that is left to finish shows
// that the sync ends with the device and the web API agreeing, and that the next art pass brings
// only what is lacking.
//
//   kill-soak [--rounds N] [--seed S] [--folder DIR] [--settle-every N]
//
// Exits 1 when anything was lost.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fmt/format.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "core/dispatch.h"
#include "core/files.h"
#include "core/http.h"
#include "core/log.h"
#include "kill_checks.h"
#include "kill_model.h"
#include "kill_worker.h"
#include "platform/render/image.h"
#include "sandbox/arena.h"
#include "sandbox/web/art_store.h"
#include "sandbox/web/web_api.h"

namespace quennath::kill {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// Given to the web API in Start and to each worker through its order; the two must be the same for
// the worker to sign in.
constexpr std::string_view kPassword = "kill soak password";
// Faces are numbered from zero, so each tier has k00 to k13, 28 files in the two tiers together.
constexpr int kFacesPerTier = 14;

// Defaults for a run without arguments: 200 rounds with a settle every 10, which makes 20 settles.
// An empty Folder makes main create a temporary one.
struct Options {
  int Rounds = 200;
  std::uint64_t Seed = 1;
  int SettleEvery = 10;
  fs::path Folder;
};

/// The sandbox's web API and card-art front, in this process. The art is rewritten between
/// rounds, a new manifest version each time, which a fresh web API publishes.
class Sandbox {
 public:
  explicit Sandbox(fs::path folder) : folder_(std::move(folder)) {}

  // The old web API is destroyed before the new one is made, so the two never have the server
  // folder open together. Port 0 lets the system choose a free port, so the address can change
  // with each start and must be asked for again through Url.
  void Start() {
    web_.reset();
    fs::create_directories(folder_ / "server");
    web_ = std::make_unique<sandbox::WebApi>(arena_, sandbox::WebApiOptions{
                                                         .Data = folder_ / "server",
                                                         .Port = 0,
                                                         .GameAddress = "127.0.0.1:9",
                                                         .Post = {},
                                                         .Exhibition = false,
                                                         .Faults = {},
                                                         .Art = folder_ / "art",
                                                     });
    web_->Provide(kAccount, kPassword);
    web_->Start();
  }

  /// Repaints a share of the faces of each tier and publishes them as the next version.
  void Repaint(std::mt19937_64& random, bool all) {
    // Versions start at 1 with the first painting and go up even if the draws happen to repaint no
    // face.
    ++version_;
    for (const std::string_view tier : {"medium", "high"}) {
      fs::create_directories(folder_ / "art" / tier);
      for (int face = 0; face < kFacesPerTier; ++face) {
        // About one face in three is repainted, so most of a tier usually stays the same and a
        // later pass has only part of it to fetch.
        if (!all && random() % 3 != 0) continue;
        const int side = tier == "high" ? 192 : 128;
        // Height is four thirds of the width in whole numbers: 192 gives 256, and 128 gives 170.
        // The random pixels make each repainted face differ from the last.
        render::Image image = render::Image::Filled({side, side * 4 / 3}, {0, 0, 0, 255});
        for (auto& pixel : image.Pixels)
          pixel = {static_cast<std::uint8_t>(random()), static_cast<std::uint8_t>(random()),
                   static_cast<std::uint8_t>(random()), 255};
        files::Replace(folder_ / "art" / tier / fmt::format("k{:02}-{}.png", face, tier),
                       render::EncodePng(image));
      }
    }
    // The version is written after the faces, and the web API is started last, so what it
    // publishes is a finished set.
    files::Replace(folder_ / "art" / "version.txt", fmt::format("{}\n", version_));
    Start();
  }

  // Needs a started web API; Run paints once before the first round, and that starts it.
  std::string Url() const { return web_->Url(); }
  // Built from the art folder at each call, so it follows the latest painting and not what a
  // worker last downloaded.
  std::string Manifest() const { return sandbox::ArtStore(folder_ / "art").Manifest(); }

 private:
  fs::path folder_;
  sandbox::Arena arena_;
  // Declared after the arena it is made with, so it is destroyed first.
  std::unique_ptr<sandbox::WebApi> web_;
  int version_ = 0;
};

/// A worker process and the lines it reports.
class Worker {
 public:
  // Starts this same program again with the mode as its first argument. The worker reports through
  // descriptor 3, which leaves its standard output and error alone. The order of the arguments
  // must match what main reads back.
  Worker(std::string_view mode, const WorkOrder& order) {
    int ends[2];
    // Both ends close on exec, so the worker keeps only the descriptor 3 that is prepared for it
    // below.
    if (pipe2(ends, O_CLOEXEC) != 0) throw std::runtime_error("no pipe");
    // Made before the fork: the child of a process with threads may only exec.
    const std::string seed = std::to_string(order.Seed);
    const std::string data = order.Data.string();
    const std::string how(mode);
    const char* args[] = {"kill-soak",
                          how.c_str(),
                          data.c_str(),
                          order.Web.c_str(),
                          order.Username.c_str(),
                          order.Password.c_str(),
                          seed.c_str(),
                          nullptr};
    pid_ = fork();
    if (pid_ == 0) {
      // dup2 clears the close-on-exec flag on the copy, but does nothing when both numbers are the
      // same. If the pipe's write end is already 3, the flag has to be cleared by hand or exec
      // would close it.
      if (ends[1] == 3)
        fcntl(3, F_SETFD, 0);
      else
        dup2(ends[1], 3);
      execv("/proc/self/exe", const_cast<char* const*>(args));
      // Reached only when exec fails. _exit leaves out the exit handlers and stream buffers copied
      // from the parent, which must not run or be flushed twice.
      _exit(127);
    }
    // While the parent held its own write end, the pipe would never report its end, and Next could
    // not tell that the worker was gone.
    close(ends[1]);
    from_ = ends[0];
  }
  ~Worker() {
    Kill();
    close(from_);
  }

  /// The next line, or none once `until` passes or the worker has ended.
  std::optional<std::string> Next(Clock::time_point until) {
    for (;;) {
      // Lines already buffered are given first, even when the time is up or the worker has ended.
      // A last piece without a newline is never given, so a report cut off by the kill does not
      // count.
      if (const auto end = buffer_.find('\n'); end != std::string::npos) {
        std::string line = buffer_.substr(0, end);
        buffer_.erase(0, end + 1);
        return line;
      }
      if (ended_) return std::nullopt;
      // The remaining time is worked out anew on each turn, so a poll that times out or is
      // interrupted just comes back here. Less than a whole millisecond rounds down to zero and
      // counts as passed.
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now());
      if (left.count() <= 0) return std::nullopt;
      pollfd waiting{.fd = from_, .events = POLLIN, .revents = 0};
      if (poll(&waiting, 1, static_cast<int>(left.count())) <= 0) continue;
      char chunk[4096];
      const ssize_t got = read(from_, chunk, sizeof chunk);
      if (got <= 0)
        ended_ = true;
      else
        buffer_.append(chunk, static_cast<std::size_t>(got));
    }
  }

  /// Kills the worker and gives every line it wrote before it died.
  std::vector<std::string> Kill() {
    // The guard covers a failed fork and a worker already reaped. It matters because kill with -1
    // would signal every process this user may signal. It also lets the destructor call Kill a
    // second time.
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      // Waiting until the worker is truly gone means that nothing writes to the data folder any
      // more when the inspection opens it.
      waitpid(pid_, nullptr, 0);
      pid_ = -1;
    }
    // What the worker wrote before dying is still in the pipe, and is read until its end. These
    // lines matter most, as they tell which save was under way.
    std::vector<std::string> lines;
    while (auto line = Next(Clock::now() + 2s)) lines.push_back(std::move(*line));
    return lines;
  }

  /// Waits for the worker to exit by itself; its status, or -1 when it did not in time.
  int Wait(Clock::time_point until) {
    while (Clock::now() < until) {
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        // Once reaped, the number may be given to another process, so it is dropped before Kill
        // could use it.
        pid_ = -1;
        // A death by signal is told as 128 plus the signal, so SIGKILL gives 137 and cannot be
        // taken for a clean exit.
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      }
      std::this_thread::sleep_for(20ms);
    }
    return -1;
  }

 private:
  pid_t pid_ = -1;
  int from_ = -1;
  std::string buffer_;
  bool ended_ = false;
};

// One round can count under both MidSave and MidDownload. Faults counts single findings, not
// rounds, so it can be larger than Rounds.
struct Figures {
  int Rounds = 0;
  int MidSave = 0;
  int MidDownload = 0;
  int Settles = 0;
  int Faults = 0;
};

// Runs the rounds and carries one reported state through all of them. The player's folder is never
// emptied between rounds, so each worker starts from what the last kill left.
class Soak {
 public:
  explicit Soak(const Options& options)
      : options_(options), random_(options.Seed), sandbox_(options.Folder) {}

  int Run() {
    sandbox_.Repaint(random_, true);
    for (int round = 1; round <= options_.Rounds; ++round) {
      // The first round has just been painted in full. Later ones get new art one time in four,
      // and always between workers, so no worker is running while the web API is replaced.
      if (round > 1 && random_() % 4 == 0) sandbox_.Repaint(random_, false);
      KillOnce(round);
      // The last round always settles: 25 rounds with a settle every 10 settle after 10, 20 and
      // 25.
      if (round % options_.SettleEvery == 0 || round == options_.Rounds) SettleOnce(round);
      ++figures_.Rounds;
      if (round % 25 == 0)
        std::cerr << fmt::format("kill soak: {} of {} rounds, {} faults\n", round, options_.Rounds,
                                 figures_.Faults);
    }
    // Only these totals go to standard output; progress and faults go to standard error, so the
    // totals can be read by themselves.
    std::cout << fmt::format(
        "kill.rounds {}\nkill.killed_mid_save {}\nkill.killed_mid_download {}\nkill.settled {}\n"
        "kill.temporaries_left {}\nkill.faults {}\n",
        figures_.Rounds, figures_.MidSave, figures_.MidDownload, figures_.Settles,
        TemporariesLeft(), figures_.Faults);
    return figures_.Faults == 0 ? 0 : 1;
  }

 private:
  /// Files that a write cut short left behind; the readers pass them by.
  int TemporariesLeft() const {
    int left = 0;
    // With the error code, a player folder that does not exist gives an empty walk and a count of
    // zero, not an exception.
    std::error_code ignored;
    for (const auto& entry : fs::recursive_directory_iterator(options_.Folder / "player", ignored))
      left += entry.path().extension() == ".tmp" ? 1 : 0;
    return left;
  }

  // Made anew for each worker, since the address changes when the web API restarts and each worker
  // gets its own seed.
  WorkOrder Order() {
    return {.Data = options_.Folder / "player",
            .Web = sandbox_.Url(),
            .Username = std::string(kAccount),
            .Password = std::string(kPassword),
            .Seed = random_(),
            .Report = 3};
  }

  void Fault(int round, std::string_view what) {
    ++figures_.Faults;
    std::cerr << fmt::format("kill soak round {}: {}\n", round, what);
  }

  // Lines must come in the order the worker wrote them, as each one changes the reported state
  // left by those before it.
  void Take(int round, const std::vector<std::string>& lines) {
    for (const std::string& line : lines)
      if (!reported_.Take(line)) Fault(round, fmt::format("the worker said \"{}\"", line));
  }

  void KillOnce(int round) {
    Worker worker("--work", Order());
    std::vector<std::string> lines;
    const auto started = Clock::now();
    const auto ready = worker.Next(started + 60s);
    // Returning early is enough to clean up, because the worker's destructor kills and reaps it.
    if (!ready || *ready != "ready") return Fault(round, "the worker did not start");

    // Half the kills come at a random time; half just after a save has begun.
    const bool atABegin = random_() % 2 == 0;
    // The clock starts only after "ready", so a slow start takes nothing from the working time,
    // which is 30 to 929 milliseconds.
    const auto until = Clock::now() + std::chrono::milliseconds(30 + random_() % 900);
    // Picks which save to strike, from the 1st to the 60th. If the worker has not begun that many
    // when the time is up, it is killed then anyway.
    int begins = 1 + static_cast<int>(random_() % 60);
    while (Clock::now() < until) {
      auto line = worker.Next(until);
      if (!line) break;
      // Worked out before the line is moved into the list. Art is left out, so the count is of the
      // other saves only.
      const bool begun = line->starts_with("begin ") && !line->starts_with("begin art");
      lines.push_back(std::move(*line));
      if (atABegin && begun && --begins == 0) {
        // A pause of up to 1.5 milliseconds spreads the kills over different points of the write,
        // and not just its first instant.
        std::this_thread::sleep_for(std::chrono::microseconds(random_() % 1500));
        break;
      }
    }
    for (auto& line : worker.Kill()) lines.push_back(std::move(line));
    Take(round, lines);
    // Counted before the inspection, which settles the slots and clears ArtWriting; afterwards
    // there would be nothing left to count.
    figures_.MidSave += reported_.Writing() ? 1 : 0;
    figures_.MidDownload += reported_.ArtWriting ? 1 : 0;

    Inspection inspection(options_.Folder / "player", sandbox_.Manifest());
    for (const std::string& finding : inspection.Check(reported_)) Fault(round, finding);
  }

  void SettleOnce(int round) {
    Inspection before(options_.Folder / "player", sandbox_.Manifest());
    // Must be taken before the worker starts, since its downloads fill the very gaps being
    // counted.
    const auto lacking = before.Lacking();
    Worker worker("--settle", Order());
    std::vector<std::string> lines;
    // One limit of four minutes for the whole pass, not for each line.
    const auto until = Clock::now() + 240s;
    bool settled = false;
    while (auto line = worker.Next(until)) {
      // Reading goes on after "settled" until the pipe ends, so later lines are kept and a worker
      // blocked on a full pipe can still finish before Wait.
      settled = settled || *line == "settled";
      lines.push_back(std::move(*line));
    }
    const int status = worker.Wait(Clock::now() + 10s);
    ++figures_.Settles;
    // Both are needed: the word shows that the worker got to the end of its task, the status that
    // it also exited cleanly. A status of -1 means it was still running.
    if (!settled || status != 0)
      Fault(round, fmt::format("the sync did not settle (exit {})", status));

    std::map<std::string, std::string, std::less<>> device;
    for (const std::string& line : lines) {
      if (line.starts_with("disagree ")) Fault(round, line);
      if (line.starts_with("deck ")) {
        // The id starts after the five characters of "deck " and runs to the next space. For "deck
        // d7 ab12" the space is at 7, so the id is "d7" and the value "ab12".
        const auto space = line.find(' ', 5);
        device[line.substr(5, space - 5)] = line.substr(space + 1);
      }
      // Saved is the value to expect here, because the inspection after the kill has already
      // settled the slot on what the folder held.
      if (line.starts_with("active ") && line.substr(7) != reported_.Active.Saved)
        Fault(round, fmt::format("after the sync the Active Deck is {}, where {} was chosen",
                                 line.substr(7), reported_.Active.Saved));
      if (line.starts_with("fetched ")) SettledArt(round, line.substr(8), lacking);
    }
    for (const auto& [id, slot] : reported_.Decks) {
      const auto there = device.find(id);
      // A deck the worker does not list is compared as Absent, so one deleted before the sync must
      // still be gone after it.
      const std::string found =
          there == device.end() ? std::string(Reported::Absent) : there->second;
      if (found != slot.Saved)
        Fault(round, fmt::format("after the sync deck {} holds {}, where {} was saved", id, found,
                                 slot.Saved));
    }
    for (const auto& [id, hash] : device)
      if (!reported_.Decks.contains(id))
        Fault(round, fmt::format("after the sync deck {} is there and was never saved", id));

    // The settling worker signs in, which saves the settings again.
    Inspection after(options_.Folder / "player", sandbox_.Manifest());
    // Lines from a settling worker do not go through Take, so the reported state knows nothing of
    // its saves. Both slots are marked as being written before Check compares them.
    reported_.Settings.Writing = "*";
    reported_.Session.Writing = "*";
    for (const std::string& finding : after.Check(reported_)) Fault(round, finding);
  }

  // The text is the tier, a space and the rest. For "medium 3 ready" the rest is "3 ready", which
  // must equal the number lacking before the pass. Fetching more is as much a fault as fetching
  // fewer.
  void SettledArt(int round, std::string_view fetched,
                  const std::map<std::string, int, std::less<>>& lacking) {
    const auto space = fetched.find(' ');
    const std::string tier(fetched.substr(0, space));
    const std::string rest(fetched.substr(space + 1));
    const auto expected = lacking.find(tier);
    // A tier with nothing lacking expects "0 ready". A tier that was not counted at all expects
    // "-1 ready", which no real count can match, so it shows up as a fault.
    const std::string want =
        fmt::format("{} ready", expected == lacking.end() ? -1 : expected->second);
    if (rest != want)
      Fault(round, fmt::format("the {} pass after the kill fetched {}, where {} was lacking", tier,
                               rest, want));
  }

  Options options_;
  std::mt19937_64 random_;
  Sandbox sandbox_;
  Reported reported_;
  Figures figures_;
};

// Text that does not start with a number gives zero.
int Number(const char* text) { return static_cast<int>(std::strtol(text, nullptr, 10)); }

}  // namespace
}  // namespace quennath::kill

// Serves both sides: with a worker's mode and its five values it does the worker's job, otherwise
// it reads the options and runs the soak.
int main(int argc, char** argv) {
  using namespace quennath;
  using namespace quennath::kill;
  // A write to a connection or pipe whose other end is gone then fails with an error and does not
  // end the process. Workers pass through here as well.
  signal(SIGPIPE, SIG_IGN);
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 6 && (args[0] == "--work" || args[0] == "--settle")) {
    // The values come in the order the Worker constructor passes them. Report is not among them:
    // it is the 3 on which that constructor places the pipe.
    const WorkOrder order{.Data = args[1],
                          .Web = args[2],
                          .Username = args[3],
                          .Password = args[4],
                          .Seed = std::strtoull(args[5].c_str(), nullptr, 10),
                          .Report = 3};
    if (args[0] == "--work") Work(order);
    Settle(order);
  }

  Options options;
  for (std::size_t at = 0; at + 1 < args.size(); at += 2) {
    if (args[at] == "--rounds")
      options.Rounds = Number(args[at + 1].c_str());
    else if (args[at] == "--seed")
      options.Seed = std::strtoull(args[at + 1].c_str(), nullptr, 10);
    else if (args[at] == "--settle-every")
      options.SettleEvery = std::max(1, Number(args[at + 1].c_str()));
    else if (args[at] == "--folder")
      options.Folder = args[at + 1];
    else {
      std::cerr << "kill-soak [--rounds N] [--seed S] [--folder DIR] [--settle-every N]\n";
      return 2;
    }
  }
  if (options.Folder.empty()) {
    // mkdtemp writes the chosen name over the X's, so the pattern has to be a string of its own
    // that may be changed.
    std::string pattern = (std::filesystem::temp_directory_path() / "kill-soak.XXXXXX").string();
    if (!mkdtemp(pattern.data())) return 2;
    options.Folder = pattern;
  }
  // Names the seed and folder at the start, so the draws can be seeded the same way again and the
  // files looked at afterwards.
  std::cerr << fmt::format("kill soak: {} rounds from seed {} in {}\n", options.Rounds,
                           options.Seed, options.Folder.string());
  MainQueue::Adopt();
  return Soak(options).Run();
}
