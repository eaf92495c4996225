/*
 * Implements the native entry points without a duel engine behind them: a call is spelled out as
 * text and recorded, and a call that returns text then blocks until the test supplies an answer.
 * One mutex guards the record, the queue of answers and the waiting flag, while the counters are
 * atomic. The test drives it through the Script that scripted_library_restart returns, which has
 * to be called before an entry point, since those dereference the current library.
 */
#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <mutex>
#include <sstream>
#include <string_view>
#include <thread>
#include <utility>

#include "session/native/entry_points.h"
#include "session/scripted_library/script.h"

namespace {

// Gives the form in which tests read a call: `Spell("duel_respond", 4, "{}")` becomes
// `duel_respond(4, {})`. The exchange yields an empty separator for the first argument and a comma
// for later ones.
template <class... Arguments>
std::string Spell(std::string_view name, const Arguments&... arguments) {
  std::ostringstream text;
  [[maybe_unused]] const char* separator = "";
  text << name << '(';
  ((text << std::exchange(separator, ", ") << arguments), ...);
  text << ')';
  return text.str();
}

class Library final : public quennath::session::Script {
 public:
  void Answer(std::optional<std::string> text) override {
    const std::lock_guard lock(mutex_);
    answers_.push_back(std::move(text));
    changed_.notify_all();
  }

  void SetProgress(std::int64_t progress) override { progress_ = progress; }

  // The flag can be seen set only while a call is blocked, because NextAnswer holds the mutex
  // throughout when an answer is already queued.
  void AwaitWaitingCall() override {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return waiting_; });
  }

  void AnswerOnCancel(std::string text) override {
    const std::lock_guard lock(mutex_);
    onCancel_ = std::move(text);
  }

  std::vector<std::string> TakeCalls() override {
    const std::lock_guard lock(mutex_);
    return std::exchange(calls_, {});
  }

  int TextsOutstanding() override { return outstanding_; }
  bool CallsOverlapped() override { return overlapped_; }

  std::int64_t Progress() const { return progress_; }

  std::uint8_t Note(std::string call) {
    const std::lock_guard lock(mutex_);
    calls_.push_back(std::move(call));
    return 1;
  }

  // Counts the caller in before yielding, so a second one that arrives meanwhile makes the count 2
  // and sets `overlapped_`, which stays set. The call is recorded before the wait, so a test can
  // take it while it is still unanswered. An answer of nullopt becomes a null pointer and is not
  // counted as outstanding.
  char* Respond(std::string call) {
    if (++inside_ > 1) overlapped_ = true;
    // Gives a caller that is not kept out its chance to come in.
    std::this_thread::yield();
    Note(std::move(call));
    const auto answer = NextAnswer();
    --inside_;
    if (!answer) return nullptr;
    ++outstanding_;
    // The copy comes from malloc, to match the std::free in Free.
    return strdup(answer->c_str());
  }

  void Cancel() {
    const std::lock_guard lock(mutex_);
    // With no call blocked nothing is queued, or the text would answer some later call.
    if (waiting_) answers_.push_back(onCancel_);
    changed_.notify_all();
  }

  void Free(char* text) {
    --outstanding_;
    std::free(text);
  }

 private:
  // Answers are taken in the order they were given, and one given ahead is taken without blocking.
  std::optional<std::string> NextAnswer() {
    std::unique_lock lock(mutex_);
    waiting_ = true;
    changed_.notify_all();
    changed_.wait(lock, [this] { return !answers_.empty(); });
    waiting_ = false;
    auto answer = std::move(answers_.front());
    answers_.pop_front();
    return answer;
  }

  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<std::optional<std::string>> answers_;
  std::string onCancel_;
  std::vector<std::string> calls_;
  bool waiting_ = false;
  std::atomic<std::int64_t> progress_ = 0;
  std::atomic<int> outstanding_ = 0;
  std::atomic<int> inside_ = 0;
  std::atomic<bool> overlapped_ = false;
};

std::optional<Library> library;

}  // namespace

// The emplace destroys the former library, so a pointer from an earlier restart is dead and no
// call may still be blocked in it.
quennath::session::Script* scripted_library_restart() { return &library.emplace(); }

char* quennath_duel_open(const char* openingDocument) {
  return library->Respond(Spell("duel_open", openingDocument));
}

char* quennath_duel_respond(std::int64_t duel, const char* request) {
  return library->Respond(Spell("duel_respond", duel, request));
}

std::uint8_t quennath_duel_close(std::int64_t duel) {
  return library->Note(Spell("duel_close", duel));
}

char* quennath_card_catalogue(const char* request) {
  return library->Respond(Spell("card_catalogue", request));
}

char* quennath_bot_decks() { return library->Respond(Spell("bot_decks")); }

char* quennath_bot_open(std::int64_t duel, const char* openingDocument) {
  return library->Respond(Spell("bot_open", duel, openingDocument));
}

char* quennath_bot_move(std::int64_t bot) { return library->Respond(Spell("bot_move", bot)); }

std::uint8_t quennath_bot_cancel(std::int64_t bot) {
  library->Cancel();
  return library->Note(Spell("bot_cancel", bot));
}

std::uint8_t quennath_bot_close(std::int64_t bot) { return library->Note(Spell("bot_close", bot)); }

char* quennath_replay_open(const char* cardSet, const char* record, const char* watcher) {
  return library->Respond(Spell("replay_open", cardSet, record, watcher));
}

char* quennath_replay_next(std::int64_t replay) {
  return library->Respond(Spell("replay_next", replay));
}

std::int64_t quennath_replay_progress() { return library->Progress(); }

std::uint8_t quennath_replay_close(std::int64_t replay) {
  return library->Note(Spell("replay_close", replay));
}

void quennath_string_free(char* text) { library->Free(text); }
