// The whole program played at random for a long while against a sandbox web API and game server
// of its own, whose faults are planned at seeded moments. PLAY_SEED chooses the run and PLAY_EVENTS
// its length; a finding prints both, with the event on which it came, and the same seed draws the
// same events again (what the program answers also hangs on its threads' timing). Every
// PLAY_PROGRESS events (1000; 0 for none) a line says how far the run is and its resident size; the
// closing line counts the events spent in each screen, tab, kind of duel and duel panel, and names
// those never reached.
//
// What it finds: a crash (the process's own signal hooks, with the stack's frames, and the
// sanitizers' reports, say the seed and the event), a hang (a watchdog ends the process when one
// event, or the program's start or end, has not ended after PLAY_HANG_SECONDS of the wall's time),
// a leak (panels that pile up from duel to duel, resident growth beyond PLAY_GROWTH_MB once there
// were duels enough to judge it, and LeakSanitizer at exit under the address sanitizer), and an
// error logged that the faults do not explain.

#include <gtest/gtest.h>

#include <execinfo.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>
#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "app/composition.h"
#include "menu_journey.h"
#include "random_play.h"

namespace quennath {
namespace {

/// Errors that a planned fault rightly causes, and nothing else: a watched match whose link the
/// game server dropped, refused or answered with nonsense stops, and says so; and a seat that the
/// game server answered with a line that is not its protocol stops, logs that as an error and
/// halts the overlay, since no retry would make the two agree; so does a seat whose own read or
/// claim the game server refused, when the sandbox was told to refuse it (its sentence is the
/// sandbox's, so no refusal of the program's own making passes). And a press on a deck screen
/// that is leaving for the sign-in screen, after a refused or failing web API ended the session:
/// while the two screens cross, a press where the arriving screen has nothing to take reaches the
/// leaving one, and the closed deck store refuses it, which reaches the press's handler.
constexpr std::array kExplainedByFaults{
    "the watch of match",
    "Quennath seat failed: this program and the server disagree about the shape of an answer",
    "Quennath seat failed: The server refused that: the sandbox was asked to refuse this request",
    "An interface event's handler failed: no account is signed in, so there is no account to keep "
    "a deck for",
};

std::int64_t Setting(const char* name, std::int64_t fallback) {
  const char* value = std::getenv(name);
  if (!value || !*value) return fallback;
  return std::strtoll(value, nullptr, 10);
}

/// The run's seed, known before the random player is made.
std::atomic<std::uint64_t> runSeed{0};

/// Writes the seed and event with calls that are safe in a signal handler.
void SayWhere(const char* what) {
  char line[200];
  const long long event = soak::RandomPlay::EventNow();
  const auto seed = static_cast<unsigned long long>(runSeed.load());
  // Before the first event and after the last, the run is starting or taking the program down.
  const int length =
      event < 0 ? std::snprintf(line, sizeof line,
                                "\nsoak: %s outside the events of PLAY_SEED=%llu, while the "
                                "program started or ended\n",
                                what, seed)
                : std::snprintf(line, sizeof line, "\nsoak: %s at event %lld of PLAY_SEED=%llu\n",
                                what, event, seed);
  if (length > 0) [[maybe_unused]]
    auto written = write(STDERR_FILENO, line, length);
}

extern "C" void OnCrash(int signal) {
  SayWhere(strsignal(signal));
  // The frames as addresses and symbols: enough for addr2line, and safe in a signal handler once
  // the unwinder was loaded at start.
  std::array<void*, 64> frames{};
  const int depth = backtrace(frames.data(), static_cast<int>(frames.size()));
  backtrace_symbols_fd(frames.data(), depth, STDERR_FILENO);
  std::raise(signal);
}

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUENNATH_SOAK_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define QUENNATH_SOAK_ASAN 1
#endif

#ifdef QUENNATH_SOAK_ASAN
extern "C" void __asan_set_death_callback(void (*callback)());
constexpr bool kUnderAsan = true;
#else
constexpr bool kUnderAsan = false;
#endif

/// Ends the process when one event outlasts its patience: a frame, or a wait, that never ends.
/// It is made on the main thread, and ends the process there, so that the stack printed is the
/// one that hangs.
class Watchdog {
 public:
  explicit Watchdog(std::chrono::seconds patience)
      : main_(pthread_self()), thread_([this, patience] {
          std::unique_lock lock(mutex_);
          std::int64_t seen = soak::RandomPlay::EventNow();
          auto since = std::chrono::steady_clock::now();
          while (!done_) {
            woken_.wait_for(lock, std::chrono::seconds(1));
            const std::int64_t now = soak::RandomPlay::EventNow();
            if (now != seen) {
              seen = now;
              since = std::chrono::steady_clock::now();
            } else if (std::chrono::steady_clock::now() - since > patience) {
              SayWhere("hang: one event went on for too long");
              pthread_kill(main_, SIGABRT);
              // A main thread that cannot take the signal still ends the process.
              woken_.wait_for(lock, std::chrono::seconds(10));
              std::abort();
            }
          }
        }) {}
  ~Watchdog() {
    {
      const std::lock_guard lock(mutex_);
      done_ = true;
    }
    woken_.notify_all();
    thread_.join();
  }

