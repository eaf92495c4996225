#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace quennath::kill {

/// What the worker process is told on its command line.
struct WorkOrder {
  /// The player's data folder: the settings file, the decks and the art folder.
  std::filesystem::path Data;
  /// The web API and the card-art front, which the sandbox serves from one address.
  std::string Web;
  std::string Username;
  std::string Password;
  std::uint64_t Seed = 0;
  /// The descriptor the worker reports on, one line at a time.
  int Report = 3;
};

/// The worker that the soak kills. Through the program's own settings store, menu session, deck
/// store and card-art downloader, it keeps changing and saving settings, signing in and out with
/// the session remembered, editing decks that sync with the web API and bringing card-art tiers,
/// and reports each state as it begins to be saved ("begin …") and once it is saved ("saved …").
/// It runs until it is killed. Main thread.
[[noreturn]] void Work(const WorkOrder& order);

/// Signs in as a player would after the kill, lets every pending deck change reach the web API,
/// brings each art tier once, and reports whether the device and the web API now agree ("agree",
/// or "disagree …"), what each pass fetched ("fetched <tier> <faces>"), then "settled". Exits 0
/// once settled; 1 when the sync cannot end.
[[noreturn]] void Settle(const WorkOrder& order);

}  // namespace quennath::kill
