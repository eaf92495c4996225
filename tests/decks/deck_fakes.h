#pragma once

#include <exception>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/task.h"
#include "decks/deck_files.h"
#include "decks/deck_server.h"

namespace quennath::decks {

/// The files of the disk, except that the write (a replacement or a removal) numbered `FailAt`,
/// counting from 1, throws instead of happening.
class FaultyFiles final : public DeckFiles {
 public:
  int FailAt = 0;
  int Writes = 0;
  bool Failed = false;

  std::optional<std::string> Read(const std::filesystem::path& file) override;
  void Replace(const std::filesystem::path& file, std::string_view contents) override;
  bool Remove(const std::filesystem::path& file) override;
  bool Exists(const std::filesystem::path& file) override;
  std::vector<std::filesystem::path> List(const std::filesystem::path& folder,
                                          std::string_view extension) override;

 private:
  void Count();

  std::shared_ptr<DeckFiles> disk_ = DeckFiles::OnDisk();
};

/// A web API that keeps the decks it is sent. Each call is written into `Calls` ("list",
/// "store ID", "delete ID", "active ID") and answered at once, or, while `Holding`, when the test
/// releases it. A call named in `Failures` fails with that failure instead.
class FakeDeckServer final : public DeckServer {
 public:
  std::map<std::string, Deck> Stored;
  std::optional<std::string> Active;
  std::vector<std::string> Calls;
  std::map<std::string, std::exception_ptr> Failures;
  /// Fails every call.
  std::exception_ptr Down;
  bool Holding = false;

  Task<Decks> DecksAsync(std::stop_token stop) override;
  Task<> StoreDeckAsync(Deck deck, std::stop_token stop) override;
  Task<> DeleteDeckAsync(std::string id, std::stop_token stop) override;
  Task<> ChooseActiveDeckAsync(std::string id, std::stop_token stop) override;

  /// Answers the first held call named `call`, or fails it with `failure`. False when none waits.
  bool Release(std::string_view call, std::exception_ptr failure = nullptr);
  std::size_t Held() const { return held_.size(); }

  static std::exception_ptr Unreachable();
  static std::exception_ptr Refusal(std::string code);

 private:
  struct Waiting {
    std::string Call;
    std::function<void(std::exception_ptr)> Answer;
  };

  std::exception_ptr FailureOf(const std::string& call) const;
  Task<> Answer(std::string call, std::function<void()> effect);

  std::vector<Waiting> held_;
};

/// Runs what the main thread has been handed until it comes to rest.
void Settle();

}  // namespace quennath::decks