 private:
  std::mutex mutex_;
  std::condition_variable woken_;
  bool done_ = false;
  pthread_t main_;
  std::thread thread_;
};

class PlaySoak : public MenuJourney {
 protected:
  void SetUp() override {
    ServeWithAGameServer(faults_);
    const std::string token = SignUp(kUsername, std::string(kPassword));
    StoreLegalDeck(token, "second");
    StoreLegalDeck(token, "main");
  }
  void TearDown() override {
    faults_->Clear();
    MenuJourney::TearDown();
    // The program's end is watched too: a worker that never lets go hangs it there.
    watchdog_.reset();
  }

  static constexpr char kUsername[] = "ashwalker";
  std::optional<Watchdog> watchdog_;
};

TEST_F(PlaySoak, RandomPlayUnderFaultsFindsNothing) {
  const auto seed = static_cast<std::uint64_t>(Setting("PLAY_SEED", 1));
  runSeed = seed;
  const std::int64_t events = Setting("PLAY_EVENTS", 2000);
  for (const char* line : kExplainedByFaults) game.AllowError(line);
  // A stack that overflowed has no room left for the hook, so it runs on a stack of its own.
  // The address sanitizer keeps its own hooks for faults, which print the stack and then call
  // the death callback; only an abort, which it leaves alone, needs ours there.
  static std::array<char, 1 << 16> hookStack;
  if (!kUnderAsan) {
    const stack_t alternate{.ss_sp = hookStack.data(), .ss_flags = 0, .ss_size = hookStack.size()};
    sigaltstack(&alternate, nullptr);
  }
  std::array<void*, 1> warm{};
  backtrace(warm.data(), 1);
  for (const int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) {
    if (kUnderAsan && signal != SIGABRT) continue;
    struct sigaction hook{};
    hook.sa_handler = OnCrash;
    hook.sa_flags = SA_ONSTACK | SA_RESETHAND;
    sigaction(signal, &hook, nullptr);
  }
#ifdef QUENNATH_SOAK_ASAN
  __asan_set_death_callback([] { SayWhere("the address sanitizer ended the run"); });
#endif
  watchdog_.emplace(std::chrono::seconds(Setting("PLAY_HANG_SECONDS", 300)));

  SignIn(kUsername);
  soak::RandomPlay play(game, *faults_,
                        {.Seed = seed,
                         .Events = events,
                         .Storage = device_.Path(),
                         .Username = kUsername,
                         .Password = std::string(kPassword),
                         .Trace = Setting("PLAY_TRACE", 0) != 0,
                         .ProgressEvery = Setting("PLAY_PROGRESS", 1000)});
  const auto started = std::chrono::steady_clock::now();
  const std::optional<soak::Finding> found = play.Run();
  const auto took = std::chrono::duration<double>(std::chrono::steady_clock::now() - started);
  std::cout << "soak: " << events << " events of PLAY_SEED=" << seed << " in " << took.count()
            << " s: " << play.Tally() << "\n";
  if (found)
    FAIL() << "At event " << found->Event << " of PLAY_SEED=" << found->Seed << ": " << found->What;
  const std::optional<double> growth = play.ResidentGrowth();
  if (!kUnderAsan && growth)
    EXPECT_LE(*growth, static_cast<double>(Setting("PLAY_GROWTH_MB", 128)))
        << "the resident size grew from duel to duel over PLAY_SEED=" << seed;
}

}  // namespace
}  // namespace quennath
